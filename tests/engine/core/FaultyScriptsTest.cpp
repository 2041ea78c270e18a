#include "tests/engine/scene/ScriptedApplicationFixture.h"

#include "engine/core/ScriptGuards.h"
#include "engine/scene/GameNode.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <ostream>
#include <string>

namespace {

using Qor2::GameNode;

struct FaultyScript {
    const char* what;
    // The body of a frame hook of the node tree; it runs in the next frame.
    std::string hook;
    // A text of the one report; empty when nothing may be reported.
    std::string reported;
    // The status a stop asked for; -1 while the application keeps running.
    int32_t exitStatus;
};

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
    // Sized so that a loop caught by its own script still ends quickly.
    static constexpr int32_t kTimeLimitMs = 150;
};

TEST_P(FaultyScripts, LeaveTheProgramRunningOrEndingCleanlyWithTheirReport)
{
    const FaultyScript& script = GetParam();
    Qor2::SetScriptTimeLimit(Raw(), kTimeLimitMs);
    lua_pushstring(Raw(), m_Folder.c_str());
    lua_setglobal(Raw(), "folder");
    ASSERT_EQ(Run(kWriteBytecode), "");
    ASSERT_EQ(Run("gameTree:doOften(function() " + script.hook + " end)"), "");

    GameNode* root = g_Application->GetGameTree();
    root->Tick(16);
    root->Tick(16);

    const auto& boxes = TestSupport::ShownMessageBoxes();
    if (script.reported.empty()) {
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(script.reported), std::string::npos) << boxes[0].text;
    }
    EXPECT_FALSE(root->HasDoOften()) << "a failing hook is cleared, the others clear themselves";
    EXPECT_EQ(g_Application->IsRunning(), script.exitStatus < 0);
    if (script.exitStatus >= 0) {
        EXPECT_EQ(g_Application->GetExitStatus(), script.exitStatus);
    }
    EXPECT_EQ(lua_gettop(Raw()), 0);

    // Nodes made afterwards still get their script tables.
    GameNode* late = root->AddChild(new GameNode("late"));
    GameNode::PushScriptTable(Raw(), late);
    EXPECT_TRUE(lua_istable(Raw(), -1));
    EXPECT_TRUE(lua_getmetatable(Raw(), -1));
    lua_settop(Raw(), 0);
}

using ScriptLoaders = ScriptTesting::ScriptedApplication;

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
        FaultyScript { "os.exit", "os.exit(7)", "", 7 },
        FaultyScript { "os.exit caught by its script", "pcall(os.exit, 5); while true do end", "", 5 },
        FaultyScript { "os.exit with true", "os.exit(true)", "", 0 }),
    TestSupport::RowsNamedBy(&FaultyScript::what));

} // namespace
