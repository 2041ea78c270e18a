// The entertainer: selected by a click, sent to a table by the next, or let
// go by any other click; its performance cheers the table's group up.
#include "tests/game/service/EntertainmentTestSupport.h"

#include "game/service/Entertainer.h"
#include "game/service/EntertainTask.h"
#include "game/world/HLObject.h"
#include "game/world/HintManager.h"
#include "game/service/WalkToTask.h"

#include <string>

namespace {

using namespace EntertainmentTesting;

class EntertainerTest : public EntertainmentFixture {
protected:
    // Starts the day with the entertainer switched on in the day's settings. EXPECT is used
    // because the function returns a value, so each test checks the pointer again with ASSERT
    // before using it.
    Entertainer* StartWithEntertainer()
    {
        Level* level = StartEntertainmentDay("", R"(<Boolean id="entertainer" value="true"/>)");
        m_Level = level;
        Entertainer* entertainer = g_PeopleManager->GetEntertainer();
        EXPECT_NE(entertainer, nullptr);
        return entertainer;
    }

    int32_t Selection() const { return m_Level->GetEntertainerSelected(); }
    const GameStatistics& Statistics() const { return m_Level->GetStatistics(); }

    // Set by StartWithEntertainer only, and Selection and Statistics go through it without a
    // check. A day started directly with StartEntertainmentDay does not update it.
    Level* m_Level = nullptr;
};

TEST_F(EntertainerTest, TheDayMakesItAtHomeWithTheStaffsWalkingSpeed)
{
    Entertainer* entertainer = StartWithEntertainer();
    ASSERT_NE(entertainer, nullptr);
    EXPECT_EQ(entertainer->GetType(), "entertainer");
    EXPECT_EQ(entertainer->GetBaseName(), "INGAME_PERSON_VELVO");
    EXPECT_EQ(entertainer->GetAlpha(), 1.0f);
    EXPECT_EQ(entertainer->GetWalkTimePerNode(), 50);
    EXPECT_TRUE(entertainer->IsClickable());
    EXPECT_TRUE(entertainer->IsAtHomeNode(g_Grid->GetNode(5, 5)));
    // It appears on the entry cell, not at home. From (0, 10) to (5, 5) is at most ten straight
    // steps of 50 ms, or 500 ms, so the 2000 ms added to the waiting time below leave ample room.
    EXPECT_EQ(entertainer->GetGridNode(), g_Grid->GetNode(0, 10));
    // Idle away from home, it walks there after its return-home time.
    Run(Entertainer::kReturnHomeMs + 2000);
    EXPECT_EQ(entertainer->GetGridNode(), g_Grid->GetNode(5, 5));

    // Another restaurant's day has none to spare: the introductory one.
    scene->SetLevel(nullptr);
    // The day's settings stay the same as before, so the place alone accounts for the missing
    // entertainer. It has to be set before the day starts, as that is when the entertainer is
    // made.
    SetPlace(kIntroRestaurantIdx, 0);
    StartEntertainmentDay("", R"(<Boolean id="entertainer" value="true"/>)");
    EXPECT_EQ(g_PeopleManager->GetEntertainer(), nullptr);
    EXPECT_TRUE(LogContains("restaurant 99 has no entertainer")) << log;
}

// Its coming must not undo the heroine's slower or faster walk of the day.
TEST_F(EntertainerTest, ItsComingKeepsTheHeroinesWalkFactors)
{
    AddConstants(R"(<Vector id="DIFFICULTY_MULTIPLIERS_NORLAWALKTIME">)"
                 R"(<Float value="1.0"/><Float value="1.5"/><Float value="2.0"/></Vector>)");
    // Picks the middle factor, 1.5. The heroine's step then takes 50 * 1.5 = 75 ms, while the
    // entertainer keeps the plain 50. Both the factors and the difficulty are set before the day
    // starts.
    GetCurrentPlayer()->m_Difficulty = 1;
    Entertainer* entertainer = StartWithEntertainer();
    ASSERT_NE(entertainer, nullptr);
    EXPECT_EQ(entertainer->GetWalkTimePerNode(), 50);
    EXPECT_EQ(g_PeopleManager->GetNorla()->GetWalkTimePerNode(), 75);
}

TEST_F(EntertainerTest, ABusyClickCountsAnIdleOneSelectsAndTheNextClickAnywhereDeselects)
{
    Entertainer* entertainer = StartWithEntertainer();
    ASSERT_NE(entertainer, nullptr);
    // The wait is only queued here; the single frame that follows makes it the current task, and
    // from then on the entertainer is busy.
    entertainer->QWait(500);
    Run(16);
    ASSERT_TRUE(entertainer->IsBusy());
    ClickOn(*entertainer);
    // A click on a busy entertainer is counted but selects nothing, and it stays clickable for the
    // next try.
    EXPECT_EQ(Statistics().m_EntertainerClicks, 1);
    EXPECT_EQ(Selection(), 0);
    EXPECT_FALSE(entertainer->IsSelected());
    EXPECT_TRUE(entertainer->IsClickable());

    // Together with the first frame this makes 616 ms, past the wait of 500, so the entertainer is
    // idle again.
    Run(600);
    ASSERT_TRUE(entertainer->IsIdle());
    // ClickOn runs the sprite's click and then the level's own step, the same step that deselects
    // on a click elsewhere. The selection must survive it here.
    ClickOn(*entertainer);
    EXPECT_EQ(Statistics().m_EntertainerClicks, 2);
    EXPECT_EQ(Selection(), 1) << "the selecting click does not deselect";
    EXPECT_TRUE(entertainer->IsSelected());
    EXPECT_FALSE(entertainer->IsClickable());
    EXPECT_FALSE(entertainer->IsReturnHome());
    // Selected, it waits where it is.
    Run(Entertainer::kReturnHomeMs + 500);
    // More than the return-home time has passed, yet it still stands on the entry cell, because
    // selecting switched the return off.
    EXPECT_EQ(entertainer->GetGridNode(), g_Grid->GetNode(0, 10));

    ClickNowhere();
    EXPECT_EQ(Selection(), 0);
    EXPECT_FALSE(entertainer->IsSelected());
    EXPECT_TRUE(entertainer->IsClickable());
    EXPECT_TRUE(entertainer->IsReturnHome());
    // Letting go only clears the selection; no walk or show may have been queued by it.
    EXPECT_FALSE(g_TaskManager->HasPendingTasks());
}

TEST_F(EntertainerTest, AClickOnAnEmptyTableOnlyDeselects)
{
    Entertainer* entertainer = StartWithEntertainer();
    ASSERT_NE(entertainer, nullptr);
    ClickOn(*entertainer);
    ASSERT_EQ(Selection(), 1);
    // Called directly, without ClickOn, to see the return value: true means that the table used
    // the click up for the selection. The deselection has to happen here already, before the
    // level's step below.
    EXPECT_TRUE(TheTable()->OnClick()) << "the click went to the placement";
    EXPECT_EQ(Selection(), 0);
    EXPECT_FALSE(entertainer->IsSelected());
    EXPECT_TRUE(entertainer->IsClickable());
    ClickNowhere();
    EXPECT_EQ(Selection(), 0);
    EXPECT_FALSE(entertainer->IsSelected());
    EXPECT_FALSE(g_TaskManager->HasPendingTasks());
    // The same call now returns false, so the table's ordinary click handling still gets its turn.
    EXPECT_FALSE(TheTable()->OnClick()) << "without a selection the table's own click is unspent";
}

TEST_F(EntertainerTest, AClickOnAGuestDeselectsItToo)
{
    Entertainer* entertainer = StartWithEntertainer();
    ASSERT_NE(entertainer, nullptr);
    CustomerGroup* group = Group("STUDENT", SPAWN_PLACE_COUNTER, 1, 0);
    ClickOn(*entertainer);
    ASSERT_EQ(Selection(), 1);
    // Only the guest's own click is run, not the level's step as in ClickOn, so the deselection
    // checked next must come from the guest.
    group->GetMembers().front()->HighlightClicked();
    EXPECT_EQ(Selection(), 0);
    EXPECT_FALSE(entertainer->IsSelected());
    EXPECT_TRUE(entertainer->IsClickable());
}

// The flag tells whether the entertainer becomes clickable by itself once the show is over, or
// stays unclickable.
struct ShowCase {
    const char* name;
    bool autoActivation;
};

class EntertainerShowTest : public EntertainerTest, public ::testing::WithParamInterface<ShowCase> { };

TEST_P(EntertainerShowTest, ATableWithGuestsGetsAShowWhileItCannotBeClickedAndTheGroupCheersUp)
{
    Entertainer* entertainer = StartWithEntertainer();
    ASSERT_NE(entertainer, nullptr);
    entertainer->SetAutoActivation(GetParam().autoActivation);
    // Seating runs the level for many frames, during which the entertainer is free to go home. The
    // helper ignores a timeout of its own, so the state is asserted next.
    CustomerGroup* group = SeatGroup(2);
    ASSERT_EQ(group->GetState(), GROUP_STATE_THINKING_AT_TABLE);
    const int32_t mood = group->GetMood();
    // The show raises the mood by one step, so there must be room for it below the top.
    ASSERT_LT(mood, kGroupMoodEcstatic);
    // Meanwhile it went home.
    ASSERT_TRUE(RunUntil(
        [entertainer] { return entertainer->IsIdle() && entertainer->IsAtHomeNode(entertainer->GetGridNode()); },
        5000));

    ClickOn(*entertainer);
    ASSERT_EQ(Selection(), 1);
    // The click on the table spends the selection and queues the walk and the show; the
    // entertainer may go home by itself again afterwards.
    ClickOn(*TheTable());
    EXPECT_EQ(Selection(), 0);
    EXPECT_FALSE(entertainer->IsSelected());
    EXPECT_TRUE(entertainer->IsReturnHome());

    // One frame is enough to make the queued walk the current task.
    Run(16);
    ASSERT_NE(dynamic_cast<WalkToTask*>(entertainer->GetCurrentTask()), nullptr);
    // It is unclickable from the walk onwards, not just during the show, and its highlight is
    // invisible as well.
    EXPECT_FALSE(entertainer->IsClickable());
    EXPECT_EQ(entertainer->GetHighlight()->GetAlpha(), 0.0f);

    ASSERT_TRUE(RunUntil([entertainer] { return dynamic_cast<EntertainTask*>(entertainer->GetCurrentTask()); }, 5000));
    // The table stands at (20, 20) and its preset puts the entertainer's place 3 cells further on
    // both axes, hence (23, 23).
    EXPECT_EQ(entertainer->GetGridNode(), g_Grid->GetNode(23, 23));
    EXPECT_FALSE(entertainer->IsClickable());
    EXPECT_EQ(entertainer->GetAnimation(), "ENTERTAIN");
    EXPECT_TRUE(group->IsRewardPending()) << "its patience holds during the show";

    // The show lasts 1000 ms by ENTERTAINER_ENTERTAIN_TIME, well within this limit.
    ASSERT_TRUE(RunUntil([entertainer] { return entertainer->IsIdle(); }, 2000));
    EXPECT_EQ(group->GetMood(), mood + 1);
    EXPECT_FALSE(group->IsRewardPending());
    EXPECT_EQ(Statistics().m_TablesEntertained, 1);
    // With auto activation off, the finished show leaves it unclickable.
    EXPECT_EQ(entertainer->IsClickable(), GetParam().autoActivation);
}

INSTANTIATE_TEST_SUITE_P(Cases, EntertainerShowTest,
    ::testing::Values(ShowCase { "AutoActivated", true }, ShowCase { "LeftToTheScript", false }),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(EntertainerTest, AShowWhoseGuestsLeftMeanwhileIsCancelledAndLeavesItClickable)
{
    Entertainer* entertainer = StartWithEntertainer();
    ASSERT_NE(entertainer, nullptr);
    // One guest is enough, since this show never begins.
    CustomerGroup* group = SeatGroup(1);
    ASSERT_TRUE(RunUntil(
        [entertainer] { return entertainer->IsIdle() && entertainer->IsAtHomeNode(entertainer->GetGridNode()); },
        5000));
    ClickOn(*entertainer);
    ClickOn(*TheTable());
    Run(16);
    ASSERT_NE(dynamic_cast<WalkToTask*>(entertainer->GetCurrentTask()), nullptr);
    // The guests are taken off by hand while the entertainer is still walking, so that it arrives
    // at a table with nobody left to cheer up.
    TheTable()->StandAllUp();
    group->SetState(GROUP_STATE_LEAVING_TABLE);
    // The walk is not cut short: the entertainer still reaches its place at the table, and only
    // the show after it is dropped.
    ASSERT_TRUE(RunUntil([entertainer] { return entertainer->GetGridNode() == g_Grid->GetNode(23, 23); }, 5000));
    // Two more frames give the next task the time to start or be cancelled.
    Run(32);
    EXPECT_EQ(dynamic_cast<EntertainTask*>(entertainer->GetCurrentTask()), nullptr);
    // The walk made it unclickable, so the cancelled show has to undo that, or it could not be
    // selected again.
    EXPECT_TRUE(entertainer->IsClickable());
    EXPECT_EQ(Statistics().m_TablesEntertained, 0);
}

// Hint 0 offers the entertainer with an arrow over it and remembers the
// table; the entertainer's next click turns it into hint 24's arrow there.
TEST_F(EntertainerTest, AMoodDropAtATableOffersTheEntertainerWhoseClickPointsAtThatTable)
{
    // Installed before the day starts; the test reads the remembered table from it through
    // g_HintManager.
    HintManager::SetInstance(new HintManager());
    Entertainer* entertainer = StartWithEntertainer();
    ASSERT_NE(entertainer, nullptr);
    BrunchleyPlayer& player = *GetCurrentPlayer();
    // A guest at the counter has no table to point at, so hint 23 stays unspent and the table
    // index stays -1.
    Group("STUDENT", SPAWN_PLACE_COUNTER, 1, 0)->ChangeMood(-1);
    EXPECT_TRUE(player.ShouldShowHint(23)) << "only for a table group";
    EXPECT_EQ(g_HintManager->GetHintTableIndex(), -1);

    CustomerGroup* group = SeatGroup(1);
    group->ChangeMood(-1);
    EXPECT_FALSE(player.ShouldShowHint(23));
    // The table is remembered between the two hints: the mood drop spends hint 23 and stores the
    // index, and hint 24 is still open.
    EXPECT_EQ(g_HintManager->GetHintTableIndex(), TheTable()->GetIndex());
    ASSERT_TRUE(player.ShouldShowHint(24));
    // The click spends hint 24 and resets the index to -1, so the table is pointed at once.
    ClickOn(*entertainer);
    EXPECT_FALSE(player.ShouldShowHint(24));
    EXPECT_EQ(g_HintManager->GetHintTableIndex(), -1);
}

} // namespace
