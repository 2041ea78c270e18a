// The day's life in the playing scene: entering and leaving, start, the
// script's hooks, unload.
#include "engine/core/Application.h"
#include "engine/core/GameText.h"
#include "engine/core/MessageSender.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Button.h"
#include "engine/resources/ResourceManager.h"
#include "game/scenes/DayMusic.h"
#include "game/scenes/SceneGame.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/scenes/DialogMenu.h"
#include "game/shell/FactoryObjects.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

namespace {

// One of the day's three files, read from the data folder; false, logged,
// when it is missing or broken.
bool LoadDayFile(Qor2::PropertyStore& store, const std::string& careerPath, const char* what)
{
    // The career path is turned into one inside the data folder first, and the log shows that full
    // path.
    const std::string path = CareerFileInDataFolder(careerPath);
    if (store.LoadValidFile(path))
        return true;
    Qor2::DebugPrintf("The %s %s cannot be read\n", what, path.c_str());
    return false;
}

// What the player reads when a day cannot be played.
constexpr const char* kDayBrokenCaption = "CTEXT_DAY_BROKEN_HEADER";
constexpr const char* kDayBrokenText = "CTEXT_DAY_BROKEN";

// A hook that builds the day: true when it is absent or ran through.
bool CallBuildingHook(const char* name)
{
    // A day need not define the hook: with no script host or no such function the test stops early
    // and counts as success. False means that an existing hook failed.
    return !g_ScriptHost || !g_ScriptHost->IsFunction(name) || g_ScriptHost->CallHook(name);
}

void SetVerticalSync(bool on)
{
    if (const boost::shared_ptr<Qor2::Renderer> renderer = Qor2::AppRenderer())
        renderer->SetVerticalSync(on);
}

} // namespace

// Brings the scene up in an order Deactivate undoes: the scene listens for messages before the day
// starts, and the cheats come last, when there is a day to act on. Vertical sync stays off until
// Deactivate.
bool SceneGame::Activate()
{
    SetVerticalSync(false);
    const bool centred = SceneBrunchley::Activate();
    m_Paused = false;
    // Usable once the restaurant opens or a cut-scene's bars go.
    if (m_MenuButton) {
        m_MenuButton->SetEnabled(true);
        m_MenuButton->SetClickable(false);
    }
    if (m_SkipButton) {
        m_SkipButton->SetAlpha(0.0f);
        m_SkipButton->SetTag(0);
        m_SkipButton->SetClickable(false);
    }
    if (const boost::shared_ptr<Qor2::MessageSender> bus = Qor2::AppMessageSender())
        bus->AddNodeListener(this);
    StartDay();
    RegisterCheats();
    return centred;
}

void SceneGame::Deactivate()
{
    // The script host is told first, while the level and its nodes still exist.
    if (g_ScriptHost)
        g_ScriptHost->OnDeactivate();
    RemoveCheats();
    SetVerticalSync(true);
    UnloadDay();
    ReleaseDayNodes();
    if (const boost::shared_ptr<Qor2::MessageSender> bus = Qor2::AppMessageSender())
        bus->RemoveListener(this);
    // The pictures go after UnloadDay and ReleaseDayNodes have taken down the nodes of the day.
    // The restaurant's section is empty when no day was ever started.
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager()) {
        resources->UnloadSection("characters");
        resources->UnloadSection("customers");
        if (!m_RestaurantSection.empty())
            resources->UnloadSection(m_RestaurantSection);
    }
    m_RestaurantSection.clear();
    SceneBrunchley::Deactivate();
}

// Builds and opens the player's current day. It clears what is left of the day before, resets the
// day's state, builds the level and runs the two building hooks; a failure on the way leads to
// LeaveUnbuiltDay. Without a player it only logs.
void SceneGame::StartDay()
{
    // The last day's level and its script state must be gone before the new
    // level opens its own.
    if (m_Level)
        UnloadDay();
    ReleaseDayNodes();
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player) {
        Qor2::LogOutput("SceneGame", "no current player: no day starts\n");
        return;
    }
    StartDayMusic(player->GetCurrentGameMode(), player->GetCurrentRestaurantIndex());
    m_DayTime = 0;
    m_Closed = false;
    m_DropMood = true;
    m_ClockWarning = false;
    // Kept in a member because the player's restaurant may change before Deactivate unloads the
    // section, as it does in SceneGameIntro::EndDay.
    m_RestaurantSection = player->GetCurrentResourceSection();
    if (!BuildLevel()) {
        // BuildLevel sets m_Level after its last failing return, so there is no new level to
        // unload here.
        LeaveUnbuiltDay();
        return;
    }
    // The day's scripts open the restaurant: when they failed, or the day
    // lacks a floor it is made of, it never opens.
    if (!m_Level->IsComplete() || !m_Level->AreDayScriptsLoaded() || !CallOnLevelGlobals() || !CallOnLevelInited()) {
        // Here the level already hangs in the scene and its scripts may have run in part, so it
        // has to be taken down before leaving.
        UnloadDay();
        ReleaseDayNodes();
        LeaveUnbuiltDay();
        return;
    }
    // The counters restart after the hooks have run through; a day that fails earlier leaves them
    // as they were.
    if (BrunchleyPlayer* current = GetCurrentPlayer())
        current->m_TrophyManager->ResetDayCounters();
    if (g_WorkerTray)
        g_WorkerTray->SetVisible(true);
}

// Needs a current player, which StartDay has checked. Returns false, with the reason logged, when
// a file, the day's node or the level itself cannot be had.
bool SceneGame::BuildLevel()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    UpgradeManager* upgrades = NewUpgradeManager();
    Qor2::PropertyStore restaurant;
    const bool restaurantRead
        = LoadDayFile(restaurant, player->GetRestaurantDescriptionPath(), "restaurant description");
    upgrades->Load(restaurant);

    // A path that is already set wins, so starting again keeps the same layout.
    if (m_LayoutPath.empty())
        m_LayoutPath = player->GetLayoutPath();
    Qor2::PropertyStore layout;
    Qor2::PropertyStore day;
    const bool layoutRead = LoadDayFile(layout, m_LayoutPath, "layout");
    const bool dayRead = LoadDayFile(day, player->GetDayDescriptionPath(), "day description");
    // Tested after all three reads, so one attempt logs each file that cannot be read.
    if (!restaurantRead || !layoutRead || !dayRead)
        return false;

    // The index counts from 0, so the first day is the node "day_0".
    const std::string dayName = "day_" + Qor2::IntToString(player->GetCurrentDayIndex());
    const boost::shared_ptr<Qor2::PropertyNode> dayNode = layout.GetPropertyNode(dayName);
    if (!dayNode) {
        Qor2::DebugPrintf("The layout %s has no node %s\n", m_LayoutPath.c_str(), dayName.c_str());
        return false;
    }
    Level* level = CreateObjectOf<Level>(dayNode, "The day's node " + dayName + " of " + m_LayoutPath);
    if (!level) {
        Qor2::DebugPrintf("The node %s of the layout %s makes no level\n", dayName.c_str(), m_LayoutPath.c_str());
        return false;
    }
    m_Level = level;
    level->ReadDifficultySettings(restaurant);
    level->ReadDaySettings(day);
    level->ReadKitchenArea(restaurant);
    // Nothing moves until the day's script starts the game or a cut-scene.
    level->SetLevelSuspended(true);
    // The level joins the scene last, with its settings read and already suspended.
    Qor2::GameNode::SetParent(level, m_MainNode);
    return true;
}

// Tells the player and leaves the scene. The introductory restaurant goes back to the main menu,
// the others to the map.
void SceneGame::LeaveUnbuiltDay()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const bool intro = player && player->GetCurrentRestaurantIndex() == kIntroRestaurantIdx;
    Qor2::DebugPrintf("Day %d of restaurant %d cannot be played; back to the %s\n",
        player ? player->GetCurrentDayIndex() : 0, player ? player->GetCurrentRestaurantIndex() : 0,
        intro ? "main menu" : "map");
    Qor2::ShowMessageBox(Qor2::GetText(kDayBrokenText), Qor2::GetText(kDayBrokenCaption));
    if (intro)
        GoToSelection();
    else
        GoToInterstitial();
}

// Ends the day whatever state it is in, and also works without a level. It leaves the nodes in the
// scene, so its callers follow it with ReleaseDayNodes.
void SceneGame::UnloadDay()
{
    for (const char* name : { DialogMenu::kStopQuestion, DialogMenu::kMapQuestion, kMenuDialog }) {
        if (Qor2::Dialog* dialog = FindDialog(name))
            CloseDialog(dialog);
    }
    CloseAllDialogs();
    if (m_Level) {
        // Cleaning up and suspending both come before m_Level is cleared, since afterwards the
        // scene has no level to reach.
        m_Level->CleanUpDay();
        SuspendDay(true);
        m_Level = nullptr;
    }
    // No cut-scene outlives its day: the cover and bars go at once and the
    // menu button follows the play.
    HideBlack(false);
    // HideBars reads m_Playing to set the menu button, so moving the resets below above this call
    // would change the button's state.
    HideBars(false);
    FinishSnowStormOverlay();
    m_Playing = false;
    m_WasPlaying = false;
    m_PlayingMovie = false;
    m_StartingMovie = false;
    m_MovieSkipped = false;
    m_GameFinished = false;
    // A dialog still waiting from this day must not open in the next one.
    m_QueuedDialog.clear();
    m_MenuRequested = false;
    if (g_ScriptHost)
        g_ScriptHost->OnPause(true);
}

// Does nothing in this class. The script's startGame and QStartGame call it, and a derived scene
// overrides it to open its restaurant.
void SceneGame::StartGame()
{
}

bool SceneGame::CallOnLevelGlobals()
{
    return CallBuildingHook(ScriptHooks::kOnLevelGlobals);
}

bool SceneGame::CallOnLevelInited()
{
    return CallBuildingHook(ScriptHooks::kOnLevelInited);
}

// The result is dropped, unlike that of the two building hooks, so a failing script does not stop
// the day here.
void SceneGame::CallOnDayBegin()
{
    if (g_ScriptHost)
        g_ScriptHost->CallHook(ScriptHooks::kOnDayBegin);
}

void SceneGame::ReleaseDayNodes()
{
    m_MainNode->RemoveAllChildren();
    if (m_OverlayNode)
        m_OverlayNode->RemoveAllChildren();
    // These four were children of the overlay node. Left set, they would point at removed nodes,
    // and ShowBars, NewCover and StartSnowStormOverlay would take them for present and build
    // nothing.
    m_Cover = nullptr;
    m_SnowStormOverlay = nullptr;
    m_TopBar = nullptr;
    m_BottomBar = nullptr;
}

// Ends the play but keeps m_Level, so the result can still be read. UnloadDay later calls
// CleanUpDay on the same level, which therefore has to bear a second call.
void SceneGame::StopDay()
{
    if (m_Level)
        m_Level->CleanUpDay();
    m_Playing = false;
    m_WasPlaying = false;
    if (const BrunchleyPlayer* player = GetCurrentPlayer())
        SetEndedDay(player->GetCurrentRestaurantIndex(), player->GetCurrentDayIndex());
}
