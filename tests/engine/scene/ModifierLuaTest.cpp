/*
 * Runs the modifiers that call Lua functions or send commands, mostly by queueing them from a
 * script on one sprite and then stepping frames. The script's callbacks write the current frame
 * into Lua globals, which later scripts check with assert. An empty string from Run means that the
 * script raised no error. Errors inside callbacks come up later, during a frame, and are looked
 * for in the recorded message boxes instead.
 */
#include "tests/engine/scene/SpriteScriptTestSupport.h"

#include "engine/scene/ModifierLua.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Qor2::Sprite;

// A node that records the commands it receives.
class CommandTarget : public Qor2::Sprite {
public:
    CommandTarget()
        : Sprite(0.0f, 0.0f, 1.0f, 1.0f)
    {
    }

    // Keeps just the command text; the parameter node is ignored.
    void OnCommand(const std::string& command, const boost::shared_ptr<Qor2::PropertyNode>&) override
    {
        commands.push_back(command);
    }

    std::vector<std::string> commands;
};

class ScriptModifiers : public SceneTesting::ScriptedSprites {
protected:
    void SetUp() override
    {
        // Has to run first: the base fixture provides what AddSprite and Run need.
        ScriptedSprites::SetUp();
        sprite = AddSprite("s");
        ASSERT_EQ(Run("frame = 0; calls = {}; s:beginAnimation()"), "");
    }

    // Sets the Lua global before the frame runs, so that callbacks made during that frame record
    // its number.
    void NumberedFrame(int frame)
    {
        Run("frame = " + std::to_string(frame));
        Frame(100);
    }

    Sprite* sprite = nullptr;
};

TEST_F(ScriptModifiers, ACallAfterAMoveRunsOnceInTheFrameTheMoveEnds)
{
    ASSERT_EQ(Run(R"(
        s:addSequentialAnimation(nil, {duration = 500, x = 50})
        s:addSequentialAnimation(nil, {call = function(node)
            calls[#calls + 1] = frame
            assert(node == s and node:x() == 50)
        end})
    )"),
        "");
    for (int frame = 1; frame <= 8; ++frame)
        NumberedFrame(frame);
    EXPECT_EQ(Run("assert(#calls == 1 and calls[1] == 5, 'called in frame ' .. tostring(calls[1]))"), "");
    // The assert inside the callback runs after Run has returned, so its failure could not show up
    // in that result.
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(ScriptModifiers, ADelayFunctionHoldsTheAnimationWhileItAnswersTrue)
{
    ASSERT_EQ(Run(R"(
        answers = {true, true, false}
        s:addSequentialAnimation(nil, {delay = function(node)
            calls[#calls + 1] = frame
            return answers[#calls]
        end})
        s:addSequentialAnimation(nil, {call = function() after = frame end})
    )"),
        "");
    for (int frame = 1; frame <= 5; ++frame)
        NumberedFrame(frame);
    EXPECT_EQ(Run("assert(#calls == 3 and calls[3] == 3)"), "");
    EXPECT_EQ(Global("after"), 3) << "the next step starts in the frame of the false answer";
}

TEST_F(ScriptModifiers, AFailingDelayIsReportedOnceAndEnds)
{
    ASSERT_EQ(Run(R"(
        s:addSequentialAnimation(nil, {delay = function() calls[#calls + 1] = frame; error('broken delay') end})
        s:addSequentialAnimation(nil, {call = function() after = frame end})
    )"),
        "");
    for (int frame = 1; frame <= 4; ++frame)
        NumberedFrame(frame);
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    const auto& box = TestSupport::ShownMessageBoxes()[0];
    EXPECT_EQ(box.caption, "ModifierLuaFunction Error");
    EXPECT_NE(box.text.find("broken delay"), std::string::npos);
    EXPECT_NE(box.text.find("stack traceback"), std::string::npos);
    EXPECT_EQ(Global("after"), 1);
}

TEST_F(ScriptModifiers, CompletingAllAnimationsCallsAWaitingDelayOnceMoreAndMovesOn)
{
    ASSERT_EQ(Run(R"(
        s:addSequentialAnimation(nil, {delay = function() calls[#calls + 1] = frame; return true end})
        s:addSequentialAnimation(nil, {duration = 1000, x = 40})
    )"),
        "");
    NumberedFrame(1);
    NumberedFrame(2);
    // The delay is called a third time and still answers true, but completing does not wait for
    // it.
    ASSERT_EQ(Run("frame = 'complete'; kora.completeAnimations()"), "");
    EXPECT_EQ(Run("assert(#calls == 3 and calls[3] == 'complete')"), "");
    Frame(10);
    // Only 20 ms have passed since completing, far short of the move's 1000, so x can be 40 only
    // because the move was completed as well.
    Frame(10);
    EXPECT_FLOAT_EQ(sprite->GetX(), 40.0f) << "the move after the delay was completed too";
}

TEST_F(ScriptModifiers, ACommandReachesItsTargetOnce)
{
    Qor2::SmartPtr<CommandTarget> target = new CommandTarget();
    root->AddChild(target.Get());
    Expose("b", target.Get());
    ASSERT_EQ(Run("s:addSequentialAnimation(nil, {target = b, command = 'open'})"), "");
    ASSERT_EQ(Run("s:addSequentialAnimation(nil, {command = ''})"), "") << "an empty command goes to the client";
    Frames(3, 10);
    EXPECT_EQ(target->commands, std::vector<std::string> { "open" });
}

TEST_F(ScriptModifiers, ACommandKeepsItsTargetAliveUntilItIsSent)
{
    Qor2::SmartPtr<CommandTarget> target = new CommandTarget();
    auto* command = new Qor2::ModifierLuaSendCommand(target.Get(), "close", sprite);
    Qor2::SmartPtr<Qor2::Modifier> hold(command);
    CommandTarget* raw = target.Get();
    // Leaves the modifier as the only owner of the target. The raw pointer is kept for comparing
    // and is not followed.
    target = nullptr;
    EXPECT_EQ(command->GetTarget(), raw);
    command->Update(10);
    EXPECT_EQ(command->GetTarget(), nullptr) << "released after sending";
    EXPECT_EQ(command->GetParameter(), nullptr);
    EXPECT_NE(command->ToStringList().find("cmd=close; "), std::string::npos);
}

TEST_F(ScriptModifiers, CallingNilIsReportedAndTheReferenceIsReleasedWithTheModifier)
{
    {
        Qor2::SmartPtr<Qor2::ModifierLuaFunction> call = new Qor2::ModifierLuaFunction(LUA_REFNIL);
        EXPECT_FALSE(call->CallFunction());
        // LUA_REFNIL is -1, which reads as FFFFFFFF when printed as 32-bit hexadecimal.
        EXPECT_NE(call->ToStringList().find("FFFFFFFF; "), std::string::npos);
    }
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);

    lua_pushstring(Raw(), "kept");
    // Takes the string off the stack and stores it in the registry under a new reference, which
    // the modifier then owns and gives back in its destructor.
    const int reference = luaL_ref(Raw(), LUA_REGISTRYINDEX);
    {
        Qor2::SmartPtr<Qor2::ModifierLuaFunction> call = new Qor2::ModifierLuaFunction(reference);
    }
    lua_rawgeti(Raw(), LUA_REGISTRYINDEX, reference);
    // A released slot may be reused by Lua's own list of free references and hold a number, which
    // lua_isstring also accepts. So the text is compared as well, not just the type.
    EXPECT_FALSE(lua_isstring(Raw(), -1) && std::string(lua_tostring(Raw(), -1)) == "kept");
    lua_pop(Raw(), 1);
}

TEST_F(ScriptModifiers, WithoutTheDebugLibraryNothingIsCalled)
{
    // Without the debug table the callback is skipped silently: neither the function runs nor does
    // a message box appear.
    ASSERT_EQ(Run("debug = nil; s:addSequentialAnimation(nil, {call = function() called = true end})"), "");
    Frame(10);
    EXPECT_EQ(Run("assert(called == nil)"), "");
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

} // namespace
