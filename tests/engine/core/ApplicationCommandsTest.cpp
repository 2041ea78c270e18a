/*
 * Runs small start-up manifests through Qor2::Application and checks what the commands leave
 * behind: name, flags, services, log lines, and whether the run goes on. Execute writes the given
 * elements as the manifest, makes the object factory and runs the commands, in that order. Its
 * manifests end with "taskmanager" because one that creates no task manager is itself an error, as
 * the last table shows. The random generator, the clock source and the lock files outlive a single
 * application, so the tests using them set them up themselves.
 */
#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/DataManager.h"
#include "engine/core/FileArchive.h"
#include "engine/core/HighScoreManager.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "tests/support/RowNames.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using ApplicationTesting::ManifestFixture;

class ApplicationCommands : public ManifestFixture {
protected:
    // The object factory exists before any command, as in a run.
    bool Execute(Qor2::Application& application, const std::string& commands)
    {
        WriteManifest(commands);
        application.CreateObjectFactory();
        return application.ExecuteCommands();
    }

    Qor2::Application m_Application { kManifestPath };
};

TEST_F(ApplicationCommands, OnlyEditorElementsAreSkipped)
{
    // The last element that runs decides. "First" sets the wide-screen flag, and "Empty" comes
    // last without widescreencontent, so the flag falls back to false instead of keeping the
    // earlier value.
    EXPECT_TRUE(Execute(m_Application,
        R"(<Command name="application" gameid="First" widescreencontent="true"/>
           <Command name="application" gameid="Editor" onlyeditor="true"/>
           <Command name="application" gameid="Empty" onlyeditor=""/>
           <Command name="taskmanager"/>)"));
    EXPECT_EQ(m_Application.GetApplicationName(), "Empty");
    EXPECT_FALSE(m_Application.IsWideScreenContent()) << "the last command read its own flag";
}

TEST_F(ApplicationCommands, GameIdIsTheSameCommandAsApplication)
{
    // Command names are compared with their case: "Application" is as unknown as "nosuchcommand",
    // so "Brunchley" stays. Unknown commands do not fail the run.
    EXPECT_TRUE(Execute(m_Application,
        R"(<Command name="gameid" gameid="Brunchley" widescreencontent="true"/>
           <Command name="Application" gameid="WrongCase"/>
           <Command name="nosuchcommand"/>
           <Command name="taskmanager"/>)"));
    EXPECT_EQ(m_Application.GetApplicationName(), "Brunchley");
    EXPECT_TRUE(m_Application.IsWideScreenContent());
}

struct MaxFpsCase {
    const char* attribute;
    // Milliseconds, 1000 divided by the frame rate and rounded down: 60 gives 16, 30 gives 33.
    int64_t minimumFrameTime;
    bool ignored;
};

class ApplicationMaxFps : public ApplicationCommands, public ::testing::WithParamInterface<MaxFpsCase> { };

TEST_P(ApplicationMaxFps, SetsTheMinimumFrameTime)
{
    const MaxFpsCase& testCase = GetParam();
    EXPECT_TRUE(Execute(m_Application, std::string("<Command name=\"taskmanager\" ") + testCase.attribute + "/>"));
    ASSERT_TRUE(m_Application.GetTaskManager());
    EXPECT_EQ(m_Application.GetTaskManager()->GetMinimumFrameTime(), testCase.minimumFrameTime) << testCase.attribute;
    EXPECT_EQ(LogContains("is ignored"), testCase.ignored) << m_Log;
}

// 1000 is still accepted and gives 1 ms; 1001, 0 and -5 are refused with a log line and leave 16.
// Hexadecimal is read too: 0x19 is 25, and 1000 / 25 is 40.
INSTANTIATE_TEST_SUITE_P(Table, ApplicationMaxFps,
    ::testing::Values(MaxFpsCase { "", 16, false }, MaxFpsCase { "max_fps=\"60\"", 16, false },
        MaxFpsCase { "max_fps=\"30\"", 33, false }, MaxFpsCase { "max_fps=\"1000\"", 1, false },
        MaxFpsCase { "max_fps=\"0x19\"", 40, false }, MaxFpsCase { "max_fps=\"0\"", 16, true },
        MaxFpsCase { "max_fps=\"-5\"", 16, true }, MaxFpsCase { "max_fps=\"1001\"", 16, true }),
    TestSupport::RowsNamedBy(&MaxFpsCase::attribute));

// The sequence of a seeded generator identifies its seed.
std::vector<int32_t> DrawThree()
{
    // Drawing moves the generator on, so a second call gives the fourth to sixth values. Comparing
    // two calls needs the same seeding before each. g_Random must hold a generator.
    std::vector<int32_t> values;
    for (int i = 0; i < 3; ++i)
        values.push_back(g_Random->Step());
    return values;
}

TEST_F(ApplicationCommands, RandomSeedNodeFixesTheSequenceUnlessDisabled)
{
    Qor2::SetRandomSeedSigned(-7);
    const std::vector<int32_t> seeded = DrawThree();
    // With the generator gone, one that exists after the commands must have been made by them.
    g_Random.reset();
    Execute(
        m_Application, R"(<Command name="random"><Seed id="seed" value="-7"/></Command><Command name="taskmanager"/>)");
    ASSERT_TRUE(g_Random);
    EXPECT_EQ(DrawThree(), seeded);

    // From here the seed comes from the clock. It is frozen at one moment, so the test can seed
    // with the same number the command will read, cut to its low 32 bits.
    const uint64_t now = Qor2::Platform::GetMilliseconds();
    const Qor2::Platform::ClockSource previous = Qor2::Platform::SetClockSource([now] { return now; });
    Qor2::SetRandomSeed(static_cast<uint32_t>(now), 0);
    const std::vector<int32_t> fromClock = DrawThree();
    Qor2::Application editorOnly(kManifestPath);
    // The Seed node is for the editor and is skipped, so the command turns to the frozen clock.
    // Had it not seeded at all, DrawThree would go on with the fourth value.
    Execute(editorOnly,
        R"(<Command name="random"><Seed id="seed" value="-7" onlyeditor="true"/></Command><Command name="taskmanager"/>)");
    EXPECT_EQ(DrawThree(), fromClock);
    // The clock source is shared by the process; left frozen, it would stop time for later tests.
    Qor2::Platform::SetClockSource(previous);
}

TEST_F(ApplicationCommands, HighScoresBeforeRandomStillFindAGenerator)
{
    // The manifest has no "random" command, so the generator found afterwards was made while this
    // run handled "highscoremanager" or what follows it.
    g_Random.reset();
    Execute(m_Application, R"(<Command name="highscoremanager"/><Command name="taskmanager"/>)");
    EXPECT_TRUE(g_Random);
    EXPECT_TRUE(LogContains("runs before \"random\"")) << m_Log;
}

TEST_F(ApplicationCommands, BasicPropertiesRegistersTheSevenValueTypes)
{
    Execute(m_Application, R"(<Command name="basicproperties"/><Command name="taskmanager"/>)");
    ASSERT_TRUE(m_Application.GetBasicProperties());
    for (const char* typeName : { "Integer", "Double", "Float", "Boolean", "String", "Node", "Vector" })
        EXPECT_TRUE(m_Application.GetObjectFactory()->HasFactory(typeName)) << typeName;
}

TEST_F(ApplicationCommands, FileArchiveTypeWordsGiveTheModes)
{
    Execute(
        m_Application, R"(<Command name="filearchive" file="a.dat" type="encryptzip"/><Command name="taskmanager"/>)");
    ASSERT_TRUE(m_Application.GetFileArchive());
    EXPECT_EQ(m_Application.GetFileArchive()->GetArchiveMode(), 6);
    // A fresh application, so the first one's archive cannot be mistaken for its own. An unknown
    // type word still makes an archive, with mode 0.
    Qor2::Application other(kManifestPath);
    Execute(other, R"(<Command name="filearchive" file="a.dat" type="bogus"/><Command name="taskmanager"/>)");
    ASSERT_TRUE(other.GetFileArchive());
    EXPECT_EQ(other.GetFileArchive()->GetArchiveMode(), 0);
}

TEST_F(ApplicationCommands, DataManagerReadsOnlyTheEnabledFiles)
{
    // These files are not written here: the test looks at the list of names alone, which keeps the
    // manifest's order.
    Execute(m_Application,
        R"(<Command name="basicproperties"/>
           <Command name="datamanager">
             <Vector id="files">
               <File file="properties/one.xml"/>
               <File file="properties/editor.xml" onlyeditor="true"/>
               <File file="properties/two.xml"/>
             </Vector>
           </Command>
           <Command name="taskmanager"/>)");
    ASSERT_TRUE(m_Application.GetDataManager());
    const auto& files = m_Application.GetDataManager()->GetFileNames();
    ASSERT_EQ(files.Size(), 2);
    EXPECT_EQ(files[0], "properties/one.xml");
    EXPECT_EQ(files[1], "properties/two.xml");
}

TEST_F(ApplicationCommands, UnavailableServiceIsReportedAndStartUpGoesOn)
{
    // Without "scenemanager" before it there is no scene to activate.
    EXPECT_TRUE(Execute(m_Application, R"(<Command name="activatescene" scene="A"/><Command name="taskmanager"/>)"));
    EXPECT_TRUE(LogContains("Command \"activatescene\": its service is not available yet")) << m_Log;
    EXPECT_TRUE(m_Application.GetTaskManager());
    EXPECT_TRUE(m_Application.IsRunning());
}

TEST_F(ApplicationCommands, SecondInstanceStopsBeforeTheLaterCommands)
{
    // Holds the lock until the end of the test. The game id comes before "checkinstance" because
    // the lock file is named after it.
    Qor2::Application first(kManifestPath);
    EXPECT_TRUE(Execute(first,
        R"(<Command name="application" gameid="Only Once"/><Command name="checkinstance"/><Command name="taskmanager"/>)"));
    EXPECT_TRUE(first.IsRunning());

    m_Application.ExecuteCommands();
    EXPECT_FALSE(m_Application.IsRunning());
    EXPECT_FALSE(m_Application.GetTaskManager()) << "no command runs after the one that stopped the run";
    EXPECT_TRUE(LogContains("Another instance of Only Once is already running")) << m_Log;
}

// Without the lock two copies could write the same saves: the player is told
// why, and the game does not start.
TEST_F(ApplicationCommands, AnInstanceLockThatCannotBeTakenStopsTheStartWithAMessage)
{
    struct Blocked {
        const char* what;
        std::function<void(const std::string& path)> block;
        const char* cause;
    };
    // The link points at a file that does not exist. Were it followed, the lock could be created
    // at the other end; the start must stop instead.
    const std::vector<Blocked> cases = {
        { "a folder in its place", [](const std::string& path) { std::filesystem::create_directory(path); },
            "Is a directory" },
        { "a symbolic link in its place",
            [](const std::string& path) { std::filesystem::create_symlink(path + ".elsewhere", path); },
            "symbolic link" },
    };
    for (const Blocked& blocked : cases) {
        SCOPED_TRACE(blocked.what);
        // The game id gives the file name, so "Blocked" must match the manifest below.
        const std::string path = Qor2::Platform::GetRuntimeFolder() + "/Blocked.lock";
        // A failed ASSERT further down leaves the test before its last remove_all, and
        // create_symlink throws when the path exists, so old remains go first.
        std::filesystem::remove_all(path);
        blocked.block(path);
        // Boxes and log lines add up over the rounds; uncleared, the second round would count two
        // boxes.
        TestSupport::ClearShownMessageBoxes();
        m_Log.clear();
        Qor2::Application application(kManifestPath);
        Execute(application,
            R"(<Command name="application" gameid="Blocked"/><Command name="checkinstance"/><Command name="taskmanager"/>)");
        EXPECT_FALSE(application.IsRunning());
        EXPECT_FALSE(application.GetTaskManager()) << "no command runs after the check";
        EXPECT_TRUE(LogContains("the instance lock " + path + " cannot be taken")) << m_Log;
        EXPECT_TRUE(LogContains(blocked.cause)) << m_Log;
        const auto& boxes = TestSupport::ShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Blocked cannot start");
        EXPECT_NE(boxes[0].text.find(path), std::string::npos) << boxes[0].text;
        std::filesystem::remove_all(path);
    }
}

TEST_F(ApplicationCommands, InstanceLockIsFreedWithTheApplication)
{
    const std::string commands
        = R"(<Command name="application" gameid="Lock Free"/><Command name="checkinstance"/><Command name="taskmanager"/>)";
    {
        // Locals go in reverse order at the closing brace: second, which did not get the lock,
        // then first, whose destructor frees it.
        Qor2::Application first(kManifestPath);
        Execute(first, commands);
        first.Shutdown();
        Qor2::Application second(kManifestPath);
        Execute(second, commands);
        EXPECT_FALSE(second.IsRunning()) << "the lock outlives Shutdown; only the destructor frees it";
    }
    Qor2::Application third(kManifestPath);
    Execute(third, commands);
    EXPECT_TRUE(third.IsRunning());
}

// The player data takes its versions and the score name from the command, or
// else from the global constants the data manager read.
TEST_F(ApplicationCommands, PlayerDataVersionsFallBackToTheConstants)
{
    TestSupport::WriteTextFile(m_Folder + "/properties/constants.xml",
        R"(<root><String id="PLAYERS_VERSION" value="p7"/><String id="HIGHSCORES_VERSION" value="h3"/>
           <String id="GAME_HIGHSCORE_NAME" value="Brunchley Online"/></root>)");
    // "datamanager" reads the constants, so it has to come before the two managers that fall back
    // on them. "playermanager" names no version and gets p7; the h9 of the high-score command wins
    // over the constant h3.
    Execute(m_Application,
        R"(<Command name="basicproperties"/>
           <Command name="datamanager"><Vector id="files"><File file="properties/constants.xml"/></Vector></Command>
           <Command name="random"/>
           <Command name="highscoremanager" online_name="" version="h9"/>
           <Command name="playermanager"/>
           <Command name="taskmanager"/>)");
    ASSERT_TRUE(m_Application.GetPlayerManager());
    ASSERT_TRUE(m_Application.GetHighScoreManager());
    EXPECT_EQ(m_Application.GetPlayerManager()->GetVersion(), "p7");
    EXPECT_EQ(m_Application.GetHighScoreManager()->GetVersion(), "h9");
    EXPECT_EQ(m_Application.GetHighScoreManager()->GetName(), "Brunchley Online");
}

struct BrokenManifestCase {
    const char* text;
    const char* message;
};

class ApplicationBrokenManifest : public ManifestFixture, public ::testing::WithParamInterface<BrokenManifestCase> { };

TEST_P(ApplicationBrokenManifest, StopsTheRunWithAClearMessage)
{
    WriteRawManifest(GetParam().text);
    Qor2::Application application(kManifestPath);
    application.CreateObjectFactory();
    EXPECT_FALSE(application.ExecuteCommands());
    EXPECT_FALSE(application.IsRunning());
    EXPECT_TRUE(LogContains(GetParam().message)) << m_Log;
}

// The first text is cut off and cannot be parsed, the second parses but lacks "commands", and the
// third runs its command and fails because no task manager exists at the end.
INSTANTIATE_TEST_SUITE_P(Table, ApplicationBrokenManifest,
    ::testing::Values(BrokenManifestCase { "<root><Vector id=\"commands\">", "could not be read" },
        BrokenManifestCase { "<root><Vector id=\"other\"/></root>", "has no vector \"commands\"" },
        BrokenManifestCase {
            "<root><Vector id=\"commands\"><Command name=\"application\" gameid=\"x\"/></Vector></root>",
            "creates no task manager" }),
    TestSupport::RowsNamedBy(&BrokenManifestCase::message));

} // namespace
