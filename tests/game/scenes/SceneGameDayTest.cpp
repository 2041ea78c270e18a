// A career day's life in the playing scene, over the sample data of restaurant 0.
#include "tests/game/scenes/CareerDayTestSupport.h"

#include "engine/core/Random.h"
#include "game/app/GameFloors.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/service/B2Person.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/world/DayService.h"
#include "game/world/Grid.h"
#include "tests/support/RowNames.h"
#include "tests/support/TestEnvironment.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

namespace {

using CareerDayTesting::CareerDay;

TEST_F(CareerDay, TheFirstDayStartsFromItsFilesRunsItsHooksInOrderAndOpensAtTheScriptsWord)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The scene makes itself the current one, which is how code without a pointer to it finds it.
    EXPECT_EQ(m_Scene, GetCurrentGameScene());
    Level* level = m_Scene->GetLevel();
    ASSERT_NE(level, nullptr) << m_Log;
    EXPECT_EQ(level->GetParent(), m_Scene->GetMainNode());
    // The order matters to the scripts: globals come first, then the built level, and the day's
    // begin last, once the store is open.
    EXPECT_EQ("onLevelGlobals onLevelInited onDayBegin ", HookTrace());

    // The day's script called "startGame" from "onLevelInited".
    EXPECT_FALSE(AnyLayerSuspended(*level));
    EXPECT_TRUE(level->IsDayStarted());
    EXPECT_TRUE(m_Scene->IsPlaying());
    EXPECT_EQ("restaurant", level->GetType());

    // day0.xml at normal difficulty, and the restaurant's kitchen.
    EXPECT_EQ(140, level->GetTargetScore());
    EXPECT_EQ(400, level->GetExpertScore());
    EXPECT_EQ(500, level->GetMaximumScore());
    EXPECT_EQ(3, level->GetDaySettings().traySize);
    EXPECT_EQ(6000, level->GetDaySettings().thinkTime);
    EXPECT_EQ(540, level->GetKitchenArea().x);
    EXPECT_EQ(300, level->GetKitchenArea().height);
    // The start creates the day's upgrades, so the pointer is checked before it is used.
    ASSERT_TRUE(g_UpgradeManager);
    EXPECT_TRUE(g_UpgradeManager->IsProductLocked(0, "CAKE"));
    EXPECT_EQ(11000, level->GetMoodDropTime());

    // The clock moves only with frames, so one has to run before the time can be above zero.
    Frame();
    EXPECT_GT(m_Scene->GetDayTime(), 0) << "the day's clock runs";
    EXPECT_FALSE(LogContains("Script error")) << m_Log;
}

TEST_F(CareerDay, TheDayBeginsForTheScriptOnlyWhenTheStoreOpens)
{
    // The second argument leaves the day-start sign standing. The level then counts as started,
    // because the script asked for it, while onDayBegin still waits for the store.
    ASSERT_NO_FATAL_FAILURE(Start(0, false));
    ASSERT_NE(m_Scene->GetLevel(), nullptr) << m_Log;
    ASSERT_TRUE(m_Scene->GetLevel()->IsDayStarted()) << "the script started the game";
    EXPECT_EQ("onLevelGlobals onLevelInited ", HookTrace()) << "the day-start sign still stands";
    OpenStore();
    ASSERT_TRUE(m_Scene->IsPlaying());
    EXPECT_EQ("onLevelGlobals onLevelInited onDayBegin ", HookTrace());
}

TEST_F(CareerDay, ADayWithoutItsOwnTimesTakesTheDefaultsAndOpensFromItsScript)
{
    // Removed before the start, because the scripts are read while the day is being built.
    std::filesystem::remove(m_Data + "/scripts/restaurants/restaurant_0_day1.lua");
    ASSERT_NO_FATAL_FAILURE(Start(1));
    Level* level = m_Scene->GetLevel();
    ASSERT_NE(level, nullptr) << m_Log;
    EXPECT_EQ(220, level->GetTargetScore());
    EXPECT_EQ(370, level->GetExpertScore());
    EXPECT_EQ(444, level->GetMaximumScore());
    EXPECT_EQ(4, level->GetDaySettings().traySize);
    // Day 0 has 6000 here. The -1 shows that this day gives no think time of its own.
    EXPECT_EQ(-1, level->GetDaySettings().thinkTime);
    // Without a script of its own nobody starts the game.
    EXPECT_TRUE(AnyLayerSuspended(*level));
    EXPECT_FALSE(m_Scene->IsPlaying());
    EXPECT_FALSE(level->IsDayStarted());
}

TEST_F(CareerDay, ADayTheLayoutLacksIsLeftForTheMapWithTheProfileUnchanged)
{
    // The day is described; only the layout lacks it.
    const std::string layoutPath = m_Data + "/career/layouts/restaurant_0.b2l";
    std::stringstream text;
    // The temporary stream lives to the end of the statement, which is long enough for the whole
    // file to be copied.
    text << std::ifstream(layoutPath).rdbuf();
    std::string layout = text.str();
    // The closing quote belongs to the search text, so an id that merely begins with day_5 does
    // not match.
    const size_t first = layout.find("<Level id=\"day_5\"");
    ASSERT_NE(first, std::string::npos);
    // Cuts from the opening tag through the end of the next closing tag. The length is the closing
    // tag's position plus its own length, less the start. The rest of the layout stays valid, so
    // only the missing node can stop the day.
    layout.erase(first, layout.find("</Level>", first) + std::strlen("</Level>") - first);
    // The temporary stream closes, and so writes everything out, at the end of this statement,
    // before the start reads the layout.
    std::ofstream(layoutPath) << layout;
    ASSERT_NO_FATAL_FAILURE(Start(5));
    EXPECT_EQ(m_Scene->GetLevel(), nullptr);
    EXPECT_EQ(m_Scene->GetMainNode()->GetFirstChild(), nullptr) << "no half-built level";
    // The refused day leaves no script manager behind either, so nothing of it can go on running.
    EXPECT_FALSE(g_ScriptManager);
    EXPECT_TRUE(LogContains("The layout data/career/layouts/restaurant_0.b2l has no node day_5")) << m_Log;
    EXPECT_TRUE(LogContains("Day 5 of restaurant 0 cannot be played; back to the map")) << m_Log;
    // The player stays on the day that failed and can try it again from the map.
    EXPECT_EQ(5, GetCurrentPlayer()->GetCurrentDayIndex());
    EXPECT_EQ(0, GetCurrentPlayer()->GetCurrentRestaurantIndex());
}

// A day whose scripts fail would never open: it is left for the map like a
// day whose files are broken.
struct BrokenDayScript {
    // Describes the row: it names the test and is what a failure prints.
    const char* what;
    const char* file;
    const char* text;
    // True adds the text to the end of the sample's script, so that everything before it still
    // runs. False puts the text in place of the whole file.
    bool appended;
    // Where the report points.
    const char* reported;
};

// GoogleTest finds this function by the argument's type and uses it to print the parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const BrokenDayScript& script, std::ostream* out)
{
    *out << script.what;
}

class BrokenDayScripts : public CareerDay, public testing::WithParamInterface<BrokenDayScript> { };

TEST_P(BrokenDayScripts, LeaveTheDayForTheMapWithTheProfileUnchanged)
{
    const BrokenDayScript& script = GetParam();
    // The stream is a temporary and closes with the statement, so the script is complete on disk
    // before the day starts.
    std::ofstream(m_Data + "/scripts/restaurants/" + script.file, script.appended ? std::ios::app : std::ios::trunc)
        << script.text;
    // Boxes from earlier tests would otherwise still be listed, and the last one could pass for
    // this day's.
    TestSupport::ClearShownMessageBoxes();
    ASSERT_NO_FATAL_FAILURE(Start(3));
    EXPECT_EQ(m_Scene->GetLevel(), nullptr);
    EXPECT_EQ(m_Scene->GetMainNode()->GetFirstChild(), nullptr) << "no half-built level";
    EXPECT_FALSE(g_ScriptManager);
    // The report has to name the broken file itself, also when that is one included by another
    // script.
    EXPECT_TRUE(LogContains(script.reported)) << m_Log;
    EXPECT_TRUE(LogContains("Day 3 of restaurant 0 cannot be played; back to the map")) << m_Log;
    const auto& boxes = TestSupport::ShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().caption, "This day cannot be played");
    EXPECT_EQ(3, GetCurrentPlayer()->GetCurrentDayIndex());
    EXPECT_EQ(0, GetCurrentPlayer()->GetCurrentRestaurantIndex());
}

INSTANTIATE_TEST_SUITE_P(Scripts, BrokenDayScripts,
    testing::Values(BrokenDayScript { "syntax error in the day's file", "restaurant_0_day3.lua",
                        "onLevelInited = openAtOnce\nfunction onDayBegin(", false, "restaurant_0_day3.lua:2:" },
        BrokenDayScript { "error while the restaurant's file runs", "restaurant_0.lua", "\nerror('no kitchen')\n", true,
            "restaurant_0.lua:" },
        BrokenDayScript { "syntax error in an included file", "campaign.lua", "\nfunction (\n", true, "campaign.lua:" },
        BrokenDayScript { "error in onLevelInited", "restaurant_0_day3.lua",
            "function onLevelInited()\n    error('no chairs')\nend\n", false, "restaurant_0_day3.lua:2: no chairs" }),
    TestSupport::RowsNamedBy(&BrokenDayScript::what));

TEST_F(CareerDay, TheDayEndsOnceWithItsRecordAndItsLevelStands)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Level* level = m_Scene->GetLevel();
    ASSERT_NE(level, nullptr);
    // 260 lies between the target of 140 and the expert target of 400, so the day is won without
    // reaching the expert score.
    m_Scene->AddMoney(260, false);
    // Marks the day as over, but the scene makes no record while the heroine is still among the
    // people, as the next frame shows.
    level->SetDayEnded();
    Frame();
    EXPECT_FALSE(m_Scene->GetEndLevelInfo()) << "the heroine is still in";
    // She walks out.
    g_PeopleManager->RemovePerson(g_PeopleManager->GetNorla());
    Frame();
    const boost::shared_ptr<EndLevelInfo> record = m_Scene->GetEndLevelInfo();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->m_Won);
    EXPECT_EQ(260, record->m_Money);
    EXPECT_EQ(140, record->m_Target);
    EXPECT_EQ(400, record->m_ExpertTarget);
    EXPECT_TRUE(record->m_IsFurthestDay);
    EXPECT_FALSE(record->m_OpensNextRestaurant);
    EXPECT_FALSE(m_Scene->IsPlaying());
    // The level is kept after the end with its layers suspended, so it can still be seen but no
    // longer plays.
    EXPECT_TRUE(AnyLayerSuspended(*level));
    EXPECT_TRUE(LogContains("Day 0 of restaurant 0 is over: money 260, target 140, expert 400, won")) << m_Log;

    // With the log emptied, a second ending in the next two frames would show as a new "is over"
    // line.
    m_Log.clear();
    Frame();
    Frame();
    // Compares the pointers, so a record made again with equal values would fail too.
    EXPECT_EQ(record, m_Scene->GetEndLevelInfo());
    EXPECT_FALSE(LogContains("is over")) << m_Log;
}

TEST_F(CareerDay, UnloadingClearsThePlayAndLeavingLetsTheDaysScriptsGo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(g_ScriptManager);
    // Keeps the last argument of onPause in a global. It starts as nil, which reads as false
    // below, so a hook that never ran fails the test.
    luaL_dostring(g_ScriptLuaState, "paused = nil function onPause(on) paused = on end");
    m_Scene->SetPlayingMovie(true);
    m_Scene->SetMovieSkipped(true);
    m_Scene->FinishGame();
    // Unloading pauses the script and drops the level, but the Lua state lives on, which is why
    // the global can be read afterwards. Deactivate is what closes it.
    m_Scene->UnloadDay();
    EXPECT_EQ(m_Scene->GetLevel(), nullptr);
    EXPECT_FALSE(
        m_Scene->IsPlaying() || m_Scene->IsPlayingMovie() || m_Scene->IsMovieSkipped() || m_Scene->IsGameFinished());
    // Pushes the value on the Lua stack; the pop two lines down takes it off again, so the stack
    // is left as it was found.
    lua_getglobal(g_ScriptLuaState, "paused");
    EXPECT_TRUE(lua_toboolean(g_ScriptLuaState, -1)) << "the script heard onPause(true)";
    lua_pop(g_ScriptLuaState, 1);

    m_Scene->Deactivate();
    EXPECT_FALSE(g_ScriptManager);
    EXPECT_EQ(g_ScriptLuaState, nullptr);
    EXPECT_EQ(m_Scene->GetMainNode()->GetFirstChild(), nullptr);
}

TEST_F(CareerDay, TheNextDayOfTheRestaurantReadsTheLayoutItKept)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Starts the payment chain on the first day, so that the zero at the end tells of a reset.
    GetCurrentPlayer()->m_TrophyManager->CheckPaymentChain();
    // A restaurant with descriptions but no layout of its own.
    std::filesystem::remove(m_Data + "/career/layouts/restaurant_4.b2l");
    // StartDay takes the restaurant from the player, so the index is changed before the new day is
    // started.
    GetCurrentPlayer()->SetCurrentRestaurantIndex(4);
    m_Scene->UnloadDay();
    m_Scene->StartDay();
    ASSERT_NE(m_Scene->GetLevel(), nullptr) << m_Log;
    // The layout file of restaurant 4 is gone, so the scene goes on with the one it read for
    // restaurant 0.
    EXPECT_EQ("data/career/layouts/restaurant_0.b2l", m_Scene->GetLayoutPath());
    EXPECT_EQ(0, GetCurrentPlayer()->m_TrophyManager->GetPaymentChain()) << "a new day's values";
}

struct MissingFloor {
    const char* what;
    // Takes one floor away just before the day is started.
    std::function<void()> disconnect;
    // The middle of the logged sentence; the test puts the common beginning and end around it.
    const char* logged;
};

// A program that never set the service or the script host would otherwise
// play a day with no tables, no heroine and no scripts: the day is not
// built, says what it lacks, and is left for the map.
TEST_F(CareerDay, ADayMissingAFloorItIsMadeOfIsLeftForTheMapNamingWhatIsMissing)
{
    const MissingFloor floors[] = {
        { "no day service", [] { SetDayService(nullptr); }, "without its day service (tables, people, tray)" },
        { "no script host", [] { SetScriptHostSource({}); }, "without its script host (the day's scripts)" },
    };
    // The first start has everything set and only brings up the scene. The starts inside the loop
    // are the ones under test.
    ASSERT_NO_FATAL_FAILURE(Start(3, false));
    for (const MissingFloor& floor : floors) {
        SCOPED_TRACE(floor.what);
        // The log and the boxes are emptied for each row, or the second row could pass on the
        // first row's report.
        m_Log.clear();
        TestSupport::ClearShownMessageBoxes();
        floor.disconnect();
        m_Scene->StartDay();
        // Sets both floors again before anything is checked, so an assertion that ends the test
        // early cannot leave the program without them.
        ConnectGameFloors();
        EXPECT_EQ(m_Scene->GetLevel(), nullptr);
        EXPECT_EQ(m_Scene->GetMainNode()->GetFirstChild(), nullptr) << "no half-built level";
        EXPECT_TRUE(
            LogContains(std::string("The day cannot be built ") + floor.logged + ", which the program did not set\n"))
            << m_Log;
        EXPECT_TRUE(LogContains("Day 3 of restaurant 0 cannot be played; back to the map")) << m_Log;
        ASSERT_FALSE(TestSupport::ShownMessageBoxes().empty());
        EXPECT_EQ(TestSupport::ShownMessageBoxes().back().caption, "This day cannot be played");
    }
    // Shows that the refusals above came from the missing floors and left nothing behind that
    // would stop the day.
    m_Scene->StartDay();
    EXPECT_NE(m_Scene->GetLevel(), nullptr) << "the same day with both floors set";
}

TEST_F(CareerDay, ScriptsReachTheDaysUpgradesAndThePlayersTrophiesOnlyWhileTheyLast)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ("true", Evaluate("getUpgradeManager():isProductLocked(0, 'CAKE')"));
    // The answer is a number, not a truth value: 1 before the upgrade is unlocked and 2 after it.
    // The entry unlocked in between is number 3 of restaurant 0.
    EXPECT_EQ("1", Evaluate("getUpgradeManager():hasUpgrade('DECO_CHRIStMASTREE_UPGRADE')"));
    GetCurrentPlayer()->m_Upgrades[0][3].unlocked = true;
    EXPECT_EQ("2", Evaluate("getUpgradeManager():hasUpgrade('DECO_CHRIStMASTREE_UPGRADE')"));
    // The setter is a statement, so it is wrapped in a function that is called at once and the
    // whole remains a single expression.
    EXPECT_EQ("true",
        Evaluate("(function() getUpgradeManager():setHeated(true) return getUpgradeManager():isHeated() end)()"));
    EXPECT_EQ("1", Evaluate("getUpgradeManager():getCounterTipMultiplier()"));

    // The count adds up over the calls. 499 is not enough and gives 1, one more makes 500 and
    // gives 0, and the call after that gives 2, so 0 comes only from the call that reaches the
    // goal.
    EXPECT_EQ("1", Evaluate("getBrunchleyTrophyManager():checkGrillProductsMade(499)"));
    EXPECT_EQ("0", Evaluate("getBrunchleyTrophyManager():checkGrillProductsMade(1)"));
    EXPECT_EQ("2", Evaluate("getBrunchleyTrophyManager():checkGrillProductsMade(1)"));
    // The 0 again stands for an award made by this very call, which the next line confirms by
    // name.
    EXPECT_EQ("0", Evaluate("getBrunchleyTrophyManager():checkSantasSecret()"));
    EXPECT_TRUE(GetCurrentPlayer()->m_TrophyManager->IsAwardedByName("SANTASSECRET"));

    // A manager kept by the script past the day's end is gone for it.
    ASSERT_EQ(0, luaL_dostring(g_ScriptLuaState, "kept = getUpgradeManager()"));
    // Replaces the manager while the script still holds the old one. The script's use of it must
    // end in an error text and not reach a destroyed object.
    NewUpgradeManager();
    EXPECT_NE(std::string::npos, Evaluate("kept:isHeated()").find("object no longer exists"));
}

TEST_F(CareerDay, TheGamesStartRunsThePlayersPopUpsAndItsEndReleasesTheDaysUpgrades)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const boost::shared_ptr<BrunchleyTrophyManager> trophies = GetCurrentPlayer()->m_TrophyManager;
    // Starting a day is not enough to run the pop-ups; the task becomes active only after the
    // game's own start and a frame.
    EXPECT_FALSE(trophies->GetPopupTask()->IsActive());
    m_Application->StartGame();
    Frame();
    EXPECT_TRUE(trophies->GetPopupTask()->IsActive());
    // Still there before the shutdown, so its absence afterwards is the shutdown's doing.
    ASSERT_TRUE(g_UpgradeManager);
    m_Application->Shutdown();
    EXPECT_FALSE(g_UpgradeManager);
}

TEST_F(CareerDay, TheSampleDaysGroupsComeAtTheirScheduledTimes)
{
    // Seeded before the start, so that whatever the day draws at random while it is built is the
    // same in every run.
    Qor2::SetRandomSeed(20061, 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    Level* level = m_Scene->GetLevel();
    ASSERT_NE(level, nullptr) << m_Log;
    ASSERT_TRUE(g_PeopleManager);
    // Eight entries: seven groups and a notification.
    std::vector<SpawnDescription> schedule(
        g_PeopleManager->GetSpawnDescriptions().begin(), g_PeopleManager->GetSpawnDescriptions().end());
    ASSERT_EQ(schedule.size(), 8u);
    EXPECT_TRUE(g_PeopleManager->HasNotification("rush"));
    // Scheduled times are scaled by this factor and cut to whole milliseconds. The loop repeats
    // that sum exactly, since a different rounding could put a record in the neighbouring frame.
    const float multiplier = level->GetSpawnTimeMultiplier();

    constexpr int32_t kFrameMs = 50;
    size_t released = 0;
    std::vector<std::string> arrivals;
    std::vector<std::string> secondOrder;
    // Starts as true, so the check at the end fails if the third group never came.
    bool thirdOrdersCoffee = true;
    // At most 3000 frames of 50 ms, 150 seconds of frame time, so a clock that stands still ends
    // in a failure and not in an endless loop.
    for (int frame = 0; frame < 3000 && released < schedule.size(); ++frame) {
        const int32_t before = m_Scene->GetDayTime();
        Frame(kFrameMs);
        const int32_t now = m_Scene->GetDayTime();
        // A loop and not a single test, as several records may fall due within one frame.
        while (released < schedule.size()
            && static_cast<int32_t>(multiplier * static_cast<float>(schedule[released].time)) <= now) {
            const SpawnDescription& record = schedule[released];
            // Together with the loop's condition this places the record inside the frame just run:
            // with the clock going from 1000 to 1050, it must be due from 1001 to 1050.
            EXPECT_GT(static_cast<int32_t>(multiplier * static_cast<float>(record.time)), before)
                << "entry " << released << " came late";
            ++released;
        }
        // Groups are numbered as they come; some may have left already.
        for (const auto& group : g_PeopleManager->GetGroups()) {
            // Numbers begin at 0, so the count of arrivals is the next number to expect. With two
            // noted, groups 0 and 1 are passed over and group 2 is added.
            if (group->GetNumber() < static_cast<int32_t>(arrivals.size()))
                continue;
            arrivals.push_back(group->GetSpawn().type);
            EXPECT_FALSE(group->GetMembers().empty());
            // Orders are noted on arrival, because the group may be gone by the time the loop
            // ends.
            if (group->GetNumber() == 1)
                secondOrder = group->GetSpawn().order;
            if (group->GetNumber() == 2)
                thirdOrdersCoffee = group->GetOrder()->HasProduct("COFFEE");
        }
        // Groups are made exactly when their records fall due.
        size_t groupsDue = 0;
        // Counted afresh each frame over all released records. The notification brings no group
        // and adds nothing, so the eight entries end at seven groups.
        for (size_t i = 0; i < released; ++i)
            groupsDue += schedule[i].place == SPAWN_PLACE_NOTIFICATION ? 0 : 1;
        // Fatal, so the run stops at the first frame where a group came early, late or not at all,
        // and the message gives that time.
        ASSERT_EQ(arrivals.size(), groupsDue) << "at " << now << " ms";
    }
    EXPECT_EQ(released, schedule.size());
    // It was waiting before the first frame and is gone once its time has passed.
    EXPECT_FALSE(g_PeopleManager->HasNotification("rush"));
    ASSERT_EQ(arrivals.size(), 7u);
    EXPECT_EQ(arrivals[0], "CUSTOMER_STUDENT");
    EXPECT_EQ(arrivals[3], "CUSTOMER_GRANNY");
    // The prescribed order, and the forbidden coffee.
    EXPECT_EQ(secondOrder, (std::vector<std::string> { "COFFEE", "BREAD_CHEESE" }));
    EXPECT_FALSE(thirdOrdersCoffee);
    EXPECT_FALSE(LogContains("Script error")) << m_Log;
    EXPECT_FALSE(LogContains("people description")) << m_Log;
}

TEST_F(CareerDay, TheFirstDayOpensWithTheHeroineComingInAtADoorAndWalkingToTheCounter)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(g_PeopleManager);
    B2Person* heroine = g_PeopleManager->GetNorla();
    ASSERT_NE(heroine, nullptr);
    GridNode* counter = g_Grid->GetCounterNode();
    ASSERT_NE(counter, nullptr);
    // Only an entry or exit will do; which of the doors she uses is left open.
    EXPECT_TRUE(g_Grid->IsEntryOrExitNode(heroine->GetGridNode()));
    EXPECT_LT(heroine->GetAlpha(), 1.0f) << "she comes in unseen";

    // "onDayBegin" sent her; she fades in as she steps off the door.
    bool walked = false;
    int32_t elapsed = 0;
    // Ends when she reaches the counter or after 60 seconds, so a heroine who is stuck fails the
    // check below and does not hang the test.
    for (; elapsed < 60000 && heroine->GetGridNode() != counter; elapsed += 50) {
        Frame(50);
        // Gathers over all frames, since she may already have stopped when the loop ends.
        walked = walked || heroine->IsWalking();
        // The counter grows after the body, so this is the seventh frame and 350 ms have run: just
        // past one step of 300 ms, by when she must be fully visible.
        if (elapsed == 300) {
            EXPECT_FLOAT_EQ(heroine->GetAlpha(), 1.0f);
        }
    }
    EXPECT_TRUE(walked);
    EXPECT_EQ(heroine->GetGridNode(), counter) << "after " << elapsed << " ms";
    // 5400 ms. A heroine who was put at the counter, or who hurried there, would arrive sooner.
    EXPECT_GE(elapsed, 18 * 300) << "at least 18 steps of 300 ms from the nearer door";
    EXPECT_FLOAT_EQ(heroine->GetAlpha(), 1.0f);
    // Reaching the node ends the loop, but the walk itself may finish only in the next frame, so
    // one more runs before she is expected to stand idle.
    Frame(50);
    EXPECT_FALSE(heroine->IsWalking());
    EXPECT_EQ(heroine->GetAnimation(), "IDLE");
    EXPECT_FALSE(LogContains("Script error")) << m_Log;
}

} // namespace
