/*
 * Shows the settings in widgets and treats the dialog itself as a settings record, so values move
 * in both directions through CopyFrom and the overridden getters and setters. The constructor
 * finds the widgets, copies the stored record in and then attaches the handlers. Slider handlers
 * pass volumes straight to the sound manager without touching the stored record, which lets
 * OnCancel go back to it. OnOk either applies the screen or, when a running career day would be
 * affected, leaves that to the answer of a question. Difficulty and hints belong to the current
 * player and are written there, apart from the record.
 */
#include "game/scenes/DialogSettings.h"

#include "game/scenes/SceneGameCareer.h"

#include "engine/core/Application.h"
#include "engine/core/GameText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/app/SettingsManager.h"
#include "engine/graphics/GameWindow.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "engine/sound/SoundManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/gui/Scene.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/Credits.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/DSound.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/FactoryObjects.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

// Duration of the credits' fade from invisible to opaque, in milliseconds.
constexpr int32_t kCreditsFadeInMs = 600;
// A fill bar is clipped to this height, the whole game area.
constexpr float kFillClipHeight = 600.0f;

} // namespace

DialogSettings::DialogSettings(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
    , m_Difficulty(GetComponents())
{
    const Qor2::GameNode* components = GetComponents();
    // The widgets must be found before the copy below, because the setters it goes through write
    // into them. A missing one leaves a null pointer, and the getters then fall back to the values
    // of the base record.
    m_FullscreenSwitch = FindComponent<Qor2::Switch>("SWITCH_FULLSCREEN");
    m_HintsSwitch = FindComponent<Qor2::Switch>("SWITCH_SHOWHINTS");
    m_FxSlider = FindComponent<Qor2::Slider>("SLIDER_FXVOL");
    m_MusicSlider = FindComponent<Qor2::Slider>("SLIDER_MUSICVOL");
    m_FxFill = FindComponent<Qor2::Sprite>("SLIDER_FXFULL");
    m_MusicFill = FindComponent<Qor2::Sprite>("SLIDER_MUSICFULL");

    // Without a stored record the screen starts from a freshly constructed one.
    if (const Qor2::GameSettings* stored = GetGameSettings())
        Qor2::GameSettings::CopyFrom(*stored);
    else
        Qor2::GameSettings::CopyFrom(BrunchleyGameSettings());

    void* self = static_cast<Qor2::GameNode*>(this);
    // The slider handlers are attached after the values went in, so filling the screen does not
    // run them.
    if (m_FxSlider)
        m_FxSlider->SetMethod(self, &OnFxVolumeChanged);
    if (m_MusicSlider)
        m_MusicSlider->SetMethod(self, &OnMusicVolumeChanged);
    SetComponentHandler("BUTTON_OK", self, &OnOk);
    SetComponentHandler("BUTTON_INFO", self, &OnInfo);
    SetComponentHandler("BUTTON_CANCEL", self, &OnCancel);

    PutUnder(m_MusicFill, m_MusicSlider);
    PutUnder(m_FxFill, m_FxSlider);

    if (m_FullscreenSwitch) {
        m_FullscreenSwitch->SetHitArea(FindComponent<Qor2::GameNode>("LABEL_FULLSCREEN"));
        const boost::shared_ptr<Qor2::GameWindow> window = Qor2::AppGameWindow();
        // Where the window does not allow a mode change, the switch still shows the mode but
        // cannot be used.
        if (window && !window->IsFullscreenSwitchAllowed())
            m_FullscreenSwitch->SetEnabled(false);
    }
    if (m_HintsSwitch)
        m_HintsSwitch->SetHitArea(FindComponent<Qor2::GameNode>("LABEL_SHOWHINTS"));
    m_Difficulty.AttachCaptions(components);
    // The difficulty comes from the player and not from the settings record, so without a player
    // the switches are left as they are.
    if (const BrunchleyPlayer* player = GetCurrentPlayer())
        m_Difficulty.Show(player->m_Difficulty);
    UpdateFillBars();
}

bool DialogSettings::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    FadeIn();
    return centred;
}

// The base update runs first and the bars are clipped last, so they follow the knob positions of
// this frame.
void DialogSettings::Update(int32_t elapsedMs)
{
    DialogBrunchley::Update(elapsedMs);
    const uint64_t now = Qor2::Platform::GetMilliseconds();
    const Qor2::Button* knob = m_FxSlider ? m_FxSlider->GetKnob() : nullptr;
    // Holding the knob is enough, it need not move. After a sound at 1000 ms the next can come at
    // 1201 ms, as the gap must exceed 200.
    if (knob && knob->HasState(Qor2::Button::StatePressed) && now - m_LastSliderSound > kSliderSoundIntervalMs) {
        // The player hears the new effects volume while dragging.
        PlayGameSound(kSliderSound, kDefaultSection);
        m_LastSliderSound = now;
    }
    UpdateFillBars();
}

// The switch decides as long as it exists. The base class is named explicitly in the fallback,
// since a plain call would come back to this override.
bool DialogSettings::IsFullscreen() const
{
    return m_FullscreenSwitch ? m_FullscreenSwitch->IsChecked() : BrunchleyGameSettings::IsFullscreen();
}

bool DialogSettings::GetUseHints() const
{
    return m_HintsSwitch ? m_HintsSwitch->IsChecked() : BrunchleyGameSettings::GetUseHints();
}

float DialogSettings::GetSoundVolume() const
{
    return m_FxSlider ? m_FxSlider->GetValue() : BrunchleyGameSettings::GetSoundVolume();
}

float DialogSettings::GetMusicVolume() const
{
    return m_MusicSlider ? m_MusicSlider->GetValue() : BrunchleyGameSettings::GetMusicVolume();
}

// Without a window the switch keeps its state. The base record is not changed either way.
void DialogSettings::SetFullscreen(bool)
{
    const boost::shared_ptr<Qor2::GameWindow> window = Qor2::AppGameWindow();
    if (m_FullscreenSwitch && window)
        m_FullscreenSwitch->SetChecked(window->IsFullscreen());
}

void DialogSettings::SetUseHints(bool)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (m_HintsSwitch && player)
        m_HintsSwitch->SetChecked(player->m_ShowHints);
}

// Updates the base record as well as the slider, so the getter has a value to return even when
// there is no slider. It does not change what is heard; that is done by OnFxVolumeChanged.
void DialogSettings::SetSoundVolume(float volume)
{
    BrunchleyGameSettings::SetSoundVolume(volume);
    if (m_FxSlider) {
        m_FxSlider->SetValue(volume);
        // The fill bar is measured from the knob, so the knob has to be moved along with the
        // value.
        m_FxSlider->UpdateKnob();
    }
}

void DialogSettings::SetMusicVolume(float volume)
{
    BrunchleyGameSettings::SetMusicVolume(volume);
    if (m_MusicSlider) {
        m_MusicSlider->SetValue(volume);
        m_MusicSlider->UpdateKnob();
    }
}

// Going behind the slider's first child puts the bar below the rest of the slider. A slider
// without children simply takes the bar as its child.
void DialogSettings::PutUnder(Qor2::Sprite* bar, Qor2::Slider* slider)
{
    if (!bar || !slider)
        return;
    Qor2::GameNode* first = slider->GetFirstChild();
    if (first && first != bar)
        Qor2::GameNode::MoveBehind(bar, first);
    else
        Qor2::GameNode::SetParent(bar, slider);
}

// The visible width is the distance from the bar to the knob on screen: a bar at 100 and a knob at
// 260 show 160 pixels, while a knob at 90 gives -10, which is raised to 0.
void DialogSettings::ClipFillBar(Qor2::Sprite* bar, const Qor2::Slider* slider)
{
    const Qor2::Button* knob = slider ? slider->GetKnob() : nullptr;
    if (!bar || !knob)
        return;
    // A knob left of the bar leaves it empty.
    const float width = std::max(0.0f, knob->GetScreenX() - bar->GetScreenX());
    bar->SetClipRect(0.0f, 0.0f, width, kFillClipHeight);
}

void DialogSettings::UpdateFillBars()
{
    ClipFillBar(m_MusicFill, m_MusicSlider);
    ClipFillBar(m_FxFill, m_FxSlider);
}

// Copying this dialog into the stored record reads the widgets through the getters. The record is
// saved after that, so the file gets the new values. The difficulty is left to the callers.
void DialogSettings::Apply()
{
    Qor2::GameSettings* stored = GetGameSettings();
    if (stored) {
        stored->CopyFrom(*this);
        Qor2::AppSettingsManager()->Save();
    }
    if (const boost::shared_ptr<Qor2::GameWindow> window = Qor2::AppGameWindow())
        window->SetFullscreen(IsFullscreen());
    if (BrunchleyPlayer* player = GetCurrentPlayer()) {
        // Switching hints off forgets the dismissed ones, so they come back
        // when hints are switched on again.
        if (GetUseHints())
            player->m_ShowHints = true;
        else
            player->ClearDontShowHints();
    }
}

// Passes the player's difficulty as the value to use when no switch is on, or 1 when there is no
// player either.
int32_t DialogSettings::ChosenDifficulty() const
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return m_Difficulty.Read(player ? player->m_Difficulty : 1);
}

bool DialogSettings::IsCareerDayRunning() const
{
    const Qor2::Scene* scene = GetCurrentScene();
    return scene && scene->GetName() == kCareerScene;
}

DialogSettings* DialogSettings::FromTarget(void* target)
{
    return dynamic_cast<DialogSettings*>(DialogBrunchley::FromTarget(target));
}

// Only the sound manager is told, so the change is heard but not stored until Apply.
int32_t DialogSettings::OnFxVolumeChanged(void* dialog, void*)
{
    DialogSettings* self = FromTarget(dialog);
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (self && sound)
        sound->SetSoundVolume(self->GetSoundVolume());
    return 0;
}

int32_t DialogSettings::OnMusicVolumeChanged(void* dialog, void*)
{
    DialogSettings* self = FromTarget(dialog);
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (self && sound)
        sound->SetMusicVolume(self->GetMusicVolume());
    return 0;
}

// The difficulty is compared before anything is written. If the question opens, this returns with
// the settings still on screen and nothing applied yet.
int32_t DialogSettings::OnOk(void* dialog, void*)
{
    DialogSettings* self = FromTarget(dialog);
    if (!self)
        return 0;
    BrunchleyPlayer* player = GetCurrentPlayer();
    const int32_t chosen = self->ChosenDifficulty();
    if (player && chosen != player->m_Difficulty && self->IsCareerDayRunning()) {
        // The day was set up for the old difficulty: ask before restarting it.
        Qor2::Scene* career = GetCurrentScene();
        DialogYesNo* question = DialogYesNo::ShowYesNo(career, kRestartQuestion, "TEXT_SETTINGS_RESTART_HEADER",
            Qor2::GetText(kRestartQuestion), dialog, &OnRestartYes, dialog, &OnRestartNo);
        career->AddAndActivate(question, career);
        return 0;
    }
    self->Apply();
    if (player)
        player->m_Difficulty = chosen;
    // OnCancel also serves as the normal way out. Apply has already updated the stored record, so
    // the volumes it restores are the new ones.
    return OnCancel(dialog, nullptr);
}

int32_t DialogSettings::OnRestartYes(void* dialog, void*)
{
    DialogSettings* self = FromTarget(dialog);
    if (!self)
        return 0;
    self->Apply();
    // The new difficulty must reach the player before RestartDay below, so that the day is set up
    // with it.
    if (BrunchleyPlayer* player = GetCurrentPlayer())
        player->m_Difficulty = self->ChosenDifficulty();
    Qor2::Scene* scene = GetCurrentScene();
    if (scene)
        scene->CloseDialog(scene->FindDialog(kRestartQuestion));
    // The day was set up for the old difficulty: it starts over.
    if (g_SceneGameCareer && scene == g_SceneGameCareer) {
        // The dialog is handed to RestartDay and not closed here. In any other scene it closes
        // itself below.
        g_SceneGameCareer->RestartDay(self);
        return 0;
    }
    CloseSelf(dialog, nullptr);
    return 0;
}

// Puts the switches back to the player's difficulty and leaves the settings open with their other
// values. A further OK then finds no difference and applies those without asking.
int32_t DialogSettings::OnRestartNo(void* dialog, void*)
{
    DialogSettings* self = FromTarget(dialog);
    if (!self)
        return 0;
    if (const BrunchleyPlayer* player = GetCurrentPlayer())
        self->m_Difficulty.Show(player->m_Difficulty);
    Qor2::Scene* scene = GetCurrentScene();
    // The question is passed as the target, so it closes and not the settings.
    if (Qor2::Dialog* question = scene ? scene->FindDialog(kRestartQuestion) : nullptr)
        CloseSelf(static_cast<Qor2::GameNode*>(question), nullptr);
    return 0;
}

int32_t DialogSettings::OnCancel(void* dialog, void*)
{
    const Qor2::GameSettings* stored = GetGameSettings();
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (stored && sound) {
        sound->SetSoundVolume(stored->GetSoundVolume());
        sound->SetMusicVolume(stored->GetMusicVolume());
    }
    CloseSelf(dialog, nullptr);
    return 0;
}

int32_t DialogSettings::OnInfo(void* dialog, void*)
{
    if (DialogSettings* self = FromTarget(dialog))
        self->ShowCredits();
    return 0;
}

void DialogSettings::ShowCredits()
{
    // The credits are placed beside this dialog under the same parent, so without a parent none
    // are made.
    Credits* credits = GetParent() ? CreateBlueprintOf<Credits>("CREDITS") : nullptr;
    if (!credits) {
        Qor2::DebugPrintf("Dialog %s: no credits to show.\n", kDefinition);
        return;
    }
    // The screen takes input again once the credits are over.
    credits->SetMethod(static_cast<Qor2::GameNode*>(this), &OnFadeInDone);
    // Starts invisible, so the credits cannot flash up at full strength before the modifier first
    // runs.
    credits->SetAlpha(0.0f);
    credits->AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, kCreditsFadeInMs), true);
    credits->Start(true);
    Qor2::GameNode::MoveInFrontOf(credits, this);
    // Input to the settings is off while the credits lie over them; the handler set above turns it
    // on again.
    SetClickableState(false);
}

Qor2::BaseObject* DialogSettings::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogSettings(node, Qor2::GetApplicationSceneManager());
}
