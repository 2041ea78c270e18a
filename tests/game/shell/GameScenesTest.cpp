/*
 * Runs the game's application over a small manifest in a test folder and checks the scenes it
 * makes, as seen from both C++ and Lua. SetUp writes the data and scripts, a test may then alter
 * them, and Start executes the manifest, which runs the scripts and creates the scenes. After
 * that, tests evaluate Lua chunks and compare the results with the engine's own scene objects, the
 * global scene pointers and the live node count. TearDown shuts the application down and expects
 * that count to be back where it began.
 */
#include "game/app/ApplicationScriptGlue.h"
#include "game/app/BrunchleyHardwareMain.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/GameScenes.h"
#include "game/scenes/SceneGameCareer.h"
#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/GameNode.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"
#include "engine/gui/SceneTransition.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using Qor2::GameNode;

// Reads a file from the source tree whole; one that can't be opened gives an empty string rather
// than a failure here.
std::string ReadSourceFile(const std::string& path)
{
    std::ifstream in(TestSupport::SourceFolder() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Five of the game's scenes (the career one of its own kind), a particle
// effect and a sprite made from blueprints, and the sample's sparkle effect
// as the only resource.
const char* const kDefinitions = R"(<Definitions>
    <Node id="blueprints">
        <ParticleEffect id="EFFECT_SPARKLE" library="PARTICLE_SPARKLE" section="default"/>
        <Sprite id="PLAIN_SPRITE"/>
    </Node>
    <Node id="scenes">
        <Scene id="SCENE_SHOP"/>
        <Scene id="SCENE_TROPHY"/>
        <Scene id="SCENE_INTERSTITIAL"/>
        <Scene id="SCENE_GAME_INTRO"/>
        <SceneGameCareer id="SCENE_GAME_CAREER"/>
    </Node>
</Definitions>)";

// The particle's id and its section's name are the ones the EFFECT_SPARKLE blueprint gives as
// library and section, so the two texts have to be changed together.
const char* const kResources = R"(<root><Vector id="Sections"><Section name="default">
    <Particle id="PARTICLE_SPARKLE" file="particles/sparkle.xml"/>
</Section></Vector></root>)";

// The game's application over those definitions, its scenes made by the
// manifest's "createscenes". The scene scripts are the test's own: each
// writes its name into the global "ran" as it loads.
class GameScenes : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        // Tests here count the message boxes, so those of earlier tests must not carry over.
        TestSupport::ClearShownMessageBoxes();
        m_NodesBefore = GameNode::GetLiveCount();
        TestSupport::WriteTextFile(m_Folder + "/defs.xml", kDefinitions);
        TestSupport::WriteTextFile(m_Folder + "/resources.xml", kResources);
        for (const char* file : { "particles/sparkle.xml", "script/GameNode.lua", "script/Sprite.lua" })
            TestSupport::WriteTextFile(m_Folder + "/" + file, ReadSourceFile(std::string("data/") + file));
        // Records what newChildParticleEffect is at load time, and defines sparkleOn, whose body
        // looks that global up only when it is called. The function may therefore be missing now
        // and still work later.
        WriteScript("sceneLoad.lua",
            "ran = 'load'\n"
            "particleFunctionWhileLoading = type(newChildParticleEffect)\n"
            "function sparkleOn(node) return newChildParticleEffect(node, 'EFFECT_SPARKLE') end\n");
        // Each of these scripts appends to "ran", which sceneLoad.lua assigns first; run ahead of
        // it, they would fail by concatenating to nil.
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Restaurant" + std::to_string(i);
            WriteScript("transitions/" + name + ".lua", "ran = ran .. ' " + name + "'\n");
        }
    }

    void TearDown() override
    {
        if (m_Application)
            m_Application->Shutdown();
        // Both references go before the nodes are counted, so that nodes released only with the
        // application are gone by then.
        g_Application.reset();
        m_Application.reset();
        EXPECT_EQ(GameNode::GetLiveCount(), m_NodesBefore) << "nodes leaked";
        ManifestFixture::TearDown();
    }

    void WriteScript(const std::string& name, const std::string& text)
    {
        TestSupport::WriteTextFile(m_Folder + "/script/" + name, text);
    }

    // Kept apart from SetUp because the scene scripts run in here: a test that replaces or removes
    // one must do so before calling this.
    void Start()
    {
        WriteManifest(R"(<Command name="basicproperties"/>
            <Command name="datamanager"><Vector id="files"><File file="defs.xml"/></Vector></Command>
            <Command name="taskmanager"/>
            <Command name="lua"/>
            <Command name="animtree"/>
            <Command name="gametree"/>
            <Command name="scenemanager"/>
            <Command name="particlemanager"/>
            <Command name="resourcemanager"><Vector id="files"><File file="resources.xml"/></Vector></Command>
            <Command name="createscenes"/>)");
        m_Application = boost::make_shared<BrunchleyHardwareMain>(kManifestPath);
        g_Application = m_Application;
        m_Application->CreateObjectFactory();
        ASSERT_TRUE(m_Application->ExecuteCommands()) << m_Log;
    }

    // Runs a chunk that ends with "return <value>"; the value as text, or the
    // error.
    std::string Eval(const std::string& code)
    {
        lua_State* raw = m_Application->GetLua()->Raw();
        // A chunk that fails to compile and one that fails while running both leave just their
        // message on the stack, so one branch serves both. The text is copied before the pop,
        // after which Lua may free it.
        if (luaL_loadstring(raw, code.c_str()) != LUA_OK || lua_pcall(raw, 0, 1, 0) != LUA_OK) {
            const std::string error = std::string("error: ") + lua_tostring(raw, -1);
            lua_pop(raw, 1);
            return error;
        }
        // luaL_tolstring pushes the text above the original value, which is why two entries are
        // popped afterwards. It also converts nil and booleans, so tests compare with "nil" or
        // "true".
        const std::string value = luaL_tolstring(raw, -1, nullptr);
        lua_pop(raw, 2);
        return value;
    }

    Qor2::Scene* FindScene(const std::string& key) const { return m_Application->GetSceneManager()->FindScene(key); }

    boost::shared_ptr<BrunchleyHardwareMain> m_Application;

private:
    int32_t m_NodesBefore = 0;
};

// Walks the sibling chain to its end; a node without children gives null. Tests use it to find the
// effect added most recently.
GameNode* LastChildOf(const GameNode& node)
{
    GameNode* last = node.GetFirstChild();
    while (last && last->GetNextSibling())
        last = last->GetNextSibling();
    return last;
}

TEST_F(GameScenes, ScenesAreReadThroughTheLookupAndTheTableStaysEmpty)
{
    Start();
    ASSERT_TRUE(FindScene("SCENE_SHOP"));
    EXPECT_EQ(Eval("return scenes.SCENE_SHOP == scenes['SCENE_SHOP']"), "true");
    EXPECT_EQ(Eval("return scenes.SCENE_SHOP ~= scenes.SCENE_TROPHY"), "true");
    EXPECT_EQ(Eval("return tostring(scenes.SCENE_SHOP.__cpp) == tostring(scenes.SCENE_SHOP.__cpp)"), "true");
    // next walks the raw table and ignores metatables, so nil shows that the reads above stored
    // nothing in it.
    EXPECT_EQ(Eval("return next(scenes)"), "nil") << "every read goes through the lookup";
    EXPECT_EQ(Eval("return scenes.SCENE_UNKNOWN"), "nil");
    EXPECT_EQ(Eval("return scenes[42]"), "nil");

    // The very table the engine keeps for the scene.
    lua_State* raw = m_Application->GetLua()->Raw();
    // Leaves the script's value on the stack for the engine's table to be pushed above it.
    // lua_rawequal then compares identity without calling any __eq, and the pop removes both.
    luaL_dostring(raw, "return scenes.SCENE_SHOP");
    FindScene("SCENE_SHOP")->GetScriptObject().Push();
    EXPECT_TRUE(lua_rawequal(raw, -1, -2));
    lua_pop(raw, 2);
}

TEST_F(GameScenes, SceneScriptsRunInOrderBeforeTheParticleFunctionExists)
{
    Start();
    EXPECT_EQ(Eval("return ran"), "load Restaurant0 Restaurant1 Restaurant2 Restaurant3 Restaurant4");
    // The chunk returns the string that type() gave while sceneLoad.lua ran, so "nil" here means
    // the global did not exist yet.
    EXPECT_EQ(Eval("return particleFunctionWhileLoading"), "nil");
    EXPECT_EQ(Eval("return type(newChildParticleEffect)"), "function");
    // A function a scene script defined reaches it once the scenes are made.
    EXPECT_EQ(Eval("return sparkleOn(scenes.SCENE_SHOP) ~= nil"), "true");
    EXPECT_TRUE(dynamic_cast<Qor2::ParticleEffect*>(LastChildOf(*FindScene("SCENE_SHOP"))));
}

TEST_F(GameScenes, AFailingSceneScriptIsReportedAndTheScenesAreMadeAnyway)
{
    // The script appends its name before raising the error, so Restaurant2 still shows up in
    // "ran", whereas the removed Restaurant4 does not. Restaurant3 appearing proves that the
    // failure did not stop the later scripts. Each of the two broken scripts accounts for one
    // message box.
    WriteScript("transitions/Restaurant2.lua", "ran = ran .. ' Restaurant2' error('broken map')\n");
    std::remove((m_Folder + "/script/transitions/Restaurant4.lua").c_str());
    Start();
    EXPECT_EQ(Eval("return ran"), "load Restaurant0 Restaurant1 Restaurant2 Restaurant3");
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 2u);
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("broken map"), std::string::npos);
    EXPECT_TRUE(FindScene("SCENE_SHOP"));
    EXPECT_TRUE(FindScene("SCENE_TROPHY"));
    EXPECT_EQ(Eval("return type(newChildParticleEffect)"), "function");
}

TEST_F(GameScenes, AParticleEffectGoesUnderANodeGivenByItsTableAndPlays)
{
    Start();
    Qor2::Scene* shop = FindScene("SCENE_SHOP");
    ASSERT_TRUE(shop);
    // The results are kept in the globals "first" and "second", so that later chunks and the
    // lua_getglobal below can reach the same tables.
    EXPECT_EQ(Eval("first = newChildParticleEffect(scenes.SCENE_SHOP, 'EFFECT_SPARKLE') return first ~= nil"), "true");
    EXPECT_EQ(
        Eval("second = newChildParticleEffect(scenes.SCENE_SHOP, 'EFFECT_SPARKLE') return first ~= second"), "true");
    auto* effect = dynamic_cast<Qor2::ParticleEffect*>(LastChildOf(*shop));
    ASSERT_TRUE(effect) << "the newest effect is the last child";
    EXPECT_TRUE(effect->IsPlaying());
    lua_State* raw = m_Application->GetLua()->Raw();
    lua_getglobal(raw, "second");
    effect->GetScriptObject().Push();
    EXPECT_TRUE(lua_rawequal(raw, -1, -2)) << "the script gets the effect's own table";
    lua_pop(raw, 2);
}

// One call that must be refused: name becomes the end of the test's name, so it must be unique and
// hold only letters, digits or underscores, and call is a Lua expression that is put after "return
// ".
struct RefusedCall {
    const char* name;
    const char* call;
};

class RefusedParticleCalls : public GameScenes, public ::testing::WithParamInterface<RefusedCall> { };

// Nothing is made, kept or hung anywhere, and the script gets nil.
TEST_P(RefusedParticleCalls, GiveNilAndChangeNothing)
{
    Start();
    Qor2::Scene* shop = FindScene("SCENE_SHOP");
    ASSERT_TRUE(shop);
    GameNode* lastBefore = LastChildOf(*shop);
    // Taken after Start, so the scenes and blueprints already exist and any difference comes from
    // the refused call alone.
    const int32_t nodesBefore = GameNode::GetLiveCount();
    EXPECT_EQ(Eval(std::string("return ") + GetParam().call), "nil");
    EXPECT_EQ(LastChildOf(*shop), lastBefore);
    EXPECT_EQ(GameNode::GetLiveCount(), nodesBefore);
    // A Lua error would already differ from "nil" above; this also makes any reported message fail
    // the test, with its text shown.
    for (const auto& box : TestSupport::ShownMessageBoxes())
        ADD_FAILURE() << box.text;
}

// The first six cases pass something that is no node as the parent, among them tables whose __cpp
// holds a file handle or another table instead of a pointer. The last two have a valid parent but
// a blueprint that is a sprite or doesn't exist.
INSTANTIATE_TEST_SUITE_P(GameScenes, RefusedParticleCalls,
    ::testing::Values(RefusedCall { "Number", "newChildParticleEffect(42, 'EFFECT_SPARKLE')" },
        RefusedCall { "String", "newChildParticleEffect('SCENE_SHOP', 'EFFECT_SPARKLE')" },
        RefusedCall { "ForeignUserdata", "newChildParticleEffect(io.stdout, 'EFFECT_SPARKLE')" },
        RefusedCall { "TableOfAUserdata", "newChildParticleEffect({ __cpp = io.stdout }, 'EFFECT_SPARKLE')" },
        RefusedCall { "TableOfANodeTable", "newChildParticleEffect({ __cpp = scenes.SCENE_SHOP }, 'EFFECT_SPARKLE')" },
        RefusedCall { "NoNode", "newChildParticleEffect(nil, 'EFFECT_SPARKLE')" },
        RefusedCall { "BlueprintOfAnotherKind", "newChildParticleEffect(scenes.SCENE_SHOP, 'PLAIN_SPRITE')" },
        RefusedCall { "UnknownBlueprint", "newChildParticleEffect(scenes.SCENE_SHOP, 'NO_SUCH_BLUEPRINT')" }),
    [](const ::testing::TestParamInfo<RefusedCall>& info) { return std::string(info.param.name); });

// A pointer in "__cpp" is taken only when it is a node alive right now:
// neither the address of something else nor that of a released node.
TEST_F(GameScenes, OnlyALiveNodeIsAParent)
{
    Start();
    int32_t notANode = 0;
    const void* released = nullptr;
    {
        // The smart pointer gives the node up at the end of this block, so only its old address is
        // left. The test passes that address on and never reads through it.
        Qor2::SmartPtr<GameNode> node(new GameNode(std::string("gone")));
        released = node.Get();
    }
    lua_State* raw = m_Application->GetLua()->Raw();
    for (const void* address : { static_cast<const void*>(&notANode), released }) {
        // Builds a table shaped like a node's, with a light userdata in __cpp, and makes it global
        // so that the evaluated chunk can name it.
        lua_newtable(raw);
        lua_pushlightuserdata(raw, const_cast<void*>(address));
        lua_setfield(raw, -2, "__cpp");
        lua_setglobal(raw, "forged");
        EXPECT_EQ(Eval("return newChildParticleEffect(forged, 'EFFECT_SPARKLE')"), "nil");
    }
    EXPECT_EQ(notANode, 0);
}

TEST_F(GameScenes, GlobalsAreReachedByName)
{
    Start();
    EXPECT_TRUE(m_Application->GetLuaGlobal("neverDefined").IsNil());
    EXPECT_EQ(Eval("answer = 42 return answer"), "42");
    EXPECT_EQ(m_Application->GetLuaGlobal("answer").ToInt(), 42);
    EXPECT_EQ(GetGlobalRefByName(m_Application->GetLua(), "answer").ToInt(), 42);
    // The name has no value yet, so assigning through the reference has to create the global,
    // which the next chunk reads back.
    GetGlobalRef("written", m_Application->GetLua()).AssignNumber(7);
    EXPECT_EQ(Eval("return written"), "7");
    // The name exists in the real state, but without a state the answer is still a nil reference.
    EXPECT_TRUE(GetGlobalRef("answer", boost::shared_ptr<Qor2::LuaState>()).IsNil());
}

TEST_F(GameScenes, EachRoleKnowsItsSceneUntilTheShutdown)
{
    Start();
    EXPECT_EQ(g_SceneShop, FindScene("SCENE_SHOP"));
    EXPECT_EQ(g_SceneTrophy, FindScene("SCENE_TROPHY"));
    EXPECT_EQ(g_SceneInterstitial, FindScene("SCENE_INTERSTITIAL"));
    EXPECT_EQ(g_SceneGameIntro, FindScene("SCENE_GAME_INTRO"));
    ASSERT_TRUE(g_SceneGameCareer);
    // The career pointer has its own class, so it is converted to the base before being compared
    // with the lookup's result.
    EXPECT_EQ(static_cast<Qor2::Scene*>(g_SceneGameCareer), FindScene("SCENE_GAME_CAREER"));
    EXPECT_FALSE(g_SceneLoad) << "no definition, no scene";
    EXPECT_TRUE(LogContains("SCENE_LOAD")) << m_Log;

    m_Application->Shutdown();
    // The list copies the pointers when the loop starts, after the shutdown, so it sees their
    // cleared values. TearDown calls Shutdown once more, which therefore has to bear being
    // repeated.
    for (Qor2::Scene* scene : { g_SceneShop, g_SceneTrophy, g_SceneInterstitial, g_SceneGameIntro })
        EXPECT_FALSE(scene);
    EXPECT_FALSE(g_SceneGameCareer);
}

// The playing day is reached while a transition leads to the career scene,
// and no longer once one leads away from it.
TEST_F(GameScenes, TheCurrentGameSceneIsTheCareerSceneOnTheWayIn)
{
    Start();
    Qor2::SceneManager& manager = *m_Application->GetSceneManager();
    // Asks for a scene with a slide set beforehand, then updates once. The shown scene must now be
    // the transition and not yet the target, which is the state the checks after each call depend
    // on.
    auto switchThroughTransition = [&](const char* key) {
        manager.SetTransitionScene(new Qor2::SceneTransitionSlide(nullptr));
        manager.SetNextScene(FindScene(key));
        manager.Update(16);
        ASSERT_TRUE(dynamic_cast<Qor2::SceneTransition*>(manager.GetShownScene()));
    };
    manager.SetNextScene(FindScene("SCENE_SHOP"));
    manager.Update(16);
    EXPECT_FALSE(GetCurrentGameScene());

    switchThroughTransition("SCENE_GAME_CAREER");
    EXPECT_EQ(GetCurrentGameScene(), g_SceneGameCareer);
    // Asks for the career scene again, this time without setting a transition; the answer must
    // stay the same.
    manager.SetNextScene(FindScene("SCENE_GAME_CAREER"));
    manager.Update(16);
    EXPECT_EQ(GetCurrentGameScene(), g_SceneGameCareer);

    switchThroughTransition("SCENE_INTERSTITIAL");
    // The slide started from the career scene, yet where it leads decides the answer, so there is
    // no current game scene any more.
    EXPECT_FALSE(GetCurrentGameScene());
    // The introductory day is a plain scene until it has its own kind.
    manager.SetNextScene(FindScene("SCENE_GAME_INTRO"));
    manager.Update(16);
    EXPECT_FALSE(GetCurrentGameScene());
}

} // namespace
