/*
 * Runs the map scene between two days, with the calendar, the restaurant selection and the buttons
 * to the day, the shop and the trophies. Activate calls Refresh, which hands the player's position
 * and the last day's result to the parts and has LayoutButtons place them. With a result the parts
 * wait outside the screen while the overlay shows it; without one they stand at their resting
 * places. UpdateButtonHighlights decides which buttons deserve attention, and Update lets them
 * sparkle for a while.
 */
#include "game/scenes/SceneInterstitial.h"

#include "engine/app/CheatManager.h"
#include "engine/core/Application.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Button.h"
#include "engine/gui/SceneManager.h"
#include "engine/resources/ResourceManager.h"
#include "game/scenes/Background.h"
#include "game/scenes/Calender.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/EndLevelOverlay.h"
#include "game/scenes/RestaurantSelection.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneShop.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/InGameEffects.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Where the parts wait while the day's result is shown: the calendar right
// of the screen, the buttons below it, the bar lower by this much.
constexpr float kCalenderAwayX = 800.0f;
constexpr float kButtonsAwayY = 700.0f;
constexpr float kBarAwayDrop = 120.0f;
constexpr float kScreenHeight = 600.0f;

struct CheatWord {
    SceneInterstitial::CheatId id;
    const char* name;
    // No word ends in another, so each typed word matches only itself.
    const char* word;
};

const CheatWord kCheatWords[] = {
    { SceneInterstitial::CHEAT_OPEN_ALL, "open all", "openup" },
    { SceneInterstitial::CHEAT_NEXT_DAY, "next day", "nextdaynow" },
    { SceneInterstitial::CHEAT_MENU, "menu", "gotothemainmenu" },
    { SceneInterstitial::CHEAT_CUT_SCENE, "cut-scene", "showcutscene" },
};

boost::shared_ptr<Qor2::CheatManager> Cheats()
{
    const boost::shared_ptr<Qor2::Application> application = g_Application;
    return application ? application->GetCheatManager() : nullptr;
}

} // namespace

SceneInterstitial::SceneInterstitial(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
{
}

SceneInterstitial::~SceneInterstitial() = default;

// The place on the map for the player's restaurant. The introductory one is not on the map and
// counts as the first, as does having no player; other indexes are held between 0 and
// kNumRestaurants - 1.
int32_t SceneInterstitial::CurrentMapRestaurant()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const int32_t restaurant = player ? player->GetCurrentRestaurantIndex() : 0;
    if (restaurant == kIntroRestaurantIdx)
        return 0;
    return std::clamp(restaurant, 0, kNumRestaurants - 1);
}

// A negative selection means none, and then the player's current restaurant is shown.
int32_t SceneInterstitial::GetShownRestaurant() const
{
    return m_SelectedRestaurant >= 0 ? m_SelectedRestaurant : CurrentMapRestaurant();
}

void SceneInterstitial::CreateComponents()
{
    SceneBrunchley::CreateComponents();
    // The career day's pictures load while the map is shown.
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager()) {
        resources->LoadSection("ingame");
        resources->LoadSection("scenegame");
    }
    // Cast to GameNode before it becomes a void pointer: the callback can only cast back to the
    // very type that went in, and the address of another base may differ.
    void* self = static_cast<Qor2::GameNode*>(this);
    if (auto* start = FindSceneChild<Qor2::Button>(this, "BUTTON_START"))
        start->SetMethod(self, &SceneInterstitial::OnStart);
    if (auto* shop = FindSceneChild<Qor2::Button>(this, "BUTTON_SHOP"))
        shop->SetMethod(self, &SceneInterstitial::OnShop);
    if (auto* trophy = FindSceneChild<Qor2::Button>(this, "BUTTON_TROPHY"))
        trophy->SetMethod(self, &SceneInterstitial::OnTrophy);
    // A part missing from the scene's data leaves its pointer null, which is why Refresh and
    // LayoutButtons test each before use.
    m_Overlay = FindSceneChild<EndLevelOverlay>(this, "LEVEL_END_OVERLAY");
    m_Calender = FindSceneChild<Calender>(this, "CALENDER");
    if (m_Calender)
        m_Calender->SetMethod(self, &SceneInterstitial::OnDayChanged);
    m_RestaurantSelection = FindSceneChild<RestaurantSelection>(this, "RESTAURANT_SELECTION");
    if (m_RestaurantSelection)
        m_RestaurantSelection->SetMethod(self, &SceneInterstitial::OnRestaurantChanged);
    m_Background = FindSceneChild<Background>(this, "BACKGROUND");
    if (m_Background)
        m_Background->SetScene(this);
}

bool SceneInterstitial::Activate()
{
    const bool activated = SceneBrunchley::Activate();
    // Uses m_EndLevelInfo, so a result to be shown has to be set before the scene is activated.
    Refresh();
    for (const char* name : { "BUTTON_SHOP", "BUTTON_TROPHY" }) {
        if (Qor2::GameNode* button = FindChild(name, true))
            button->RemoveAllChildren();
    }
    // A highlight from an earlier visit does not carry on; UpdateButtonHighlights has to start a
    // new one.
    m_HighlightFlags = 0;
    m_HighlightTimer = 0;
    m_SparkleTimer = 0;
    RegisterCheats();
    return activated;
}

void SceneInterstitial::RegisterCheats()
{
    const boost::shared_ptr<Qor2::CheatManager> cheats = Cheats();
    if (!cheats)
        return;
    for (const CheatWord& cheat : kCheatWords)
        cheats->RegisterCheat(cheat.name, cheat.word, &SceneInterstitial::OnCheat, cheat.id, this, 0);
}

void SceneInterstitial::Deactivate()
{
    if (const boost::shared_ptr<Qor2::CheatManager> cheats = Cheats())
        cheats->RemoveCheats(this);
    m_SelectedRestaurant = -1;
    // The result is shown for one visit. Without this the next one would again begin with the
    // parts outside the screen.
    m_EndLevelInfo.reset();
    if (Qor2::Dialog* hint = FindDialog("DIALOG_HINT"))
        CloseDialog(hint);
    SceneBrunchley::Deactivate();
    // The section goes last, after the base class has closed the scene that uses its pictures.
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager())
        resources->UnloadSection(kSection);
}

void SceneInterstitial::Refresh()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // The selection starts from m_LastRestaurantIdx, while the calendar, the progress and the
    // background below take the current restaurant. The two can differ.
    m_SelectedRestaurant = player ? std::min(player->m_LastRestaurantIdx, kNumRestaurants - 1) : 0;
    const int32_t restaurant = CurrentMapRestaurant();
    if (m_Calender)
        m_Calender->Refresh(restaurant, player ? player->GetCurrentDayIndex() : 0, m_EndLevelInfo);
    if (m_RestaurantSelection)
        m_RestaurantSelection->ShowProgress(restaurant);
    if (m_Background)
        m_Background->Initialize(restaurant);
    if (m_Overlay)
        m_Overlay->Show(m_EndLevelInfo);
    LayoutButtons();
}

// Writes x and y only when both are there. Otherwise it reports the missing place and returns
// false, and the caller leaves the part where it stands.
bool SceneInterstitial::ReadRestingPlace(const char* name, float& x, float& y) const
{
    const boost::shared_ptr<Qor2::PropertyNode>& definition = GetPropertyNode();
    const boost::shared_ptr<Qor2::PropertyNode> place = definition ? definition->GetPropertyNode(name) : nullptr;
    if (!place || !place->HasProperty("x") || !place->HasProperty("y")) {
        ReportMissingSceneData(std::string("The resting place ") + name + " of SCENE_INTERSTITIAL");
        return false;
    }
    x = place->GetPropertyValue("x")->GetFloat();
    y = place->GetPropertyValue("y")->GetFloat();
    return true;
}

// Puts everything at its starting place for the visit, outside the screen if there is a result to
// show first. It moves nothing gradually.
void SceneInterstitial::LayoutButtons()
{
    const bool record = m_EndLevelInfo != nullptr;
    auto* start = FindSceneChild<Qor2::Button>(this, "BUTTON_START");
    auto* shop = FindSceneChild<Qor2::Button>(this, "BUTTON_SHOP");
    auto* trophy = FindSceneChild<Qor2::Button>(this, "BUTTON_TROPHY");
    auto* bar = FindSceneChild<Qor2::Sprite>(this, "GUIBAR");
    // A slide still running would carry a node away from the place set below, so the modifiers go
    // first.
    for (Qor2::Sprite* node : std::initializer_list<Qor2::Sprite*> { start, shop, trophy, bar }) {
        if (node)
            node->RemoveModifiers();
    }
    if (start) {
        start->SetClickableState(true);
        const char* picture = !record ? "BUTTON_BEGIN"
            : m_EndLevelInfo->m_Won   ? "BUTTON_CONTINUE"
                                      : "BUTTON_PLAY_AGAIN";
        if (const auto image = FindSceneImage(picture, kSection))
            start->SetResourceImage(image);
    }
    if (shop)
        shop->SetEnabled(IsShopOpen());
    if (trophy)
        trophy->SetClickableState(true);
    float x = 0.0f;
    float y = 0.0f;
    if (m_RestaurantSelection) {
        // With a result the selection waits just above the screen: a height of 200 puts it at y
        // -200.
        if (ReadRestingPlace("restaurant_selection_pos", x, y))
            m_RestaurantSelection->SetPosition(x, record ? -m_RestaurantSelection->GetHeight() : y);
        m_RestaurantSelection->SetEnabled(true);
    }
    if (m_Calender) {
        if (ReadRestingPlace("calender_pos", x, y))
            m_Calender->SetPosition(record ? kCalenderAwayX : x, y);
        m_Calender->SetEnabled(true);
    }
    const boost::shared_ptr<Qor2::PropertyNode>& definition = GetPropertyNode();
    if (definition && definition->HasProperty("buttons_y")) {
        const float buttonsY = record ? kButtonsAwayY : definition->GetPropertyValue("buttons_y")->GetFloat();
        for (Qor2::Sprite* button : std::initializer_list<Qor2::Sprite*> { start, shop, trophy }) {
            if (button)
                button->SetY(buttonsY);
        }
    } else {
        ReportMissingSceneData("The key buttons_y of SCENE_INTERSTITIAL");
    }
    // A bar 100 high rests at 600 - 100 = 500. With a result it stands at 620, below the visible
    // 600.
    if (bar)
        bar->SetY(kScreenHeight - bar->GetHeight() + (record ? kBarAwayDrop : 0.0f));
    if (trophy)
        trophy->SetEnabled(true);
}

// In restaurant 0 the shop opens when the last day index reaches 2, so it is closed at 1. With a
// later restaurant it is open whatever the day.
bool SceneInterstitial::IsShopOpen()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player && (player->m_LastRestaurantIdx != 0 || player->m_LastDayIdx >= 2);
}

bool SceneInterstitial::HasUnseenTrophy()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const BrunchleyTrophyManager* trophies = player ? player->GetTrophyManager() : nullptr;
    // Without a player or a trophy manager the condition fails at once and the answer is false.
    for (int32_t i = 0; trophies && i < trophies->GetNumTrophies(); ++i) {
        if (trophies->IsAwarded(i) && !trophies->GetTrophy(i)->IsShown())
            return true;
    }
    return false;
}

// Works out the flags anew from the trophies and the shop, then starts the timers if there is
// something to highlight. The flags are cleared first, so a reason that has gone no longer makes
// its button sparkle.
void SceneInterstitial::UpdateButtonHighlights()
{
    m_HighlightFlags = 0;
    if (HasUnseenTrophy())
        m_HighlightFlags |= kTrophyHighlight;
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (player && IsShopOpen()) {
        const int32_t restaurant = player->GetCurrentRestaurantIndex();
        const std::vector<int32_t> prices = SceneShop::ReadCurrentPrices(*player);
        for (size_t i = 0; i < prices.size(); ++i) {
            // The position in the price list is also the upgrade's index. One upgrade that is not
            // owned and costs no more than the credits is enough, so the search stops there.
            if (!player->HasUpgradeByIdx(restaurant, static_cast<int32_t>(i))
                && prices[i] <= player->m_DecorationCredits) {
                m_HighlightFlags |= kShopHighlight;
                break;
            }
        }
    }
    if (m_HighlightFlags != 0) {
        m_HighlightTimer = kHighlightTime;
        // Makes the first sparkle come with the next update instead of after a whole interval: 16
        // ms later the timer is at -15, the clouds appear and the timer is set to
        // kSparkleInterval.
        m_SparkleTimer = 1;
    }
}

void SceneInterstitial::Update(int32_t elapsedMs)
{
    SceneBrunchley::Update(elapsedMs);
    if (m_SparkleTimer > 0) {
        m_SparkleTimer -= elapsedMs;
        if (m_SparkleTimer <= 0) {
            if (m_HighlightFlags & kShopHighlight)
                CreateSparkleCloud(dynamic_cast<Qor2::Sprite*>(FindChild("BUTTON_SHOP", true)));
            if (m_HighlightFlags & kTrophyHighlight)
                CreateSparkleCloud(dynamic_cast<Qor2::Sprite*>(FindChild("BUTTON_TROPHY", true)));
            // Starts a full interval again; time beyond zero is not carried over, so a long frame
            // gives one cloud for each button and not several.
            m_SparkleTimer = kSparkleInterval;
        }
    }
    if (m_HighlightTimer > 0) {
        m_HighlightTimer -= elapsedMs;
        if (m_HighlightTimer <= 0) {
            // Clearing the sparkle timer as well stops the clouds for good, because the block
            // above runs only while it is above 0.
            m_HighlightFlags = 0;
            m_HighlightTimer = 0;
            m_SparkleTimer = 0;
        }
    }
}

Qor2::BaseObject* SceneInterstitial::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneInterstitial(node, Qor2::GetApplicationSceneManager());
}
