// Sounds of game sprites: one-shot sounds and looping sounds counted per
// name across the program, paused with the game and silenced at the day's end.
#include "tests/game/world/SpriteKitTestSupport.h"

#include "engine/scene/SoundNode.h"
#include "game/shell/DSound.h"
#include "game/world/LoopingSounds.h"

namespace {

using SpriteKitTesting::SpriteKitFixture;

// Checks that looping sounds are shared by name: plays and stops on a sprite raise and lower a
// user count, and one channel sounds while the count is above zero, unless a skip or pause keeps
// it silent. A movie skip, a pause and the day's end act on that shared state from the scene or
// level, so the tests change one side and read the other through LoopingSounds and the audio
// mixer. A count of -1 means that the name has no entry, while 0 means an entry without users.
class SpriteSoundsTest : public SpriteKitFixture {
protected:
    // The loop of the name holds a playing channel.
    static bool LoopPlays(const std::string& name)
    {
        const Qor2::SoundNode* node = LoopingSounds::FindNode(name);
        if (!node || node->GetChannel() < 0)
            return false;
        return Qor2::Platform::GetAudioMixer()->GetChannelState(node->GetChannel()).playing;
    }

    // One sprite stands in for several users, as the count goes by calls and not by sprites.
    B2Sprite sprite;
};

TEST_F(SpriteSoundsTest, ALoopPlaysOnceForAllItsUsersUntilTheLastStops)
{
    sprite.PlaySound("SOUND_LOOP", true);
    sprite.PlaySound("SOUND_LOOP", true);
    // Kept to show that the first stop, which lowers the count from 2 to 1, does not restart the
    // loop on another channel.
    const int32_t channel = LoopingSounds::FindNode("SOUND_LOOP")->GetChannel();
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_LOOP"), 2);
    sprite.StopSound("SOUND_LOOP");
    EXPECT_TRUE(LoopPlays("SOUND_LOOP"));
    EXPECT_EQ(LoopingSounds::FindNode("SOUND_LOOP")->GetChannel(), channel) << "one play for both users";
    sprite.StopSound("SOUND_LOOP");
    EXPECT_FALSE(LoopPlays("SOUND_LOOP"));

    // A surplus stop counts nothing, so the next pair still ends the loop.
    sprite.StopSound("SOUND_LOOP");
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_LOOP"), 0);
    sprite.PlaySound("SOUND_LOOP", true);
    EXPECT_TRUE(LoopPlays("SOUND_LOOP"));
    sprite.StopSound("SOUND_LOOP");
    EXPECT_FALSE(LoopPlays("SOUND_LOOP"));
}

TEST_F(SpriteSoundsTest, StoppingOrStartingWhatIsNotThereMakesNoEntry)
{
    sprite.StopSound("SOUND_LOOP");
    sprite.PlaySound("SOUND_MISSING", true);
    sprite.PlaySound("", true);
    sprite.PlaySound("SOUND_LOOP", "", true);
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_LOOP"), -1);
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_MISSING"), -1);
    EXPECT_EQ(LoopingSounds::FindNode(""), nullptr);
}

TEST_F(SpriteSoundsTest, ASkippedCutSceneCountsLoopsSilentlyAndDropsOneShots)
{
    scene->SetMovieSkipped(true);
    sprite.PlaySound("SOUND_LOOP", true);
    sprite.PlaySound("SOUND_ONCE");
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_LOOP"), 1);
    EXPECT_FALSE(LoopPlays("SOUND_LOOP"));
    EXPECT_EQ(FindGameSound("SOUND_ONCE", "sound")->GetChannel(), -1);

    scene->SetMovieSkipped(false);
    // The silent play above already counted one user; this second one still starts the loop, since
    // nothing is sounding yet.
    sprite.PlaySound("SOUND_LOOP", true);
    sprite.PlaySound("SOUND_ONCE", "sound");
    EXPECT_TRUE(LoopPlays("SOUND_LOOP"));
    EXPECT_GE(FindGameSound("SOUND_ONCE", "sound")->GetChannel(), 0);
    EXPECT_FALSE(FindGameSound("SOUND_ONCE", "sound")->IsLooped());
}

TEST_F(SpriteSoundsTest, PausingStopsTheLoopsInUseAndResumingStartsThemAgain)
{
    Level* level = MakeLevel();
    sprite.PlaySound("SOUND_LOOP", true);
    level->PauseSounds();
    EXPECT_FALSE(LoopPlays("SOUND_LOOP"));
    // The user stays counted during the pause, so a silenced loop can still be told from one
    // nobody uses.
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_LOOP"), 1);
    level->ResumeSounds();
    EXPECT_TRUE(LoopPlays("SOUND_LOOP"));
}

TEST_F(SpriteSoundsTest, TheDaysEndSilencesAndForgetsEveryLoop)
{
    Level* level = MakeLevel();
    sprite.PlaySound("SOUND_LOOP", true);
    sprite.PlaySound("SOUND_LOOP", true);
    // The channel number is taken first, because the day's clean-up forgets the entry and the name
    // would no longer lead to it.
    const int32_t channel = LoopingSounds::FindNode("SOUND_LOOP")->GetChannel();
    level->CleanUpDay();
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_LOOP"), -1);
    EXPECT_FALSE(Qor2::Platform::GetAudioMixer()->GetChannelState(channel).playing);

    // A level unloaded without its clean-up leaves no loop either.
    sprite.PlaySound("SOUND_LOOP", true);
    scene->SetLevel(nullptr);
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_LOOP"), -1);
}

} // namespace
