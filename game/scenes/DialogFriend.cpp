/*
 * Pauses the game with a picture and silence, and undoes both on resume. Activate starts the music
 * fade, the delayed mute and the picture's slide. The resume button and a release on the dialog
 * both end in Resume, which restores the sound and then either hands the closing over to the
 * running game scene or closes the dialog itself. The fading-out state ties these together: it
 * stops a second resume and a mute that comes too late.
 */
#include "game/scenes/DialogFriend.h"

#include "engine/core/Application.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/DSound.h"

namespace {

// The sound manager while sound runs and music is current.
boost::shared_ptr<Qor2::SoundManager> ManagerWithMusic()
{
    // A non-null answer also promises a current music, so callers use GetCurrentMusic() without a
    // check of their own.
    boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (!Qor2::g_SoundEnabled || !sound || !sound->GetCurrentMusic())
        return nullptr;
    return sound;
}

} // namespace

DialogFriend::DialogFriend(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
    // The pause has sounds of its own.
    SetPlaySounds(false);
    if (node && node->HasProperty("disablesound")) {
        const std::string value = node->GetPropertyString("disablesound");
        // The comparison is exact: "0" or "False" still silences the game.
        m_DisableSound = !value.empty() && value != "false";
    }
    // The cast fixes which base's address goes into the void pointer; FromTarget gets that same
    // address back in the handler.
    if (!SetComponentHandler("BUTTON_RESUME", static_cast<Qor2::GameNode*>(this), &OnResume))
        Qor2::DebugPrintf("Dialog %s: no component BUTTON_RESUME; a click on the dialog resumes.\n", GetName().c_str());
}

bool DialogFriend::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    FadeIn();
    PlayGameSound(kPauseSound, kSoundSection);
    if (m_DisableSound) {
        if (const boost::shared_ptr<Qor2::SoundManager> sound = ManagerWithMusic())
            sound->FadeMusic(kMusicFadeMs, sound->GetCurrentMusic()->m_CurrentVolume, 0.0f);
    }
    AddModifier(new Qor2::ModifierDelay(kMuteDelayMs), true);
    // Mute runs from the dialog's modifiers and not by a direct call, so the player may resume
    // before it comes; it checks for that itself.
    AddModifier(new Qor2::ModifierFunction("", static_cast<Qor2::GameNode*>(this), &Mute), true);
    SlideInForeground();
    return centred;
}

int32_t DialogFriend::Mute(void* dialog, void*)
{
    auto* self = dynamic_cast<DialogFriend*>(FromTarget(dialog));
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    // A resume that came first has already given the sound back.
    if (!self || !self->m_DisableSound || self->IsFadingOut() || !sound)
        return 0;
    sound->SetMute(true);
    sound->ApplyMute();
    return 0;
}

void DialogFriend::SlideInForeground()
{
    auto* foreground = dynamic_cast<Qor2::Sprite*>(FindChild("PAUSE_FOREGROUND", true));
    if (!foreground) {
        Qor2::DebugPrintf("Dialog %s: no PAUSE_FOREGROUND to slide in.\n", GetName().c_str());
        return;
    }
    // The designed place is the slide's end, so it is read before SetPosition overwrites it.
    const float x = foreground->GetX();
    const float y = foreground->GetY();
    // A picture 200 high starts at 200 * 0.5 + 600 = 700; if its position is its middle, its top
    // edge is then at 600, just off the screen.
    const float startY = foreground->GetHeight() * 0.5f + kScreenHeight;
    // Below the screen from the first frame, not only once the move starts.
    foreground->SetPosition(x, startY);
    foreground->AddModifier(new Qor2::ModifierLocationLine(kSlideMs, x, startY, x, y, Qor2::EASING_LINEAR), true);
}

bool DialogFriend::OnMouseUp(const Qor2::MouseMessageData* data)
{
    // In this drag state the release goes straight to the engine's dialog, past DialogBrunchley,
    // and does not resume here.
    if (m_DragState == 2)
        return Qor2::Dialog::OnMouseUp(data);
    m_DragState = 0;
    if (!data || !IsInside(data->x, data->y))
        return false;
    Resume();
    return true;
}

int32_t DialogFriend::OnResume(void* dialog, void*)
{
    if (auto* self = dynamic_cast<DialogFriend*>(FromTarget(dialog)))
        self->Resume();
    return 0;
}

void DialogFriend::Resume()
{
    // The button's release may reach the dialog as well.
    if (IsFadingOut())
        return;
    // The fade starts from the volume the music has now, so a quick resume that catches it at 0.4
    // rises from 0.4 to 1 without a jump.
    if (const boost::shared_ptr<Qor2::SoundManager> sound = ManagerWithMusic())
        sound->FadeMusic(kMusicFadeMs, sound->GetCurrentMusic()->m_CurrentVolume, 1.0f);
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (sound)
        sound->PlayMusic(nullptr, false, Qor2::kMusicModeLooped);
    PlayGameSound(kUnpauseSound, kSoundSection);
    if (sound) {
        sound->SetMute(false);
        sound->ApplyMute();
    }
    // The running day goes on once the dialog has gone.
    if (SceneGame* game = GetCurrentGameScene()) {
        // Set before the fade-out begins, so that the closing dialog finds the game scene as its
        // target.
        SetMethod(static_cast<Qor2::GameNode*>(game), &SceneGame::OnDialogClosed);
        FadeOutAndClose();
        return;
    }
    // Without a running day nobody waits for the dialog, so it closes itself.
    CloseSelf(static_cast<Qor2::GameNode*>(this), nullptr);
}

Qor2::BaseObject* DialogFriend::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogFriend(node, Qor2::GetApplicationSceneManager());
}
