// Speech balloons queued by the say commands: how they open, where they
// stand, how clicks and answers end them, and what a skipped cut-scene
// answers.
#include "tests/game/service/ServiceDayTestSupport.h"

#include "engine/gui/Button.h"
#include "engine/gui/Scene.h"
#include "game/script/ScriptManager.h"
#include "game/shell/DialogYesNo.h"
#include "game/world/ActorSprite.h"
#include "game/world/MessageTask.h"

#include <lua.hpp>

#include <string>

namespace {

class MessageTaskTest : public ServiceTesting::ServiceDay {
protected:
    void SetUp() override
    {
        ServiceDay::SetUp();
        // The level's layer holds it.
        speaker = new ActorSprite();
        Qor2::GameNode::SetParent(speaker, level->GetLayer(1));
        speaker->SetPosition(400.0f, 300.0f);
        ASSERT_EQ(luaL_dostring(g_ScriptLuaState,
                      "answers = ''\n"
                      "function onClickMessage(text, answer) answers = answers .. text .. '=' .. answer .. ';' end"),
            0);
    }

    static std::string Answers()
    {
        lua_getglobal(g_ScriptLuaState, "answers");
        const std::string answers = lua_tostring(g_ScriptLuaState, -1);
        lua_pop(g_ScriptLuaState, 1);
        return answers;
    }

    // The speaker's running message (another than the one before), once
    // its balloon is up.
    MessageTask* OpenMessage(const MessageTask* before = nullptr)
    {
        RunUntil([this, before] {
            const auto* task = dynamic_cast<MessageTask*>(speaker->GetCurrentTask());
            return task && task != before && task->GetBalloon();
        });
        return dynamic_cast<MessageTask*>(speaker->GetCurrentTask());
    }

    ActorSprite* speaker = nullptr;
};

TEST_F(MessageTaskTest, ATimedLineClosesByItselfAndLetsClicksGoOn)
{
    speaker->QSayTimed("R0D1_HELLO", 3000);
    MessageTask* message = OpenMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetTextKey(), "TEXT_R0D1_HELLO");
    const std::string name = message->GetDialogName();
    EXPECT_FALSE(message->OnClick());
    EXPECT_TRUE(career->FindDialog(name));
    Frames(140);
    EXPECT_TRUE(career->FindDialog(name)) << "still there after 2800 ms";
    ASSERT_TRUE(RunUntil([&] { return !speaker->GetCurrentTask(); }, 400));
    EXPECT_FALSE(career->FindDialog(name));
    EXPECT_EQ(Answers(), "");
}

TEST_F(MessageTaskTest, APlainLineTakesTheClickAndAClickableOneAnswersOnceAndPassesIt)
{
    speaker->QSay("R0D1_CLICK");
    speaker->QSayClickable("R0D1_HELLO");
    MessageTask* plain = OpenMessage();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->GetBalloon(), nullptr);
    EXPECT_FALSE(plain->GetBalloon()->IsModal()) << "the level behind the balloon hears the click";
    EXPECT_TRUE(plain->OnClick());
    MessageTask* clickable = OpenMessage(plain);
    ASSERT_NE(clickable, nullptr);
    ASSERT_NE(clickable, plain) << "the second line waits for the first";
    EXPECT_FALSE(clickable->GetBalloon()->IsModal());
    EXPECT_FALSE(clickable->OnClick());
    EXPECT_FALSE(clickable->OnClick());
    ASSERT_TRUE(RunUntil([&] { return !speaker->GetCurrentTask(); }, 200));
    EXPECT_EQ(Answers(), "R0D1_CLICK=;R0D1_HELLO=;");
}

// The level's input layer lies below the balloons and must still hear a
// click the window delivers, while the balloon fades in and after.
TEST_F(MessageTaskTest, LinesWithoutButtonsEndOnAClickThroughTheGamesInput)
{
    speaker->QSay("R0D1_CLICK");
    speaker->QSayClickable("R0D1_HELLO");
    MessageTask* plain = OpenMessage();
    ASSERT_NE(plain, nullptr);
    ClickOn(*plain->GetBalloon());
    MessageTask* clickable = OpenMessage(plain);
    ASSERT_NE(clickable, nullptr);
    Frames(25);
    ClickOn(*clickable->GetBalloon());
    ASSERT_TRUE(RunUntil([&] { return !speaker->GetCurrentTask(); }, 2000));
    EXPECT_EQ(Answers(), "R0D1_CLICK=;R0D1_HELLO=;");
}

TEST_F(MessageTaskTest, ABalloonAtTheLeftEdgeStaysOnTheScreenAndItsPointerStillPointsAtTheSpeaker)
{
    speaker->SetPosition(20.0f, 300.0f);
    speaker->QSay("R0D1_HELLO");
    MessageTask* left = OpenMessage();
    ASSERT_NE(left, nullptr);
    const DialogYesNo* balloon = left->GetBalloon();
    EXPECT_FLOAT_EQ(balloon->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(left->GetClampShift(), balloon->GetWidth() / 2.0f - 20.0f);
    // The definition puts the pointer at x 150; it moves left by the shift.
    const auto* pointer = dynamic_cast<const Qor2::Sprite*>(balloon->FindChild("SPRITE_POINTER", true));
    ASSERT_NE(pointer, nullptr);
    EXPECT_FLOAT_EQ(pointer->GetX(), 150.0f - left->GetClampShift());
    EXPECT_FLOAT_EQ(pointer->GetY(), balloon->GetHeight() - 8.0f);

    MessageTask again("R0D1_HELLO", MessageTask::kSay, -1, "");
    EXPECT_NE(again.GetDialogName(), left->GetDialogName()) << "the same line, a balloon of its own";
}

TEST_F(MessageTaskTest, SkippingACutSceneAnswersNoAndBlaAndShowsNothing)
{
    speaker->QSayYesNo("R0D1_QUESTION");
    speaker->QSayAsk("R0D1_QUESTION");
    speaker->QSay("R0D1_HELLO");
    career->SetMovieSkipped(true);
    ASSERT_TRUE(RunUntil([&] { return !speaker->GetCurrentTask() && !speaker->HasTasksToDo(); }, 200));
    career->SetMovieSkipped(false);
    EXPECT_EQ(Answers(), "R0D1_QUESTION=no;R0D1_QUESTION=bla;");
    for (const auto& dialog : career->GetOpenDialogs())
        EXPECT_EQ(dynamic_cast<DialogYesNo*>(dialog.Get()), nullptr);
}

TEST_F(MessageTaskTest, AYesNoQuestionAnswersThroughItsButtonsAndAMissingTextShowsTheStandIn)
{
    speaker->QSayYesNo("R0D1_QUESTION");
    MessageTask* question = OpenMessage();
    ASSERT_NE(question, nullptr);
    Frames(25);
    ClickOn(*question->GetBalloon()->GetYesButton());
    ASSERT_TRUE(RunUntil([&] { return !speaker->GetCurrentTask(); }, 2000));
    EXPECT_EQ(Answers(), "R0D1_QUESTION=yes;");

    MessageTask missing("NO_SUCH_LINE", MessageTask::kSay, -1, "");
    EXPECT_EQ(missing.GetTextKey(), "TEXT_NOTFOUND");
    MessageTask choice("R0D1_QUESTION", "A", "", "C", "D", "", -1, "");
    EXPECT_EQ(choice.GetChoices(), std::vector<std::string> { "A" }) << "choices stop at the first empty one";
}

} // namespace
