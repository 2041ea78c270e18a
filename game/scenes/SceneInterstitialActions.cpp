// What the player does on the map: start a day, pick a day or a restaurant,
// open the shop or the trophy room, and the map's developer cheats.
#include "engine/core/Application.h"
#include "engine/gui/SceneManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "game/scenes/Background.h"
#include "game/scenes/Calender.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/EndLevelOverlay.h"
#include "game/scenes/MapScriptCalls.h"
#include "game/scenes/RestaurantSelection.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/scenes/SceneShop.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"

namespace {

// The button handlers get their scene as a bare void pointer, so the address must have been a
// GameNode pointer when it was passed on: the static_cast checks nothing. The dynamic_cast after
// it does check, giving null for a null target or a node of another class.
SceneInterstitial* FromTarget(void* target)
{
    return dynamic_cast<SceneInterstitial*>(static_cast<Qor2::GameNode*>(target));
}

// The music is silent while the map departs to a day.
void SilenceMusic()
{
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (sound && sound->GetCurrentMusic())
        sound->GetCurrentMusic()->m_CurrentVolume = 0.0f;
}

// Sets the transition before it activates the scene, so the switch finds its own transition and
// not that of an earlier one. Without a scene manager nothing happens.
void SwitchTo(const char* scene, const char* transition)
{
    if (const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager()) {
        scenes->SetTransition(transition);
        ActivateSceneByName(scene, scenes.get());
    }
}

} // namespace

// Each index is written only if the widget it comes from exists; otherwise the profile keeps its
// old value for it.
void SceneInterstitial::TakeSelectedDay() const
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    if (m_RestaurantSelection)
        player->SetCurrentRestaurantIndex(m_RestaurantSelection->GetSelected());
    if (m_Calender)
        player->SetCurrentDayIndex(m_Calender->GetSelectedDay());
}

// A departure takes two calls. The one with false writes the profile, queues the loading and
// starts the script; the one with true only silences the music and switches scenes. The true
// branch returns early, so the fallback at the end recurses once at most.
void SceneInterstitial::StartDay(bool now)
{
    SilenceMusic();
    if (now) {
        SwitchTo("SCENE_GAME_CAREER", "TRANSITION_ALPHA");
        return;
    }
    TakeSelectedDay();
    // What is still queued is dropped, then the day's sections are queued. There is no
    // WaitForLoading here, unlike in OnShop and OnTrophy, so the departure animation can run while
    // they load.
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager()) {
        resources->ClearLoadQueue();
        resources->LoadSection("ingame");
        resources->LoadSection("scenegame");
    }
    if (BrunchleyPlayer* player = GetCurrentPlayer())
        player->UpdateResourceSection();
    // The script ends its departure with "play"; without it the day starts
    // at once rather than leaving the map without input.
    if (!CallMapScript("transitionAnimation"))
        StartDay(true);
}

void SceneInterstitial::ShowSelectedRestaurant()
{
    const int32_t restaurant = GetShownRestaurant();
    const BrunchleyPlayer* player = GetCurrentPlayer();
    int32_t day = 0;
    // Only the restaurant the player has reached opens on a later day; the others start at day 0.
    // With m_LastRestaurantIdx 2 and m_LastDayIdx 4, restaurant 2 shows day 4 and restaurant 1 day
    // 0. A day index equal to kNumDaysPerRestaurant is one past the last day, so it also falls
    // back to 0.
    if (player && restaurant == player->m_LastRestaurantIdx && player->m_LastDayIdx != kNumDaysPerRestaurant)
        day = player->m_LastDayIdx;
    if (m_Calender)
        m_Calender->Refresh(restaurant, day, nullptr);
    if (m_RestaurantSelection)
        m_RestaurantSelection->ShowProgress(restaurant);
}

void SceneInterstitial::LeaveRecord()
{
    if (m_EndLevelInfo && m_EndLevelInfo->m_Won && m_EndLevelInfo->m_OpensNextRestaurant && m_RestaurantSelection)
        m_RestaurantSelection->PlayUnlockAnimation();
    // Dropped only after the test above has read it. A second call finds no record and so cannot
    // play the unlock animation again.
    m_EndLevelInfo.reset();
    if (m_Overlay)
        m_Overlay->Hide(true);
}

int32_t SceneInterstitial::OnStart(void* scene, void*)
{
    SceneInterstitial* self = FromTarget(scene);
    if (!self)
        return 0;
    // Input goes off before the departure begins, so a second click cannot start the day twice.
    // The record is then dropped directly and not through LeaveRecord, which would play the unlock
    // animation on a map that is being left.
    self->SetClickableState(false);
    self->StartDay(false);
    self->m_EndLevelInfo.reset();
    if (self->m_Overlay)
        self->m_Overlay->Hide(false);
    return 0;
}

int32_t SceneInterstitial::OnDayChanged(void* scene, void*)
{
    SceneInterstitial* self = FromTarget(scene);
    if (!self)
        return 0;
    // The record has to go first: LayoutButtons keeps the parts off screen as long as there is
    // one.
    self->LeaveRecord();
    self->LayoutButtons();
    return 0;
}

int32_t SceneInterstitial::OnRestaurantChanged(void* scene, void* sender)
{
    SceneInterstitial* self = FromTarget(scene);
    if (!self)
        return 0;
    self->LeaveRecord();
    // A call without a sender changes the restaurant but leaves the layout as it is.
    if (sender)
        self->LayoutButtons();
    if (!self->m_RestaurantSelection)
        return 0;
    self->m_SelectedRestaurant = self->m_RestaurantSelection->GetSelected();
    if (self->m_Background)
        self->m_Background->SimpleAnimation(self->m_SelectedRestaurant);
    return 0;
}

int32_t SceneInterstitial::OnShop(void* scene, void*)
{
    SceneInterstitial* self = FromTarget(scene);
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (!self || !resources)
        return 0;
    // The profile takes the selection first, so LoadCurrentUpgrades already runs with the selected
    // restaurant as the current one. WaitForLoading then blocks until the shop's section is in,
    // before the switch.
    self->TakeSelectedDay();
    SceneShop::LoadCurrentUpgrades();
    resources->LoadSection(SceneShop::kSection);
    resources->WaitForLoading();
    SwitchTo("SCENE_SHOP", "TRANSITION_DEFAULT");
    return 0;
}

int32_t SceneInterstitial::OnTrophy(void* scene, void*)
{
    SceneInterstitial* self = FromTarget(scene);
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (!self || !resources)
        return 0;
    resources->ClearLoadQueue();
    resources->LoadSection("trophy");
    resources->WaitForLoading();
    self->TakeSelectedDay();
    SwitchTo("SCENE_TROPHY", "TRANSITION_DEFAULT");
    return 0;
}

// Returns true only for a cheat that was carried out. The cases that break have changed the
// progress and share the end of the function, which drops the record and refreshes the map; the
// menu cheat returns directly because it leaves the map.
bool SceneInterstitial::OnCheat(Qor2::GameNode* scene, int32_t id, const std::string&)
{
    auto* self = dynamic_cast<SceneInterstitial*>(scene);
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!self || !player)
        return false;
    switch (id) {
    case CHEAT_NEXT_DAY:
        player->AdvanceDay();
        break;
    case CHEAT_OPEN_ALL:
        // Both values are zero-based indices, hence the last restaurant and its last day.
        player->m_LastRestaurantIdx = kNumRestaurants - 1;
        player->m_LastDayIdx = kNumDaysPerRestaurant - 1;
        break;
    case CHEAT_MENU:
        if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager())
            resources->LoadSection("sceneselection");
        SwitchTo("SCENE_SELECTION", "TRANSITION_DEFAULT");
        return true;
    default:
        // The cut-scene cheat among them: known to the manager, never handled.
        return false;
    }
    self->m_EndLevelInfo.reset();
    self->Refresh();
    return true;
}
