// The day's script classes (grid and nodes, the managers, tasks, the
// profile, the level and the playing scene) as a day script uses them on the
// sample career day. The scenarios are written in Lua (DayScriptClasses.lua
// beside this file); this starts the day, calls each one and reads what the
// API itself does not show.
#include "tests/game/scenes/CareerDayTestSupport.h"

#include "game/scenes/SceneGame.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/service/Bubble.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/world/DialogHint.h"
#include "game/world/B2Object.h"
#include "game/world/B2ObjectDesc.h"
#include "game/world/B2Task.h"
#include "game/world/GenericTasks.h"
#include "game/world/GridNode.h"
#include "game/world/HintManager.h"

#include <boost/make_shared.hpp>
#include <luabind/luabind.hpp>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using CareerDayTesting::CareerDay;

std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}

// The scripts hold tasks weakly; these keep the probes' tasks alive.
std::vector<boost::shared_ptr<B2Task>>& HeldTasks()
{
    static std::vector<boost::shared_ptr<B2Task>> tasks;
    return tasks;
}

void Check(bool ok, const std::string& what)
{
    if (!ok)
        Failures().push_back(what);
}

// The hint of the open hint window; -1 without one.
int32_t HintShown()
{
    const Qor2::Scene* scene = GetCurrentGameScene();
    const auto* dialog = scene ? dynamic_cast<const DialogHint*>(scene->FindDialog(SceneGame::kHintDialog)) : nullptr;
    return dialog ? dialog->GetHintId() : -1;
}

bool ShouldShowHint(int32_t hint)
{
    return GetCurrentPlayer()->ShouldShowHint(hint);
}

CheckedRef<GridNode> WorkNodeOf(B2Object& object)
{
    return MakeCheckedRef(object.GetWorkNode());
}

std::string ObjectId(const B2Object& object)
{
    return object.GetObjectIdName();
}

B2ObjectDesc TableDescription(const std::string& filename, int32_t x, int32_t y)
{
    B2ObjectDesc description;
    description.SetFilename(filename);
    description.SetGridX(x);
    description.SetGridY(y);
    return description;
}

CheckedRef<B2Task> NewTask(Actor* owner, GridNode* workNode)
{
    auto task = boost::make_shared<FunctionTask>(std::function<void()>(), 0, workNode);
    task->SetOwner(owner);
    HeldTasks().push_back(task);
    return MakeCheckedRef<B2Task>(task.get());
}

// A balloon in the day's overlay layer, as a gathering one stands.
CheckedRef<Bubble> NewBalloon()
{
    auto* balloon = new Bubble();
    Qor2::GameNode::SetParent(balloon, GetRunningLevel()->GetLayer(GAMELAYER_OVERLAY));
    return MakeCheckedRef(balloon);
}

bool SeenIntro()
{
    return GetCurrentPlayer()->m_SeenIntro;
}

void UnlockUpgrade(int32_t restaurant, int32_t upgrade)
{
    GetCurrentPlayer()->m_Upgrades[restaurant][upgrade].unlocked = true;
}

class DayScriptClasses : public CareerDay {
protected:
    void TearDown() override
    {
        HeldTasks().clear();
        CareerDay::TearDown();
    }

    // The sample day, open, with the probes and the scenarios loaded.
    void StartDay(int32_t day = 0)
    {
        Failures().clear();
        ASSERT_NO_FATAL_FAILURE(Start(day));
        ASSERT_NE(m_Scene->GetLevel(), nullptr) << m_Log;
        // The game's start makes it; the shut-down lets it go.
        CreateHintManager();
        luabind::module(g_ScriptLuaState)[luabind::def("check", &Check), luabind::def("hintShown", &HintShown),
            luabind::def("shouldShowHint", &ShouldShowHint), luabind::def("workNodeOf", &WorkNodeOf),
            luabind::def("objectId", &ObjectId), luabind::def("tableDescription", &TableDescription),
            luabind::def("newTask", &NewTask), luabind::def("newBalloon", &NewBalloon),
            luabind::def("seenIntro", &SeenIntro), luabind::def("unlockUpgrade", &UnlockUpgrade)];
        const std::string file = TestSupport::SourceFolder() + "/tests/game/script/DayScriptClasses.lua";
        ASSERT_EQ(0, luaL_dofile(g_ScriptLuaState, file.c_str())) << lua_tostring(g_ScriptLuaState, -1);
    }

    // Calls the scenario; its failures and a script error fail the test.
    void Run(const std::string& name)
    {
        lua_getglobal(g_ScriptLuaState, name.c_str());
        if (lua_pcall(g_ScriptLuaState, 0, 0, 0) != 0) {
            ADD_FAILURE() << name << " stopped: " << lua_tostring(g_ScriptLuaState, -1);
            lua_pop(g_ScriptLuaState, 1);
        }
        for (const std::string& failure : Failures())
            ADD_FAILURE() << name << ": " << failure;
        Failures().clear();
    }

    // The day's layout without the preset lines that name the file.
    void DropPresets(const std::vector<std::string>& files)
    {
        const std::string path = m_Data + "/career/layouts/restaurant_0.b2l";
        std::ifstream in(path);
        std::ostringstream kept;
        for (std::string line; std::getline(in, line);) {
            bool drop = false;
            for (const std::string& file : files)
                drop = drop || line.find("\"" + file + "\"") != std::string::npos;
            if (!drop)
                kept << line << '\n';
        }
        in.close();
        std::ofstream(path) << kept.str();
    }

    bool ScenePlayingForTheScript()
    {
        lua_getglobal(g_ScriptLuaState, "scenePlaying");
        EXPECT_EQ(0, lua_pcall(g_ScriptLuaState, 0, 1, 0));
        const bool playing = lua_toboolean(g_ScriptLuaState, -1);
        lua_pop(g_ScriptLuaState, 1);
        return playing;
    }
};

TEST_F(DayScriptClasses, GridNodesLieInsideTheGridAndAnswerTheirPlaceAndKind)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("gridNodeBounds");
    Run("gridNodePlaces");
}

TEST_F(DayScriptClasses, ACellTypeSetByTheScriptChangesThePaths)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("pathsThroughSetTypes");
}

TEST_F(DayScriptClasses, TheGridFindsItsSpecialCellsAndTheWorkCellsOfTheFixedObjects)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("gridLookups");
}

TEST_F(DayScriptClasses, AScriptOpensOnlyUnseenHintsAndThenPausesTheDay)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    ASSERT_TRUE(m_Scene->IsPlaying());
    Run("hintsOpenOnlyUnseen");
    EXPECT_FALSE(m_Scene->IsPlaying());
    // The window points from its top left corner at (100, 120): the same
    // offset on both axes, whatever the arrow's constant.
    const Qor2::Dialog* window = m_Scene->FindDialog(SceneGame::kHintDialog);
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(-20.0f, window->GetX() - window->GetY());
}

TEST_F(DayScriptClasses, AScriptNeverForcesAHintOutsidePlay)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    m_Scene->PauseGame();
    ASSERT_FALSE(m_Scene->IsPlaying());
    Run("hintNotForced");
}

TEST_F(DayScriptClasses, BothArrowFormsReachTheirOwnOffsets)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("arrowForms");
    EXPECT_TRUE(LogContains("placeArrow needs a game sprite")) << m_Log;
}

TEST_F(DayScriptClasses, ThePeopleManagerFindsAndMakesTheDaysPeople)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("peopleOfTheFirstDay");
}

TEST_F(DayScriptClasses, TheSecondDaysStaffAreFound)
{
    ASSERT_NO_FATAL_FAILURE(StartDay(1));
    Run("staffOfTheSecondDay");
}

TEST_F(DayScriptClasses, TheManagersMakeProductsAndFindAndAddObjects)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("productsAndObjects");
}

TEST_F(DayScriptClasses, ARestaurantWithoutAPlateOrATelephoneAnswersNil)
{
    DropPresets({ "chocolates.xml", "telephone.xml" });
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("missingObjects");
}

TEST_F(DayScriptClasses, TasksAnswerTheirPersonAndWorkCell)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("tasks");
}

TEST_F(DayScriptClasses, TheProfileAnswersAndKeepsWhatTheScriptSets)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("playerProfile");
}

TEST_F(DayScriptClasses, TheLevelHandsOutItsSixLayers)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("levelLayers");
}

TEST_F(DayScriptClasses, TheLevelKeepsTheBalloonTheScriptSetsWhileItStands)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    Run("levelBalloon");
}

TEST_F(DayScriptClasses, TheScriptSeesWhetherTheDayPlays)
{
    ASSERT_NO_FATAL_FAILURE(StartDay());
    ASSERT_TRUE(m_Scene->IsPlaying());
    EXPECT_TRUE(ScenePlayingForTheScript());
    m_Scene->PauseGame();
    ASSERT_FALSE(m_Scene->IsPlaying());
    EXPECT_FALSE(ScenePlayingForTheScript());
}

} // namespace
