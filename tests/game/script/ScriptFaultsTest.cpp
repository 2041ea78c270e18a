// No script fault ends the day: each is reported (a box once per hook and
// day, the log every time) and the game takes the caller's default.
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/RefCount.h"
#include "engine/core/ScriptGuards.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/service/Table.h"

#include <lua.hpp>

#include <functional>
#include <typeinfo>

namespace {

using namespace WorldTesting;

// A node that acts, bound for these tests alone: scripts reach it as
// "target".
class Target : public Qor2::GameNode, public Actor { };

// Scripts are read from disk when a day starts, so a test writes its files with WriteScript first
// and calls StartDay afterwards.
class ScriptFaultsTest : public WorldFixture {
protected:
    void WriteScript(const std::string& path, const std::string& text)
    {
        TestSupport::WriteTextFile(folder + "/" + path, text);
    }

    // A new day of restaurant 0 over the files as they now are.
    void StartDay()
    {
        // The old host has to go first: a host built while another script state is open logs an
        // error and builds nothing.
        ScriptManager::ReleaseInstance();
        LoadScript("");
        // A class registration belongs to one Lua state, so Target is registered again for each
        // day, before the restaurant's scripts run.
        luabind::module(g_ScriptLuaState)[luabind::class_<Target, Actor>("Target")];
        g_ScriptManager->LoadRestaurantScripts();
    }

    // The global gets a checked reference and no ownership. Once the target is released, a script
    // call through "target" raises a script error and does not touch freed memory.
    void Hold(Target& target) { luabind::globals(g_ScriptLuaState)["target"] = MakeCheckedRef(&target); }

    // What the product manager made: its class and name.
    static std::string Describe(const Product* product)
    {
        // The null test comes first because typeid on a dereferenced null pointer of a polymorphic
        // class throws.
        if (!product)
            return "null";
        // The typeid comparison matches the exact class, so an object of a class derived from
        // Product reads "scripted". A plain product named BREAD gives "plain BREAD".
        return std::string(typeid(*product) == typeid(Product) ? "plain " : "scripted ") + product->GetName();
    }
};

struct FaultCase {
    const char* fault;
    // Written for each row, so it must not be null; an empty string gives a file that defines no
    // hook.
    const char* restaurantScript;
    // Null: the day file is missing.
    const char* dayScript;
    // Does what the game does and tells what came of it.
    std::function<std::string()> play;
    // The text that play must return, compared in full; the report below is only searched for as a
    // part of the log and the box text.
    std::string outcome;
    // What the report says; it comes in a box unless only logged.
    std::string report;
    // Rows that leave this out expect exactly one box. The qDestroy row sets it to false because
    // its report is only a log line.
    bool boxed = true;
};

TEST_F(ScriptFaultsTest, EachFaultIsReportedAndTheGameTakesItsDefault)
{
    const std::vector<FaultCase> cases = {
        { "syntax error", "function onTick(", "function onNotify(m) record('day ' .. m) end",
            [] {
                // The restaurant file fails to compile, yet the day file read after it still
                // defines onNotify. The at(0) throws when nothing was recorded, which fails the
                // test and avoids a read past the end.
                g_ScriptManager->OnNotify("open");
                return TakeEvents().at(0);
            },
            "day open", "restaurant_0.lua:1:" },
        { "missing day file", "function onNotify(m) record('restaurant ' .. m) end", nullptr,
            [] {
                // With no day file to replace it, the restaurant's own onNotify answers.
                g_ScriptManager->OnNotify("open");
                return TakeEvents().at(0);
            },
            "restaurant open", "cannot open scripts/restaurants/restaurant_0_day0.lua" },
        { "error in onTick", "function onTick() error('burnt toast') end", "",
            [] {
                // Two frames raise the same error twice, while the loop below accepts exactly one
                // box: the second failure must not box again.
                g_ScriptManager->Update(16);
                g_ScriptManager->Update(16);
                return std::string("frames go on");
            },
            "frames go on", "burnt toast" },
        { "number from onClickTable", "function onClickTable() return 1 end", "",
            [] {
                const Qor2::SmartPtr<Table> table(new Table(nullptr, "table"));
                // A number is no valid answer, so the click counts as not handled and the table
                // goes on with its own click, which shows as a pending task.
                table->Click();
                return std::string(g_TaskManager->HasPendingTasks() ? "the table's own click" : "handled");
            },
            "the table's own click", "answered a number where a boolean was expected" },
        { "error in createProduct", "function createProduct(name) error('no flour') end", "",
            [] {
                const Qor2::SmartPtr<ProductManager> products(new ProductManager());
                return Describe(products->CreateProduct("BREAD"));
            },
            "plain BREAD", "no flour" },
        { "createProduct answering a plain table", "function createProduct(name) return { name = name } end", "",
            [] {
                const Qor2::SmartPtr<ProductManager> products(new ProductManager());
                return Describe(products->CreateProduct("BREAD"));
            },
            "plain BREAD", "answered a table where an object the script built was expected" },
        { "createProduct answering the product the game holds", "function createProduct(original) return original end",
            "",
            [] {
                // The script hands back the very product it was given, which the game already
                // holds. That answer is refused and a new plain product is made; if the same
                // pointer came back, the outcome would end in " (the original)" and the row would
                // fail.
                const Qor2::SmartPtr<ProductManager> products(new ProductManager());
                const Qor2::SmartPtr<Product> original(new Product("CAKE"));
                const Product* copy = products->CopyProduct(original.Get());
                return Describe(copy) + (copy == original.Get() ? " (the original)" : "");
            },
            "plain CAKE", "answered an object the script does not own" },
        { "qDestroy of a name holding quotes and code", "ran = false",
            "function onNotify() target:qDestroy('x\") ran = true print(\"') end",
            [this] {
                // The name would close a quoted string and set "ran" if it were pasted into script
                // source. Treated as a plain name it matches no global, hence the "is already nil"
                // line in the log, and "ran" stays false.
                const Qor2::SmartPtr<Target> target(new Target());
                Hold(*target);
                g_ScriptManager->OnNotify("go");
                // Destruction is queued as a task, so the target needs a few turns before it is
                // obsolete.
                for (int i = 0; i < 3; ++i)
                    Frame({ target.Get() });
                luabind::object ran = luabind::globals(g_ScriptLuaState)["ran"];
                return std::string(target->IsObsolete() ? "destroyed, " : "kept, ")
                    + (luabind::object_cast<bool>(ran) ? "code ran" : "no code ran");
            },
            "destroyed, no code ran", "is already nil", false },
        { "method on a released object", "", "function onNotify() record(target:getType()) end",
            [this] {
                {
                    // The inner block releases the target before the hook runs, while the global
                    // "target" still refers to it. The call to getType raises the error before
                    // record is reached, so there are 0 records.
                    const Qor2::SmartPtr<Target> target(new Target());
                    Hold(*target);
                }
                g_ScriptManager->OnNotify("go");
                return std::to_string(TakeEvents().size()) + " records";
            },
            "0 records", ObjectGoneError::kMessage },
    };
    for (const FaultCase& row : cases) {
        SCOPED_TRACE(row.fault);
        WriteScript("scripts/restaurants/restaurant_0.lua", row.restaurantScript);
        // Takes away the day file of the row before, so that a null dayScript really means a
        // missing one. When there is no such file the call just fails, and its result is not
        // needed.
        std::remove((folder + "/scripts/restaurants/restaurant_0_day0.lua").c_str());
        if (row.dayScript)
            WriteScript("scripts/restaurants/restaurant_0_day0.lua", row.dayScript);
        // Boxes and log are emptied before StartDay because syntax errors and missing files are
        // reported while the scripts load.
        TestSupport::ClearShownMessageBoxes();
        log.clear();
        StartDay();
        EXPECT_EQ(row.play(), row.outcome);
        EXPECT_TRUE(LogContains(row.report)) << log;
        const auto& boxes = TestSupport::ShownMessageBoxes();
        // A fatal check, since boxes[0] is read below and must exist.
        ASSERT_EQ(boxes.size(), row.boxed ? 1u : 0u) << log;
        if (row.boxed) {
            EXPECT_EQ(boxes[0].caption, ScriptManager::kErrorCaption);
            EXPECT_NE(boxes[0].text.find(row.report), std::string::npos) << boxes[0].text;
        }
        // Drops records the row left unread; otherwise the next row's at(0) could return an event
        // of this one.
        TakeEvents();
    }
}

// The error of a recursion hundreds of thousands of calls deep is reported
// at a cost that does not grow with the depth: a report that outlasted the
// limit would make the watchdog end the program.
TEST_F(ScriptFaultsTest, ARunawayRecursionInAHookIsOneScriptErrorAndTheDayGoesOn)
{
    LoadScript(R"(
        local function deeper(n) return 1 + deeper(n + 1) end
        function onTick() deeper(1) end
        function onNotify(message) record(message) end)");
    // The limit is in milliseconds: 1000 appears as "1 seconds" in the message accepted below.
    Qor2::SetScriptTimeLimit(g_ScriptLuaState, 1000);
    g_ScriptManager->Update(16);
    g_ScriptManager->Update(16);
    g_ScriptManager->OnNotify("still open");
    // The notification arrives after two failed frames, which shows that the state is still usable
    // once the deep stack has been unwound.
    EXPECT_EQ(TakeEvents(), (Names { "still open" }));
    const auto& boxes = TestSupport::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << log;
    // A slow (sanitized) build may spend the whole limit on the recursion
    // itself; the limit's stop is then the error.
    const std::string& text = boxes[0].text;
    EXPECT_TRUE(text.find("test.lua:2: stack overflow") != std::string::npos
        || text.find("ran for more than 1 seconds and was stopped") != std::string::npos)
        << text;
}

TEST_F(ScriptFaultsTest, APanicIsReportedOnceAndTheDaysHooksAreThenAbsent)
{
    LoadScript("function onTick() record('tick') end");
    // An error raised outside every protected call: while the host pushes
    // an argument.
    const ScriptArgument panics = [](lua_State* raw) {
        // CallHook runs this while it puts the arguments on the stack, before the protected call
        // begins, so lua_error finds no handler and ends in the panic function.
        lua_pushstring(raw, "out of the blue");
        lua_error(raw);
    };
    EXPECT_FALSE(g_ScriptManager->CallHook("onTick", panics));
    // After a panic the state is given up and the global pointer is null. The host object stays,
    // and the calls below must cope without a state: no function is found, Update does nothing and
    // CallBoolHook returns the default it was given.
    EXPECT_EQ(g_ScriptLuaState, nullptr);
    EXPECT_FALSE(g_ScriptManager->IsFunction("onTick"));
    g_ScriptManager->Update(16);
    EXPECT_TRUE(g_ScriptManager->CallBoolHook("onAllTasksFinished", true));
    EXPECT_TRUE(TakeEvents().empty());
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].text, ScriptManager::kPanicText);
    EXPECT_TRUE(LogContains("out of the blue"));

    // The next day has a state of its own.
    ScriptManager::ReleaseInstance();
    LoadScript("function onTick() record('tick') end");
    g_ScriptManager->Update(16);
    EXPECT_EQ(TakeEvents(), (Names { "tick" }));
}

TEST_F(ScriptFaultsTest, ASecondHostWhileOneLivesLogsAndBuildsNothing)
{
    LoadScript("function onTick() record('first') end");
    // Kept for comparison: neither building nor destroying the second host may change the global
    // state pointer.
    lua_State* first = g_ScriptLuaState;
    {
        // The block ends the second host's life before the checks below, so its destructor is
        // tested as well.
        const Qor2::SmartPtr<ScriptManager> second(new ScriptManager());
        EXPECT_TRUE(LogContains("a script state is still open"));
        EXPECT_FALSE(second->IsFunction("onTick"));
        second->Update(16);
        second->RunScriptFile("test.lua");
    }
    EXPECT_EQ(g_ScriptLuaState, first);
    g_ScriptManager->Update(16);
    // One "first" comes from the first host's own Update. A second entry would mean that
    // second->Update had reached the first host's script.
    EXPECT_EQ(TakeEvents(), (Names { "first" })) << "the second host reached no script";
}

TEST_F(ScriptFaultsTest, AFailedFileTakesOnlyItsOwnErrorOffTheStack)
{
    LoadScript("");
    lua_State* raw = g_ScriptLuaState;
    // Stands for a value that some caller still has on the stack while a file is run.
    lua_pushstring(raw, "kept below");
    WriteScript("broken.lua", "error('spilt milk')");
    g_ScriptManager->RunScriptFile("broken.lua");
    // The failed run must remove its error message and nothing else: a top of 0 would mean the
    // caller's value went too, a top of 2 that the message was left behind.
    ASSERT_EQ(lua_gettop(raw), 1);
    EXPECT_STREQ(lua_tostring(raw, -1), "kept below");
    lua_pop(raw, 1);
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("spilt milk"), std::string::npos);
    // The box text comes from the error itself and not from whatever lies beneath it on the stack.
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].text.find("kept below"), std::string::npos);
}

} // namespace
