/*
 * Runs short command lists and checks what the resourcemanager command leaves behind: sections
 * that are loaded, sections that are merely queued, and kinds of resource that could not be made.
 * The fixture writes one picture and a description that uses it in three sections, then each test
 * hands its XML to Run and inspects the manager held by m_Application. The first test has the
 * window, image manager, renderer and Lua commands ahead of the resource manager; the second
 * leaves them out and expects images to be missing.
 */
#include "engine/core/ObjectFactory.h"
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tools/sample_images/PictureWriter.h"

#include <boost/make_shared.hpp>

namespace {

class ResourceManagerCommand : public ApplicationTesting::CommandFixture {
protected:
    void SetUp() override
    {
        // Chosen before the base set-up and before a gamewindow command can open a window.
        WindowTests::UseDummyVideoWithoutDisplay();
        CommandFixture::SetUp();
        // The list of shown boxes lives outside the fixture, so boxes from an earlier test would
        // spoil the checks on whether it is empty.
        TestSupport::ClearShownMessageBoxes();
        // The 8 by 4 picture needs exactly 32 colours, and its width divides evenly by the
        // columncount of 2 used for image A.
        const std::vector<uint8_t> png
            = SampleImages::EncodePng(SampleImages::MakeRgbaPicture(8, 4, std::vector<uint32_t>(32, 0xFF204060)));
        TestSupport::WriteTextFile(m_Folder + "/pictures/p.png", std::string(png.begin(), png.end()));
        TestSupport::WriteTextFile(m_Folder + "/properties/resources.xml", R"(<root><Vector id="Sections">
            <Section name="early"><Image id="A" file="pictures/p.png" columncount="2"/></Section>
            <Section name="later"><Image id="B" file="pictures/p.png"/><Mask id="M" alphamask="pictures/p.png"/></Section>
            <Section name="editor"><Image id="C" file="pictures/p.png"/></Section>
            </Vector></root>)");
    }
};

TEST_F(ResourceManagerCommand, PreloadsWaitAndLaterSectionsQueue)
{
    Run(R"(<Command name="gamewindow" width="64" height="48" fullscreen="false"/>
           <Command name="imagemanager"/>
           <Command name="renderer"/>
           <Command name="lua"/>
           <Command name="resourcemanager">
             <Vector id="files"><File file="properties/resources.xml"/><File file="properties/none.xml" onlyeditor="true"/></Vector>
             <Vector id="preloadsections"><Section section="early"/><Section section="editor" onlyeditor="true"/></Vector>
             <Vector id="loadsections"><Section section="later"/></Vector>
           </Command>
           <Command name="taskmanager"/>)");
    const auto manager = m_Application->GetResourceManager();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->IsRunning());
    EXPECT_TRUE(manager->GetSection("early")->IsLoaded()) << "the start-up waited for it";
    // It is listed under preloadsections, but marked onlyeditor, and this application does not run
    // as the editor.
    EXPECT_FALSE(manager->GetSection("editor")->IsLoaded());
    // "later" holds B and M at a weight of one each, which gives 2; had A from "early" still
    // counted, the sum would be 3.
    EXPECT_EQ(manager->GetQueuedWeight(), 2) << "the queue was cleared after the preload; only \"later\" is counted";
    manager->WaitForLoading();
    EXPECT_TRUE(manager->GetSection("later")->IsLoaded());
    const auto image = manager->GetImage("A", "early");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetFrameCount(), 2);
    EXPECT_TRUE(manager->GetResourceData("M", "later"));
    EXPECT_TRUE(m_Application->GetObjectFactory()->HasSharedFactory("Script"));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(ResourceManagerCommand, WithoutARendererPicturesAreUnknownKinds)
{
    Run(R"(<Command name="resourcemanager">
             <Vector id="files"><File file="properties/resources.xml"/></Vector>
           </Command>
           <Command name="taskmanager"/>)");
    const auto manager = m_Application->GetResourceManager();
    ASSERT_TRUE(manager);
    // The section's description was read, but with no factory for Image the node gave no resource,
    // so the lookup by name fails.
    EXPECT_FALSE(manager->HasResource("A", "early"));
    EXPECT_TRUE(manager->HasResource("M", "later")) << "masks are the engine's own kind";
    // The unknown kind is reported to the user and does not stop the command.
    EXPECT_FALSE(TestSupport::ShownMessageBoxes().empty());
}

} // namespace
