/*
 * Runs the whole picture tool over lists in temporary folders and checks its files, then loads
 * what it wrote through the engine's resource manager. The first group of tests looks at what is
 * drawn, kept and removed from one run to the next, the second at frames, images and masks after
 * loading. In both, lists are written before the tool runs, and the tool runs before its output is
 * read.
 */
#include "engine/core/ObjectFactory.h"
#include "engine/graphics/Image.h"
#include "engine/resources/Mask.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/sample_images/MakePictures.h"
#include "tools/sample_images/PictureEntry.h"
#include "tools/sample_images/Styles.h"
#include "tools/sample_images/TextPainter.h"

#include <boost/make_shared.hpp>

#include <cstdio>

namespace {

// Gives a test one call for the tool, so it can change a list and run again over the same output.
class PictureTool : public ToolsTesting::SampleFolder {
protected:
    bool Run()
    {
        // The picture folder is given twice, as a path on disk and as a path relative to the data
        // folder; the empty last list names no code to watch.
        return SamplePictures::MakePictures({ m_Data + "/samples", Generated("images"),
            Generated("resources/pictures.xml"), "generated/images", ToolsTesting::SampleFace(), {} });
    }
};

TEST_F(PictureTool, ABadLineFailsTheToolWithItsFileAndLineAndWritesNoDescription)
{
    WriteList("ui.pictures", "GOOD default 10x10 1x1 frames\nBAD default 10x10 1x1 frames colour=red\n");
    // The capture has to start before the run, and GetCapturedStderr ends it.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Run());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("make_sample_images: error: " + m_Data + "/samples/ui.pictures:2: unknown option \"colour\""),
        std::string::npos)
        << errors;
    // The first line was good, so this shows that one bad line holds back the whole description.
    EXPECT_FALSE(Exists(Generated("resources/pictures.xml")));
}

TEST_F(PictureTool, OnlyChangedOrMissingPicturesAreDrawnAndDroppedOnesGo)
{
    WriteList("a.pictures", "A default 20x10 2x1 frames\n");
    WriteList("b.pictures", "B ingame 16x16 1x1 icon shape=cup\n");
    ASSERT_TRUE(Run());
    const std::string a = Generated("images/default/A.png");
    const std::string b = Generated("images/ingame/B.png");
    ASSERT_TRUE(Exists(a));
    ASSERT_TRUE(Exists(b));

    // A picture whose line did not change is left as it is; a deleted one
    // comes back.
    TestSupport::WriteTextFile(a, "left alone");
    std::remove(b.c_str());
    ASSERT_TRUE(Run());
    // The marker text is no PNG and still survives: the tool goes by the picture's line, not by
    // what the file holds.
    EXPECT_EQ(Read(a), "left alone");
    EXPECT_TRUE(Exists(b));

    // A changed line redraws its picture; a line taken out takes its picture
    // and its declaration with it.
    WriteList("a.pictures", "A default 20x10 2x1 frames colors=red\n");
    // The list file stays but has no lines left, and that is no error for the tool.
    WriteList("b.pictures", "");
    ASSERT_TRUE(Run());
    EXPECT_NE(Read(a), "left alone");
    EXPECT_FALSE(Exists(b));
    const std::string description = Read(Generated("resources/pictures.xml"));
    EXPECT_NE(description.find("id=\"A\""), std::string::npos);
    EXPECT_EQ(description.find("id=\"B\""), std::string::npos);
}

// A style family's file redraws its own pictures; the shared code redraws all.
TEST_F(PictureTool, AChangedStyleFamilyRedrawsOnlyItsPictures)
{
    // These files stand in for the tool's own code; their text matters only in that it changes
    // between runs. StylesInterface.cpp goes with the button style, StylesFurniture.cpp with the
    // furniture style.
    const std::string code = m_Data + "/code";
    TestSupport::WriteTextFile(code + "/Canvas.cpp", "shared");
    TestSupport::WriteTextFile(code + "/StylesInterface.cpp", "buttons");
    TestSupport::WriteTextFile(code + "/StylesFurniture.cpp", "furniture");
    WriteList("ui.pictures", "OK default 40x20 1x1 button\nTABLE default 40x40 1x1 furniture\n");
    // The same call as Run, but with the code folder in the last field, so a change in its files
    // counts as well.
    const auto run = [&] {
        return SamplePictures::MakePictures({ m_Data + "/samples", Generated("images"),
            Generated("resources/pictures.xml"), "generated/images", ToolsTesting::SampleFace(), { code } });
    };
    const std::string button = Generated("images/default/OK.png");
    const std::string table = Generated("images/default/TABLE.png");
    // Overwrites both pictures, so one that no longer reads "old" was drawn again.
    const auto mark = [&] {
        TestSupport::WriteTextFile(button, "old");
        TestSupport::WriteTextFile(table, "old");
    };
    // The first run gives the later ones a state to compare with, so the marks are set after it.
    ASSERT_TRUE(run());
    mark();
    TestSupport::WriteTextFile(code + "/StylesInterface.cpp", "buttons, rounder");
    ASSERT_TRUE(run());
    EXPECT_NE(Read(button), "old");
    EXPECT_EQ(Read(table), "old");

    // The button was redrawn and needs its mark back before the shared file changes.
    mark();
    TestSupport::WriteTextFile(code + "/Canvas.cpp", "shared, smoother");
    ASSERT_TRUE(run());
    EXPECT_NE(Read(button), "old");
    EXPECT_NE(Read(table), "old");
}

// Loads the tool's output as the engine would: a data folder, and a factory that knows the two
// types the description uses, "Image" and "Mask".
class GeneratedPictures : public ResourceTesting::DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        m_Renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
        m_Factory = boost::make_shared<Qor2::ObjectFactory>();
        // The image factory gets a weak pointer, so m_Renderer has to keep the renderer alive
        // while images are loaded.
        m_Factory->RegisterSharedFactory(
            "Image", boost::make_shared<Qor2::ResourceImage::_Factory>(boost::weak_ptr<Qor2::Renderer>(m_Renderer)));
        m_Factory->RegisterSharedFactory("Mask", boost::make_shared<Qor2::Mask::_Factory>());
    }

    // Runs the tool over the data folder's lists, as the build does.
    bool MakePictures() const
    {
        return SamplePictures::MakePictures({ m_Folder + "/samples", m_Folder + "/generated/images",
            m_Folder + "/generated/resources/pictures.xml", "generated/images", ToolsTesting::SampleFace(), {} });
    }

    boost::shared_ptr<GraphicsTesting::RecordingRenderer> m_Renderer;
    boost::shared_ptr<Qor2::ObjectFactory> m_Factory;
};

// The description the tool writes loads through the engine beside a
// hand-written one: every listed picture with its frames, the masks as masks.
TEST_F(GeneratedPictures, LoadThroughTheResourceManagerWithTheirFrames)
{
    TestSupport::WriteTextFile(m_Folder + "/samples/world.pictures",
        "GRID      default  12x10  3x2  frames\n"
        "FIVE      default  12x10  3x2  frames   frames=5\n"
        "SWITCH    default  24x24  8x1  button   shape=box hitmask=SWITCH_HIT\n"
        "RING_MASK ingame   32x32  1x1  ramp\n"
        "CUT       ingame   16x16  1x1  mask     shape=disc as=alpha\n"
        "BADGE     ingame   16x16  1x1  icon     shape=star mask=CUT\n"
        "WALKER    ingame   20x40  4x1  person   anims=WALK:6,IDLE dirs=DOWN,LEFT\n");
    // The hand-written mask OWN uses the SWITCH_HIT picture that the tool makes, so the tool has
    // to run before the descriptions are loaded.
    TestSupport::WriteTextFile(m_Folder + "/resources.xml",
        R"(<root><Vector id="Sections"><Section name="default"><Mask id="OWN" bitmask="generated/images/default/SWITCH_HIT.png"/></Section></Vector></root>)");
    ASSERT_TRUE(MakePictures());

    const auto manager = boost::make_shared<Qor2::ResourceManager>(m_Factory);
    manager->AddDescriptionFile("resources.xml");
    manager->AddDescriptionFile("generated/resources/pictures.xml");
    manager->LoadDescriptions();

    struct Expected {
        const char* name;
        const char* section;
        int frames;
        int width;
    };
    // The width is that of one frame, not of the sheet: GRID has 3 x 2 = 6 frames, each 12 wide.
    // FIVE fills 5 of the same 6 cells, WALK:6 sets its own count, and IDLE keeps the 4 columns of
    // its line. CUT loads as an image because of as=alpha.
    for (const Expected& e : { Expected { "GRID", "default", 6, 12 }, Expected { "FIVE", "default", 5, 12 },
             Expected { "SWITCH", "default", 8, 24 }, Expected { "BADGE", "ingame", 1, 16 },
             Expected { "CUT", "ingame", 1, 16 }, Expected { "WALKER_WALK_DOWN", "ingame", 6, 20 },
             Expected { "WALKER_WALK_LEFT", "ingame", 6, 20 }, Expected { "WALKER_IDLE_LEFT", "ingame", 4, 20 } }) {
        const auto image = manager->GetImage(e.name, e.section);
        ASSERT_TRUE(image) << e.name;
        EXPECT_EQ(image->GetFrameCount(), e.frames) << e.name;
        EXPECT_EQ(image->GetWidth(), e.width) << e.name;
    }
    for (const char* mask : { "SWITCH_HIT", "OWN" }) {
        EXPECT_TRUE(boost::dynamic_pointer_cast<Qor2::Mask>(manager->GetResourceData(mask, "default"))) << mask;
    }
    // The line of RING_MASK has no options; its style, ramp, is enough to make it a mask.
    EXPECT_TRUE(boost::dynamic_pointer_cast<Qor2::Mask>(manager->GetResourceData("RING_MASK", "ingame")));
    // GRID, FIVE, SWITCH and SWITCH_HIT from the list and OWN from the hand-written file make 5.
    EXPECT_EQ(manager->GetSection("default")->GetResources().size(), 5u) << "both files fill \"default\"";
    // The test program's handler records message boxes instead of showing them, so a complaint
    // during loading would turn up here.
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

// Every frame of a sheet gets a texture of its own, holding the frame as the
// style drew it; a line can still ask for one shared texture.
TEST_F(GeneratedPictures, EachFrameOfASheetHasATextureOfItsOwn)
{
    // Kept in a string because the lines are read twice: by the tool, and further down by the
    // test, which draws the same frames itself.
    const std::string lines = "WALKER ingame 20x40 4x1 person anims=WALK:6 dirs=DOWN\n"
                              "SHARED ingame 20x40 3x1 frames separateframes=no\n";
    TestSupport::WriteTextFile(m_Folder + "/samples/world.pictures", lines);
    ASSERT_TRUE(MakePictures());
    const auto manager = boost::make_shared<Qor2::ResourceManager>(m_Factory);
    manager->AddDescriptionFile("generated/resources/pictures.xml");
    manager->LoadDescriptions();

    const auto shared = manager->GetImage("SHARED", "ingame");
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->GetFrameCount(), 3);
    // With separateframes=no the first and the last frame hand out the same ImageData pointer.
    EXPECT_EQ(shared->GetFrame(2)->GetData(), shared->GetFrame(0)->GetData());

    const auto walker = manager->GetImage("WALKER_WALK_DOWN", "ingame");
    ASSERT_TRUE(walker);
    ASSERT_EQ(walker->GetFrameCount(), 6);
    ArtLists::Problems problems;
    const auto entries
        = SamplePictures::ReadPictureEntries(ArtLists::ParseList("world.pictures", lines, problems), problems);
    // One animation in one direction makes WALKER a single entry, so entries[0] is
    // WALKER_WALK_DOWN and entries[1] is SHARED.
    ASSERT_EQ(entries.size(), 2u);
    const auto text = SamplePictures::TextPainter::Open(ToolsTesting::SampleFace());
    ASSERT_TRUE(text);
    for (int index = 0; index < 6; ++index) {
        const auto frame = walker->GetFrame(index);
        const boost::shared_ptr<Qor2::ImageData> texture = frame->GetData();
        // The pixels are read under this lock, which is held until the frame has been compared.
        ASSERT_TRUE(texture && texture->Lock(false)) << index;
        // Each texture is compared with the one before it; frame 0 has none.
        EXPECT_TRUE(index == 0 || texture != walker->GetFrame(index - 1)->GetData()) << index;
        EXPECT_EQ(texture->GetWidth(), 20) << index;
        EXPECT_EQ(texture->GetHeight(), 40) << index;
        SamplePictures::Canvas drawn(20, 40);
        // The same style draws the frame straight onto a canvas, with no picture file or loader
        // between; the loaded texture has to match this.
        entries[0].style->draw(drawn, SamplePictures::FrameInfo { entries[0], index, *text });
        int differing = 0;
        for (int y = 0; y < 40; ++y) {
            // The top byte of a pixel is its alpha, and that alone is compared: 0xFF3DA35D and
            // 0xFF000000 would count as equal.
            for (int x = 0; x < 20; ++x)
                differing += (*frame->GetPixelAddress(x, y) >> 24) != (drawn.At(x, y) >> 24);
        }
        EXPECT_EQ(differing, 0) << "frame " << index;
        texture->Unlock();
    }
}

} // namespace
