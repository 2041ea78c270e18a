/*
 * Runs the "taskmanager" and "lua" commands from a manifest and checks that the application then
 * holds a working script state, which Shutdown lets go.
 */
#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/core/LuaRef.h"

#include <gtest/gtest.h>

namespace {

class LuaCommand : public ApplicationTesting::ManifestFixture {
protected:
    bool Execute(const std::string& commands)
    {
        WriteManifest(commands);
        m_Application.CreateObjectFactory();
        return m_Application.ExecuteCommands();
    }

    Qor2::Application m_Application { kManifestPath };
};

TEST_F(LuaCommand, CreatesTheEngineScriptStateAndShutdownReleasesIt)
{
    EXPECT_FALSE(m_Application.GetLua());
    ASSERT_TRUE(Execute(R"(<Command name="taskmanager"/><Command name="lua"/>)"));
    // This pointer keeps the Lua object alive past Shutdown, so the empty GetLua afterwards shows
    // that the application gave up its own reference.
    const boost::shared_ptr<Qor2::Lua> lua = m_Application.GetLua();
    ASSERT_TRUE(lua);
    ASSERT_NE(lua->Raw(), nullptr);
    EXPECT_TRUE(lua->GetScriptFiles().IsEmpty());
    TestSupport::WriteTextFile(m_Folder + "/script/start.lua", "started = true\n");
    EXPECT_TRUE(lua->RunScriptFile("script/start.lua"));
    EXPECT_TRUE(lua->GetGlobals().GetField("started", false).ToBool());
    m_Application.Shutdown();
    EXPECT_FALSE(m_Application.GetLua());
}

} // namespace
