#pragma once
#include "tests/engine/scene/ScriptedApplicationFixture.h"

#include "engine/core/Lua.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"
#include "engine/scene/ScriptAnimation.h"
#include "engine/scene/Sprite.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace SceneTesting {

// The application as the sample manifest starts it (script state, animation
// tree, node tree) with the sample class scripts, a way to run script text,
// and frames of the animation tree as the frame tasks run them.
class ScriptedSprites : public ScriptTesting::ScriptedApplication {
protected:
    void SetUp() override
    {
        Qor2::ResetScriptAnimationBuilder();
        m_LiveNodes = Qor2::GameNode::GetLiveCount();
        m_LiveModifiers = Qor2::Modifier::GetLiveCount();
        ScriptedApplication::SetUp();
        tree = g_Application->GetAnimTree();
        root = g_Application->GetGameTree();
        ASSERT_TRUE(tree && root && g_Application->GetLua());
    }

    void TearDown() override
    {
        Qor2::ResetScriptAnimationBuilder();
        ScriptedApplication::TearDown();
        EXPECT_EQ(Qor2::GameNode::GetLiveCount(), m_LiveNodes) << "nodes leaked";
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), m_LiveModifiers) << "modifiers leaked";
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
