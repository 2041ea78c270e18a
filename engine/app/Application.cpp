#include "engine/core/Application.h"

#include "engine/core/ArchiveMode.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/DataManager.h"
#include "engine/core/GameSettings.h"
#include "engine/core/HighScoreManager.h"
#include "engine/core/Lua.h"
#include "engine/core/MessageSender.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptGuards.h"
#include "engine/app/SettingsManager.h"
#include "engine/core/TaskManager.h"
#include "engine/scene/TaskPurge.h"
#include "engine/scene/TaskRender.h"
#include "engine/scene/TaskTickUpdate.h"
#include "engine/graphics/GameWindow.h"
#include "engine/scene/InputHandler.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonURL.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/DialogPainter.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelInput.h"
#include "engine/gui/LabelStyle.h"
#include "engine/gui/ScrollPanel.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "engine/gui/ToolTipLabel.h"
#include "engine/media/ResourceParticle.h"
#include "engine/sound/ResourceSound.h"
#include "engine/sound/ResourceStream.h"
#include "engine/sound/SoundManager.h"
#include "engine/scene/SoundNode.h"
#include "engine/graphics/ImageManager.h"
#include "engine/resources/Mask.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceScript.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"
#include "engine/scene/ScriptAnimation.h"
#include "engine/scene/Sprite.h"
#include "platform/Clock.h"
#include "platform/DisplayLoss.h"
#include "platform/FileSystem.h"
#include "platform/FreedMemory.h"
#include "platform/Folders.h"
#include "platform/InstanceLock.h"
#include "platform/RaiseRequests.h"
#include "platform/StopSignals.h"
#include "platform/VideoStart.h"
#include "platform/Window.h"

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <vector>

namespace Qor2 {
namespace {

void ExitFromScript(int32_t status)
{
    if (g_Application)
        g_Application->RequestExit(status);
}

void SaveBeforeTheDisplayIsGone()
{
    if (g_Application)
        g_Application->SaveUserDataOnDisplayLoss();
}

// Where the running instance listens for later starts: beside its lock.
std::string RaiseRequestPath(const std::string& lockPath)
{
    return lockPath.substr(0, lockPath.size() - std::string(".lock").size()) + ".raise";
}

} // namespace

Application::Application(const std::string& propertiesPath)
{
    m_MessageSender = boost::make_shared<MessageSender>();
    m_PropertiesPath = propertiesPath;
    std::srand(static_cast<unsigned>(Platform::GetMilliseconds()));
    // Both reach the running application through g_Application.
    SetScriptExitHandler(ExitFromScript);
    Platform::SetDisplayLostHandler(SaveBeforeTheDisplayIsGone);
}

ApplicationServices::~ApplicationServices() = default;

Application::~Application()
{
    // Both find nothing left to do after a normal run.
    Application::SaveUserData();
    Application::Shutdown();
    if (m_SingleInstanceLock)
        Platform::StopListeningForRaiseRequests();
    m_SingleInstanceLock.reset();
}

void Application::Run()
{
    Platform::InstallStopSignalHandlers();
    Platform::KeepFreedMemoryForReuse();
    // The hardware check, the desktop's size and the window share one start
    // of the display.
    Platform::KeepVideoStarted(true);
    CreateObjectFactory();
    FindManifest();
    if (m_Running)
        ExecuteCommands();
    if (m_Running)
        StartTasks();
    bool reachedMainLoop = false;
    if (m_Running) {
        StartGame();
        reachedMainLoop = m_Running;
        if (reachedMainLoop)
            MainLoop();
    }
    // A script may end the run before the main loop; what it did is kept too.
    if (reachedMainLoop || m_ExitRequested)
        SaveUserData();
    if (!m_ExitRequested)
        m_ExitStatus = reachedMainLoop || m_HandedToRunningCopy ? EXIT_SUCCESS : EXIT_FAILURE;
    // The loader thread has nothing more to do.
    if (m_ResourceManager)
        m_ResourceManager->ClearLoadQueue();
    Shutdown();
    Platform::KeepVideoStarted(false);
}

void Application::RegisterFactories()
{
    m_ObjectFactory->RegisterFactory("Blueprint", boost::make_shared<Blueprint::_Factory>());
    m_ObjectFactory->RegisterFactory("GameNode", boost::make_shared<GameNode::_Factory>());
    m_ObjectFactory->RegisterSharedFactory("Mask", boost::make_shared<Mask::_Factory>());
    m_ObjectFactory->RegisterFactory("Sprite", boost::make_shared<Sprite::_Factory>());
    m_ObjectFactory->RegisterFactory("ModifierFrame", boost::make_shared<ModifierFrame::_Factory>());
    m_ObjectFactory->RegisterFactory("Button", boost::make_shared<Button::_Factory>());
    m_ObjectFactory->RegisterFactory("ButtonURL", boost::make_shared<ButtonURL::_Factory>());
    m_ObjectFactory->RegisterFactory("Switch", boost::make_shared<Switch::_Factory>());
    m_ObjectFactory->RegisterFactory("Slider", boost::make_shared<Slider::_Factory>());
    m_ObjectFactory->RegisterFactory("LabelInput", boost::make_shared<LabelInput::_Factory>());
    m_ObjectFactory->RegisterFactory("ScrollPanel", boost::make_shared<ScrollPanel::_Factory>());
    m_ObjectFactory->RegisterFactory("Label", boost::make_shared<Label::_Factory>());
    m_ObjectFactory->RegisterFactory("LabelStyle", boost::make_shared<LabelStyle::_Factory>());
    m_ObjectFactory->RegisterFactory("ToolTipLabel", boost::make_shared<ToolTipLabel::_Factory>());
    m_ObjectFactory->RegisterSharedFactory("DialogPainter", boost::make_shared<DialogPainter::_Factory>());
    // A plain scene, so that data alone can define one.
    m_ObjectFactory->RegisterFactory("Scene", boost::make_shared<Scene::_Factory>());
    m_ObjectFactory->RegisterSharedFactory("Sound", boost::make_shared<ResourceSound::_Factory>());
    m_ObjectFactory->RegisterSharedFactory("Stream", boost::make_shared<ResourceStream::_Factory>());
    m_ObjectFactory->RegisterFactory("SoundNode", boost::make_shared<SoundNode::_Factory>());
    m_ObjectFactory->RegisterSharedFactory("Particle", boost::make_shared<ResourceParticle::_Factory>());
}

bool Application::FindManifest()
{
    // Resolved against the program's folder, never against the folder the
    // process was started from, so the data that runs is always our own.
    const std::string programFolder = GetModuleFolder();
    std::vector<std::string> candidates { programFolder, Platform::JoinPath(programFolder, "data"),
        Platform::JoinPath(programFolder, "../data"), Platform::JoinPath(programFolder, "../../data") };
#if defined(QOR2_BUILD_PROGRAM_FOLDER) && defined(QOR2_SOURCE_DATA_FOLDER)
    // A build outside the source tree still runs on the checkout's data; an
    // installed program keeps to its own layout.
    if (programFolder == QOR2_BUILD_PROGRAM_FOLDER)
        candidates.push_back(QOR2_SOURCE_DATA_FOLDER);
#endif
    for (const std::string& candidate : candidates) {
        if (!Platform::SetCurrentFolder(candidate))
            continue;
        m_DataFolder = Platform::GetCurrentFolder();
        auto manifest = std::make_unique<PropertyStore>(m_PropertiesPath);
        manifest->SetArchiveMode(ARCHIVE_FILE);
        if (manifest->LoadValidFile(m_PropertiesPath)) {
            m_Manifest = std::move(manifest);
            DebugPrintf("Data folder: %s\n", m_DataFolder.c_str());
            return true;
        }
    }
    DebugPrintf("Error: Couldn't find application manifest file %s\n", m_PropertiesPath.c_str());
    m_Running = false;
    return false;
}

bool Application::ExecuteCommands()
{
    const std::unique_ptr<PropertyStore> store = m_Manifest ? std::move(m_Manifest) : ReadManifest();
    if (!store) {
        DebugPrintf(
            "Error: the application manifest %s could not be read; the application stops.\n", m_PropertiesPath.c_str());
        m_Running = false;
        return false;
    }
    const boost::shared_ptr<PropertyVector> commands = store->GetPropertyVector("commands");
    if (!commands) {
        DebugPrintf("Error: the application manifest %s has no vector \"commands\"; the application stops.\n",
            m_PropertiesPath.c_str());
        m_Running = false;
        return false;
    }
    for (int32_t i = 0; i < commands->GetCount() && m_Running; ++i) {
        const boost::shared_ptr<PropertyNode> command = commands->GetItemNode(i);
        if (!command || !IsCommandEnabled(*command))
            continue;
        // A stop signal during start-up waits for the main loop, as a close
        // request waits in the window's queue: the run then ends through the
        // main loop and the user data is saved.
        ExecuteCommand(command);
    }
    if (m_GameWindow)
        m_GameWindow->ReleaseCursorRequest(kStartCursorId, this);
    if (m_Running && !m_TaskManager) {
        // Every frame runs through the task manager; without it there is no run.
        DebugPrintf("Error: the application manifest %s creates no task manager; the application stops.\n",
            m_PropertiesPath.c_str());
        m_Running = false;
        return false;
    }
    return true;
}

std::unique_ptr<PropertyStore> Application::ReadManifest() const
{
    auto manifest = std::make_unique<PropertyStore>(m_PropertiesPath);
    manifest->SetArchiveMode(ARCHIVE_FILE);
    if (!manifest->Load())
        return nullptr;
    return manifest;
}

void Application::StartTasks()
{
    // Scene switches come first in a frame, before input, update and drawing.
    if (m_SceneManager && m_TaskManager)
        m_TaskManager->AddTask(m_SceneManager);
    // Dialogs made from data answer to the scene manager that exists now.
    if (m_SceneManager && m_ObjectFactory)
        m_ObjectFactory->RegisterFactory("Dialog", boost::make_shared<Dialog::_Factory>(m_SceneManager));
    if (m_SceneManager)
        m_MessageSender->AddListener(m_SceneManager);
    // Input reaches the listeners before the tree updates and draws.
    if (m_InputHandler) {
        if (m_TaskManager)
            m_TaskManager->AddTask(m_InputHandler);
        m_MessageSender->AddListener(m_InputHandler);
    }
    StartNodeTreeTasks();
    if (m_SoundManager)
        m_MessageSender->AddListener(m_SoundManager);
    if (m_Renderer)
        m_MessageSender->AddListener(m_Renderer);
    if (m_SettingsManager) {
        const bool customCursors = m_SettingsManager->GetSettings()->GetCustomCursors();
        if (m_GameWindow && m_GameWindow->AreCustomCursorsEnabled() != customCursors) {
            m_GameWindow->SetCustomCursorsEnabled(customCursors);
            m_GameWindow->UpdateCursor(true);
        }
        m_MessageSender->AddListener(m_SettingsManager);
    }
    if (m_GameWindow) {
        m_MessageSender->AddListener(m_GameWindow);
        // The window was made windowed; full screen is applied only now.
        m_GameWindow->RequestFullscreen(m_Fullscreen);
    }
    // The last task of a frame: it sees every texture the frame drew.
    if (m_ImageManager && m_TaskManager) {
        m_ImageManager->SetTaskManager(m_TaskManager);
        m_TaskManager->AddTask(m_ImageManager);
    }
    OnTasksStarted();
}

// The node tree's work in a frame: update, then drawing, then (after the
// sound manager, when one exists) the purge of what was removed.
void Application::StartNodeTreeTasks()
{
    if (!m_TaskManager)
        return;
    m_UpdateTask = boost::make_shared<TaskTickUpdate>(m_GameTree.Get(), m_AnimTree.Get());
    m_TaskManager->AddTask(m_UpdateTask);
    m_RenderTask = boost::make_shared<TaskRender>(m_GameTree.Get(), boost::weak_ptr<Renderer>(m_Renderer));
    m_RenderTask->SetFirstFrameHandler([resources = boost::weak_ptr<ResourceManager>(m_ResourceManager)] {
        if (const boost::shared_ptr<ResourceManager> manager = resources.lock())
            manager->ReleaseLoading();
    });
    m_TaskManager->AddTask(m_RenderTask);
    if (m_SoundManager)
        m_TaskManager->AddTask(m_SoundManager);
    m_TaskManager->AddTask(boost::make_shared<TaskPurge>(m_GameTree.Get(), m_AnimTree.Get()));
}

void Application::MainLoop()
{
    while (m_Running && m_TaskManager) {
        // A stop signal counts as the desktop's request to close the game.
        if (Platform::TakeStopRequest()) {
            DebugPrintf("Stop requested; the application ends.\n");
            m_Running = false;
            break;
        }
        if (DispatchWindowMessage())
            continue;
        if (IsFrameSuspended()) {
            Platform::SleepMilliseconds(kSuspendedSleepMs);
            continue;
        }
        m_TaskManager->StampFrameTime(static_cast<int64_t>(Platform::GetMilliseconds()));
        m_TaskManager->Step();
    }
}

bool Application::DispatchWindowMessage()
{
    // The copy keeps the window alive through its own messages.
    if (const boost::shared_ptr<GameWindow> window = m_GameWindow)
        return window->DispatchOneMessage();
    // Nothing listens without a window; the platform's queue is drained.
    Platform::TakeRaiseRequest();
    Platform::WindowEvent event;
    return Platform::PollWindowEvent(event);
}

bool Application::IsFrameSuspended() const
{
    return m_GameWindow && (m_GameWindow->IsMinimized() || m_GameWindow->IsSessionInactive());
}

void Application::RequestExit(int status)
{
    m_ExitStatus = status;
    m_ExitRequested = true;
    m_Running = false;
}

void Application::SaveUserDataOnDisplayLoss()
{
    SaveUserData();
    if (m_SettingsManager)
        m_SettingsManager->SaveAsCleanEnd();
}

std::unique_ptr<GameSettings> Application::CreateGameSettings()
{
    return nullptr;
}

void Application::SaveUserData()
{
    if (m_HighScoreManager)
        m_HighScoreManager->Save();
    if (m_PlayerManager)
        m_PlayerManager->SaveIndex();
}

void Application::Shutdown()
{
    if (m_GameWindow)
        m_GameWindow->DestroyNativeWindow();
    m_GameWindow.reset();
    m_DataManager.reset();
    m_HighScoreManager.reset();
    m_PlayerManager.reset();
    m_ObjectFactory.reset();
    m_ResourceManager.reset();
    m_ParticleManager.reset();
    m_TaskManager.reset();
    m_RenderTask.reset();
    m_UpdateTask.reset();
    m_MessageSender.reset();
    m_InputHandler.reset();
    m_SoundManager.reset();
    // Its destruction saves the settings.
    m_SettingsManager.reset();
    m_CheatManager.reset();
    m_SceneManager.reset();
    m_BasicProperties.reset();
    m_FileArchive.reset();
    // Script animation steps still held by the builder go with the tree.
    ResetScriptAnimationBuilder();
    m_AnimTree = nullptr;
    m_GameTree = nullptr;
    m_Lua.reset();
    g_Random.reset();
    m_ImageManager.reset();
    // The renderer and its default drawing context hold each other until released.
    if (m_Renderer)
        m_Renderer->Release();
    m_Renderer.reset();
}

void Application::CreateDataManager()
{
    m_DataManager = boost::make_shared<DataManager>(boost::weak_ptr<ObjectFactory>(m_ObjectFactory));
}

void Application::CreateHighScoreManager(const PropertyNode& command)
{
    const std::string version = ReadTextOrConstant(command, "version", "HIGHSCORES_VERSION");
    const std::string name = ReadTextOrConstant(command, "online_name", "GAME_HIGHSCORE_NAME");
    m_HighScoreManager = boost::make_shared<HighScoreManager>(version, name);
    m_HighScoreManager->Load();
}

void Application::CreatePlayerManager(const PropertyNode& command)
{
    m_PlayerManager = boost::make_shared<PlayerManager>(ReadTextOrConstant(command, "version", "PLAYERS_VERSION"));
    m_PlayerManager->LoadIndex();
}

void Application::CreateObjectFactory()
{
    m_ObjectFactory = boost::make_shared<ObjectFactory>();
    RegisterFactories();
}

void Application::CreateResourceManager()
{
    m_ResourceManager = boost::make_shared<ResourceManager>(m_ObjectFactory);
}

void Application::CreateScriptState()
{
    m_Lua = boost::make_shared<Lua>();
    if (m_ObjectFactory)
        m_ObjectFactory->RegisterSharedFactory("Script", boost::make_shared<ResourceScript::_Factory>(m_Lua));
}

bool Application::IsCommandEnabled(const PropertyNode& element)
{
    return !element.GetPropertyBool("onlyeditor");
}

bool Application::CheckSingleInstance()
{
    const std::string folder = Platform::GetRuntimeFolder();
    Platform::CreateFolders(folder, 0700);
    const std::string path = Platform::JoinPath(folder, SanitizeFileName(m_ApplicationName) + ".lock");
    auto lock = std::make_unique<Platform::InstanceLock>();
    switch (lock->Acquire(path)) {
    case Platform::InstanceLock::Result::Acquired:
        m_SingleInstanceLock = std::move(lock);
        Platform::ListenForRaiseRequests(RaiseRequestPath(path));
        return false;
    case Platform::InstanceLock::Result::HeldElsewhere:
        // The running copy shows its window; this one stops.
        if (!Platform::SendRaiseRequest(RaiseRequestPath(path)))
            DebugPrintf("The running instance could not be asked to show its window.\n");
        return true;
    case Platform::InstanceLock::Result::Failed:
        break;
    }
    // Unguarded, two copies could write the same saves over each other.
    DebugPrintf("Error: the instance lock %s cannot be taken (%s); the game does not start.\n", path.c_str(),
        lock->GetFailure().c_str());
    ShowMessageBox(m_ApplicationName + " cannot make sure that it runs only once, so it does not start: two copies "
            + "could spoil each other's saves.\n\nThe lock file " + path + " cannot be used: " + lock->GetFailure()
            + ".\nRemove it and start the game again.",
        m_ApplicationName + " cannot start");
    m_Running = false;
    return false;
}

void Application::ReportServiceNotAvailable(const char* command)
{
    DebugPrintf("Command \"%s\": its service is not available yet; start-up goes on without it.\n", command);
}

std::string Application::ReadTextOrConstant(
    const PropertyNode& command, const char* key, const char* constantName) const
{
    std::string text = command.GetPropertyString(key);
    if (text.empty() && m_BasicProperties && m_BasicProperties->HasString(constantName))
        text = m_BasicProperties->GetString(constantName);
    return text;
}

} // namespace Qor2
