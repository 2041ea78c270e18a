#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/SceneBrunchley.h"

#include <cstdint>

namespace Qor2 {
class Button;
class Sprite;
} // namespace Qor2

// The main menu ("SCENE_SELECTION"): a living room with a flickering
// fireplace, window particles and the dog, the current player's name and
// five buttons: play, change player, how to play, settings and quit. Play
// leads to the map for a player who has seen the intro, otherwise to the
// intro cut-scene. Handed over from the loading scene it first assembles
// the room in an arrival animation (about 7.6 s without input). The object
// factory's type "SceneSelection".
class SceneSelection : public SceneBrunchley {
public:
    SceneSelection(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneSelection() override;

    // Wires the buttons and starts the fireplace and the play button's pulse.
    void CreateComponents() override;
    // Window particles, music, the player's name, and the arrival's start
    // positions when it is due.
    bool Activate() override;
    void Deactivate() override;
    // Drops the loading scene (used once per run) and plays the arrival.
    void OnEntered() override;
    // The quit question; the window stays open.
    bool OnCloseRequest() override;

    // "TEXT_NAME" with the current player's name; pending trophy notices
    // show over the menu. The player dialogs call it when they close.
    void UpdatePlayerName();
    // UpdatePlayerName on the game's main menu, when there is one.
    static void RefreshPlayerName();

    static int32_t OnPlay(void* scene, void* sender);
    static int32_t OnChangeName(void* scene, void* sender);
    static int32_t OnHowToPlay(void* scene, void* sender);
    static int32_t OnSettings(void* scene, void* sender);
    // The quit question's no while the menu is the current scene.
    static int32_t OnQuitCancelled(void* scene, void* sender);

    // The loading scene sets it as it hands over: the next entry plays the
    // arrival animation.
    void SetPlayRoomIntro(bool play) { m_PlayRoomIntro = play; }
    bool GetPlayRoomIntro() const { return m_PlayRoomIntro; }

    // The arrival: the room zooms out over this time, the pieces slide in
    // after the wait, the dog and the bar appear once the zoom is over.
    static constexpr int32_t kZoomTime = 7000;
    static constexpr int32_t kPiecesWait = 5000;
    static constexpr int32_t kPiecesTime = 2000;
    static constexpr int32_t kPulseWait = 3000;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void FlickerFireplaceLight();
    void PulsePlayButton();
    static int32_t OnFlickerDone(void* scene, void* modifier);
    static int32_t OnPulseDone(void* scene, void* modifier);
    static int32_t OnRoomIntroDone(void* scene, void* modifier);
    void PlayWindowParticles();
    void PlayMenuMusic();
    void PrepareRoomIntro();
    void PlayRoomIntro();
    // Opens the dialog over the menu, on top of its children.
    void OpenMenuDialog(const char* definition);

    bool m_PlayRoomIntro = false;
    Qor2::Sprite* m_Base = nullptr;
    Qor2::Button* m_PlayButton = nullptr;
};
