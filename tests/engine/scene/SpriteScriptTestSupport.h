#pragma once
#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"
#include "engine/scene/ScriptAnimation.h"
#include "engine/scene/Sprite.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace SceneTesting {

// The application as the sample manifest starts it (script state, animation
// tree, node tree) with the sample class scripts, a way to run script text,
// and frames of the animation tree as the frame tasks run them.
class ScriptedSprites : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        TestSupport::ClearShownMessageBoxes();
        Qor2::ResetScriptAnimationBuilder();
        m_LiveNodes = Qor2::GameNode::GetLiveCount();
        m_LiveModifiers = Qor2::Modifier::GetLiveCount();
        for (const char* script : { "data/script/GameNode.lua", "data/script/Sprite.lua" })
            TestSupport::WriteTextFile(m_Folder + "/" + std::string(script).substr(5), ReadSource(script));
        WriteManifest(R"(<Command name="taskmanager"/><Command name="lua"/><Command name="animtree"/>)"
                      R"(<Command name="gametree"/>)"
            + ExtraCommands());
        g_Application = boost::make_shared<Qor2::Application>(kManifestPath);
        g_Application->CreateObjectFactory();
        ASSERT_TRUE(g_Application->ExecuteCommands());
        tree = g_Application->GetAnimTree();
        root = g_Application->GetGameTree();
        ASSERT_TRUE(tree && root && g_Application->GetLua());
    }

    void TearDown() override
    {
        Qor2::ResetScriptAnimationBuilder();
        g_Application->Shutdown();
        g_Application.reset();
        EXPECT_EQ(Qor2::GameNode::GetLiveCount(), m_LiveNodes) << "nodes leaked";
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), m_LiveModifiers) << "modifiers leaked";
        ManifestFixture::TearDown();
    }

    // Commands after the node tree's.
    virtual std::string ExtraCommands() const { return std::string(); }

    static std::string ReadSource(const std::string& path)
    {
        std::ifstream in(TestSupport::SourceFolder() + "/" + path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    lua_State* Raw() const { return g_Application->GetLua()->Raw(); }

    // "" when the chunk ran, else its error message.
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

    // A number the script left in a global.
    double Global(const char* name)
    {
        lua_getglobal(Raw(), name);
        const double value = lua_tonumber(Raw(), -1);
        lua_pop(Raw(), 1);
        return value;
    }

    // A sprite of the given size under the root, known to scripts by name.
    Qor2::Sprite* AddSprite(const char* name, float x = 0.0f, float y = 0.0f)
    {
        Qor2::Sprite* sprite = new Qor2::Sprite(x, y, 20.0f, 10.0f);
        sprite->SetName(name);
        root->AddChild(sprite);
        Expose(name, sprite);
        return sprite;
    }

    void Expose(const char* name, const Qor2::GameNode* node)
    {
        Qor2::GameNode::PushScriptTable(Raw(), node);
        lua_setglobal(Raw(), name);
    }

    // One frame of the animation tree: update, then purge.
    void Frame(int32_t ms)
    {
        tree->Update(tree, ms);
        tree->Purge(tree);
    }

    void Frames(int count, int32_t ms)
    {
        for (int i = 0; i < count; ++i)
            Frame(ms);
    }

    Qor2::AnimTree* tree = nullptr;
    Qor2::GameNode* root = nullptr;

private:
    int32_t m_LiveNodes = 0;
    int32_t m_LiveModifiers = 0;
};

} // namespace SceneTesting
