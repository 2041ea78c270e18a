/*
 * Drives the name input and player list dialogs with clicks and typed characters, then checks the
 * player manager, the dialogs in the scene and the index on disk. Each test first adds its
 * players, then shows a dialog and lets its fade-in pass before pressing anything. The manager is
 * the shared state: the dialogs change it, and a second manager rereads the index to show what was
 * really saved. Parameterised cases cover the difficulties and the removals.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/AbstractPlayer.h"
#include "engine/core/Paths.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelInput.h"
#include "engine/gui/Switch.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/scenes/DialogNameInput.h"
#include "game/scenes/DialogPlayerSelect.h"
#include "game/shell/DialogYesNo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Qor2::SmartPtr;

// The player dialogs over the real player manager, whose folder starts
// empty for every test, with a sound device.
class PlayerDialogs : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    void BeforeStart() override
    {
        // The folder goes before the base class starts anything, so no player index from an
        // earlier test can be read.
        std::filesystem::remove_all(Qor2::GetSharedDataFolder());
        GameDialogWithSoundFixture::BeforeStart();
    }

    void SetUp() override
    {
        GameDialogWithSoundFixture::SetUp();
        // A short fade keeps the tests quick; the eight frames run after opening or closing a
        // dialog are there to outlast it.
        SetFadeTime(100);
    }

    Qor2::PlayerManager& Players() { return *game->GetPlayerManager(); }

    // Players of these names, the one at index current being the current.
    void AddPlayers(const std::vector<std::string>& names, int current)
    {
        for (const std::string& name : names)
            Players().AddPlayer(boost::make_shared<BrunchleyPlayer>(name));
        // The index must lie within names, so the list may not be empty.
        Players().SetCurrentPlayer(names[static_cast<size_t>(current)]);
    }

    std::string CurrentName()
    {
        // With no current player it gives "(none)", which the removal cases use as an expected
        // name.
        return Players().GetCurrentPlayer() ? Players().GetCurrentPlayer()->GetName() : std::string("(none)");
    }

    template <class T> T* Show(const char* definition)
    {
        // Gives null when the dialog cannot be made or has another type. The failure is only noted
        // here, so callers assert the result before using it.
        T* dialog = OpenGameDialog<T>(scene, definition, std::string(), false);
        EXPECT_TRUE(dialog) << definition;
        if (dialog) {
            scene->AddAndActivate(dialog, scene);
            Frames(8);
        }
        return dialog;
    }

    DialogPlayerSelect* ShowList() { return Show<DialogPlayerSelect>(DialogPlayerSelect::kDefinition); }
    DialogNameInput* ShowNewPlayer() { return Show<DialogNameInput>(DialogNameInput::kDefinition); }

    // Types each character in a frame of its own; every edit must click one
    // of the four register sounds.
    void TypeText(const std::string& text)
    {
        std::vector<boost::shared_ptr<DSound>> keys;
        for (int i = 1; i <= 4; ++i)
            keys.push_back(FindGameSound("SOUND_REGISTER_PAY_" + std::to_string(i), "sound"));
        for (const char c : text) {
            // A sound that plays moves to another channel, so the channels are noted before the
            // key and compared after the frame. If the four stand at -1 and one then reads 3, that
            // is one click. A sound that was not found never counts.
            std::vector<int32_t> before;
            for (const auto& key : keys)
                before.push_back(key ? key->GetChannel() : -1);
            // Going through unsigned char keeps a character above 127 from turning into a huge
            // code by sign extension.
            Type(static_cast<uint32_t>(static_cast<unsigned char>(c)));
            Frame();
            int clicks = 0;
            for (size_t i = 0; i < keys.size(); ++i)
                clicks += keys[i] && keys[i]->GetChannel() != before[i] ? 1 : 0;
            EXPECT_EQ(clicks, 1) << "typing '" << c << "'";
        }
    }

    void Press(Qor2::Sprite* sprite)
    {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(sprite);
        ClickOn(*sprite);
        Frame();
    }

    template <class T> static T* Component(const Qor2::GameNode& dialog, const char* name)
    {
        // Searches the whole tree under the dialog, and gives null for a missing name as well as
        // for a node of another type.
        return dynamic_cast<T*>(dialog.FindChild(name, true));
    }

    // The player index as a later run reads it.
    static std::pair<std::vector<std::string>, std::string> StoredIndex()
    {
        // A fresh manager knows only what LoadIndex reads from disk, so a change that was made in
        // memory but not saved shows up as a difference.
        Qor2::PlayerManager reread("1");
        reread.LoadIndex();
        std::vector<std::string> names;
        for (const auto& player : reread.GetPlayers())
            names.push_back(player->GetName());
        return { names, reread.GetCurrentPlayer() ? reread.GetCurrentPlayer()->GetName() : std::string() };
    }
};

TEST_F(PlayerDialogs, TheFirstPlayerCannotBeCancelledAndOkSitsInTheMiddle)
{
    // The smart pointer keeps the dialog alive after the scene lets it go, so its state can still
    // be checked.
    SmartPtr<DialogNameInput> first = ShowNewPlayer();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->FindChild("BUTTON_CANCEL", true), nullptr) << "no way out";
    auto* ok = Component<Qor2::Button>(*first, "BUTTON_OK");
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(ok->GetX(), first->GetWidth() * 0.5f);
    // Compares the midpoints of button and dialog on the screen. The X check above looks at the
    // position alone, which would also hold for a button anchored at its left edge.
    EXPECT_FLOAT_EQ(
        ok->LocalToScreen(ok->GetWidth() * 0.5f, 0.0f).x, first->LocalToScreen(first->GetWidth() * 0.5f, 0.0f).x)
        << "centred";
    EXPECT_FALSE(ok->IsEnabled()) << "nothing typed yet";
    EXPECT_EQ(first->GetInput()->GetSelColor().red, 0xDF / 255.0f);
    // Without a cancel button the dialog is closed directly, to clear the scene for the second
    // half.
    first->CloseNow(static_cast<Qor2::GameNode*>(first.Get()), nullptr);
    Frame();

    // Once a player exists, the dialog may be cancelled.
    AddPlayers({ "Norla" }, 0);
    SmartPtr<DialogNameInput> another = ShowNewPlayer();
    ASSERT_TRUE(another);
    Press(Component<Qor2::Button>(*another, "BUTTON_CANCEL"));
    Frames(8);
    EXPECT_EQ(another->GetParent(), nullptr) << "cancelled";
    EXPECT_EQ(Players().GetPlayerCount(), 1);
}

// A name the player manager already knows (white space at its ends does not
// count) opens a message and leaves the dialog open.
TEST_F(PlayerDialogs, ATakenNameOpensTheMessageAndKeepsTheDialog)
{
    AddPlayers({ "Norla" }, 0);
    SmartPtr<DialogNameInput> dialog = ShowNewPlayer();
    ASSERT_TRUE(dialog);
    // The two trailing spaces are accepted as edits, so the name differs from the stored one until
    // white space is trimmed.
    TypeText("Norla  ");
    Press(Component<Qor2::Button>(*dialog, "BUTTON_OK"));

    auto* message = dynamic_cast<DialogYesNo*>(scene->FindDialog(DialogNameInput::kExistsMessage));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->GetYesButton()->IsVisible()) << "a single OK";
    EXPECT_FALSE(message->GetNoButton()->IsVisible());
    // Finding the same object shows that the dialog stayed, rather than being closed and opened
    // anew.
    EXPECT_EQ(scene->FindDialog(DialogNameInput::kDefinition), dialog.Get());
    EXPECT_FALSE(dialog->IsFadingOut());
    EXPECT_EQ(Players().GetPlayerCount(), 1);
    EXPECT_TRUE(dialog->GetInput()->IsFocused());
}

struct NewPlayerCase {
    // Only the suffix of the test's name; the player is called Max in each case.
    const char* name;
    // The component to press, or empty to leave no difficulty switched on.
    const char* choice;
    int32_t difficulty;
};

class NewPlayers : public PlayerDialogs, public ::testing::WithParamInterface<NewPlayerCase> { };

// A new name becomes the current player with the chosen difficulty (busy
// when none is chosen), the index is saved, and the list closes with the
// dialog.
TEST_P(NewPlayers, BecomeCurrentAndAreSaved)
{
    // An existing player lets the test check that the new one is appended to the index and takes
    // over as current.
    AddPlayers({ "Norla" }, 0);
    SmartPtr<DialogPlayerSelect> list = ShowList();
    ASSERT_TRUE(list);
    Press(list->GetAddButton());
    Frames(8);
    SmartPtr<DialogNameInput> dialog = dynamic_cast<DialogNameInput*>(scene->FindDialog(DialogNameInput::kDefinition));
    ASSERT_TRUE(dialog);
    auto* ok = Component<Qor2::Button>(*dialog, "BUTTON_OK");

    // The space is refused, yet TypeText still expects its one click, so the key sounds even when
    // the text stays empty.
    TypeText(" ");
    EXPECT_TRUE(dialog->GetInput()->GetText().IsEmpty()) << "a name never starts with a space";
    EXPECT_FALSE(ok->IsEnabled());
    TypeText("Max");
    EXPECT_TRUE(ok->IsEnabled());
    // The normal switch is turned off directly for the empty case; the dialog must then fall back
    // to difficulty 1.
    if (std::string(GetParam().choice).empty())
        Component<Qor2::Switch>(*dialog, "SWITCH_NORMAL")->SetChecked(false);
    else
        Press(Component<Qor2::Sprite>(*dialog, GetParam().choice));
    Press(ok);

    EXPECT_EQ(CurrentName(), "Max");
    ASSERT_TRUE(GetCurrentPlayer());
    EXPECT_EQ(GetCurrentPlayer()->m_Difficulty, GetParam().difficulty);
    // Read straight after the press, so the index must have been saved by the OK handler and not
    // at shutdown.
    const auto stored = StoredIndex();
    EXPECT_EQ(stored.first, (std::vector<std::string> { "Norla", "Max" }));
    EXPECT_EQ(stored.second, "Max");
    EXPECT_EQ(scene->FindDialog(DialogPlayerSelect::kDefinition), nullptr) << "the list closed at once";
    EXPECT_TRUE(dialog->IsFadingOut());
}

// The easy case presses the caption instead of the switch, which must choose the difficulty just
// the same.
INSTANTIATE_TEST_SUITE_P(Difficulties, NewPlayers,
    ::testing::Values(NewPlayerCase { "NoneChosen", "", 1 }, NewPlayerCase { "EasyByItsCaption", "LABEL_EASY", 0 },
        NewPlayerCase { "Hard", "SWITCH_HARD", 2 }),
    [](const ::testing::TestParamInfo<NewPlayerCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerDialogs, RowsListThePlayersWithTheBorderBehindTheCurrent)
{
    AddPlayers({ "Ann", "Bea" }, 1);
    SmartPtr<DialogPlayerSelect> list = ShowList();
    ASSERT_TRUE(list);
    // Rows past the last player keep their button but show an empty name.
    const char* const names[] = { "Ann", "Bea", "", "", "" };
    for (int row = 0; row < DialogPlayerSelect::kRows; ++row) {
        Qor2::Button* button = list->GetNameButton(row);
        ASSERT_TRUE(button);
        // Rows are 36 apart from 64 down, so row 3 stands at 64 + 108 = 172.
        EXPECT_FLOAT_EQ(button->GetY(), 64.0f + 36.0f * static_cast<float>(row)) << "row " << row;
        EXPECT_FLOAT_EQ(button->GetX(), list->GetWidth() * 0.5f) << "row " << row;
        EXPECT_EQ(list->GetNameLabel(row)->GetParent(), button);
        EXPECT_EQ(list->GetNameLabel(row)->GetText().GetString(), names[row]) << "row " << row;
    }
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(list->GetBorder()->GetParent(), list->GetNameButton(1));
    // Siblings are drawn in order, so the border has to come directly before the label.
    EXPECT_EQ(list->GetBorder()->GetNextSibling(), list->GetNameLabel(1)) << "drawn behind the name";
    EXPECT_TRUE(list->GetBorder()->IsVisible());
    EXPECT_TRUE(list->GetAddButton()->IsEnabled());
    EXPECT_TRUE(list->GetRemoveButton()->IsEnabled());

    // A name takes over at once; the others stay clickable.
    Press(list->GetNameButton(0));
    EXPECT_EQ(CurrentName(), "Ann");
    EXPECT_EQ(list->GetBorder()->GetParent(), list->GetNameButton(0));
    EXPECT_TRUE(list->GetNameButton(1)->IsEnabled());

    // An empty row asks for a new player.
    Press(list->GetNameButton(3));
    EXPECT_TRUE(scene->FindDialog(DialogNameInput::kDefinition));
}

TEST_F(PlayerDialogs, FivePlayersFillTheListAndNoneCanBeAdded)
{
    AddPlayers({ "A", "B", "C", "D", "E" }, 0);
    SmartPtr<DialogPlayerSelect> list = ShowList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->GetAddButton()->IsEnabled());
    // The handlers are called directly, since a disabled button would not pass the click on. OnAdd
    // must refuse by itself, and row 4 holds player E, so its button selects instead of asking for
    // a name.
    DialogPlayerSelect::OnAdd(static_cast<Qor2::GameNode*>(list.Get()), nullptr);
    DialogPlayerSelect::OnNameButton(static_cast<Qor2::GameNode*>(list.Get()), list->GetNameButton(4));
    Frame();
    EXPECT_EQ(scene->FindDialog(DialogNameInput::kDefinition), nullptr);
}

// The engine keeps any number of players; the list shows five, and a
// current player past them has no row to mark or remove.
TEST_F(PlayerDialogs, PlayersPastTheFifthAreLeftOut)
{
    // Index 5 makes F current, the first player without a row.
    AddPlayers({ "A", "B", "C", "D", "E", "F" }, 5);
    SmartPtr<DialogPlayerSelect> list = ShowList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(LogContains("only the first 5"));
    EXPECT_EQ(list->GetNameLabel(4)->GetText().GetString(), "E");
    EXPECT_EQ(list->GetSelectedIndex(), DialogPlayerSelect::kNoRow);
    EXPECT_FALSE(list->GetBorder()->IsVisible());
    EXPECT_FALSE(list->GetAddButton()->IsEnabled());
    // The press must do nothing, as no row is selected.
    Press(list->GetRemoveButton());
    EXPECT_EQ(scene->FindDialog(DialogPlayerSelect::kRemoveQuestion), nullptr) << "nothing to remove";
    EXPECT_EQ(Players().GetPlayerCount(), 6);
}

struct RemovalCase {
    const char* name;
    std::vector<std::string> players;
    // Index into players of the one that is current and gets removed.
    int current;
    // The name expected to be current afterwards.
    const char* next;
};

class Removals : public PlayerDialogs, public ::testing::WithParamInterface<RemovalCase> { };

// After the question, the current player goes and the next in the list
// takes over, or the one before when the last went.
TEST_P(Removals, HandOverToTheNextPlayer)
{
    const RemovalCase& c = GetParam();
    AddPlayers(c.players, c.current);
    SmartPtr<DialogPlayerSelect> list = ShowList();
    ASSERT_TRUE(list);
    Press(list->GetRemoveButton());
    Frames(8);
    auto* question = dynamic_cast<DialogYesNo*>(scene->FindDialog(DialogPlayerSelect::kRemoveQuestion));
    ASSERT_TRUE(question);
    Press(question->GetYesButton());

    // Holds after the single frame inside Press, with no fade to wait for.
    EXPECT_EQ(scene->FindDialog(DialogPlayerSelect::kRemoveQuestion), nullptr) << "closed at once";
    EXPECT_EQ(Players().GetPlayerCount(), static_cast<int32_t>(c.players.size()) - 1);
    EXPECT_FALSE(Players().PlayerExists(c.players[static_cast<size_t>(c.current)]));
    EXPECT_EQ(CurrentName(), c.next);
    EXPECT_EQ(StoredIndex().first.size(), c.players.size() - 1) << "the index is saved";
    // The rows move up, so the last one filled before must now be empty: with four players that is
    // row 3.
    EXPECT_EQ(list->GetNameLabel(static_cast<int32_t>(c.players.size()) - 1)->GetText().GetString(), "")
        << "the list shows the change";
    // Removing the only player must lead straight to the name input; otherwise it must not open.
    const bool nobodyLeft = c.players.size() == 1;
    EXPECT_EQ(scene->FindDialog(DialogNameInput::kDefinition) != nullptr, nobodyLeft);
}

// Removing C at index 2 moves D into its place, so D follows. Removing D at index 3 leaves nothing
// after it, so C takes over. Removing the only player leaves no current one.
INSTANTIATE_TEST_SUITE_P(Cases, Removals,
    ::testing::Values(RemovalCase { "ThirdOfFour", { "A", "B", "C", "D" }, 2, "D" },
        RemovalCase { "FourthOfFour", { "A", "B", "C", "D" }, 3, "C" },
        RemovalCase { "TheOnlyOne", { "A" }, 0, "(none)" }),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

} // namespace
