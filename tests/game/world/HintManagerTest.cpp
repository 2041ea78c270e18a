// Hints over the sample data: windows that queue and pause the day, hints
// spent while they cannot show, and arrows over game sprites.
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/core/PlayerManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/world/DialogHint.h"
#include "game/world/B2Sprite.h"
#include "game/world/HintManager.h"

#include <algorithm>

namespace {

// Brings up a whole running day, since hints depend on the current player, the playing scene and
// the manager that the game's start makes. Tests open hints through g_HintManager and read the
// outcome from the scene's dialog and the player's list of spent hints.
class HintManagerTest : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    void SetUp() override
    {
        GameDialogWithSoundFixture::SetUp();
        // The player has to be current before the fixture reads it back, and the tests then watch
        // this same player's settings and spent hints.
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        player = GetCurrentPlayer();
        ASSERT_NE(player, nullptr);
        career = day.EnterScene(game->GetSceneManager(), [this] { Frame(); });
        // The day-start sign opens the restaurant once it has gone.
        ASSERT_TRUE(day.OpenRestaurant([this] { Frame(); }, 20));
        // The game's start makes the run's hint manager.
        game->StartGame();
        ASSERT_TRUE(g_HintManager);
        // Confirm allows ten frames for each fade, so the fade time is set to a known short value.
        SetFadeTime(100);
    }

    void TearDown() override
    {
        // The scene pointer is dropped before the base shuts the game down, as it does not own the
        // scene. The day's singletons are released last, after the check that the hint manager has
        // gone.
        career = nullptr;
        GameDialogWithSoundFixture::TearDown();
        EXPECT_FALSE(g_HintManager) << "the game's shutdown lets go of it";
        TestSupport::ReleaseDaySingletons();
    }

    // Looks the dialog up afresh on each call, so it gives null once the window has closed and the
    // new window when a queued hint has followed.
    DialogHint* OpenWindow() const { return dynamic_cast<DialogHint*>(career->FindDialog("DIALOG_HINT")); }

    // Faded in, OK clicked, faded out and closed.
    void Confirm(DialogHint& hint)
    {
        // The button is clicked only after the fade in. After the second wait the window counts as
        // closed, so callers fetch the next one with OpenWindow instead of using the old
        // reference.
        Frames(10);
        ClickOn(*dynamic_cast<Qor2::Button*>(hint.FindChild("BUTTON_OK", true)));
        Frames(10);
    }

    bool NeverShows(int32_t hint) const
    {
        const std::vector<int32_t>& never = player->GetNeverShowHints();
        return std::find(never.begin(), never.end(), hint) != never.end();
    }

    BrunchleyPlayer* player = nullptr;
    TestSupport::PlayingDay day;
    SceneGameCareer* career = nullptr;
};

TEST_F(HintManagerTest, ASecondHintWaitsForTheFirstToCloseAndTheDayPausesMeanwhile)
{
    DialogHint* first = g_HintManager->OpenHint(4, -1.0f, -1.0f, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetHintId(), 4);
    EXPECT_EQ(dynamic_cast<Qor2::Label*>(first->FindChild("LABEL_HEADER", true))->GetText(), "Guests at the tables");
    EXPECT_TRUE(first->IsModal());
    EXPECT_FALSE(career->IsPlaying());
    // A channel of 0 or more means that the sound is playing; a stopped one reads -1.
    EXPECT_GE(FindGameSound("SOUND_HINT_OPEN", "default")->GetChannel(), 0);

    // While hint 4 is open the call returns null and queues hint 5. The second request adds
    // nothing: the queue holds a single 5.
    EXPECT_EQ(g_HintManager->OpenHint(5, 100.0f, 100.0f, false), nullptr);
    EXPECT_EQ(g_HintManager->OpenHint(5, 100.0f, 100.0f, false), nullptr);
    EXPECT_EQ(g_HintManager->GetPendingHints(), std::vector<int32_t> { 5 });

    // Closing the first window is enough to open the queued one; the test makes no further
    // OpenHint call.
    Confirm(*first);
    DialogHint* second = OpenWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetHintId(), 5);
    EXPECT_TRUE(g_HintManager->GetPendingHints().empty());
    EXPECT_FALSE(career->IsPlaying()) << "the next hint pauses the day again";
    EXPECT_TRUE(NeverShows(4)) << "a confirmed hint is not shown again";

    // With the queue empty, this close opens nothing and play resumes. After the first close the
    // day was paused again by hint 5.
    Confirm(*second);
    EXPECT_EQ(OpenWindow(), nullptr);
    EXPECT_TRUE(career->IsPlaying());
    EXPECT_TRUE(NeverShows(5));
}

TEST_F(HintManagerTest, AHintThatMayNotShowNowIsSpent)
{
    // A refused hint is entered in the player's list just like a confirmed one, so the same call
    // fails again after hints are switched back on.
    player->m_ShowHints = false;
    EXPECT_EQ(g_HintManager->OpenHint(6, -1.0f, -1.0f, false), nullptr);
    EXPECT_TRUE(NeverShows(6));
    player->m_ShowHints = true;
    EXPECT_EQ(g_HintManager->OpenHint(6, -1.0f, -1.0f, false), nullptr) << "switching hints on does not bring it back";

    // A scene that is not playing is a second ground for refusal, and it spends the hint too. The
    // forced flag gets past this one.
    career->SetPlaying(false);
    EXPECT_EQ(g_HintManager->OpenHint(7, -1.0f, -1.0f, false), nullptr);
    EXPECT_TRUE(NeverShows(7));
    DialogHint* forced = g_HintManager->OpenHint(3, 470.0f, 580.0f, true);
    ASSERT_NE(forced, nullptr) << "forced, a hint opens outside play";
    EXPECT_FALSE(forced->IsModal()) << "hint 3 lets the scene behind it take input";
}

TEST_F(HintManagerTest, AHintTheTextsLackOpensEmptyAndIsLogged)
{
    // A missing text does not stop the window: it opens with an empty label, and the log names the
    // hint's number.
    DialogHint* hint = g_HintManager->OpenHint(200, -1.0f, -1.0f, false);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(dynamic_cast<Qor2::Label*>(hint->FindChild("LABEL_TEXT", true))->GetText(), "");
    EXPECT_TRUE(LogContains("hint 200")) << m_Log;
}

// One screen point and the corner expected for it. The corner is the point plus widths times the
// dialog's width plus offsetX, and likewise for the height. At (700, 50) that gives 700 - width +
// 10 and 50 - 10 = 40.
struct PlacementCase {
    const char* label;
    float x;
    float y;
    // The dialog's corner from the point, in dialog widths and heights and
    // the arrow offset (10).
    float widths;
    float heights;
    float offsetX;
    float offsetY;
};

class HintPlacement : public HintManagerTest, public ::testing::WithParamInterface<PlacementCase> { };

TEST_P(HintPlacement, TheWindowReachesFromThePointTowardTheMiddle)
{
    const PlacementCase& row = GetParam();
    DialogHint* hint = g_HintManager->OpenHint(8, row.x, row.y, false);
    ASSERT_NE(hint, nullptr);
    // The dialog's own size enters the sum, so the rows hold whatever size the window has.
    EXPECT_FLOAT_EQ(hint->GetX(), row.x + row.widths * hint->GetWidth() + row.offsetX);
    EXPECT_FLOAT_EQ(hint->GetY(), row.y + row.heights * hint->GetHeight() + row.offsetY);
}

// The first two rows pin the border on both axes. At 399 and 299 the window still opens right and
// down, its corner at (389, 289); from 400 and 300 on it opens left and up.
INSTANTIATE_TEST_SUITE_P(Hints, HintPlacement,
    ::testing::Values(PlacementCase { "TopLeft", 399.0f, 299.0f, 0.0f, 0.0f, -10.0f, -10.0f },
        PlacementCase { "BottomRightFromTheMiddleOn", 400.0f, 300.0f, -1.0f, -1.0f, 10.0f, 10.0f },
        PlacementCase { "TopRight", 700.0f, 50.0f, -1.0f, 0.0f, 10.0f, -10.0f }),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.label); });

TEST_F(HintManagerTest, AnArrowShowsOncePerHintAtTheGivenOffsets)
{
    Qor2::SmartPtr<B2Sprite> target(new B2Sprite());
    // Offsets other than 0 are set first, so that the zeros read back later must come from
    // PlaceArrow.
    target->SetOverheadX(30.0f);
    target->SetOverheadY(40.0f);
    HintManager::PlaceArrow(9, target.Get(), 0.0f, 0.0f);
    B2Sprite* arrow = target->GetOverhead();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetTag(), B2Sprite::kHintArrowTag);
    EXPECT_EQ(arrow->GetResourceImage(), game->GetResourceManager()->GetImage("INGAME_ARROW", "ingame"));
    EXPECT_FLOAT_EQ(target->GetOverheadX(), 0.0f);
    EXPECT_FLOAT_EQ(target->GetOverheadY(), 0.0f);
    EXPECT_TRUE(NeverShows(9));
    const boost::shared_ptr<DSound> sound = FindGameSound("SOUND_HINT_OPEN", "default");
    EXPECT_GE(sound->GetChannel(), 0);

    // Stopping the sound and taking the arrow off clears the traces of the first call. Whatever
    // shows up afterwards would come from the second one.
    sound->Stop();
    target->RemoveOverhead();
    HintManager::PlaceArrow(9, target.Get(), 0.0f, 0.0f);
    EXPECT_EQ(target->GetOverhead(), nullptr);
    EXPECT_EQ(sound->GetChannel(), -1) << "a spent arrow does not even sound";

    // A given offset of -1 is not taken as a position: the target's x stays at the 0 of the first
    // call, while y becomes 5.
    HintManager::PlaceArrow(10, target.Get(), -1.0f, 5.0f);
    EXPECT_FLOAT_EQ(target->GetOverheadX(), 0.0f);
    EXPECT_FLOAT_EQ(target->GetOverheadY(), 5.0f);
    // Without a target the call returns before the hint is spent, so hint 11 can still be shown
    // later.
    HintManager::PlaceArrow(11, nullptr, 0.0f, 0.0f);
    EXPECT_FALSE(NeverShows(11)) << "no target, no arrow";
}

} // namespace
