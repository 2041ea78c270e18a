/*
 * Feeds key releases to a cheat manager and checks which registered callbacks run, and with what
 * target, id and extra text. The fixture makes scene "A" current and then creates the manager on
 * the application's scene manager. Its helpers switch cheat mode on and send letters one release
 * at a time. The callbacks append to a file-wide list, which the tests read after typing.
 */
#include "tests/engine/scene/SceneManagerTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/app/CheatManager.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/KeyCodes.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qor2::CheatManager;
using Qor2::GameNode;

struct Call {
    GameNode* target;
    int32_t id;
    std::string extras;
};

// RecordCall is a free function with no fixture to write to, so the list has namespace scope.
// SetUp empties it, otherwise the counts would include calls from earlier tests.
std::vector<Call> g_Calls;

bool RecordCall(GameNode* target, int32_t id, const std::string& extras)
{
    g_Calls.push_back({ target, id, extras });
    return true;
}

// A manager whose Shift key the test holds.
class TestCheatManager : public CheatManager {
public:
    using CheatManager::CheatManager;
    bool shiftDown = false;

protected:
    bool IsShiftDown() const override { return shiftDown; }
};

class CheatManagerFixture : public SceneManagerTesting::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        g_Calls.clear();
        scene = AddScene("A");
        ActivateSceneByName("A", manager);
        app->Frame(16);
        cheats = std::make_unique<TestCheatManager>(nullptr, app->GetSceneManager());
    }
    void TearDown() override
    {
        // The manager was built on the application's scene manager, so it goes before the base
        // fixture takes its own state down.
        cheats.reset();
        SceneFixture::TearDown();
    }

    // With the default character of 0 this is a key without text. The result is what OnKeyUp
    // returns: true when the manager consumed the key.
    bool Release(int32_t keyCode, int32_t character = 0)
    {
        const Qor2::KeyboardMessageData data(character, keyCode, false, 0, keyCode);
        return cheats->OnKeyUp(&data);
    }
    bool Toggle()
    {
        // Shift is held for this one release only, so the letters typed afterwards arrive without
        // it.
        cheats->shiftDown = true;
        const bool consumed = Release(Qor2::KEY_F1 + 4);
        cheats->shiftDown = false;
        return consumed;
    }
    // Letters as the window sends them: the upper-case character.
    void Type(const std::string& text)
    {
        // The cast keeps std::toupper defined for negative char values. Digits pass through
        // unchanged, so "31x" is sent as 3, 1, X.
        for (char c : text)
            Release(Qor2::KEY_NONE, std::toupper(static_cast<unsigned char>(c)));
    }

    SceneManagerTesting::RecordingScene* scene = nullptr;
    std::unique_ptr<TestCheatManager> cheats;
};

TEST_F(CheatManagerFixture, KeysPassWhileCheatModeIsOff)
{
    // With a matching cheat registered, an empty call list shows that the letters were ignored,
    // not that there was nothing to match.
    cheats->RegisterCheat("Quilt", "quilt", RecordCall, 1, nullptr, 0);
    EXPECT_FALSE(Release(Qor2::KEY_NONE, 'Q'));
    Type("quilt");
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_FALSE(Release(Qor2::KEY_F1 + 4)) << "F5 without Shift is no toggle";
    EXPECT_EQ(cheats->GetState(), CheatManager::kStateOff);
}

TEST_F(CheatManagerFixture, TypedWordFiresAfterUnrelatedLetters)
{
    // The word is registered in mixed case, arrives in upper case and is reported in lower case,
    // so matching must ignore case.
    cheats->RegisterCheat("Quilt", "QuIlT", RecordCall, 7, nullptr, 0);
    EXPECT_FALSE(Toggle()) << "the toggle is never consumed";
    EXPECT_EQ(cheats->GetStatus(), "Cheat mode ON.");
    EXPECT_TRUE(Release(Qor2::KEY_SHIFT)) << "keys without text are consumed too";
    // Seven letters arrive and only the last five spell the word, so the match is made on the end
    // of what was typed.
    Type("xxQUilt");
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].target, scene);
    EXPECT_EQ(g_Calls[0].id, 7);
    EXPECT_EQ(g_Calls[0].extras, "quilt");
    EXPECT_EQ(cheats->GetState(), CheatManager::kStateOff) << "each activation ends cheat mode";
    EXPECT_FALSE(Release(Qor2::KEY_NONE, 'Q'));
}

TEST_F(CheatManagerFixture, SecondCheatWithTheSameWordReplacesTheFirst)
{
    cheats->RegisterCheat("first", "pie", RecordCall, 1, nullptr, 0);
    cheats->RegisterCheat("second", "PIE", RecordCall, 2, nullptr, 0);
    EXPECT_EQ(cheats->GetCheatCount(), 1);
    Toggle();
    Type("pie");
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].id, 2);
}

TEST_F(CheatManagerFixture, ExtraCharactersByCountOrUntilEnter)
{
    // The last argument is the number of extra characters: 2 fires at the second one, -1 collects
    // until Enter.
    cheats->RegisterCheat("money", "money", RecordCall, 1, nullptr, 2);
    cheats->RegisterCheat("level", "level", RecordCall, 2, nullptr, -1);
    Toggle();
    Type("money");
    EXPECT_EQ(cheats->GetState(), CheatManager::kStateExtras);
    Type("4");
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(cheats->GetStatus(), "Type the 2 extra characters: 4");
    Type("2");
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].extras, "42");

    Toggle();
    Type("level31x");
    EXPECT_EQ(g_Calls.size(), 1u);
    EXPECT_TRUE(Release(Qor2::KEY_ENTER));
    ASSERT_EQ(g_Calls.size(), 2u);
    EXPECT_EQ(g_Calls[1].id, 2);
    EXPECT_EQ(g_Calls[1].extras, "31x");

    // Only one of the two characters has arrived when Enter comes, so the call count stays at 2.
    Toggle();
    Type("money1");
    EXPECT_TRUE(Release(Qor2::KEY_ENTER)) << "Enter cancels a counted cheat";
    EXPECT_EQ(g_Calls.size(), 2u);
    EXPECT_EQ(cheats->GetStatus(), "Cheat canceled.");
    EXPECT_EQ(cheats->GetState(), CheatManager::kStateOff);
}

TEST_F(CheatManagerFixture, EscapeEndsCheatMode)
{
    cheats->RegisterCheat("Quilt", "quilt", RecordCall, 1, nullptr, 0);
    Toggle();
    Type("qui");
    EXPECT_TRUE(Release(Qor2::KEY_ESCAPE));
    EXPECT_EQ(cheats->GetState(), CheatManager::kStateOff);
    Type("lt");
    Toggle();
    // Had "qui" survived Escape, these two letters would complete "quilt" and fire.
    Type("lt");
    EXPECT_TRUE(g_Calls.empty()) << "the earlier letters were dropped";
}

TEST_F(CheatManagerFixture, OwnerMustBeOnScreen)
{
    Qor2::SmartPtr<Qor2::Dialog> dialog = new Qor2::Dialog(nullptr, app->GetSceneManager());
    cheats->RegisterCheat("dialog", "tip", RecordCall, 1, dialog.Get(), 0);
    cheats->RegisterCheat("other scene", "gone", RecordCall, 2, AddScene("B"), 0);
    Toggle();
    Type("tip");
    EXPECT_TRUE(g_Calls.empty()) << "the dialog is not open";
    EXPECT_EQ(cheats->GetStatus(), "Cheat \"dialog\" not valid here.");
    EXPECT_EQ(cheats->GetState(), CheatManager::kStateOff);

    // Once the dialog hangs under the current scene and is clickable, the same word fires, with
    // the dialog as target instead of the scene.
    GameNode::SetParent(dialog.Get(), scene);
    dialog->SetClickable(true);
    Toggle();
    Type("tip");
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].target, dialog.Get());

    Toggle();
    Type("gone");
    EXPECT_EQ(g_Calls.size(), 1u) << "a scene that is not current";
    dialog->RemoveFromParent();
    dialog->Release();
}

TEST_F(CheatManagerFixture, RemovedCheatsNoLongerFire)
{
    cheats->RegisterCheat("scene", "pie", RecordCall, 1, scene, 0);
    cheats->RegisterCheat("free", "tea", RecordCall, 2, nullptr, 0);
    // Cheats are removed by owner, so the one registered without an owner stays.
    cheats->RemoveCheats(scene);
    EXPECT_EQ(cheats->GetCheatCount(), 1);
    Toggle();
    Type("pie");
    EXPECT_TRUE(g_Calls.empty());
    // No second toggle is needed: "pie" matched nothing, so cheat mode is still on.
    Type("tea");
    ASSERT_EQ(g_Calls.size(), 1u);
}

TEST_F(CheatManagerFixture, StartUpCommandCreatesTheManager)
{
    auto command = SceneTesting::MakeDefinition("Command", { { "name", "cheatmanager" }, { "playsound", "true" } });
    // This manager belongs to the application and is separate from the fixture's own.
    app->ExecuteCommand(command);
    ASSERT_NE(app->GetCheatManager(), nullptr);
    EXPECT_TRUE(app->GetCheatManager()->GetPlaySound());
    EXPECT_EQ(app->GetCheatManager()->GetState(), CheatManager::kStateOff);
}

} // namespace
