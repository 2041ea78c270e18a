/*
 * Reaches the application's services through the global g_Application and gives a null result at
 * whichever step is missing. Each function first copies the shared pointer, which keeps the
 * application alive until the call returns.
 */
#include "game/shell/ShellServices.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneManager.h"

namespace ShellServices {

Qor2::Scene* CurrentScene()
{
    const boost::shared_ptr<Qor2::Application> application = g_Application;
    const boost::shared_ptr<Qor2::SceneManager> scenes = application ? application->GetSceneManager() : nullptr;
    // This is a plain pointer, unlike the other services: holding it does not keep the scene
    // alive.
    return scenes ? scenes->GetCurrentScene() : nullptr;
}

boost::shared_ptr<Qor2::PlayerManager> Players()
{
    const boost::shared_ptr<Qor2::Application> application = g_Application;
    return application ? application->GetPlayerManager() : nullptr;
}

boost::shared_ptr<Qor2::SoundManager> Sound()
{
    const boost::shared_ptr<Qor2::Application> application = g_Application;
    return application ? application->GetSoundManager() : nullptr;
}

boost::shared_ptr<Qor2::GameWindow> Window()
{
    const boost::shared_ptr<Qor2::Application> application = g_Application;
    return application ? application->GetGameWindow() : nullptr;
}

} // namespace ShellServices
