/*
 * Runs lists of XML commands against an application and checks what they have set up: the input
 * handler's place in the frame and on the message bus, and the OpenGL renderer with and without a
 * context. Commands run in the order written, and a failing one keeps those after it from running.
 * What needs all parts together waits for StartTasks.
 */
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/OpenGLTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "engine/core/MessageSender.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/TaskManager.h"
#include "engine/scene/InputHandler.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/RendererOpenGL.h"

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <memory>

namespace {

class CommandRun : public ApplicationTesting::CommandFixture {
protected:
    void SetUp() override
    {
        // The video driver has to be chosen before the base fixture sets up. The message boxes are
        // cleared so that the counts below concern this test alone.
        WindowTests::UseDummyVideoWithoutDisplay();
        CommandFixture::SetUp();
        TestSupport::ClearShownMessageBoxes();
    }
};

TEST_F(CommandRun, InputHandlerJoinsTheFrameAndTheBusWhenTheTasksStart)
{
    // The input handler is created before the task manager, so it cannot join the frame at that
    // moment; this is why it is no task until StartTasks.
    Run(R"(<Command name="application" gameid="Input Game"/>
           <Command name="gamewindow" width="64" height="48" fullscreen="false"/>
           <Command name="gametree"/>
           <Command name="inputhandler"/>
           <Command name="taskmanager"/>)");
    const boost::shared_ptr<Qor2::InputHandler> handler = m_Application->GetInputHandler();
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->GetLockName(), "InputHandler Input Game");
    EXPECT_FALSE(m_Application->GetTaskManager()->HasTask(handler));

    m_Application->StartTasks();
    EXPECT_TRUE(m_Application->GetTaskManager()->HasTask(handler));
    // Sending just queues the character in the handler; the Tick below delivers it by running the
    // handler as a task.
    m_Application->GetMessageSender()->Send(
        Qor2::Message(Qor2::MSG_CHAR, new Qor2::KeyboardMessageData('a', 0, false, 0, 0)));
    EXPECT_EQ(handler->GetQueuedCount(), 1);
    m_Application->GetTaskManager()->Tick(16);
    EXPECT_EQ(handler->GetQueuedCount(), 0) << "the frame delivered it";
}

// The dummy driver offers no OpenGL at all: the command reports it as a
// failed context, not as success.
TEST_F(CommandRun, OpenGLWithoutAContextShowsTheFailureAndStops)
{
    // Chosen even where a display exists, since a real driver could supply the context whose
    // absence is tested.
    WindowTests::DummyVideoDriver dummy;
    Run(R"(<Command name="gamewindow" width="64" height="48" fullscreen="false"/>
           <Command name="imagemanager"/>
           <Command name="renderer" win_opengl="true"/>
           <Command name="taskmanager"/>)");
    EXPECT_FALSE(m_Application->IsRunning());
    // The task manager's command follows the renderer's, so its absence shows where the run
    // stopped.
    EXPECT_FALSE(m_Application->GetTaskManager()) << "no command runs after the failure";
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].caption, "Graphics initialization failed");
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].text,
        "Failed to create an OpenGL context.\nPlease make sure the graphics driver supports OpenGL. [13].");
    // The image factory appears with a working renderer, as the next test shows, and must not be
    // left behind by a failed one.
    EXPECT_FALSE(m_Application->GetObjectFactory()->HasSharedFactory("Image"));
}

TEST_F(CommandRun, OpenGLRendererOnTheDisplay)
{
    // GTEST_SKIP returns from the test, so no window is opened without a display.
    if (!OpenGLTesting::HasDisplay())
        GTEST_SKIP() << "OpenGL needs a display (run under xvfb-run)";
    Run(R"(<Command name="gamewindow" width="64" height="48" fullscreen="false"/>
           <Command name="imagemanager"/>
           <Command name="renderer" win_opengl="true" vertices="1000"/>
           <Command name="taskmanager"/>)");
    // The cast gives null for any other renderer, and the ASSERT then ends the test before the
    // pointer is used.
    const auto renderer = boost::dynamic_pointer_cast<Qor2::RendererOpenGL>(m_Application->GetRenderer());
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->IsInitialized());
    EXPECT_TRUE(m_Application->IsRunning());
    EXPECT_EQ(renderer->GetVertexCapacity(), 1000);
    // The default target takes its width from the game window, not from the renderer's command.
    EXPECT_EQ(renderer->GetDefaultRenderTarget()->GetWidth(), 64);
    EXPECT_TRUE(m_Application->GetObjectFactory()->HasSharedFactory("Image"));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

} // namespace
