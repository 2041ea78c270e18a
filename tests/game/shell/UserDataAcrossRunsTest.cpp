/*
 * Runs the built program as a child process, ends it by signal and checks the settings and player
 * files that it leaves for the next run. Start launches it, the two wait functions poll the disk
 * until it has got far enough, and Stop ends it and returns its wait status. The test process and
 * the runs share no memory, so all knowledge of a run comes from its files, its exit status and
 * its log. StoredPlayers then loads the player files inside the test process with a small set of
 * game commands.
 */
#include "engine/core/PlayerManager.h"
#include "game/app/BrunchleyHardwareMain.h"
#include "game/shell/BrunchleyPlayer.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Qor2::Platform::SettingsKey;

// The real program, run in this test's private folders, and what it leaves
// in the settings store between runs.
class UserDataAcrossRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Program = Qor2::Platform::GetProgramFolder() + "/brunchley";
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (::access(m_Program.c_str(), X_OK) != 0)
            GTEST_SKIP() << "the program is not built: " << m_Program;
    }

    // A run that outlives a failed check is killed, so it can never hold the
    // test runner's output open.
    void TearDown() override
    {
        for (const pid_t run : m_Started) {
            if (::kill(run, SIGKILL) == 0)
                ::waitpid(run, nullptr, 0);
        }
    }

    static std::string LogPath() { return TestSupport::TestRoot() + "/brunchley.log"; }

    // What the runs wrote, shown when a check fails.
    static std::string RunLog()
    {
        std::string text;
        Qor2::Platform::ReadWholeFile(LogPath(), text);
        return "\nprogram output:\n" + text;
    }

    pid_t Start()
    {
        const std::string log = LogPath();
        const pid_t run = ::fork();
        if (run == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Appending keeps the output of several runs together, so RunLog shows the earlier
            // runs too.
            const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (output >= 0) {
                ::dup2(output, STDOUT_FILENO);
                ::dup2(output, STDERR_FILENO);
                ::close(output);
            }
            ::execl(m_Program.c_str(), m_Program.c_str(), static_cast<char*>(nullptr));
            // Reached only if the program could not be started. _Exit leaves the child without
            // running the exit handlers or flushing the buffers copied from the test process.
            std::_Exit(127);
        }
        m_Started.push_back(run);
        return run;
    }

    // The game's key in the settings store.
    static std::vector<std::string> GameKey() { return { "Larkspire", "Games", "Brunchley" }; }

    static std::string Stored(const char* name)
    {
        // The key is opened again for each query because another process writes it. A missing key
        // and a missing value both give "<missing>", which a failed comparison then prints.
        const auto key = SettingsKey::Open(GameKey());
        const auto value = key ? key->Query(name) : std::nullopt;
        return value ? value->text : "<missing>";
    }

    // Waits until the running program has marked its run as going.
    static bool WaitUntilRunning(pid_t run)
    {
        // Polls every 20 ms for about 30 seconds and gives up early if the program has ended. The
        // value must not be "false" before the start, or the first poll succeeds at once; after a
        // killed run use WaitUntilRewritten instead.
        for (int waited = 0; waited < 30000; waited += 20) {
            if (Stored("shutdowncorrect") == "false")
                return true;
            if (::waitpid(run, nullptr, WNOHANG) == run)
                return false;
            ::usleep(20000);
        }
        return false;
    }

    // The inode number changes when a new file is renamed over the old one, even if the content is
    // the same. 0 stands for a file that cannot be found.
    static ino_t FileIdentity(const std::string& path)
    {
        struct stat info { };
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // Waits until the running program has rewritten the file (a save renames
    // a new file over it), which the score manager does as it starts.
    static bool WaitUntilRewritten(pid_t run, const std::string& path, ino_t before)
    {
        for (int waited = 0; waited < 30000; waited += 20) {
            // The second test rejects a file that is missing at that moment, whose 0 would also
            // differ from the old number. If there was no file before, its first appearance counts
            // as a rewrite.
            if (FileIdentity(path) != before && FileIdentity(path) != 0)
                return true;
            if (::waitpid(run, nullptr, WNOHANG) == run)
                return false;
            ::usleep(20000);
        }
        return false;
    }

    // Blocks until the program has ended, so its files can be read afterwards. The result is the
    // raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS.
    static int Stop(pid_t run, int signal)
    {
        ::kill(run, signal);
        int status = 0;
        ::waitpid(run, &status, 0);
        return status;
    }

    std::string m_Program;
    std::vector<pid_t> m_Started;
};

TEST_F(UserDataAcrossRuns, ACleanEndAndACrashAreToldApartAtTheNextStart)
{
    // A first run: whatever settings earlier tests of this process stored
    // (a windowed run among them) are gone.
    std::filesystem::remove(Qor2::Platform::GetSettingsKeyFile(GameKey()));
    const pid_t first = Start();
    ASSERT_TRUE(WaitUntilRunning(first));
    EXPECT_EQ(Stored("fullscreen"), "true");
    const int status = Stop(first, SIGTERM);
    // A program that does not handle SIGTERM is ended by the signal and fails WIFEXITED, so an
    // exit with 0 shows that it shut down in order.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << RunLog();
    EXPECT_EQ(Stored("shutdowncorrect"), "true");
    const std::string players = Qor2::Platform::GetDataHome() + "/Larkspire/Games/Brunchley/players/";
    EXPECT_TRUE(Qor2::Platform::FileExists(players + "players.plrs.!"));
    EXPECT_TRUE(Qor2::Platform::FileExists(players + "scores.xml.!"));

    const pid_t crashing = Start();
    ASSERT_TRUE(WaitUntilRunning(crashing));
    // SIGKILL cannot be caught, so the program has no chance to store a correct shutdown.
    Stop(crashing, SIGKILL);
    EXPECT_EQ(Stored("shutdowncorrect"), "false");

    const std::string scores = players + "scores.xml.!";
    // The killed run left "false" behind, so that value cannot tell when the next run is up. The
    // file's identity is taken before the start, or a quick rewrite could be missed.
    const ino_t before = FileIdentity(scores);
    const pid_t afterCrash = Start();
    ASSERT_TRUE(WaitUntilRewritten(afterCrash, scores, before));
    Stop(afterCrash, SIGTERM);
    EXPECT_EQ(Stored("fullscreen"), "false") << "the run after a crash was windowed";
    EXPECT_EQ(Stored("shutdowncorrect"), "true");
}

// The players the runs left, read as the game reads them at its start.
class StoredPlayers {
public:
    // The manifest lists only the commands needed to load players. The game becomes the global
    // application before its commands run and stays so until Shutdown has finished in the
    // destructor. Since that global is shared, two of these objects must not exist at the same
    // time.
    StoredPlayers()
    {
        const std::string manifest = TestSupport::MakeTempFolder("reader") + "/application.xml";
        TestSupport::WriteTextFile(manifest, R"(<root><Vector id="commands">
            <Command name="application" gameid="Brunchley"/>
            <Command name="playermanager" version="1"/>
            <Command name="taskmanager"/>
        </Vector></root>)");
        m_Game = boost::make_shared<BrunchleyHardwareMain>(manifest);
        g_Application = m_Game;
        m_Game->CreateObjectFactory();
        m_Game->ExecuteCommands();
    }
    ~StoredPlayers()
    {
        m_Game->Shutdown();
        g_Application.reset();
    }

    Qor2::PlayerManager& Players() { return *m_Game->GetPlayerManager(); }

private:
    boost::shared_ptr<BrunchleyHardwareMain> m_Game;
};

TEST_F(UserDataAcrossRuns, AFirstRunLeavesStartNameAndTheNextKeepsIt)
{
    std::filesystem::remove_all(Qor2::Platform::GetDataHome() + "/Larkspire/Games/Brunchley/players");
    const pid_t first = Start();
    ASSERT_TRUE(WaitUntilRunning(first));
    Stop(first, SIGTERM);
    {
        // The inner block ends the reader, and with it its game, before the second run starts on
        // the same files.
        StoredPlayers stored;
        ASSERT_EQ(stored.Players().GetPlayerCount(), 1) << RunLog();
        ASSERT_TRUE(GetCurrentPlayer());
        EXPECT_EQ(GetCurrentPlayer()->GetName(), "StartName");
        EXPECT_EQ(GetCurrentPlayer()->m_Difficulty, 1);
        // 2 differs from the 1 of a fresh profile, so a second run that made a new player would be
        // noticed.
        GetCurrentPlayer()->m_Difficulty = 2;
        stored.Players().SaveIndex();
    }

    const pid_t second = Start();
    ASSERT_TRUE(WaitUntilRunning(second));
    Stop(second, SIGTERM);
    StoredPlayers stored;
    ASSERT_EQ(stored.Players().GetPlayerCount(), 1) << RunLog();
    ASSERT_TRUE(GetCurrentPlayer());
    EXPECT_EQ(GetCurrentPlayer()->GetName(), "StartName");
    EXPECT_EQ(GetCurrentPlayer()->m_Difficulty, 2) << "the second run kept the stored profile";
}

} // namespace
