/*
 * Finds the folder that holds the manifest, makes it the current folder and releases the services
 * when the run ends. Run reaches Shutdown whether or not a manifest was found, and the destructor
 * calls it again for an application that was never run.
 */
#include "engine/core/Application.h"

#include "engine/core/PlatformHelpers.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"

#include <tinyxml.h>

#include <cstdlib>

boost::shared_ptr<Qor2::Application> g_Application;

namespace Qor2 {

Application::Application(const std::string& propertiesPath)
    : m_PropertiesPath(propertiesPath)
{
    std::srand(static_cast<unsigned>(Platform::GetMilliseconds()));
}

Application::~Application()
{
    // Inside a destructor the call stops at this class, so a derived override of Shutdown is not
    // reached from here.
    Shutdown();
}

boost::shared_ptr<Application> Application::GetInstance()
{
    return g_Application;
}

void Application::Run()
{
    FindManifest();
    if (m_Running)
        DebugPrintf("Manifest found in %s; nothing to run yet.\n", m_DataFolder.c_str());
    Shutdown();
}

bool Application::FindManifest()
{
    // Tried as given, without normalising: the program's folder, then the
    // data folders next to where it is started from.
    const std::string candidates[] = { Platform::GetProgramFolder(), "./data", "../data", "../../data" };
    for (const std::string& candidate : candidates) {
        m_DataFolder = candidate;
        if (!Platform::SetCurrentFolder(candidate))
            continue;
        TiXmlDocument manifest;
        // A file that exists but does not parse counts as not found, and the search goes on with
        // the next candidate.
        if (Platform::FileExists(m_PropertiesPath) && manifest.LoadFile(m_PropertiesPath.c_str()))
            return true;
    }
    DebugPrintf("Error: Couldn't find application manifest file %s\n", m_PropertiesPath.c_str());
    m_Running = false;
    return false;
}

void Application::Shutdown()
{
    // Each reset drops only the application's own reference, so a service held elsewhere lives on.
    // A destructor run from here gets an empty pointer for any service reset earlier, so the order
    // decides what it can still reach.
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
    m_SettingsManager.reset();
    m_CheatManager.reset();
    m_SceneManager.reset();
    m_BasicProperties.reset();
    m_FileArchive.reset();
    m_Lua.reset();
    m_ImageManager.reset();
    m_Renderer.reset();
}

} // namespace Qor2
