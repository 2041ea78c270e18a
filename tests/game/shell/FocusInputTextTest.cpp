#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/gui/LabelInput.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/FocusInputText.h"

namespace {

using GameDialogTesting::GameDialogFixture;

TEST_F(GameDialogFixture, FocusInputTextGivesTheQuestionBalloonsFieldTheKeyboard)
{
    DialogYesNo* ask = DialogYesNo::ShowBalloonAsk(scene, "ASK", "", "Your name?", nullptr, nullptr);
    ASSERT_TRUE(ask);
    scene->AddAndActivate(ask, scene);
    // Past the fade-in, which keeps a game dialog deaf.
    Frames(15);
    auto* field = dynamic_cast<Qor2::LabelInput*>(ask->FindChild("INPUT_TEXT", true));
    ASSERT_TRUE(field);
    ASSERT_FALSE(field->IsFocused());
    FocusInputText(ask);
    EXPECT_TRUE(field->IsFocused());
    Type('N');
    Frame();
    EXPECT_EQ(field->GetText().GetString(), "N") << "typing reaches the field";

    // A question without a field, and no dialog at all, change nothing.
    DialogYesNo* question = DialogYesNo::ShowYesNo(scene, "Q", "", "Leave?", nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(question);
    FocusInputText(question);
    FocusInputText(nullptr);
    scene->CloseDialog(question);
    scene->CloseDialog(ask);
}

} // namespace
