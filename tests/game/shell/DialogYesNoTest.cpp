/*
 * Checks the yes/no dialog and its balloon forms inside a running game. The openers under test
 * create a dialog for the scene. Layout and button tests look at it straight away, while tests of
 * replacement, clicks and sounds first pass it to AddAndActivate and step frames. The layout test
 * reads its expected positions from the dialog definitions and adds the height of the message.
 * Calls records who ran a callback, and the sound test reads the channels of the two dialog
 * sounds.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/DataManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/shell/DSound.h"
#include "game/shell/DialogYesNo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using GameDialogTesting::GameDialogFixture;
using Qor2::SmartPtr;

// Who called, and with what.
struct Calls {
    int count = 0;
    void* sender = nullptr;

    // Static and with untyped pointers, so that it fits the dialog's callback type. The target is
    // the pointer given when the callback was set and has to be a Calls, as the cast is not
    // checked.
    static int32_t Record(void* target, void* sender)
    {
        Calls* calls = static_cast<Calls*>(target);
        ++calls->count;
        calls->sender = sender;
        return 0;
    }
};

// The layout test looks these up in this order, so the expected lists below must name their
// components in the same order.
const char* const kFollowers[] = { "BUTTON_YES", "BUTTON_NO", "INPUT_TEXT", "BUTTON_CHOICE0", "BUTTON_CHOICE1",
    "BUTTON_CHOICE2", "BUTTON_CHOICE3" };

using Opener = std::function<DialogYesNo*(Qor2::Scene*, const std::string& name, const std::string& message)>;

// One way of opening the dialog. The definition has to be the one the opener builds from, since
// positions are compared between the two.
struct LayoutCase {
    const char* name;
    const char* definition;
    Opener open;
    // The components the definition must have below its message.
    std::vector<std::string> expected;
};

class QuestionLayout : public GameDialogFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The "y" the definition gives a component.
    float DefinedY(const std::string& component) const
    {
        const auto definition = game->GetDataManager()->GetDialogDefinition(GetParam().definition);
        // A missing definition leaves components null, which ends the loop before it starts and
        // leads to the failure below.
        const auto components = definition ? definition->GetPropertyVector("components") : nullptr;
        for (int32_t i = 0; components && i < components->GetCount(); ++i) {
            const auto node = components->GetItemNode(i);
            if (node && node->GetPropertyString("name") == component)
                return std::stof(node->GetPropertyString("y"));
        }
        // Reports the failure without leaving the function, which has to return a value; the 0
        // lets the test go on to the next component.
        ADD_FAILURE() << component << " is not defined";
        return 0.0f;
    }
};

// The definition places everything as for an empty message; a message of
// three lines moves it all down by its height and the dialog grows by it.
TEST_P(QuestionLayout, TheMessageMovesWhatLiesBelowItAndGrowsTheDialog)
{
    const LayoutCase& c = GetParam();
    // Each escape is a backslash and an n, not a line break; the dialog turns them into breaks, as
    // the count of three lines shows.
    SmartPtr<DialogYesNo> dialog = c.open(scene, "FULL", "one\\ntwo\\nthree");
    ASSERT_TRUE(dialog && dialog->GetMessage());
    EXPECT_EQ(dialog->GetMessage()->GetLines().lines.Size(), 3);
    const float grow = dialog->GetMessage()->GetHeight();
    EXPECT_GT(grow, 60.0f) << "three lines";
    std::vector<std::string> moved;
    for (const char* name : kFollowers) {
        if (const Qor2::GameNode* component = dialog->FindChild(name, true)) {
            // With a defined y of 50 and a message 66 high, the component must stand at 116.
            EXPECT_FLOAT_EQ(component->GetY(), DefinedY(name) + grow) << name;
            moved.push_back(name);
        }
    }
    // Components the dialog lacks are passed over in the loop, so comparing the lists catches both
    // a missing one and one too many.
    EXPECT_EQ(moved, c.expected);
    const auto definition = game->GetDataManager()->GetDialogDefinition(c.definition);
    ASSERT_TRUE(definition);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), std::stof(definition->GetPropertyString("minheight")) + grow);
}

INSTANTIATE_TEST_SUITE_P(Definitions, QuestionLayout,
    ::testing::Values(LayoutCase { "Question", "DIALOG_YESNO",
                          [](Qor2::Scene* scene, const std::string& name, const std::string& message) {
                              return DialogYesNo::ShowYesNo(
                                  scene, name, "", message, nullptr, nullptr, nullptr, nullptr);
                          },
                          { "BUTTON_YES", "BUTTON_NO" } },
        LayoutCase { "TypedAnswer", "DIALOG_BALLOONASK",
            [](Qor2::Scene* scene, const std::string& name, const std::string& message) {
                return DialogYesNo::ShowBalloonAsk(scene, name, "", message, nullptr, nullptr);
            },
            { "BUTTON_YES", "BUTTON_NO", "INPUT_TEXT" } },
        LayoutCase { "Choices", "DIALOG_BALLOONCHOICE",
            [](Qor2::Scene* scene, const std::string& name, const std::string& message) {
                return DialogYesNo::ShowBalloonChoice(scene, name, "", message);
            },
            { "BUTTON_YES", "BUTTON_NO", "BUTTON_CHOICE0", "BUTTON_CHOICE1", "BUTTON_CHOICE2", "BUTTON_CHOICE3" } }),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

class Questions : public GameDialogFixture {
protected:
    // Opens a question that is not active yet; tests that need it running add it to the scene
    // themselves. The answer No gets no callback.
    DialogYesNo* Ask(const std::string& name, void* yesTarget = nullptr, DialogYesNo::Function yes = nullptr)
    {
        return DialogYesNo::ShowYesNo(scene, name, "CTEXT_QUIT_HEADER", "Leave?", yesTarget, yes, nullptr, nullptr);
    }

    // Skips children marked obsolete, as a question that was closed may still hang in the scene
    // for a while.
    int CountChildren(const std::string& name) const
    {
        int count = 0;
        for (Qor2::GameNode* child = scene->GetFirstChild(); child; child = child->GetNextSibling())
            count += child->GetName() == name && !child->IsObsolete() ? 1 : 0;
        return count;
    }
};

TEST_F(Questions, AskingAgainUnderOneNameReplacesTheQuestion)
{
    // The SmartPtr keeps the first question alive after its replacement, so that its obsolete mark
    // can still be read.
    SmartPtr<DialogYesNo> first = Ask("QUESTION");
    ASSERT_TRUE(first);
    scene->AddAndActivate(first.Get(), scene);
    EXPECT_EQ(first->GetHeader()->GetText(), Qor2::UTF8String("Quit")) << "the header key's text";
    SmartPtr<DialogYesNo> second = Ask("QUESTION");
    ASSERT_TRUE(second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_TRUE(first->IsObsolete()) << "the first is closed before the second opens";
    scene->AddAndActivate(second.Get(), scene);
    Frame();
    EXPECT_EQ(scene->FindDialog("QUESTION"), second.Get());
    EXPECT_EQ(scene->GetOpenDialogs().Size(), 1);
    EXPECT_EQ(CountChildren("QUESTION"), 1);
}

TEST_F(Questions, AnOkButtonReplacesBothAnswers)
{
    SmartPtr<DialogYesNo> dialog = Ask("MESSAGE");
    ASSERT_TRUE(dialog && dialog->GetYesButton() && dialog->GetNoButton());
    dialog->ShowOkButton();
    EXPECT_FALSE(dialog->GetNoButton()->IsVisible());
    EXPECT_FALSE(dialog->GetNoButton()->IsEnabled());
    // The Yes button itself becomes the OK button, with another picture and a place in the middle,
    // while No is hidden.
    Qor2::Button& ok = *dialog->GetYesButton();
    EXPECT_EQ(ok.GetAnchor().kind, Qor2::ANCHOR_CENTER);
    EXPECT_FLOAT_EQ(ok.GetX(), dialog->GetWidth() * 0.5f);
    EXPECT_EQ(ok.GetResourceImage(), game->GetResourceManager()->GetImage("BUTTON_OK", "default"));
    EXPECT_TRUE(ok.IsVisible());
}

TEST_F(Questions, HiddenButtonsTakeTheirRoomAlong)
{
    SmartPtr<DialogYesNo> dialog = Ask("MESSAGE");
    ASSERT_TRUE(dialog && dialog->GetYesButton());
    const float height = dialog->GetHeight();
    dialog->HideButtons();
    EXPECT_FLOAT_EQ(dialog->GetHeight(), height - dialog->GetYesButton()->GetHeight());
    for (const Qor2::Button* button : { dialog->GetYesButton(), dialog->GetNoButton() }) {
        EXPECT_FALSE(button->IsVisible());
        EXPECT_FALSE(button->IsEnabled());
    }
}

TEST_F(Questions, TwoPictureChoicesHugTheirButtons)
{
    Calls yes;
    DialogYesNo* dialog = DialogYesNo::ShowBalloonTwoChoices(
        "PICK", "BUTTON_OK", "BUTTON_NO", &yes, &Calls::Record, nullptr, nullptr, scene);
    ASSERT_TRUE(dialog && dialog->GetYesButton() && dialog->GetNoButton());
    // Read after the first call and before the second. The second call sets the same balloon up
    // again and must leave it 40 narrower than this.
    const float width = dialog->GetWidth();
    EXPECT_EQ(DialogYesNo::ShowBalloonTwoChoices(
                  "PICK", "BUTTON_OK", "BUTTON_NO", &yes, &Calls::Record, nullptr, nullptr, scene),
        dialog)
        << "an open balloon of the name is set up again";
    EXPECT_FALSE(dialog->GetHeader()->IsVisible());
    EXPECT_FALSE(dialog->GetMessage()->IsVisible());
    const Qor2::Button& left = *dialog->GetYesButton();
    const Qor2::Button& right = *dialog->GetNoButton();
    EXPECT_EQ(left.GetResourceImage(), game->GetResourceManager()->GetImage("BUTTON_OK", "default"));
    EXPECT_FLOAT_EQ(dialog->GetHeight(), left.GetHeight() + 40.0f);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), width - 40.0f);
    // With a button 50 high, the balloon is 90 high and both buttons stand at 45 - 7 = 38.
    EXPECT_FLOAT_EQ(left.GetY(), dialog->GetHeight() * 0.5f - 7.0f);
    EXPECT_FLOAT_EQ(right.GetY(), left.GetY());
    EXPECT_FLOAT_EQ(right.GetX() - left.GetX(), 24.0f);
    EXPECT_TRUE(dialog->GetOpenSound().empty());
}

TEST_F(Questions, AClickOnABalloonRunsItsClickCallback)
{
    Calls clicks;
    DialogYesNo* balloon
        = DialogYesNo::ShowBalloon(scene, "BALLOON", "", "A lovely morning!", nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(balloon);
    // With its buttons out of the way, the click goes to the balloon itself.
    balloon->HideButtons();
    scene->AddAndActivate(balloon, scene);
    Frames(15);
    ClickOn(*balloon);
    Frame();
    EXPECT_EQ(clicks.count, 0) << "without a callback a release is ignored";

    balloon->SetClickCallback(&clicks, &Calls::Record);
    ClickOn(*balloon);
    Frame();
    EXPECT_EQ(clicks.count, 1);
    // The sender arrives as an untyped pointer, so the balloon is converted to GameNode before
    // comparing; the addresses of an object and of its base part need not be equal.
    EXPECT_EQ(clicks.sender, static_cast<Qor2::GameNode*>(balloon));
}

class QuestionSounds : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    // Opens, answers and closes the dialog; which of the two sounds played.
    std::string OpenAndClose(DialogYesNo* dialog)
    {
        const auto open = FindGameSound("SOUND_DIALOG_OPEN", "default");
        const auto close = FindGameSound("SOUND_DIALOG_CLOSE", "default");
        if (!open || !close || !dialog)
            return "missing";
        // The channel tells whether a sound was started, so both are stopped first to leave no
        // trace of an earlier dialog.
        open->Stop();
        close->Stop();
        scene->AddAndActivate(dialog, scene);
        Frames(15);
        ClickOn(*dialog->GetNoButton());
        Frames(15);
        // A channel of 0 or more counts as played, which gives for example "open close" or "- -".
        return std::string(open->GetChannel() >= 0 ? "open" : "-") + " " + (close->GetChannel() >= 0 ? "close" : "-");
    }
};

TEST_F(QuestionSounds, QuestionsSoundAndBalloonsAreSilent)
{
    EXPECT_EQ(
        OpenAndClose(DialogYesNo::ShowBalloon(scene, "B", "", "Hello", nullptr, nullptr, nullptr, nullptr)), "- -");
    EXPECT_EQ(OpenAndClose(DialogYesNo::ShowBalloonLie(scene, "L", "", "Did you?", nullptr, nullptr, nullptr, nullptr)),
        "- -");
    EXPECT_EQ(OpenAndClose(DialogYesNo::ShowYesNo(scene, "Q", "", "Leave?", nullptr, nullptr, nullptr, nullptr)),
        "open close");
    // The choice balloon sounds like a plain question, unlike the two balloons above.
    EXPECT_EQ(OpenAndClose(DialogYesNo::ShowBalloonChoice(scene, "C", "", "Which one?")), "open close");
}

} // namespace
