/*
 * Drives the name and difficulty balloons as a player would and checks the current player, the OK
 * button and the answer callback afterwards. The fixture adds two players, shows a balloon through
 * Show and hands it an Answer that records who replied and how often. Sounds are counted
 * indirectly, by comparing the free mixer channels before and after an edit. The parameterised
 * suites reuse the same fixture for the outcomes of pressing OK.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/gui/Button.h"
#include "engine/gui/LabelInput.h"
#include "engine/gui/Switch.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/shell/DialogBalloonDifficulty.h"
#include "game/shell/DialogBalloonName.h"
#include "platform/Audio.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameDialogTesting::GameDialogWithSoundFixture;

struct Answer {
    int count = 0;
    void* sender = nullptr;

    // The balloon passes back the target it was given together with this function, here the
    // fixture's Answer. Counting the calls, and not just noting one, lets the tests catch an
    // answer that is sent twice.
    static int32_t Record(void* target, void* sender)
    {
        Answer* answer = static_cast<Answer*>(target);
        ++answer->count;
        answer->sender = sender;
        return 0;
    }
};

// Two players, "StartName" the current one, and the balloons of the
// sample data.
class Balloons : public GameDialogWithSoundFixture {
protected:
    void SetUp() override
    {
        GameDialogWithSoundFixture::SetUp();
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("StartName"));
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Kim"));
        ASSERT_TRUE(GetCurrentPlayer());
    }

    // Puts the balloon into the scene and runs 15 frames so that it is up before the test acts on
    // it. A dialog of another class fails the check and comes back as null, so callers assert on
    // the result before using it.
    template <class T> T* Show(DialogYesNo* dialog)
    {
        T* balloon = dynamic_cast<T*>(dialog);
        EXPECT_TRUE(balloon);
        if (balloon) {
            scene->AddAndActivate(balloon, scene);
            Frames(15);
        }
        return balloon;
    }

    DialogBalloonName* AskName()
    {
        return Show<DialogBalloonName>(
            DialogYesNo::ShowBalloonAskName(scene, "NAME", "", "What is your name?", &answer, &Answer::Record));
    }

    // How many channels of the mixer are free: probe plays take them all,
    // then let them go again.
    static int FreeChannels()
    {
        const boost::shared_ptr<DSound> probe = FindGameSound("SOUND_CLICK", "sound");
        EXPECT_TRUE(probe);
        std::vector<int32_t> taken;
        // Play gives a negative channel once none is left, which ends the loop. The bound of 256
        // ends it too if the mixer never runs out.
        for (int32_t channel = 0;
             probe && taken.size() < 256u && (channel = probe->Play(false, 1.0f, 0.0f, 1.0f)) >= 0;)
            taken.push_back(channel);
        // Stops just the channels the probe took, so a sound that was already playing keeps its
        // channel and two counts can be compared.
        for (const int32_t channel : taken)
            Qor2::Platform::GetAudioMixer()->StopChannel(channel);
        return static_cast<int>(taken.size());
    }

    // How many sounds an edit started.
    template <class Edit> int SoundsOf(Edit edit)
    {
        // With 20 channels free before the edit and 19 after it, the result is 1. A sound that
        // ended during the edit would lower the result, so the edit should be short.
        const int before = FreeChannels();
        edit();
        return before - FreeChannels();
    }

    // The balloon gets the address of this member and answers long after AskName has returned, so
    // it cannot be a local there.
    Answer answer;
};

TEST_F(Balloons, TheNameNeverStartsWithASpaceAndOkFollowsTheText)
{
    DialogBalloonName* balloon = AskName();
    ASSERT_TRUE(balloon && balloon->GetInput() && balloon->GetOkButton());
    Qor2::LabelInput& entry = *balloon->GetInput();
    const Qor2::Button& ok = *balloon->GetOkButton();
    EXPECT_TRUE(entry.IsFocused()) << "the entry has the keyboard once shown";
    EXPECT_FALSE(ok.IsEnabled());
    EXPECT_TRUE(balloon->GetOpenSound().empty());
    // Types one character, runs a frame so that the entry handles it, and gives the number of
    // sounds that started.
    const auto type = [this](uint32_t character) {
        return SoundsOf([this, character] {
            Type(character);
            Frame();
        });
    };

    EXPECT_EQ(type(' '), 1) << "one register sound for the edit";
    EXPECT_TRUE(entry.GetText().IsEmpty()) << "a lone space is removed";
    EXPECT_FALSE(ok.IsEnabled());

    EXPECT_EQ(type('N'), 1);
    EXPECT_TRUE(ok.IsEnabled());
    EXPECT_EQ(type(' '), 1);
    EXPECT_EQ(entry.GetText(), Qor2::UTF8String("N ")) << "only a leading space goes";

    // The text is "N " here: the first deletion leaves one character and OK stays on, the second
    // empties the entry.
    EXPECT_EQ(SoundsOf([&entry] { entry.DeleteChars(true); }), 1);
    EXPECT_TRUE(ok.IsEnabled());
    EXPECT_EQ(SoundsOf([&entry] { entry.DeleteChars(true); }), 1);
    EXPECT_FALSE(ok.IsEnabled()) << "emptied again";
}

// The name becomes the end of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct RenameCase {
    const char* name;
    const char* typed;
    const char* expected;
};

class Renames : public Balloons, public ::testing::WithParamInterface<RenameCase> { };

// Whatever the name becomes, the answer is passed on with the OK button.
TEST_P(Renames, OkRenamesTheCurrentPlayer)
{
    DialogBalloonName* balloon = AskName();
    ASSERT_TRUE(balloon && balloon->GetInput() && balloon->GetOkButton());
    balloon->GetInput()->SetText(GetParam().typed, true);
    ClickOn(*balloon->GetOkButton());
    Frame();
    EXPECT_EQ(GetCurrentPlayer()->GetName(), GetParam().expected);
    EXPECT_EQ(answer.count, 1);
    // The sender is kept as a void pointer, so the button is first converted to GameNode: a
    // pointer to another base of the same object may hold a different address.
    EXPECT_EQ(answer.sender, static_cast<Qor2::GameNode*>(balloon->GetOkButton()));
    EXPECT_TRUE(balloon->GetInput()->IsFocused());
}

// "Kim " is refused because without its blank it equals the name of the second player from SetUp.
// Three blanks trim to nothing, so the old name is kept.
INSTANTIATE_TEST_SUITE_P(Names, Renames,
    ::testing::Values(RenameCase { "Trimmed", "  Norla  ", "Norla" },
        RenameCase { "WhiteSpaceKeepsTheName", "   ", "StartName" },
        RenameCase { "AnotherPlayersNameIsRefused", "Kim ", "StartName" },
        RenameCase { "TheOwnNameStays", "StartName", "StartName" }),
    [](const ::testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

// An empty switchOn means that the test touches no switch before it presses OK.
struct DifficultyCase {
    const char* name;
    const char* switchOn;
    int32_t expected;
};

class Difficulties : public Balloons, public ::testing::WithParamInterface<DifficultyCase> { };

TEST_P(Difficulties, OkSetsTheDifficultyOfTheSwitchThatIsOn)
{
    auto* balloon = Show<DialogBalloonDifficulty>(
        DialogYesNo::ShowBalloonAskDifficulty(scene, "DIFFICULTY", "", "How busy?", &answer, &Answer::Record));
    ASSERT_TRUE(balloon && balloon->GetOkButton());
    // 7 is none of the expected results, so a match proves that OK wrote the value, even where
    // normal is expected.
    GetCurrentPlayer()->m_Difficulty = 7;
    if (*GetParam().switchOn) {
        auto* choice = dynamic_cast<Qor2::Switch*>(balloon->FindChild(GetParam().switchOn, true));
        ASSERT_TRUE(choice);
        choice->SetChecked(true);
    }
    ClickOn(*balloon->GetOkButton());
    Frame();
    EXPECT_EQ(GetCurrentPlayer()->m_Difficulty, GetParam().expected);
    EXPECT_EQ(answer.count, 1);
    EXPECT_EQ(answer.sender, static_cast<Qor2::GameNode*>(balloon->GetOkButton()));
}

INSTANTIATE_TEST_SUITE_P(Switches, Difficulties,
    ::testing::Values(DifficultyCase { "NoneOnIsNormal", "", 1 }, DifficultyCase { "Easy", "SWITCH_EASY", 0 },
        DifficultyCase { "Hard", "SWITCH_HARD", 2 }),
    [](const ::testing::TestParamInfo<DifficultyCase>& info) { return std::string(info.param.name); });

} // namespace
