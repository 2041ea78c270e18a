/*
 * Runs application scripts through the command fixture and examines the renderer they leave
 * behind. One script sets up a window and an image manager before the renderer command and expects
 * a running application whose renderer refers to both. The other leaves the window out and expects
 * the start to fail. Message boxes are recorded by the test support, so an error can be checked as
 * data.
 */
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/RendererD3D.h"

namespace {

class RendererCommand : public ApplicationTesting::CommandFixture {
protected:
    void SetUp() override
    {
        // Comes before the base set-up, because SDL settles on its video driver when video is
        // initialized.
        WindowTests::UseDummyVideoWithoutDisplay();
        CommandFixture::SetUp();
        TestSupport::ClearShownMessageBoxes();
    }
};

TEST_F(RendererCommand, MakesTheDirect3DRendererOverTheGameWindow)
{
    Run(R"(<Command name="application" widescreencontent="true"/>
           <Command name="gamewindow" width="64" height="48" fullscreen="false"/>
           <Command name="imagemanager"/>
           <Command name="renderer" win_opengl="false" alwayspad="true" vertices="100000"/>
           <Command name="taskmanager"/>)");
    const auto renderer = boost::dynamic_pointer_cast<Qor2::RendererD3D>(m_Application->GetRenderer());
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->IsInitialized());
    EXPECT_TRUE(m_Application->IsRunning());
    EXPECT_TRUE(renderer->IsAlwaysPad());
    EXPECT_TRUE(renderer->IsWideScreenContent());
    EXPECT_EQ(renderer->GetImageManager(), m_Application->GetImageManager());
    EXPECT_EQ(renderer->GetGameWindow(), m_Application->GetGameWindow());
    ASSERT_TRUE(renderer->GetVertexBuffer());
    // The script's 100000 is cut down to the limit rather than refused.
    EXPECT_EQ(renderer->GetVertexBuffer()->GetCapacity(), Qor2::Renderer::kMaxVertexCapacity)
        << "16-bit indices reach no further";
    EXPECT_EQ(renderer->GetDefaultRenderTarget()->GetWidth(), 64);
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(RendererCommand, AFailedStartShowsTheErrorAndStopsTheApplication)
{
    // No gamewindow command precedes the renderer here, so it has no window to start on.
    Run(R"(<Command name="imagemanager"/>
           <Command name="renderer" win_opengl="false"/>)");
    EXPECT_FALSE(m_Application->IsRunning());
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].caption, "Graphics initialization failed");
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].text, "No window handle. [3].");
}

} // namespace
