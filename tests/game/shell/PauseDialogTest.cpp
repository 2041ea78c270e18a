/*
 * Runs the pause dialog twice, once for a friend that silences the game and once for one that does
 * not. The fixture starts looped music before a dialog opens, so each test can read the effect
 * from the music's target volume and the manager's mute flag. Opening starts a fade and a delayed
 * silence; resuming by click or by direct call has to undo both. The tests step time in frames of
 * 20 ms.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "engine/resources/ResourceManager.h"
#include "game/shell/DSound.h"
#include "game/scenes/DialogFriend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The definition opens the dialog and also names the test instance, so it must stay a valid
// identifier.
struct PauseCase {
    const char* definition;
    bool silences;
};

// A hidden friend's pause over the game's own sound manager, mixed by the
// test, with the main music playing.
class PauseDialog : public GameDialogTesting::GameDialogWithManagersFixture,
                    public ::testing::WithParamInterface<PauseCase> {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the music is looked up through the game's resource
        // manager.
        GameDialogWithManagersFixture::SetUp();
        SetFadeTime(100);
        const auto music = boost::dynamic_pointer_cast<Qor2::SoundStream>(
            game->GetResourceManager()->GetResourceData("MUSIC_MAIN", "sound"));
        ASSERT_TRUE(music);
        ASSERT_TRUE(Sound().PlayMusic(music, false, Qor2::kMusicModeLooped));
    }

    DialogFriend* Open()
    {
        auto* dialog = OpenGameDialog<DialogFriend>(scene, GetParam().definition, std::string(), false);
        EXPECT_TRUE(dialog);
        if (dialog)
            scene->AddAndActivate(dialog, scene);
        return dialog;
    }

    // The target volume changes as soon as a fade begins, so a test can check it without waiting
    // for the fade to end.
    float MusicTarget() { return Sound().GetCurrentMusic()->m_TargetVolume; }
    static bool Played(const char* sound)
    {
        // A sound counts as played once it holds a channel; a missing sound counts as not played.
        const boost::shared_ptr<DSound> found = FindGameSound(sound, DialogFriend::kSoundSection);
        return found && found->GetChannel() >= 0;
    }
};

TEST_P(PauseDialog, SoundsSilencesAfterTheFadeAndRaisesTheFriend)
{
    // A second copy built from the same definition is never opened, so its foreground keeps the
    // resting position that the risen one is compared with.
    Qor2::SmartPtr<Qor2::GameNode> reference
        = dynamic_cast<Qor2::GameNode*>(game->GetDataManager()->CreateDialog(GetParam().definition));
    ASSERT_TRUE(reference);
    const Qor2::GameNode* placed = reference->FindChild("PAUSE_FOREGROUND", true);
    ASSERT_TRUE(placed);

    DialogFriend* pause = Open();
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->GetDisableSound(), GetParam().silences);
    EXPECT_TRUE(Played(DialogFriend::kPauseSound));
    EXPECT_EQ(MusicTarget(), GetParam().silences ? 0.0f : 1.0f) << "the music fades out when the game falls silent";
    auto* foreground = dynamic_cast<Qor2::Sprite*>(pause->FindChild("PAUSE_FOREGROUND", true));
    ASSERT_TRUE(foreground);
    EXPECT_FLOAT_EQ(foreground->GetY(), foreground->GetHeight() * 0.5f + 600.0f) << "below the screen";

    // The fade-in takes 100 ms, the silence comes 100 ms after it.
    Frames(8);
    // The silence is due at 200 ms, so the checks at 160 and 240 ms lie on either side of it.
    EXPECT_FALSE(Sound().IsMuted()) << "160 ms";
    Frames(4);
    EXPECT_EQ(Sound().IsMuted(), GetParam().silences) << "240 ms";
    Frames(10);
    EXPECT_FLOAT_EQ(foreground->GetY(), placed->GetY()) << "risen into place";
    EXPECT_FLOAT_EQ(foreground->GetX(), placed->GetX());
}

TEST_P(PauseDialog, AClickAnywhereOnItResumes)
{
    DialogFriend* pause = Open();
    ASSERT_TRUE(pause);
    Frames(20);
    // The point is given in the dialog's own coordinates, near its corner, and converted because
    // clicks take screen positions.
    const Qor2::Point_t<float> corner = pause->LocalToScreen(12.0f, 12.0f);
    Click(corner.x, corner.y);
    Frame();
    EXPECT_TRUE(Played(DialogFriend::kUnpauseSound));
    EXPECT_FALSE(Sound().IsMuted());
    EXPECT_EQ(MusicTarget(), 1.0f);
    EXPECT_TRUE(Sound().GetCurrentMusic()->IsOpen());
    EXPECT_TRUE(pause->IsFadingOut());
    Frames(10);
    EXPECT_FALSE(scene->FindDialog(GetParam().definition));
}

TEST_P(PauseDialog, AResumeBeforeTheSilenceKeepsTheSound)
{
    DialogFriend* pause = Open();
    ASSERT_TRUE(pause);
    // Resumes before a single frame has run. The 20 frames that follow make 400 ms, well past the
    // 200 ms at which the silence would have come.
    DialogFriend::OnResume(static_cast<Qor2::GameNode*>(pause), nullptr);
    Frames(20);
    EXPECT_FALSE(Sound().IsMuted());
    EXPECT_FALSE(scene->FindDialog(GetParam().definition));
}

INSTANTIATE_TEST_SUITE_P(Friends, PauseDialog,
    ::testing::Values(PauseCase { "DIALOG_STAR", true }, PauseCase { "DIALOG_FIREFLY", false }),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.definition); });

} // namespace
