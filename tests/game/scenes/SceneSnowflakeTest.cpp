/*
 * Checks the snowflake cut-scene from both ways in and through to the introductory day. Coming
 * from the loading scene it takes over a flying snowflake, the snow and the music; coming from the
 * menu it makes its own snow and fades the old music first. Dorvain's pictures are then followed
 * frame by frame until the scene switches. Further tests replace the lists of durations with
 * short, empty or huge ones. These lists, like the objects handed over, have to be in place before
 * the scene is entered.
 */
#include "tests/game/scenes/StartupScenesTestSupport.h"

#include "engine/core/BasicProperties.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/SceneSnowflake.h"
#include "game/shell/FactoryObjects.h"

#include <cstdint>
#include <vector>

namespace {

using StartupTesting::StartupFixture;

class CutSceneFixture : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The cut-scene's section is loaded up front, so its images and blueprints are ready when
        // a test enters the scene.
        Resources().LoadSection(SceneSnowflake::kSection);
        Resources().WaitForLoading();
    }

    SceneSnowflake* CutScene() { return SceneOf<SceneSnowflake>("SCENE_SNOWFLAKE"); }

    // Counts direct children only and skips those already marked for removal, so an emitter on its
    // way out is not taken for a second one.
    int32_t EffectsIn(Qor2::GameNode& node)
    {
        int32_t effects = 0;
        for (Qor2::GameNode* child = node.GetFirstChild(); child; child = child->GetNextSibling())
            effects += dynamic_cast<Qor2::ParticleEffect*>(child) && !child->IsObsolete() ? 1 : 0;
        return effects;
    }

    // Dorvain's pictures in the order they showed, until the scene has
    // switched to the introductory day (or 60 s of frames).
    std::vector<std::string> RunToTheIntroductoryDay()
    {
        std::vector<std::string> frames;
        RunUntil(
            [&] {
                const std::string& shown = CutScene()->GetCharacterImageName();
                // Repeats in a row are recorded once, since a picture usually lasts several
                // frames. Hidden pictures are left out, so the list starts when Dorvain appears.
                if (CutScene()->GetCharacter()->IsVisible() && (frames.empty() || frames.back() != shown))
                    frames.push_back(shown);
                return CurrentSceneName() == "SCENE_GAME_INTRO";
            },
            60000);
        return frames;
    }

    // Stores a list of durations under the given name in the basic properties, in place of the
    // sample data. An empty list is allowed.
    void SetDurations(const char* name, const std::vector<int32_t>& durations)
    {
        auto vector = boost::make_shared<Qor2::PropertyVector>(name);
        for (int32_t duration : durations)
            vector->AddValue(new Qor2::PropertyValue("", std::to_string(duration), false));
        game->GetBasicProperties()->Store(vector);
    }
};

TEST_F(CutSceneFixture, FromTheLoadingSceneItContinuesTheSnowflakeSnowAndMusic)
{
    // What the title leaves behind: a flying snowflake, the snow, its music.
    auto* snowflake = new Qor2::Sprite(400.0f, -50.0f, 10.0f, 10.0f);
    Qor2::ParticleEffect* emitter = CreateBlueprintOf<Qor2::ParticleEffect>("PARTICLE_SNOW_INTRO");
    ASSERT_TRUE(emitter);
    // Both objects start as children of the loading scene, so the parent checks below prove that
    // they really moved.
    Scenes().FindScene("SCENE_LOAD")->AddChild(snowflake);
    Scenes().FindScene("SCENE_LOAD")->AddChild(emitter);
    emitter->Play();
    game->GetSoundManager()->PlayMusic(Music("MUSIC_INTRO2"), false, Qor2::kMusicModeOnce);
    // Must come before entry: the scene then finds the objects waiting and makes none of its own.
    CutScene()->TakeOver(snowflake, emitter);
    Enter("SCENE_SNOWFLAKE");
    EXPECT_EQ(snowflake->GetParent(), CutScene());
    EXPECT_EQ(emitter->GetParent(), CutScene());
    EXPECT_EQ(EffectsIn(*CutScene()), 1) << "no second emitter";
    EXPECT_EQ(CutScene()->FindChild("SNOWFLAKE", false), nullptr) << "no second snowflake";
    EXPECT_FLOAT_EQ(CurrentMusic()->m_TargetVolume, 1.0f) << "the music is not faded";
    // 150 frames of 20 ms are 3000 ms, well past the 1920 ms by which the other way in has changed
    // the music.
    Frames(150);
    EXPECT_EQ(CurrentMusic(), Music("MUSIC_INTRO2"));
    EXPECT_FLOAT_EQ(CurrentMusic()->m_CurrentVolume, 1.0f);
}

TEST_F(CutSceneFixture, FromTheMenuItFadesTheMusicThenStartsSnowAndItsOwnMusic)
{
    game->GetSoundManager()->PlayMusic(Music("MUSIC_INTRO1"), false, Qor2::kMusicModeOnce);
    Enter("SCENE_SNOWFLAKE");
    ASSERT_TRUE(CutScene()->GetSnowflake());
    ASSERT_TRUE(CutScene()->GetSnowEmitter());
    EXPECT_EQ(CutScene()->GetSnowflake()->GetName(), "SNOWFLAKE");
    EXPECT_FLOAT_EQ(CurrentMusic()->m_TargetVolume, 0.0f) << "the menu's music fades";
    // Enter ran the first frame (20 ms); activation was at its start.
    Frames(68);
    EXPECT_FALSE(CutScene()->GetSnowEmitter()->IsPlaying()) << "1380 ms";
    Frames(2);
    EXPECT_TRUE(CutScene()->GetSnowEmitter()->IsPlaying()) << "1420 ms";
    Frames(22);
    EXPECT_EQ(CurrentMusic(), Music("MUSIC_INTRO1")) << "1860 ms";
    Frames(3);
    EXPECT_EQ(CurrentMusic(), Music("MUSIC_INTRO2")) << "1920 ms";
    // The fade lowered this track's target to 0. Without the reset, the track would keep that
    // target the next time it was wanted.
    EXPECT_FLOAT_EQ(Music("MUSIC_INTRO1")->m_TargetVolume, 1.0f) << "set back to full before the switch";
}

TEST_F(CutSceneFixture, DorvainsFramesRunThroughThePhasesAndTheProfileIsReadyForTheIntroductoryDay)
{
    // Values that differ from the expected 99 and 0, so the checks below prove that the cut-scene
    // writes both.
    Player()->SetCurrentRestaurantIndex(2);
    Player()->SetCurrentDayIndex(4);
    Enter("SCENE_SNOWFLAKE");
    const std::vector<std::string> frames = RunToTheIntroductoryDay();
    // Sample data: four landing, three front, three then three smiling times.
    const std::vector<std::string> expected
        = { "DORVAIN_0_0", "DORVAIN_0_1", "DORVAIN_0_2", "DORVAIN_0_3", "DORVAIN_1_0", "DORVAIN_1_1", "DORVAIN_1_2",
              "DORVAIN_2_0", "DORVAIN_2_1", "DORVAIN_2_2", "DORVAIN_2_3", "DORVAIN_2_4" };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(CurrentSceneName(), "SCENE_GAME_INTRO");
    EXPECT_EQ(Player()->GetCurrentRestaurantIndex(), 99);
    EXPECT_EQ(Player()->GetCurrentDayIndex(), 0);
    // The scene must forget its snowflake on leaving and let its section be unloaded, so neither
    // outlasts the visit.
    EXPECT_EQ(CutScene()->GetSnowflake(), nullptr) << "dropped when left";
    EXPECT_FALSE(Resources().GetSection(SceneSnowflake::kSection)->IsLoaded());
}

// One row that replaces a single list of durations; the other phases keep their sample times.
struct ShortCase {
    const char* name;
    const char* vector;
    std::vector<int32_t> durations;
};

class CutSceneShortData : public CutSceneFixture, public ::testing::WithParamInterface<ShortCase> { };

TEST_P(CutSceneShortData, StillReachesTheIntroductoryDay)
{
    SetDurations(GetParam().vector, GetParam().durations);
    Enter("SCENE_SNOWFLAKE");
    // The pictures are not compared here. The run gives up after 60000 ms, so a phase that hangs
    // on a short list shows up as the wrong current scene.
    RunToTheIntroductoryDay();
    EXPECT_EQ(CurrentSceneName(), "SCENE_GAME_INTRO");
}

const ShortCase kShortCases[] = {
    { "OneLandingTime", "SNOWFLAKE_LAND_DURATIONS", { 300 } },
    { "NoLandingTimes", "SNOWFLAKE_LAND_DURATIONS", {} },
    { "NoFrontTimes", "DORVIAN_FRONT_DURATIONS", {} },
    { "NoSecondSmileTimes", "DORVIAN_SMILING_DURATIONS_2", {} },
};

INSTANTIATE_TEST_SUITE_P(Durations, CutSceneShortData, ::testing::ValuesIn(kShortCases),
    [](const ::testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });

// One row per phase with long times, and the picture on which that phase must stay.
struct LongCase {
    const char* name;
    const char* vector;
    const char* firstFrame;
};

class CutSceneLongData : public CutSceneFixture, public ::testing::WithParamInterface<LongCase> { };

// Times as long as the clock can count add up without overflowing: the
// phase shows its first frame and stays on it.
TEST_P(CutSceneLongData, ShowsThePhasesFirstFrameAndStaysOnIt)
{
    // Two such times add up to 4294967294, beyond the 32-bit range. A sum that wrapped to a
    // negative number would look already passed and skip ahead.
    SetDurations(GetParam().vector, { INT32_MAX, INT32_MAX, 500 });
    Enter("SCENE_SNOWFLAKE");
    const std::string frame = GetParam().firstFrame;
    ASSERT_TRUE(RunUntil(
        [&] { return CutScene()->GetCharacter()->IsVisible() && CutScene()->GetCharacterImageName() == frame; },
        60000));
    // One long step of 1000 ms is tiny against a first time of 2147483647 ms, so the picture may
    // not change.
    Frame(1000);
    EXPECT_EQ(CutScene()->GetCharacterImageName(), frame);
    EXPECT_EQ(CurrentSceneName(), "SCENE_SNOWFLAKE");
}

const LongCase kLongCases[] = {
    { "LongLandingTimes", "SNOWFLAKE_LAND_DURATIONS", "DORVAIN_0_0" },
    { "LongFrontTimes", "DORVIAN_FRONT_DURATIONS", "DORVAIN_1_0" },
};

INSTANTIATE_TEST_SUITE_P(Durations, CutSceneLongData, ::testing::ValuesIn(kLongCases),
    [](const ::testing::TestParamInfo<LongCase>& info) { return std::string(info.param.name); });

} // namespace
