#pragma once
#include "game/shell/BrunchleyGameSettings.h"
#include "game/shell/DialogBrunchley.h"
#include "game/shell/DifficultySwitches.h"

#include <cstdint>

namespace Qor2 {
class Button;
class Slider;
class Sprite;
class Switch;
} // namespace Qor2

// The settings screen ("DIALOG_SETTINGS"). It is also a settings record
// whose values live in its widgets, so copying the stored record into it
// fills the screen and copying it into the stored record keeps the screen's
// values. The fullscreen switch follows the window and the hints switch the
// player. Volumes are heard at once while the sliders move; OK stores
// everything, saves it and switches the window mode; Cancel puts the stored
// volumes back. A new difficulty applies at once, except during a career day,
// where it asks first whether to restart the day. Info shows the credits
// over the screen. The object factory's type "DialogSettings".
class DialogSettings : public DialogBrunchley, public BrunchleyGameSettings {
public:
    DialogSettings(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    bool Activate() override;
    // The slider sound while the effects knob is dragged; the fill bars.
    void Update(int32_t elapsedMs) override;

    bool IsFullscreen() const override;
    bool GetUseHints() const override;
    float GetSoundVolume() const override;
    float GetMusicVolume() const override;
    // Ignore the value: the switch follows the window.
    void SetFullscreen(bool fullscreen) override;
    // Ignore the value: the switch follows the current player.
    void SetUseHints(bool useHints) override;
    void SetSoundVolume(float volume) override;
    void SetMusicVolume(float volume) override;

    // Stores the screen's values, saves them, switches the window mode and
    // sets the player's hints.
    void Apply();
    // Each fill bar shows up to its slider's knob.
    void UpdateFillBars();

    static int32_t OnFxVolumeChanged(void* dialog, void* slider);
    static int32_t OnMusicVolumeChanged(void* dialog, void* slider);
    static int32_t OnOk(void* dialog, void* sender);
    static int32_t OnCancel(void* dialog, void* sender);
    static int32_t OnInfo(void* dialog, void* sender);
    static int32_t OnRestartYes(void* dialog, void* sender);
    static int32_t OnRestartNo(void* dialog, void* sender);

    const DifficultySwitches& GetDifficultySwitches() const { return m_Difficulty; }

    static constexpr const char* kDefinition = "DIALOG_SETTINGS";
    static constexpr const char* kRestartQuestion = "TEXT_SETTINGS_RESTART";
    static constexpr const char* kCareerScene = "SCENE_GAME_CAREER";
    static constexpr const char* kSliderSound = "SOUND_SLIDER";
    // The slider sound plays at most this often while the knob is dragged.
    static constexpr uint64_t kSliderSoundIntervalMs = 200;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    static DialogSettings* FromTarget(void* target);
    // Moves the bar under the slider, drawn before everything else of it.
    static void PutUnder(Qor2::Sprite* bar, Qor2::Slider* slider);
    static void ClipFillBar(Qor2::Sprite* bar, const Qor2::Slider* slider);
    // The difficulty the switches show; the player's when none is on.
    int32_t ChosenDifficulty() const;
    // Whether a career day is being played (or is being switched to).
    bool IsCareerDayRunning() const;
    void ShowCredits();

    Qor2::Switch* m_FullscreenSwitch = nullptr;
    Qor2::Switch* m_HintsSwitch = nullptr;
    Qor2::Slider* m_FxSlider = nullptr;
    Qor2::Slider* m_MusicSlider = nullptr;
    Qor2::Sprite* m_FxFill = nullptr;
    Qor2::Sprite* m_MusicFill = nullptr;
    DifficultySwitches m_Difficulty;
    uint64_t m_LastSliderSound = 0;
};
