#pragma once
#include "game/shell/DialogBrunchley.h"

#include <cstdint>

// The pause shown when the player finds one of the restaurant's hidden
// friends ("DIALOG_STAR" to "DIALOG_EGG"): a pause sound, the game falls
// silent ("disablesound", on unless given and "false" or empty), the
// friend's picture "PAUSE_FOREGROUND" rises from below the screen, and a
// click anywhere on it, or "BUTTON_RESUME", resumes. The object factory's
// type "DialogFriend".
class DialogFriend : public DialogBrunchley {
public:
    DialogFriend(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    bool Activate() override;
    // A left release over the dialog resumes.
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;

    // Music and sounds come back; the dialog fades out. Once only.
    static int32_t OnResume(void* dialog, void* sender);

    bool GetDisableSound() const { return m_DisableSound; }

    static constexpr const char* kSoundSection = "scenegame";
    static constexpr const char* kPauseSound = "SOUND_PAUSE";
    static constexpr const char* kUnpauseSound = "SOUND_UNPAUSE";
    static constexpr int32_t kMusicFadeMs = 200;
    static constexpr int32_t kMuteDelayMs = 100;
    static constexpr int32_t kSlideMs = 300;
    // The height of the game's screen: the picture rises from below it.
    static constexpr float kScreenHeight = 600.0f;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    static int32_t Mute(void* dialog, void* sender);
    void SlideInForeground();
    void Resume();

    bool m_DisableSound = true;
};
