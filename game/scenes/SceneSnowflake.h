#pragma once
#include "game/scenes/SceneBrunchley.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class ParticleEffect;
class PolygonF;
class Sprite;
} // namespace Qor2

// The story before the introductory day, played once for a new player: the
// title's big snowflake flies in and lands, Dorvain shows his landing, front
// and smiling frames with a breath puff and speech balloons, a six-tile
// picture zooms in with a third balloon, and the scene switches to
// "SCENE_GAME_INTRO". Each step appends modifiers whose last one calls the
// next step. Entered from the loading scene it continues the snowflake and
// snow that scene hands over; entered from the main menu it makes its own.
class SceneSnowflake : public SceneBrunchley {
public:
    SceneSnowflake(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneSnowflake() override;

    // The snow emitter jumps to a random x in [0, 800).
    void Update(int32_t elapsedMs) override;
    bool Activate() override;
    // Drops the snowflake and the emitter and unloads "scenesnowflake".
    void Deactivate() override;
    // Dorvain, his balloon and his breath.
    void CreateComponents() override;

    // The loading scene's snowflake and snow emitter (either may be null);
    // any held before are marked obsolete.
    void TakeOver(Qor2::Sprite* snowflake, Qor2::ParticleEffect* emitter);

    void StartLanding();
    void StartFront();
    void StartSmile();
    void ShowBalloons();
    void FinishSmile();
    void ZoomBackground();
    void GoToGameIntro();
    // Shows Dorvain's next frame of the current phase.
    void NextCharacterFrame();
    // Appends a frame change after each duration but the last, then a delay
    // of the last; answers the sum of all but the last (at most the longest
    // time).
    int32_t QueueCharacterFrames(const std::vector<int32_t>& durations);
    // Sets the current music back to full volume and plays "MUSIC_INTRO2".
    static void PlayIntroMusic();

    Qor2::Sprite* GetSnowflake() const { return m_Snowflake; }
    Qor2::ParticleEffect* GetSnowEmitter() const { return m_SnowEmitter; }
    Qor2::Sprite* GetCharacter() const { return m_Character; }
    Qor2::Sprite* GetBalloon() const { return m_Balloon; }
    Qor2::Sprite* GetBreath() const { return m_Breath; }
    Qor2::Sprite* GetZoomContainer() const { return m_ZoomContainer; }
    int32_t GetCharacterPhase() const { return m_CharacterPhase; }
    // The name of the picture Dorvain shows ("DORVAIN_<phase>_<frame>").
    const std::string& GetCharacterImageName() const { return m_CharacterImage; }

    static constexpr const char* kSection = "scenesnowflake";

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void ShowScenePicture(const std::string& name);
    void ShowCharacterFrame(int32_t phase, int32_t frame);
    void CreateOwnSnowflake();
    void CreateOwnEmitter();
    void ShowLandingPath(const Qor2::PolygonF& path);
    // Appends a frame change after each duration but the last; answers the
    // sum of those durations (at most the longest time).
    int32_t QueueFrameChanges(const std::vector<int32_t>& durations);

    Qor2::Sprite* m_Snowflake = nullptr;
    Qor2::Sprite* m_Character = nullptr;
    Qor2::Sprite* m_Balloon = nullptr;
    Qor2::Sprite* m_PathOutline = nullptr;
    Qor2::Sprite* m_Breath = nullptr;
    Qor2::Sprite* m_ZoomContainer = nullptr;
    int32_t m_CharacterPhase = 0;
    Qor2::ParticleEffect* m_SnowEmitter = nullptr;
    std::string m_CharacterImage;
};
