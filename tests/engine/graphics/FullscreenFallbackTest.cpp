/*
 * Starts a small application that asks for full screen and checks that, when the request is not
 * granted, the whole 800 x 600 scene still shows in an ordinary window. The fixture writes a
 * picture, resource and scene descriptions and scripts, the test adds a manifest, and executing
 * its commands builds the application from them. After StartTasks the outcome is checked from
 * three sides: the messages sent, the size the X server reports, and the pixels DrawTree reads
 * back. The body runs for either back end, and skips without an X display or when full screen was
 * granted.
 */
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/OpenGLTestSupport.h"
#include "tests/engine/graphics/RenderTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tools/sample_images/PictureWriter.h"

#include "engine/core/TaskManager.h"
#include "engine/scene/TaskRender.h"
#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/RendererOpenGL.h"
#include "engine/scene/GameNode.h"
#include "engine/gui/SceneManager.h"
#include "platform/FileSystem.h"
#include "platform/SoftSurface.h"

// Last: X11 defines macros (None among them) that clash with other names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

using RenderTesting::NearPixel;
using RenderTesting::Picture;

constexpr uint32_t kBackground = 0xFF000000;
constexpr uint32_t kCorner = 0xFF30C050;

// Builds the scene its data defines, as a game does in its hook.
class CornerApplication : public Qor2::Application {
public:
    CornerApplication()
        : Qor2::Application("properties/application.xml")
    {
    }
    // The id has to match the Scene in scenes.xml and the activatescene command, and the manifest
    // lists createscenes before that command so the scene exists by then.
    void CreateScenes() override { m_SceneManager->CreateScene("SCENE_CORNER", ""); }
};

// The client size the X server gives the window, whatever SDL believes.
bool ServerClientSize(const Qor2::GameWindow& window, int& width, int& height)
{
    // SDL_GetWindowWMInfo needs the version filled in beforehand, and the x11 part of the result
    // has meaning only once the subsystem is known to be X11.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(window.GetNativeWindowId()), &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    // Waits until the server has handled the requests sent so far, so a pending resize is counted.
    // False keeps the queued events for SDL.
    XSync(info.info.x11.display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

// The default game of 800 x 600 asks for full screen on a bare X server,
// where no window manager is there to give it: the game must land whole in
// its window, on either back end.
class FullscreenFallback : public ApplicationTesting::ManifestFixture,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        // Boxes left by an earlier test would otherwise fail this one at its closing check.
        TestSupport::ClearShownMessageBoxes();
        const std::vector<uint8_t> png = SampleImages::EncodePng(
            SampleImages::MakeRgbaPicture(100, 100, std::vector<uint32_t>(100 * 100, kCorner)));
        TestSupport::WriteTextFile(m_Folder + "/pictures/corner.png", std::string(png.begin(), png.end()));
        TestSupport::WriteTextFile(m_Folder + "/properties/resources.xml", R"(<root><Vector id="Sections">
            <Section name="pictures"><Image id="CORNER" file="pictures/corner.png" padding="false"/></Section>
            </Vector></root>)");
        // Placed at 700, 500, the 100 x 100 picture covers columns 700 to 799 and rows 500 to 599,
        // so it ends exactly on the last pixel of an 800 x 600 window. A scaled or shifted scene
        // would show at that corner.
        TestSupport::WriteTextFile(m_Folder + "/properties/scenes.xml", R"(<root><Node id="scenes">
            <Scene id="SCENE_CORNER"><Vector id="scenecomponents">
              <Sprite name="CORNER" image="CORNER" section="pictures" x="700" y="500"/>
            </Vector></Scene></Node></root>)");
        // The sample class scripts of nodes and sprites.
        for (const char* script : { "script/GameNode.lua", "script/Sprite.lua" }) {
            std::string text;
            ASSERT_TRUE(Qor2::Platform::ReadWholeFile(TestSupport::SourceFolder() + "/data/" + script, text));
            TestSupport::WriteTextFile(m_Folder + "/" + script, text);
        }
    }

    void TearDown() override
    {
        // The pointer is null when the test was skipped before building the application. Shutdown
        // runs while g_Application still refers to it, and both pointers are let go before the
        // fixture cleans up.
        if (m_Application)
            m_Application->Shutdown();
        g_Application.reset();
        m_Application.reset();
        ManifestFixture::TearDown();
    }

    // Goes through a string because GetParam returns a character pointer, and == on that would
    // compare addresses.
    bool OpenGL() const { return std::string(GetParam()) == "OpenGL"; }

    // One more frame of the tree, read from the back buffer before it is shown.
    // It is drawn even when it is the frame the render task drew last.
    Picture DrawTree()
    {
        const boost::shared_ptr<Qor2::Renderer> renderer = m_Application->GetRenderer();
        renderer->SetSkippingUnchangedFrames(false);
        const boost::shared_ptr<Qor2::Graphics> graphics = renderer->GetDefaultGraphics();
        graphics->Begin();
        graphics->ResetSettings();
        // Clear takes no colour of its own, so the background has to be set before it.
        graphics->SetColor(kBackground);
        graphics->Clear();
        Qor2::TaskRender::RenderTree(m_Application->GetGameTree(), *graphics);
        EXPECT_TRUE(graphics->End());
        Picture picture;
        if (OpenGL()) {
            const Qor2::WindowRect client = m_Application->GetGameWindow()->GetClientRect();
            picture.width = client.width;
            picture.height = client.height;
            picture.pixels = static_cast<Qor2::RendererOpenGL&>(*renderer).ReadPixels(client.width, client.height);
        } else {
            const auto target = boost::dynamic_pointer_cast<Qor2::BufferD3D>(renderer->GetDefaultRenderTarget());
            const Qor2::Platform::SoftSurface& surface = *target->GetSurface();
            picture.width = surface.Width();
            picture.height = surface.Height();
            // Copies the pixels row after row, so the picture stays as it was after Present and
            // later drawing.
            picture.pixels.assign(surface.Pixels(), surface.Pixels() + size_t(surface.Width()) * surface.Height());
        }
        renderer->Present();
        return picture;
    }

    boost::shared_ptr<CornerApplication> m_Application;
};

TEST_P(FullscreenFallback, AFullScreenThatDidNotTakeShowsTheSceneWholeInItsWindow)
{
    if (!OpenGLTesting::HasDisplay())
        GTEST_SKIP() << "needs an X display without a window manager (run under xvfb-run)";
    // The text is split around win_opengl, the one value that differs between the two runs.
    WriteManifest(std::string(R"(<Command name="application" gameid="Fallback"/>
        <Command name="datamanager"><Vector id="files"><File file="properties/scenes.xml"/></Vector></Command>
        <Command name="gamewindow" width="800" height="600" fullscreen="true"/>
        <Command name="taskmanager"/>
        <Command name="imagemanager"/>
        <Command name="lua"/>
        <Command name="animtree"/>
        <Command name="gametree"/>
        <Command name="scenemanager"/>
        <Command name="renderer" win_opengl=")")
        + (OpenGL() ? "true" : "false") + R"("/>
        <Command name="resourcemanager">
          <Vector id="files"><File file="properties/resources.xml"/></Vector>
          <Vector id="preloadsections"><Section section="pictures"/></Vector>
        </Command>
        <Command name="createscenes"/>
        <Command name="activatescene" scene="SCENE_CORNER"/>)");
    m_Application = boost::make_shared<CornerApplication>();
    g_Application = m_Application;
    m_Application->CreateObjectFactory();
    ASSERT_TRUE(m_Application->ExecuteCommands()) << m_Log;
    if (!WindowTests::OnX11())
        GTEST_SKIP() << "needs an X display, not " << SDL_GetCurrentVideoDriver();
    const boost::shared_ptr<Qor2::GameWindow> window = m_Application->GetGameWindow();
    // At this point the application still holds the wish from the manifest; what became of it is
    // checked after StartTasks.
    ASSERT_TRUE(m_Application->IsFullscreen()) << "the game asks for full screen";
    // Added before StartTasks, so that the message about the refused full screen is recorded.
    const auto listener = boost::make_shared<WindowTests::RecordingListener>();
    m_Application->GetMessageSender()->AddListener(listener);

    m_Application->StartTasks();
    if (window->IsFullscreen())
        GTEST_SKIP() << "a window manager gave the window full screen";
    std::vector<bool> fullscreenStates;
    for (const Qor2::Message& message : listener->messages)
        if (message.GetId() == Qor2::MSG_FULLSCREEN_CHANGED)
            fullscreenStates.push_back(
                WindowTests::RecordingListener::Payload<Qor2::TemplateMessageData<bool>>(message).GetValue());
    // Expects exactly one message, carrying false: an earlier true or a repeated false would both
    // fail.
    EXPECT_EQ(fullscreenStates, std::vector<bool>({ false }));
    int serverWidth = 0;
    int serverHeight = 0;
    ASSERT_TRUE(ServerClientSize(*window, serverWidth, serverHeight));
    EXPECT_EQ(serverWidth, 800);
    EXPECT_EQ(serverHeight, 600);
    // A game of 800 x 600 in a client area of the same size needs neither scaling nor bars.
    EXPECT_EQ(window->GetScale().x, 1.0f);
    EXPECT_EQ(window->GetOffset().y, 0.0f);

    for (int frame = 0; frame < 2; ++frame)
        m_Application->GetTaskManager()->Tick(16);
    ASSERT_TRUE(m_Application->GetSceneManager()->GetCurrentScene());
    const Picture picture = DrawTree();
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    // The expected colours have an alpha of 0xFF, so that byte is forced here and the comparison
    // is left to red, green and blue.
    EXPECT_TRUE(NearPixel(picture.At(700, 500) | 0xFF000000u, kCorner, 2)) << "the picture's first pixel, unscaled";
    EXPECT_TRUE(NearPixel(picture.At(799, 599) | 0xFF000000u, kCorner, 2)) << "the window's last pixel";
    // One step up and left of the picture is still background. Together with the two checks above,
    // this pins down where the picture begins and that it reaches the window's corner.
    EXPECT_TRUE(NearPixel(picture.At(699, 499) | 0xFF000000u, kBackground, 2));
    // A message box does not fail the test by itself, so its caption and text are reported here.
    for (const auto& box : TestSupport::ShownMessageBoxes())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

// The parameter doubles as the test's name, where GoogleTest accepts letters, digits and
// underscores. OpenGL() relies on the exact spelling of the first value; the other one selects the
// software path.
INSTANTIATE_TEST_SUITE_P(BackEnds, FullscreenFallback, ::testing::Values("OpenGL", "Software"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
