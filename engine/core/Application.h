#pragma once
#include <boost/shared_ptr.hpp>

#include <string>

namespace Qor2 {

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
class Renderer;
class CheatManager;
class ParticleManager;
class SceneManager;
class FileArchive;
class BasicProperties;
class TaskRender;
class TaskTickUpdate;
class Lua;

// The one object that owns every engine service of a run. The manifest's
// commands decide which services exist; a service never created is an empty
// pointer, and every consumer tests for it.
class Application {
public:
    explicit Application(const std::string& propertiesPath);
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // A copy of g_Application.
    static boost::shared_ptr<Application> GetInstance();

    // The whole run: manifest, commands, tasks, main loop, save, shutdown.
    virtual void Run();
    virtual bool FindManifest();
    virtual void StartGame() { }
    virtual void Shutdown();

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

    const std::string& GetPropertiesPath() const { return m_PropertiesPath; }
    const std::string& GetApplicationName() const { return m_ApplicationName; }
    const std::string& GetDataFolder() const { return m_DataFolder; }
    bool IsFullscreen() const { return m_Fullscreen; }
    bool IsWideScreenContent() const { return m_WideScreenContent; }
    bool IsRunning() const { return m_Running; }
    void StopRunning() { m_Running = false; }

protected:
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

    std::string m_PropertiesPath;
    std::string m_ApplicationName = "<untitled>";
    std::string m_DataFolder;
    bool m_Fullscreen = true;
    bool m_WideScreenContent = false;
    bool m_Running = true;
};

} // namespace Qor2

// The running application; empty before the entry point sets it and after it
// releases it.
extern boost::shared_ptr<Qor2::Application> g_Application;
