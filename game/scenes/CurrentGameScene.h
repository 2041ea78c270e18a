#pragma once
#include "game/shell/GameScenes.h"

namespace Qor2 {
class Scene;
}

class SceneGame;

// The playing scene of the running day, also while a transition towards it
// runs; null when the current scene plays no day.
SceneGame* GetCurrentGameScene();
