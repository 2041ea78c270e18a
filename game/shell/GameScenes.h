#pragma once

namespace Qor2 {
class Scene;
}

// The game's scenes by role, set once as the scenes are made at start-up;
// the scene manager owns them. Null before that, after the shutdown, and for
// a scene whose definition is missing.
extern Qor2::Scene* g_SceneLoad;
extern Qor2::Scene* g_SceneSnowflake;
extern Qor2::Scene* g_SceneSelection;
extern Qor2::Scene* g_SceneInterstitial;
extern Qor2::Scene* g_SceneGameIntro;
extern Qor2::Scene* g_SceneShop;
extern Qor2::Scene* g_SceneTrophy;

// The scene manager's current scene; during a transition, the scene it
// leads to. Null without a scene manager.
Qor2::Scene* GetCurrentScene();

// Clears every pointer above, for a shutdown.
void ForgetGameScenes();
