/*
 * Runs misbehaving Lua scripts under time and memory limits and checks that the application
 * survives, or ends with the requested status, after at most one report. Most cases are rows of
 * one table: each row's script becomes a frame hook of the node tree, runs on a tick and is judged
 * by message boxes, run state and memory use. Separate tests cover a stop request from another
 * thread, scripts that no hook can interrupt, and the ordinary loading functions, which must keep
 * working behind the guards.
 */
#include "tests/engine/scene/ScriptedApplicationFixture.h"

#include "engine/core/ScriptGuards.h"
#include "engine/core/ScriptWatchdog.h"
#include "engine/scene/GameNode.h"
#include "platform/Log.h"
#include "platform/StopSignals.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

namespace {

using Qor2::GameNode;

// Sized so that a loop caught by its own script still ends quickly.
constexpr int32_t kTimeLimitMs = 150;
// For scripts that must end by something else than time, even on a machine
// so busy that a few steps take longer than the short limit.
constexpr int32_t kUnhurriedTimeLimitMs = 10 * 1000;

// One row of the table at the end of the file. The time limit comes last and has a default, so
// only rows that need a longer one state it.
struct FaultyScript {
    const char* what;
    // The body of a frame hook of the node tree; it runs in the next frame.
    std::string hook;
    // A text of the one report; empty when nothing may be reported.
    std::string reported;
    // The status a stop asked for; -1 while the application keeps running.
    int32_t exitStatus;
    int32_t timeLimitMs = kTimeLimitMs;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FaultyScript& script, std::ostream* out)
{
    *out << script.what;
}

// A chunk compiled to bytecode and written where the loaders look.
const char* const kWriteBytecode = R"(
    local file = assert(io.open(folder .. '/compiled.lua', 'wb'))
    file:write(string.dump(function() return 1 end))
    file:close()
)";

class FaultyScripts : public ScriptTesting::ScriptedApplication, public testing::WithParamInterface<FaultyScript> {
protected:
    // Far above what the sample scripts of nodes and sprites hold.
    static constexpr size_t kMemoryLimitBytes = 1024 * 1024;
};

TEST_P(FaultyScripts, LeaveTheProgramRunningOrEndingCleanlyWithTheirReport)
{
    const FaultyScript& script = GetParam();
    // The limits are set before any script runs, so the preparation scripts below are held to them
    // too.
    Qor2::SetScriptTimeLimit(Raw(), script.timeLimitMs);
    Qor2::SetScriptMemoryLimit(Raw(), kMemoryLimitBytes);
    // The bytecode writer and the rows that load a file build their paths from this global.
    lua_pushstring(Raw(), m_Folder.c_str());
    lua_setglobal(Raw(), "folder");
    ASSERT_EQ(Run(kWriteBytecode), "");
    // This only registers the hook, so an empty result means that the script compiled and was
    // accepted. Its faults show up in the ticks.
    ASSERT_EQ(Run("gameTree:doOften(function() " + script.hook + " end)"), "");

    GameNode* root = g_Application->GetGameTree();
    // The second tick would repeat the report if the failing hook were still registered, and the
    // check for exactly one box would catch that.
    root->Tick(16);
    root->Tick(16);

    const auto& boxes = TestSupport::ShownMessageBoxes();
    if (script.reported.empty()) {
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(script.reported), std::string::npos) << boxes[0].text;
    }
    EXPECT_FALSE(root->HasDoOften()) << "a failing hook is cleared, the others clear themselves";
    // The test is for a negative value because 0 is a real exit status: the os.exit(true) row
    // expects the application to stop with 0.
    EXPECT_EQ(g_Application->IsRunning(), script.exitStatus < 0);
    if (script.exitStatus >= 0) {
        EXPECT_EQ(g_Application->GetExitStatus(), script.exitStatus);
    }
    // An aborted script must leave nothing on the Lua stack, or each failing frame would make it
    // grow.
    EXPECT_EQ(lua_gettop(Raw()), 0);
    // Half the limit is 512 KB, so a script that filled the whole megabyte passes only if its
    // memory was released.
    EXPECT_LT(Qor2::GetScriptMemoryUse(Raw()), kMemoryLimitBytes / 2) << "what the script took went back";

    // Nodes made afterwards still get their script tables.
    GameNode* late = root->AddChild(new GameNode("late"));
    // This matters most for the row that overwrites the class entry in the registry: a node made
    // afterwards must still get a table with a metatable.
    GameNode::PushScriptTable(Raw(), late);
    EXPECT_TRUE(lua_istable(Raw(), -1));
    EXPECT_TRUE(lua_getmetatable(Raw(), -1));
    lua_settop(Raw(), 0);
}

using StoppedScripts = ScriptTesting::ScriptedApplication;

TEST_F(StoppedScripts, AStopRequestEndsALoopingScriptWithoutAReport)
{
    // Far longer than the test may take: only the request can end the loop.
    Qor2::SetScriptTimeLimit(Raw(), 10 * 60 * 1000);
    std::string log;
    // The sink writes to a local string, so the previous one is put back before the string goes
    // out of scope.
    const Qor2::Platform::LogSink previous
        = Qor2::Platform::SetLogSink([&log](const std::string& text) { log += text; });
    ASSERT_EQ(Run("gameTree:doOften(function() while true do end end)"), "");
    // Tick keeps this thread inside the endless loop, so the request has to come from another one.
    // The delay gives the loop time to start.
    std::thread signal([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Qor2::Platform::RequestStop();
    });
    g_Application->GetGameTree()->Tick(16);
    signal.join();
    Qor2::Platform::SetLogSink(previous);

    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty()) << "a stop is no script error";
    EXPECT_NE(log.find("the program was asked to stop"), std::string::npos) << log;
    EXPECT_TRUE(Qor2::Platform::TakeStopRequest()) << "the request is left for the main loop";
}

// What runs where the hook cannot reach ends the program within a second of
// the limit.
TEST(ScriptWatchdogDeathTest, EndsTheProgramWhenAScriptCannotBeStopped)
{
    // In this style GoogleTest starts the test program afresh for each death test instead of only
    // forking, which is the reliable way when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const escapes[] = {
        // Finalizers run with every hook off.
        "setmetatable({}, { __gc = function() while true do end end }); collectgarbage()",
        // A library call that backtracks for ages never returns to the hook.
        "string.find(string.rep('a', 60), '(.-)(.-)(.-)(.-)(.-)(.-)(.-)(.-)(.-)(.-)(.-)(.-)b')",
    };
    for (const char* escape : escapes) {
        SCOPED_TRACE(escape);
        // The Lua state is built inside the lambda, so it exists only in the child process that is
        // expected to end.
        const auto run = [escape] {
            lua_State* raw = Qor2::NewGuardedState(nullptr);
            luaL_openlibs(raw);
            // The guards stand in front of library functions such as load, so the libraries have
            // to be opened first.
            Qor2::InstallScriptGuards(raw);
            Qor2::SetScriptTimeLimit(raw, 100);
            luaL_loadstring(raw, escape);
            Qor2::WatchedCall(raw, 0, 0, 0);
        };
        // Both parts must hold: the process ends with this exit status, and its error output
        // contains the text.
        EXPECT_EXIT(run(), testing::ExitedWithCode(Qor2::kScriptEscapeExitStatus), "could not be stopped");
    }
}

using ScriptLoaders = ScriptTesting::ScriptedApplication;

// The counterpart of the bytecode rows: text must still load in every form used here. The module
// returns its first argument or 40, so loadfile with 41 gives 41, dofile gives 40, and require
// gives the module name it passes in. Asking loadfile for mode 'b' still accepts the text file. A
// syntax error must come back as two values, nil and a message, rather than be raised.
TEST_F(ScriptLoaders, StillLoadScriptTextWithTheirArguments)
{
    lua_pushstring(Raw(), m_Folder.c_str());
    lua_setglobal(Raw(), "folder");
    EXPECT_EQ(Run(R"(
        local file = assert(io.open(folder .. '/module.lua', 'w'))
        file:write('return (...) or 40')
        file:close()
        assert(load('return 1 + 1')() == 2)
        assert(loadstring('return 3')() == 3)
        assert(load('return x', 'chunk', 'bt', { x = 5 })() == 5)
        local parts = { 'return ', '6' }
        assert(load(function() return table.remove(parts, 1) end)() == 6)
        assert(select('#', load('syntax error here')) == 2)
        assert(loadfile(folder .. '/module.lua')(41) == 41)
        assert(loadfile(folder .. '/module.lua', 'b', { })() == 40)
        assert(dofile(folder .. '/module.lua') == 40)
        package.path = folder .. '/?.lua'
        assert(require('module') == 'module')
    )"),
        "");
}

// The expected texts depend on the limits: "0.15 seconds" is kTimeLimitMs and "1 MB" is
// kMemoryLimitBytes, so a change to either constant needs new texts here. The memory rows use the
// long time limit so that time does not run out first on a slow machine. In the row that catches
// os.exit and then loops, status 5 must still win, without a report.
INSTANTIATE_TEST_SUITE_P(Scripts, FaultyScripts,
    testing::Values(
        FaultyScript { "bytecode through load", "assert(load(string.dump(function() end)))()", "binary chunk", -1 },
        FaultyScript {
            "bytecode through loadstring", "assert(loadstring(string.dump(function() end)))()", "binary chunk", -1 },
        FaultyScript {
            "bytecode through loadfile", "assert(loadfile(folder .. '/compiled.lua'))()", "binary chunk", -1 },
        FaultyScript { "bytecode through dofile", "dofile(folder .. '/compiled.lua')", "binary chunk", -1 },
        FaultyScript {
            "bytecode through require", "package.path = folder .. '/?.lua'; require('compiled')", "binary chunk", -1 },
        FaultyScript { "class entry of the registry replaced by a number",
            "debug.getregistry()['kora.GameNode'] = 42; gameTree:doOften(nil)", "", -1 },
        FaultyScript { "endless loop", "while true do end", "more than 0.15 seconds", -1 },
        FaultyScript { "endless loop that catches its stop",
            "while true do pcall(function() while true do end end) end", "more than 0.15 seconds", -1 },
        FaultyScript { "endless loop in an error handler", "xpcall(error, function() while true do end end)",
            "more than 0.15 seconds", -1 },
        FaultyScript { "endless loop with an endless error handler",
            "xpcall(function() while true do end end, function() while true do end end)", "more than 0.15 seconds",
            -1 },
        FaultyScript { "hooks switched off before an endless loop", "debug.sethook(); while true do end",
            "debug.sethook is not available", -1 },
        FaultyScript { "hook refusal caught before an endless loop", "pcall(debug.sethook); while true do end",
            "more than 0.15 seconds", -1 },
        FaultyScript { "hook refusal caught in a coroutine before an endless loop",
            "coroutine.wrap(function() pcall(debug.sethook, function() end, 'c') while true do end end)()",
            "more than 0.15 seconds", -1 },
        FaultyScript { "bytecode through the loader behind the guard",
            "local _, original = debug.getupvalue(load, 1); original(string.dump(function() end))()", "attempt to call",
            -1 },
        FaultyScript { "memory taken until none is left",
            "local kept = {} while true do kept[#kept + 1] = string.rep('x', 100000) .. #kept end", "1 MB of memory",
            -1, kUnhurriedTimeLimitMs },
        FaultyScript { "memory taken until none is left, stop caught",
            "local kept = {} while true do pcall(function() while true do kept[#kept + 1] = string.rep('y', 100000) .. "
            "#kept end end) end",
            "1 MB of memory", -1, kUnhurriedTimeLimitMs },
        FaultyScript { "one allocation far past the memory limit", "local s = string.rep('x', 1024 * 1024 * 1024)",
            "1 MB of memory", -1, kUnhurriedTimeLimitMs },
        FaultyScript { "os.exit", "os.exit(7)", "", 7 },
        FaultyScript { "os.exit caught by its script", "pcall(os.exit, 5); while true do end", "", 5 },
        FaultyScript { "os.exit with true", "os.exit(true)", "", 0 }),
    TestSupport::RowsNamedBy(&FaultyScript::what));

} // namespace
