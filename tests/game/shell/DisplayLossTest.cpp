/*
 * Runs the built program on a private X server, kills that server and checks that the program ends
 * by itself with its data saved. The two process ids are shared state: -1 means there is nothing
 * to stop, which TearDown relies on. The evidence is gathered from outside the program: its exit
 * status, its log, the settings store and the identity of the player index file.
 */
#include "platform/Clock.h"
#include "platform/DisplayLoss.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "tests/game/shell/OwnXServer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The real program on an X server of this test's own, which the test then
// takes away: the shared server of the test run must stay.
class DisplayLoss : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Program = Qor2::Platform::GetProgramFolder() + "/brunchley";
        if (::access(m_Program.c_str(), X_OK) != 0)
            GTEST_SKIP() << "the program is not built: " << m_Program;
        m_Display = XServerTesting::StartServer(m_Server);
        if (m_Display.empty())
            GTEST_SKIP() << "no Xvfb to start";
    }

    void TearDown() override
    {
        for (const pid_t child : { m_Game, m_Server }) {
            // The check for a positive id matters, since kill with -1 would signal all processes
            // the user may signal. Waiting afterwards reaps the child.
            if (child > 0 && ::kill(child, SIGKILL) == 0)
                ::waitpid(child, nullptr, 0);
        }
    }

    static std::string LogPath() { return TestSupport::TestRoot() + "/display-loss.log"; }

    static std::string RunLog()
    {
        std::string text;
        Qor2::Platform::ReadWholeFile(LogPath(), text);
        return "\nprogram output:\n" + text;
    }

    void StartGame()
    {
        const std::string log = LogPath();
        m_Game = ::fork();
        if (m_Game == 0) {
            ::setenv("DISPLAY", m_Display.c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
            ::execl(m_Program.c_str(), m_Program.c_str(), static_cast<char*>(nullptr));
            // Reached when execl fails. _Exit leaves out the exit handlers and buffered output
            // copied from the test process, which must not run twice.
            std::_Exit(127);
        }
    }

    // True once the game shows a window on the test's server.
    bool WaitForTheWindow() const
    {
        for (int waited = 0; waited < 60000; waited += 50) {
            // A program that ended early is noticed here, so the test need not wait the full
            // minute.
            if (::waitpid(m_Game, nullptr, WNOHANG) == m_Game)
                return false;
            if (XServerTesting::HasViewableWindow(m_Display))
                return true;
            ::usleep(50000);
        }
        return false;
    }

    // A save renames a new file over the old one.
    static ino_t FileIdentity(const std::string& path)
    {
        struct stat info { };
        // A missing file gives 0, which is why the test also checks that the final identity is not
        // 0.
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    static std::string Stored(const char* name)
    {
        // Opened anew on each call, because the program under test writes the store from its own
        // process.
        const auto key = Qor2::Platform::SettingsKey::Open({ "Larkspire", "Games", "Brunchley" });
        const auto value = key ? key->Query(name) : std::nullopt;
        return value ? value->text : "<missing>";
    }

    std::string m_Program;
    std::string m_Display;
    pid_t m_Server = -1;
    pid_t m_Game = -1;
};

TEST_F(DisplayLoss, EndsTheProgramWithTheUserDataSaved)
{
    StartGame();
    ASSERT_TRUE(WaitForTheWindow()) << RunLog();
    ASSERT_EQ(Stored("shutdowncorrect"), "false") << "the run is going";
    // A few frames of the main loop.
    ::usleep(300000);

    const std::string index = Qor2::Platform::GetDataHome() + "/Larkspire/Games/Brunchley/players/players.plrs.!";
    // Taken while the display is still there, so that the save after its loss shows as a different
    // file.
    const ino_t indexBefore = FileIdentity(index);
    ::kill(m_Server, SIGKILL);
    ::waitpid(m_Server, nullptr, 0);
    // The server is reaped already and its id may go to another process, which TearDown must not
    // kill.
    m_Server = -1;
    // The display is gone from here on; how soon the program ends is
    // measured by bench/display_loss.sh.
    const uint64_t lost = Qor2::Platform::GetMilliseconds();
    int status = 0;
    while (::waitpid(m_Game, &status, WNOHANG) == 0 && Qor2::Platform::GetMilliseconds() - lost < 30000)
        ::usleep(10000);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << RunLog();
    m_Game = -1;

    EXPECT_EQ(WEXITSTATUS(status), Qor2::Platform::kDisplayLostExitStatus) << RunLog();
    EXPECT_NE(RunLog().find("connection to the display was lost"), std::string::npos) << RunLog();
    EXPECT_EQ(Stored("shutdowncorrect"), "true") << "the settings were saved as at a clean end";
    EXPECT_NE(FileIdentity(index), indexBefore) << "the player index was saved again";
    EXPECT_NE(FileIdentity(index), 0u);
}

} // namespace
