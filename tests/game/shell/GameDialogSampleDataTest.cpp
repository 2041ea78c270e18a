/*
 * Checks the sample data against the code that uses it, so that a missing component, text or sound
 * shows up here and not in the running game. Two parameterized suites create dialogs by definition
 * name: one compares classes and components with a table, the other measures headers. The
 * remaining tests look up sounds, texts and the credits blueprint directly. The dialogs are only
 * created and inspected, never put into the scene.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/DataManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelInput.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "game/shell/BrunchleyPainter.h"
#include "game/shell/DSound.h"
#include "game/shell/DialogBalloonDifficulty.h"
#include "game/shell/DialogBalloonName.h"
#include "game/shell/Credits.h"
#include "game/shell/DialogCredits.h"
#include "game/scenes/DialogNameInput.h"
#include "game/scenes/DialogPlayerSelect.h"
#include "game/scenes/DialogSettings.h"
#include "game/shell/DialogYesNo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using GameDialogTesting::GameDialogFixture;

// Turns a class into a plain function, so a table row can name the type it expects. A derived
// class passes as well, and a null node gives false.
template <class T> bool Is(Qor2::GameNode* node)
{
    return dynamic_cast<T*>(node) != nullptr;
}

// One child a dialog must have: the name it is found by and the check for its class.
struct Component {
    const char* name;
    bool (*kind)(Qor2::GameNode*);
};

// One row of the table: the definition, the class it must be made as, and the components to look
// for. Components that aren't listed are not reported.
struct DefinitionCase {
    const char* definition;
    bool (*kind)(Qor2::GameNode*);
    std::vector<Component> components;
};

// These components occur in several rows of the table. Those used by a single dialog are mostly
// written out in its row.
const Component kHeader { "HEADER", &Is<Qor2::Label> };
const Component kMessage { "MESSAGE", &Is<Qor2::Label> };
const Component kYes { "BUTTON_YES", &Is<Qor2::Button> };
const Component kNo { "BUTTON_NO", &Is<Qor2::Button> };
const Component kOk { "BUTTON_OK", &Is<Qor2::Button> };
const Component kInput { "INPUT_TEXT", &Is<Qor2::LabelInput> };
const Component kCancel { "BUTTON_CANCEL", &Is<Qor2::Button> };
const Component kEasy { "SWITCH_EASY", &Is<Qor2::Switch> };
const Component kNormal { "SWITCH_NORMAL", &Is<Qor2::Switch> };
const Component kHard { "SWITCH_HARD", &Is<Qor2::Switch> };
const Component kEasyCaption { "LABEL_EASY", &Is<Qor2::Label> };
const Component kNormalCaption { "LABEL_NORMAL", &Is<Qor2::Label> };
const Component kHardCaption { "LABEL_HARD", &Is<Qor2::Label> };

class SampleDialogs : public GameDialogFixture, public ::testing::WithParamInterface<DefinitionCase> { };

// Every game dialog of the sample data is made as its class, framed by the
// game's painter, with the components its code looks for.
TEST_P(SampleDialogs, BuildWithTheirComponents)
{
    const DefinitionCase& c = GetParam();
    // The smart pointer holds the dialog for the length of the test. A result that isn't a
    // GameNode becomes null and stops at the assertion below.
    Qor2::SmartPtr<Qor2::GameNode> dialog
        = dynamic_cast<Qor2::GameNode*>(game->GetDataManager()->CreateDialog(c.definition));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(c.kind(dialog.Get()));
    const auto* gameDialog = dynamic_cast<DialogBrunchley*>(dialog.Get());
    ASSERT_TRUE(gameDialog);
    // The painter is held by its base type, so the cast tells whether it is the game's own kind.
    EXPECT_TRUE(boost::dynamic_pointer_cast<BrunchleyPainter>(gameDialog->GetPainter()));
    for (const Component& component : c.components) {
        Qor2::GameNode* node = dialog->FindChild(component.name, true);
        // EXPECT keeps the loop going, so one run lists every missing or wrong component of a
        // dialog. The node is tested first because FindChild may have found nothing.
        EXPECT_TRUE(node && component.kind(node)) << component.name;
        // The cast of a null node is null too, so a missing button is reported once, above. A
        // width of 0 would mean that the button got no picture to take its size from.
        if (auto* button = dynamic_cast<Qor2::Button*>(node)) {
            EXPECT_GT(button->GetWidth(), 0.0f) << component.name << " has its picture";
        }
    }
}

// A new dialog is covered by adding a row. The definition also becomes the test's name, so it must
// be unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Definitions, SampleDialogs,
    ::testing::Values(DefinitionCase { "DIALOG_YESNO", &Is<DialogYesNo>, { kHeader, kMessage, kYes, kNo } },
        DefinitionCase { "DIALOG_BALLOON", &Is<DialogYesNo>, { kHeader, kMessage, kYes, kNo } },
        DefinitionCase { "DIALOG_BALLOONLIE", &Is<DialogYesNo>, { kHeader, kMessage, kYes, kNo } },
        DefinitionCase { "DIALOG_BALLOONASK", &Is<DialogYesNo>, { kHeader, kMessage, kInput, kYes, kNo } },
        DefinitionCase { "DIALOG_BALLOONASKNAME", &Is<DialogBalloonName>, { kHeader, kMessage, kInput, kOk } },
        DefinitionCase { "DIALOG_BALLOONASKDIFFICULTY", &Is<DialogBalloonDifficulty>,
            { kHeader, kMessage, kOk, { "SWITCH_EASY", &Is<Qor2::Switch> }, { "SWITCH_NORMAL", &Is<Qor2::Switch> },
                { "SWITCH_HARD", &Is<Qor2::Switch> } } },
        DefinitionCase { "DIALOG_BALLOONCHOICE", &Is<DialogYesNo>,
            { kHeader, kMessage, kYes, kNo, { "BUTTON_CHOICE0", &Is<Qor2::Button> },
                { "BUTTON_CHOICE1", &Is<Qor2::Button> }, { "BUTTON_CHOICE2", &Is<Qor2::Button> },
                { "BUTTON_CHOICE3", &Is<Qor2::Button> } } },
        DefinitionCase { "DIALOG_SETTINGS", &Is<DialogSettings>,
            { kOk, kCancel, { "BUTTON_INFO", &Is<Qor2::Button> }, { "SWITCH_FULLSCREEN", &Is<Qor2::Switch> },
                { "LABEL_FULLSCREEN", &Is<Qor2::Label> }, { "SWITCH_SHOWHINTS", &Is<Qor2::Switch> },
                { "LABEL_SHOWHINTS", &Is<Qor2::Label> }, { "SLIDER_FXVOL", &Is<Qor2::Slider> },
                { "SLIDER_FXFULL", &Is<Qor2::Sprite> }, { "SLIDER_MUSICVOL", &Is<Qor2::Slider> },
                { "SLIDER_MUSICFULL", &Is<Qor2::Sprite> }, kEasy, kNormal, kHard, kEasyCaption, kNormalCaption,
                kHardCaption } },
        DefinitionCase { "DIALOG_CREDITS", &Is<DialogCredits>,
            { { "LOGO", &Is<Qor2::Sprite> }, { "MESSAGE0", &Is<Qor2::Label> }, { "MESSAGE5", &Is<Qor2::Label> } } },
        DefinitionCase { "DIALOG_PLAYERSELECT", &Is<DialogPlayerSelect>,
            { kOk, { "BUTTON_ADD", &Is<Qor2::Button> }, { "BUTTON_REMOVE", &Is<Qor2::Button> },
                { "BORDER", &Is<Qor2::Sprite> } } },
        DefinitionCase { "DIALOG_NEWPLAYER", &Is<DialogNameInput>,
            { kOk, { "INPUT_NAME", &Is<Qor2::LabelInput> }, kEasy, kNormal, kHard, kEasyCaption, kNormalCaption,
                kHardCaption } }),
    [](const ::testing::TestParamInfo<DefinitionCase>& info) { return std::string(info.param.definition); });

// Takes only a definition name, because the header is the one component measured.
class FixedHeaders : public GameDialogFixture, public ::testing::WithParamInterface<const char*> { };

// A header whose text the definition gives fits on one line: the dialog's
// components stand right under it.
TEST_P(FixedHeaders, FitOnOneLine)
{
    Qor2::SmartPtr<Qor2::GameNode> dialog
        = dynamic_cast<Qor2::GameNode*>(game->GetDataManager()->CreateDialog(GetParam()));
    ASSERT_TRUE(dialog);
    const auto* header = dynamic_cast<Qor2::Label*>(dialog->FindChild("HEADER", true));
    ASSERT_TRUE(header);
    // Guards the line count: a header without text would say nothing about whether the real one
    // fits.
    ASSERT_FALSE(header->GetText().GetString().empty());
    // The lines are counted after wrapping, so a header that is too long for its width gives 2 or
    // more. The text is printed to show which one it was.
    EXPECT_EQ(header->GetLines().lines.Size(), 1) << header->GetText().GetString();
}

// Only dialogs with a header text in their definition belong here. Those that get it from code,
// such as DIALOG_YESNO, would fail the check for empty text.
INSTANTIATE_TEST_SUITE_P(Definitions, FixedHeaders,
    ::testing::Values("DIALOG_SETTINGS", "DIALOG_CREDITS", "DIALOG_PLAYERSELECT", "DIALOG_NEWPLAYER", "DIALOG_MENU",
        "DIALOG_HELP", "DIALOG_STAR", "DIALOG_RESTAURANTSELECT"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Adds nothing to the base fixture; it gives the tests below a suite name of their own.
class SampleGameData : public GameDialogFixture { };

TEST_F(SampleGameData, SoundsAreTheGamesKindAndTextsAreThere)
{
    for (const auto& sound :
        { std::make_pair("SOUND_DIALOG_OPEN", "default"), std::make_pair("SOUND_DIALOG_CLOSE", "default"),
            std::make_pair("SOUND_REGISTER_PAY_1", "sound"), std::make_pair("SOUND_REGISTER_PAY_4", "sound") }) {
        const boost::shared_ptr<DSound> found = FindGameSound(sound.first, sound.second);
        // Fatal, because the next line uses the sound. The name in the message tells which entry
        // of the list is missing.
        ASSERT_TRUE(found) << sound.first;
        EXPECT_EQ(found->GetChannel(), -1) << sound.first;
    }
    // The counterpart to the loop: an unknown name gives null and no substitute, so a sound found
    // above really is in the data.
    EXPECT_FALSE(FindGameSound("SOUND_NOT_THERE", "default"));
    EXPECT_GT(game->GetBasicProperties()->GetInteger("DIALOG_FADE_TIME"), 0);
    // Header texts are looked up under both spellings of key, with CTEXT and with TEXT in front,
    // and each must give some text.
    EXPECT_FALSE(DialogYesNo::HeaderText("CTEXT_QUIT_HEADER").empty());
    EXPECT_FALSE(DialogYesNo::HeaderText("TEXT_QUESTION_QUIT").empty());
}

// What the main menu's dialogs ask for besides their definitions.
TEST_F(SampleGameData, TheMenuDialogsHaveTheirTextsSoundsAndCredits)
{
    // Only the presence of each key is checked, so the wording can change freely. The loop names
    // every missing key in one run.
    for (const char* key : { "TEXT_SETTINGS_RESTART", "TEXT_SETTINGS_RESTART_HEADER", "CTEXT_PLAYER_EXISTS",
             "CTEXT_PLAYER_EXISTS_HEADER", "TEXT_REMOVE_PLAYER", "TEXT_REMOVE_PLAYER_HEADER" })
        EXPECT_TRUE(game->GetBasicProperties()->HasString(key)) << key;
    // The names come from the classes' own constants, so a sound renamed in the code but not in
    // the data fails here.
    EXPECT_TRUE(FindGameSound(DialogSettings::kSliderSound, "default"));
    EXPECT_TRUE(FindGameSound(Credits::kCrowdSound, Credits::kCrowdSection));
    // The credits overlay is a blueprint and not a dialog, hence the other create call. The cast
    // to Credits below also fails for a null node.
    Qor2::SmartPtr<Qor2::GameNode> credits
        = dynamic_cast<Qor2::GameNode*>(game->GetDataManager()->CreateBlueprint("CREDITS"));
    auto* overlay = dynamic_cast<Credits*>(credits.Get());
    ASSERT_TRUE(overlay);
    // These counts follow the sample data and have to be changed together with it when lines or
    // persons are added.
    EXPECT_EQ(overlay->GetLines().Size(), 10);
    EXPECT_EQ(overlay->GetPersons().Size(), 2);
    EXPECT_TRUE(overlay->FindChild("LOGO", true));
    // A duration or delay of 0 would pass every check above, so both are required to be positive.
    EXPECT_GT(overlay->GetScrollDuration(), 0);
    EXPECT_GT(overlay->GetDelay(), 0);
}

} // namespace
