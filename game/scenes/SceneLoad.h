#pragma once
#include "engine/graphics/MouseCursorCounter.h"
#include "engine/graphics/Polygon.h"
#include "game/scenes/SceneBrunchley.h"

#include <cstdint>
#include <string>

namespace Qor2 {
class Modifier;
class ParticleEffect;
class Sprite;
} // namespace Qor2

// The loading scene: registers the game's cursors, discards the splash,
// shows partner logos, a loading text and a progress bar while the next
// scene's section loads ("scenesnowflake" for a player who has not seen the
// intro, else "sceneselection"), then plays the animated title and leaves
// for the intro cut-scene or the main menu. It hands the title's big
// snowflake and snow emitter on to the cut-scene.
class SceneLoad : public SceneBrunchley {
public:
    SceneLoad(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneLoad() override;

    // "continue" leaves at once; "start_snowflake" starts the big snowflake.
    void OnCommand(const std::string& command, const boost::shared_ptr<Qor2::PropertyNode>& parameter) override;
    void Update(int32_t elapsedMs) override;
    // Unloads "preloading".
    void Deactivate() override;
    void CreateComponents() override;

    // Requests the cut-scene (handing the snowflake and emitter over) or
    // the main menu with its arrival animation.
    void Continue();

    // The title intro, built at once as modifier lists on its nodes.
    void StartTitleIntro();
    // The word fades in 900 ms after the trail set off; answers the trail's
    // path (null when there is no trail: the word then waits for W alone).
    Qor2::Modifier* RevealWithTrail(Qor2::Modifier* waitFor, Qor2::Sprite* word, const Qor2::Point_t<float>& start,
        const Qor2::Point_t<float>& end, float arcHeight, int32_t revealDelay);
    // A trail that bursts on the word and flies on; answers the second path.
    Qor2::Modifier* RevealWithExplosion(Qor2::Modifier* waitFor, Qor2::Sprite* word, const Qor2::Point_t<float>& from,
        const Qor2::Point_t<float>& target, const Qor2::Point_t<float>& to, float firstArc, float secondArc);
    void FinishTitle();
    static void PlayIntroMusic();

    bool HasTitleStarted() const { return m_TitleStarted; }
    bool IsSnowflakeFlying() const { return m_SnowflakeFlying; }
    float GetLoadStartProgress() const { return m_LoadStartProgress; }
    Qor2::Sprite* GetProgressBar() const { return m_ProgressBar; }
    Qor2::Sprite* GetSnowflake() const { return m_Snowflake; }
    Qor2::ParticleEffect* GetSnowEmitter() const { return m_SnowEmitter; }
    Qor2::Sprite* GetSnowfallClip() const { return m_SnowfallClip; }
    const Qor2::MouseCursorCounter& GetWaitCursor() const { return m_WaitCursor; }

    // The section the next scene needs, by the current player's intro flag.
    static std::string NextSection();
    // Whether the current player has seen the intro cut-scene.
    static bool HasSeenIntro();

    static constexpr int32_t kWaitCursorId = 4;
    static constexpr int32_t kFlakeCount = 90;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void RegisterCursors();
    void DiscardSplash();
    void CreatePartnerLogos();
    Qor2::Sprite* FindSprite(const char* name) const;
    void UpdateProgressBar();
    void EndLoadingDisplay();
    void WithdrawWaitCursor();
    void StartSnowflake();

    // Title pieces.
    void CreateBigSnowflake();
    void CreateSnowfall();
    void CreateFallingFlake(float width, float height);
    Qor2::ParticleEffect* CreateTrail(const Qor2::Point_t<float>& start);
    void PanBackground(Qor2::Modifier* waitFor);

    bool m_TitleStarted = false;
    float m_LoadStartProgress = -1.0f;
    bool m_SnowflakeFlying = false;
    Qor2::Sprite* m_ProgressBar = nullptr;
    Qor2::Sprite* m_ProgressBarEmpty = nullptr;
    Qor2::Sprite* m_LoadingText = nullptr;
    Qor2::Sprite* m_Snowflake = nullptr;
    Qor2::Sprite* m_SpriteFennys = nullptr;
    Qor2::Sprite* m_SpriteBrunchley = nullptr;
    Qor2::Sprite* m_SpriteNorlas = nullptr;
    Qor2::Sprite* m_SpriteNorlasBack = nullptr;
    Qor2::Sprite* m_SpriteWintrel = nullptr;
    Qor2::Sprite* m_SpriteCalvor = nullptr;
    Qor2::Sprite* m_SpriteLogo = nullptr;
    Qor2::Sprite* m_SnowfallClip = nullptr;
    Qor2::ParticleEffect* m_SnowEmitter = nullptr;
    Qor2::MouseCursorCounter m_WaitCursor;
};

// The callback of a deferred call: sends the client node's command (its name
// when it has none) to the target dialog, as a click on a component would.
int32_t SendCommandToDialog(void* target, void* finishingModifier);
