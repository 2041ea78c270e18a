// The day's life in the playing scene: start, the script's hooks, unload.
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "game/scenes/SceneGame.h"
#include "game/script/ScriptManager.h"
#include "game/service/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/FactoryObjects.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

namespace {

// One of the day's three files, read from the data folder. A file that is
// missing or broken reads as empty (logged); false then.
bool LoadDayFile(Qor2::PropertyStore& store, const std::string& careerPath, const char* what)
{
    const std::string path = CareerFileInDataFolder(careerPath);
    if (store.LoadValidFile(path))
        return true;
    Qor2::DebugPrintf("The %s %s cannot be read\n", what, path.c_str());
    return false;
}

} // namespace

bool SceneGame::Activate()
{
    const bool centred = SceneBrunchley::Activate();
    StartDay();
    return centred;
}

void SceneGame::Deactivate()
{
    if (g_ScriptManager)
        g_ScriptManager->OnDeactivate();
    UnloadDay();
    ReleaseDayNodes();
    SceneBrunchley::Deactivate();
}

void SceneGame::StartDay()
{
    // The last day's level and its script state must be gone before the new
    // level opens its own.
    if (m_Level)
        UnloadDay();
    ReleaseDayNodes();
    m_DayTime = 0;
    m_DropMood = true;
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player) {
        Qor2::LogOutput("SceneGame", "no current player: no day starts\n");
        return;
    }
    UpgradeManager* upgrades = NewUpgradeManager();
    Qor2::PropertyStore restaurant;
    LoadDayFile(restaurant, player->GetRestaurantDescriptionPath(), "restaurant description");
    upgrades->Load(restaurant);

    if (m_LayoutPath.empty())
        m_LayoutPath = player->GetLayoutPath();
    Qor2::PropertyStore layout;
    LoadDayFile(layout, m_LayoutPath, "layout");
    const std::string dayName = "day_" + Qor2::IntToString(player->GetCurrentDayIndex());
    const boost::shared_ptr<Qor2::PropertyNode> dayNode = layout.GetPropertyNode(dayName);
    if (!dayNode) {
        Qor2::DebugPrintf(
            "The layout %s has no node %s; the day does not start\n", m_LayoutPath.c_str(), dayName.c_str());
        return;
    }
    Level* level = CreateObjectOf<Level>(dayNode, "The day's node " + dayName);
    if (!level) {
        Qor2::DebugPrintf("The day's node %s makes no level; the day does not start\n", dayName.c_str());
        return;
    }
    m_Level = level;

    Qor2::PropertyStore day;
    LoadDayFile(day, player->GetDayDescriptionPath(), "day description");
    level->ReadDifficultySettings(restaurant);
    level->ReadDaySettings(day);
    level->ReadKitchenArea(restaurant);
    // Nothing moves until the day's script starts the game or a cut-scene.
    level->SetLevelSuspended(true);
    Qor2::GameNode::SetParent(level, m_MainNode);

    CallOnLevelGlobals();
    CallOnLevelInited();
    if (BrunchleyPlayer* current = GetCurrentPlayer())
        current->m_TrophyManager->ResetDayCounters();
}

void SceneGame::UnloadDay()
{
    CloseAllDialogs();
    if (m_Level) {
        m_Level->CleanUpDay();
        SuspendDay(true);
        m_Level = nullptr;
    }
    m_Playing = false;
    m_PlayingMovie = false;
    m_StartingMovie = false;
    m_MovieSkipped = false;
    m_GameFinished = false;
    if (g_ScriptManager)
        g_ScriptManager->OnPause(true);
}

void SceneGame::StartGame()
{
}

void SceneGame::CallOnLevelGlobals()
{
    if (g_ScriptManager)
        g_ScriptManager->CallHook("onLevelGlobals");
}

void SceneGame::CallOnLevelInited()
{
    if (g_ScriptManager)
        g_ScriptManager->CallHook("onLevelInited");
}

void SceneGame::CallOnDayBegin()
{
    if (g_ScriptManager)
        g_ScriptManager->CallHook("onDayBegin");
}

void SceneGame::ReleaseDayNodes()
{
    m_MainNode->RemoveAllChildren();
}
