#pragma once

namespace Qor2 {
class Scene;
}

class SceneGame;

// The scene manager's current scene; during a transition, the scene it
// leads to. Null without a scene manager.
Qor2::Scene* GetCurrentScene();

// The playing scene of the running day, also while a transition towards it
// runs; null when the current scene plays no day.
SceneGame* GetCurrentGameScene();
