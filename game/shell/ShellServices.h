#pragma once
#include <boost/shared_ptr.hpp>

namespace Qor2 {
class GameWindow;
class PlayerManager;
class Scene;
class SoundManager;
} // namespace Qor2

// The application's services as the game's dialogs reach them; each is
// empty without the application or without that service.
namespace ShellServices {

// The scene manager's current scene; during a transition, the scene it
// leads to.
Qor2::Scene* CurrentScene();
boost::shared_ptr<Qor2::PlayerManager> Players();
boost::shared_ptr<Qor2::SoundManager> Sound();
boost::shared_ptr<Qor2::GameWindow> Window();

} // namespace ShellServices
