/*
 * Starts the game with the sample manifest's scenes and Lua scripts and checks what that start
 * left behind. The fixture widens the command set of the dialog tests so that scenes, scripts and
 * particles are there when a test body begins. One test compares the scene manager's keys with the
 * global scene pointers; the other calls a script function and looks for its effect in the scene
 * tree.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/media/ParticleEffect.h"
#include "game/scenes/SceneBrunchley.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/shell/GameScenes.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

using GameDialogTesting::GameDialogFixture;

// The sample manifest's scenes with their scripts.
class SampleScenes : public GameDialogFixture {
protected:
    // Boxes left by an earlier test would otherwise count as failures of this start.
    void BeforeStart() override { TestSupport::ClearShownMessageBoxes(); }

    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = GameDialogTesting::DialogCommands();
        commands.insert({ "lua", "particlemanager", "createscenes" });
        return commands;
    }

    Qor2::Scene* Find(const char* key) const { return game->GetSceneManager()->FindScene(key); }
};

TEST_F(SampleScenes, EveryKeyHasItsSceneAndTheScriptsRunCleanly)
{
    ASSERT_TRUE(dynamic_cast<SceneGameCareer*>(Find("SCENE_GAME_CAREER")));
    EXPECT_EQ(static_cast<Qor2::Scene*>(g_SceneGameCareer), Find("SCENE_GAME_CAREER"));
    const std::pair<const char*, Qor2::Scene*> roles[] = { { "SCENE_LOAD", g_SceneLoad },
        { "SCENE_SNOWFLAKE", g_SceneSnowflake }, { "SCENE_SELECTION", g_SceneSelection },
        { "SCENE_INTERSTITIAL", g_SceneInterstitial }, { "SCENE_GAME_INTRO", g_SceneGameIntro },
        { "SCENE_SHOP", g_SceneShop }, { "SCENE_TROPHY", g_SceneTrophy } };
    for (const auto& role : roles) {
        EXPECT_TRUE(dynamic_cast<SceneBrunchley*>(role.second)) << role.first;
        EXPECT_EQ(role.second, Find(role.first)) << role.first;
    }
    EXPECT_TRUE(Find("SCENE_SPLASH"));
    for (const auto& box : TestSupport::ShownMessageBoxes())
        ADD_FAILURE() << box.text;
    // The first letter is left out so that both "Error" and "error" match.
    EXPECT_FALSE(LogContains("rror")) << m_Log;
}

// The load scene's sparkle goes through the sample blueprint.
TEST_F(SampleScenes, TheSparkleOfTheSceneScriptsPlaysOverANode)
{
    lua_State* raw = game->GetLua()->Raw();
    // A result of 0 means success, with the returned value on top of the stack; otherwise the
    // error message lies there and is printed.
    ASSERT_EQ(luaL_dostring(raw, "return sparkleOver(scenes.SCENE_SHOP)"), 0) << lua_tostring(raw, -1);
    EXPECT_TRUE(lua_istable(raw, -1));
    lua_pop(raw, 1);
    Qor2::GameNode* last = Find("SCENE_SHOP")->GetFirstChild();
    // The effect is expected as the newest child, so the walk goes to the end of the sibling
    // chain.
    while (last && last->GetNextSibling())
        last = last->GetNextSibling();
    auto* effect = dynamic_cast<Qor2::ParticleEffect*>(last);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->IsPlaying());
}

} // namespace
