/*
 * Steps frame animations, delays, blinks, visibility changes and callback modifiers by fixed
 * milliseconds and checks what they leave on a sprite or node. Where a node drives the modifier,
 * AddModifier() hands it over and Tick() passes the time on; elsewhere the test calls Update() or
 * Finish() itself. A SmartPtr keeps a modifier readable after its node has dropped it. The last
 * test chains several in an animation tree, where Update() moves time on and Purge() clears out
 * what has finished.
 */
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/scene/AnimTree.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierMethod.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/ModifierVisible.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

using Qor2::GameNode;
using Qor2::Modifier;
using Qor2::ModifierFrame;
using Qor2::SmartPtr;
using Qor2::Sprite;
using SceneTesting::MakeFramesImage;

// One row of the frame table. A start or end frame of -1 stands for the first or last frame of the
// image, and loops 0 repeats without end. With pingPong the way up and the way back count as two
// loops.
struct FrameCase {
    const char* name;
    int32_t frameCount;
    int32_t frameTime;
    int32_t startFrame;
    int32_t endFrame;
    int32_t loops;
    int32_t direction;
    bool pingPong;
    int32_t stepMs;
    // The frame shown after each step; the animation has finished after the last.
    std::vector<int32_t> frames;
    bool finishes;
};

class FrameAnimation : public ::testing::TestWithParam<FrameCase> { };

TEST_P(FrameAnimation, ShowsTheFramesInTurn)
{
    const FrameCase& c = GetParam();
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, MakeFramesImage(c.frameCount, 8, 8));
    SmartPtr<ModifierFrame> frames
        = new ModifierFrame(c.frameTime, c.startFrame, c.endFrame, c.loops, c.direction, c.pingPong);
    sprite->AddModifier(frames.Get(), true);
    std::vector<int32_t> shown;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        // Checked before the step, so a finishing row has to end exactly in its last one: 2 loops
        // of 4 frames at 50 ms take 400 ms, which is 8 steps of 50.
        EXPECT_FALSE(frames->IsFinished()) << "finished early, before step " << i;
        sprite->Tick(c.stepMs);
        shown.push_back(sprite->GetCurrentFrame());
    }
    EXPECT_EQ(shown, c.frames);
    EXPECT_EQ(frames->IsFinished(), c.finishes);
}

// Time left over from a step is carried on. With 50 ms frames and 175 ms steps the totals are 175,
// 350 and 525 ms, or 3, 7 and 10 whole frames, which in a four-frame image are frames 3, 3 and 2.
// A finite forward run stays on its last frame instead of wrapping to 0, and ping-pong shows the
// turning frame once: 4, 5, 4.
const FrameCase kFrameCases[] = {
    // Each step of one frame time shows the next frame; the first step only
    // puts the start frame up.
    { "TwoLoopsForward", 4, 50, -1, -1, 2, Qor2::FRAME_FORWARD, false, 50, { 1, 2, 3, 0, 1, 2, 3, 3 }, true },
    { "OneLongFrameCrossesAPass", 4, 50, -1, -1, 0, Qor2::FRAME_FORWARD, false, 175, { 3, 3, 2 }, false },
    { "BackwardFromFrameZeroShowsTheLast", 4, 50, 0, -1, 0, Qor2::FRAME_BACKWARD, false, 50, { 3, 2, 1, 0, 3 }, false },
    { "BackwardTwiceRoundEndsOnTheFrameAfterTheStart", 4, 50, -1, -1, 2, Qor2::FRAME_BACKWARD, false, 50,
        { 3, 2, 1, 0, 3, 2, 1, 1 }, true },
    { "PingPongTurnsAtEachEnd", 6, 10, 0, 5, 2, Qor2::FRAME_FORWARD, true, 10, { 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 0 },
        true },
    { "ARangeLoopsInsideTheRange", 8, 10, 2, 4, 0, Qor2::FRAME_FORWARD, false, 10, { 3, 4, 2, 3, 4, 2 }, false },
    { "FrameTimeZeroShowsTheStartAndFinishes", 4, 0, 2, -1, 0, Qor2::FRAME_FORWARD, false, 16, { 2 }, true },
    { "NegativeFrameTimeShowsTheStartAndFinishes", 4, -5, 1, -1, 0, Qor2::FRAME_FORWARD, false, 16, { 1 }, true },
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, FrameAnimation, ::testing::ValuesIn(kFrameCases),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(FrameAnimationFromData, ReadsItsKeysAndEndsOnTheLastFrame)
{
    SmartPtr<ModifierFrame> frames = new ModifierFrame(SceneTesting::MakeDefinition(
        "ModifierFrame", { { "frametime", "50" }, { "loopcount", "2" }, { "framedirection", "sideways" } }));
    EXPECT_EQ(frames->GetFrameTime(), 50);
    EXPECT_EQ(frames->GetLoops(), 2);
    EXPECT_EQ(frames->GetDirection(), Qor2::FRAME_FORWARD) << "an unknown word keeps the direction";
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, MakeFramesImage(4, 8, 8));
    sprite->AddModifier(frames.Get(), true);
    // Two loops of 4 frames at 50 ms need 400 ms. A single step far beyond that must still stop on
    // the last frame, not on a wrapped one.
    sprite->Tick(1000);
    EXPECT_TRUE(frames->IsFinished());
    EXPECT_EQ(sprite->GetCurrentFrame(), 3);
}

// A plain node has no frames to show. The modifier must still end and leave the list, or a delay
// waiting for that list to empty would not finish.
TEST(FrameAnimationOnAPlainNode, EndsWithoutEffect)
{
    SmartPtr<GameNode> node = new GameNode("plain");
    node->AddModifier(new ModifierFrame(50, 0, Qor2::FRAME_FORWARD, false), true);
    node->Tick(16);
    EXPECT_TRUE(node->GetModifiers().empty());
}

// The remaining time runs 100, 60, 20, -20 and is not clamped at zero. The modifier behind the
// delay starts in the step that ends it and gets that whole step of 40 ms, not just the 20 ms left
// over.
TEST(Delay, OnTimeHoldsBackWhatFollowsInItsList)
{
    SmartPtr<GameNode> node = new GameNode("waiting");
    std::vector<std::string> log;
    SmartPtr<Qor2::ModifierDelay> delay = new Qor2::ModifierDelay(100);
    node->AddModifier(delay.Get(), true);
    node->AddModifier(new SceneTesting::LoggingModifier("after", 1000, &log), true);
    node->Tick(40);
    EXPECT_EQ(delay->GetRemaining(), 60);
    node->Tick(40);
    EXPECT_EQ(delay->GetRemaining(), 20);
    EXPECT_TRUE(log.empty()) << "blocked";
    node->Tick(40);
    EXPECT_EQ(delay->GetRemaining(), -20);
    EXPECT_TRUE(delay->IsFinished());
    EXPECT_EQ(log, (std::vector<std::string> { "after start", "after update 40" }));
}

// The delay looks at the node's list in its own Update(), so the test steps both by hand. The work
// lasts 100 ms: after 60 it still blocks, after 120 it has left the list.
TEST(Delay, OnANodeWaitsUntilItsOwnListIsEmpty)
{
    SmartPtr<GameNode> busy = new GameNode("busy");
    busy->AddModifier(new SceneTesting::LoggingModifier("work", 100), true);
    SmartPtr<Qor2::ModifierDelay> delay = new Qor2::ModifierDelay(busy.Get());
    EXPECT_EQ(busy->GetRefCount(), 2) << "the delay keeps the node alive";
    delay->Update(16);
    busy->Tick(60);
    delay->Update(16);
    EXPECT_FALSE(delay->IsFinished());
    busy->Tick(60);
    delay->Update(16);
    EXPECT_TRUE(delay->IsFinished());
}

// Stopping at 99 ms and then adding 1 pins the finish to the exact millisecond of the awaited
// modifier.
TEST(Delay, OnAModifierWaitsForItsFinish)
{
    SmartPtr<SceneTesting::LoggingModifier> work = new SceneTesting::LoggingModifier("work", 100);
    SmartPtr<Qor2::ModifierDelay> delay = new Qor2::ModifierDelay(work.Get());
    work->Update(99);
    delay->Update(16);
    EXPECT_FALSE(delay->IsFinished());
    work->Update(1);
    delay->Update(16);
    EXPECT_TRUE(delay->IsFinished());
    EXPECT_NE(delay->ToStringList().find("for <"), std::string::npos);
}

// A step shows the state for the time counted before it; its own milliseconds take effect in the
// next step. After two steps of 50 ms the blink therefore stands at 50 ms, and the samples fall at
// 50, 150, 250 and so on up to 750 ms.
TEST(Blink, FadesHoldsAndEndsBackAtAAfterTheWantedCycles)
{
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 4.0f, 4.0f);
    SmartPtr<Qor2::ModifierBlink> blink = new Qor2::ModifierBlink(100, 1.0f, 0.0f, 100, 100, 100, 2);
    sprite->AddModifier(blink.Get(), true);
    std::vector<float> alphas;
    for (int step = 0; step < 8; ++step) {
        sprite->Tick(50);
        sprite->Tick(50);
        alphas.push_back(sprite->GetAlpha());
    }
    // Halfway through each phase: fade to B, hold B, fade to A, hold A, twice;
    // then it has ended back at A.
    EXPECT_EQ(alphas, (std::vector<float> { 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f }));
    EXPECT_TRUE(blink->IsFinished());
    EXPECT_EQ(blink->GetCyclesDone(), 2);
}

// The seventh step shows 600 ms, the eighth 700 ms. Two cycles of four 100 ms phases would take
// 800 ms, but alpha is back at A after the second fade, so the last hold is not waited out.
TEST(Blink, EndsInItsFirstStepAfterSevenHundredCountedMilliseconds)
{
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 4.0f, 4.0f);
    SmartPtr<Qor2::ModifierBlink> blink = new Qor2::ModifierBlink(100, 1.0f, 0.0f, 100, 100, 100, 2);
    sprite->AddModifier(blink.Get(), true);
    for (int step = 0; step < 7; ++step)
        sprite->Tick(100);
    EXPECT_FALSE(blink->IsFinished());
    sprite->Tick(100);
    EXPECT_TRUE(blink->IsFinished());
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 1.0f);
}

// Negative time counts as zero. Had the -30 been subtracted, the third step would show 20 ms of
// the fade and an alpha of 0.8.
TEST(Blink, ABackwardStepCountsAsNoTime)
{
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 4.0f, 4.0f);
    SmartPtr<Qor2::ModifierBlink> blink = new Qor2::ModifierBlink(100, 1.0f, 0.0f, 100, 100, 100, 2);
    sprite->AddModifier(blink.Get(), true);
    sprite->Tick(50);
    sprite->Tick(-30);
    sprite->Tick(0);
    EXPECT_FALSE(blink->IsFinished());
    EXPECT_EQ(blink->GetCyclesDone(), 0);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.5f) << "halfway through the first fade, as after one step of 50";
}

TEST(Blink, WithNoPhaseTimeEndsAtOnceAndTargetsOtherStates)
{
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 4.0f, 4.0f);
    SmartPtr<Sprite> other = new Sprite(0.0f, 0.0f, 4.0f, 4.0f);
    sprite->SetAlpha(0.3f);
    // Phases without length give no cycle to step through, so the blink goes straight to its end
    // value A, in spite of the three cycles asked for.
    SmartPtr<Qor2::ModifierBlink> stuck = new Qor2::ModifierBlink(0, 0.8f, 0.0f, 0, 0, 0, 3);
    sprite->AddModifier(stuck.Get(), true);
    sprite->Tick(16);
    EXPECT_TRUE(stuck->IsFinished());
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.8f);

    // The sprite's list still drives this blink, but a target of its own takes the place of the
    // client. Two steps of 50 ms again show the state at 50 ms.
    SmartPtr<Qor2::ModifierBlink> elsewhere = new Qor2::ModifierBlink(100, 1.0f, 0.0f, 100, 0, 0, 0);
    elsewhere->AddTarget(other.Get());
    sprite->AddModifier(elsewhere.Get(), true);
    sprite->Tick(50);
    sprite->Tick(50);
    EXPECT_FLOAT_EQ(other->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.8f) << "the client is left alone";
}

TEST(Visible, HidesShowsAndFlipsOnce)
{
    SmartPtr<GameNode> node = new GameNode("lamp");
    node->AddModifier(new Qor2::ModifierVisible(Qor2::VISIBLE_FLIP), true);
    node->Tick(16);
    EXPECT_FALSE(node->IsVisible());
    // Hiding or showing twice changes nothing, but a second flip would undo the first, so the flip
    // is the one tested with the option that finishes it again.
    auto* flip = new Qor2::ModifierVisible(Qor2::VISIBLE_FLIP);
    flip->SetOptions(Qor2::MODIFIER_END_EARLIER);
    node->AddModifier(flip, true);
    node->Tick(16);
    EXPECT_TRUE(node->IsVisible()) << "finished again when the earlier ones end, it does not flip back";
    node->AddModifier(new Qor2::ModifierVisible(Qor2::VISIBLE_HIDE), true);
    node->Tick(16);
    EXPECT_FALSE(node->IsVisible());
}

// Both pointers arrive untyped, and the casts cannot check them: the target must be the address of
// a vector of modifiers, the argument that of a Modifier.
int32_t CountCall(void* target, void* argument)
{
    auto* calls = static_cast<std::vector<Modifier*>*>(target);
    calls->push_back(static_cast<Modifier*>(argument));
    return 0;
}

struct CallLog : Qor2::BaseObject {
    std::vector<Modifier*> calls;
};

// Finish() and Update() both lead to the call, and whichever comes first uses it up. The function
// receives the modifier itself as its argument.
TEST(FunctionCall, CallsOnceWithItselfWhetherStepOrCompleted)
{
    CallLog log;
    SmartPtr<Qor2::ModifierFunction> call = new Qor2::ModifierFunction("ring", &log,
        [](void* target, void* argument) { return CountCall(&static_cast<CallLog*>(target)->calls, argument); });
    call->Finish();
    call->Update(16);
    call->Finish();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0], call.Get());
    EXPECT_EQ(call->GetName(), "ring");
}

// A node whose one operation counts its calls.
class Counting : public GameNode {
public:
    void Ring() { ++rings; }
    int32_t rings = 0;
};

TEST(MethodCall, CallsItsTargetOnceAndNeverOnceTheTargetCutItLoose)
{
    SmartPtr<Counting> node = new Counting();
    SmartPtr<Qor2::ModifierMethod<Counting>> call = new Qor2::ModifierMethod<Counting>(node.Get(), &Counting::Ring);
    EXPECT_EQ(call->GetClient(), node.Get());
    call->Update(16);
    call->Finish();
    EXPECT_EQ(node->rings, 1);

    // The call goes through the client link that the constructor sets. Once that is null, a step
    // must not reach the node, although the modifier was built with it.
    SmartPtr<Qor2::ModifierMethod<Counting>> late = new Qor2::ModifierMethod<Counting>(node.Get(), &Counting::Ring);
    late->SetClient(nullptr);
    late->Update(16);
    EXPECT_EQ(node->rings, 1);
}

// Only the end of each text is compared, since the part before it holds an address that differs
// from run to run.
TEST(DebugText, EachModifierAddsItsOwnPart)
{
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 4.0f, 4.0f);
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    SmartPtr<ModifierFrame> looped = new ModifierFrame(50, 1, 3, -1, Qor2::FRAME_BACKWARD, false);
    EXPECT_TRUE(endsWith(looped->ToStringList(), "[1 -> 3] looped backward")) << looped->ToStringList();
    SmartPtr<ModifierFrame> twice = new ModifierFrame(50, 0, 2, 2, Qor2::FRAME_FORWARD, false);
    EXPECT_TRUE(endsWith(twice->ToStringList(), "[0 -> 2]x2 forward")) << twice->ToStringList();
    SmartPtr<Qor2::ModifierAlpha> fade = new Qor2::ModifierAlpha(1.0f, 0.25f, 100);
    EXPECT_TRUE(endsWith(fade->ToStringList(), "[1.00 -> 0.25] ")) << fade->ToStringList();
    SmartPtr<Qor2::ModifierRotation> spin = new Qor2::ModifierRotation(1.0f, 2000, true);
    EXPECT_TRUE(endsWith(spin->ToStringList(), "Continuously rotating in 2000ms; ")) << spin->ToStringList();
    SmartPtr<Qor2::ModifierVisible> flip = new Qor2::ModifierVisible(Qor2::VISIBLE_FLIP);
    flip->SetClient(sprite.Get());
    EXPECT_NE(flip->ToStringList().find("Client: <"), std::string::npos);
    EXPECT_TRUE(endsWith(flip->ToStringList(), "flip; "));
    SmartPtr<Qor2::ModifierDelay> wait = new Qor2::ModifierDelay(250);
    wait->SetName("pause");
    EXPECT_TRUE(endsWith(wait->ToStringList(), "\"pause\"; for 250ms; ")) << wait->ToStringList();
}

// The family in the animation tree: a move, then side by side a fade and a
// hide, stepped frame by frame.
TEST(InTheTree, AMoveThenAFadeAndAHide)
{
    // Taken outside the inner scope, whose end destroys the tree and the sprite. Equal counts
    // afterwards show that the tree released the modifiers it was given as raw pointers.
    const int32_t modifiersBefore = Modifier::GetLiveCount();
    {
        SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 4.0f, 4.0f);
        SmartPtr<Qor2::AnimTree> tree = new Qor2::AnimTree(boost::shared_ptr<Qor2::LuaState>());
        auto* move = new Qor2::ModifierLocationLine(100, 0.0f, 0.0f, 50.0f, 0.0f, Qor2::EASING_LINEAR);
        move->SetClient(sprite.Get());
        tree->AddChildAnimation(move, tree.Get());
        auto* fade = new Qor2::ModifierAlpha(0.0f, 100);
        fade->SetClient(sprite.Get());
        tree->AddChildAnimation(fade, move);
        auto* hide = new Qor2::ModifierVisible(Qor2::VISIBLE_HIDE);
        // The client is passed as an argument here, so the hide needs no SetClient() call of its
        // own.
        tree->AddNextAnimation(hide, sprite.Get(), fade);
        // The move uses both steps, with x going 0, 25, 50. The fade then gets the full 50 ms of
        // the second step too, half of its 100 ms.
        for (int frame = 0; frame < 2; ++frame) {
            tree->Update(tree.Get(), 50);
            tree->Purge(tree.Get());
        }
        EXPECT_FLOAT_EQ(sprite->GetX(), 50.0f);
        EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.5f) << "the fade started in the frame the move ended";
        EXPECT_FALSE(sprite->IsVisible());
        tree->Update(tree.Get(), 50);
        tree->Purge(tree.Get());
        EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.0f);
        EXPECT_EQ(tree->GetFirstChild(), nullptr);
    }
    EXPECT_EQ(Modifier::GetLiveCount(), modifiersBefore);
}

} // namespace
