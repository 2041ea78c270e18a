/*
 * Runs manifest commands through a real Application and checks the window, the run state and the
 * log that come out of them. A test writes a small manifest, builds an application on
 * properties/application.xml and calls ExecuteCommands, or Run where a game's whole run is wanted.
 * The fixture replaces the process-wide sleeper with one that returns at once, so pauses cost no
 * time, and puts the old one back afterwards. Two tests go past the window itself: one closes it
 * from inside a frame, the other starts two applications in one process.
 */
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"

#include "engine/core/Task.h"
#include "engine/core/TaskManager.h"
#include "platform/Clock.h"
#include "platform/RaiseRequests.h"

namespace {

class GameWindowCommand : public ApplicationTesting::ManifestFixture {
protected:
    // The video choice comes before the base set-up, so it is in place before any application
    // starts. SetSleeper hands back the sleeper it replaces, which is kept for TearDown.
    void SetUp() override
    {
        WindowTests::UseDummyVideoWithoutDisplay();
        ManifestFixture::SetUp();
        m_PreviousSleeper = Qor2::Platform::SetSleeper([](uint32_t) {});
    }
    // The global application goes first, while the instant sleeper and the base fixture are still
    // in place. Without the second step, later tests in the same process would run with the
    // instant sleeper.
    void TearDown() override
    {
        g_Application.reset();
        Qor2::Platform::SetSleeper(m_PreviousSleeper);
        ManifestFixture::TearDown();
    }

    Qor2::Platform::Sleeper m_PreviousSleeper;
};

TEST_F(GameWindowCommand, MakesAWindowedWindowOfTheGameSize)
{
    WriteManifest(R"(<Command name="gamewindow" width="320" height="240" fullscreen="false"/>
                     <Command name="taskmanager"/>)");
    auto application = boost::make_shared<Qor2::Application>("properties/application.xml");
    ASSERT_TRUE(application->ExecuteCommands());

    const auto window = boost::dynamic_pointer_cast<Qor2::GameWindowDesktop>(application->GetGameWindow());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->HasNativeWindow());
    EXPECT_EQ(window->GetTitle(), "Larkspire Application");
    EXPECT_EQ(window->GetWidth(), 320);
    EXPECT_EQ(window->GetHeight(), 240);
    EXPECT_TRUE(window->IsFullscreenSwitchAllowed());
    EXPECT_FALSE(window->IsFullscreen()) << "full screen comes when the tasks start";
    EXPECT_FALSE(application->IsFullscreen());
    EXPECT_EQ(window->GetTopCursorPriority(), 0) << "the start cursor is dropped after the last command";
}

TEST_F(GameWindowCommand, ADesktopNoLargerThanTheGameForcesFullScreen)
{
    // One side is enough: 20000 is wider than any desktop while 240 would fit, and the result
    // overrides the manifest's fullscreen="false".
    WriteManifest(R"(<Command name="gamewindow" width="20000" height="240" fullscreen="false"/>)");
    Qor2::Application application("properties/application.xml");
    application.ExecuteCommands();
    ASSERT_TRUE(application.GetGameWindow());
    EXPECT_FALSE(application.GetGameWindow()->IsFullscreenSwitchAllowed());
    EXPECT_TRUE(application.IsFullscreen());
}

TEST_F(GameWindowCommand, WithoutASizeNoWindowIsMade)
{
    WriteManifest(R"(<Command name="gamewindow" width="0"/>)");
    Qor2::Application application("properties/application.xml");
    application.ExecuteCommands();
    EXPECT_FALSE(application.GetGameWindow());
    EXPECT_TRUE(LogContains("needs a positive \"width\" and \"height\""));
}

// Closes its window from inside a frame, as the desktop's close button does.
class ClosingApplication : public Qor2::Application {
public:
    ClosingApplication()
        : Qor2::Application("properties/application.xml")
    {
    }
    bool FindManifest() override { return true; }
    void StartGame() override { GetTaskManager()->AddTask(boost::make_shared<CloseTask>()); }
    void SaveUserData() override
    {
        // Set before the base class saves, so it shows that the run reached this step, not that
        // the saving succeeded.
        saved = true;
        Qor2::Application::SaveUserData();
    }
    bool saved = false;

private:
    class CloseTask : public Qor2::iTask {
    public:
        // SDL_PushEvent copies the event into its queue, so the local may go out of scope. The
        // close is thus handled by a later pump, not inside this call.
        void Update(int32_t) override
        {
            SDL_Event close {};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&close);
        }
    };
};

TEST_F(GameWindowCommand, ClosingTheWindowEndsTheRunWithTheUserDataSaved)
{
    WriteManifest(R"(<Command name="application" gameid="Closing"/>
                     <Command name="gamewindow" width="320" height="240" fullscreen="false"/>
                     <Command name="taskmanager"/>)");
    // This local pointer keeps the object alive after Run, so its state can still be read below.
    auto application = boost::make_shared<ClosingApplication>();
    g_Application = application;
    application->Run();
    EXPECT_TRUE(application->saved);
    EXPECT_FALSE(application->IsRunning());
    EXPECT_FALSE(application->GetGameWindow()) << "shut down";
}

TEST_F(GameWindowCommand, ASecondInstanceAsksTheFirstToShowItselfAndStops)
{
    WriteManifest(R"(<Command name="application" gameid="Raised"/><Command name="checkinstance"/>
                     <Command name="taskmanager"/>)");
    Qor2::Application first("properties/application.xml");
    first.ExecuteCommands();
    ASSERT_TRUE(first.IsRunning());
    // Shows that no request is pending beforehand, so the one taken at the end must come from the
    // second application.
    EXPECT_FALSE(Qor2::Platform::TakeRaiseRequest());

    // Both read the same manifest and so share the gameid "Raised". The first must still exist
    // here, or the second would find no running instance.
    Qor2::Application second("properties/application.xml");
    second.ExecuteCommands();
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(Qor2::Platform::TakeRaiseRequest());
}

} // namespace
