/*
 * Checks sprite animations as scripts build them: Lua tables pass through
 * s:addSequentialAnimation, become modifiers and are then driven by frames of chosen length.
 * beginAnimation creates a container and leaves g_AnimationStep on it; a queued step hangs under
 * the step that pointer names, and the pointer moves on to it. Steps therefore run one after
 * another, while the members of a simultaneous group run together and are closed by a delay. A
 * finished container leaves the tree, so queuing after one has run out needs a new Begin.
 */
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/engine/scene/SpriteScriptTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierSound.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qor2::Modifier;
using Qor2::Sprite;

// Gives each test a sprite known to Lua as s and an empty container. SetUp has already begun one
// animation, so Begin is called again only where a second one is needed.
class SpriteAnimation : public SceneTesting::ScriptedSprites {
protected:
    void SetUp() override
    {
        ScriptedSprites::SetUp();
        // Starting at 5 and not at 0 separates offsets from absolute targets: dx = 10 ends at 15,
        // x = 10 would end at 10.
        sprite = AddSprite("s", 5.0f, 5.0f);
        Begin();
    }

    void TearDown() override
    {
        // Released first, so that the test's own reference does not keep the modifier alive while
        // the base fixture takes everything else down.
        container = nullptr;
        ScriptedSprites::TearDown();
    }

    // A new script animation; the one before may already have been purged.
    void Begin()
    {
        ASSERT_EQ(Run("s:beginAnimation()"), "");
        // Right after beginAnimation the current step is the container itself. It has to be read
        // now, because the first queued step moves g_AnimationStep on.
        container = Qor2::g_AnimationStep.Get();
        ASSERT_TRUE(container);
    }

    // Adds one sequential step from a table's text; "" or the error.
    std::string Step(const std::string& table, int32_t duration = 0)
    {
        // Cuts off the closing brace and puts the duration inside the table: "{x = 1}" with 300
        // gives {x = 1, duration = 300}. The text has to end in its brace. The size test spares a
        // bare "{}" the leading comma, which Lua would reject.
        return Run("s:addSequentialAnimation(nil, " + table.substr(0, table.size() - 1) + (table.size() > 2 ? ", " : "")
            + "duration = " + std::to_string(duration) + "})");
    }

    std::vector<Modifier*> Queued() const
    {
        // Walks the direct children only. A step queued after another hangs under it, so two
        // sequential steps count as 1, while one table with scale and skew keys counts as 2.
        std::vector<Modifier*> steps;
        for (Modifier* m = container->GetFirstChild(); m; m = m->GetNextSibling())
            steps.push_back(m);
        return steps;
    }

    Sprite* sprite = nullptr;
    // The SmartPtr keeps the container valid for Queued even once it has left the tree.
    Qor2::SmartPtr<Modifier> container;
};

TEST_F(SpriteAnimation, TheContainerHangsUnderTheTreeAndRemovesItselfWhenDone)
{
    EXPECT_EQ(container->GetName(), "Lua animations");
    EXPECT_EQ(container->GetParent(), tree);
    ASSERT_EQ(Step("{x = 100, y = 50}", 500), "");
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_NE(dynamic_cast<Qor2::ModifierLocationLine*>(Queued()[0]), nullptr);
    // Five frames of 100 ms use up the 500 ms exactly; the container has to be gone by the end of
    // the fifth.
    Frames(5, 100);
    EXPECT_FLOAT_EQ(sprite->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 50.0f);
    EXPECT_EQ(tree->GetFirstChild(), nullptr) << "the emptied container purged itself";
}

// A runs first; B and C start together when A has finished; D starts when
// the longest of the group (800 ms) has run.
TEST_F(SpriteAnimation, AGroupRunsSideBySideAndTheNextStepWaitsForItsLongestMember)
{
    AddSprite("b");
    Sprite* c = AddSprite("c");
    ASSERT_EQ(Run(R"(
        frame = 0
        s:addSequentialAnimation(nil, {duration = 500, x = 100})
        s:beginSimultaneousAnimation()
        s:addSequentialAnimation(nil, {sprite = b, duration = 200, alpha = 0})
        s:addSequentialAnimation(nil, {sprite = c, duration = 800, y = 80})
        s:endSimultaneousAnimation()
        s:addSequentialAnimation(nil, {call = function(node) dFrame = frame; dNode = node end})
    )"),
        "");
    // The current step is D, so its parent is the delay that closed the group. That delay lasts as
    // long as the longest member, 800 ms, not the 1000 ms of both together.
    auto* closing = dynamic_cast<Qor2::ModifierDelay*>(Qor2::g_AnimationStep->GetParent());
    ASSERT_NE(closing, nullptr) << "D follows the group's closing delay";
    EXPECT_EQ(closing->GetName(), "endSimultaneousAnimation");
    EXPECT_EQ(closing->GetRemaining(), 800);
    EXPECT_TRUE(closing->HasOption(Qor2::MODIFIER_BLOCKING));

    Qor2::Sprite* b = static_cast<Sprite*>(root->FindChild("b", false));
    for (int frame = 1; frame <= 13; ++frame) {
        // Set before the frame runs, so that D's callback stores the number of the frame it is
        // called in.
        Run("frame = " + std::to_string(frame));
        Frame(100);
        if (frame == 4) {
            EXPECT_LT(sprite->GetX(), 100.0f);
            EXPECT_FLOAT_EQ(b->GetAlpha(), 1.0f) << "B waits for A";
            EXPECT_FLOAT_EQ(c->GetY(), 0.0f) << "C waits for A";
        }
        if (frame == 5) {
            EXPECT_FLOAT_EQ(sprite->GetX(), 100.0f);
            EXPECT_LT(b->GetAlpha(), 1.0f) << "B starts with C in the frame A ends";
            EXPECT_GT(c->GetY(), 0.0f);
        }
    }
    EXPECT_FLOAT_EQ(b->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(c->GetY(), 80.0f);
    // C's 800 ms take frames 5 to 12, since its first frame is the one that ended A, and D is
    // called in the frame that ends C. If each step waited for a fresh frame, D would come in
    // frame 14.
    EXPECT_EQ(Global("dFrame"), 12) << "eight frames of 100 ms after B and C started";
    EXPECT_EQ(Run("assert(dNode == s)"), "") << "a call gets the animated sprite";
}

TEST_F(SpriteAnimation, AGroupWithoutStepsClosesWithAZeroDelayAfterTheStep)
{
    ASSERT_EQ(Run("s:beginSimultaneousAnimation() s:endSimultaneousAnimation()"), "");
    ASSERT_EQ(Queued().size(), 1u);
    // Even an empty group queues its delay and makes it the current step, so a following step has
    // something to hang under.
    auto* closing = dynamic_cast<Qor2::ModifierDelay*>(Queued()[0]);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->GetRemaining(), 0);
    EXPECT_EQ(Qor2::g_AnimationStep.Get(), closing);
}

TEST_F(SpriteAnimation, MovesAreAbsoluteUntilAnOffsetIsGiven)
{
    // Offsets win over absolute keys in the same table: dx = 10 takes x from 5 to 15, and y = 50
    // has no effect. After 50 of the 100 ms x is at 10.
    ASSERT_EQ(Step("{y = 50, dx = 10}", 100), "");
    ASSERT_EQ(Step("{dy = -5}", 100), "");
    Frame(50);
    EXPECT_FLOAT_EQ(sprite->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 5.0f) << "the absolute y is dropped";
    Frames(3, 100);
    EXPECT_FLOAT_EQ(sprite->GetX(), 15.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 0.0f);
}

TEST_F(SpriteAnimation, AFadeTakesTheStylesCurve)
{
    ASSERT_EQ(Step("{alpha = 0, style = 'easeIn'}", 500), "");
    // Half of the 500 ms is a progress of 0.5, which easeIn squares to 0.25; a linear fade would
    // stand at 0.5 here.
    Frame(250);
    EXPECT_NEAR(sprite->GetAlpha(), 0.75f, 1e-5f) << "1 - 0.5²";
}

TEST_F(SpriteAnimation, AColourIsSetAtOnceWithMissingChannelsAtOne)
{
    // No channel starts at 1, which shows that the step replaces the whole colour: alpha, green
    // and blue go to 1 instead of keeping 0.2, 0.4 and 0.5.
    sprite->SetColorValue(Qor2::Color(0.2f, 0.3f, 0.4f, 0.5f));
    ASSERT_EQ(Step("{color = {red = 0}}", 500), "");
    Frame(1);
    const Qor2::Color& color = sprite->GetColor();
    EXPECT_EQ(color, Qor2::Color(1.0f, 0.0f, 1.0f, 1.0f)) << "opaque cyan";
}

TEST_F(SpriteAnimation, RotationsInDegrees)
{
    ASSERT_EQ(Step("{rotation = 90}"), "");
    Frame(1);
    EXPECT_FLOAT_EQ(sprite->GetRotation(), 1.5707963f);

    sprite->SetRotation(0.5f);
    Begin();
    ASSERT_EQ(Step("{drotation = 45}"), "");
    // Comes too late to change the target, which was fixed at 0.5 + 0.785 = 1.285 when the step
    // was queued; otherwise the result would be 2.785.
    sprite->SetRotation(2.0f);
    Frame(1);
    EXPECT_FLOAT_EQ(sprite->GetRotation(), 0.5f + 0.7853982f) << "the angle is taken when the table is read";

    Begin();
    ASSERT_EQ(Step("{drotation = 90}", 100), "");
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_TRUE(Queued()[0]->HasOption(Qor2::MODIFIER_RELATIVE));
    EXPECT_NE(dynamic_cast<Qor2::ModifierRotation*>(Queued()[0]), nullptr);
}

TEST_F(SpriteAnimation, ScaleAndSkewKeysMakeOneModifierEach)
{
    // scale sets both axes and scaleY then replaces its own, giving 2 and 3; skewx is taken in
    // degrees. Modifiers from one table hang side by side, so both are direct children of the
    // container.
    ASSERT_EQ(Step("{scale = 2, scaleY = 3, skewx = 90}", 100), "");
    ASSERT_EQ(Queued().size(), 2u);
    EXPECT_NE(dynamic_cast<Qor2::ModifierScale*>(Queued()[0]), nullptr);
    EXPECT_NE(dynamic_cast<Qor2::ModifierSkew*>(Queued()[1]), nullptr);
    Frames(2, 100);
    EXPECT_FLOAT_EQ(sprite->GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->GetScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(sprite->GetSkewX(), 1.5707963f);
    EXPECT_FLOAT_EQ(sprite->GetSkewY(), 0.0f);
}

TEST_F(SpriteAnimation, FrameAnimationsDefaultToTheWholePictureOnce)
{
    // Eight frames make 7 the last index, the default end for both steps. The first table names
    // only a start, so its other values are the defaults; the second step hangs under it and is
    // reached through g_AnimationStep.
    sprite->SetResourceImage(SceneTesting::MakeFramesImage(8, 10, 10));
    ASSERT_EQ(Step("{startframe = 0}"), "");
    ASSERT_EQ(
        Step("{startFrame = 2, loops = 'forever', type = 'pingpong', frameTime = 80, direction = 'backward'}"), "");
    ASSERT_EQ(Queued().size(), 1u);
    auto* once = dynamic_cast<Qor2::ModifierFrame*>(Queued()[0]);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->GetStartFrame(), 0);
    EXPECT_EQ(once->GetEndFrame(), 7);
    EXPECT_EQ(once->GetFrameTime(), 40);
    EXPECT_EQ(once->GetLoops(), 1);
    EXPECT_EQ(once->GetDirection(), Qor2::FRAME_FORWARD);
    EXPECT_FALSE(once->IsPingPong());
    auto* endless = dynamic_cast<Qor2::ModifierFrame*>(Qor2::g_AnimationStep.Get());
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->GetStartFrame(), 2);
    EXPECT_EQ(endless->GetEndFrame(), 7);
    EXPECT_EQ(endless->GetLoops(), -1);
    EXPECT_EQ(endless->GetFrameTime(), 80);
    EXPECT_EQ(endless->GetDirection(), Qor2::FRAME_BACKWARD);
    EXPECT_TRUE(endless->IsPingPong());
}

TEST_F(SpriteAnimation, AFrameIsSelectedRounded)
{
    sprite->SetResourceImage(SceneTesting::MakeFramesImage(8, 10, 10));
    ASSERT_EQ(Step("{frame = 2.6}"), "");
    EXPECT_EQ(sprite->GetCurrentFrame(), 0) << "nothing happens before the step runs";
    Frame(1);
    EXPECT_EQ(sprite->GetCurrentFrame(), 3);
}

TEST_F(SpriteAnimation, VisibilityHidesFlipsAndShows)
{
    // The order of the rows matters, since each starts from the visibility the one before left:
    // 'flip' finds the sprite hidden and shows it, 'invert' finds it shown and hides it.
    const std::vector<std::pair<std::string, bool>> cases = { { "{visible = false}", false },
        { "{visible = 'flip'}", true }, { "{visible = 'invert'}", false }, { "{visible = 'yes'}", true } };
    for (const auto& [table, visible] : cases) {
        Begin();
        ASSERT_EQ(Step(table), "");
        Frame(1);
        EXPECT_EQ(sprite->IsVisible(), visible) << table;
    }
}

TEST_F(SpriteAnimation, SoundStepsPlayAtOnceOrLastAsLongAsTheirSound)
{
    ASSERT_EQ(Step("{play = 'click:menu'}", 300), "");
    ASSERT_EQ(Queued().size(), 1u);
    auto* play = dynamic_cast<Qor2::ModifierSound*>(Queued()[0]);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetSound(), nullptr) << "no resource manager has that sound";

    ASSERT_EQ(Run(R"(
        s:beginSimultaneousAnimation()
        s:addSequentialAnimation(nil, {duration = 300, x = 1})
        s:addSequentialAnimation(nil, {duration = 900, playAndWait = 'missing:nowhere'})
        s:endSimultaneousAnimation()
    )"),
        "");
    auto* closing = dynamic_cast<Qor2::ModifierDelay*>(Qor2::g_AnimationStep.Get());
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->GetRemaining(), 300) << "a missing sound lasts nothing, whatever the step's duration";
    // 600 ms run well past the group's 300, so a message box about the missing sounds would have
    // come up by now.
    Frames(3, 200);
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(SpriteAnimation, KeysOfAnotherClientAnimateThatNode)
{
    Sprite* other = AddSprite("other");
    ASSERT_EQ(Step("{client = other, x = 30, alpha = 0.5}", 100), "");
    Frames(2, 100);
    EXPECT_FLOAT_EQ(other->GetX(), 30.0f);
    EXPECT_FLOAT_EQ(other->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetX(), 5.0f);
}

TEST_F(SpriteAnimation, SpriteKeysSkipAPlainNodeClient)
{
    Qor2::GameNode* node = root->AddChild(new Qor2::GameNode("plain"));
    Expose("plain", node);
    ASSERT_EQ(Step("{client = plain, color = {red = 0}, frame = 1, rotation = 5, scale = 2, x = 7}"), "");
    ASSERT_EQ(Queued().size(), 1u) << "only the move applies to a node without drawing state";
    Frame(1);
    EXPECT_FLOAT_EQ(node->GetX(), 7.0f);
}

TEST_F(SpriteAnimation, ATableWithoutKnownKeysQueuesNothingAndLaterStepsAreDropped)
{
    ASSERT_EQ(Step("{unknown = 1}", 300), "");
    EXPECT_TRUE(Queued().empty());
    // A table that yields no modifier clears the current step, which cuts the chain: even the
    // valid x below is dropped.
    EXPECT_FALSE(Qor2::g_AnimationStep);
    ASSERT_EQ(Step("{x = 1}", 300), "") << "no step to follow: dropped, not an error";
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Run("s:addSequentialAnimation(nil, nil)"), "") << "a nil table does nothing";
}

TEST_F(SpriteAnimation, TablesAreReadFromTheStackOfACoroutine)
{
    // A coroutine has a lua_State and a stack of its own, so the native function has to read its
    // arguments from the calling state, not the main one. A failed assert in here passes through
    // coroutine.wrap and ends up in Run's result.
    ASSERT_EQ(Run(R"(
        coroutine.wrap(function()
            s:addSequentialAnimation(nil, {x = 42})
            local ok, message = pcall(s.addSequentialAnimation, s, nil, {style = 'wobbly'})
            assert(not ok and message:find("invalid option 'wobbly'"), message)
        end)()
    )"),
        "");
    Frame(10);
    EXPECT_FLOAT_EQ(sprite->GetX(), 42.0f);
}

TEST_F(SpriteAnimation, StepsAfterAPurgedStepAreDropped)
{
    ASSERT_EQ(Step("{x = 9}"), "");
    Frames(2, 10);
    EXPECT_EQ(tree->GetFirstChild(), nullptr);
    ASSERT_EQ(Step("{y = 9}"), "") << "the step it would follow is gone";
    Frame(10);
    EXPECT_FLOAT_EQ(sprite->GetY(), 5.0f);
}

class SpriteAnimationInAScene : public SpriteAnimation {
protected:
    // Added to the manifest after the node tree's command, so that the application starts with a
    // scene manager.
    std::string ExtraCommands() const override { return R"(<Command name="scenemanager"/>)"; }
};

TEST_F(SpriteAnimationInAScene, AnimationsRunInTheCurrentScenesContainer)
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = g_Application->GetSceneManager();
    ASSERT_TRUE(scenes);
    EXPECT_EQ(container->GetParent(), tree) << "no scene yet";
    Qor2::SmartPtr<Qor2::Scene> scene = new Qor2::Scene(nullptr, scenes);
    scenes->AddScene("SCENE_A", scene.Get());
    scenes->SetNextScene(scene.Get());
    scenes->Update(0);
    ASSERT_EQ(scenes->GetCurrentScene(), scene.Get());
    // The scene has to be current before this call, because the container gets its parent when the
    // animation begins.
    Begin();
    EXPECT_EQ(container->GetParent(), scene->GetAnimationContainer());
    ASSERT_EQ(Step("{x = 50}"), "");
    Frame(10);
    EXPECT_FLOAT_EQ(sprite->GetX(), 50.0f);
}

// The sample data script, run as the engine runs its scripts.
TEST_F(SpriteAnimation, TheSampleScriptAnimatesASpriteToItsEnd)
{
    TestSupport::WriteTextFile(m_Folder + "/script/SpriteAnimationSample.lua",
        ScriptTesting::ReadSourceFile("data/script/SpriteAnimationSample.lua"));
    ASSERT_TRUE(g_Application->GetLua()->RunScriptFile(Qor2::UTF8String("script/SpriteAnimationSample.lua")));
    ASSERT_EQ(Run("kora.playSpriteArrival(s, function(node) done = node end)"), "");
    int frames = 0;
    bool wasHidden = false;
    // Once the callback has set done, the assert fails and Run returns its text, which ends the
    // loop. The limit of 200 frames, far above the 85 expected, stops a script that never
    // finishes.
    while (Run("assert(done == nil)").empty() && frames < 200) {
        Frame(20);
        // Collected frame by frame, because the blinks end with the sprite visible and the final
        // state would not show them.
        wasHidden = wasHidden || !sprite->IsVisible();
        if (++frames == 2) {
            EXPECT_LT(sprite->GetX(), 5.0f) << "sliding in from the left";
            EXPECT_LT(sprite->GetAlpha(), 1.0f);
        }
    }
    EXPECT_EQ(Run("assert(done == s)"), "");
    // 600 ms in (30 frames), 800 ms side by side (40), four 100 ms blinks
    // (5 each); every step starts in the frame its predecessor ends.
    EXPECT_EQ(frames, 30 + 40 + 4 * 5 - 5);
    EXPECT_TRUE(wasHidden);
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_FLOAT_EQ(sprite->GetX(), 5.0f);
    EXPECT_NEAR(sprite->GetRotation(), 6.2831853f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->GetScaleX(), 1.5f);
    const Qor2::Color& color = sprite->GetColor();
    // A packed channel has 8 bits: 0.5 * 255 = 127.5 can only be stored as 127 or 128, hence the
    // tolerance of 1/255.
    EXPECT_NEAR(color.alpha, 0.5f, 1.0f / 255) << "set as a packed word";
    EXPECT_NEAR(color.green, 0.8f, 1.0f / 255);
    EXPECT_NEAR(color.blue, 0.6f, 1.0f / 255);
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

struct BadTable {
    const char* what;
    const char* table;
    const char* error;
    // Direct children the container still holds after the error, queued from keys that were read
    // before the bad one.
    size_t queuedBefore;
};

class SpriteAnimationErrors : public SpriteAnimation, public ::testing::WithParamInterface<BadTable> { };

TEST_P(SpriteAnimationErrors, RaiseInTheScriptAndKeepWhatWasQueued)
{
    const BadTable& bad = GetParam();
    sprite->SetResourceImage(SceneTesting::MakeFramesImage(4, 10, 10));
    const std::string error = Step(bad.table, 100);
    EXPECT_NE(error.find(bad.error), std::string::npos) << bad.what << ": " << error;
    EXPECT_EQ(Queued().size(), bad.queuedBefore) << bad.what;
    // No frame has run, so alpha is still 1 even in the row that has queued a fade to 0.
    EXPECT_EQ(Run("assert(s:alpha() == 1)"), "") << "the state goes on working";
}

// The counts show the order in which keys are read, which is not their order in the text. A bad
// style or client fails before anything is queued (0), whereas type, direction, color and target
// are read after the move or fade (1). Tests are named by index because the descriptions contain
// spaces, which GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(Tables, SpriteAnimationErrors,
    ::testing::Values(BadTable { "unknown style", "{style = 'bounce', x = 1}", "invalid option 'bounce'", 0 },
        BadTable { "style given as a number", "{style = 2, x = 1}", "invalid option '2'", 0 },
        BadTable { "unknown frame type after a move", "{x = 1, startframe = 0, type = 'zigzag'}",
            "invalid option 'zigzag'", 1 },
        BadTable { "unknown direction", "{alpha = 0, startframe = 0, direction = 'up'}", "invalid option 'up'", 1 },
        BadTable { "client that is no node", "{client = {}, x = 1}", "not a C++ object", 0 },
        BadTable { "target that is no node", "{x = 1, target = {}, command = 'go'}", "not a C++ object", 1 },
        BadTable { "colour that is no table", "{x = 1, color = 3}", "attempt to index", 1 }),
    [](const ::testing::TestParamInfo<BadTable>& info) { return "Case" + std::to_string(info.index); });

// Needs neither an application nor a Lua state: both calls get a null state and have to answer
// null.
TEST(SpriteAnimationWithoutScript, AnimateWithoutAStateQueuesNothing)
{
    Qor2::SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(sprite->Animate(nullptr, 100), nullptr);
    EXPECT_EQ(Sprite::QueueAnimationModifier(nullptr, sprite.Get(), 0), nullptr);
}

} // namespace
