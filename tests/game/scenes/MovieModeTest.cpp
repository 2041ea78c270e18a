// Cut-scenes in the running day: the level's input, the skip button, the
// bars and covers, and the snowstorm's swing.
#include "tests/game/scenes/CareerDayTestSupport.h"

#include "engine/gui/Button.h"
#include "game/world/LevelInput.h"

#include <functional>
#include <regex>

namespace {

using CareerDayTesting::CareerDay;

// Drives a career day's scene frame by frame through movies, skips, covers and a snowstorm, and
// checks the state left after each. The tests start the day, queue scene steps, then advance time
// with Frame or RunUntil, because queued steps take effect only as frames run. Setup that the day
// reads while starting has to be done before Start. Expectations compare the level's input, its
// suspended layers, and the buttons and overlay nodes with what the day should be doing at that
// point.
class MovieMode : public CareerDay {
protected:
    // The condition is tested before each 20 ms frame, so one that already holds costs no time.
    // The default budget allows 500 frames, and the last return catches a condition that came true
    // in the final one.
    bool RunUntil(const std::function<bool()>& done, int32_t maxMs = 10000)
    {
        for (int32_t elapsed = 0; elapsed < maxMs; elapsed += 20) {
            if (done())
                return true;
            Frame(20);
        }
        return done();
    }

    bool LevelInput() const { return m_Scene->GetLevel()->GetInput()->IsInputActive(); }

    int32_t CountOverlay(const std::string& name) const
    {
        // Obsolete nodes can still be linked under the overlay, so they are left out and only live
        // bars count.
        int32_t count = 0;
        for (Qor2::GameNode* child = m_Scene->GetOverlayNode()->GetFirstChild(); child; child = child->GetNextSibling())
            count += !child->IsObsolete() && child->GetName() == name ? 1 : 0;
        return count;
    }

    // A day the player has gone past, so its cut-scenes can be skipped.
    void MakeReplay() { GetCurrentPlayer()->m_LastDayIdx = 5; }
};

TEST_F(MovieMode, TheLevelHearsNoInputDuringAMovieAndAfterItAsThePlayGoes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(LevelInput());
    m_Scene->QueueStartMovie(true, true, 3);
    EXPECT_TRUE(m_Scene->IsStartingMovie());
    ASSERT_TRUE(RunUntil([this] { return m_Scene->IsPlayingMovie(); })) << m_Log;
    EXPECT_FALSE(m_Scene->IsStartingMovie());
    EXPECT_FALSE(LevelInput());
    // The same two frames make the button clickable on a replayed day, so its absence here is not
    // a matter of waiting too briefly.
    Frame();
    Frame(400);
    EXPECT_FALSE(m_Scene->GetSkipButton()->IsClickable()) << "no skip on the furthest day";
    EXPECT_EQ(0.0f, m_Scene->GetSkipButton()->GetAlpha());

    m_Scene->QFinishMovie();
    ASSERT_TRUE(RunUntil([this] { return !m_Scene->IsPlayingMovie(); })) << m_Log;
    EXPECT_TRUE(LevelInput()) << "the day plays";
    EXPECT_FALSE(AnyLayerSuspended(*m_Scene->GetLevel()));
}

TEST_F(MovieMode, AMovieBeforeTheDayOpensLeavesTheLevelStandingAndDeaf)
{
    // Without a script of its own day 1 does not open.
    std::filesystem::remove(m_Data + "/scripts/restaurants/restaurant_0_day1.lua");
    ASSERT_NO_FATAL_FAILURE(Start(1));
    ASSERT_FALSE(m_Scene->IsPlaying());
    m_Scene->QueueStartMovie(false, true, 0);
    ASSERT_TRUE(RunUntil([this] { return m_Scene->IsPlayingMovie(); })) << m_Log;
    EXPECT_FALSE(AnyLayerSuspended(*m_Scene->GetLevel())) << "a movie plays in the running level";
    m_Scene->QFinishMovie();
    ASSERT_TRUE(RunUntil([this] { return !m_Scene->IsPlayingMovie(); }));
    // The end of a movie gives input back only to a day that is playing. This one never opened, so
    // the level goes deaf and its layers are suspended again.
    EXPECT_FALSE(LevelInput());
    EXPECT_TRUE(AnyLayerSuspended(*m_Scene->GetLevel()));
}

TEST_F(MovieMode, ASkipActsOnceAndRunsTheMovieOnToItsExit)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    MakeReplay();
    m_Scene->QueueStartMovie(true, true, 3);
    // The movie's own step: far longer than the test waits.
    m_Scene->QWait(200000);
    // The finish is queued behind the 200000 ms wait. The waits below allow 3000 ms at most, so
    // the movie can end in time only if the skip cuts that step short.
    m_Scene->QFinishMovie();
    ASSERT_TRUE(RunUntil([this] { return m_Scene->IsPlayingMovie(); })) << m_Log;
    Qor2::Button* skip = m_Scene->GetSkipButton();
    Frame();
    Frame(400);
    ASSERT_TRUE(skip->IsClickable()) << "a replayed day can skip";
    Frame(400);
    EXPECT_FLOAT_EQ(1.0f, skip->GetAlpha());

    // The handler is called directly, and twice without a frame between, so the second call meets
    // the first one's fade still attached.
    SceneGame::OnSkip(m_Scene, nullptr);
    EXPECT_TRUE(m_Scene->IsMovieSkipped());
    EXPECT_EQ(1, skip->GetTag());
    ASSERT_EQ(1u, skip->GetModifiers().size());
    // Keeping the pointer tells an untouched fade from a replacement, which a count of one could
    // not.
    Qor2::Modifier* fade = skip->GetModifiers().front().Get();
    SceneGame::OnSkip(m_Scene, nullptr);
    ASSERT_EQ(1u, skip->GetModifiers().size());
    EXPECT_EQ(fade, skip->GetModifiers().front().Get()) << "the second press does nothing";

    Frame();
    EXPECT_FALSE(m_Scene->IsMovieSkipped()) << "the queue reached the way out";
    ASSERT_TRUE(RunUntil([this] { return !m_Scene->IsPlayingMovie(); }, 3000)) << "the long wait was skipped";
    EXPECT_TRUE(LevelInput());
    EXPECT_FALSE(skip->IsClickable());
}

TEST_F(MovieMode, CoversAndBarsAreOneEachHoweverOftenAsked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_Scene->HideBlack(true);
    EXPECT_EQ(m_Scene->GetCover(), nullptr) << "nothing to hide";
    m_Scene->ShowBlack(false);
    Qor2::Sprite* cover = m_Scene->GetCover();
    m_Scene->ShowDark(true);
    EXPECT_EQ(cover, m_Scene->GetCover());
    EXPECT_EQ(1.0f, cover->GetAlpha());

    m_Scene->QueueStartMovie(false, true, 0);
    m_Scene->QueueStartMovie(false, true, 0);
    ASSERT_TRUE(RunUntil([this] { return m_Scene->IsPlayingMovie(); })) << m_Log;
    Frame(1000);
    EXPECT_EQ(1, CountOverlay("OVERLAY_MOVIE_T"));
    EXPECT_EQ(1, CountOverlay("OVERLAY_MOVIE_B"));
    EXPECT_FLOAT_EQ(600.0f - 60.0f, m_Scene->GetBottomBar()->GetY());

    m_Scene->SetShowTopBar(false);
    m_Scene->HideBars(false);
    EXPECT_EQ(m_Scene->GetTopBar(), nullptr);
    // HideBars also resets both flags to true, undoing the SetShowTopBar(false) above.
    EXPECT_TRUE(m_Scene->IsShowTopBar() && m_Scene->IsShowBottomBar());
    m_Scene->HideBlack(false);
    Frame();
    EXPECT_EQ(0, CountOverlay("OVERLAY_MOVIE_T"));
    EXPECT_EQ(m_Scene->GetCover(), nullptr);
    EXPECT_TRUE(m_Scene->GetMenuButton()->IsClickable()) << "the bars gave the button back to the play";
}

TEST_F(MovieMode, TheSnowstormSwingsNoFasterThanHalfASecond)
{
    const std::string path = m_Data + "/properties/scenes_game.xml";
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text was read in full before truncation, and the temporary stream closes at the end of
    // this statement, so the file is complete when Start runs. With 100 written here, the 500
    // expected below is the lower limit at work.
    std::ofstream(path, std::ios::trunc) << std::regex_replace(
        text, std::regex(R"(id="1_SNOWSTORM_FADE_TIME" value="\d+")"), R"(id="1_SNOWSTORM_FADE_TIME" value="100")");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(500, m_Scene->GetSnowStormFadeTime());
    m_Scene->StartSnowStormOverlay();
    m_Scene->StartSnowStormOverlay();
    Qor2::Sprite* storm = m_Scene->GetSnowStormOverlay();
    ASSERT_NE(storm, nullptr);
    EXPECT_FLOAT_EQ(0.4f, storm->GetAlpha());
    Frame(250);
    EXPECT_LT(storm->GetAlpha(), 0.6f);
    // Thirteen frames add 260 ms to the 250 already run, 510 in all, just past the 500 ms swing.
    // The tolerance of 0.02 takes up the overshoot.
    for (int32_t i = 0; i < 13; ++i)
        Frame(20);
    EXPECT_NEAR(0.6f, storm->GetAlpha(), 0.02f);
    for (int32_t i = 0; i < 25; ++i)
        Frame(20);
    EXPECT_NEAR(0.4f, storm->GetAlpha(), 0.02f) << "and back";
    m_Scene->FinishSnowStormOverlay();
    EXPECT_EQ(m_Scene->GetSnowStormOverlay(), nullptr);
    // The raw pointer does not keep the node alive, so it is read before another frame runs.
    EXPECT_TRUE(storm->IsObsolete());
}

} // namespace
