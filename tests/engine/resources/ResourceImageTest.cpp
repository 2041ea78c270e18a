/*
 * Checks how image resources turn picture files into textures and frames: cutting a sheet into a
 * grid, adding a border, taking alpha from a mask, and ending in a definite error for a bad
 * source. Make builds a resource from key and value pairs, and the recording renderer's textures
 * stay in memory, so FramePixel can compare single pixels. A failed Load leaves the resource
 * marked as loaded, with an error code and no image. Further tests cover size limits, unloading,
 * comparing sources and loading a whole section through the resource manager.
 */
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/resources/Mask.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/ResourceTestSupport.h"

#include <boost/make_shared.hpp>

namespace {

using GraphicsTesting::MemoryTexture;
using GraphicsTesting::RecordingRenderer;
using Keys = std::vector<std::pair<std::string, std::string>>;

class ResourceImageTest : public ResourceTesting::DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        m_Renderer = boost::make_shared<RecordingRenderer>();
    }

    // Nothing is loaded here, so a test may name files that do not exist, as the comparison of
    // sources does.
    boost::shared_ptr<Qor2::ResourceImage> Make(const Keys& keys)
    {
        const auto node = boost::make_shared<Qor2::PropertyNode>("image", "Image");
        for (const auto& key : keys)
            node->AddValue(new Qor2::PropertyValue(key.first, key.second, true));
        return boost::make_shared<Qor2::ResourceImage>(node, m_Renderer);
    }

    // The texture pixel under the frame's pixel (x, y).
    static uint32_t FramePixel(const Qor2::ImageFrame& frame, int32_t x, int32_t y)
    {
        // The cast is unchecked and holds only for textures of the recording renderer. In a padded
        // frame x and y may be -1 or the frame's size, which reads the border around it.
        auto& texture = static_cast<MemoryTexture&>(*frame.GetData());
        return texture.At(frame.GetSourceX() + x, frame.GetSourceY() + y);
    }

    boost::shared_ptr<RecordingRenderer> m_Renderer;
};

// One way to ask for a grid, with the cells expected from a sheet of 120 by 60. The test adds the
// file and padding keys itself.
struct GridCase {
    // This becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    Keys keys;
    int32_t frames;
    // Needed apart from the frame count, because the last row may be short and the place of a
    // frame follows from the columns.
    int32_t columns;
    int32_t blockWidth;
    int32_t blockHeight;
};

class ResourceImageGrid : public ResourceImageTest, public ::testing::WithParamInterface<GridCase> { };

TEST_P(ResourceImageGrid, CutsTheFramesTheKeysAskFor)
{
    const GridCase& c = GetParam();
    // Pixel (x, y) has the colour x << 8 | y, so the first pixel of a frame tells where it was cut
    // from. Both numbers stay below 256 and cannot run into each other.
    WriteRgba("pictures/sheet.png", 120, 60, ResourceTesting::DistinctPixels(120, 60));
    Keys keys = c.keys;
    keys.push_back({ "file", "pictures/sheet.png" });
    keys.push_back({ "padding", "false" });
    const auto resource = Make(keys);
    ASSERT_TRUE(resource->Load()) << resource->Describe();
    const auto image = resource->GetFirstImage();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetFrameCount(), c.frames);
    for (int32_t i = 0; i < c.frames; ++i) {
        const auto frame = image->GetFrame(i);
        EXPECT_EQ(frame->GetWidth(), c.blockWidth);
        EXPECT_EQ(frame->GetHeight(), c.blockHeight);
        // Frame 4 of "frames_and_rows" has three columns of 40 by 30: x is 4 % 3 * 40 = 40 and y
        // is 4 / 3 * 30 = 30, so its first pixel is 0xFF00281E.
        const int32_t sourceX = (i % c.columns) * c.blockWidth;
        const int32_t sourceY = (i / c.columns) * c.blockHeight;
        EXPECT_EQ(FramePixel(*frame, 0, 0), 0xFF000000u | sourceX << 8 | sourceY) << "frame " << i;
        EXPECT_EQ(frame->GetData(), image->GetData()) << "one texture for all frames";
    }
}

// A count that is not given follows from the others: 6 frames in 2 rows make 3 columns, and 5
// frames in 3 columns make 2 rows with one cell unused. Zero or negative counts act as 1, yet the
// other keys still apply: -3 frames in 2 columns give a single frame that is half the sheet wide.
INSTANTIATE_TEST_SUITE_P(Keys, ResourceImageGrid,
    ::testing::Values(GridCase { "columns_alone", { { "columncount", "4" } }, 4, 4, 30, 60 },
        GridCase { "frames_and_rows", { { "framecount", "6" }, { "rowcount", "2" } }, 6, 3, 40, 30 },
        GridCase { "rows_and_columns", { { "rowcount", "3" }, { "columncount", "2" } }, 6, 2, 60, 20 },
        GridCase { "last_row_short", { { "framecount", "5" }, { "columncount", "3" } }, 5, 3, 40, 30 },
        GridCase { "no_keys", {}, 1, 1, 120, 60 },
        GridCase { "zero_columns", { { "columncount", "0" } }, 1, 1, 120, 60 },
        GridCase { "zero_rows", { { "columncount", "2" }, { "rowcount", "0" } }, 2, 2, 60, 60 },
        GridCase { "negative_frames", { { "framecount", "-3" }, { "columncount", "2" } }, 1, 2, 60, 60 }),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST_F(ResourceImageTest, WidePictureGetsATextureForEachFrameAndOneFrameTooWideFails)
{
    // Each frame is 2000 / 4 = 500 pixels wide. The border adds one pixel on every side, so its
    // texture is 502 by 102 and the frame starts at (1, 1).
    WriteRgba("pictures/wide.png", 2000, 100, std::vector<uint32_t>(2000 * 100, 0xFF336699));
    const auto strip = Make({ { "file", "pictures/wide.png" }, { "columncount", "4" }, { "padding", "true" } });
    ASSERT_TRUE(strip->Load()) << strip->Describe();
    const auto image = strip->GetFirstImage();
    ASSERT_EQ(image->GetFrameCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        const auto frame = image->GetFrame(i);
        EXPECT_EQ(frame->GetData()->GetWidth(), 502);
        EXPECT_EQ(frame->GetData()->GetHeight(), 102);
        EXPECT_EQ(frame->GetSourceX(), 1);
        EXPECT_EQ(frame->GetSourceY(), 1);
        EXPECT_EQ(frame->GetWidth(), 500);
        // Loading writes to the texture but must not leave the mark behind, since a marked texture
        // is kept at Unload.
        EXPECT_FALSE(frame->GetData()->HasLockedMark());
    }
    EXPECT_NE(image->GetFrame(0)->GetData(), image->GetFrame(1)->GetData());

    // Without a column count the same picture is one frame of 2000 pixels, so the limit applies to
    // the piece that needs a texture and not to the file as a whole.
    const auto whole = Make({ { "file", "pictures/wide.png" } });
    EXPECT_FALSE(whole->Load());
    EXPECT_EQ(whole->GetError(), Qor2::RESOURCE_ERROR_TOO_BIG);
    EXPECT_FALSE(whole->GetFirstImage());
}

TEST_F(ResourceImageTest, MaskReplacesTheAlphaAndClearsTheBorder)
{
    // The picture gives the colour x << 8 | y and the mask the alpha x + 4 * y. Pixel (3, 1) thus
    // becomes 0x07000301.
    WriteRgba("pictures/badge.png", 4, 2, ResourceTesting::DistinctPixels(4, 2));
    WritePng("pictures/badge_mask.png", ResourceTesting::CountingGreyPicture(4, 2));
    const auto badge
        = Make({ { "file", "pictures/badge.png" }, { "mask", "pictures/badge_mask.png" }, { "padding", "true" } });
    ASSERT_TRUE(badge->Load()) << badge->Describe();
    const auto frame = badge->GetFirstImage()->GetFirstFrame();
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(FramePixel(*frame, x, y), static_cast<uint32_t>(x + y * 4) << 24 | x << 8 | y);
    }
    // A border pixel takes the colour of the nearest frame pixel: (2, -1) copies (2, 0) and (4, 2)
    // copies (3, 1). Its alpha is 0 even where that neighbour's is not, so filtering at the rim
    // fades out without bringing in a foreign colour.
    EXPECT_EQ(FramePixel(*frame, 2, -1), 0x00000200u) << "border above: the edge colour, transparent";
    EXPECT_EQ(FramePixel(*frame, -1, 1), 0x00000001u);
    EXPECT_EQ(FramePixel(*frame, 4, 0), 0x00000300u);
    EXPECT_EQ(FramePixel(*frame, 1, 2), 0x00000101u);
    EXPECT_EQ(FramePixel(*frame, -1, -1), 0x00000000u) << "corner: the colour of pixel (0, 0), transparent";
    EXPECT_EQ(FramePixel(*frame, 4, 2), 0x00000301u);
    EXPECT_TRUE(frame->GetData()->HasAlpha());
    EXPECT_FALSE(frame->GetData()->IsAlphaOnly());
}

TEST_F(ResourceImageTest, MaskThatDoesNotCoverThePictureIsASubResourceError)
{
    // The mask is one column narrower than the picture, so the pixels at x = 3 would have no
    // alpha.
    WriteRgba("pictures/badge.png", 4, 2, ResourceTesting::DistinctPixels(4, 2));
    WritePng("pictures/small_mask.png", ResourceTesting::CountingGreyPicture(3, 2));
    const auto small = Make({ { "file", "pictures/badge.png" }, { "mask", "pictures/small_mask.png" } });
    EXPECT_FALSE(small->Load());
    EXPECT_EQ(small->GetError(), Qor2::RESOURCE_ERROR_SUB_RESOURCE);
    // A missing mask gives the same code as one that is too small; file-not-found is kept for the
    // picture itself.
    const auto missing = Make({ { "file", "pictures/badge.png" }, { "mask", "pictures/none.png" } });
    EXPECT_FALSE(missing->Load());
    EXPECT_EQ(missing->GetError(), Qor2::RESOURCE_ERROR_SUB_RESOURCE);
}

TEST_F(ResourceImageTest, MaskAloneMakesWhiteFramesOfItsAlpha)
{
    // Without a file the colour is white throughout, also where the alpha is 0. The alpha is the
    // grey value: 3 + 4 * 1 = 7 at (3, 1).
    WritePng("pictures/shadow.png", ResourceTesting::CountingGreyPicture(4, 2));
    const auto shadow = Make({ { "mask", "pictures/shadow.png" }, { "padding", "false" } });
    ASSERT_TRUE(shadow->Load()) << shadow->Describe();
    const auto frame = shadow->GetFirstImage()->GetFirstFrame();
    EXPECT_EQ(FramePixel(*frame, 3, 1), 0x07FFFFFFu);
    EXPECT_EQ(FramePixel(*frame, 0, 0), 0x00FFFFFFu);
    EXPECT_TRUE(frame->GetData()->IsAlphaOnly());
    EXPECT_TRUE(frame->GetData()->HasAlpha());
}

TEST_F(ResourceImageTest, UseAlphaKeyOverridesWhatThePictureSays)
{
    WriteRgba("pictures/opaque.png", 2, 2, std::vector<uint32_t>(4, 0xFF102030));
    WriteRgba("pictures/soft.png", 2, 2, std::vector<uint32_t>(4, 0x80102030));
    // A null entry leaves the key out, and then the picture decides: alpha 0xFF throughout means
    // none, 0x80 means some. The key wins in both directions.
    const std::tuple<const char*, const char*, bool> cases[]
        = { { "pictures/opaque.png", nullptr, false }, { "pictures/soft.png", nullptr, true },
              { "pictures/opaque.png", "true", true }, { "pictures/soft.png", "false", false } };
    for (const auto& [file, useAlpha, expected] : cases) {
        Keys keys = { { "file", file } };
        if (useAlpha)
            keys.push_back({ "usealphachannel", useAlpha });
        const auto resource = Make(keys);
        ASSERT_TRUE(resource->Load());
        EXPECT_EQ(resource->GetFirstImage()->GetData()->HasAlpha(), expected)
            << file << " " << (useAlpha ? useAlpha : "-");
    }
}

TEST_F(ResourceImageTest, BadSourcesEndInTheirErrors)
{
    std::vector<uint8_t> png = SampleImages::EncodePng(ResourceTesting::CountingGreyPicture(32, 32));
    // Half of the file keeps the PNG signature but loses the end of the pixel data, so the picture
    // is recognised and fails while being decoded.
    png.resize(png.size() / 2);
    WriteBytes("pictures/truncated.png", png);
    std::vector<uint8_t> jpeg = SampleImages::EncodeJpeg(16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 90), 90);
    // Every third byte from index 2 on is overwritten. The first two, which mark a JPEG, stay
    // whole, and the four letters are written afterwards because the loop has also hit index 8.
    // The file still looks like a JPEG from the front while the rest is damaged.
    for (size_t i = 2; i < jpeg.size(); i += 3)
        jpeg[i] = static_cast<uint8_t>(i * 37);
    jpeg[6] = 'J';
    jpeg[7] = 'F';
    jpeg[8] = 'I';
    jpeg[9] = 'F';
    WriteBytes("pictures/garbage.jpg", jpeg);
    WriteBytes("pictures/text.png", { 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e' });
    struct Case {
        Keys keys;
        int32_t error;
    };
    // No atlas.XML is ever written, yet the error is not file-not-found: the extension alone
    // decides, in capitals too.
    const Case cases[] = {
        { { { "file", "pictures/none.png" } }, Qor2::RESOURCE_ERROR_FILE_NOT_FOUND },
        { {}, Qor2::RESOURCE_ERROR_FILENAME_EMPTY },
        { { { "file", "sheets/atlas.XML" } }, Qor2::RESOURCE_ERROR_PREREQUISITES },
        { { { "file", "pictures/truncated.png" } }, Qor2::RESOURCE_ERROR_INVALID_FORMAT },
        { { { "file", "pictures/garbage.jpg" } }, Qor2::RESOURCE_ERROR_INVALID_FORMAT },
        { { { "file", "pictures/text.png" } }, Qor2::RESOURCE_ERROR_INVALID_FORMAT },
    };
    for (const Case& c : cases) {
        const auto resource = Make(c.keys);
        EXPECT_FALSE(resource->Load()) << resource->Describe();
        EXPECT_TRUE(resource->IsLoaded());
        EXPECT_EQ(resource->GetError(), c.error) << resource->Describe();
        EXPECT_FALSE(resource->GetFirstImage());
    }
    WriteRgba("pictures/fine.png", 2, 2, std::vector<uint32_t>(4, 0xFF000000));
    // The picture is sound, so the empty renderer pointer is the one thing that can make this load
    // fail.
    const auto orphan = boost::make_shared<Qor2::ResourceImage>(
        "pictures/fine.png", "", 1, 1, Qor2::ResourceImage::kPadNone, boost::weak_ptr<Qor2::Renderer>());
    EXPECT_FALSE(orphan->Load());
    EXPECT_EQ(orphan->GetError(), Qor2::RESOURCE_ERROR_PREREQUISITES) << "no renderer";
}

// The bytes with two 2-byte big-endian numbers written from `at` on.
std::vector<uint8_t> WithSize(std::vector<uint8_t> bytes, size_t at, uint16_t first, uint16_t second)
{
    // The high byte comes first: 60000 is 0xEA60 and is written as EA 60. A position past the end
    // throws, because at() checks it. The vector is a copy, so the caller's bytes stay as they
    // were.
    for (const uint16_t number : { first, second }) {
        bytes.at(at++) = static_cast<uint8_t>(number >> 8);
        bytes.at(at++) = static_cast<uint8_t>(number);
    }
    return bytes;
}

// Meant for shortening only; a larger size would append zeros.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Where the JPEG's frame header (baseline) starts.
size_t FrameHeaderOf(const std::vector<uint8_t>& jpeg)
{
    // The search starts behind the two bytes of the start marker. If nothing is found, the failure
    // is recorded and 0 returned, and the test runs on with that offset.
    for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
            return i;
    }
    ADD_FAILURE() << "no frame header";
    return 0;
}

struct OversizedPicture {
    const char* what;
    std::vector<uint8_t> bytes;
    // Empty: the size cannot be read.
    std::string size;
};

TEST_F(ResourceImageTest, APictureWhoseHeaderIsBeyondTheLoadersLimitsIsTooBigAndLogged)
{
    const std::vector<uint8_t> smallPng = SampleImages::EncodePng(ResourceTesting::CountingGreyPicture(4, 4));
    // The PNG header chunk's width and height, 4 bytes each, big-endian.
    const std::vector<uint8_t> hugePng = WithSize(WithSize(smallPng, 16, 0, 60000), 20, 0, 60000);
    const std::vector<uint8_t> smallJpeg = SampleImages::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 9), 90);
    const size_t frame = FrameHeaderOf(smallJpeg);
    // The marker and the length take two bytes each and the precision one, so the height is at +5,
    // the width at +7, and the size ends at +9.
    const std::vector<uint8_t> hugeJpeg = WithSize(smallJpeg, frame + 5, 60000, 60000);
    // One side of 60000 is over 32768 although 60000 x 1 is far below the limit for all pixels, so
    // the two strips test the side limit alone. In a PNG the width is at 16 and the height at 20:
    // a cut at 24 keeps both, and a cut at 22 splits the height.
    const std::vector<OversizedPicture> cases = {
        { "whole PNG 60000x1", SampleImages::EncodePng(ResourceTesting::CountingGreyPicture(60000, 1)), "60000x1" },
        { "whole PNG 1x60000", SampleImages::EncodePng(ResourceTesting::CountingGreyPicture(1, 60000)), "1x60000" },
        { "PNG header of 60000x60000", hugePng, "60000x60000" },
        { "PNG header of 60000x60000 cut after its size", Cut(hugePng, 24), "60000x60000" },
        { "PNG header cut inside its size", Cut(hugePng, 22), "" },
        { "whole JPEG 60000x1", SampleImages::EncodeJpeg(60000, 1, 1, std::vector<uint8_t>(60000, 9), 90), "60000x1" },
        { "whole JPEG 1x60000", SampleImages::EncodeJpeg(1, 60000, 1, std::vector<uint8_t>(60000, 9), 90), "1x60000" },
        { "JPEG frame of 60000x60000", hugeJpeg, "60000x60000" },
        { "JPEG frame of 60000x60000 cut after its size", Cut(hugeJpeg, frame + 9), "60000x60000" },
        { "JPEG cut before its frame", Cut(hugeJpeg, frame), "" },
    };
    for (const OversizedPicture& picture : cases) {
        SCOPED_TRACE(picture.what);
        // Also makes sure that the byte read in the next line exists.
        ASSERT_GT(picture.bytes.size(), 20u);
        // The second byte tells the formats apart: a PNG has the letter P there, a JPEG 0xD8.
        const bool png = picture.bytes[1] == 'P';
        const std::string file = std::string("pictures/oversized.") + (png ? "png" : "jpg");
        WriteBytes(file, picture.bytes);
        // Without this, a case whose size cannot be read would find the message of an earlier
        // case.
        m_Log.clear();
        const auto image = Make({ { "file", file } });
        EXPECT_FALSE(image->Load());
        if (picture.size.empty()) {
            EXPECT_EQ(image->GetError(), Qor2::RESOURCE_ERROR_INVALID_FORMAT) << image->Describe();
            EXPECT_FALSE(LogContains("beyond the loader's limits")) << m_Log;
            continue;
        }
        EXPECT_EQ(image->GetError(), Qor2::RESOURCE_ERROR_TOO_BIG) << image->Describe();
        EXPECT_TRUE(LogContains("The picture " + file + " is " + picture.size
            + ", beyond the loader's limits of 32768 pixels a side and 67108864 pixels in all\n"))
            << m_Log;
        // Only PNG is tried, since a mask refuses a JPEG with a different error whatever its size.
        if (png) {
            Qor2::Mask mask(file);
            EXPECT_FALSE(mask.Load());
            EXPECT_EQ(mask.GetError(), Qor2::RESOURCE_ERROR_TOO_BIG) << "as a hit mask";
        }
    }
}

TEST_F(ResourceImageTest, PicturesChangedBySomeoneElseAreKeptAtUnload)
{
    WriteRgba("pictures/p.png", 2, 2, std::vector<uint32_t>(4, 0xFF000000));
    const auto resource = Make({ { "file", "pictures/p.png" } });
    ASSERT_TRUE(resource->Load());
    const auto texture = resource->GetFirstImage()->GetData();
    // The mark stands for changes made by other code. While it is set, Unload does nothing and the
    // resource remains loaded; once it is cleared, the same call goes through.
    texture->SetLockedMark(true);
    resource->Unload();
    EXPECT_TRUE(resource->IsLoaded());
    EXPECT_TRUE(resource->GetFirstImage());
    texture->SetLockedMark(false);
    resource->Unload();
    EXPECT_FALSE(resource->IsLoaded());
    EXPECT_FALSE(resource->GetFirstImage());
}

TEST_F(ResourceImageTest, SameSourceMeansSameFileAndSameMask)
{
    const auto a = Make({ { "file", "p.png" }, { "mask", "m.png" } });
    // Paths are compared after tidying, so "./p.png" equals "p.png". A resource without a file is
    // never the same as another, even if the masks agree.
    EXPECT_TRUE(a->IsSameSource(*Make({ { "file", "./p.png" }, { "mask", "m.png" } })));
    EXPECT_FALSE(a->IsSameSource(*Make({ { "file", "p.png" } })));
    EXPECT_FALSE(Make({ { "mask", "m.png" } })->IsSameSource(*Make({ { "mask", "m.png" } })));
}

TEST_F(ResourceImageTest, SectionsOfPicturesLoadOnTheLoaderThread)
{
    WriteRgba("pictures/strip.png", 64, 16, ResourceTesting::DistinctPixels(64, 16));
    WriteBytes("pictures/photo.jpg", SampleImages::EncodeJpeg(16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 200), 90));
    // Two entries are bad on purpose: BROKEN names a file that does not exist, and UNKNOWN_KIND
    // uses a kind for which no factory is registered.
    TestSupport::WriteTextFile(m_Folder + "/res.xml", R"(<root><Vector id="Sections">
        <Section name="menu">
          <Image id="STRIP" file="pictures/strip.png" columncount="4"/>
          <Image id="PHOTO" file="pictures/photo.jpg"/>
          <Image id="BROKEN" file="pictures/none.png"/>
          <Sparkle id="UNKNOWN_KIND" file="x"/>
        </Section></Vector></root>)");
    const auto factory = boost::make_shared<Qor2::ObjectFactory>();
    factory->RegisterSharedFactory("Image", boost::make_shared<Qor2::ResourceImage::_Factory>(m_Renderer));
    const auto manager = boost::make_shared<Qor2::ResourceManager>(factory);
    manager->AddDescriptionFile("res.xml");
    manager->LoadDescriptions();
    // The box appears while the descriptions are read, before any section is loaded.
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 1u) << "the unknown kind is reported";
    EXPECT_FALSE(manager->LoadSection("nosuch"));
    ASSERT_TRUE(manager->LoadSection("menu"));
    // The section loads on another thread, so the images can be asked for only after this.
    manager->WaitForLoading();
    const auto strip = manager->GetImage("STRIP", "menu");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->GetFrameCount(), 4);
    EXPECT_TRUE(manager->GetImage("PHOTO", "menu"));
    // One broken entry does not stop the section: its neighbours are there, and only its own
    // lookup gives null.
    EXPECT_FALSE(manager->GetImage("BROKEN", "menu"));
    EXPECT_FALSE(manager->GetImage("UNKNOWN_KIND", "menu"));
    // An empty sheet name means the image itself, while a name the image does not have gives null.
    EXPECT_FALSE(manager->GetSheetImage("STRIP", "menu", "other"));
    EXPECT_EQ(manager->GetSheetImage("STRIP", "menu", ""), strip);
    // Unloading drops the resource's own hold. The test's shared pointer still owns the image, so
    // its four frames can be used afterwards.
    manager->UnloadSection("menu");
    EXPECT_FALSE(manager->GetSection("menu")->GetResource("STRIP")->IsLoaded());
    EXPECT_EQ(strip->GetFrameCount(), 4) << "holders keep the picture";
}

} // namespace
