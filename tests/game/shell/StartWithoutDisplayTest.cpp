#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Started where there is no display at all, the program names the problem
// on its error output (no box can be shown) and ends with a failure; SDL's
// stand-in drivers must not let it run unseen.
TEST(StartWithoutDisplay, TheProgramSaysSoAndEndsWithAFailure)
{
    const std::string program = Qor2::Platform::GetProgramFolder() + "/brunchley";
    if (::access(program.c_str(), X_OK) != 0)
        GTEST_SKIP() << "the program is not built: " << program;
    const std::string log = TestSupport::TestRoot() + "/no-display.log";
    const pid_t run = ::fork();
    if (run == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (output >= 0) {
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
            ::close(output);
        }
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ASSERT_GT(run, 0);

    // Far more than the few seconds it takes; a run that hangs is killed.
    int status = 0;
    pid_t ended = 0;
    const uint64_t start = Qor2::Platform::GetMilliseconds();
    while ((ended = ::waitpid(run, &status, WNOHANG)) == 0 && Qor2::Platform::GetMilliseconds() - start < 60000)
        ::usleep(20000);
    if (ended == 0) {
        ::kill(run, SIGKILL);
        ::waitpid(run, nullptr, 0);
    }
    std::string output;
    Qor2::Platform::ReadWholeFile(log, output);
    ASSERT_EQ(ended, run) << "the program kept running without a display\n" << output;
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_NE(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("Brunchley cannot start: No display driver could be found."), std::string::npos) << output;
    EXPECT_NE(output.find("Error code: ND"), std::string::npos) << output;
}

} // namespace
