#pragma once
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "engine/core/Lua.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace ScriptTesting {

inline std::string ReadSourceFile(const std::string& path)
{
    std::ifstream in(TestSupport::SourceFolder() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The application as the sample manifest starts it (script state, animation
// tree, node tree), with the sample class scripts of nodes and sprites.
class ScriptedApplication : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        TestSupport::ClearShownMessageBoxes();
        for (const char* script : { "data/script/GameNode.lua", "data/script/Sprite.lua" })
            TestSupport::WriteTextFile(m_Folder + "/" + std::string(script).substr(5), ReadSourceFile(script));
        WriteManifest(R"(<Command name="taskmanager"/><Command name="lua"/><Command name="animtree"/>)"
                      R"(<Command name="gametree"/>)"
            + ExtraCommands());
        g_Application = boost::make_shared<Qor2::Application>(kManifestPath);
        g_Application->CreateObjectFactory();
        ASSERT_TRUE(g_Application->ExecuteCommands());
    }

    void TearDown() override
    {
        g_Application->Shutdown();
        g_Application.reset();
        ManifestFixture::TearDown();
    }

    // Commands after the node tree's.
    virtual std::string ExtraCommands() const { return std::string(); }

    lua_State* Raw() const { return g_Application->GetLua()->Raw(); }

    // Runs a chunk; the error text, or empty when it ran through.
    std::string Run(const std::string& code)
    {
        lua_State* raw = Raw();
        if (luaL_loadstring(raw, code.c_str()) != LUA_OK || lua_pcall(raw, 0, 0, 0) != LUA_OK) {
            const std::string error = lua_tostring(raw, -1);
            lua_pop(raw, 1);
            return error;
        }
        return std::string();
    }
};

} // namespace ScriptTesting
