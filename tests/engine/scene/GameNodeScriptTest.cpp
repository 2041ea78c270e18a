/*
 * Checks what scripts can do with scene nodes, by running Lua chunks against a real application
 * and comparing the result with the C++ side. Start writes the class script and a manifest, runs
 * the manifest's commands and fetches the script state and the root node, so it must come before
 * the other helpers. Expose gives a node a global name in Lua, and Run executes a chunk and
 * returns its error text, so most checks are Lua asserts with an empty string as the expected
 * answer. Purges and ticks are called directly, since no main loop runs. Every node, the root
 * included, must be gone once the application is released.
 */
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/scene/TaskPurge.h"
#include "engine/scene/GameNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>

namespace {

using Qor2::GameNode;
using Qor2::SmartPtr;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The application as the sample manifest starts it: script state, animation
// tree, then node tree, with the sample class script unless a test writes
// its own first.
class NodeScripts : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        TestSupport::ClearShownMessageBoxes();
        // Taken before Start, so the root node counts as a leak if it outlives the application.
        m_LiveBefore = GameNode::GetLiveCount();
    }

    void TearDown() override
    {
        // Shutdown comes before the release, and the nodes are counted after both. A test that
        // never got an application skips the call.
        if (g_Application)
            g_Application->Shutdown();
        g_Application.reset();
        EXPECT_EQ(GameNode::GetLiveCount(), m_LiveBefore) << "nodes leaked";
        ManifestFixture::TearDown();
    }

    void Start(const std::string& classScript = ReadFile(TestSupport::SourceFolder() + "/data/script/GameNode.lua"))
    {
        // Must be written before the commands run, because the node tree set up by them loads the
        // class script.
        TestSupport::WriteTextFile(m_Folder + "/script/GameNode.lua", classScript);
        WriteManifest(R"(<Command name="taskmanager"/><Command name="lua"/><Command name="animtree"/>)"
                      R"(<Command name="gametree"/>)");
        g_Application = boost::make_shared<Qor2::Application>(kManifestPath);
        g_Application->CreateObjectFactory();
        ASSERT_TRUE(g_Application->ExecuteCommands());
        lua = g_Application->GetLua();
        root = g_Application->GetGameTree();
        ASSERT_TRUE(lua && root);
    }

    // "" when the chunk ran, else the error message.
    std::string Run(const std::string& code)
    {
        lua_State* raw = lua->Raw();
        // A failed load or call leaves one message on the stack. It is copied before the pop,
        // since Lua may free the string afterwards. With no results asked for, both ways out leave
        // the stack as they found it.
        if (luaL_loadstring(raw, code.c_str()) != LUA_OK || lua_pcall(raw, 0, 0, 0) != LUA_OK) {
            const std::string error = lua_tostring(raw, -1);
            lua_pop(raw, 1);
            return error;
        }
        return std::string();
    }

    void Expose(const char* name, const GameNode* node)
    {
        // Pushes the node's table, and setting the global pops it again, so the stack stays level.
        GameNode::PushScriptTable(lua->Raw(), node);
        lua_setglobal(lua->Raw(), name);
    }

    // The parent takes over the new node; the returned pointer is only good while the node stays
    // in the tree.
    GameNode* Add(GameNode* parent, const std::string& name) { return parent->AddChild(new GameNode(name)); }

    boost::shared_ptr<Qor2::Lua> lua;
    GameNode* root = nullptr;

private:
    int32_t m_LiveBefore = 0;
};

TEST_F(NodeScripts, TheRootIsTheGlobalGameTreeWithTheClassMethods)
{
    Start();
    EXPECT_TRUE(root->GetName().empty());
    EXPECT_EQ(Run(R"(
        assert(gameTree.__cpp ~= nil)
        assert(tostring(gameTree):find("^GameTree: 0x"))
        assert(gameTree:moveTo(3, 4) == gameTree)
        assert(gameTree:x() == 3 and gameTree:y() == 4)
        assert(type(kora.completeAnimations) == "function")
    )"),
        "");
    // The script's moveTo(3, 4) has to arrive in the C++ node, not just in the Lua table.
    EXPECT_FLOAT_EQ(root->GetX(), 3.0f);
}

TEST_F(NodeScripts, ChildLooksThroughTheSubtreeOrOnlyAtTheChildrenAndNeverFindsRemovedOnes)
{
    Start();
    GameNode* a = Add(root, "a");
    // Sits below a, which comes before the other "t" under the root, so a search through the
    // subtree meets it first. With false only the root's own children are looked at, and a nil
    // second argument counts as left out.
    Expose("deep", Add(a, "t"));
    Expose("shallow", Add(root, "t"));
    Expose("numbered", Add(root, "12"));
    EXPECT_EQ(Run(R"(
        assert(gameTree:child("t") == deep)
        assert(gameTree:child("t", false) == shallow)
        assert(gameTree:child("t", nil) == deep)
        assert(gameTree:child(12) == numbered)
        assert(gameTree:child("nothing") == nil)
        deep:removeFromParent()
        assert(gameTree:child("t") == shallow)
        assert(deep:parent() == gameTree:child("a"), "the old parent until the purge")
    )"),
        "");
    // Until now the removed node was hidden from child() but still had its parent. The purge
    // releases it, while its Lua table lives on as a global with __cpp cleared.
    Qor2::TaskPurge::PurgeTree(root);
    EXPECT_EQ(a->GetFirstChild(), nullptr);
    EXPECT_EQ(Run("assert(deep.__cpp == nil)"), "") << "the released node's table no longer names it";
}

TEST_F(NodeScripts, VisibilityTakesBooleansAndFlip)
{
    Start();
    // The string "flip" toggles, and setVisible returns its argument. After "other" and 0 the node
    // is still visible; false hides it.
    EXPECT_EQ(Run(R"(
        assert(gameTree:isVisible() and gameTree:visible())
        assert(gameTree:setVisible("flip") == "flip")
        assert(not gameTree:isVisible())
        gameTree:setVisible("flip")
        assert(gameTree:isVisible())
        gameTree:setVisible("other")
        gameTree:setVisible(0)
        assert(gameTree:isVisible())
        gameTree:setVisible(false)
        assert(not gameTree:visible())
        gameTree:show()
        assert(gameTree:visible())
    )"),
        "");
}

struct ArgumentCase {
    const char* call;
    // Only a part of the message, as Lua puts the chunk's name and line in front.
    const char* error;
};

TEST_F(NodeScripts, ArgumentErrorsNameTheArgumentAndTheFunction)
{
    Start();
    Expose("other", Add(root, "other"));
    // With a colon the node itself is not counted, so #1 is the first argument in the brackets;
    // called with a dot, as in gameTree.x({}), #1 is the node. doOften and moveBehind take exactly
    // one argument and report a missing one as too many, under #2. The last case holds a userdata
    // that is not a node, which must be refused as well.
    const ArgumentCase cases[] = {
        { "gameTree:child()", "bad argument #1 to 'child' (string expected, got no value)" },
        { "gameTree:child({})", "bad argument #1 to 'child' (string expected, got table)" },
        { "gameTree:child('a', true, 3)", "bad argument #3 to 'child' (too many arguments)" },
        { "gameTree:doOften()", "bad argument #2 to 'doOften' (too many arguments)" },
        { "gameTree:doOften(print, 1)", "bad argument #2 to 'doOften' (too many arguments)" },
        { "gameTree:setVisible()", "bad argument #1 to 'setVisible' (value expected)" },
        { "gameTree:setX()", "bad argument #1 to 'setX' (value expected)" },
        { "gameTree:setY(1, 2)", "bad argument #2 to 'setY' (too many arguments)" },
        { "gameTree:setX('left')", "bad argument #1 to 'setX' (number expected, got string)" },
        { "gameTree:moveBehind()", "bad argument #2 to 'moveBehind' (too many arguments)" },
        { "other:moveInFrontOf({})", "bad argument #1 to 'moveInFrontOf' (not a C++ object)" },
        { "gameTree:parent(1)", "bad argument #1 to 'parent' (too many arguments)" },
        { "gameTree:removeFromParent(1)", "bad argument #1 to 'removeFromParent' (too many arguments)" },
        { "gameTree:bringToFront(1)", "bad argument #1 to 'bringToFront' (too many arguments)" },
        { "gameTree.x({})", "bad argument #1 to 'x' (not a C++ object)" },
        { "gameTree.x(5)", "bad argument #1 to 'x' (table expected, got number)" },
        { "gameTree.x({ __cpp = io.stdout })", "bad argument #1 to 'x' (not a C++ object)" },
    };
    for (const ArgumentCase& c : cases) {
        const std::string error = Run(c.call);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.call << " gave: " << error;
    }
    // None of the refused setX calls may have changed the node.
    EXPECT_FLOAT_EQ(root->GetX(), 0.0f);
}

TEST_F(NodeScripts, MovesReturnTheOtherNodeAndKeepTheScreenPosition)
{
    Start();
    GameNode* a = Add(root, "a");
    a->SetPosition(100.0f, 10.0f);
    GameNode* inner = Add(a, "inner");
    // Positions are relative to the parent: inner is at 100 + 5 = 105 and 10 + 5 = 15 on the
    // screen. After it moves next to a it is a child of the root, and its own x is still 5.
    inner->SetPosition(5.0f, 5.0f);
    Expose("a", a);
    Expose("b", Add(root, "b"));
    Expose("inner", inner);
    EXPECT_EQ(Run(R"(
        assert(a:moveInFrontOf(b) == b)
        assert(gameTree:child("b", false):moveBehind(a) == a)
        assert(inner:screenX() == 105 and inner:screenY() == 15)
        assert(inner:parentX() == 100 and inner:parentY() == 10 and gameTree:parentX() == 0)
        inner:moveInFrontOf(a)
        assert(inner:parent() == gameTree and inner:x() == 5)
        inner:setX(200)
        inner:bringToFront()
        assert(inner:screenX() == 200)
        assert(gameTree:parent() == nil)
        assert(gameTree:cancelAnimations() == gameTree)
        assert(select("#", gameTree:cancelAnimation()) == 0)
    )"),
        "");
    std::vector<std::string> order;
    for (GameNode* n = root->GetFirstChild(); n; n = n->GetNextSibling())
        order.push_back(n->GetName());
    // Later siblings are in front. The list goes from a, b to b, a when a moves in front of b, and
    // inner, placed in front of a, ends up last.
    EXPECT_EQ(order, (std::vector<std::string> { "b", "a", "inner" }));
}

TEST_F(NodeScripts, DoOftenRunsEveryTickUntilCleared)
{
    Start();
    EXPECT_EQ(Run(R"(
        total = 0
        gameTree:doOften(function(self, ms) assert(self == gameTree); total = total + ms; return 1, 2 end)
    )"),
        "");
    EXPECT_TRUE(root->HasDoOften());
    // The ticks add 16 + 20 = 36. The function's two return values must be dropped, which the
    // check for an empty stack at the end confirms.
    root->Tick(16);
    root->Tick(20);
    EXPECT_EQ(Run("assert(total == 36)"), "");
    EXPECT_EQ(Run("gameTree:doOften(nil)"), "");
    EXPECT_FALSE(root->HasDoOften());
    // With the function cleared this tick adds nothing, so the total stays at 36.
    root->Tick(16);
    EXPECT_EQ(Run("assert(total == 36)"), "");
    EXPECT_EQ(lua_gettop(lua->Raw()), 0);
}

TEST_F(NodeScripts, AFailingDoOftenIsReportedOnceAndCleared)
{
    Start();
    EXPECT_EQ(Run("gameTree:doOften(function() error('boom') end)"), "");
    root->Tick(16);
    // The first tick reports the error and clears the function, so this one finds nothing to call
    // and no second box appears.
    root->Tick(16);
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("boom"), std::string::npos);
    EXPECT_FALSE(root->HasDoOften());
    // The raw read skips the metatable, so only the node's own table is looked at.
    EXPECT_EQ(Run("assert(rawget(gameTree, '__doOften') == nil)"), "");
}

TEST_F(NodeScripts, ATableKeptAfterItsNodeDiedIsNoLongerANode)
{
    Start();
    GameNode* doomed = Add(root, "doomed");
    Expose("kept", doomed);
    // Destroys the node, after which doomed must not be used. The Lua table survives and still
    // finds its methods, but they refuse it.
    root->RemoveAllChildren();
    EXPECT_NE(Run("kept:x()").find("not a C++ object"), std::string::npos);
    EXPECT_EQ(Run("assert(tostring(kept) == 'GameNode metatable?')"), "");
}

TEST_F(NodeScripts, ASubclassGetsItsOwnScriptClassOverTheNodeClass)
{
    Start();
    struct Shifted : GameNode {
        Shifted()
            : GameNode("shifted")
        {
        }
        float GetX() const override { return 7.0f; }
    };
    GameNode* shifted = root->AddChild(new Shifted());
    // The file has to exist before SetupScriptClass is called, as that loads it.
    TestSupport::WriteTextFile(
        m_Folder + "/script/Shifted.lua", "kora.Shifted = {}\nfunction kora.Shifted:twice() return 2 * self:x() end\n");
    // Only the end marker: the subclass adds no native functions, so x comes from the node class.
    static const luaL_Reg kNone[] = { { nullptr, nullptr } };
    GameNode::SetupScriptClass("Shifted.lua", shifted, "kora.Shifted", "kora.GameNode", "Shifted", kNone);
    Expose("shifted", shifted);
    // The inherited x reaches the overridden GetX and gives 7, so twice gives 14. The root does
    // not see twice, because the subclass sits on top of the node class and does not change it.
    EXPECT_EQ(Run(R"(
        assert(shifted:x() == 7, "the virtual getter")
        assert(shifted:twice() == 14)
        assert(tostring(kora.Shifted) == "GameNode metatable?")
        assert(gameTree.twice == nil)
    )"),
        "");
}

TEST_F(NodeScripts, ClassScriptFunctionsReplaceNativeOnesOfTheSameName)
{
    // The script has put its x in the table before the native functions are added, and they leave
    // it in place; y is missing there and stays native.
    Start("kora = kora or {}\nkora.GameNode = {}\nfunction kora.GameNode:x() return 42 end\n");
    EXPECT_EQ(Run("assert(gameTree:x() == 42 and gameTree:y() == 0)"), "");
}

TEST_F(NodeScripts, AClassScriptWithoutItsTableLeavesTheNativeMethods)
{
    Start("-- defines nothing\n");
    // The missing table is only logged; no message box is shown, and the native setX and x work.
    EXPECT_TRUE(LogContains("kora.GameNode"));
    EXPECT_EQ(Run("gameTree:setX(5) assert(gameTree:x() == 5)"), "");
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(NodeScripts, ABrokenClassScriptLeavesOnlyTheFirstNodeWithoutATable)
{
    Start("this is not lua");
    EXPECT_TRUE(LogContains("script/GameNode.lua"));
    EXPECT_EQ(Run("assert(gameTree == nil)"), "");
    // A node made after the failure does get its table and the native methods. It stands outside
    // the tree, held by this pointer alone, and so is gone before TearDown counts.
    SmartPtr<GameNode> later = new GameNode("later");
    Expose("later", later.Get());
    EXPECT_EQ(Run("later:setX(2)"), "");
    EXPECT_FLOAT_EQ(later->GetX(), 2.0f);
}

TEST_F(NodeScripts, CompleteAnimationsFinishesEveryRunningStepOfTheApplicationsTree)
{
    Start();
    std::vector<std::string> log;
    Qor2::AnimTree* tree = g_Application->GetAnimTree();
    SceneTesting::MoveXModifier* move = new SceneTesting::MoveXModifier(0.0f, 30.0f, 1000);
    move->SetClient(root);
    tree->AddChildAnimation(move, tree);
    tree->AddChildAnimation(new SceneTesting::LoggingModifier("then", 1000, &log), move);
    tree->Update(tree, 16);
    // Called after 16 of 1000 ms: the node jumps to the end value 30, and the waiting step logs
    // its finish without having started.
    EXPECT_EQ(Run("kora.completeAnimations()"), "");
    EXPECT_FLOAT_EQ(root->GetX(), 30.0f);
    EXPECT_EQ(log, (std::vector<std::string> { "then finish" }));
    // Drops the steps while the local log they write to still exists.
    tree->Purge(tree);
    EXPECT_EQ(tree->GetFirstChild(), nullptr);
    EXPECT_TRUE(root->GetAnimations().empty());
}

TEST_F(NodeScripts, ANodeBuiltFromAScriptTableTakesTheKeysOfTheRightType)
{
    Start();
    ASSERT_EQ(Run("options = { name = 'made', x = 4, y = 'no', visible = false, suspended = 1, tag = 9.7 }"), "");
    lua_getglobal(lua->Raw(), "options");
    const Qor2::LuaRef options(lua, -1);
    // Keys of the wrong type are passed over and keep the default: y is a string and stays 0,
    // suspended is the number 1, not a boolean, and stays false. The tag 9.7 is cut to 9.
    SmartPtr<GameNode> made = new GameNode(options);
    EXPECT_EQ(made->GetName(), "made");
    EXPECT_FLOAT_EQ(made->GetX(), 4.0f);
    EXPECT_FLOAT_EQ(made->GetY(), 0.0f);
    EXPECT_FALSE(made->IsVisible());
    EXPECT_FALSE(made->IsSuspended());
    EXPECT_EQ(made->GetTag(), 9);
    Expose("made", made.Get());
    EXPECT_EQ(Run("assert(made:x() == 4)"), "");
}

} // namespace
