// A new player's first days as the program runs them over the sample data:
// the introductory day into the career, and a career day from its sign to
// the map, with the sounds they play.
#include "tests/game/scenes/CareerRunTestSupport.h"

#include <gtest/gtest.h>

namespace {

using CareerRunTesting::CareerRun;

// Runs a career day from its opening sign to the map. Nobody serves the guests here, so the score
// that passes the targets comes from one addScore call, and the guests that leave unserved can
// lower it again before the day ends.
TEST_F(CareerRun, AFreshPlayersFirstDayOpensRunsClosesAndIsSavedOnTheWayToTheMap)
{
    ASSERT_NO_FATAL_FAILURE(Enter(career));
    ASSERT_NE(career->GetLevel(), nullptr) << m_Log;
    EXPECT_EQ(1, SignsShown(*career)) << "the day-start sign";
    EXPECT_FALSE(career->IsPlaying());
    ASSERT_TRUE(RunUntil([this] { return career->IsPlaying(); }, 5000)) << "the sign opens the restaurant";
    // The manager is tested for null before its groups are read, so a frame without one counts as
    // "no guests yet" instead of crashing the wait.
    ASSERT_TRUE(RunUntil([] { return g_PeopleManager && !g_PeopleManager->GetGroups().empty(); }, 10000))
        << "guests come";
    EXPECT_GT(career->GetHud().GetClockHand()->GetRotation(), 0.0f) << "the clock runs";

    // The day's takings, through the script API, past the expert target
    // whatever the unserved guests cost.
    ASSERT_TRUE(g_ScriptManager->CallHook("addScore", 1000)) << m_Log;
    // The closing time follows from the level, so the test keeps working when the sample day's
    // spawn interval changes. The wait below gets 1000 ms more, which is twenty frames of 50 ms.
    const int32_t closing = career->GetLevel()->GetSpawnInterval() + 5000;
    ASSERT_TRUE(RunUntil([this] { return career->IsClosed(); }, closing + 1000)) << m_Log;
    EXPECT_GE(career->GetDayTime(), closing);
    EXPECT_EQ(1, SignsShown(*career)) << "the closed sign";

    ASSERT_TRUE(RunUntil([this] { return Current() == map; }, 240000)) << "the day ends: " << m_Log;
    // SavedPlayer reads the index again with a manager of its own, so the checks below see what
    // was written to disk and not the player still in memory.
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    // 400 is the expert target of this day, the same number that TargetSounds asserts from the
    // level.
    EXPECT_GE(saved->m_CareerScores[0][0], 400) << m_Log;
    EXPECT_EQ(2, saved->m_DecorationCredits);
    EXPECT_EQ(0, saved->GetCurrentRestaurantIndex());
    EXPECT_EQ(1, saved->GetCurrentDayIndex());
}

TEST_F(CareerRun, ANewPlayersIntroductoryDayIsTalkedThroughPlayedAndEndsWhenTheFirstGuestHasPaid)
{
    // The profile made at first start, which the heroine asks for a name.
    game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("StartName"));
    // "Tester" from SetUp stays in the list, but the new profile has to be current before the
    // reference below is taken, or the day would run for the wrong player.
    game->GetPlayerManager()->SetCurrentPlayer("StartName");
    BrunchleyPlayer& player = *GetCurrentPlayer();
    player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    player.SetCurrentDayIndex(0);
    ASSERT_NO_FATAL_FAILURE(Enter(intro));
    ASSERT_NE(intro->GetLevel(), nullptr) << m_Log;
    EXPECT_FALSE(intro->GetMenuButton()->IsEnabled());
    ASSERT_TRUE(RunUntil([this] { return intro->IsPlayingMovie(); }, 5000)) << m_Log;

    // The heroine's questions, answered the way a player does.
    DialogYesNo* question = FirstQuestion();
    ASSERT_TRUE(question) << m_Log;
    EXPECT_FALSE(intro->IsPlaying()) << "the restaurant opens after the talk";
    PressWhenShown(*question->GetYesButton());
    DialogBalloonName* askName = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (askName = Balloon<DialogBalloonName>()) != nullptr; }, 10000)) << m_Log;
    // The name balloon gets the same 25 frames to fade in that PressWhenShown gives a button, so
    // the letters reach a balloon that is ready for them.
    Frames(25);
    for (const char letter : std::string("Mira"))
        Type(static_cast<uint32_t>(letter));
    Frame();
    ASSERT_TRUE(askName->GetOkButton()->IsEnabled());
    PressWhenShown(*askName->GetOkButton());
    // `player` was taken before the renaming, so this also shows that the same object got the new
    // name.
    EXPECT_EQ("Mira", player.GetName());

    ASSERT_TRUE(RunUntil([this] { return intro->IsPlaying() && !intro->IsPlayingMovie(); }, 20000)) << m_Log;
    EXPECT_EQ(0, intro->GetDayTime()) << "no clock";
    EXPECT_FALSE(intro->GetMenuButton()->IsEnabled());
    const EventBar* lesson = intro->GetHud().GetEventBar();
    ASSERT_TRUE(lesson);
    EXPECT_TRUE(lesson->IsActive()) << "the lesson shows on the event bar";
    EXPECT_FLOAT_EQ(0.0f, lesson->GetProgress());

    // The guest orders a coffee, which the player has made and brought;
    // then the guest waits to pay until the player has the register worked.
    ASSERT_NO_FATAL_FAILURE(ServeTheIntroGuest(*lesson));
    // No click is sent in these 400 frames. The day has to stay where it is and the score at 0,
    // because the payment waits for the register.
    Frames(400);
    EXPECT_EQ(intro, Current()) << "the day waits for the player";
    EXPECT_EQ(0, intro->GetLevel()->GetStatistics().m_Score);
    // A click while the heroine speaks only closes her balloon.
    ASSERT_TRUE(RunUntil([] { return g_PeopleManager->GetNorla()->IsIdle(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(ClickTheRegister(*intro->GetLevel()));
    // Comparing floats for equality works here because 0.5 and 1 are exact values.
    ASSERT_TRUE(RunUntil([&] { return lesson->GetProgress() == 1.0f; }, 20000)) << "the guest pays: " << m_Log;
    EXPECT_EQ(15, intro->GetLevel()->GetStatistics().m_Score);

    ASSERT_TRUE(RunUntil([this] { return Current() == career; }, 20000)) << m_Log;
    EXPECT_EQ(0, player.GetCurrentRestaurantIndex());
    EXPECT_EQ(0, player.GetCurrentDayIndex());
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer("Mira");
    ASSERT_TRUE(saved) << "the typed name is saved: " << m_Log;
    EXPECT_EQ(0, saved->GetCurrentRestaurantIndex());
    EXPECT_EQ(0, saved->GetCurrentDayIndex());
    // SavedPlayer gives null when the saved index has no player of that name.
    EXPECT_FALSE(SavedPlayer("StartName")) << "renamed, not added";
    const boost::shared_ptr<Qor2::ResourceSection> section = game->GetResourceManager()->GetSection("restaurant_intro");
    // Either outcome will do: the section may be gone altogether, or still be known but unloaded.
    EXPECT_TRUE(!section || !section->IsLoaded()) << "the introductory restaurant's pictures are let go";
    EXPECT_NE(career->GetLevel(), nullptr) << "day 0 of restaurant 0: " << m_Log;
}

// The score is held at zero while the tips are counted apart: -50 leaves 0, a tip of 30 makes 30,
// and -40 would make -10 but leaves 0. The tips earned stay at 30, since the later loss does not
// touch them.
TEST_F(CareerRun, OnTheIntroductoryDayMoneyStaysAtZeroOrMoreWithoutAWordOrASound)
{
    BrunchleyPlayer& player = *GetCurrentPlayer();
    player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    player.SetCurrentDayIndex(0);
    ASSERT_NO_FATAL_FAILURE(Enter(intro));
    ASSERT_NE(intro->GetLevel(), nullptr) << m_Log;
    // No frame runs inside the step, so whatever channel it takes was taken by these calls and not
    // by the running day.
    const SoundsHeard heard = SoundsPlayedBy([this] {
        intro->AddMoney(-50, false);
        EXPECT_EQ(0, intro->GetLevel()->GetStatistics().m_Score);
        intro->AddMoney(30, true);
        intro->AddMoney(-40, false);
    });
    EXPECT_EQ(0, intro->GetLevel()->GetStatistics().m_Score);
    EXPECT_EQ(30, intro->GetLevel()->GetStatistics().m_TipsEarned);
    EXPECT_EQ(0, heard.plays);
    for (Qor2::GameNode* child = intro->GetFirstChild(); child; child = child->GetNextSibling())
        EXPECT_EQ(dynamic_cast<Qor2::Label*>(child), nullptr) << "no floater";
}

// One row: the amounts in `before` bring the score to its starting point unheard, then `payment`
// is the change that is listened to.
struct TargetSoundCase {
    const char* name;
    std::vector<int32_t> before;
    int32_t payment;
    // Counts channels taken, so a sound played twice counts as two here but appears once in
    // `sounds`.
    int32_t plays;
    // The names come out of a std::map, so a row has to list them in alphabetical order.
    std::vector<std::string> sounds;
};

class TargetSounds : public CareerRun, public ::testing::WithParamInterface<TargetSoundCase> { };

// Restaurant 0's first day: target 140, expert target 400.
TEST_P(TargetSounds, EachTargetPassedOrLostIsHeard)
{
    ASSERT_NO_FATAL_FAILURE(Enter(career));
    ASSERT_NE(career->GetLevel(), nullptr) << m_Log;
    // The amounts in the rows are chosen around these two targets. Other sample data stops the
    // test here, before it can fail on sounds in a confusing way.
    ASSERT_EQ(140, career->GetLevel()->GetTargetScore());
    ASSERT_EQ(400, career->GetLevel()->GetExpertScore());
    // These payments may play sounds themselves. They are made before the recording starts, so
    // their channels already count as taken.
    for (const int32_t amount : GetParam().before)
        career->AddMoney(amount, false);
    const SoundsHeard heard = SoundsPlayedBy([this] { career->AddMoney(GetParam().payment, false); });
    EXPECT_EQ(GetParam().plays, heard.plays);
    EXPECT_EQ(GetParam().sounds, heard.sounds);
}

// With targets 140 and 400, a payment of 450 passes both. From 450, losing 350 leaves 100, below
// both, so the one sound of loss plays twice. Losing 100 leaves 350, below the expert target
// alone. From 300 to 350 no target is crossed.
INSTANTIATE_TEST_SUITE_P(CareerRun, TargetSounds,
    ::testing::Values(TargetSoundCase { "BelowToAboveExpertCelebratesBoth", {}, 450, 2,
                          { "SOUND_EXPERT_TARGET_REACHED", "SOUND_SCORE_TARGET_REACHED" } },
        TargetSoundCase { "AboveExpertToBelowTargetLosesBothAloud", { 450 }, -350, 2, { "SOUND_TARGET_SCORE_LOST" } },
        TargetSoundCase { "AboveExpertToBetweenLosesOne", { 450 }, -100, 1, { "SOUND_TARGET_SCORE_LOST" } },
        TargetSoundCase { "WithinTheTargetsIsQuiet", { 300 }, 50, 0, {} }),
    TestSupport::RowsNamedBy(&TargetSoundCase::name));

} // namespace
