/*
 * Checks the loading scene: which section it queues and where it leads for a player who has or has
 * not seen the intro, how its bar measures progress, and how its title, snow and cursor behave. A
 * test typically sets the player's flag, holds or loads a section, enters the scene and runs
 * frames. Held sections stay unloaded until a gate flag opens, so the waiting state can be
 * examined without racing the loader. Continue queues the following scene, and the next frame
 * makes it current.
 */
#include "tests/game/scenes/StartupScenesTestSupport.h"

#include "engine/graphics/GameWindow.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/SceneLoad.h"
#include "game/scenes/SceneSelection.h"
#include "game/scenes/SceneSnowflake.h"
#include "game/shell/GameScenes.h"

namespace {

using StartupTesting::StartupFixture;

// Adds shorthand for the scenes under test. They are looked up by key on each call, so no test
// keeps a pointer to a scene that has since been removed.
class LoadFixture : public StartupFixture {
protected:
    void TearDown() override
    {
        // Opened before the base class tears down, so that a part still held by this flag can
        // finish loading even when a test stopped early.
        m_SecondOpen = true;
        StartupFixture::TearDown();
    }

    SceneLoad* Load() { return SceneOf<SceneLoad>("SCENE_LOAD"); }
    SceneSnowflake* CutScene() { return SceneOf<SceneSnowflake>("SCENE_SNOWFLAKE"); }

    // An empty string means that no scene is queued. The title timing loop runs for as long as it
    // gets one.
    std::string RequestedScene()
    {
        Qor2::Scene* next = Scenes().GetNextScene();
        return next ? next->GetName() : std::string();
    }

    // Both possible next sections wait for the gate.
    void HoldNextSections()
    {
        // Two parts, none of them loaded in advance, so the section stays incomplete until
        // m_GateOpen is set.
        HoldSection("scenesnowflake", 2, 0);
        HoldSection("sceneselection", 2, 0);
    }

    // The bar is revealed through a clip polygon. Without a clip the whole bar shows and the
    // result is -1, which keeps that state apart from 0, a clip of no width.
    float BarWidth()
    {
        Qor2::PolygonF* clip = Load()->GetProgressBar()->GetClipPolygon();
        return clip ? clip->GetBounds().width : -1.0f;
    }

    // Separate from m_GateOpen, so that one part can be released while another stays held.
    std::atomic<bool> m_SecondOpen { false };
};

// One row per state of the intro flag: the section that must be queued and the scene that must
// follow.
struct IntroCase {
    const char* name;
    bool seen;
    const char* section;
    const char* next;
};

class LoadByIntro : public LoadFixture, public ::testing::WithParamInterface<IntroCase> { };

TEST_P(LoadByIntro, QueuesTheNextScenesSectionAndContinuesThere)
{
    // The flag has to be set before the scene is entered, because it decides which section gets
    // queued.
    Player()->m_SeenIntro = GetParam().seen;
    HoldNextSections();
    Enter("SCENE_LOAD");
    ASSERT_TRUE(Load());
    EXPECT_FALSE(Resources().GetSection(GetParam().section)->IsLoaded());
    EXPECT_FALSE(Resources().IsLoadingDone());
    EXPECT_EQ(SceneLoad::NextSection(), GetParam().section);
    m_GateOpen = true;
    ASSERT_TRUE(RunUntil([this] { return Load()->HasTitleStarted(); }, 5000));
    EXPECT_EQ(Load()->GetSnowflake() != nullptr, !GetParam().seen);
    EXPECT_EQ(Load()->GetSnowEmitter() != nullptr, !GetParam().seen);
    // Both pointers are taken before Continue, which passes the objects to the cut-scene.
    // Comparing them afterwards shows that the same objects moved and no copies were made.
    Qor2::Sprite* snowflake = Load()->GetSnowflake();
    Qor2::ParticleEffect* emitter = Load()->GetSnowEmitter();
    Load()->Continue();
    EXPECT_EQ(RequestedScene(), GetParam().next);
    if (!GetParam().seen) {
        EXPECT_EQ(CutScene()->GetSnowflake(), snowflake) << "handed over";
        EXPECT_EQ(CutScene()->GetSnowEmitter(), emitter);
    }
    // Continue has only queued the scene so far; this frame carries out the switch.
    Frame();
    EXPECT_EQ(CurrentSceneName(), GetParam().next);
}

const IntroCase kIntroCases[] = {
    { "IntroNotSeen", false, "scenesnowflake", "SCENE_SNOWFLAKE" },
    { "IntroSeen", true, "sceneselection", "SCENE_SELECTION" },
};

INSTANTIATE_TEST_SUITE_P(Player, LoadByIntro, ::testing::ValuesIn(kIntroCases),
    [](const ::testing::TestParamInfo<IntroCase>& info) { return std::string(info.param.name); });

// The sample main menu in place of the fixture's stand-in: a player who saw
// the intro arrives in it with its room intro, once; one who did not goes to
// the cut-scene and leaves the menu's flag alone.
class LoadIntoTheMenu : public LoadFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        LoadFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be checked here before the game is used.
        if (HasFatalFailure())
            return;
        Scenes().RemoveScene(Scenes().FindScene("SCENE_SELECTION"));
        menu = dynamic_cast<SceneSelection*>(Scenes().CreateScene("SCENE_SELECTION", std::string()));
        ASSERT_TRUE(menu);
        g_SceneSelection = menu;
    }

    void TearDown() override
    {
        // Cleared before the base class takes the scenes down, so the global never points at a
        // destroyed menu.
        g_SceneSelection = nullptr;
        LoadFixture::TearDown();
    }

    SceneSelection* menu = nullptr;
};

TEST_P(LoadIntoTheMenu, PlaysTheMenusRoomIntroOnlyForAPlayerWhoSawTheIntro)
{
    const bool seen = GetParam();
    Player()->m_SeenIntro = seen;
    // With the section already loaded there is nothing to wait for, and Continue can be called
    // straight after entry.
    Resources().LoadSection(SceneLoad::NextSection());
    Resources().WaitForLoading();
    Enter("SCENE_LOAD");
    Load()->Continue();
    EXPECT_EQ(menu->GetPlayRoomIntro(), seen);
    if (!seen)
        return;
    // The frame that enters the menu also uses up the flag, so a later visit would not repeat the
    // room intro.
    Frame();
    ASSERT_EQ(CurrentSceneName(), "SCENE_SELECTION");
    EXPECT_FALSE(menu->GetPlayRoomIntro()) << "played once";
    EXPECT_FALSE(menu->IsClickable()) << "the room arrives first";
}

INSTANTIATE_TEST_SUITE_P(Intro, LoadIntoTheMenu, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Seen" : "NotSeen"); });

TEST_F(LoadFixture, SetsUpCursorsRemovesTheSplashAndWaitsWithTheWaitCursor)
{
    HoldNextSections();
    Enter("SCENE_LOAD");
    EXPECT_EQ(Scenes().FindScene("SCENE_SPLASH"), nullptr);
    EXPECT_EQ(Resources().GetSection("splash"), nullptr);
    Qor2::GameWindow& window = *game->GetGameWindow();
    EXPECT_EQ(window.GetTopCursorPriority(), SceneLoad::kWaitCursorId);
    EXPECT_TRUE(Load()->GetWaitCursor().IsActive());
    m_GateOpen = true;
    ASSERT_TRUE(RunUntil([this] { return Load()->HasTitleStarted(); }, 5000));
    EXPECT_FALSE(Load()->GetWaitCursor().IsActive());
    EXPECT_EQ(window.GetTopCursorPriority(), 0);
}

// Whatever was loaded at the first reading counts as zero. With one of three parts present the
// reading is 1/3, yet the bar starts at width 0.
TEST_F(LoadFixture, TheBarMeasuresOnlyWhatIsLoadedAfterTheFirstReading)
{
    // One of three parts is there before the scene starts.
    HoldSection("scenesnowflake", 3, 1);
    Enter("SCENE_LOAD");
    Frame();
    EXPECT_NEAR(Load()->GetLoadStartProgress(), 1.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(BarWidth(), 0.0f) << "starts empty";
    EXPECT_FALSE(Load()->HasTitleStarted());
    m_GateOpen = true;
    ASSERT_TRUE(RunUntil([this] { return Load()->HasTitleStarted(); }, 5000));
    EXPECT_EQ(Load()->GetProgressBar()->GetClipPolygon(), nullptr) << "the whole bar shows as it fades";
}

TEST_F(LoadFixture, HalfOfWhatWasMissingFillsHalfTheBar)
{
    // The middle part loads on its own; the last waits.
    auto section = boost::make_shared<Qor2::ResourceSection>("scenesnowflake");
    // Loaded by hand before the scene starts, so this part belongs to the starting reading and
    // adds nothing to the bar.
    auto first = boost::make_shared<StartupTesting::GateResource>(m_AlwaysOpen);
    first->Load();
    section->AddResource("FIRST", first);
    section->AddResource("SECOND", boost::make_shared<StartupTesting::GateResource>(m_SecondOpen));
    section->AddResource("THIRD", boost::make_shared<StartupTesting::GateResource>(m_GateOpen));
    Resources().AddSection(section);
    Enter("SCENE_LOAD");
    Frame();
    m_SecondOpen = true;
    // Two of three parts give 0.667, the first value above 0.6. From a start of 0.333 the bar
    // fills (0.667 - 0.333) / (1 - 0.333) = 0.5 of its width.
    ASSERT_TRUE(RunUntil([this] { return Resources().GetLoadProgress() > 0.6f; }, 5000, 1));
    // One more frame lets the bar take up the new progress before it is measured.
    Frame();
    EXPECT_NEAR(BarWidth(), Load()->GetProgressBar()->GetWidth() * 0.5f, 0.5f);
}

TEST_F(LoadFixture, AnAlreadyLoadedSectionStartsTheTitleAtOnce)
{
    Resources().LoadSection("scenesnowflake");
    Resources().WaitForLoading();
    Enter("SCENE_LOAD");
    EXPECT_TRUE(Load()->HasTitleStarted());
    // A negative value marks that no starting progress was ever read.
    EXPECT_LT(Load()->GetLoadStartProgress(), 0.0f) << "no reading was needed";
}

TEST_F(LoadFixture, ThePartnerLogoContinuesBeforeLoadingEnds)
{
    Player()->m_SeenIntro = true;
    HoldNextSections();
    Enter("SCENE_LOAD");
    auto* logo = dynamic_cast<Qor2::Sprite*>(Load()->FindChild("PARTNER_LOGO", true));
    ASSERT_TRUE(logo) << "from properties/partners.xml";
    // The gate stays closed for the whole test, so only the click can move the scene on. The first
    // frame queues the menu and the second enters it.
    ClickOn(*logo);
    Frame();
    EXPECT_EQ(RequestedScene(), "SCENE_SELECTION");
    Frame();
    EXPECT_EQ(CurrentSceneName(), "SCENE_SELECTION");
    EXPECT_FALSE(Load()->HasTitleStarted());
}

// The title on the fake clock: the background starts its pan when the third
// word's trail ends, and Continue follows 9000 ms later.
class TitleTiming : public LoadFixture, public ::testing::WithParamInterface<bool> { };

TEST_P(TitleTiming, ContinuesNineSecondsAfterThePanStarts)
{
    Player()->m_SeenIntro = GetParam();
    Resources().LoadSection(SceneLoad::NextSection());
    Resources().WaitForLoading();
    Enter("SCENE_LOAD");
    ASSERT_TRUE(Load()->HasTitleStarted());
    Qor2::GameNode* background = Load()->FindChild("BACKGROUND", true);
    ASSERT_TRUE(background);
    int32_t elapsed = 0;
    int32_t panStart = -1;
    int32_t snowflakeStart = -1;
    // The limit of 60000 ms of fake time ends the loop if Continue never comes. Both start times
    // stay at -1 until their event is first seen.
    while (RequestedScene().empty() && elapsed < 60000) {
        // At 20 ms a frame the frame limiter (60 per second) never sleeps.
        Frame(20);
        elapsed += 20;
        // The background moves upwards, so the first negative y marks the start of the pan.
        if (panStart < 0 && background->GetY() < 0.0f)
            panStart = elapsed;
        if (snowflakeStart < 0 && Load()->IsSnowflakeFlying())
            snowflakeStart = elapsed;
    }
    ASSERT_GT(panStart, 0);
    // Within two frames: a delay that ends hands the rest of its frame on.
    EXPECT_NEAR(elapsed - panStart, 9000, 40);
    EXPECT_EQ(RequestedScene(), GetParam() ? "SCENE_SELECTION" : "SCENE_SNOWFLAKE");
    if (GetParam()) {
        EXPECT_EQ(snowflakeStart, -1) << "no start_snowflake";
    } else {
        // The snowflake sets off halfway through the 9000 ms, again give or take two frames of 20
        // ms.
        EXPECT_NEAR(snowflakeStart - panStart, 4500, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Intro, TitleTiming, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Seen" : "NotSeen"); });

TEST_F(LoadFixture, FallingFlakesAreNeverScaledAwayAndFadeInTheirLastSecond)
{
    Resources().LoadSection(SceneLoad::NextSection());
    Resources().WaitForLoading();
    Enter("SCENE_LOAD");
    Qor2::Sprite* clip = Load()->GetSnowfallClip();
    ASSERT_TRUE(clip);
    int32_t flakes = 0;
    for (Qor2::GameNode* node = clip->GetFirstChild(); node; node = node->GetNextSibling(), ++flakes) {
        auto* flake = dynamic_cast<Qor2::Sprite*>(node);
        ASSERT_TRUE(flake);
        EXPECT_GT(flake->GetScaleX(), 0.0f);
        EXPECT_LE(flake->GetScaleX(), 0.7f);
        // Flakes that wait no time have begun to fall in the first frame.
        const auto& list = flake->GetModifiers();
        // Other modifiers may still stand before the fall, so the fall is searched for. Exactly
        // two must follow it: the delay before the fade and the fade itself.
        size_t at = 0;
        while (at < list.size() && !dynamic_cast<Qor2::ModifierLocationLine*>(list[at].Get()))
            ++at;
        ASSERT_EQ(list.size(), at + 3);
        auto* move = dynamic_cast<Qor2::ModifierLocationLine*>(list[at].Get());
        auto* beforeFade = dynamic_cast<Qor2::ModifierDelay*>(list[at + 1].Get());
        auto* fade = dynamic_cast<Qor2::ModifierAlpha*>(list[at + 2].Get());
        ASSERT_TRUE(move && beforeFade && fade);
        EXPECT_GE(move->GetDuration(), 5000);
        EXPECT_LT(move->GetDuration(), 8500);
        // The delay runs alongside the fall, so the fade ends together with it. For a fall of 6000
        // ms after 20 ms: 20 elapsed + 4980 of delay left + 1000 of fade = 6000.
        EXPECT_EQ(move->GetElapsed() + beforeFade->GetRemaining() + fade->GetDuration(), move->GetDuration());
        EXPECT_EQ(fade->GetDuration(), 1000);
        // The end of the fade removes the flake, so no separate cleanup is needed.
        EXPECT_TRUE(fade->HasOption(Qor2::MODIFIER_REMOVE_CLIENT));
    }
    EXPECT_EQ(flakes, SceneLoad::kFlakeCount);
}

} // namespace
