/*
 * Checks how pictures and image frames become byte or bit matrices for masks. MaskData starts with
 * 8-bit entries, and ConvertToBits packs them into single bits by a threshold. Mask gets its kind,
 * file and threshold from a property node, or its source from a file name or a frame. A file mask
 * has to be loaded before it has data, while a frame mask reads its pixels in the constructor.
 */
#include "engine/core/PropertyTree.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/resources/ImageLoader.h"
#include "engine/resources/Mask.h"
#include "engine/resources/MaskData.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/ResourceTestSupport.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace {

using ResourceTesting::DataFolderFixture;

// A one-row byte matrix holding the given values.
Qor2::MaskData ByteRow(const std::vector<uint8_t>& values)
{
    // With 8 bits per entry each value fills one byte, so the row can be copied straight in.
    Qor2::MaskData data(static_cast<int32_t>(values.size()), 1, 8);
    std::copy(values.begin(), values.end(), data.GetBits());
    return data;
}

struct ThresholdCase {
    float threshold;
    std::vector<bool> set;
};

TEST(MaskData, ThresholdDecidesWhichBytesBecomeSetBits)
{
    const std::vector<uint8_t> values = { 0, 127, 128, 254, 255 };
    // The comparison includes the threshold itself: at 1.0 the byte 255 still passes, and at 0.0
    // even byte 0 does. At 0.5 the border falls between 127 (0.498) and 128 (0.502). Values
    // outside 0 to 1 act like the nearer end, and NaN acts like 0.
    const ThresholdCase cases[] = {
        { 0.5f, { false, false, true, true, true } },
        { 0.0f, { true, true, true, true, true } },
        { 1.0f, { false, false, false, false, true } },
        { -1.0f, { true, true, true, true, true } },
        { 2.0f, { false, false, false, false, true } },
        { std::numeric_limits<float>::quiet_NaN(), { true, true, true, true, true } },
    };
    for (const ThresholdCase& c : cases) {
        // ConvertToBits changes the matrix in place, so each threshold needs fresh bytes.
        Qor2::MaskData data = ByteRow(values);
        data.ConvertToBits(c.threshold);
        ASSERT_EQ(data.GetBitsPerEntry(), 1);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(data.TestBit(static_cast<int32_t>(i), 0), c.set[i])
                << "threshold " << c.threshold << ", byte " << int(values[i]);
    }
}

TEST(MaskData, BitsRunOnAcrossRowsMostSignificantFirst)
{
    // Nine entries need nine bits, hence two bytes; rows padded to whole bytes would take three.
    // Entry 3 is 0x80 >> 3 = 0x10 in byte 0, and entry 8 is the top bit of byte 1.
    Qor2::MaskData data(3, 3, 8);
    data.GetBits()[3] = 255; // pixel (0, 1)
    data.GetBits()[8] = 255; // pixel (2, 2)
    data.ConvertToBits(0.5f);
    ASSERT_EQ(data.GetByteCount(), 2u);
    EXPECT_EQ(data.GetBits()[0], 0x10) << "pixel (0, 1) is bit 4 of byte 0";
    EXPECT_EQ(data.GetBits()[1], 0x80) << "pixel (2, 2) is bit 7 of byte 1";
    EXPECT_TRUE(data.TestBit(0, 1));
    EXPECT_TRUE(data.TestBit(2, 2));
    EXPECT_FALSE(data.TestBit(1, 1));
    // Taken as a flat index, (3, 0) would be entry 3, the set pixel (0, 1). Only a check of x
    // against the width gives false here.
    EXPECT_FALSE(data.TestBit(3, 0)) << "outside the matrix";
    EXPECT_FALSE(data.TestBit(-1, 2));
    EXPECT_FALSE(data.TestBit(0, 3));
}

class MaskResource : public DataFolderFixture {
protected:
    // The keys are a vector and not a map because their order counts: a later kind key overrides
    // an earlier one.
    boost::shared_ptr<Qor2::Mask> FromNode(const std::vector<std::pair<std::string, std::string>>& keys)
    {
        const auto node = boost::make_shared<Qor2::PropertyNode>("mask", "Mask");
        for (const auto& key : keys)
            node->AddValue(new Qor2::PropertyValue(key.first, key.second, true));
        return boost::make_shared<Qor2::Mask>(node);
    }
};

TEST_F(MaskResource, TheLastKindKeyNamesKindAndPicture)
{
    const auto mask
        = FromNode({ { "alphamask", "a.png" }, { "colorlut", "masks\\lut.png" }, { "hitmaskthreshold", "0.25" } });
    EXPECT_EQ(mask->GetKind(), Qor2::MASK_COLOR_TABLE);
    EXPECT_EQ(mask->GetFile(), "masks/lut.png");
    EXPECT_FLOAT_EQ(mask->GetThreshold(), 0.25f);
    EXPECT_EQ(FromNode({ { "bitmask", "b.png" } })->GetKind(), Qor2::MASK_BITS);
}

TEST_F(MaskResource, BitMaskLoadsFromAPicture)
{
    // The grey value is x + 16 * y, so (15, 7) holds 15 + 112 = 127 and (0, 8) holds 128, one on
    // each side of the threshold 0.5.
    WritePng("masks/round.png", ResourceTesting::CountingGreyPicture(16, 16));
    const auto mask = FromNode({ { "bitmask", "masks/round.png" }, { "hitmaskthreshold", "0.5" } });
    ASSERT_TRUE(mask->Load());
    EXPECT_TRUE(mask->IsLoaded());
    EXPECT_EQ(mask->GetMaskData()->GetBitsPerEntry(), 1);
    EXPECT_FALSE(mask->TestBit(15, 7)) << "value 127";
    EXPECT_TRUE(mask->TestBit(0, 8)) << "value 128";
    EXPECT_FALSE(mask->TestBit(16, 0));
    EXPECT_EQ(mask->GetObject(), mask);
    EXPECT_NE(mask->ToStringList().find(" Mask"), std::string::npos);
    // After Unload the data is gone, and TestBit answers false for a pixel that was set before.
    mask->Unload();
    EXPECT_FALSE(mask->GetMaskData());
    EXPECT_FALSE(mask->TestBit(0, 8));
}

TEST_F(MaskResource, BadSourcesEndInTheirErrors)
{
    WriteBytes("masks/photo.jpg", SampleImages::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 255), 90));
    WriteBytes("masks/garbage.png", { 0x89, 'P', 'N', 'G', 1, 2, 3 });
    struct Case {
        const char* file;
        int32_t error;
    };
    const Case cases[] = {
        { "", Qor2::RESOURCE_ERROR_FILENAME_EMPTY },
        { "masks/none.png", Qor2::RESOURCE_ERROR_FILE_NOT_FOUND },
        { "masks/photo.jpg", Qor2::RESOURCE_ERROR_UNSPECIFIED },
        { "masks/garbage.png", Qor2::RESOURCE_ERROR_UNSPECIFIED },
    };
    for (const Case& c : cases) {
        Qor2::Mask mask(c.file);
        EXPECT_FALSE(mask.Load()) << c.file;
        // Loaded means here that the attempt is over. Success shows in Load's result and in the
        // error code.
        EXPECT_TRUE(mask.IsLoaded()) << c.file;
        EXPECT_EQ(mask.GetError(), c.error) << c.file;
        EXPECT_FALSE(mask.GetMaskData());
    }
}

TEST(MaskFromFrame, TakesTheFramesAlphaAtOnce)
{
    const auto texture = boost::make_shared<GraphicsTesting::MemoryTexture>("t", 4, 2, 4, 2);
    // The rows are four pixels wide and the frame starts at x = 1, so it covers the alphas 0x10
    // and 0xF0 above 0x81 and 0xFF. The bit mask at 0.5 therefore lacks only (0, 0), as 16 lies
    // below the border.
    texture->pixels = { 0x00000000, 0x10000000, 0xF0000000, 0x80FFFFFF, 0x7F000000, 0x81000000, 0xFF000000, 0 };
    const Qor2::ImageFrame frame(1, 0, 2, 2, Qor2::Point_t<float>(0, 0), texture);
    Qor2::Mask bytes(frame, Qor2::MASK_ALPHA, 0.5f);
    EXPECT_TRUE(bytes.IsLoaded());
    EXPECT_EQ(bytes.GetMaskData()->GetByte(0, 0), 0x10);
    EXPECT_EQ(bytes.GetMaskData()->GetByte(1, 1), 0xFF);
    Qor2::Mask bits(frame, Qor2::MASK_BITS, 0.5f);
    EXPECT_FALSE(bits.TestBit(0, 0));
    EXPECT_TRUE(bits.TestBit(1, 0));
    EXPECT_TRUE(bits.TestBit(0, 1));
    // A frame that cannot be read leaves the mask not loaded, unlike a file mask, which counts as
    // loaded after a failure.
    texture->failLocks = true;
    Qor2::Mask unread(frame, Qor2::MASK_ALPHA, 0.5f);
    EXPECT_FALSE(unread.IsLoaded());
}

} // namespace
