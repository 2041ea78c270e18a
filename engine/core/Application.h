#pragma once
#include "engine/core/RefCount.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Qor2 {

namespace Platform {
class InstanceLock;
}

class Application;
class DataManager;
class HighScoreManager;
class PlayerManager;
class ObjectFactory;
class ResourceManager;
class ImageManager;
class TaskManager;
class GameWindow;
class MessageSender;
class InputHandler;
class SoundManager;
class SettingsManager;
class GameSettings;
class Renderer;
class CheatManager;
class ParticleManager;
class SceneManager;
class FileArchive;
class BasicProperties;
class TaskRender;
class TaskTickUpdate;
class GameTree;
class AnimTree;
class Lua;
class PropertyNode;
class PropertyStore;
class PropertyVector;

// The running application's services and state: what every folder may ask of
// it. The application (in the app folder) makes and releases the services;
// this part holds no virtuals, so asking it needs nothing from that folder.
class ApplicationServices {
public:
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

    boost::shared_ptr<DataManager> GetDataManager() const { return m_DataManager; }
    boost::shared_ptr<HighScoreManager> GetHighScoreManager() const { return m_HighScoreManager; }
    boost::shared_ptr<PlayerManager> GetPlayerManager() const { return m_PlayerManager; }
    boost::shared_ptr<ObjectFactory> GetObjectFactory() const { return m_ObjectFactory; }
    boost::shared_ptr<ResourceManager> GetResourceManager() const { return m_ResourceManager; }
    boost::shared_ptr<ImageManager> GetImageManager() const { return m_ImageManager; }
    boost::shared_ptr<TaskManager> GetTaskManager() const { return m_TaskManager; }
    boost::shared_ptr<GameWindow> GetGameWindow() const { return m_GameWindow; }
    boost::shared_ptr<MessageSender> GetMessageSender() const { return m_MessageSender; }
    boost::shared_ptr<InputHandler> GetInputHandler() const { return m_InputHandler; }
    boost::shared_ptr<SoundManager> GetSoundManager() const { return m_SoundManager; }
    boost::shared_ptr<SettingsManager> GetSettingsManager() const { return m_SettingsManager; }
    boost::shared_ptr<Renderer> GetRenderer() const { return m_Renderer; }
    boost::shared_ptr<CheatManager> GetCheatManager() const { return m_CheatManager; }
    boost::shared_ptr<ParticleManager> GetParticleManager() const { return m_ParticleManager; }
    boost::shared_ptr<SceneManager> GetSceneManager() const { return m_SceneManager; }
    boost::shared_ptr<FileArchive> GetFileArchive() const { return m_FileArchive; }
    boost::shared_ptr<BasicProperties> GetBasicProperties() const { return m_BasicProperties; }
    boost::shared_ptr<Lua> GetLua() const { return m_Lua; }
    // The frame's drawing of the node tree, once the tasks are started. A run
    // that reads no picture may disable it and draw only the frames it reads.
    boost::shared_ptr<TaskRender> GetRenderTask() const { return m_RenderTask; }
    // The roots of the node tree and of the animation tree; null until their
    // commands ran.
    GameTree* GetGameTree() const { return m_GameTree.Get(); }
    AnimTree* GetAnimTree() const { return m_AnimTree.Get(); }

    const std::string& GetPropertiesPath() const { return m_PropertiesPath; }
    const std::string& GetApplicationName() const { return m_ApplicationName; }
    const std::string& GetDataFolder() const { return m_DataFolder; }
    bool IsFullscreen() const { return m_Fullscreen; }
    bool IsWideScreenContent() const { return m_WideScreenContent; }
    bool IsRunning() const { return m_Running; }
    void StopRunning() { m_Running = false; }

protected:
    ApplicationServices() = default;
    // Defined with the application, where the services' types are complete.
    ~ApplicationServices();

    boost::shared_ptr<DataManager> m_DataManager;
    boost::shared_ptr<HighScoreManager> m_HighScoreManager;
    boost::shared_ptr<PlayerManager> m_PlayerManager;
    boost::shared_ptr<ObjectFactory> m_ObjectFactory;
    boost::shared_ptr<ResourceManager> m_ResourceManager;
    boost::shared_ptr<ImageManager> m_ImageManager;
    boost::shared_ptr<TaskManager> m_TaskManager;
    boost::shared_ptr<GameWindow> m_GameWindow;
    boost::shared_ptr<MessageSender> m_MessageSender;
    boost::shared_ptr<InputHandler> m_InputHandler;
    boost::shared_ptr<SoundManager> m_SoundManager;
    boost::shared_ptr<SettingsManager> m_SettingsManager;
    boost::shared_ptr<Renderer> m_Renderer;
    boost::shared_ptr<CheatManager> m_CheatManager;
    boost::shared_ptr<ParticleManager> m_ParticleManager;
    boost::shared_ptr<SceneManager> m_SceneManager;
    boost::shared_ptr<FileArchive> m_FileArchive;
    boost::shared_ptr<BasicProperties> m_BasicProperties;
    boost::shared_ptr<TaskRender> m_RenderTask;
    boost::shared_ptr<TaskTickUpdate> m_UpdateTask;
    boost::shared_ptr<Lua> m_Lua;
    SmartPtr<GameTree> m_GameTree;
    SmartPtr<AnimTree> m_AnimTree;

    std::string m_PropertiesPath;
    std::string m_ApplicationName = "<untitled>";
    std::string m_DataFolder;
    bool m_Fullscreen = true;
    bool m_WideScreenContent = false;
    bool m_Running = true;
};

// The one object that owns every engine service of a run. The manifest's
// commands decide which services exist and in which order they are made; a
// service never created is an empty pointer, and every consumer tests for it.
class Application : public ApplicationServices {
public:
    explicit Application(const std::string& propertiesPath);
    virtual ~Application();

    // A copy of g_Application.
    static boost::shared_ptr<Application> GetInstance();

    // The whole run: object factory, manifest, commands, tasks, start hook,
    // main loop, save, shutdown. Each step after the commands runs only
    // while the running flag is set.
    virtual void Run();
    // The engine's type names; a game registers its own after calling this.
    virtual void RegisterFactories();
    // Tries the program's folder, then its "data", "../data" and
    // "../../data", then (for a program in its build tree) the source
    // tree's "data", and makes the first that holds a parsable manifest the
    // data folder and the current folder. The manifest found is kept for
    // ExecuteCommands.
    virtual bool FindManifest();
    // Runs the manifest's "commands" in document order; stops the run when
    // the manifest cannot be read or has no commands. Reads the manifest
    // only when FindManifest did not.
    virtual bool ExecuteCommands();
    // One start-up command, chosen by the element's "name".
    virtual void ExecuteCommand(const boost::shared_ptr<PropertyNode>& command);
    // Puts the services' frame work into the task manager and subscribes
    // the services to the message bus.
    virtual void StartTasks();
    // The update, render and purge tasks of the node tree.
    void StartNodeTreeTasks();
    virtual void StartGame() { }
    // Pumps window messages and steps the task manager until the running
    // flag is cleared.
    virtual void MainLoop();
    virtual void CreateScenes() { }
    // The settings object for the settings manager; none in the engine.
    virtual std::unique_ptr<GameSettings> CreateGameSettings();
    virtual void OnTasksStarted() { }
    // High scores, then the player index.
    virtual void SaveUserData();
    // Releases the services in a fixed order; safe to run more than once.
    virtual void Shutdown();
    virtual void CreateDataManager();
    virtual void LoadClassProperties(const boost::shared_ptr<PropertyVector>& files) { (void)files; }
    virtual void CreateHighScoreManager(const PropertyNode& command);
    virtual void CreatePlayerManager(const PropertyNode& command);
    virtual void CreateObjectFactory();
    virtual void CreateResourceManager();
    virtual void CreateScriptState();
    // False for an element whose "onlyeditor" reads true. Also filters the
    // elements of the file and section lists inside commands.
    virtual bool IsCommandEnabled(const PropertyNode& element);

    // True when another instance of this application runs; otherwise this
    // run holds the instance lock until the application is destroyed.
    bool CheckSingleInstance();

    // What the process reports when it ends: 0 after a run that reached the
    // main loop or handed over to the copy already running, 1 when the start
    // failed, and the status a stop asked for (RequestExit).
    int GetExitStatus() const { return m_ExitStatus; }
    // Ends the run after the current frame, with the user data saved as at
    // any end, and makes the status the run's exit status (a script's
    // os.exit comes here).
    void RequestExit(int status);
    // The display went away: saves the user data and the settings as at a
    // clean end, without touching the window. The process ends right after.
    void SaveUserDataOnDisplayLoss();
    // A desktop window the game window is kept above while it is not full
    // screen (its desktop id; 0, the default, for none). Taken by the
    // "gamewindow" command.
    void SetParentWindow(uint32_t windowId) { m_ParentWindow = windowId; }
    uint32_t GetParentWindow() const { return m_ParentWindow; }

    // The lowest and highest "max_fps" the "taskmanager" command accepts.
    static constexpr int32_t kMinimumMaxFps = 1;
    static constexpr int32_t kMaximumMaxFps = 1000;
    // How long a turn of the main loop sleeps while no frame may run.
    static constexpr uint32_t kSuspendedSleepMs = 40;
    // The cursor id the application requests while its commands run.
    static constexpr int32_t kStartCursorId = 5;

protected:
    // Reports a command whose service this build does not have yet; the run
    // goes on without it.
    static void ReportServiceNotAvailable(const char* command);

    // Runs one message of the window's own pump when one is waiting; without
    // a window, drains the platform's queue. False when none was waiting.
    virtual bool DispatchWindowMessage();
    // True while the window is minimised or the desktop is locked.
    virtual bool IsFrameSuspended() const;

    // The start-up commands, one member each; ExecuteCommand picks one by
    // its name from the table in ApplicationCommands.cpp.
    void CommandAccepted(const PropertyNode& command);
    void CommandApplication(const PropertyNode& command);
    void CommandCheckInstance(const PropertyNode& command);
    void CommandBasicProperties(const PropertyNode& command);
    void CommandGameTree(const PropertyNode& command);
    void CommandAnimTree(const PropertyNode& command);
    void CommandImageManager(const PropertyNode& command);
    void CommandRandom(const PropertyNode& command);
    void CommandInputHandler(const PropertyNode& command);
    void CommandSceneManager(const PropertyNode& command);
    void CommandSettingsManager(const PropertyNode& command);
    void CommandHighScoreManager(const PropertyNode& command);
    void CommandPlayerManager(const PropertyNode& command);
    void CommandCheatManager(const PropertyNode& command);
    void CommandCreateScenes(const PropertyNode& command);
    void CommandActivateScene(const PropertyNode& command);
    void CommandTaskManager(const PropertyNode& command);
    void CommandLua(const PropertyNode& command);
    void CommandHardwareCheck(const PropertyNode& command);
    void CommandFileArchive(const PropertyNode& command);
    void CommandClassProperties(const PropertyNode& command);
    void CommandDataManager(const PropertyNode& command);
    void CommandResourceManager(const PropertyNode& command);
    void CommandGameWindow(const PropertyNode& command);
    void CommandRenderer(const PropertyNode& command);
    void CommandSoundManager(const PropertyNode& command);
    void CommandParticleManager(const PropertyNode& command);

    // The manifest as a file of its own; empty when it cannot be read.
    std::unique_ptr<PropertyStore> ReadManifest() const;

    // The text of the command's key, else the global constant's string,
    // else empty (the names and versions of the player data).
    std::string ReadTextOrConstant(const PropertyNode& command, const char* key, const char* constantName) const;

    std::unique_ptr<PropertyStore> m_Manifest;
    bool m_HandedToRunningCopy = false;
    bool m_ExitRequested = false;
    int m_ExitStatus = 0;
    uint32_t m_ParentWindow = 0;
    std::unique_ptr<Platform::InstanceLock> m_SingleInstanceLock;
};

} // namespace Qor2

// The running application; empty before the entry point sets it and after it
// releases it. It is never destroyed as a static: the entry point owns the
// application and ends it, so an exit() from a library cannot tear it down
// under the running frame.
extern boost::shared_ptr<Qor2::Application>& g_Application;

// The running application's services, asked for in one place: each is empty
// while no application runs (tests, start-up, shut-down).
namespace Qor2 {

// The running application as its services, or null while none runs. Typed on
// the services' part so that no folder below the app folder needs the
// application's virtuals to ask for them.
inline ApplicationServices* RunningApplication()
{
    return g_Application.get();
}

template <class Service>
boost::shared_ptr<Service> AppService(boost::shared_ptr<Service> (ApplicationServices::*get)() const)
{
    const ApplicationServices* application = RunningApplication();
    if (!application)
        return nullptr;
    return (application->*get)();
}

inline boost::shared_ptr<DataManager> AppDataManager()
{
    return AppService(&ApplicationServices::GetDataManager);
}
inline boost::shared_ptr<PlayerManager> AppPlayerManager()
{
    return AppService(&ApplicationServices::GetPlayerManager);
}
inline boost::shared_ptr<ObjectFactory> AppObjectFactory()
{
    return AppService(&ApplicationServices::GetObjectFactory);
}
inline boost::shared_ptr<TaskManager> AppTaskManager()
{
    return AppService(&ApplicationServices::GetTaskManager);
}
inline boost::shared_ptr<SoundManager> AppSoundManager()
{
    return AppService(&ApplicationServices::GetSoundManager);
}
inline boost::shared_ptr<SettingsManager> AppSettingsManager()
{
    return AppService(&ApplicationServices::GetSettingsManager);
}
inline boost::shared_ptr<ResourceManager> AppResourceManager()
{
    return AppService(&ApplicationServices::GetResourceManager);
}
inline boost::shared_ptr<GameWindow> AppGameWindow()
{
    return AppService(&ApplicationServices::GetGameWindow);
}
inline boost::shared_ptr<MessageSender> AppMessageSender()
{
    return AppService(&ApplicationServices::GetMessageSender);
}
inline boost::shared_ptr<InputHandler> AppInputHandler()
{
    return AppService(&ApplicationServices::GetInputHandler);
}
inline boost::shared_ptr<Renderer> AppRenderer()
{
    return AppService(&ApplicationServices::GetRenderer);
}
inline boost::shared_ptr<SceneManager> AppSceneManager()
{
    return AppService(&ApplicationServices::GetSceneManager);
}
inline boost::shared_ptr<FileArchive> AppFileArchive()
{
    return AppService(&ApplicationServices::GetFileArchive);
}
inline boost::shared_ptr<BasicProperties> AppBasicProperties()
{
    return AppService(&ApplicationServices::GetBasicProperties);
}
inline boost::shared_ptr<Lua> AppLua()
{
    return AppService(&ApplicationServices::GetLua);
}
inline boost::shared_ptr<ParticleManager> AppParticleManager()
{
    return AppService(&ApplicationServices::GetParticleManager);
}
inline GameTree* AppGameTree()
{
    const ApplicationServices* application = RunningApplication();
    if (!application)
        return nullptr;
    return application->GetGameTree();
}
inline AnimTree* AppAnimTree()
{
    const ApplicationServices* application = RunningApplication();
    if (!application)
        return nullptr;
    return application->GetAnimTree();
}
inline std::string AppName()
{
    const ApplicationServices* application = RunningApplication();
    if (!application)
        return std::string();
    return application->GetApplicationName();
}

} // namespace Qor2
