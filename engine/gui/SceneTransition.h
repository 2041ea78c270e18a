#pragma once
#include "engine/gui/Scene.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class Image;
class Label;
class ResourceManager;

// A temporary scene the manager shows between an outgoing and an incoming
// scene. It builds its effect from modifiers in its own container, swaps the
// two scenes somewhere inside it, and ends by requesting the incoming scene.
// A transition serves one switch.
class SceneTransition : public Scene {
public:
    SceneTransition(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<SceneManager>& sceneManager);
    ~SceneTransition() override;

    // Takes the outgoing scene's input away, then the scene's activation.
    bool Activate() override;
    // Called by the manager as the switch to the transition begins; the
    // manager holds both scenes.
    virtual void SetScenes(Scene* outgoing, Scene* incoming);
    // Deactivates the outgoing scene and activates the incoming one.
    virtual void SwapScenes();
    // Requests the incoming scene; the manager ends the transition in its
    // next update.
    virtual void Complete();

    // The function of the modifier that ends a transition's animation.
    static int32_t CompleteCallback(void* target, void* modifier);
    // Draws scene into a new render image of the game window's size; empty
    // when there is no renderer or window or the device makes no image.
    static boost::shared_ptr<Image> CreateSceneImage(Scene* scene);

    Scene* GetOutgoingScene() const { return m_Outgoing; }
    Scene* GetIncomingScene() const { return m_Incoming; }

    static constexpr const char* kSceneImageName = "SceneTransition::CreateSceneImage";

protected:
    // True once the resource manager's load queue is empty (or there is no
    // resource manager). A loader thread that no longer runs cannot empty
    // it, so the queue is then loaded here instead of waiting forever.
    static bool IsLoadQueueDone();
    // Puts a modifier into this transition's container.
    void AddAnimation(Modifier* modifier, Modifier* parent = nullptr);
    // The game window's size; 0 without a window.
    static void GetWindowSize(float& width, float& height);

private:
    Scene* m_Outgoing = nullptr;
    Scene* m_Incoming = nullptr;
};

// Cross-fade: a still picture of the outgoing scene fades out over the
// incoming one.
class SceneTransitionAlpha : public SceneTransition {
public:
    explicit SceneTransitionAlpha(const boost::shared_ptr<PropertyNode>& node);

    void Update(int32_t elapsedMs) override;
    void ApplyProperties(const boost::shared_ptr<PropertyNode>& node);

    Sprite* GetSceneImageSprite() const { return m_SceneImageSprite; }
    int32_t GetTime() const { return m_Time; }
    bool GetWait() const { return m_Wait; }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void Start();

    Sprite* m_SceneImageSprite = nullptr;
    int32_t m_Time = 1000;
    bool m_Wait = true;
    bool m_Started = false;
};

// Slide: the incoming scene moves in from one side while the outgoing one
// moves out of the other; both are drawn live every frame.
class SceneTransitionSlide : public SceneTransition {
public:
    explicit SceneTransitionSlide(const boost::shared_ptr<PropertyNode>& node);

    void OnEntered() override;
    // Draws the two scenes, each moved by its holder's position.
    void Render(Graphics& graphics) override;
    void ApplyProperties(const boost::shared_ptr<PropertyNode>& node);

    GameNode* GetOutgoingHolder() const { return m_OutgoingHolder; }
    GameNode* GetIncomingHolder() const { return m_IncomingHolder; }
    int32_t GetTime() const { return m_Time; }
    int32_t GetDirection() const { return m_Direction; }
    bool GetMovePrevious() const { return m_MovePrevious; }
    bool GetMoveNext() const { return m_MoveNext; }

    // Pick one of top, left, right and bottom when the slide starts.
    static constexpr int32_t kRandomDirection = 9;

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    GameNode* m_OutgoingHolder = nullptr;
    GameNode* m_IncomingHolder = nullptr;
    int32_t m_Time = 0;
    bool m_MovePrevious = false;
    bool m_MoveNext = true;
    int32_t m_Direction = kRandomDirection;
};

// Fade through a colour: darkens, stays dark while resource sections load
// (with an optional loading text), swaps the scenes and brightens again.
class SceneTransitionFadeBlack : public SceneTransition {
public:
    explicit SceneTransitionFadeBlack(const boost::shared_ptr<PropertyNode>& node);
    ~SceneTransitionFadeBlack() override;

    void Update(int32_t elapsedMs) override;
    void OnEntered() override;
    void ApplyProperties(const boost::shared_ptr<PropertyNode>& node);
    void StartFadeIn();

    enum ePhase : int32_t {
        PHASE_DARKENING = 0,
        PHASE_DARK = 1,
        PHASE_BRIGHTENING = 2,
    };

    int32_t GetPhase() const { return m_Phase; }
    void SetPhase(int32_t phase) { m_Phase = phase; }
    Label* GetLoadingLabel() const { return m_LoadingLabel; }
    int32_t GetTime() const { return m_Time; }
    bool GetWait() const { return m_Wait; }
    int32_t GetShowDelay() const { return m_ShowDelay; }
    int32_t GetShowTime() const { return m_ShowTime; }

    static constexpr const char* kLoadingLabelName = "LOADING_LABEL";
    // While the screen is dark and sections load, the frame sleeps this long.
    static constexpr uint32_t kLoadingSleepMs = 10;
    static constexpr int32_t kLabelFadeMs = 300;
    static constexpr int32_t kDotStepMs = 300;

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void UpdateLoadingLabel(int32_t elapsedMs);

    Label* m_LoadingLabel = nullptr;
    std::string m_LabelText;
    int32_t m_ShowDelay = 1000;
    int32_t m_ShowTime = 1500;
    int32_t m_DotsTime = 0;
    bool m_Wait = true;
    int32_t m_Time = 1000;
    int32_t m_Phase = PHASE_DARKENING;
};

} // namespace Qor2
