/*
 * Shows the result of the last day in a won or lost panel and brings the map back to life
 * afterwards. Show builds and starts the panel; its end calls OnPanelClosed, while an early move
 * by the player comes through Hide, and both lead to BringMapAlive. Visibility and pending
 * modifiers are the state that keeps a late callback or a second Hide from acting.
 */
#include "game/scenes/EndLevelOverlay.h"

#include "engine/core/Application.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierVisible.h"
#include "game/scenes/DayPanel.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/MapScriptCalls.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/GameScenes.h"
#include "game/shell/ModifierChain.h"

EndLevelOverlay::EndLevelOverlay(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::Sprite(node)
{
}

EndLevelOverlay::~EndLevelOverlay() = default;

void EndLevelOverlay::Show(const boost::shared_ptr<EndLevelInfo>& record)
{
    SetAlpha(1.0f);
    SetVisible(record != nullptr);
    if (m_Panel)
        m_Panel->SetObsolete(true);
    // The old panel is only marked obsolete, so the pointer is cleared here, before the returns
    // below could leave it pointing at a node on its way out.
    m_Panel = nullptr;
    if (!record)
        return;
    const char* blueprint = record->m_Won ? "DAY_WON" : "DAY_LOST";
    m_Panel = CreateBlueprintOf<DayPanel>(blueprint);
    if (!m_Panel) {
        ReportMissingSceneData(std::string("The panel ") + blueprint);
        // The map must not wait for a panel that never comes: its calendar
        // comes in as the panel would have brought it.
        CallMapScript("moveCalender", true);
        BringMapAlive();
        return;
    }
    // The callback receives this pointer as void and casts it back to GameNode, so the type passed
    // here and the one cast to there must stay the same.
    m_Panel->SetMethod(static_cast<Qor2::GameNode*>(this), &EndLevelOverlay::OnPanelClosed);
    AddChild(m_Panel);
    m_Panel->SetVisible(true);
    m_Panel->SetInfo(*record);
    m_Panel->StartAnimation();
}

bool EndLevelOverlay::IsIdle() const
{
    return !IsVisible() || !GetModifiers().empty();
}

int32_t EndLevelOverlay::OnPanelClosed(void* overlay, void*)
{
    auto* self = dynamic_cast<EndLevelOverlay*>(static_cast<Qor2::GameNode*>(overlay));
    // The panel may reach its end while Hide is already fading the overlay; the map must not be
    // woken then.
    if (self && !self->IsIdle())
        self->BringMapAlive();
    return 0;
}

void EndLevelOverlay::BringMapAlive()
{
    RestoreMusic();
    CallMapScript("moveRestSelection", true);
    CallMapScript("moveButtons", true);
    if (auto* map = dynamic_cast<SceneInterstitial*>(g_SceneInterstitial))
        map->UpdateButtonHighlights();
}

void EndLevelOverlay::Hide(bool notify)
{
    if (IsIdle())
        return;
    if (notify)
        BringMapAlive();
    AppendModifier(*this, new Qor2::ModifierAlpha(0.0f, kFadeTime), Qor2::MODIFIER_BLOCKING);
    // Queued after the blocking fade, so the overlay turns invisible only when the fade is done.
    // The panel's removal below waits for this modifier, which keeps the panel on screen during
    // the fade.
    Qor2::Modifier* hiding = AddModifier(new Qor2::ModifierVisible(Qor2::VISIBLE_HIDE), true);
    if (m_Panel) {
        AppendModifier(*m_Panel, new Qor2::ModifierDelay(hiding), Qor2::MODIFIER_REMOVE_CLIENT);
        m_Panel = nullptr;
    }
    RestoreMusic();
}

void EndLevelOverlay::RestoreMusic()
{
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (!Qor2::g_SoundEnabled || !sound || !sound->GetCurrentMusic())
        return;
    sound->FadeMusic(kFadeTime, sound->GetCurrentMusic()->m_CurrentVolume, 1.0f);
}

Qor2::BaseObject* EndLevelOverlay::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new EndLevelOverlay(node);
}
