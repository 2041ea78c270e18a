// Speech balloons queued by the say commands: how they open, where they
// stand, how clicks and answers end them, and what a skipped cut-scene
// answers.
#include "tests/game/service/ServiceDayTestSupport.h"

#include "engine/gui/Button.h"
#include "engine/core/Random.h"
#include "engine/gui/Scene.h"
#include "game/script/ScriptManager.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/ActorSprite.h"
#include "game/world/MessageTask.h"

#include <lua.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Plays speech lines on one sprite in a running day and reads back what the script was told. SetUp
// hangs the speaker in the level and defines a Lua function that appends each text and answer to
// the global string answers; Answers reads that string, so an empty one means that no answer has
// arrived. The tests queue lines on the speaker, wait in OpenMessage for a balloon, end it by
// time, click, button or clearing, and then look at the string, whose order is the order of the
// answers.
class MessageTaskTest : public ServiceTesting::ServiceDay {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below use the level and the script state.
        ServiceDay::SetUp();
        // The level's layer holds it.
        speaker = new ActorSprite();
        Qor2::GameNode::SetParent(speaker, level->GetLayer(1));
        speaker->SetPosition(400.0f, 300.0f);
        // luaL_dostring gives 0 on success, so a chunk that fails to load or run stops the test
        // here. Each call of the function adds "text=answer;", which makes an empty answer visible
        // as "R0D1_CLICK=;".
        ASSERT_EQ(luaL_dostring(g_ScriptLuaState,
                      "answers = ''\n"
                      "function onClickMessage(text, answer) answers = answers .. text .. '=' .. answer .. ';' end"),
            0);
    }

    static std::string Answers()
    {
        lua_getglobal(g_ScriptLuaState, "answers");
        // The text is copied into a std::string before the pop, since Lua owns the characters and
        // may collect them once the value is off the stack. lua_tostring gives null for nil, so
        // the global must have been set by SetUp.
        const std::string answers = lua_tostring(g_ScriptLuaState, -1);
        lua_pop(g_ScriptLuaState, 1);
        return answers;
    }

    // The speaker's running message (another than the one before), once
    // its balloon is up.
    MessageTask* OpenMessage(const MessageTask* before = nullptr)
    {
        // The result of the wait is dropped. If no balloon comes up in time, the cast below gives
        // null or still the earlier message, which is why callers check for null and, where it
        // matters, for a task other than before.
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
    // The name is copied while the message is running, because it is looked up again after the
    // task has ended.
    const std::string name = message->GetDialogName();
    // False means that the click is not used up; the balloon must also survive it, as the next
    // lookup shows.
    EXPECT_FALSE(message->OnClick());
    EXPECT_TRUE(career->FindDialog(name));
    // A frame counts 20 ms, so 140 frames make 2800 ms and end 200 ms short of the line's 3000 ms.
    Frames(140);
    EXPECT_TRUE(career->FindDialog(name)) << "still there after 2800 ms";
    ASSERT_TRUE(RunUntil([&] { return !speaker->GetCurrentTask(); }, 400));
    EXPECT_FALSE(career->FindDialog(name));
    // Neither the click nor the time running out may call the script for a timed line.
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
    // Passing the first message keeps OpenMessage from returning it again while it is still
    // closing.
    MessageTask* clickable = OpenMessage(plain);
    ASSERT_NE(clickable, nullptr);
    ASSERT_NE(clickable, plain) << "the second line waits for the first";
    EXPECT_FALSE(clickable->GetBalloon()->IsModal());
    EXPECT_FALSE(clickable->OnClick());
    // The second click is refused like the first and must leave no trace: R0D1_HELLO stands only
    // once in the answers below.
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
    // This click comes as soon as the balloon exists, while the one on the second line waits 25
    // frames, or 500 ms, so both moments are covered.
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
    // Centred on x 20, the balloon would begin at 20 minus half its width, left of the screen. It
    // is moved right to 0, and the shift is the distance moved. With a width of 300, say, the
    // start would be -130 and the shift 130, and the pointer at 150 - 130 = 20 would be back at
    // the speaker.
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
    speaker->QSay2Choice("R0D1_QUESTION", "A", "B");
    speaker->QSay("R0D1_HELLO");
    speaker->QSayClickable("R0D1_HELLO");
    // No frame runs between queuing and this flag, so none of the five lines has opened a balloon
    // yet.
    career->SetMovieSkipped(true);
    // Both conditions are needed, since the speaker can be without a current task while further
    // lines still wait.
    ASSERT_TRUE(RunUntil([&] { return !speaker->GetCurrentTask() && !speaker->HasTasksToDo(); }, 200));
    career->SetMovieSkipped(false);
    // The three questions answer for themselves in the order queued; the plain and the clickable
    // line add nothing.
    EXPECT_EQ(Answers(), "R0D1_QUESTION=no;R0D1_QUESTION=bla;R0D1_QUESTION=no;");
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
    // The gap in second place also drops C and D, although they are filled.
    MessageTask choice("R0D1_QUESTION", "A", "", "C", "D", "", -1, "");
    EXPECT_EQ(choice.GetChoices(), std::vector<std::string> { "A" }) << "choices stop at the first empty one";
}

// A typed answer is handed over as it is, whatever script text it holds.
TEST_F(MessageTaskTest, ATypedAnswerReachesTheScriptAsItWasTyped)
{
    speaker->QSayAsk("R0D1_QUESTION");
    MessageTask* ask = OpenMessage();
    ASSERT_NE(ask, nullptr);
    Frames(25);
    // The question's field has the keyboard, as the name's has.
    const std::string typed = "x' .. error('ran') .. '\"";
    // Going through unsigned char keeps a character above 127 from turning into a huge code by
    // sign extension.
    for (const char character : typed)
        Type(static_cast<uint32_t>(static_cast<unsigned char>(character)));
    Frames(1);
    ASSERT_NE(ask->GetBalloon()->GetYesButton(), nullptr);
    ClickOn(*ask->GetBalloon()->GetYesButton());
    ASSERT_TRUE(RunUntil([&] { return !speaker->GetCurrentTask(); }, 2000));
    // Pasted between single quotes in a chunk, the text's first quote would end the literal and
    // error('ran') would run. Getting it back unchanged shows that it travelled as a value.
    EXPECT_EQ(Answers(), "R0D1_QUESTION=" + typed + ";");
}

// Every balloon answered with ok has the cloud's ok button.
TEST_F(MessageTaskTest, BalloonsAnsweredWithOkHaveTheCloudsButton)
{
    const boost::shared_ptr<Qor2::Image> cloud = FindImage("BUTTON_OK_CLOUD", "default");
    ASSERT_TRUE(cloud);
    for (const char* kind :
        { MessageTask::kSayOk, MessageTask::kAsk, MessageTask::kAskName, MessageTask::kAskDifficulty }) {
        speaker->QueueTask(new MessageTask("R0D1_QUESTION", kind, -1, ""));
        MessageTask* message = OpenMessage();
        ASSERT_NE(message, nullptr) << kind;
        DialogYesNo* balloon = message->GetBalloon();
        // Some balloons name their button BUTTON_OK; for the others the yes button does the same
        // work.
        auto* ok = dynamic_cast<Qor2::Button*>(balloon->FindChild("BUTTON_OK", true));
        if (!ok)
            ok = balloon->GetYesButton();
        ASSERT_NE(ok, nullptr) << kind;
        // The pointers are compared, so it must be the very same image object, not just a similar
        // picture.
        EXPECT_EQ(ok->GetResourceImage(), cloud) << kind;
        // The question is never answered, so it is cleared; otherwise the next round's
        // OpenMessage, called without an earlier message, could return this one.
        g_TaskManager->Clear();
    }
}

// A question the day clears before it is answered takes its balloon along,
// and the balloon's buttons no longer reach the gone task.
TEST_F(MessageTaskTest, AQuestionClearedWithTheDayClosesItsBalloonAndItsButtonsLetGo)
{
    speaker->QSayYesNo("R0D1_QUESTION");
    MessageTask* question = OpenMessage();
    ASSERT_NE(question, nullptr);
    const std::string name = question->GetDialogName();
    // The smart pointer keeps the balloon alive after it closes, so that its yes button can still
    // be examined below.
    const Qor2::SmartPtr<DialogYesNo> balloon(question->GetBalloon());
    Qor2::Button* yes = balloon->GetYesButton();
    ASSERT_NE(yes, nullptr);
    ASSERT_EQ(yes->GetTarget(), question);

    g_TaskManager->Clear();
    EXPECT_EQ(speaker->GetCurrentTask(), nullptr);
    EXPECT_FALSE(career->FindDialog(name));
    EXPECT_EQ(yes->GetTarget(), nullptr);
    // Pressing a button without a target must do nothing; with the old target it would call into a
    // task that is gone.
    yes->InvokeIfSet(yes);
    EXPECT_EQ(Answers(), "");
}

// The choices' order comes from the game's seeded generator: one seed, one
// order, and the orders differ between seeds.
TEST_F(MessageTaskTest, ChoicesAreShuffledByTheSeededGenerator)
{
    // Keeps the present generator alive while seeds are tried, so that the last line can put it
    // back.
    const boost::shared_ptr<Qor2::Random> saved = g_Random;
    // The lambda returns the choices by value, so they outlive the temporary task they come from.
    const auto order = [](uint32_t seed) {
        Qor2::SetRandomSeed(seed, 0);
        return MessageTask("R0D1_QUESTION", "A", "B", "C", "D", "", -1, "").GetChoices();
    };
    EXPECT_EQ(order(7), order(7));
    std::set<std::vector<std::string>> seen;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::vector<std::string> choices = order(seed);
        // The order is recorded before the sort below destroys it. The sorted copy then shows that
        // shuffling neither loses nor doubles a choice, while the set needs just two different
        // orders out of 20 seeds.
        seen.insert(choices);
        std::sort(choices.begin(), choices.end());
        EXPECT_EQ(choices, (std::vector<std::string> { "A", "B", "C", "D" })) << seed;
    }
    EXPECT_GT(seen.size(), 1u);
    g_Random = saved;
}

} // namespace
