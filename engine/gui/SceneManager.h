#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/MessageListener.h"
#include "engine/core/QorVector.h"
#include "engine/core/RefCount.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <string>

namespace Qor2 {

class AnimTree;
class GameNode;
class Modifier;
class ModifierContainer;
class Scene;
class SceneTransition;

// Scene activity states, kept by each scene and driven by the manager.
enum eSceneActivity : int32_t {
    SCENE_NEVER_ACTIVATED = 0,
    SCENE_CURRENT = 1,
    SCENE_INACTIVE = 2,
};

// Owns every scene, keeps one of them current and performs the requested
// switch at the start of a frame, directly or through a transition. A switch
// is a request (SetNextScene), never a call: the manager is the first task of
// the frame, so the switch happens before input, update and drawing.
class SceneManager : public iTask, public iMessageListener, public BaseObject {
public:
    // Hangs its node "ScenesNode" under parentNode and its container "Scene
    // Manager" under parentModifier; either may be null (nothing is hung).
    SceneManager(GameNode* parentNode, Modifier* parentModifier);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Creates the scene from the data manager's "scenes" and adds it under
    // name, or under the key when name is empty. Null when the definition is
    // missing or names no scene.
    Scene* CreateScene(const std::string& key, const std::string& name);
    void AddScene(const std::string& name, Scene* scene);
    // Marks the scene obsolete and drops it from the list.
    void RemoveScene(Scene* scene);
    // Exact, case-sensitive node name; null when none.
    Scene* FindScene(const std::string& name) const;
    // While a transition is shown: the scene it leads to.
    Scene* GetCurrentScene() const;
    // The scene shown right now, a running transition itself included.
    Scene* GetShownScene() const { return m_CurrentScene.Get(); }
    Scene* GetPreviousScene() const { return m_PreviousScene.Get(); }

    // Creates the transition defined under key in "scenes" and makes it the
    // pending transition; the next switch goes through it.
    void SetTransition(const std::string& key);
    void SetTransitionScene(SceneTransition* transition);
    SceneTransition* GetTransition() const { return m_Transition.Get(); }

    // The next-scene request; null withdraws it.
    void SetNextScene(Scene* scene);
    Scene* GetNextScene() const { return m_NextScene.Get(); }

    void Update(int32_t elapsedMs) override;
    void SwitchScene();
    void ReleasePreviousScene();

    // A close request (1026) goes to the current scene, which may refuse it.
    void OnMessage(const Message& message) override;

    GameNode* GetScenesNode() const { return m_ScenesNode.Get(); }
    ModifierContainer* GetSceneContainer() const { return m_SceneContainer.Get(); }
    const QorVector<SmartPtr<Scene>>& GetScenes() const { return m_Scenes; }

    static constexpr const char* kScenesNodeName = "ScenesNode";
    static constexpr const char* kContainerName = "Scene Manager";

private:
    void DropObsoleteScenes();
    // Hangs a scene's own container below the manager's.
    void AddSceneAnimations(Scene* scene);
    void PublishCurrentScene();

    QorVector<SmartPtr<Scene>> m_Scenes;
    SmartPtr<Scene> m_PreviousScene;
    SmartPtr<Scene> m_CurrentScene;
    SmartPtr<Scene> m_NextScene;
    SmartPtr<GameNode> m_ScenesNode;
    SmartPtr<ModifierContainer> m_SceneContainer;
    SmartPtr<SceneTransition> m_Transition;
};

// The root of the animation tree that holds modifier, else the application's.
AnimTree* FindAnimTree(Modifier* modifier);

} // namespace Qor2

// Requests the scene registered under key (none when no scene has it: a
// pending request is withdrawn). The manifest's "activatescene" and the game
// use it.
void ActivateSceneByName(const std::string& key, Qor2::SceneManager* sceneManager);
