// The playing scene's pauses, quit question and developer cheats over the
// sample career day.
#include "tests/game/scenes/CareerDayTestSupport.h"

#include "engine/core/MessageSender.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "game/scenes/DayMusic.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/world/DialogHint.h"
#include "game/scenes/QuitQuestion.h"
#include "tests/support/RowNames.h"

namespace {

using CareerDayTesting::CareerDay;

// The career day with the restaurant open and a script that notes its pauses.
class PlayingScene : public CareerDay {
protected:
    // Starts the day and gives up when that failed or left no level. Only then does it define
    // onPause, so "pauses" holds what the script hears from here on: each call appends its
    // argument and a space, and a pause followed by a resume reads "true false ".
    void StartPlaying(int32_t day = 0)
    {
        // A fatal assertion only leaves the function it stands in, so the base class's start is
        // wrapped here and every test wraps StartPlaying in the same way.
        ASSERT_NO_FATAL_FAILURE(Start(day));
        ASSERT_NE(m_Scene->GetLevel(), nullptr) << m_Log;
        ASSERT_EQ(0,
            luaL_dostring(
                g_ScriptLuaState, "pauses = '' function onPause(on) pauses = pauses .. tostring(on) .. ' ' end"));
    }

    std::string Pauses() const { return Evaluate("pauses"); }
    Qor2::Dialog* Menu() const { return m_Scene->FindDialog(SceneGame::kMenuDialog); }
    // Reads through the level pointer, so it may be called only while the scene has a level.
    bool Standing() const { return AnyLayerSuspended(*m_Scene->GetLevel()); }

    // The message is a temporary that is gone once Send returns. A test that reads the payload
    // afterwards has to keep a message of its own, as the close request's test does.
    void SendMessage(int32_t id, Qor2::MessageData* payload)
    {
        m_Application->GetMessageSender()->Send(Qor2::Message(id, payload));
    }

    // Calls the cheat handler directly, with the typed extra character where a cheat takes one.
    // The result tells whether the id is known, not whether the cheat did anything: under an open
    // dialog it is still true.
    bool Cheat(SceneGame::CheatId id, const std::string& extra = std::string())
    {
        return SceneGame::OnCheat(m_Scene, id, extra);
    }

    // A reference into the current level's statistics, so tests can set the money outright. Ask
    // for it again after a restart, since the level is then a new one.
    int32_t& Money() { return m_Scene->GetLevel()->GetStatistics().m_Score; }
};

TEST_F(PlayingScene, ALostFocusOpensTheMenuAtTheNextUpdateAndClosingItResumes)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ASSERT_TRUE(m_Scene->IsPlaying());
    // Losing the focus only leaves a request. The menu is still missing on the next line and
    // appears with the frame after it.
    m_Window->SetActive(false);
    EXPECT_EQ(Menu(), nullptr);
    Frame();
    Qor2::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr) << m_Log;
    EXPECT_TRUE(m_Scene->IsPaused());
    EXPECT_FALSE(m_Scene->IsPlaying());
    EXPECT_TRUE(Standing());
    EXPECT_EQ("true ", Pauses());

    // Regaining the focus does not resume the day. Only closing the menu does, so the clock has to
    // read the same after another frame.
    m_Window->SetActive(true);
    const int32_t pausedAt = m_Scene->GetDayTime();
    Frame();
    EXPECT_EQ(pausedAt, m_Scene->GetDayTime()) << "the clock stands";
    // The scene's own handler is what takes the dialog away, lifts the pause and tells the script
    // onPause(false).
    m_Scene->OnDialogClosed(menu);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(m_Scene->IsPaused());
    EXPECT_TRUE(m_Scene->IsPlaying());
    EXPECT_FALSE(Standing());
    EXPECT_EQ("true false ", Pauses());
}

TEST_F(PlayingScene, DuringACutSceneOnlyALostFocusStandsAndTheMenuOpensAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // The flag is set by hand and no cut scene really runs; the scene goes by the flag alone.
    m_Scene->SetPlayingMovie(true);
    SceneGame::OnMenuButton(m_Scene, nullptr);
    Frame();
    EXPECT_FALSE(m_Scene->IsMenuRequested()) << "the button's press is dropped";

    // Unlike the button's press, the lost focus is remembered: the request outlasts both frames
    // and opens the menu in the first frame after the flag is cleared.
    m_Window->SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(m_Scene->IsMenuRequested());
    m_Scene->SetPlayingMovie(false);
    Frame();
    EXPECT_NE(Menu(), nullptr);
}

TEST_F(PlayingScene, AMenuRequestBeforeTheDayPlaysWaitsForIt)
{
    // Without a script of its own day 1 does not open.
    std::filesystem::remove(m_Data + "/scripts/restaurants/restaurant_0_day1.lua");
    ASSERT_NO_FATAL_FAILURE(StartPlaying(1));
    SceneGame::OnMenuButton(m_Scene, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(m_Scene->IsMenuRequested());
    // Does by hand what the removed script would have done. The sign still has to go as well,
    // hence OpenStore before the frame that may open the menu.
    m_Scene->StartGame();
    OpenStore();
    Frame();
    EXPECT_NE(Menu(), nullptr);
    // Opening the menu uses the request up, otherwise the menu would be asked for again after it
    // closes.
    EXPECT_FALSE(m_Scene->IsMenuRequested());
}

struct FullscreenCase {
    const char* name;
    bool buttonEnabled;
    bool levelStanding;
    // Compared with the menu request right after the message. No frame runs, so the dialog itself
    // is not there yet.
    bool opensMenu;
};

class FullscreenSwitch : public PlayingScene, public ::testing::WithParamInterface<FullscreenCase> { };

TEST_P(FullscreenSwitch, OpensTheMenuOnlyWithAnEnabledButtonAndARunningLevel)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ASSERT_NE(m_Scene->GetMenuButton(), nullptr);
    m_Scene->GetMenuButton()->SetEnabled(GetParam().buttonEnabled);
    if (GetParam().levelStanding)
        m_Scene->GetLevel()->SetLevelSuspended(true);
    // The message goes through the application's sender, so this also covers that the scene
    // listens for it.
    SendMessage(Qor2::MSG_FULLSCREEN_CHANGED, new Qor2::TemplateMessageData<bool>(true));
    EXPECT_EQ(GetParam().opensMenu, m_Scene->IsMenuRequested());
}

// Only the first row meets both conditions. Each of the others breaks just one, so a check dropped
// from the scene fails exactly one row.
INSTANTIATE_TEST_SUITE_P(PlayingScene, FullscreenSwitch,
    ::testing::Values(FullscreenCase { "RunningDay", true, false, true },
        FullscreenCase { "DisabledButton", false, false, false },
        FullscreenCase { "StandingLevel", true, true, false }),
    TestSupport::RowsNamedBy(&FullscreenCase::name));

TEST_F(PlayingScene, TwoHintsKeepTheDayPausedUntilTheLastCloses)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    Qor2::Dialog* first = OpenGameDialog<DialogHint>(m_Scene, SceneGame::kHintDialog, std::string(), false);
    Qor2::Dialog* second = OpenGameDialog<DialogHint>(m_Scene, SceneGame::kHintDialog, "SECOND_HINT", false);
    ASSERT_TRUE(first && second);
    // Both dialogs now carry the hint name, so when the first closes the scene still has a hint
    // standing under it.
    second->SetName(SceneGame::kHintDialog);
    // One pause for each hint. The script hears both, yet only a single resume once the last hint
    // is gone, which gives "true true false " at the end.
    m_Scene->PauseGame();
    m_Scene->PauseGame();
    EXPECT_FALSE(m_Scene->IsPaused()) << "a hint leaves the pause flag alone";

    m_Scene->OnHintClosed(first);
    EXPECT_FALSE(m_Scene->IsPlaying());
    EXPECT_TRUE(Standing());
    m_Scene->OnHintClosed(second);
    EXPECT_TRUE(m_Scene->IsPlaying());
    EXPECT_FALSE(Standing());
    EXPECT_EQ("true true false ", Pauses());
}

TEST_F(PlayingScene, TheWindowsCloseButtonPausesTheDayAndNoResumesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // The request starts out uncancelled and the scene answers by cancelling it. The message is a
    // named local so that the request can still be read after Send.
    auto* request = new Qor2::CancelMessage();
    const Qor2::Message message(Qor2::MSG_CLOSE_REQUEST, request);
    m_Application->GetMessageSender()->Send(message);
    EXPECT_TRUE(request->IsCancelled()) << "the window stays";
    ASSERT_NE(m_Scene->FindDialog(kQuitQuestionName), nullptr) << m_Log;
    EXPECT_TRUE(m_Scene->IsPaused());
    EXPECT_FALSE(m_Scene->IsPlaying());
    // A pause made by the quit question also suspends the main node, which the next test uses to
    // tell it from the menu's pause.
    EXPECT_TRUE(m_Scene->GetMainNode()->IsSuspended());
    EXPECT_EQ("true ", Pauses());
    // A second press asks nothing more and loses nothing of the day.
    EXPECT_TRUE(m_Scene->OnCloseRequest());
    EXPECT_EQ("true ", Pauses());

    // The handler behind the answer "no", called without a sender. It has to undo everything the
    // question did: the dialog, the pause flag, the main node and the level's layers.
    SceneGame::OnQuitCancelled(m_Scene, nullptr);
    EXPECT_EQ(m_Scene->FindDialog(kQuitQuestionName), nullptr);
    EXPECT_FALSE(m_Scene->IsPaused());
    EXPECT_TRUE(m_Scene->IsPlaying());
    EXPECT_FALSE(m_Scene->GetMainNode()->IsSuspended());
    EXPECT_FALSE(Standing());
    EXPECT_EQ("true false ", Pauses());
}

TEST_F(PlayingScene, ClosingWithTheMenuOpenAsksWithoutPausingAgainAndNoKeepsTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    SceneGame::OnMenuButton(m_Scene, nullptr);
    Frame();
    Qor2::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);

    EXPECT_TRUE(m_Scene->OnCloseRequest());
    ASSERT_NE(m_Scene->FindDialog(kQuitQuestionName), nullptr);
    EXPECT_FALSE(m_Scene->GetMainNode()->IsSuspended()) << "no second pause";
    // The question did not pause the day, so taking it back must not resume it: the menu stays the
    // same object, and the script has still heard only one "true ".
    SceneGame::OnQuitCancelled(m_Scene, nullptr);
    EXPECT_EQ(Menu(), menu);
    EXPECT_TRUE(m_Scene->IsPaused());
    EXPECT_TRUE(Standing());
    EXPECT_EQ("true ", Pauses());

    // The day it paused is the one the menu gives back.
    m_Scene->OnDialogClosed(menu);
    EXPECT_TRUE(m_Scene->IsPlaying());
}

TEST_F(PlayingScene, UnloadingWithoutALevelStillClearsEveryFlag)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // Takes the level away first. The flags set below are then left to the second unload, which
    // has no level to work on.
    m_Scene->UnloadDay();
    m_Scene->SetPlaying(true);
    m_Scene->SetStartingMovie(true);
    m_Scene->SetPlayingMovie(true);
    m_Scene->SetMovieSkipped(true);
    m_Scene->SetQueuedDialog("DIALOG_STAR");
    m_Scene->FinishGame();
    SceneGame::OnMenuButton(m_Scene, nullptr);
    m_Scene->UnloadDay();
    // One flag left standing is enough to fail the whole expression.
    EXPECT_FALSE(m_Scene->IsPlaying() || m_Scene->IsStartingMovie() || m_Scene->IsPlayingMovie()
        || m_Scene->IsMovieSkipped() || m_Scene->IsGameFinished() || m_Scene->IsMenuRequested());
    EXPECT_TRUE(m_Scene->GetQueuedDialog().empty());
}

TEST_F(PlayingScene, TheCheatsLastAsLongAsTheScene)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    const boost::shared_ptr<Qor2::CheatManager> cheats = m_Application->GetCheatManager();
    EXPECT_EQ(SceneGame::CHEAT_COUNT, cheats->GetCheatCount());
    // Leaving the scene has to take out all the cheats it registered, as the manager belongs to
    // the application and outlives the scene.
    m_Scene->Deactivate();
    EXPECT_EQ(0, cheats->GetCheatCount());
}

struct DigitCase {
    const char* name;
    const char* typed;
    // The value expected after the cheat: the day index for the replay cheat, the meta difficulty
    // for the other one.
    int32_t day;
};

class ReplayCheat : public PlayingScene, public ::testing::WithParamInterface<DigitCase> { };

TEST_P(ReplayCheat, TheDigitNamesTheDayFromOneAndZeroTheTenth)
{
    // Starts on index 1, which no row expects, so each row has to move the player.
    ASSERT_NO_FATAL_FAILURE(StartPlaying(1));
    EXPECT_TRUE(Cheat(SceneGame::CHEAT_REPLAY, GetParam().typed));
    EXPECT_EQ(GetParam().day, GetCurrentPlayer()->GetCurrentDayIndex());
    // Only the row that types "1" lands on day 0, so the new level and its hooks are looked at for
    // that row alone.
    if (GetParam().day == 0) {
        ASSERT_NE(m_Scene->GetLevel(), nullptr) << m_Log;
        OpenStore();
        EXPECT_EQ("onLevelGlobals onLevelInited onDayBegin ", HookTrace()) << "the day began again";
        EXPECT_EQ(m_Scene->GetLevel()->GetParent(), m_Scene->GetMainNode());
        // The main node has exactly one child, so the replaced level has left the tree.
        EXPECT_EQ(m_Scene->GetMainNode()->GetFirstChild()->GetNextSibling(), nullptr) << "only the new level";
    }
}

// The digit less one is the index, so "1" gives 0 and "9" gives 8. "0" stands for the tenth day,
// index 9, and a letter is taken like "0".
INSTANTIATE_TEST_SUITE_P(PlayingScene, ReplayCheat,
    ::testing::Values(DigitCase { "Zero", "0", 9 }, DigitCase { "One", "1", 0 }, DigitCase { "Nine", "9", 8 },
        DigitCase { "Letter", "x", 9 }),
    TestSupport::RowsNamedBy(&DigitCase::name));

class MetaLevelCheat : public PlayingScene, public ::testing::WithParamInterface<DigitCase> { };

TEST_P(MetaLevelCheat, TakesADigitUpToTwo)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // Starts from 1, a value that no accepted digit here produces, so a refused digit shows as an
    // unchanged 1.
    GetCurrentPlayer()->m_MetaDifficulty = 1;
    EXPECT_TRUE(Cheat(SceneGame::CHEAT_META_LEVEL, GetParam().typed));
    EXPECT_EQ(GetParam().day, GetCurrentPlayer()->m_MetaDifficulty);
}

// "2" is taken, "3" is above the limit and leaves the 1, and a letter counts as zero and is stored
// as 0.
INSTANTIATE_TEST_SUITE_P(PlayingScene, MetaLevelCheat,
    ::testing::Values(DigitCase { "Two", "2", 2 }, DigitCase { "Three", "3", 1 }, DigitCase { "Letter", "x", 0 }),
    TestSupport::RowsNamedBy(&DigitCase::name));

TEST_F(PlayingScene, NoCheatActsUnderAnOpenDialogYetEachCounts)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    SceneGame::OnMenuButton(m_Scene, nullptr);
    Frame();
    ASSERT_NE(Menu(), nullptr);
    // Must not be zero, or the money cheat could act unnoticed. In the same way "3" would move the
    // player to index 2.
    Money() = 120;
    EXPECT_TRUE(Cheat(SceneGame::CHEAT_ZERO_MONEY));
    EXPECT_TRUE(Cheat(SceneGame::CHEAT_REPLAY, "3"));
    EXPECT_EQ(120, Money());
    EXPECT_EQ(0, GetCurrentPlayer()->GetCurrentDayIndex());
    EXPECT_FALSE(m_Scene->GetEndLevelInfo());
    // The count itself is no cheat's id, so this is the one call that is not handled.
    EXPECT_FALSE(Cheat(static_cast<SceneGame::CheatId>(SceneGame::CHEAT_COUNT)));
}

TEST_F(PlayingScene, RestartingTheDayClosesTheDialogAndStartsTheDayAfresh)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // Gives the first run some money, so the zero below shows that the score really began again.
    m_Scene->AddMoney(100, false);
    m_Window->SetActive(false);
    Frame();
    m_Window->SetActive(true);
    ASSERT_NE(Menu(), nullptr);
    m_Scene->RestartDay(Menu());
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(m_Scene->IsPaused());
    ASSERT_NE(m_Scene->GetLevel(), nullptr) << m_Log;
    EXPECT_EQ(0, Money());
    EXPECT_EQ(0, m_Scene->GetDayTime());
    EXPECT_FALSE(m_Scene->IsPlaying()) << "its sign stands again";
    OpenStore();
    EXPECT_TRUE(m_Scene->IsPlaying());
    // The hooks appear once and not twice, so the trace began anew with the restarted day.
    EXPECT_EQ("onLevelGlobals onLevelInited onDayBegin ", HookTrace());
}

TEST_F(PlayingScene, TheTargetCheatKeepsMoreMoneyAndEndsTheDay)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // More than the first day's target of 140, so a cheat that simply set the target would lower
    // it.
    Money() = 300;
    EXPECT_TRUE(Cheat(SceneGame::CHEAT_TARGET));
    ASSERT_TRUE(m_Scene->GetEndLevelInfo());
    EXPECT_EQ(300, m_Scene->GetEndLevelInfo()->m_Money);
}

TEST_F(PlayingScene, TheAllDaysCheatRecordsEveryDayAndEndsOnTheTenthWithTheExpertTarget)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    EXPECT_TRUE(Cheat(SceneGame::CHEAT_ALL_DAYS));
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // The career scores hold 99999 for the tenth day too; only its expert score differs.
    for (int32_t day = 0; day < kNumDaysPerRestaurant; ++day)
        EXPECT_EQ(99999, player->m_CareerScores[0][day]) << day;
    // The tenth day ended won with the day's own expert target, which its
    // end stores, and the career moved on to the next restaurant.
    EXPECT_EQ(99999, player->m_CareerExpertScores[0][8]);
    EXPECT_EQ(400, player->m_CareerExpertScores[0][9]);
    EXPECT_EQ(1, player->GetCurrentRestaurantIndex());
    EXPECT_EQ(0, player->GetCurrentDayIndex());
    ASSERT_TRUE(m_Scene->GetEndLevelInfo());
    // The record keeps the day that was played, although the player already stands at day 0 of
    // restaurant 1.
    EXPECT_EQ(9, m_Scene->GetEndLevelInfo()->m_Day);
    EXPECT_EQ(400, m_Scene->GetEndLevelInfo()->m_Money);
}

TEST_F(PlayingScene, EachRestaurantsDayMusicLeadsItsList)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ("MUSIC_RESTAURANT_0", FindRestaurantMusic(0, 0));
    EXPECT_EQ("MUSIC_RESTAURANT_4", FindRestaurantMusic(4, 0));
    EXPECT_EQ("MUSIC_MOVIE_TENSE", FindRestaurantMusic(2, 3));
    // A restaurant below 0 or above 4, or an index past the end of a restaurant's list, gives an
    // empty name and not a failure.
    for (const auto& [restaurant, index] : { std::pair { -1, 0 }, std::pair { 5, 0 }, std::pair { 0, 4 } })
        EXPECT_EQ("", FindRestaurantMusic(restaurant, index)) << restaurant << " " << index;
}

} // namespace
