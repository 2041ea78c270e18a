// Script classes derived from the game's person, object, appliance and
// product: the game's calls reach the script's functions or the class's own
// operation, ownership passes to the game through the create hooks, and a
// script object outliving its game object is cut off.
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/RefCount.h"
#include "game/service/Appliance.h"
#include "game/service/B2Person.h"
#include "game/service/Bubble.h"
#include "game/service/Order.h"
#include "game/service/Product.h"
#include "game/world/ActorTask.h"
#include "game/world/B2Object.h"
#include "game/world/B2ObjectDesc.h"
#include "game/service/ServiceTasks.h"

#include <boost/make_shared.hpp>
#include <luabind/detail/object_rep.hpp>

#include <lua.hpp>

namespace {

using namespace WorldTesting;

// A courier whose initialiser keeps a field, with the hooks the tests
// switch on through the global "hooks" (name -> function of self and the
// arguments); the hooks it does not define keep their defaults.
const char* const kCourier = R"(
    hooks = {}
    class 'Courier' (B2Person)
    function Courier:__init(name)
        B2Person.__init(self, name)
        self.note = "kept"
    end
    function Courier:onTick(ms)
        record("tick " .. ms .. " " .. self.note)
        if hooks.onTick then hooks.onTick(self, ms) end
    end
    function createPerson(kind)
        if kind == "courier" then
            last = Courier("COURIER")
            return last
        end
    end
)";

// Reports are boxed once per hook and day.
size_t Boxes()
{
    return TestSupport::ShownMessageBoxes().size();
}

class ScriptWrappersTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        LoadScript(kCourier);
    }

    void Run(const std::string& text)
    {
        TestSupport::WriteTextFile(folder + "/step.lua", text);
        g_ScriptManager->RunScriptFile("step.lua");
        ASSERT_EQ(Boxes(), m_Expected) << log;
    }

    // A courier the game took over; the script keeps it in "last".
    Qor2::SmartPtr<B2Person> TakeCourier()
    {
        return Qor2::SmartPtr<B2Person>(g_ScriptManager->CreatePerson("courier"));
    }

    size_t m_Expected = 0;
};

void TakesOrder(Order*)
{
}

// What the script's "dropCourier" lets go of.
Qor2::SmartPtr<B2Person>* g_Dropped = nullptr;

void DropCourier()
{
    *g_Dropped = nullptr;
}

// The script class of the value on top of the stack (an object or a class).
const luabind::detail::class_rep* ClassOnTop(lua_State* raw)
{
    if (const luabind::detail::object_rep* object = luabind::detail::get_instance(raw, -1))
        return object->crep();
    return static_cast<const luabind::detail::class_rep*>(lua_touserdata(raw, -1));
}

TEST_F(ScriptWrappersTest, TheBalloonKeepsItsTwoMethodsUnderTheNameTheOrderClassOwns)
{
    Qor2::SmartPtr<Bubble> bubble(new Bubble());
    Qor2::SmartPtr<Order> order(new Order());
    order->AddProduct("COFFEE");
    lua_State* raw = g_ScriptLuaState;
    luabind::module(raw)[luabind::def("takesOrder", &TakesOrder)];
    luabind::globals(raw)["bubble"] = MakeCheckedRef(bubble.Get());
    luabind::globals(raw)["order"] = MakeCheckedRef(order.Get());
    Run(R"(
        local function fails(call) local ok, message = pcall(call) return not ok and tostring(message) or nil end
        record(type(bubble.clear) .. " " .. type(bubble.destroy) .. " " .. type(bubble.getAlpha))
        record(tostring(bubble.draw) .. " " .. tostring(bubble.isCompleted))
        record(tostring(fails(function() bubble:draw() end) ~= nil))
        record(tostring(string.find(fails(function() takesOrder(bubble) end) or "",
            "No matching overload found", 1, true) ~= nil))
        takesOrder(order)
        record(tostring(order:isCompleted()))
        order:clear()
        record(tostring(order:isCompleted()))
    )");
    EXPECT_EQ(TakeEvents(), (Names { "function function function", "nil nil", "true", "true", "false", "true" }));
    EXPECT_EQ(order->GetProducts().size(), 0u) << "clear empties the list";
    // The later registration owns the global; the balloon keeps its class,
    // which carries the same name.
    lua_getglobal(raw, "Order");
    EXPECT_TRUE(ClassOnTop(raw)->type() == luabind::type_id(typeid(Order)));
    lua_pop(raw, 1);
    luabind::object(raw, MakeCheckedRef(bubble.Get())).push(raw);
    EXPECT_TRUE(ClassOnTop(raw)->type() == luabind::type_id(typeid(Bubble)));
    EXPECT_STREQ(ClassOnTop(raw)->name(), "Order");
    lua_pop(raw, 1);
}

TEST_F(ScriptWrappersTest, ASubclassWithOnlyOnTickGetsTicksAndKeepsTheOtherDefaults)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    ASSERT_TRUE(courier);
    Qor2::SmartPtr<B2Person> plain(new B2Person("COURIER"));
    courier->OnTick(16);
    EXPECT_EQ(TakeEvents(), (Names { "tick 16 kept" }));
    EXPECT_EQ(courier->CalcImageName("WALK"), plain->CalcImageName("WALK"));
    EXPECT_EQ(courier->CalcLegsName(), plain->CalcLegsName());
    // The owner test of every actor.
    const auto own = boost::make_shared<B2Task>("own");
    own->SetOwner(courier.Get());
    const auto other = boost::make_shared<B2Task>("other");
    other->SetOwner(plain.Get());
    EXPECT_TRUE(courier->AcceptTask(own.get()));
    EXPECT_FALSE(courier->AcceptTask(other.get()));
    EXPECT_EQ(courier->GetWorkNode(), nullptr) << "no grid: no cell below";
    EXPECT_EQ(Boxes(), 0u) << log;
}

TEST_F(ScriptWrappersTest, AnAdoptedPersonKeepsItsScriptFieldsAfterTheScriptDropsIt)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    Run("last = nil collectgarbage() collectgarbage()");
    courier->OnTick(20);
    EXPECT_EQ(TakeEvents(), (Names { "tick 20 kept" }));
}

TEST_F(ScriptWrappersTest, AScriptObjectNeverAdoptedTakesItsPersonAlong)
{
    Run("loose = Courier('LOOSE')");
    auto* person = luabind::object_cast<B2Person*>(luabind::globals(g_ScriptLuaState)["loose"]);
    const CheckedRef<B2Person> ref(person);
    ASSERT_TRUE(ref.IsAlive());
    Run("loose = nil collectgarbage() collectgarbage()");
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(ScriptWrappersTest, TheGameDestroyingAPersonCutsOffItsScriptObject)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    Run("record(last:getBaseName())");
    courier = nullptr;
    Run(R"(
        local ok, message = pcall(function() return last:getBaseName() end)
        record(tostring(ok) .. " " .. tostring(message))
        last = nil collectgarbage()
    )");
    const Names events = TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "COURIER");
    EXPECT_EQ(events[1].rfind("false ", 0), 0u) << events[1];
    EXPECT_NE(events[1].find(ObjectGoneError::kMessage), std::string::npos) << events[1];
}

TEST_F(ScriptWrappersTest, AnOverrideCallingTheClassDefaultRunsItOnce)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    Qor2::SmartPtr<B2Person> plain(new B2Person("COURIER"));
    Run(R"(
        function Courier:calcImageName(name)
            record("script " .. name)
            return B2Person.calcImageName(self, name) .. "!"
        end
    )");
    EXPECT_EQ(courier->CalcImageName("WALK"), plain->CalcImageName("WALK") + "!");
    EXPECT_EQ(TakeEvents(), (Names { "script WALK" }));
    // A click the script handles; the game's own click (which answers
    // "not handled") runs once inside it.
    Run(R"(
        function Courier:onClick()
            record("script click")
            record("default " .. tostring(B2Person.onClick(self)))
        end
    )");
    EXPECT_TRUE(courier->OnClick());
    EXPECT_EQ(TakeEvents(), (Names { "script click", "default false" }));
    // On a plain person the script method is the game's own operation.
    luabind::globals(g_ScriptLuaState)["plain"] = MakeCheckedRef(plain.Get());
    Run("record(plain:calcImageName('WALK'))");
    EXPECT_EQ(TakeEvents(), (Names { plain->CalcImageName("WALK") }));
}

TEST_F(ScriptWrappersTest, TheTaskHookSeesTheTasksKindTypeAndDuration)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    Run(R"(
        function Courier:acceptTask(task)
            local duration = task.getDuration and task:getDuration() or "none"
            record(task:getType() .. " " .. tostring(duration))
            return task:getType() == "wanted"
        end
    )");
    const auto plainTask = boost::make_shared<B2Task>("wanted");
    const auto timed = boost::make_shared<TimedTask>("timed", 1500);
    EXPECT_TRUE(courier->AcceptTask(plainTask.get()));
    EXPECT_FALSE(courier->AcceptTask(timed.get()));
    EXPECT_EQ(TakeEvents(), (Names { "wanted none", "timed 1500" }));
}

// A hook that fails, or answers the wrong kind, is reported once per hook
// and day and gives the hook's fallback.
TEST_F(ScriptWrappersTest, FailingHooksAreReportedOnceAndTakeTheirFallback)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    Qor2::SmartPtr<B2Person> plain(new B2Person("COURIER"));
    const auto own = boost::make_shared<B2Task>("own");
    own->SetOwner(courier.Get());
    struct Case {
        const char* script;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        { "function Courier:acceptTask(task) end", [&] { EXPECT_FALSE(courier->AcceptTask(own.get())); } },
        { "function Courier:onWorkStart(task) return 'yes' end", [&] { EXPECT_FALSE(courier->OnWorkStart(nullptr)); } },
        { "function Courier:calcImageName(name) return 5 end",
            [&] { EXPECT_EQ(courier->CalcImageName("WALK"), plain->CalcImageName("WALK")); } },
        { "function Courier:calcLegsName() error('no legs') end",
            [&] { EXPECT_EQ(courier->CalcLegsName(), plain->CalcLegsName()); } },
        { "function Courier:getWorkNode() return 'here' end", [&] { EXPECT_EQ(courier->GetWorkNode(), nullptr); } },
        { "function Courier:onWorkClick(task) return nil end", [&] { EXPECT_FALSE(courier->OnWorkClick(nullptr)); } },
        { "hooks.onTick = function() error('broken tick') end", [&] { courier->OnTick(16); } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        Run(test.script);
        test.check();
        test.check();
        EXPECT_EQ(Boxes(), ++m_Expected) << "one box for two failures of one hook";
    }
    EXPECT_NE(log.find("no legs"), std::string::npos);
    EXPECT_NE(log.find("where a boolean was expected"), std::string::npos);
}

// An error every frame is logged once and then counted: the count goes to
// the log when the hook works again or the day ends. A script class's hook
// counts apart from the global hook of the same name.
TEST_F(ScriptWrappersTest, AFailureRepeatedEveryFrameIsLoggedOnceThenCounted)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    Run(R"(
        burning = true
        function onTick() if burning then error('burnt toast') end end
        hooks.onTick = function() error('broken tick') end
    )");
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            g_ScriptManager->Update(16);
            courier->OnTick(16);
        }
    };
    const auto reports = [this](const std::string& what) {
        size_t count = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++count;
        return count;
    };
    frames(5);
    luabind::globals(g_ScriptLuaState)["burning"] = false;
    frames(1);
    EXPECT_EQ(reports("Script error in onTick\n"), 1u) << log;
    EXPECT_EQ(reports("Script error in Courier:onTick\n"), 1u) << log;
    EXPECT_EQ(reports("Script error in onTick repeated 4 times: "), 1u) << log;
    EXPECT_EQ(reports("Courier:onTick repeated"), 0u) << "it still fails: " << log;

    ScriptManager::ReleaseInstance();
    EXPECT_EQ(reports("Script error in Courier:onTick repeated 5 times: "), 1u) << log;
    TakeEvents();
}

// A script class's hook that works again logs how often its failure came
// again under its own label at once, not only when the day ends.
TEST_F(ScriptWrappersTest, AClassHookThatWorksAgainLogsItsRepeatsUnderItsClass)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    Run("hooks.onTick = function() error('broken tick') end");
    for (int frame = 0; frame < 3; ++frame)
        courier->OnTick(16);
    EXPECT_EQ(Boxes(), ++m_Expected);
    Run("hooks.onTick = nil");
    courier->OnTick(16);
    EXPECT_TRUE(LogContains("Script error in Courier:onTick\n")) << log;
    EXPECT_TRUE(LogContains("Script error in Courier:onTick repeated 2 times: ")) << log;
    TakeEvents();
}

// A hook may let go of its own object and then fail: the report still names
// the object's class.
TEST_F(ScriptWrappersTest, AHookThatLetsGoOfItsObjectAndFailsIsReportedUnderItsClass)
{
    Qor2::SmartPtr<B2Person> courier = TakeCourier();
    g_Dropped = &courier;
    luabind::module(g_ScriptLuaState)[luabind::def("dropCourier", &DropCourier)];
    Run("hooks.onTick = function() dropCourier() error('dropped') end");
    B2Person* person = courier.Get();
    person->OnTick(16);
    EXPECT_FALSE(courier.Get());
    EXPECT_TRUE(LogContains("Script error in Courier:onTick\n")) << log;
    EXPECT_EQ(Boxes(), ++m_Expected);
    TakeEvents();
    g_Dropped = nullptr;
}

TEST_F(ScriptWrappersTest, ObjectsAppliancesAndProductsGoToTheirScriptClasses)
{
    Run(R"(
        class 'Shelf' (B2Object)
        function Shelf:__init() B2Object.__init(self) self.kind = "shelf" end
        function Shelf:onPlace() record("placed " .. self.kind) end
        class 'Stove' (Appliance)
        function Stove:__init() Appliance.__init(self) end
        function Stove:createHighlight() record("highlight") Appliance.createHighlight(self) end
        class 'Muffin' (Product)
        function Muffin:__init(source) Product.__init(self, source) end
        function Muffin:onStateEnter(state) record("enter " .. state .. " " .. self:getBase()) end
        function createObject(desc)
            if desc:getObjectId() == "shelf" then return Shelf() end
            if desc:getObjectId() == "stove" then return Stove() end
        end
        function createProduct(source) return Muffin(source) end
    )");
    B2ObjectDesc shelfDesc;
    shelfDesc.SetObjectId("shelf");
    Qor2::SmartPtr<B2Object> shelf(g_ScriptManager->CreateObject(shelfDesc));
    ASSERT_TRUE(shelf);
    shelf->OnPlace();
    B2ObjectDesc stoveDesc;
    stoveDesc.SetObjectId("stove");
    Qor2::SmartPtr<B2Object> stove(g_ScriptManager->CreateObject(stoveDesc));
    ASSERT_TRUE(dynamic_cast<Appliance*>(stove.Get()));
    EXPECT_EQ(stove->GetHighlight(), nullptr) << "no highlight until a script asks";
    stove->CreateHighlight();
    Qor2::SmartPtr<Product> muffin(g_ScriptManager->CreateProduct("MUFFIN"));
    ASSERT_TRUE(muffin);
    muffin->SetState("HOT");
    Qor2::SmartPtr<Product> copy(g_ScriptManager->CreateProductCopy(*muffin));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), muffin.Get());
    copy->SetState("COLD");
    EXPECT_EQ(TakeEvents(), (Names { "placed shelf", "highlight", "enter HOT MUFFIN", "enter COLD MUFFIN" }));
    EXPECT_EQ(Boxes(), 0u) << log;
}

// The appliance's own work has no end: an unlimited task the default hooks
// never finish. A script appliance ends it by giving the task a duration in
// "onWorkStart" or by answering true from "onWorkUpdate".
TEST_F(ScriptWrappersTest, ScriptAppliancesEndTheWorkTheirClickStarts)
{
    Run(R"(
        class 'Oven' (Appliance)
        function Oven:__init() Appliance.__init(self) end
        function Oven:onWorkStart(task) task:setDuration(300) return Appliance.onWorkStart(self, task) end
        class 'Grill' (Appliance)
        function Grill:__init() Appliance.__init(self) self.worked = 0 end
        function Grill:onWorkUpdate(task, ms) self.worked = self.worked + ms return self.worked >= 200 end
        class 'Shelf' (Appliance)
        function Shelf:__init() Appliance.__init(self) end
        function createObject(desc)
            if desc:getObjectId() == "oven" then return Oven() end
            if desc:getObjectId() == "grill" then return Grill() end
            return Shelf()
        end
    )");
    struct Case {
        const char* id;
        int32_t endsAfterMs; // -1: never
    };
    for (const Case& c : { Case { "oven", 300 }, Case { "grill", 200 }, Case { "shelf", -1 } }) {
        B2ObjectDesc desc;
        desc.SetObjectId(c.id);
        Qor2::SmartPtr<B2Object> appliance(g_ScriptManager->CreateObject(desc));
        ASSERT_TRUE(appliance) << c.id;
        // Shared as the scheduler holds its tasks, so the hooks can reach it.
        const auto task = boost::make_shared<ActorTask>(appliance.Get());
        ASSERT_TRUE(task->Start()) << c.id;
        int32_t worked = 0;
        bool ended = false;
        while (!ended && worked < 1000) {
            worked += 100;
            ended = task->Update(100);
        }
        EXPECT_EQ(ended ? worked : -1, c.endsAfterMs) << c.id;
    }
    EXPECT_EQ(Boxes(), 0u) << log;
}

} // namespace
