// The script API of people, restaurant objects, products and orders, as a
// day script uses it on the sample day. The tables are written in Lua
// (SampleDayPeopleObjects.lua beside this file); the probes read what the
// API itself does not show.
#include "tests/game/script/ScriptCoroutine.h"
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/core/PropertyStore.h"
#include "engine/core/Random.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/script/ScriptManager.h"
#include "game/service/Appliance.h"
#include "game/service/Bubble.h"
#include "game/service/Norla.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/Slot.h"
#include "game/service/Table.h"
#include "game/service/Timer.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/service/WalkToTask.h"

#include <luabind/luabind.hpp>

#include <lua.hpp>

namespace {

// The list is a function-local static, so it is built on first use and lives on from test to test;
// SetUp must empty it or a test would report the failures of an earlier one.
std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}

// A failed check is only noted, so the Lua table goes on past it and RunTable reports every
// failure together once the coroutine has stopped.
void Check(bool ok, const std::string& what)
{
    if (!ok)
        Failures().push_back(what);
}

// The running level is dereferenced untested, so the probes built on this work only after SetUp
// has entered the scene.
Qor2::GameNode* WorldLayer()
{
    return GetRunningLevel()->GetLayer(GAMELAYER_WORLD);
}

CheckedRef<B2Person> NewPerson(const std::string& type)
{
    return MakeCheckedRef(g_PeopleManager->CreatePerson(type));
}

// The first table in the manager's order with exactly this many chairs wins: asking for 2 never
// yields a table of 4. Without a match the script gets an empty reference.
CheckedRef<Table> TableWithChairs(int32_t chairs)
{
    for (const Qor2::SmartPtr<Table>& table : g_ObjectManager->GetTables())
        if (table->GetNumChairs() == chairs)
            return MakeCheckedRef(table.Get());
    return CheckedRef<Table>();
}

// The cells of the walks queued for the person, "x,y" joined by ";".
std::string WalkTargets(const B2Person& person)
{
    std::string cells;
    for (const boost::shared_ptr<B2Task>& task : g_TaskManager->GetPendingTasks()) {
        const auto* walk = dynamic_cast<const WalkToTask*>(task.get());
        // The target is tested last but before the lines below read its cell, so a walk without a
        // target is passed over like a task of another kind or person.
        if (!walk || task->GetOwner() != &person || !walk->GetTarget())
            continue;
        // The separator goes in only once there is text before it: walks to (3,4) and (5,6) give
        // "3,4;5,6", and no walks give an empty string.
        cells += (cells.empty() ? "" : ";") + std::to_string(walk->GetTarget()->GetGridX()) + ","
            + std::to_string(walk->GetTarget()->GetGridY());
    }
    return cells;
}

// The chair of the table whose cell a queued task of the person works at;
// -1 for none.
int32_t QueuedChair(const B2Person& person, const Table& table)
{
    for (const boost::shared_ptr<B2Task>& task : g_TaskManager->GetPendingTasks()) {
        if (task->GetOwner() != &person)
            continue;
        // The work node is tested for null first, so a task without a cell cannot match a chair
        // whose node is null as well.
        for (int32_t chair = 0; chair < table.GetNumChairs(); ++chair)
            if (task->GetWorkNode() && task->GetWorkNode() == table.GetChairNode(chair))
                return chair;
    }
    return -1;
}

// The manager's queue and the person's own task are dropped by separate calls; clearing only one
// would leave the other to disturb the next step of a table.
void ClearTasks(B2Person& person)
{
    g_TaskManager->RemoveTasksOf(&person);
    person.ClearTask();
}

// The person is put on the cell directly rather than by a queued walk. The node is passed on as
// the grid answers it, so x and y should lie on the grid.
void PlaceAt(B2Person& person, int32_t x, int32_t y)
{
    person.SetPosition(g_Grid->GetNode(x, y));
}

CheckedRef<Appliance> ApplianceWithSlots()
{
    auto node = boost::make_shared<Qor2::PropertyNode>("b2object", "Appliance");
    node->AddValue(new Qor2::PropertyValue("image", "BOARD", true));
    auto* appliance = new Appliance(node);
    // The raw pointer goes into no SmartPtr here, so the parent is the only holder this function
    // gives the new appliance.
    Qor2::GameNode::SetParent(appliance, WorldLayer());
    Qor2::PropertyStore store;
    store.ParseText(R"(<root><Node id="SLOTTED"><Vector id="slots"><Slot/><Slot/></Vector></Node></root>)");
    // The first indexed child is the SLOTTED node, whose vector lists two slots. It has to be read
    // here, as the store is local and goes away on return.
    appliance->ReadProperties(*store.GetIndexedChildren().front()->SharedFromThisAsNode());
    return MakeCheckedRef(appliance);
}

// The new product is handed straight to the slot, and nothing is kept of it here.
void FillSlot(Slot& slot)
{
    slot.SetProduct(new Product("CHEESE"));
}

CheckedRef<Order> NewOrder(const std::string& first, const std::string& second)
{
    auto* order = new Order();
    Qor2::GameNode::SetParent(order, WorldLayer());
    order->AddProducts({ first, second });
    return MakeCheckedRef(order);
}

CheckedRef<Bubble> NewBubble()
{
    auto* bubble = new Bubble();
    Qor2::GameNode::SetParent(bubble, WorldLayer());
    return MakeCheckedRef(bubble);
}

// The body is empty because the parameter does the work: luabind matches the argument against
// Order* before the call, so whether the call goes through tells if an object counts as an order.
void TakesOrder(Order*)
{
}

// Three words instead of a bool let a table tell a product without a highlight from one whose
// highlight is off.
std::string HighlightActive(const Product& product)
{
    const HLObject* highlight = product.GetHighlight();
    return highlight ? (highlight->IsActive() ? "active" : "inactive") : "none";
}

// The qualified call bypasses virtual dispatch, so this reads the answer of the listener base
// itself even where a derived class overrides it.
bool ListenerClickable(const Product& product)
{
    return product.Qor2::iInputListener::IsClickable();
}

CheckedRef<Timer> NewTimer()
{
    auto* timer = new Timer();
    Qor2::GameNode::SetParent(timer, WorldLayer());
    return MakeCheckedRef(timer);
}

std::string TimerMode(const Timer& timer)
{
    return timer.GetMode();
}

// The turn of the timer's handle: a rebuilt handle starts unturned.
float HandleTurn(const Timer& timer)
{
    // A timer without a handle answers -1, which keeps it apart from an unturned handle at 0.
    return timer.GetHandle() ? timer.GetHandle()->GetRotation() : -1.0f;
}

class ScriptApiPeopleObjects : public GameDialogTesting::GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        Failures().clear();
        TestSupport::ClearShownMessageBoxes();
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        career = day.EnterScene(game->GetSceneManager(), [this] { Frame(); });
        // The assertion ends SetUp here when there is no level, before the next line dereferences
        // it.
        ASSERT_NE(career->GetLevel(), nullptr);
        career->GetLevel()->SetLevelSuspended(false);
        // A fixed seed makes the random draws repeat from run to run. It is set after the scene is
        // entered, so draws made while entering do not shift the sequence.
        Qor2::SetRandomSeed(44, 0);
        // The probes are bound before the Lua file runs, so the file may use their names even at
        // its top level.
        luabind::module(g_ScriptLuaState)[luabind::def("check", &Check), luabind::def("newPerson", &NewPerson),
            luabind::def("tableWithChairs", &TableWithChairs), luabind::def("walkTargets", &WalkTargets),
            luabind::def("queuedChair", &QueuedChair), luabind::def("clearTasks", &ClearTasks),
            luabind::def("placeAt", &PlaceAt), luabind::def("applianceWithSlots", &ApplianceWithSlots),
            luabind::def("fillSlot", &FillSlot), luabind::def("newOrder", &NewOrder),
            luabind::def("newBubble", &NewBubble), luabind::def("takesOrder", &TakesOrder),
            luabind::def("highlightActive", &HighlightActive), luabind::def("listenerClickable", &ListenerClickable),
            luabind::def("newTimer", &NewTimer), luabind::def("timerMode", &TimerMode),
            luabind::def("handleTurn", &HandleTurn)];
        g_ScriptManager->RunScriptFile(TestSupport::SourceFolder() + "/tests/game/script/SampleDayPeopleObjects.lua");
        // The file's run hands back nothing that is read here; a script error would show up as a
        // message box, so an empty list stands for a clean load.
        ASSERT_TRUE(TestSupport::ShownMessageBoxes().empty());
    }

    void TearDown() override
    {
        // The scene is only borrowed, so the pointer is dropped before the base class tears the
        // game down; the day's singletons go last.
        career = nullptr;
        GameDialogFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }

    // Runs the table's function as a coroutine: each frames(n) it yields
    // runs n frames.
    void RunTable(const std::string& name)
    {
        // The limit counts resumes, not frames: a table that always yields frames(2) is given up
        // after 1000 resumes and 2000 frames.
        const std::string stopped
            = ScriptTesting::RunScriptCoroutine(name, 1000, [this](int32_t count) { Frames(count); });
        if (!stopped.empty())
            ADD_FAILURE() << stopped;
        // The noted checks are reported even when the coroutine stopped early, so failures from
        // before a script error are not lost.
        for (const std::string& failure : Failures())
            ADD_FAILURE() << name << ": " << failure;
    }

    TestSupport::PlayingDay day;
    SceneGameCareer* career = nullptr;
};

TEST_F(ScriptApiPeopleObjects, StockStaysBetweenZeroAndTheMaximum)
{
    RunTable("stockTable");
}

TEST_F(ScriptApiPeopleObjects, ANewObjectDescriptionHasItsDefaults)
{
    RunTable("descriptionDefaults");
}

TEST_F(ScriptApiPeopleObjects, ASlotIsOpenExactlyWhileItHoldsNoProduct)
{
    RunTable("slotsOpenAndFilled");
}

TEST_F(ScriptApiPeopleObjects, WalksStayOnTheGridAndNilTargetsQueueNothing)
{
    RunTable("walks");
}

TEST_F(ScriptApiPeopleObjects, SeatsAreChairsOfTheTableAndStandingUpDropsTheFacing)
{
    RunTable("seats");
}

TEST_F(ScriptApiPeopleObjects, OrdersClearAndProductsStopTakingClicks)
{
    RunTable("ordersAndClicks");
}

TEST_F(ScriptApiPeopleObjects, TheBalloonIsNoOrder)
{
    RunTable("bubbleAsOrder");
}

TEST_F(ScriptApiPeopleObjects, TimerModesRebuildOnlyWhenAsked)
{
    RunTable("timerModes");
}

} // namespace
