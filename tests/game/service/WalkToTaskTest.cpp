/*
 * Drives people over the grid with walking tasks and checks cell, position, direction and locked
 * cells after chosen spans of time. A walk is queued on the person, a tick of 0 ms takes it up,
 * and later ticks spend their milliseconds on the steps, 100 per cell unless a test or the ground
 * says otherwise. The fixture records the cells that get locked, and reading that record empties
 * it. Other tests cover walks that cannot start, walks cut short by waiting work, and seated
 * people, who must leave their chair first.
 */
#include "tests/game/service/PeopleTestSupport.h"

#include "game/service/WalkToTask.h"
#include "tests/support/RowNames.h"

using namespace PeopleTesting;
using WorldTesting::Names;

class WalkToTaskTest : public PeopleFixture { };

TEST_F(WalkToTaskTest, OneStepWalkEndsInTheUpdateThatReachesTheTarget)
{
    B2Person* person = PersonAt(10, 12);
    person->QWalkToNode(Node(11, 12));
    // A tick without time starts the queued walk but moves nobody, so the ticks after it measure
    // the walk from its very beginning.
    Tick(person, 0);
    ASSERT_TRUE(person->IsWalking());
    EXPECT_EQ(person->GetDirection(), DIRECTION_RIGHT);
    // One millisecond short of the 100 a step takes: the person still counts as being on the old
    // cell.
    Tick(person, 99);
    EXPECT_EQ(Cell(person), std::make_pair(10, 12));
    EXPECT_TRUE(person->IsWalking());
    Tick(person, 1);
    EXPECT_EQ(Cell(person), std::make_pair(11, 12));
    EXPECT_FALSE(person->IsWalking());
    EXPECT_EQ(person->GetDirection(), DIRECTION_NONE);
    // The cell walked to is locked, the one the person started from is not.
    EXPECT_EQ(TakeEvents(), (Names { "lock 11,12" }));
    EXPECT_EQ(person->GetX(), Node(11, 12)->GetScreenCenterX());
}

TEST_F(WalkToTaskTest, LongUpdateCrossesSeveralCellsInOrderAndGlidesBetweenCentres)
{
    B2Person* person = PersonAt(10, 12);
    person->QWalkToNode(Node(14, 12));
    Tick(person, 0);
    // 250 ms are two whole steps and half of the third. Each cell on the way must be locked in
    // turn, even when one update crosses several.
    Tick(person, 250);
    EXPECT_EQ(Cell(person), std::make_pair(12, 12));
    EXPECT_EQ(TakeEvents(), (Names { "lock 11,12", "lock 12,12" }));
    // Half way from (12, 12) to (13, 12).
    EXPECT_FLOAT_EQ(person->GetX(), 12 * 16 + 8 + 8.0f);
    // 150 ms would do for the rest of the way. The time left over is dropped, and the walk ends
    // exactly on its target.
    Tick(person, 1000);
    EXPECT_EQ(Cell(person), std::make_pair(14, 12));
    EXPECT_EQ(TakeEvents(), (Names { "lock 13,12", "lock 14,12" }));
    EXPECT_FALSE(person->IsWalking());
}

TEST_F(WalkToTaskTest, StairsDoubleOnlyTheTimeToLeaveThem)
{
    B2Person* person = PersonAt(20, 10);
    person->QWalkToNode(Node(23, 10));
    Tick(person, 0);
    // The cell 21, 10 is the stair. Stepping onto it takes the usual 100 ms, leaving it takes 199
    // + 1 = 200, and the step after that takes 100 again.
    Tick(person, 100);
    EXPECT_EQ(Cell(person), std::make_pair(21, 10));
    Tick(person, 199);
    EXPECT_EQ(Cell(person), std::make_pair(21, 10));
    Tick(person, 1);
    EXPECT_EQ(Cell(person), std::make_pair(22, 10));
    Tick(person, 100);
    EXPECT_EQ(Cell(person), std::make_pair(23, 10));
}

TEST_F(WalkToTaskTest, PersonStartingOnAnEntryFadesIn)
{
    B2Person* person = PersonAt(0, 10);
    EXPECT_FLOAT_EQ(person->GetAlpha(), 0.0f);
    person->QWalkToNode(Node(5, 10));
    Tick(person, 0);
    EXPECT_FLOAT_EQ(person->GetAlpha(), 0.0f);
    Tick(person, WalkToTask::kFadeInMs);
    EXPECT_FLOAT_EQ(person->GetAlpha(), 1.0f);
}

TEST_F(WalkToTaskTest, StopsOnTheLastCellReachedWhenWorkWaits)
{
    B2Person* person = PersonAt(10, 12);
    // The second argument lets the walk be broken off when another task waits behind it.
    person->QWalkToNodeTask(Node(20, 12), true);
    Tick(person, 0);
    Tick(person, 150);
    person->QueueTask(new WorldTesting::TestTask("Work"));
    // At 150 ms the person was half way between 11 and 12. With work waiting the begun step is
    // given up, and the person stays on cell 11, the last one reached.
    Tick(person, 10);
    EXPECT_EQ(Cell(person), std::make_pair(11, 12));
    EXPECT_FALSE(person->IsWalking());
}

TEST_F(WalkToTaskTest, StepTimeZeroStillArrives)
{
    B2Person* person = PersonAt(10, 12, 0);
    person->QWalkToNode(Node(12, 12));
    Tick(person, 0);
    // Even with a step time of 0, a tick of 2 ms is enough for both cells.
    Tick(person, 2);
    EXPECT_EQ(Cell(person), std::make_pair(12, 12));
}

TEST_F(WalkToTaskTest, WalkWithoutPathOrToItsOwnCellIsCancelled)
{
    B2Person* person = PersonAt(10, 12);
    // With its four neighbours blocked, the cell 30, 30 cannot be reached, as there are no
    // diagonal steps.
    for (const auto& [x, y] : { std::pair(29, 30), std::pair(31, 30), std::pair(30, 29), std::pair(30, 31) })
        g_Grid->GetNode(x, y)->SetGridNodeType(GRIDNODE_BLOCKED);
    person->QWalkToNode(Node(30, 30));
    person->QWalkToNode(Node(10, 12));
    // Both walks are dropped within this one tick, so a walk that cannot go does not hold up the
    // task behind it.
    Tick(person, 0);
    EXPECT_FALSE(person->IsWalking());
    EXPECT_FALSE(g_TaskManager->HasPendingTasks());
    EXPECT_EQ(Cell(person), std::make_pair(10, 12));
}

struct SeatedWalkCase {
    const char* name;
    int32_t x;
    int32_t y;
    // When true, the target is the cell the person sits on, and x and y are not used.
    bool ownCell;
    bool walks;
};

class SeatedWalk : public PeopleFixture, public ::testing::WithParamInterface<SeatedWalkCase> { };

// A seated person told to walk gets up first and frees its chair, whether
// the walk can go or not.
TEST_P(SeatedWalk, StandsUpFirstAndFreesItsChair)
{
    const SeatedWalkCase& row = GetParam();
    const Qor2::SmartPtr<Table> table = TableAt(20, 20);
    B2Person* person = PersonAt(5, 5);
    table->SitDown(person, 0);
    ASSERT_TRUE(person->IsSitting());
    for (const auto& [x, y] : { std::pair(29, 30), std::pair(31, 30), std::pair(30, 29), std::pair(30, 31) })
        Node(x, y)->SetGridNodeType(GRIDNODE_BLOCKED);
    // The person's cell is read after it sat down, so it is the chair's cell and not 5, 5, where
    // the person was placed.
    person->QWalkToNode(row.ownCell ? person->GetGridNode() : Node(row.x, row.y));
    Tick(person, 0);
    EXPECT_FALSE(person->IsSitting());
    EXPECT_EQ(table->GetOccupant(0), nullptr);
    EXPECT_EQ(person->IsWalking(), row.walks);
}

INSTANTIATE_TEST_SUITE_P(Walks, SeatedWalk,
    ::testing::Values(SeatedWalkCase { "Away", 10, 12, false, true },
        SeatedWalkCase { "NowhereForWantOfAPath", 30, 30, false, false },
        SeatedWalkCase { "ToTheChairsOwnCell", 0, 0, true, false }),
    TestSupport::RowsNamedBy(&SeatedWalkCase::name));

TEST_F(WalkToTaskTest, WalkOwnedByNoPersonIsCancelled)
{
    WorldTesting::TestActor actor("thing");
    // The actor is no person, so the task has nobody to move. It must cancel itself in its first
    // frame and leave nothing pending.
    actor.QueueTask(new WalkToTask(Node(1, 1), false));
    Frame({ &actor });
    EXPECT_EQ(actor.GetCurrentTask(), nullptr);
    EXPECT_FALSE(g_TaskManager->HasPendingTasks());
}
