/*
 * Carries out start-up commands that arrive as property nodes. ExecuteCommand looks up the node's
 * "name" in a table and calls the handler listed there, which builds a service, stores a setting,
 * or reports that its service is not available. The handlers work on the Application's own
 * members, so the order of commands matters. "basicproperties" registers its store only if the
 * object factory exists, "createscenes" needs a scene manager, and "highscoremanager" needs a
 * seeded random generator, which it provides itself when "random" has not run.
 */
#include "engine/core/Application.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/DataManager.h"
#include "engine/core/FileArchive.h"
#include "engine/core/GameSettings.h"
#include "engine/core/NumberText.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsManager.h"
#include "engine/core/TaskManager.h"
#include "platform/Clock.h"

#include <boost/make_shared.hpp>

namespace Qor2 {
namespace {

// The "file" text of each enabled element of the command's vector "files".
template <typename Visitor>
void ForEachEnabledFile(Application& application, const PropertyNode& command, Visitor&& visit)
{
    // A command without a "files" vector is valid and visits nothing.
    const boost::shared_ptr<PropertyVector> files = command.GetPropertyVector("files");
    if (!files)
        return;
    for (int32_t i = 0; i < files->GetCount(); ++i) {
        // An element that yields no node is skipped, as is one the application does not enable for
        // this run. The remaining elements are visited in vector order, which callers may rely on.
        const boost::shared_ptr<PropertyNode> file = files->GetItemNode(i);
        if (file && application.IsCommandEnabled(*file))
            visit(file->GetPropertyString("file"));
    }
}

// Gives a seed that changes from run to run. The cast keeps the low 32 bits of the millisecond
// count, which is enough for a seed.
void SeedRandomFromClock()
{
    SetRandomSeed(static_cast<uint32_t>(Platform::GetMilliseconds()), 0);
}

} // namespace

// Runs at most one handler: the search is exact and case-sensitive, and it stops at the first
// match. A null command or a name that is not in the table is dropped without a log line.
void Application::ExecuteCommand(const boost::shared_ptr<PropertyNode>& command)
{
    using Action = void (Application::*)(const PropertyNode&);
    // Pairs a command word with its handler. The handlers share one signature, so a single member
    // function pointer type can hold them all.
    struct Entry {
        const char* name;
        Action action;
    };
    // A new command needs a row here as well as its handler. Several words may share a handler, as
    // "application" and "gameid" do.
    static const Entry kCommands[] = {
        { "appstartcursor", &Application::CommandAccepted },
        { "application", &Application::CommandApplication },
        { "gameid", &Application::CommandApplication },
        { "checkinstance", &Application::CommandCheckInstance },
        { "basicproperties", &Application::CommandBasicProperties },
        { "gametree", &Application::CommandGameTree },
        { "animtree", &Application::CommandAnimTree },
        { "imagemanager", &Application::CommandImageManager },
        { "random", &Application::CommandRandom },
        { "inputhandler", &Application::CommandInputHandler },
        { "scenemanager", &Application::CommandSceneManager },
        { "betametrics", &Application::CommandAccepted },
        { "settingsmanager", &Application::CommandSettingsManager },
        { "highscoremanager", &Application::CommandHighScoreManager },
        { "playermanager", &Application::CommandPlayerManager },
        { "cheatmanager", &Application::CommandCheatManager },
        { "createscenes", &Application::CommandCreateScenes },
        { "activatescene", &Application::CommandActivateScene },
        { "debugmenu", &Application::CommandAccepted },
        { "componentmover", &Application::CommandAccepted },
        { "taskmanager", &Application::CommandTaskManager },
        { "log", &Application::CommandAccepted },
        { "lua", &Application::CommandLua },
        { "hardwarecheck", &Application::CommandHardwareCheck },
        { "betafilearchive", &Application::CommandAccepted },
        { "filearchive", &Application::CommandFileArchive },
        { "classproperties", &Application::CommandClassProperties },
        { "datamanager", &Application::CommandDataManager },
        { "resourcemanager", &Application::CommandResourceManager },
        { "gamewindow", &Application::CommandGameWindow },
        { "renderer", &Application::CommandRenderer },
        { "soundmanager", &Application::CommandSoundManager },
        { "particlemanager", &Application::CommandParticleManager },
    };
    if (!command)
        return;
    const std::string name = command->GetPropertyString("name");
    for (const Entry& entry : kCommands) {
        if (name == entry.name) {
            (this->*entry.action)(*command);
            return;
        }
    }
}

// Takes a known command and does nothing with it. The effect is the same as for an unknown name,
// but the row in the table records that the word is expected.
void Application::CommandAccepted(const PropertyNode&)
{
}

// Serves both "application" and "gameid". The name changes only when the node carries "gameid",
// while the wide-screen flag is written on every call, so the last of these commands decides it.
void Application::CommandApplication(const PropertyNode& command)
{
    if (command.HasProperty("gameid"))
        m_ApplicationName = command.GetPropertyString("gameid");
    m_WideScreenContent = command.GetPropertyBool("widescreencontent");
}

// A true result from CheckSingleInstance is taken to mean that another instance was found. The
// handler only clears m_Running and returns, so stopping is left to the code that watches that
// flag. The message shows m_ApplicationName, so a "gameid" has to be handled earlier to appear in
// it.
void Application::CommandCheckInstance(const PropertyNode&)
{
    if (!CheckSingleInstance())
        return;
    DebugPrintf("Another instance of %s is already running; this one stops.\n", m_ApplicationName.c_str());
    m_Running = false;
}

// Replaces the store of global constants with an empty one. This has to come before "datamanager",
// because loading the definition files sends their typed values through the object factory to
// whatever is registered there.
void Application::CommandBasicProperties(const PropertyNode&)
{
    m_BasicProperties = boost::make_shared<BasicProperties>();
    if (!m_ObjectFactory)
        return;
    // The same shared object is registered under every type name, so all constants end up in one
    // store whichever type the factory meets.
    for (const char* typeName : BasicProperties::kTypeNames)
        m_ObjectFactory->RegisterFactory(typeName, m_BasicProperties);
}

// An enabled "seed" node fixes the seed, which makes the random sequence repeatable. When the node
// is absent or disabled, the clock supplies the seed.
void Application::CommandRandom(const PropertyNode& command)
{
    const boost::shared_ptr<PropertyNode> seed = command.GetPropertyNode("seed");
    if (seed && IsCommandEnabled(*seed))
        SetRandomSeedSigned(StringToInt(seed->GetPropertyString("value")));
    else
        SeedRandomFromClock();
}

// Without a settings object the handler returns before the assignment, so m_SettingsManager keeps
// the value it had.
void Application::CommandSettingsManager(const PropertyNode&)
{
    std::unique_ptr<GameSettings> settings = CreateGameSettings();
    if (!settings) {
        DebugPrintf("Command \"settingsmanager\": the application makes no settings object, so there is no "
                    "settings manager.\n");
        return;
    }
    // The manager takes over ownership; the local pointer is empty after this line.
    m_SettingsManager = boost::make_shared<SettingsManager>(std::move(settings));
}

void Application::CommandHighScoreManager(const PropertyNode& command)
{
    // The score manager draws from the generator as it is made.
    if (!g_Random) {
        // A "random" command that comes later still seeds the generator again, so what is drawn
        // here does not follow a seed fixed by that command.
        DebugPrintf("Command \"highscoremanager\" runs before \"random\"; the generator is seeded from the clock.\n");
        SeedRandomFromClock();
    }
    CreateHighScoreManager(command);
}

void Application::CommandPlayerManager(const PropertyNode& command)
{
    CreatePlayerManager(command);
}

// Scenes are made only once a scene manager exists; otherwise the command is reported and has no
// other effect.
void Application::CommandCreateScenes(const PropertyNode&)
{
    if (!m_SceneManager) {
        ReportServiceNotAvailable("createscenes");
        return;
    }
    CreateScenes();
}

// Builds and configures the task manager in a local pointer and installs it last, so m_TaskManager
// does not show a half-configured one. A rejected max_fps still leads to a new task manager, just
// without a minimum frame time set here.
void Application::CommandTaskManager(const PropertyNode& command)
{
    boost::shared_ptr<TaskManager> taskManager = boost::make_shared<TaskManagerTimed>();
    if (command.HasProperty("max_fps")) {
        const int32_t maxFps = StringToInt(command.GetPropertyString("max_fps"));
        // The limit becomes a whole number of milliseconds per frame, with the remainder dropped:
        // 1000 / 60 gives 16 and 1000 / 30 gives 33. The real cap can therefore lie slightly above
        // max_fps, as 16 ms allows 62 frames a second.
        if (maxFps < kMinimumMaxFps || maxFps > kMaximumMaxFps)
            DebugPrintf("Command \"taskmanager\": max_fps %d is outside %d to %d and is ignored.\n", maxFps,
                kMinimumMaxFps, kMaximumMaxFps);
        else
            taskManager->SetMinimumFrameTime(1000 / maxFps);
    }
    m_TaskManager = taskManager;
}

void Application::CommandLua(const PropertyNode&)
{
    CreateScriptState();
}

// A "type" word that ArchiveModeFromWord does not know selects plain files. The FileArchive
// constructor may still change both values when the file name is empty.
void Application::CommandFileArchive(const PropertyNode& command)
{
    const int32_t mode = ArchiveModeFromWord(command.GetPropertyString("type"));
    m_FileArchive = boost::make_shared<FileArchive>(mode, command.GetPropertyString("file"));
}

// Hands over the whole vector, without the per-element enabled check that "datamanager" makes
// through ForEachEnabledFile.
void Application::CommandClassProperties(const PropertyNode& command)
{
    LoadClassProperties(command.GetPropertyVector("files"));
}

// The file names must be added before Reload, which reads exactly the names listed by then. Their
// order sets the precedence, since later files win over earlier ones.
void Application::CommandDataManager(const PropertyNode& command)
{
    CreateDataManager();
    ForEachEnabledFile(*this, command, [this](const std::string& file) { m_DataManager->AddFileName(file); });
    m_DataManager->Reload();
}

void Application::CommandResourceManager(const PropertyNode&)
{
    CreateResourceManager();
}

// The commands below wait for their services; each reports that and the
// start-up goes on.

void Application::CommandGameTree(const PropertyNode&)
{
    // The text repeats the command's word from kCommands, here and in the handlers below, so
    // renaming a command means changing both places.
    ReportServiceNotAvailable("gametree");
}

void Application::CommandAnimTree(const PropertyNode&)
{
    ReportServiceNotAvailable("animtree");
}

void Application::CommandImageManager(const PropertyNode&)
{
    ReportServiceNotAvailable("imagemanager");
}

void Application::CommandInputHandler(const PropertyNode&)
{
    ReportServiceNotAvailable("inputhandler");
}

void Application::CommandSceneManager(const PropertyNode&)
{
    ReportServiceNotAvailable("scenemanager");
}

void Application::CommandCheatManager(const PropertyNode&)
{
    ReportServiceNotAvailable("cheatmanager");
}

void Application::CommandActivateScene(const PropertyNode&)
{
    ReportServiceNotAvailable("activatescene");
}

void Application::CommandHardwareCheck(const PropertyNode&)
{
    ReportServiceNotAvailable("hardwarecheck");
}

void Application::CommandGameWindow(const PropertyNode&)
{
    ReportServiceNotAvailable("gamewindow");
}

void Application::CommandRenderer(const PropertyNode&)
{
    ReportServiceNotAvailable("renderer");
}

void Application::CommandSoundManager(const PropertyNode&)
{
    ReportServiceNotAvailable("soundmanager");
}

void Application::CommandParticleManager(const PropertyNode&)
{
    ReportServiceNotAvailable("particlemanager");
}

} // namespace Qor2
