#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/gui/Button.h"
#include "engine/scene/GameNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>

namespace {

using Qor2::Button;
using Qor2::SmartPtr;

std::string ReadSourceFile(const std::string& path)
{
    std::ifstream in(TestSupport::SourceFolder() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The application with a script state and a tree, and the sample class
// scripts of nodes and sprites.
class ButtonScripts : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        for (const char* script : { "data/script/GameNode.lua", "data/script/Sprite.lua" })
            TestSupport::WriteTextFile(m_Folder + "/" + std::string(script).substr(5), ReadSourceFile(script));
        WriteManifest(R"(<Command name="taskmanager"/><Command name="lua"/><Command name="animtree"/>)"
                      R"(<Command name="gametree"/>)");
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

    std::string Run(const std::string& code)
    {
        lua_State* raw = g_Application->GetLua()->Raw();
        if (luaL_loadstring(raw, code.c_str()) != LUA_OK || lua_pcall(raw, 0, 0, 0) != LUA_OK) {
            const std::string error = lua_tostring(raw, -1);
            lua_pop(raw, 1);
            return error;
        }
        return std::string();
    }
};

TEST_F(ButtonScripts, ScriptsReadAndSetTheEnabledState)
{
    SmartPtr<Button> button = new Button(SceneTesting::MakeDefinition("Button", { { "name", "ok" } }));
    g_Application->GetGameTree()->AddChild(button.Get());
    EXPECT_EQ(Run(R"(
        local ok = gameTree:child("ok")
        assert(getmetatable(ok) == debug.getregistry()["kora.Button"])
        assert(ok:enabled() == true and ok:isEnabled() == true)
        assert(ok:setEnabled(false) == ok)
        assert(ok:enabled() == false)
        ok:setEnabled(1)
        assert(ok:isEnabled() == true)
        ok:setEnabled()
        assert(ok:isEnabled() == false, "a missing value turns the button off")
        assert(type(ok.x) == "function", "the sprite's and node's methods stay reachable")
    )"),
        "");
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_NE(Run(R"(gameTree:child("ok").setEnabled())").find("value expected"), std::string::npos);
    EXPECT_NE(Run(R"(gameTree:child("ok").enabled(gameTree))").find("not a Button"), std::string::npos);
}

} // namespace
