// The level's mouse: the input catcher's click routing, the level's click
// (hovered highlight, kitchen area, entertainer step), the hover highlight
// and the playing scene's forwarding.
#include "tests/game/world/SpriteKitTestSupport.h"

#include "engine/scene/TaskPurge.h"
#include "engine/graphics/WindowMessages.h"
#include "game/script/ScriptManager.h"
#include "game/service/B2Person.h"
#include "game/service/Counter.h"
#include "game/service/PeopleManager.h"
#include "game/world/ActorTask.h"
#include "game/world/B2TaskManager.h"
#include "game/world/DirectButton.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/LevelInput.h"
#include "game/service/ObjectManager.h"
#include "game/service/WalkToTask.h"
#include "tests/support/RowNames.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

namespace {

using SpriteKitTesting::SpriteKitFixture;

// One record shared by all the test tasks, in the order in which they were asked. As a static it
// outlives a single test, so SetUp clears it.
std::string& Asked()
{
    static std::string asked;
    return asked;
}

// An active task that answers clicks as told and notes that it was asked.
class ClickTask : public B2Task {
public:
    // The type goes to B2Task, while the label is only what the task writes into the record.
    ClickTask(const std::string& type, const std::string& label, bool takes)
        : B2Task(type)
        , m_Label(label)
        , m_Takes(takes)
    {
    }
    // Does no work and returns false. The routing test counts on these tasks still being active
    // when the click arrives.
    bool Update(int32_t) override { return false; }
    bool OnClick() override
    {
        Asked() += m_Label + " ";
        return m_Takes;
    }

private:
    std::string m_Label;
    bool m_Takes;
};

// The counterpart of ClickTask for the router's actor step. It has to derive from ActorTask to be
// asked there, and it stands without a target.
class ClickActorTask : public ActorTask {
public:
    explicit ClickActorTask(bool takes)
        : ActorTask(nullptr)
        , m_Takes(takes)
    {
    }
    bool OnClick() override
    {
        Asked() += "actor ";
        return m_Takes;
    }

private:
    bool m_Takes;
};

// A plain actor that lends its queue to a single task.
class Holder : public Actor { };

// A sprite that counts its own clicks.
class ClickedSprite : public B2Sprite {
public:
    bool OnClick() override
    {
        ++clicks;
        return true;
    }
    int32_t clicks = 0;
};

// Gives the tests a level with a script hook, active tasks that record the click, and sprites with
// a known click area. Clicks go in either through the input catcher with Release or straight to
// the level's own methods.
class LevelInputTest : public SpriteKitFixture {
protected:
    void SetUp() override
    {
        SpriteKitFixture::SetUp();
        Asked().clear();
    }

    // The day's script: "onClick" notes the pixel and answers scriptTakes.
    Level* MakeLevelWithClickHook()
    {
        // The file has to exist before MakeLevel, because the day's scripts run while the level is
        // being built. The hook leaves the pixel in a Lua global, where the test reads it back.
        WriteText("scripts/restaurants/restaurant_0.lua",
            "scriptTakes = false\n"
            "function onClick(x, y) clicked = x .. ',' .. y return scriptTakes end\n");
        return MakeLevel();
    }

    // Starts the task on a holder of its own, so it is active.
    void Activate(B2Task* task)
    {
        // A queue runs its tasks one after another, so a second task on the same actor would wait
        // instead of becoming active. The vector keeps the holders alive for the rest of the test.
        m_Holders.push_back(std::make_unique<Holder>());
        m_Holders.back()->QueueTask(task);
        // A step of 0 ms starts the task without letting any time pass.
        m_Holders.back()->RunTaskQueue(0);
    }

    static bool Release(LevelInput& input, float x, float y)
    {
        // The message lives on the stack, which is enough because OnMouseUp handles it within the
        // call.
        const Qor2::MouseMessageData data(0, x, y, false);
        return input.OnMouseUp(&data);
    }

    // A sprite of the two-frame button picture (10 x 10, its right column
    // transparent) with its highlight, its top-left corner at (x, y).
    template <class T = B2Sprite> T* Clickable(Level& level, float x, float y)
    {
        // For x = 100 the columns 100 to 108 take clicks and the transparent one at 109 does not.
        // Once mirrored, the sprite has its gap at 100 instead.
        T* sprite = AddToWorld<T>(level, x, y, "restaurant_0");
        sprite->SetResourceImage(Picture("BUTTON_TWO", "restaurant_0"));
        sprite->CreateHighlight();
        return sprite;
    }

    std::vector<std::unique_ptr<Holder>> m_Holders;
};

// The first five flags set up the click: whether input is on and who would take it. The last two
// fields are the expected result and the tasks expected to be asked, in order.
struct RouteCase {
    std::string name;
    bool inputOn;
    bool scriptTakes;
    bool messageTakes;
    bool actorTakes;
    bool otherTakes;
    bool handled;
    std::string asked;
};

class ClickRouting : public LevelInputTest, public ::testing::WithParamInterface<RouteCase> { };

TEST_P(ClickRouting, TheScriptThenBalloonsThenActorTasksThenTheSwitchThenTheOtherTasks)
{
    const RouteCase& row = GetParam();
    Level* level = MakeLevelWithClickHook();
    // The flag can be set only now: the script state comes with the level, and loading the script
    // has just set it to false.
    luabind::globals(g_ScriptLuaState)["scriptTakes"] = row.scriptTakes;
    // Two balloons, of which the second refuses in each row. It is asked even when the first has
    // taken the click, which is why \"message\" stands twice.
    Activate(new ClickTask("MessageTask", "message", row.messageTakes));
    Activate(new ClickTask("MessageTask", "message", false));
    Activate(new ClickActorTask(row.actorTakes));
    Activate(new ClickTask("Other", "other", row.otherTakes));
    // A task that failed to start would drop out of the record and look like a routing fault, so
    // the count is checked first.
    ASSERT_EQ(g_TaskManager->GetActiveTasks().size(), 4u);
    level->GetInput()->SetInputActive(row.inputOn);

    EXPECT_EQ(Release(*level->GetInput(), 12.7f, 30.2f), row.handled);
    EXPECT_EQ(Asked(), row.asked) << "each task is asked at most once";
    // The script gets whole pixels, 12.7 and 30.2 becoming 12 and 30. This is checked in each row,
    // so the hook also runs while input is off.
    EXPECT_EQ(luabind::object_cast<std::string>(luabind::globals(g_ScriptLuaState)["clicked"]), "12,30");
}

// The last row shows the switch: the other task would take the click but is not asked, and the
// click still counts as handled. With input on and no taker, the result is false and the click
// passes on.
INSTANTIATE_TEST_SUITE_P(Rows, ClickRouting,
    ::testing::Values(RouteCase { "ScriptTakes", true, true, true, true, true, true, "" },
        RouteCase { "BalloonTakesAllBalloonsAreAsked", true, false, true, true, true, true, "message message " },
        RouteCase { "ActorTaskTakes", true, false, false, true, true, true, "message message actor " },
        RouteCase { "OtherTaskTakes", true, false, false, false, true, true, "message message actor other " },
        RouteCase { "NobodyTakesItPasses", true, false, false, false, false, false, "message message actor other " },
        RouteCase { "InputOffActorTaskTakes", false, false, false, true, false, true, "message message actor " },
        RouteCase { "InputOffSwallows", false, false, false, false, true, true, "message message actor " }),
    TestSupport::RowsNamedBy(&RouteCase::name));

TEST_F(LevelInputTest, MovesPressesAndRightClicksAreSwallowedOnlyWhileTheInputIsOff)
{
    Level* level = MakeLevel();
    LevelInput& input = *level->GetInput();
    EXPECT_EQ(input.GetParent(), level->GetLayer(GAMELAYER_INPUT));
    // The catcher has no bounds, so a point with a negative x counts as inside as well.
    EXPECT_TRUE(input.IsInside(-5.0f, 900.0f));
    const Qor2::MouseMessageData data(1, 10.0f, 10.0f, false);
    for (bool on : { true, false }) {
        input.SetInputActive(on);
        // True means swallowed. With input on, all four messages pass through; with it off, all
        // four stop here.
        EXPECT_EQ(input.OnMouseMove(&data), !on);
        EXPECT_EQ(input.OnMouseDown(&data), !on);
        EXPECT_EQ(input.OnRightDown(&data), !on);
        EXPECT_EQ(input.OnRightUp(&data), !on);
    }
}

TEST_F(LevelInputTest, TheQueuedSwitchWaitsItsTurnAndTheLastCustomerSwitchesTheInputOff)
{
    Level* level = MakeLevel();
    LevelInput& input = *level->GetInput();
    // The switch stands in the queue behind a wait of 50 ms. After 16 ms input is still on; the
    // next frame brings the total to 66 ms and ends the wait, and the last one gives the queued
    // switch its turn.
    input.QWait(50);
    input.QSetInputActive(false);
    Frame(16);
    EXPECT_TRUE(input.IsInputActive());
    Frame(50);
    Frame(16);
    EXPECT_FALSE(input.IsInputActive());

    // The same pair from Lua: the direct call takes effect at once, the queued one after the
    // frames that run the queue.
    ASSERT_EQ(luaL_dostring(g_ScriptLuaState, "getInput():setInputActive(true)"), 0);
    EXPECT_TRUE(input.IsInputActive());
    ASSERT_EQ(luaL_dostring(g_ScriptLuaState, "getInput():qSetInputActive(false)"), 0);
    Frame(16);
    Frame(16);
    EXPECT_FALSE(input.IsInputActive());

    // Input is switched on again first, since it is off at this point and the check below would
    // hold without the call.
    input.SetInputActive(true);
    level->HandleLastCustomerGone();
    EXPECT_FALSE(input.IsInputActive());
}

TEST_F(LevelInputTest, TheTopmostHighlightUnderTheMouseLightsUpAndTheOldOneFades)
{
    Level* level = MakeLevel();
    // Both cover (100..110, 100..110); the upper one is mirrored, so its
    // transparent column lies at x 100.
    auto* below = Clickable(*level, 100.0f, 100.0f);
    auto* above = Clickable(*level, 100.0f, 100.0f);
    above->SetFlipHorizontal(true);
    // Stands in the world layer with a highlight of its own, so only its kind can keep the level's
    // search from choosing it.
    auto* button = new DirectButton(300.0f, 100.0f, nullptr, nullptr, Picture("BUTTON_TWO", "restaurant_0"));
    Qor2::GameNode::SetParent(button, level->GetLayer(GAMELAYER_WORLD));
    button->CreateHighlight();

    // Both sprites are opaque at x 107, so the drawing order decides.
    level->OnMouseMove(107.0f, 105.0f);
    EXPECT_EQ(level->GetHoverHighlight(), above->GetHighlight()) << "the later child is drawn on top";
    EXPECT_TRUE(above->GetHighlight()->IsHighlighted());
    EXPECT_TRUE(above->GetHighlight()->GetCursorRequest().IsActive());
    // Twenty frames of 16 ms are 320 ms, longer than the fade.
    for (int32_t frame = 0; frame < 20; ++frame)
        Frame(16);
    EXPECT_FLOAT_EQ(above->GetHighlight()->GetAlpha(), HLObject::kHighlightAlpha);

    // No frame passes between this move and the check, so a fade started over would show as a
    // lower alpha.
    level->OnMouseMove(108.0f, 106.0f);
    EXPECT_FLOAT_EQ(above->GetHighlight()->GetAlpha(), HLObject::kHighlightAlpha) << "no new fade within it";

    // Column 100 is the mirrored sprite's gap. The search does not stop at its rectangle but goes
    // on to the sprite below, and the upper highlight lets go of its cursor.
    level->OnMouseMove(100.5f, 105.0f);
    EXPECT_EQ(level->GetHoverHighlight(), below->GetHighlight()) << "a transparent pixel of the upper one";
    EXPECT_FALSE(above->GetHighlight()->IsHighlighted());
    EXPECT_FALSE(above->GetHighlight()->GetCursorRequest().IsActive());
    for (int32_t frame = 0; frame < 20; ++frame)
        Frame(16);
    EXPECT_FLOAT_EQ(above->GetHighlight()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(below->GetHighlight()->GetAlpha(), HLObject::kHighlightAlpha);

    level->OnMouseMove(302.0f, 105.0f);
    EXPECT_EQ(level->GetHoverHighlight(), nullptr) << "direct buttons take their own input";
    EXPECT_FALSE(below->GetHighlight()->IsHighlighted());
}

TEST_F(LevelInputTest, AClickFiresTheHoveredHighlightWhileItStandsAndIsActive)
{
    Level* level = MakeLevel();
    auto* sprite = Clickable<ClickedSprite>(*level, 100.0f, 100.0f);
    // The move has to come first: the click goes to the highlight that the last move found.
    level->OnMouseMove(102.0f, 102.0f);
    EXPECT_TRUE(level->OnClick(102.0f, 102.0f));
    EXPECT_EQ(sprite->clicks, 1);

    // The hover is kept while the highlight is inactive, so the click is used up without reaching
    // the sprite.
    sprite->GetHighlight()->SetActive(false);
    EXPECT_TRUE(level->OnClick(102.0f, 102.0f)) << "still standing: taken, but not fired";
    EXPECT_EQ(sprite->clicks, 1);

    sprite->GetHighlight()->SetActive(true);
    level->GetInput()->SetInputActive(false);
    EXPECT_FALSE(level->OnClick(102.0f, 102.0f));
    level->GetInput()->SetInputActive(true);

    sprite->RemoveHighlight();
    // Removing the highlight and purging the tree leaves the level with a hover that no longer
    // stands. The next click must notice this and report that nothing was hit.
    Qor2::TaskPurge::PurgeTree(level);
    EXPECT_FALSE(level->OnClick(102.0f, 102.0f)) << "a highlight taken off its sprite";
    EXPECT_EQ(sprite->clicks, 1);
}

TEST_F(LevelInputTest, AKitchenClickSendsTheIdleHeroineToWaitAtTheCounter)
{
    Level* level = MakeLevel();
    auto kitchen = boost::make_shared<Qor2::PropertyNode>("restaurant", "Node");
    // The area runs from 500 up to but not including 700 across, and from 100 up to but not
    // including 200 down. So 499.9 and the y of 200 miss, while (699.9, 199.9) hits.
    for (const auto& [key, value] : { std::pair { "KITCHEN_AREA_X", 500 }, std::pair { "KITCHEN_AREA_Y", 100 },
             std::pair { "KITCHEN_AREA_WIDTH", 200 }, std::pair { "KITCHEN_AREA_HEIGHT", 100 } })
        kitchen->AddValue(new Qor2::PropertyValue(key, value));
    level->ReadKitchenArea(*kitchen);
    B2Person* heroine = g_PeopleManager->GetNorla();
    // Away from the counter, so that sending her there is a real walk.
    heroine->SetPosition(g_Grid->GetNode(10, 10));
    EXPECT_FALSE(level->OnClick(600.0f, 150.0f)) << "no counter: ignored";

    // The counter names the cell where people stand as an offset from its own: placed at (35, 8)
    // with the offset (2, 1), it gives the node (37, 9), the target checked below.
    WriteText("presets/counter.xml",
        "<root><Counter id=\"b2object\" image=\"COUNTER\"><Vector id=\"usenodevec3\">"
        "<Cell relgridx=\"2\" relgridy=\"1\"/></Vector></Counter></root>");
    auto element = boost::make_shared<Qor2::PropertyNode>("", "Node");
    element->AddValue(new Qor2::PropertyValue("filename", "counter.xml", true));
    element->AddValue(new Qor2::PropertyValue("gridx", "35", true));
    element->AddValue(new Qor2::PropertyValue("gridy", "8", true));
    ASSERT_NE(g_ObjectManager->CreatePresetObject(*element, level->GetLayer(GAMELAYER_WORLD)), nullptr);
    ASSERT_NE(g_ObjectManager->GetCounter(), nullptr);

    EXPECT_FALSE(level->OnClick(499.9f, 150.0f));
    EXPECT_FALSE(level->OnClick(600.0f, 200.0f)) << "the far edge lies outside";
    EXPECT_TRUE(level->OnClick(699.9f, 199.9f));
    const auto& pending = g_TaskManager->GetPendingTasks();
    // Exactly one task is waiting: the clicks that missed have queued nothing.
    ASSERT_EQ(pending.size(), 1u);
    const auto* walk = dynamic_cast<const WalkToTask*>(pending.front().get());
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetOwner(), heroine);
    EXPECT_EQ(walk->GetTarget(), g_Grid->GetNode(37, 9));
    EXPECT_TRUE(walk->IsStopWhenTasksWait());

    // Running the queue starts the walk and empties the pending list, so a task found there after
    // the next click would be a new one.
    heroine->RunTaskQueue(16);
    ASSERT_TRUE(heroine->IsWalking());
    EXPECT_FALSE(level->OnClick(600.0f, 150.0f)) << "a busy heroine is not sent";
    EXPECT_TRUE(g_TaskManager->GetPendingTasks().empty());

    // The walk is cleared so that she is no longer kept busy by it, and input is switched back on
    // because the last customer's leaving turned it off. Otherwise either of these could explain
    // the refusal.
    g_TaskManager->Clear();
    level->HandleLastCustomerGone();
    level->GetInput()->SetInputActive(true);
    EXPECT_FALSE(level->OnClick(600.0f, 150.0f)) << "after the last customer";
}

TEST_F(LevelInputTest, TheClickThatSelectsTheEntertainerKeepsItAndTheNextOneEndsIt)
{
    Level* level = MakeLevel();
    level->SetEntertainerSelected(1);
    // The click that selects the entertainer would itself end the selection, so the flag lets one
    // click go by. It is used up by that click, and the next one the level handles sets the
    // selection back to 0.
    level->SetSkipNextClick(true);
    level->OnClick(10.0f, 10.0f);
    EXPECT_EQ(level->GetEntertainerSelected(), 1);
    level->GetInput()->SetInputActive(false);
    level->OnClick(10.0f, 10.0f);
    EXPECT_EQ(level->GetEntertainerSelected(), 1) << "a click the level never sees";
    level->GetInput()->SetInputActive(true);
    level->OnClick(10.0f, 10.0f);
    EXPECT_EQ(level->GetEntertainerSelected(), 0);
}

TEST_F(LevelInputTest, ThePlayingSceneHandsClicksAndMovesToTheLevelWhileItsInputIsOn)
{
    Level* level = MakeLevel();
    auto* sprite = Clickable<ClickedSprite>(*level, 100.0f, 100.0f);
    const Qor2::MouseMessageData over(0, 102.0f, 102.0f, false);
    // The move reaches the level and yet returns false, so it stays open to others. The release
    // returns true because the sprite took it.
    EXPECT_FALSE(scene->OnMouseMove(&over));
    EXPECT_EQ(level->GetHoverHighlight(), sprite->GetHighlight());
    EXPECT_TRUE(scene->OnMouseUp(&over));
    EXPECT_EQ(sprite->clicks, 1);

    // With input off, neither message gets through: the click count stays at 1, and the hover
    // still names the sprite although the mouse is now at (400, 400).
    level->GetInput()->SetInputActive(false);
    EXPECT_FALSE(scene->OnMouseUp(&over));
    const Qor2::MouseMessageData away(0, 400.0f, 400.0f, false);
    scene->OnMouseMove(&away);
    EXPECT_EQ(level->GetHoverHighlight(), sprite->GetHighlight());
    EXPECT_EQ(sprite->clicks, 1);
}

} // namespace
