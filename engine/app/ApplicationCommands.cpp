/*
 * Builds the application's services from the named commands of a start-up manifest. ExecuteCommand
 * looks a command's name up in a table and calls the matching handler, which typically makes one
 * service and stores it in a member of Application. Handlers pass these members on to one
 * another's constructors, so order counts: settings before window and sound, window and image
 * manager before the renderer, trees before the input handler and scene manager. A handler that
 * finds the run cannot go on clears m_Running and returns; the dispatcher itself does not look at
 * that flag.
 */
#include "engine/core/Application.h"

#include "engine/core/BasicProperties.h"
#include "engine/app/CheatManager.h"
#include "engine/core/DataManager.h"
#include "engine/core/FileArchive.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Lua.h"
#include "engine/core/NumberText.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/Random.h"
#include "engine/app/SettingsManager.h"
#include "engine/core/TaskManager.h"
#include "engine/graphics/GameWindowDesktop.h"
#include "engine/graphics/HardwareCheck.h"
#include "engine/scene/InputHandler.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/graphics/RendererOpenGL.h"
#include "engine/sound/SoundManager.h"
#include "engine/media/ParticleManager.h"
#include "engine/graphics/ImageManager.h"
#include "engine/resources/ResourceFont.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/gui/SceneManager.h"
#include "platform/Clock.h"
#include "platform/Window.h"

#include <boost/make_shared.hpp>

namespace Qor2 {
namespace {

// The text under `field` of each enabled element of the command's vector `key`.
template <typename Visitor>
void ForEachEnabledItem(
    Application& application, const PropertyNode& command, const char* key, const char* field, Visitor&& visit)
{
    // A command without this vector is valid and visits nothing. Each element is tested as if it
    // were a command of its own, so one file or section can be switched off without touching the
    // rest of the list.
    const boost::shared_ptr<PropertyVector> items = command.GetPropertyVector(key);
    if (!items)
        return;
    for (int32_t i = 0; i < items->GetCount(); ++i) {
        const boost::shared_ptr<PropertyNode> item = items->GetItemNode(i);
        if (item && application.IsCommandEnabled(*item))
            visit(item->GetPropertyString(field));
    }
}

// Only the low 32 bits of the millisecond count are kept, so seeds repeat after 4,294,967,296 ms,
// about 49.7 days.
void SeedRandomFromClock()
{
    SetRandomSeed(static_cast<uint32_t>(Platform::GetMilliseconds()), 0);
}

} // namespace

// Runs at most one handler, the one whose table name equals the command's "name" exactly, case
// included. A null command or an unlisted name is dropped without a message, so a misspelt entry
// shows only by its missing service. IsCommandEnabled is not asked here; a caller that wants
// disabled commands left out must ask it first.
void Application::ExecuteCommand(const boost::shared_ptr<PropertyNode>& command)
{
    using Action = void (Application::*)(const PropertyNode&);
    struct Entry {
        const char* name;
        Action action;
    };
    // A new command needs a row here and a handler with the Action signature. Two names may share
    // a handler, as "application" and "gameid" do.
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

// Takes the names that have nothing to build here. The effect is the same as for an unlisted name,
// but the row records that the name is expected.
void Application::CommandAccepted(const PropertyNode&)
{
}

// The name changes only when "gameid" is present, while the wide-screen flag is assigned on each
// call, so the last of several such commands decides it. Run this before "inputhandler", which
// takes the name, and "renderer", which takes the flag.
void Application::CommandApplication(const PropertyNode& command)
{
    if (command.HasProperty("gameid"))
        m_ApplicationName = command.GetPropertyString("gameid");
    m_WideScreenContent = command.GetPropertyBool("widescreencontent");
}

void Application::CommandCheckInstance(const PropertyNode&)
{
    // True means that another copy was found, the opposite of what the name suggests.
    if (!CheckSingleInstance())
        return;
    DebugPrintf("Another instance of %s is already running; this one stops.\n", m_ApplicationName.c_str());
    m_HandedToRunningCopy = true;
    m_Running = false;
}

void Application::CommandBasicProperties(const PropertyNode&)
{
    // One shared object is registered under each name in kTypeNames, and CommandGameWindow and
    // CommandHardwareCheck use that same object later. Without an object factory it is still made
    // but registered nowhere.
    m_BasicProperties = boost::make_shared<BasicProperties>();
    if (!m_ObjectFactory)
        return;
    for (const char* typeName : BasicProperties::kTypeNames)
        m_ObjectFactory->RegisterFactory(typeName, m_BasicProperties);
}

void Application::CommandRandom(const PropertyNode& command)
{
    // An enabled "seed" node makes the random sequence repeatable; a missing or disabled one falls
    // back to the clock.
    const boost::shared_ptr<PropertyNode> seed = command.GetPropertyNode("seed");
    if (seed && IsCommandEnabled(*seed))
        SetRandomSeedSigned(StringToInt(seed->GetPropertyString("value")));
    else
        SeedRandomFromClock();
}

void Application::CommandSettingsManager(const PropertyNode&)
{
    // With no settings object the member stays as it was, and later commands cope with an empty
    // one: CommandGameWindow turns to its own "fullscreen" property and CommandSoundManager leaves
    // the volumes alone. On success the move gives the manager ownership.
    std::unique_ptr<GameSettings> settings = CreateGameSettings();
    if (!settings) {
        DebugPrintf("Command \"settingsmanager\": the application makes no settings object, so there is no "
                    "settings manager.\n");
        return;
    }
    m_SettingsManager = boost::make_shared<SettingsManager>(std::move(settings));
}

void Application::CommandHighScoreManager(const PropertyNode& command)
{
    // The score manager draws from the generator as it is made.
    if (!g_Random) {
        // A later "random" affects only the draws after it, so a fixed seed must come first if the
        // score manager is to follow it.
        DebugPrintf("Command \"highscoremanager\" runs before \"random\"; the generator is seeded from the clock.\n");
        SeedRandomFromClock();
    }
    CreateHighScoreManager(command);
}

void Application::CommandPlayerManager(const PropertyNode& command)
{
    CreatePlayerManager(command);
}

// Without a scene manager the command is reported and skipped, and the run goes on.
void Application::CommandCreateScenes(const PropertyNode&)
{
    if (!m_SceneManager) {
        ReportServiceNotAvailable("createscenes");
        return;
    }
    CreateScenes();
}

void Application::CommandTaskManager(const PropertyNode& command)
{
    boost::shared_ptr<TaskManager> taskManager = boost::make_shared<TaskManagerTimed>();
    if (command.HasProperty("max_fps")) {
        // The cap becomes a minimum frame time in whole milliseconds, rounded down: an accepted
        // max_fps of 60 gives 1000 / 60 = 16 ms, which allows slightly more than 62 frames a
        // second. Both limits are themselves accepted; a value beyond them leaves the task
        // manager's own frame time in place.
        const int32_t maxFps = StringToInt(command.GetPropertyString("max_fps"));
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

void Application::CommandFileArchive(const PropertyNode& command)
{
    const int32_t mode = ArchiveModeFromWord(command.GetPropertyString("type"));
    m_FileArchive = boost::make_shared<FileArchive>(mode, command.GetPropertyString("file"));
}

void Application::CommandClassProperties(const PropertyNode& command)
{
    // Unlike the data and resource commands, this passes the vector on whole: elements are not
    // tested for being enabled here, and a missing "files" arrives as a null pointer.
    LoadClassProperties(command.GetPropertyVector("files"));
}

void Application::CommandDataManager(const PropertyNode& command)
{
    // Creation comes first because the visitor dereferences m_DataManager. Reload runs once, after
    // the whole list is in, even when the list is empty.
    CreateDataManager();
    ForEachEnabledItem(
        *this, command, "files", "file", [this](const std::string& file) { m_DataManager->AddFileName(file); });
    m_DataManager->Reload();
}

void Application::CommandResourceManager(const PropertyNode& command)
{
    // Loading has two phases. The "preloadsections" are requested and waited for; the
    // "loadsections" are only requested, and the method returns without waiting for them. The wait
    // must stay above HoldLoading, because a held loader is let go only once frames are drawn, and
    // none are drawn while this method blocks.
    CreateResourceManager();
    ForEachEnabledItem(*this, command, "files", "file",
        [this](const std::string& file) { m_ResourceManager->AddDescriptionFile(file); });
    m_ResourceManager->LoadDescriptions();
    const auto loadSection = [this](const std::string& section) { m_ResourceManager->LoadSection(section); };
    ForEachEnabledItem(*this, command, "preloadsections", "section", loadSection);
    m_ResourceManager->WaitForLoading();
    m_ResourceManager->ClearLoadQueue();
    // The frames' render task lets the loader go once the first is on screen.
    if (m_Renderer)
        m_ResourceManager->HoldLoading();
    ForEachEnabledItem(*this, command, "loadsections", "section", loadSection);
}

// A manifest may name the task manager later; StartTasks hands it over then.
void Application::CommandImageManager(const PropertyNode&)
{
    m_ImageManager = boost::make_shared<ImageManager>(m_TaskManager);
}

// A root made again replaces the earlier one, which the tree's holders may
// still keep.
void Application::CommandGameTree(const PropertyNode&)
{
    m_GameTree = new GameTree();
}

// Without a script state (no "lua" before it) the tree offers scripts nothing.
void Application::CommandAnimTree(const PropertyNode&)
{
    m_AnimTree = new AnimTree(m_Lua);
}

void Application::CommandInputHandler(const PropertyNode&)
{
    // Window, tree and name are passed as they stand now, so "gamewindow", "gametree" and
    // "application" belong before this command.
    m_InputHandler = boost::make_shared<InputHandler>(m_GameWindow, m_GameTree.Get(), m_ApplicationName);
}

void Application::CommandSceneManager(const PropertyNode&)
{
    // Takes the roots that exist at this moment. Making either tree again later does not touch
    // this manager.
    m_SceneManager = boost::make_shared<SceneManager>(m_GameTree.Get(), m_AnimTree.Get());
}

// Needs "inputhandler" and "scenemanager" before it; without an input
// handler the manager never hears a key.
void Application::CommandCheatManager(const PropertyNode& command)
{
    // Cheats registered with an earlier manager are not carried over. The new manager joins the
    // input handler before the assignment lets go of the old one, whose destructor takes only
    // itself off the handler.
    m_CheatManager = boost::make_shared<CheatManager>(m_InputHandler, m_SceneManager);
    m_CheatManager->SetPlaySound(command.GetPropertyBool("playsound"));
}

void Application::CommandActivateScene(const PropertyNode& command)
{
    if (!m_SceneManager) {
        ReportServiceNotAvailable("activatescene");
        return;
    }
    ActivateSceneByName(command.GetPropertyString("scene"), m_SceneManager.get());
}

void Application::CommandHardwareCheck(const PropertyNode&)
{
    // The check object lives only for this call. A failed run undoes nothing that earlier commands
    // have built.
    HardwareCheck check(m_BasicProperties);
    if (!check.Run())
        m_Running = false;
}

void Application::CommandGameWindow(const PropertyNode& command)
{
    const int32_t width = StringToInt(command.GetPropertyString("width"));
    const int32_t height = StringToInt(command.GetPropertyString("height"));
    // Leaves before m_GameWindow is touched, so later commands receive whatever window was there
    // before, or none.
    if (width <= 0 || height <= 0) {
        DebugPrintf("Error: command \"gamewindow\" needs a positive \"width\" and \"height\"; no window is made.\n");
        return;
    }
    // A desktop no larger than the game leaves no room for a window.
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    Platform::GetDesktopSize(desktopWidth, desktopHeight);
    // Both sides must be strictly larger. An 800 by 600 game may switch on a 1024 by 768 desktop;
    // on a 1024 by 600 one, 600 > 600 fails and the game stays fullscreen. The zeros set above
    // lead to the same result if no size is filled in.
    const bool fullscreenSwitch = desktopWidth > width && desktopHeight > height;
    m_Fullscreen = true;
    if (fullscreenSwitch) {
        // The settings outrank the command's "fullscreen", which is not even read when a settings
        // manager exists. With neither, the true set above stands.
        if (m_SettingsManager)
            m_Fullscreen = m_SettingsManager->GetSettings()->IsFullscreen();
        else if (command.HasProperty("fullscreen"))
            m_Fullscreen = command.GetPropertyBool("fullscreen");
    }
    std::string title = "Larkspire Application";
    if (m_BasicProperties && m_BasicProperties->HasString("GAME_TITLE"))
        title = m_BasicProperties->GetString("GAME_TITLE");
    const boost::shared_ptr<GameWindowDesktop> window
        = GameWindowDesktop::Create(m_MessageSender, title, width, height, fullscreenSwitch, m_ParentWindow);
    if (!window->HasNativeWindow())
        DebugPrintf("Warning: the game window has no place on a display; the game runs without one.\n");
    // Kept even without a native window, so the renderer and input handler still receive a window
    // object.
    m_GameWindow = window;
    // The application-starting cursor shows until the last command has run.
    m_GameWindow->GetCursorRequests(kStartCursorId).PushBack(this);
}

void Application::CommandRenderer(const PropertyNode& command)
{
    boost::shared_ptr<Renderer> renderer;
    if (command.GetPropertyBool("win_opengl"))
        renderer = boost::make_shared<RendererOpenGL>(m_ImageManager, m_GameWindow);
    else
        renderer = boost::make_shared<RendererD3D>(m_ImageManager, m_GameWindow, m_MessageSender);
    // Stored before Initialize, so after a failure m_Renderer is not null; m_Running is what says
    // that the run is over.
    m_Renderer = renderer;
    renderer->SetAlwaysPad(command.GetPropertyBool("alwayspad"));
    renderer->SetWideScreenContent(m_WideScreenContent);
    // An idle screen costs no drawing: frames that change nothing are left out.
    renderer->SetSkippingUnchangedFrames(true);
    // Belongs before Initialize, so that the capacity is known when the renderer starts. Without
    // the property the renderer's own capacity stands.
    if (command.HasProperty("vertices"))
        renderer->SetVertexCapacity(StringToInt(command.GetPropertyString("vertices")));
    const int32_t code = renderer->Initialize();
    if (code != RENDERER_ERROR_NONE) {
        ShowMessageBox(
            renderer->GetErrorMessage(code) + " [" + std::to_string(code) + "].", "Graphics initialization failed");
        m_Running = false;
        return;
    }
    // Reached only after Initialize succeeds, so neither factory is given a renderer that failed
    // to start.
    if (m_ObjectFactory) {
        m_ObjectFactory->RegisterSharedFactory("Image", boost::make_shared<ResourceImage::_Factory>(m_Renderer));
        m_ObjectFactory->RegisterSharedFactory("Font", boost::make_shared<ResourceFont::_Factory>(m_Renderer));
    }
}

void Application::CommandSoundManager(const PropertyNode&)
{
    m_SoundManager = boost::make_shared<SoundManager>();
    // The volumes are copied once, here. If "settingsmanager" has not run yet, the sound manager
    // keeps the volumes it was constructed with.
    const GameSettings* settings = m_SettingsManager ? m_SettingsManager->GetSettings() : nullptr;
    if (!settings)
        return;
    m_SoundManager->SetMusicVolume(settings->GetMusicVolume());
    m_SoundManager->SetSoundVolume(settings->GetSoundVolume());
}

// Without a renderer (no "renderer" before it) the device makes no textures
// and no effect is ever drawn; the run goes on.
void Application::CommandParticleManager(const PropertyNode&)
{
    const boost::shared_ptr<ParticleManager> manager = boost::make_shared<ParticleManager>();
    // Stored before Init and kept if it fails, so m_ParticleManager holds an object either way.
    m_ParticleManager = manager;
    if (!manager->Init(m_Renderer))
        DebugPrintf("Command \"particlemanager\": the particle kit could not start; no effect will draw.\n");
}

} // namespace Qor2
