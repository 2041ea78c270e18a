// The sample day's grid and objects as the game builds them from the
// sample manifest, layout and presets.
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/core/PlayerManager.h"
#include "engine/scene/TaskTickUpdate.h"
#include "engine/graphics/Image.h"
#include "engine/gui/Label.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/script/ScriptManager.h"
#include "game/service/Appliance.h"
#include "game/service/B2Person.h"
#include "game/service/Cookbook.h"
#include "game/service/Counter.h"
#include "game/service/Norla.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/service/Slot.h"
#include "game/service/Table.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/app/GameTypes.h"
#include "game/world/B2Object.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/service/QueueManager.h"
#include "game/service/ProductTask.h"
#include "game/world/UpgradeManager.h"

#include <lua.hpp>

#include <algorithm>

namespace {

// Builds days 0 and 1 of the sample restaurant and checks what stands where, what can be reached
// and what a click sets going. SetUp makes a current player, loads the restaurant's upgrades and
// adds the career scene; MakeDay then turns one day of the layout file into a level. From there
// the tests read the day through globals such as g_Grid, g_ObjectManager and g_QueueManager, and
// move time on by ticking the level's tree. A test that builds both days takes the first level out
// of the scene before it makes the second.
class SampleDayObjects : public GameDialogTesting::GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        // The player is chosen by name, so it has to be added first. GetCurrentPlayer depends on
        // this choice when the kitchen test sets the day.
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        Qor2::PropertyStore restaurant("career/descriptions/career0/restaurant.xml");
        // A failed load leaves SetUp at once with career still null. The test body is then
        // skipped, but TearDown still runs and has to cope with that.
        ASSERT_TRUE(restaurant.Load());
        NewUpgradeManager()->Load(restaurant);
        career = day.AddScene(game->GetSceneManager());
    }

    void TearDown() override
    {
        // The plain pointer is dropped before the day is released, and the day before the game
        // fixture it was built on is torn down.
        career = nullptr;
        day.Release();
        GameDialogFixture::TearDown();
    }

    Level* MakeDay(int32_t index)
    {
        Qor2::PropertyStore layout("career/layouts/restaurant_0.b2l");
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // pointer does not allow.
        EXPECT_TRUE(layout.Load());
        // The node's name is made from the index, so 1 picks "day_1".
        return day.MakeLevel(layout.GetPropertyNode("day_" + std::to_string(index)));
    }

    TestSupport::PlayingDay day;
    SceneGameCareer* career = nullptr;
};

TEST_F(SampleDayObjects, TheCounterAndDecorationsStandOnTheirCellsSortedByY)
{
    for (int32_t day : { 0, 1 }) {
        Level* level = MakeDay(day);
        ASSERT_NE(level, nullptr);
        const std::vector<Qor2::SmartPtr<B2Object>>& objects = g_ObjectManager->GetObjects();
        std::vector<std::string> names;
        for (const auto& object : objects) {
            names.push_back(object->GetBaseName());
            // A table shows its picture on its top.
            EXPECT_TRUE(object->GetBlingSprite()->GetResourceImage()) << object->GetBaseName();
        }
        // The coat hanger waits for its upgrade; the flower stands in the
        // plant, above its anchor; the mouse has its hole on every day. Day 1
        // brings the jukebox (invisible until bought) and the piano.
        const std::vector<std::string> expected = day == 0
            ? std::vector<std::string> { "DECO_FLOWER", "DECO_CANDLE_RECEPTION", "COFFEE_MACHINE", "TELEPHONE",
                  "APP_CHOCOTREATSPLATE", "REGISTER", "COUNTER", "DECO_PLANT", "TABLE2", "TABLE4", "BOARD",
                  "DECO_LK_STAR", "OBJECT_MOUSE" }
            : std::vector<std::string> { "DECO_FLOWER", "DECO_CANDLE_RECEPTION", "COFFEE_MACHINE",
                  "DECO_JUKEBOX_UPGRADE", "TELEPHONE", "APP_CHOCOTREATSPLATE", "REGISTER", "COUNTER", "DECO_PLANT",
                  "DECO_PIANO", "TABLE2", "TABLE4", "BOARD", "DECO_LK_STAR", "OBJECT_MOUSE" };
        // The comparison covers the order as well as the names, so an object that changes its
        // place in the sorting fails here too.
        EXPECT_EQ(names, expected) << "day " << day;
        // Starting at 1 gives each object a predecessor and lets lists of one or none pass. Equal
        // heights are allowed.
        for (size_t i = 1; i < objects.size(); ++i)
            EXPECT_LE(objects[i - 1]->GetY(), objects[i]->GetY());

        Counter* counter = g_ObjectManager->GetCounter();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->GetParent(), level->GetLayer(GAMELAYER_WORLD));
        EXPECT_EQ(counter->GetGridNode(), g_Grid->GetNode(34, 12));
        // The place to stand at the counter is (39, 16), just below row 15, whose cells 34 and 43
        // are checked as blocked next.
        EXPECT_EQ(g_Grid->GetCounterNode(), g_Grid->GetNode(39, 16));
        EXPECT_TRUE(g_Grid->GetNode(34, 15)->IsBlocked());
        EXPECT_TRUE(g_Grid->GetNode(43, 15)->IsBlocked());
        EXPECT_TRUE(game->GetResourceManager()->GetImage("COUNTER_BAG", "restaurant_0"));
        EXPECT_EQ(g_ObjectManager->GetObject("DECO_FLOWER")->GetParent(), g_ObjectManager->GetObject("DECO_PLANT"));

        ASSERT_EQ(g_Grid->GetEntryNodes().size(), 2u);
        ASSERT_EQ(g_Grid->GetExitNodes().size(), 2u);
        EXPECT_TRUE(g_Grid->IsExitNode(g_Grid->GetNode(25, 34)));
        EXPECT_EQ(g_Grid->GetCleanerNodes().size(), 2u);
        EXPECT_EQ(g_Grid->GetEntertainerHomeNodes().size(), 1u);
        EXPECT_EQ(g_Grid->GetNode(30, 3)->GetGridZ(), 1);
        // The heroine gets from the door to the counter.
        EXPECT_TRUE(g_Grid->ExistsPath(g_Grid->GetNode(25, 34), g_Grid->GetCounterNode()));
        // Without the SHOW_DEBUG_GRID setting the grid has no picture; the last test turns it on.
        EXPECT_FALSE(g_Grid->GetResourceImage());

        // The counter's line of four and the register's of three: free
        // cells that customers reach from the door.
        ASSERT_TRUE(g_QueueManager);
        ASSERT_EQ(g_QueueManager->GetQueueCount(), 2);
        EXPECT_EQ(g_QueueManager->GetQueues()[0].size(), 4u);
        EXPECT_EQ(g_QueueManager->GetQueues()[1].size(), 3u);
        for (const QueueManager::Queue& line : g_QueueManager->GetQueues()) {
            for (const QueueSlot& place : line) {
                EXPECT_FALSE(place.node->IsBlocked());
                EXPECT_TRUE(g_Grid->ExistsPath(g_Grid->GetNode(0, 30), place.node));
            }
        }
        // With nobody waiting, the free slot is the last place of the first line, index 3 of its
        // four, not the one at its front.
        EXPECT_EQ(g_QueueManager->GetFreeSlot(), g_QueueManager->GetQueues()[0].back().node);

        // From every entry a customer reaches every waiting place, every
        // chair's cell and every exit.
        std::vector<GridNode*> targets = g_Grid->GetExitNodes();
        for (const QueueManager::Queue& line : g_QueueManager->GetQueues()) {
            for (const QueueSlot& place : line)
                targets.push_back(place.node);
        }
        ASSERT_EQ(g_ObjectManager->GetTables().size(), 2u);
        for (const auto& table : g_ObjectManager->GetTables()) {
            for (int32_t chair = 0; chair < table->GetNumChairs(); ++chair) {
                // ASSERT stops the test here, because a null node in the targets would be
                // dereferenced in the failure text further down.
                ASSERT_NE(table->GetChairNode(chair), nullptr) << table->GetBaseName() << " " << chair;
                targets.push_back(table->GetChairNode(chair));
            }
        }
        for (GridNode* entry : g_Grid->GetEntryNodes()) {
            for (GridNode* target : targets) {
                // A target on the entry's own cell counts as reached without asking for a path.
                // The failure text gives both cells, since the loops try many pairs.
                EXPECT_TRUE(target == entry || g_Grid->ExistsPath(entry, target))
                    << "day " << day << ": (" << entry->GetGridX() << ", " << entry->GetGridY() << ") to ("
                    << target->GetGridX() << ", " << target->GetGridY() << ")";
            }
        }
        // Takes the level out before the next round builds another. The pointers into this day are
        // all local to the loop body, so none is carried over.
        career->SetLevel(nullptr);
    }
    // The log is searched once after both days, so a message with "Presets" from either fails the
    // test and prints the whole log.
    EXPECT_FALSE(LogContains("Presets")) << m_Log;
}

// A finished walk leaves a person facing no way, so the poses taken standing
// still need pictures without a direction in their names.
TEST_F(SampleDayObjects, TheStaffShowAPictureInEveryPoseTakenAfterAWalk)
{
    ASSERT_NE(MakeDay(0), nullptr);
    // The manager hands out a general person; the cast is needed for SetCarryingPlate below.
    auto* norla = dynamic_cast<Norla*>(g_PeopleManager->GetNorla());
    ASSERT_NE(norla, nullptr);
    B2Person* cleaner = g_PeopleManager->CreateCleaner();
    ASSERT_NE(cleaner, nullptr);
    const auto showsEveryPose = [](B2Person& person, std::initializer_list<const char*> poses) {
        // The direction is cleared before the poses, to bring about the state after a walk without
        // walking.
        person.SetDirection(DIRECTION_NONE);
        for (const char* pose : poses) {
            person.Animate(pose, -1);
            // On failure the image name is printed, which tells exactly which picture was not
            // found.
            EXPECT_TRUE(person.GetResourceImage()) << person.GetImageName();
        }
    };
    showsEveryPose(*norla, { "IDLE", "WORK", "WORK_FRONT", "WORK_RIGHT", "CLEAN", "CLEAN_RIGHT" });
    norla->SetCarryingPlate(true);
    showsEveryPose(*norla, { "IDLE" });
    showsEveryPose(*cleaner, { "IDLE", "CLEAN" });
}

// The kitchen: the cake comes off the locked list on day 1 and sparkles
// there; the board's bread and cheese make a sandwich in any order.
TEST_F(SampleDayObjects, TheKitchenOffersItsProductsAndTheCookbookItsRecipes)
{
    for (int32_t day : { 0, 1 }) {
        // The player's day is set before the level is built, so that both agree while the kitchen
        // is filled.
        GetCurrentPlayer()->SetCurrentDayIndex(day);
        MakeDay(day);
        Appliance* coffee = g_ObjectManager->GetAppliance("COFFEE_MACHINE");
        ASSERT_NE(coffee, nullptr);
        ASSERT_NE(coffee->GetProduct("COFFEE"), nullptr);
        EXPECT_TRUE(coffee->GetProduct("COFFEE")->GetResourceImage());
        // One line checks both days: the cake must be missing on day 0 and present on day 1.
        EXPECT_EQ(coffee->GetProduct("CAKE") != nullptr, day == 1) << "day " << day;
        EXPECT_NE(coffee->GetWorkNode(), nullptr);
        EXPECT_TRUE(g_Grid->ExistsPath(g_Grid->GetCounterNode(), coffee->GetProduct("COFFEE")->GetWorkNode()));
        const std::vector<Qor2::SmartPtr<B2Sprite>>& sparkling = g_ObjectManager->GetBlingSprites();
        EXPECT_EQ(sparkling.size(), day == 1 ? 1u : 0u);

        const Appliance* board = g_ObjectManager->GetAppliance("BOARD");
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->GetNumSlots(), 2);
        // The first slot goes by the name of the prepared bread, BREAD_READY, while the product
        // that is clicked is called BREAD.
        EXPECT_TRUE(board->GetSlot(0)->AcceptsName("BREAD_READY"));
        EXPECT_FALSE(board->GetSlot(0)->AcceptsName("CHEESE"));
        EXPECT_EQ(board->GetSlot(1)->GetX() - board->GetSlot(0)->GetX(), 40.0f);
        ASSERT_NE(board->GetProduct("BREAD"), nullptr);
        EXPECT_TRUE(g_Grid->ExistsPath(g_Grid->GetCounterNode(), board->GetProduct("BREAD")->GetWorkNode()));

        const Cookbook* cookbook = GetDayCookbook();
        ASSERT_NE(cookbook, nullptr);
        // Both orders must give the same result. The search names bread once, although
        // BREAD_BREAD_CHEESE counts it twice and so has 3 ingredients.
        EXPECT_EQ(cookbook->FindRecipes({ "CHEESE", "BREAD" }), 1);
        EXPECT_EQ(cookbook->FindRecipes({ "BREAD", "CHEESE" }), 1);
        EXPECT_EQ(cookbook->GetNumIngredients("BREAD_BREAD_CHEESE"), 3);
        EXPECT_TRUE(cookbook->IsOrdered("BREAD_BREAD_CHEESE"));
        career->SetLevel(nullptr);
    }
}

// What the day's script state gives for the expression, as text.
std::string Evaluate(const std::string& expression)
{
    // tostring turns numbers, booleans and nil into text, so the read below finds a string. For
    // example, "#finishedProducts" becomes "evaluated = tostring(#finishedProducts)" and an empty
    // list gives "0".
    const std::string chunk = "evaluated = tostring(" + expression + ")";
    // The state is tested first, so luaL_dostring is not called on null. Syntax and run-time
    // errors both end in "(failed)", which the callers' comparisons then show.
    if (!g_ScriptLuaState || luaL_dostring(g_ScriptLuaState, chunk.c_str()) != 0)
        return "(failed)";
    lua_getglobal(g_ScriptLuaState, "evaluated");
    const std::string value = lua_tostring(g_ScriptLuaState, -1);
    lua_pop(g_ScriptLuaState, 1);
    return value;
}

TEST_F(SampleDayObjects, AClickOnCoffeeSendsTheHeroineThereForItsWorkTimeAndTheScriptHearsItDone)
{
    Level* level = MakeDay(0);
    g_ScriptManager->CallHook("prepareRestaurant");
    Product* coffee = g_ObjectManager->FindProduct("COFFEE");
    ASSERT_NE(coffee, nullptr);
    ASSERT_EQ(coffee->GetWorkTime(), 1500);
    B2Person* heroine = g_PeopleManager->GetNorla();
    ASSERT_NE(heroine, nullptr);
    // She starts at the counter, so the walk to the machine is the same in each run.
    heroine->SetPosition(g_Grid->GetCounterNode());
    ASSERT_NE(g_WorkerTray.Get(), nullptr);
    // The tray is made ready before the click, because the click puts the coffee on it.
    g_WorkerTray->Init(3);

    // The script orders it on the tray and lets the click go on.
    coffee->HighlightClicked();
    EXPECT_TRUE(coffee->IsSelected());
    ASSERT_EQ(g_WorkerTray->GetItems().size(), 1u);
    EXPECT_EQ(g_WorkerTray->GetItems().front().GetName(), "COFFEE");
    int32_t elapsed = 0;
    // Ticks of 16 ms run until the work begins, which includes the walk. The limit of 20000 ms, or
    // 1250 ticks, ends the loop if she never arrives, and the assertion after it reports that.
    while (!dynamic_cast<ProductTask*>(heroine->GetCurrentTask()) && elapsed < 20000) {
        Qor2::TaskTickUpdate::UpdateTree(level, 16);
        elapsed += 16;
    }
    ASSERT_NE(dynamic_cast<ProductTask*>(heroine->GetCurrentTask()), nullptr);
    // At the moment the work starts she stands on the product's cell, the selection is gone and
    // the script has not yet heard of a finished product.
    EXPECT_EQ(heroine->GetGridNode(), coffee->GetWorkNode());
    EXPECT_FALSE(coffee->IsSelected());
    EXPECT_EQ(Evaluate("#finishedProducts"), "0");

    int32_t working = 0;
    while (dynamic_cast<ProductTask*>(heroine->GetCurrentTask()) && working < 5000) {
        Qor2::TaskTickUpdate::UpdateTree(level, 16);
        working += 16;
    }
    // The count grows in steps of 16, and 1500 / 16 = 93.75, so 94 ticks or 1504 ms is the least
    // that passes. The upper bound of 1548 leaves room for two more ticks, up to 1536, for the
    // starting and ending frames.
    EXPECT_GE(working, 1500);
    EXPECT_LT(working, 1500 + 3 * 16);
    // Lua lists begin at 1, so this is the first product reported as finished.
    EXPECT_EQ(Evaluate("finishedProducts[1]"), "COFFEE");

    // Her own command clicks it for her at once: the product's work waits
    // before the next frame, as after a player's click.
    heroine->QWorkOnProduct(coffee);
    EXPECT_TRUE(coffee->IsSelected());
    const auto& pending = g_TaskManager->GetPendingTasks();
    // The pending list holds tasks of several kinds, so each is cast to find one of product work.
    // No frame has run since the command.
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(),
        [](const auto& task) { return dynamic_cast<const ProductTask*>(task.get()) != nullptr; }));
    // At most three ticks, 48 ms, may pass before the work is her current task, against the 20
    // seconds allowed for the first walk.
    for (int32_t frame = 0; frame < 3 && !dynamic_cast<ProductTask*>(heroine->GetCurrentTask()); ++frame)
        Qor2::TaskTickUpdate::UpdateTree(level, 16);
    EXPECT_NE(dynamic_cast<ProductTask*>(heroine->GetCurrentTask()), nullptr);
}

TEST_F(SampleDayObjects, TheDevelopersGridPictureLiesFaintlyOverTheDay)
{
    // The setting is stored before the day is made, so that it is in place when the grid is built.
    game->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>("SHOW_DEBUG_GRID", "Boolean", "true"));
    MakeDay(0);
    const boost::shared_ptr<Qor2::Image> picture = g_Grid->GetResourceImage();
    ASSERT_TRUE(picture);
    EXPECT_FLOAT_EQ(g_Grid->GetWidth(), 800.0f);
    EXPECT_FLOAT_EQ(g_Grid->GetHeight(), 560.0f);
    EXPECT_FLOAT_EQ(g_Grid->GetAlpha(), 50.0f / 255.0f);
    // The numbers fit cells of 16 by 16: 56 / 16 = 3.5 and 72 / 16 = 4.5 lie in the middle of
    // column 3, row 4. The size of 800 by 560 then makes 50 columns and 35 rows.
    EXPECT_EQ(g_Grid->GetDebugText(56.0f, 72.0f), "X = 3, Y = 4");
    // 900 lies beyond the width of 800, and a point off the grid gives an empty text.
    EXPECT_EQ(g_Grid->GetDebugText(900.0f, 72.0f), "");

    // Every waiting place carries its "<line>.<place>" label.
    const QueueSlot& second = g_QueueManager->GetQueues()[0][1];
    auto* label = dynamic_cast<Qor2::Label*>(g_QueueManager->GetFirstChild()->GetNextSibling());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "1.2");
    EXPECT_FLOAT_EQ(label->GetX(), second.node->GetScreenCenterX());
    EXPECT_TRUE(label->GetFont());
}

} // namespace
