/*
 * Opens the yes/no question on a test scene and follows it through fade-in, input and fade-out up
 * to its removal. Input counts only between the two fades: a dialog is deaf until the first has
 * ended and again from the moment it starts to close. Clicks are followed by a frame before their
 * effect is checked, and a plain frame is 20 ms, so the usual fade of 100 ms is over after 6
 * frames.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/gui/Button.h"
#include "game/shell/DialogYesNo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameDialogTesting::GameDialogFixture;
using Qor2::SmartPtr;

// What the answers and the close callback saw, in order.
struct Events {
    std::vector<std::string> log;
    Qor2::Scene* scene = nullptr;

    // The answer callbacks get their target as an untyped pointer; it must be the Events that was
    // passed to Ask.
    static Events* Of(void* target) { return static_cast<Events*>(target); }
    static int32_t Yes(void* target, void*)
    {
        Of(target)->log.push_back("yes");
        return 0;
    }
};

// The close callback of a dialog: by then the scene must have let it go.
std::vector<std::string> g_Closes;
// The first argument is the dialog itself, even though the tests register this callback with a
// null target. That leaves no way to hand in an Events, so the results go to a global list. A null
// dialog is logged as "called while open" as well, which fails the comparison.
int32_t RecordClose(void* dialog, void*)
{
    const DialogBrunchley* self = DialogBrunchley::FromTarget(dialog);
    g_Closes.push_back(self && self->IsObsolete() ? "closed, then called" : "called while open");
    return 0;
}

class GameDialogs : public GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        // The list is global and outlives each fixture, so entries of an earlier test have to go.
        g_Closes.clear();
    }

    // The question shown on the test scene; no answers: both buttons close.
    DialogYesNo* Ask(void* yesTarget = nullptr, DialogYesNo::Function yes = nullptr)
    {
        DialogYesNo* dialog = DialogYesNo::ShowYesNo(
            scene, "QUESTION", "CTEXT_QUIT_HEADER", "Leave?", yesTarget, yes, nullptr, nullptr);
        EXPECT_TRUE(dialog);
        // Creating the question does not put it on the scene; without this step no frame or click
        // would reach it.
        if (dialog)
            scene->AddAndActivate(dialog, scene);
        return dialog;
    }

    Events events;
};

TEST_F(GameDialogs, AClickDuringTheFadeInReachesNothing)
{
    SetFadeTime(100);
    DialogYesNo* dialog = Ask(&events, &Events::Yes);
    ASSERT_TRUE(dialog && dialog->GetYesButton());
    Frame();
    ClickOn(*dialog->GetYesButton());
    // Together with the frame before the click this makes 60 ms of the 100 ms fade. Three more
    // frames reach 120 ms, when the same click has to work.
    Frame(40);
    EXPECT_TRUE(events.log.empty()) << "still fading in";
    EXPECT_FALSE(dialog->IsClickable());

    Frames(3);
    EXPECT_FLOAT_EQ(dialog->GetAlpha(), 1.0f);
    ClickOn(*dialog->GetYesButton());
    Frame();
    EXPECT_EQ(events.log, std::vector<std::string> { "yes" }) << "faded in, it answers";
}

TEST_F(GameDialogs, ASecondCloseDuringTheFadeOutAddsNothing)
{
    SetFadeTime(100);
    SmartPtr<DialogYesNo> dialog = Ask();
    ASSERT_TRUE(dialog && dialog->GetNoButton());
    dialog->SetMethod(nullptr, &RecordClose);
    // 120 ms, so the fade-in is over and the button takes the click.
    Frames(6);
    ClickOn(*dialog->GetNoButton());
    Frame();
    ASSERT_TRUE(dialog->IsFadingOut());
    // Counted while the fade-out runs. A second fade would raise the number, while a modifier that
    // ends in the meantime may lower it, so the check below allows fewer.
    const size_t modifiers = dialog->GetModifiers().size();
    ClickOn(*dialog->GetNoButton());
    Frame();
    // Closes without going through the button, which tests the guard in the close itself and not
    // just the deafness to clicks.
    DialogBrunchley::CloseSelf(static_cast<Qor2::GameNode*>(dialog.Get()), nullptr);
    EXPECT_LE(dialog->GetModifiers().size(), modifiers) << "the first close made it deaf and the second queues nothing";

    Frames(6);
    EXPECT_EQ(g_Closes, std::vector<std::string> { "closed, then called" }) << "closed once, then the callback";
    EXPECT_EQ(scene->FindDialog("QUESTION"), nullptr);
    EXPECT_EQ(scene->FindChild("QUESTION", false), nullptr) << "purged after its frame";
}

TEST_F(GameDialogs, WithoutAFadeTimeBothFadesEndWithinAFrame)
{
    // Drops the game's constants, and the fade time with them, so the dialog has to open and close
    // without one.
    game->ForgetConstants();
    SmartPtr<DialogYesNo> dialog = Ask();
    ASSERT_TRUE(dialog);
    dialog->SetMethod(nullptr, &RecordClose);
    Frame();
    EXPECT_TRUE(dialog->IsClickable());
    EXPECT_FLOAT_EQ(dialog->GetAlpha(), 1.0f);

    DialogBrunchley::CloseSelf(static_cast<Qor2::GameNode*>(dialog.Get()), nullptr);
    EXPECT_FALSE(dialog->IsClickable()) << "deaf at once";
    Frame();
    EXPECT_EQ(g_Closes.size(), 1u);
    EXPECT_EQ(dialog->GetParent(), nullptr) << "closed";
}

// The shade behind the question is drawn at its alpha times the dialog's.
TEST_F(GameDialogs, TheDarkeningFadesWithTheDialog)
{
    SetFadeTime(100);
    // The smart pointer keeps the dialog readable after the scene has removed it, which the last
    // checks rely on.
    SmartPtr<DialogYesNo> dialog = Ask();
    ASSERT_TRUE(dialog && dialog->GetDarkenBackground()) << "the sample question darkens the game";
    // The shade colour keeps its own alpha while the dialog's alpha moves, so the product is what
    // fades: 0.5 times 0 at the start, 0.5 times 1 when faded in, and 0 again at the end.
    const auto shade = [&dialog] { return dialog->GetShadeColor().alpha * dialog->GetAlpha(); };
    EXPECT_FALSE(dialog->IsMovable());
    EXPECT_FLOAT_EQ(shade(), 0.0f) << "as the fade-in starts";
    Frames(6);
    EXPECT_FLOAT_EQ(shade(), 0.5f) << "faded in";
    dialog->FadeOutAndClose();
    Frames(6);
    EXPECT_EQ(dialog->GetParent(), nullptr) << "closed";
    EXPECT_FLOAT_EQ(shade(), 0.0f) << "faded out";
}

// A close that comes while the dialog still fades in keeps it deaf.
TEST_F(GameDialogs, ClosingDuringTheFadeInNeverOpensItsInput)
{
    SetFadeTime(100);
    SmartPtr<DialogYesNo> dialog = Ask(&events, &Events::Yes);
    ASSERT_TRUE(dialog);
    Frame();
    dialog->FadeOutAndClose();
    // Twelve frames are 240 ms, room for the remaining 80 ms of the fade-in and a full fade-out of
    // 100 ms even one after the other. The limit also ends the test if the dialog never closes.
    for (int i = 0; i < 12 && dialog->GetParent(); ++i) {
        EXPECT_FALSE(dialog->IsClickable()) << "frame " << i;
        // A click in each frame, so that even a single frame of open input would leave a "yes" in
        // the log.
        ClickOn(*dialog->GetYesButton());
        Frame();
    }
    EXPECT_EQ(dialog->GetParent(), nullptr) << "closed";
    EXPECT_TRUE(events.log.empty());
}

} // namespace
