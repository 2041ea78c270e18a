#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Sprite.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>

namespace {

using Qor2::SmartPtr;
using Qor2::Sprite;

std::string ReadSourceFile(const std::string& path)
{
    std::ifstream in(TestSupport::SourceFolder() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The application as the sample manifest starts it, with the sample class
// scripts of nodes and sprites.
class SpriteScripts : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        TestSupport::ClearShownMessageBoxes();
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

TEST_F(SpriteScripts, ASpriteAnswersToTheNodeAndSpriteClassMethods)
{
    SmartPtr<Sprite> sprite = new Sprite(7.0f, 9.0f, 10.0f, 10.0f);
    g_Application->GetGameTree()->AddChild(sprite.Get());
    sprite->SetName("cup");
    sprite->UpdateMatrices();
    EXPECT_EQ(Run(R"(
        local cup = gameTree:child("cup")
        assert(getmetatable(cup) == debug.getregistry()["kora.Sprite"])
        assert(cup:x() == 7 and cup:y() == 9, "native node functions")
        cup:moveBy(1, 1)
        assert(type(cup.every) == "function", "the sprite class script")
    )"),
        "");
    EXPECT_FLOAT_EQ(sprite->GetX(), 8.0f);
    EXPECT_TRUE(sprite->IsMatrixDirty()) << "a script move goes through the sprite's setter";
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

} // namespace
