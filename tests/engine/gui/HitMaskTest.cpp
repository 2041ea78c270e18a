/*
 * Asks a holder of a hit mask about single points of small pictures and compares the answers HIT,
 * MISS and NO_TEST. The first tests need no application: Holder hands out a 4 x 2 picture whose
 * alpha differs by column, and RampMask builds finished masks of a chosen kind that several
 * holders can share. The fixture further down writes a picture and a resource description to a
 * data folder, starts an application over them and lets ReadProperties find a mask by name and
 * section. In both halves the threshold is a fraction of 255 that a pixel's value must reach to
 * count as a hit.
 */
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "engine/core/Application.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceManager.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/gui/HitMask.h"
#include "engine/resources/ImageLoader.h"
#include "engine/resources/Mask.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using Qor2::iHitMask;
using Qor2::Point_t;

// A 4 x 2 picture whose alpha climbs from left to right: 0, 64, 128, 255 in
// both rows.
boost::shared_ptr<Qor2::Image> RampImage()
{
    // Texture and picture have the same size, so a point's x picks the alpha directly: x = 2 reads
    // 0x80FFFFFF.
    auto texture = boost::make_shared<GraphicsTesting::MemoryTexture>("ramp", 4, 2, 4, 2);
    const uint32_t alphas[] = { 0x00, 0x40, 0x80, 0xFF };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            texture->At(x, y) = (alphas[x] << 24) | 0xFFFFFFu;
    }
    return Qor2::Image::MakeShared(new Qor2::Image(1, 1, texture));
}

// A holder with a picture of the test's choice: the ramp by default, or null for a holder that has
// none.
class Holder : public iHitMask {
public:
    explicit Holder(boost::shared_ptr<Qor2::Image> image = RampImage())
        : m_Image(std::move(image))
    {
    }
    boost::shared_ptr<Qor2::Image> GetMaskImage() override
    {
        // The count shows whether a mask was derived at all, and that repeated hit tests do not
        // ask for the picture again.
        ++imageRequests;
        return m_Image;
    }
    int imageRequests = 0;

private:
    boost::shared_ptr<Qor2::Image> m_Image;
};

boost::shared_ptr<Qor2::Mask> RampMask(int32_t kind, float threshold)
{
    // The temporary picture lives to the end of this statement, so its first frame stays valid
    // while the mask is constructed from it.
    return boost::make_shared<Qor2::Mask>(*RampImage()->GetFirstFrame(), kind, threshold);
}

int32_t TestAt(iHitMask& holder, float x, float y = 0.0f)
{
    return holder.HitTest(Point_t<float>(x, y));
}

TEST(HitMask, WithoutMaskOrThresholdThereIsNothingToTest)
{
    Holder holder;
    EXPECT_EQ(TestAt(holder, 3.0f), iHitMask::NO_TEST);
    EXPECT_EQ(holder.imageRequests, 0);
}

TEST(HitMask, MaskDerivedFromThePictureOnceWithTheThreshold)
{
    Holder holder;
    holder.SetThreshold(0.5f);
    EXPECT_EQ(TestAt(holder, 3.0f), iHitMask::HIT);
    EXPECT_EQ(TestAt(holder, 2.0f), iHitMask::HIT) << "128 is at least 0.5 of 255";
    // Column 1 has alpha 64, about 0.25 of 255, which is below 0.5.
    EXPECT_EQ(TestAt(holder, 1.0f, 1.0f), iHitMask::MISS);
    EXPECT_EQ(TestAt(holder, 3.9f, 1.9f), iHitMask::HIT) << "points are truncated to whole pixels";
    EXPECT_EQ(TestAt(holder, 4.0f), iHitMask::MISS) << "the width itself is outside";
    EXPECT_EQ(holder.imageRequests, 1);
    EXPECT_TRUE(holder.IsHit(Point_t<float>(3.0f, 0.0f)));

    Holder picky;
    // At a threshold of 1 a pixel has to be fully opaque: 128 fails and 255 passes.
    picky.SetThreshold(1.0f);
    EXPECT_EQ(TestAt(picky, 2.0f), iHitMask::MISS);
    EXPECT_EQ(TestAt(picky, 3.0f), iHitMask::HIT);

    Holder blind(nullptr);
    blind.SetThreshold(0.5f);
    EXPECT_EQ(TestAt(blind, 3.0f), iHitMask::NO_TEST) << "no picture, no mask";
}

TEST(HitMask, PointJustLeftOfThePictureTestsItsFirstColumn)
{
    Holder holder;
    // With a threshold of 0 even the alpha 0 of the first column is a hit, so the MISS at -1 can
    // come only from the point lying outside.
    holder.SetThreshold(0.0f);
    EXPECT_EQ(TestAt(holder, -0.5f), iHitMask::HIT) << "-0.5 truncates to 0";
    EXPECT_EQ(TestAt(holder, -1.0f), iHitMask::MISS);
}

TEST(HitMask, AlphaMaskNeedsAThresholdAndTheFirstHolderDecidesIt)
{
    const boost::shared_ptr<Qor2::Mask> shared = RampMask(Qor2::MASK_ALPHA, 0.5f);
    Holder unset;
    unset.SetMask(shared);
    EXPECT_EQ(TestAt(unset, 3.0f), iHitMask::NO_TEST) << "the whole shape stays clickable";
    EXPECT_EQ(shared->GetKind(), Qor2::MASK_ALPHA);

    Holder low;
    low.SetMask(shared);
    low.SetThreshold(0.25f);
    Holder high;
    high.SetMask(shared);
    high.SetThreshold(0.75f);
    // The order of these tests matters: the first one turns the shared alpha mask into bits at
    // 0.25. Column 1 then hits for the second holder too, although 64 is far below its own 0.75.
    EXPECT_EQ(TestAt(low, 1.0f), iHitMask::HIT) << "64 is at least 0.25 of 255";
    EXPECT_EQ(shared->GetKind(), Qor2::MASK_BITS);
    EXPECT_EQ(TestAt(high, 1.0f), iHitMask::HIT) << "the mask kept the first holder's bits";
    EXPECT_EQ(TestAt(high, 0.0f), iHitMask::MISS);
}

TEST(HitMask, BitMaskWorksWithAnyThresholdAndColourTablesNever)
{
    Holder unset;
    // The bits were fixed at 0.5 when the mask was made, so the holder needs no threshold of its
    // own: 255 hits and 64 misses.
    unset.SetMask(RampMask(Qor2::MASK_BITS, 0.5f));
    EXPECT_EQ(TestAt(unset, 3.0f), iHitMask::HIT);
    EXPECT_EQ(TestAt(unset, 1.0f), iHitMask::MISS);

    Holder table;
    table.SetMask(RampMask(Qor2::MASK_COLOR_TABLE, 0.5f));
    table.SetThreshold(0.5f);
    EXPECT_EQ(TestAt(table, 3.0f), iHitMask::NO_TEST);
}

} // namespace

namespace {

class HitMaskResource : public ResourceTesting::DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        // The grey values count up row by row, so the pixel at (x, y) is 16y + x: (0, 8) is 128
        // and (15, 7) is 127.
        WritePng("masks/round.png", ResourceTesting::CountingGreyPicture(16, 16));
        TestSupport::WriteTextFile(m_Folder + "/resources.xml", R"(<root><Vector id="Sections">
            <Section name="widgets"><Mask id="round" bitmask="masks/round.png" hitmaskthreshold="0.5"/></Section>
            </Vector></root>)");
        m_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
        g_Application = m_Application;
        m_Application->CreateObjectFactory();
        m_Application->CreateResourceManager();
        // Both files have to be in the data folder by now, since the descriptions are loaded here.
        m_Application->GetResourceManager()->AddDescriptionFile("resources.xml");
        m_Application->GetResourceManager()->LoadDescriptions();
    }
    void TearDown() override
    {
        m_Application->Shutdown();
        g_Application.reset();
        m_Application.reset();
        DataFolderFixture::TearDown();
    }

    static boost::shared_ptr<Qor2::PropertyNode> Keys(const std::vector<std::pair<std::string, std::string>>& keys)
    {
        const auto node = boost::make_shared<Qor2::PropertyNode>("button", "Button");
        for (const auto& key : keys)
            node->AddValue(new Qor2::PropertyValue(key.first, key.second, true));
        return node;
    }

    boost::shared_ptr<Qor2::Application> m_Application;
};

TEST_F(HitMaskResource, NamedMaskComesFromItsSection)
{
    Holder named(nullptr);
    // The mask's own threshold of 0.5 puts the limit at 127.5, between the two neighbouring values
    // tested below. The holder has no picture, so a hit can come only from the named mask.
    named.ReadProperties(*Keys({ { "hitmask", "round" }, { "section", "widgets" } }));
    ASSERT_TRUE(named.GetMask());
    EXPECT_EQ(TestAt(named, 0.0f, 8.0f), iHitMask::HIT) << "value 128";
    EXPECT_EQ(TestAt(named, 15.0f, 7.0f), iHitMask::MISS) << "value 127";

    Holder missing(nullptr);
    // The section exists but has no mask of this name. The threshold is still read from the same
    // keys.
    missing.ReadProperties(*Keys({ { "hitmask", "square" }, { "section", "widgets" }, { "hitmaskthreshold", "0.5" } }));
    EXPECT_FALSE(missing.GetMask());
    EXPECT_FLOAT_EQ(missing.GetThreshold(), 0.5f);
    EXPECT_EQ(TestAt(missing, 0.0f), iHitMask::NO_TEST) << "no picture to derive a mask from either";
}

} // namespace
