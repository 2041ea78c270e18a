// The day's script host: which files run, how hooks are called, and that no
// script fault stops the day.
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/ScriptGuards.h"
#include "game/world/GenericTasks.h"

#include <lua.hpp>

namespace {

using namespace WorldTesting;

class ScriptManagerTest : public WorldFixture {
protected:
    void WriteScript(const std::string& path, const std::string& text)
    {
        TestSupport::WriteTextFile(folder + "/" + path, text);
    }

    // Returns the text a script expression gives, through "record".
    std::string Evaluate(const std::string& expression)
    {
        // The file is written and run anew for each call, in the same state as the test's scripts,
        // so it sees their globals.
        WriteScript("eval.lua", "record(tostring(" + expression + "))");
        g_ScriptManager->RunScriptFile("eval.lua");
        const Names events = TakeEvents();
        return events.empty() ? std::string("(nothing)") : events.back();
    }
};

TEST_F(ScriptManagerTest, TheDayFileOverridesTheRestaurantFileWhichOverridesTheDefaults)
{
    // The place decides which restaurant and day files are read, so it is set before they are
    // loaded.
    SetPlace(2, 7);
    WriteScript(
        "scripts/defaults.lua", "function onTick() record('defaults') end function onNotify() record('notify') end");
    WriteScript("scripts/restaurants/restaurant_2.lua", "function onTick() record('restaurant') end");
    WriteScript("scripts/restaurants/restaurant_2_day7.lua", "function onTick(ms) record('day ' .. ms) end");
    LoadScript("");
    g_ScriptManager->LoadRestaurantScripts();
    g_ScriptManager->Update(16);
    g_ScriptManager->OnNotify("x");
    // All three files define onTick and the one read last wins. Only the defaults define onNotify,
    // so that one stays in force.
    EXPECT_EQ(TakeEvents(), (Names { "day 16", "notify" }));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(ScriptManagerTest, AMissingOrBrokenFileIsShownAndTheNextFileStillRuns)
{
    // Restaurant 99 reads files named "restaurant_intro" in place of a number. Only its day file
    // is written here, so the missing restaurant file gives the first box and broken.lua the
    // second.
    SetPlace(99, 0);
    WriteScript("scripts/restaurants/restaurant_intro_day0.lua", "function onTick() record('intro day') end");
    LoadScript("");
    g_ScriptManager->LoadRestaurantScripts();
    WriteScript("broken.lua", "function (");
    g_ScriptManager->RunScriptFile("broken.lua");
    g_ScriptManager->Update(16);
    EXPECT_EQ(TakeEvents(), (Names { "intro day" }));
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 2u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].caption, ScriptManager::kErrorCaption);
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("restaurant_intro.lua"), std::string::npos);
}

TEST_F(ScriptManagerTest, AFailingHookIsLoggedWithItsTracebackBoxedOnceAndCountsAsNotHandled)
{
    LoadScript(R"(
        function helper() error("burnt toast") end
        function onTick() helper() end
        function onTaskHook(actor, task) return "yes" end
        function onAllTasksFinished() error("again") end
    )");
    TestActor cook("cook");
    cook.QueueTask(new TestTask("A", -1));
    // Three hooks go wrong: two raise errors and onTaskHook answers a string. One box for each
    // makes 3, although the loop repeats the failures.
    for (int i = 0; i < 3; ++i) {
        g_ScriptManager->Update(16);
        Frame({ &cook });
        EXPECT_TRUE(g_ScriptManager->CallBoolHook("onAllTasksFinished", true));
    }
    EXPECT_TRUE(cook.IsBusy()) << "an answer of the wrong kind refuses nothing";
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 3u);
    EXPECT_TRUE(LogContains("burnt toast"));
    EXPECT_TRUE(LogContains("stack traceback"));
    // The inner function's name can only be in the log if the traceback is taken before the error
    // unwinds the stack.
    EXPECT_TRUE(LogContains("in function 'helper'"));
    EXPECT_TRUE(LogContains("answered a string where a boolean was expected"));

    // A new day boxes again.
    ScriptManager::ReleaseInstance();
    LoadScript("function onTick() error('next day') end");
    g_ScriptManager->Update(16);
    // The boxes were not cleared in between, so the new day's first failure makes 3 + 1 = 4.
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 4u);
}

// The day's state has the engine's guards; their cases are tested with the
// engine's state.
TEST_F(ScriptManagerTest, AnEndlessHookIsStoppedAndAnExitAsksTheGameToStop)
{
    LoadScript(R"(
        function onTick() while true do end end
        function onNotify() os.exit(4) end
        function onPause() return load(string.dump(function() end)) == nil end
    )");
    // The limit is given in milliseconds and reported in seconds: 100 becomes "0.1 seconds". It
    // has to be set on each new state.
    Qor2::SetScriptTimeLimit(g_ScriptLuaState, 100);
    // The hook answers true when load refuses the dumped function. The default is false, so a hook
    // that failed for another reason could not pass for a refusal.
    EXPECT_TRUE(g_ScriptManager->CallBoolHook("onPause", false)) << "bytecode is refused";
    g_ScriptManager->Update(16);
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("more than 0.1 seconds"), std::string::npos);

    // Here os.exit does not end the process: the application is told to stop and keeps the status
    // 4, which the test can then read.
    g_ScriptManager->OnNotify("closing time");
    EXPECT_FALSE(g_Application->IsRunning());
    EXPECT_EQ(g_Application->GetExitStatus(), 4);
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 1u) << "an exit is no script error";
}

TEST_F(ScriptManagerTest, AHookThatIsMissingOrNoFunctionIsSkippedWithItsDefault)
{
    // Lua could call this table through __call, but the host accepts real functions only. If it
    // were called, OnTaskHook would answer true.
    LoadScript("onTaskHook = setmetatable({}, { __call = function() return true end })");
    EXPECT_FALSE(g_ScriptManager->IsFunction("onTaskHook"));
    EXPECT_FALSE(g_ScriptManager->OnTaskHook("cook", "A"));
    EXPECT_TRUE(g_ScriptManager->CallBoolHook("onAllTasksFinished", true));
    EXPECT_FALSE(g_ScriptManager->CallHook("onDayEnd"));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(ScriptManagerTest, UnsetGlobalClearsTheNameItselfAndWarnsWhenItIsAlreadyNil)
{
    LoadScript("cook = {} ran = false");
    g_ScriptManager->UnsetGlobal("cook");
    EXPECT_EQ(Evaluate("cook"), "nil");
    g_ScriptManager->UnsetGlobal("cook");
    EXPECT_TRUE(LogContains("cook is already nil"));
    // The name is a name, never code.
    g_ScriptManager->UnsetGlobal("x) ran = true print(");
    EXPECT_EQ(Evaluate("ran"), "false");
}

TEST_F(ScriptManagerTest, EachDayStartsWithAFreshState)
{
    LoadScript("leftover = 1");
    ScriptManager::ReleaseInstance();
    // The global pointer is cleared with the host, so code that runs between two days must expect
    // null here.
    EXPECT_EQ(g_ScriptLuaState, nullptr);
    LoadScript("");
    EXPECT_EQ(Evaluate("leftover"), "nil");
}

TEST_F(ScriptManagerTest, AScriptValueKeepsItsStateOpenAfterTheHostIsGone)
{
    LoadScript("function later() return 1 end");
    // The kept value holds on to the state itself, so the function can still be read after the
    // release below, even though the global pointer is null by then.
    const ScriptValue kept = g_ScriptManager->Keep(luabind::globals(g_ScriptLuaState)["later"]);
    ScriptManager::ReleaseInstance();
    EXPECT_EQ(g_ScriptLuaState, nullptr);
    EXPECT_TRUE(kept.IsValid());
    EXPECT_EQ(luabind::type(kept.Get()), LUA_TFUNCTION);
}

TEST_F(ScriptManagerTest, AScriptHoldingAFinishedTaskGetsAScriptError)
{
    LoadScript("function read() record(held:getType()) end");
    TestActor cook("cook");
    // A wait of 0 is over at its first update: the first frame makes it the current task, the
    // second one finishes it.
    cook.QWait(0);
    Frame({ &cook });
    // The reference is taken after the first frame, because before that the wait is still queued
    // and not yet the current task.
    luabind::globals(g_ScriptLuaState)["held"] = MakeCheckedRef(cook.GetCurrentTask());
    g_ScriptManager->CallHook("read");
    EXPECT_EQ(TakeEvents(), (Names { "DelayTask" }));
    Frame({ &cook });
    // CallHook answers false for a hook that failed, just as for one that is absent; the log tells
    // the two apart.
    EXPECT_FALSE(g_ScriptManager->CallHook("read"));
    EXPECT_TRUE(LogContains(ObjectGoneError::kMessage));
}

// The file that defined the global function, by its name alone.
std::string DefinedIn(const std::string& hook)
{
    lua_State* raw = g_ScriptLuaState;
    lua_getglobal(raw, hook.c_str());
    // Both ways out leave the stack as it was: this one pops the value itself, and on the other
    // lua_getinfo takes the function off because of the ">" in its options.
    if (!lua_isfunction(raw, -1)) {
        lua_pop(raw, 1);
        return "(no function)";
    }
    lua_Debug info {};
    lua_getinfo(raw, ">S", &info);
    const std::string source = info.short_src;
    // Keeps what follows the last slash: "scripts/restaurants/restaurant_0.lua" gives
    // "restaurant_0.lua". Without a slash, npos + 1 wraps round to 0 and the whole name is
    // returned.
    return source.substr(source.find_last_of('/') + 1);
}

TEST_F(ScriptManagerTest, TheSampleDaysReadTheirFilesInOrderEachReplacingHooksOfTheOneBefore)
{
    // From here on scripts are read from the sample data in the source tree and not from the
    // test's own folder.
    Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data");
    // The order matters: the old host goes before a new one is built, and the place is set before
    // the file names are derived from it.
    const auto startDay = [](int32_t restaurant, int32_t day) {
        ScriptManager::ReleaseInstance();
        SetPlace(restaurant, day);
        ScriptManager::SetInstance(new ScriptManager());
        g_ScriptManager->LoadRestaurantScripts();
    };
    startDay(0, 0);
    EXPECT_EQ(DefinedIn("onAllTasksFinished"), "defaults.lua");
    EXPECT_EQ(DefinedIn("onPause"), "defaults.lua");
    EXPECT_EQ(DefinedIn("onNotify"), "restaurant_0.lua") << "the restaurant replaces a default";
    EXPECT_EQ(DefinedIn("onClickTable"), "restaurant_0.lua");
    EXPECT_EQ(DefinedIn("onDayBegin"), "restaurant_0_day0.lua") << "the day replaces the restaurant's";
    EXPECT_EQ(DefinedIn("onLevelGlobals"), "restaurant_0_day0.lua");
    EXPECT_TRUE(g_ScriptManager->IsFunction("prepareRestaurant"));

    // The introductory restaurant's files; nothing of the day before.
    startDay(99, 0);
    EXPECT_EQ(DefinedIn("onTaskComplete"), "restaurant_intro.lua");
    EXPECT_EQ(DefinedIn("onDayBegin"), "restaurant_intro_day0.lua");
    EXPECT_EQ(DefinedIn("onLevelInited"), "restaurant_intro_day0.lua");
    EXPECT_EQ(DefinedIn("onPause"), "defaults.lua");
    // Restaurant 0 defined this function a moment ago, so finding it here would mean that the old
    // state had lived on.
    EXPECT_FALSE(g_ScriptManager->IsFunction("prepareRestaurant"));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty()) << log;
}

// An actor that is a node, as the level and the sprites are.
class NodeActor : public Qor2::GameNode, public Actor { };

TEST_F(ScriptManagerTest, QueuedCallbacksNotificationsAndDestructionRunInTheActorsTurn)
{
    LoadScript(R"(
        function onNotify(message) record("notify " .. message) end
        function called(self) record("callback " .. self.name) end
        doomed = {}
    )");
    Qor2::SmartPtr<NodeActor> actor(new NodeActor());
    actor->QNotify("hello");
    actor->QCallback(luabind::globals(g_ScriptLuaState)["doomed"], luabind::globals(g_ScriptLuaState)["called"]);
    // The name is set after the callback was queued and still reaches it, so the queue holds the
    // script's table itself and not a copy.
    luabind::globals(g_ScriptLuaState)["doomed"]["name"] = "table";
    // The name is that of a script global: when the task runs, the actor becomes obsolete and the
    // global "doomed" is cleared. The callback queued before it has already had its turn by then.
    actor->QDestroy("doomed");
    for (int i = 0; i < 4; ++i)
        Frame({ actor.Get() });
    EXPECT_EQ(TakeEvents(), (Names { "notify hello", "callback table" }));
    EXPECT_TRUE(actor->IsObsolete());
    EXPECT_EQ(Evaluate("doomed"), "nil");
}

} // namespace
