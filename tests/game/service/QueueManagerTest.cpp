// The day's waiting lines: which line a newcomer joins, waiters moving up
// into gaps, the place lookups, and places freed when a person goes.
#include "tests/game/service/PeopleTestSupport.h"
#include "tests/game/world/QueueTestSupport.h"

#include "engine/gui/Label.h"
#include "game/service/QueueManager.h"
#include "game/service/WalkToTask.h"
#include "tests/support/RowNames.h"

namespace {

using QueueTesting::Line;
using QueueTesting::QueueLayout;

// Each test lays out lines of grid cells, puts persons on them and asks the queue manager who may
// join, move up or leave. A line runs from its front at index 0 to its back, and a slot's occupant
// alone says who holds a place; where a person stands does not change it. Moving up shows as a
// pending walk in the task manager, so the tests look there and set the occupants by hand where a
// customer's arrival would do so.
class QueueFixture : public PeopleTesting::PeopleFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the fresh queue manager then has no lines until a test
        // calls ReadLines.
        PeopleFixture::SetUp();
        QueueManager::SetInstance(new QueueManager());
    }

    static void ReadLines(const std::vector<Line>& lines) { g_QueueManager->ReadLayout(*QueueLayout(lines)); }

    // A person of the manager standing on a place of a line, holding it.
    B2Person* Waiter(int32_t x, int32_t y)
    {
        // The cell must belong to a line already read: FindSlotByNode gives null for other cells,
        // and the result is used unchecked.
        B2Person* person = PersonAt(x, y);
        g_QueueManager->FindSlotByNode(Node(x, y))->occupant = person;
        return person;
    }

    // The cell of the walk the person has waiting, "none" without one.
    static std::string WalkOf(const B2Person* person)
    {
        // Walks and other tasks share one pending list, so both the task's type and its owner have
        // to match. The first match answers.
        for (const auto& task : g_TaskManager->GetPendingTasks()) {
            const auto* walk = dynamic_cast<const WalkToTask*>(task.get());
            if (walk && task->GetOwner() == person)
                return std::to_string(walk->GetTarget()->GetGridX()) + ","
                    + std::to_string(walk->GetTarget()->GetGridY());
        }
        return "none";
    }

    // One frame as the level runs it: the persons, then the lines, then the
    // scheduler.
    static void Frame(std::initializer_list<B2Person*> persons, int32_t ms = 16)
    {
        // The order matters. A person whose wait ends in this tick is already idle when the lines
        // are looked at, and a walk queued by the lines is there for the scheduler in the same
        // frame.
        for (B2Person* person : persons)
            person->Tick(ms);
        g_QueueManager->Update(ms);
        g_TaskManager->Update(ms);
    }
};

struct FreeSlotCase {
    std::string name;
    std::vector<int32_t> occupants; // per line of three places, filled from the back
    int32_t joinedLine; // -1: none
};

class FreeSlotTest : public QueueFixture, public ::testing::WithParamInterface<FreeSlotCase> { };

// Lines lie on rows 2, 4 and so on, in columns 10 to 12, with the back at column 12. The expected
// answer is the back cell of the chosen line, or null when no line has room.
TEST_P(FreeSlotTest, TheNewcomerJoinsTheBackOfTheEmptiestLineWithRoom)
{
    const FreeSlotCase& row = GetParam();
    std::vector<Line> lines;
    for (size_t line = 0; line < row.occupants.size(); ++line) {
        const auto y = static_cast<int32_t>(line) * 2 + 2;
        lines.push_back({ { 10, y }, { 11, y }, { 12, y } });
    }
    ReadLines(lines);
    for (size_t line = 0; line < row.occupants.size(); ++line) {
        // Two waiters take columns 12 and 11, which leaves the front free.
        for (int32_t i = 0; i < row.occupants[line]; ++i)
            Waiter(12 - i, static_cast<int32_t>(line) * 2 + 2);
    }
    GridNode* expected = row.joinedLine < 0 ? nullptr : Node(12, row.joinedLine * 2 + 2);
    EXPECT_EQ(g_QueueManager->GetFreeSlot(), expected);
}

// With 3 and 2 occupants the first line is full, so the second is chosen even though it has more
// than none. A line whose back cell is held still answers with that cell, because only the number
// of occupants counts.
INSTANTIATE_TEST_SUITE_P(Rows, FreeSlotTest,
    ::testing::Values(FreeSlotCase { "FewerOccupantsWins", { 1, 0 }, 1 },
        FreeSlotCase { "TieTakesTheFirst", { 1, 1 }, 0 }, FreeSlotCase { "FullLineIsSkipped", { 3, 2 }, 1 },
        FreeSlotCase { "AllFull", { 3, 3 }, -1 }, FreeSlotCase { "BackTakenStillAnswersIt", { 2, 3 }, 0 },
        FreeSlotCase { "NoLines", {}, -1 }),
    TestSupport::RowsNamedBy(&FreeSlotCase::name));

TEST_F(QueueFixture, OnlyTheFirstWaiterBehindAGapMovesAndTheNextFollowsOnceItHasTakenItsPlace)
{
    // Places 10 and 11 are free, 12 and 13 are held. The first waiter heads straight for the
    // frontmost gap and skips 11.
    ReadLines({ { { 10, 5 }, { 11, 5 }, { 12, 5 }, { 13, 5 } } });
    B2Person* first = Waiter(12, 5);
    B2Person* second = Waiter(13, 5);

    Frame({ first, second });
    EXPECT_EQ(WalkOf(first), "10,5");
    EXPECT_EQ(WalkOf(second), "none");

    // While the first walks, it still holds its old place; nobody else moves.
    for (int32_t frame = 0; frame < 3; ++frame)
        Frame({ first, second }, 50);
    EXPECT_TRUE(first->IsWalking());
    EXPECT_EQ(WalkOf(second), "none");
    EXPECT_FALSE(second->IsBusy());
    while (first->IsBusy())
        Frame({ first, second }, 50);
    // The walk is over, but the slot at column 12 still names the first waiter. For the line
    // nothing has changed, so the second one has no reason to move.
    EXPECT_EQ(first->GetGridNode(), Node(10, 5));
    EXPECT_EQ(WalkOf(second), "none");

    // The customer's arrival: it takes the front place and frees its old one.
    g_QueueManager->FindSlotByNode(Node(10, 5))->occupant = first;
    g_QueueManager->FindSlotByNode(Node(12, 5))->occupant = nullptr;
    // Now 10 is held and 11 to 13 have their gap at 11, so the second waiter goes from 13 to 11.
    Frame({ first, second });
    EXPECT_EQ(WalkOf(second), "11,5");
    EXPECT_EQ(WalkOf(first), "none");
}

TEST_F(QueueFixture, ABusyWaiterKeepsItsPlaceUntilItIsIdle)
{
    ReadLines({ { { 10, 5 }, { 11, 5 }, { 12, 5 } } });
    B2Person* front = Waiter(10, 5);
    B2Person* busy = Waiter(12, 5);
    // The wait of 100 ms is over after the two frames of 50 ms below; a walk queued earlier would
    // show up after the first of them.
    busy->QWait(100);
    Frame({ front, busy });
    ASSERT_TRUE(busy->IsBusy());
    Frame({ front, busy }, 50);
    EXPECT_EQ(WalkOf(busy), "none");
    // Its wait ends in this frame, before the lines are looked at.
    Frame({ front, busy }, 50);
    EXPECT_EQ(WalkOf(busy), "11,5");
    // The front waiter is idle as well, but has no place ahead of it.
    EXPECT_EQ(WalkOf(front), "none");
}

TEST_F(QueueFixture, PlaceLookupsAnswerForHoldersAndNotForOthers)
{
    // Places count from 0 in each line: the second waiter holds place 1, the third place 2, and
    // the lone one place 0 of its own line.
    ReadLines({ { { 10, 5 }, { 11, 5 }, { 12, 5 } }, { { 20, 5 } } });
    B2Person* second = Waiter(11, 5);
    B2Person* third = Waiter(12, 5);
    B2Person* alone = Waiter(20, 5);
    B2Person* outsider = PersonAt(30, 5);

    EXPECT_FALSE(g_QueueManager->IsAtFront(second)) << "the first place is free, but not held";
    EXPECT_TRUE(g_QueueManager->CanAdvance(second));
    EXPECT_TRUE(g_QueueManager->IsAtOddPlace(second));
    // The front is free, yet the third waiter cannot advance, because the place directly ahead of
    // it is held.
    EXPECT_FALSE(g_QueueManager->CanAdvance(third));
    EXPECT_FALSE(g_QueueManager->IsAtOddPlace(third));
    EXPECT_TRUE(g_QueueManager->IsAtFront(alone));
    EXPECT_FALSE(g_QueueManager->CanAdvance(alone));
    EXPECT_EQ(g_QueueManager->FindSlotByOccupant(third)->node, Node(12, 5));
    EXPECT_EQ(g_QueueManager->FindSlotByNode(Node(13, 5)), nullptr);

    // Someone without a place gets false or null from each lookup, so callers need not check first
    // whether a person is queueing.
    EXPECT_FALSE(g_QueueManager->IsAtFront(outsider));
    EXPECT_FALSE(g_QueueManager->CanAdvance(outsider));
    EXPECT_FALSE(g_QueueManager->IsAtOddPlace(outsider));
    EXPECT_EQ(g_QueueManager->FindSlotByOccupant(outsider), nullptr);
    EXPECT_FALSE(g_QueueManager->Leave(outsider));

    // Leave answers whether a place was given up: true the first time, false once the place is
    // free.
    EXPECT_TRUE(g_QueueManager->Leave(second));
    EXPECT_EQ(g_QueueManager->FindSlotByNode(Node(11, 5))->occupant, nullptr);
    EXPECT_FALSE(g_QueueManager->Leave(second));
}

TEST_F(QueueFixture, APersonThatLeavesTheDayOrIsDestroyedFreesItsPlace)
{
    ReadLines({ { { 10, 5 }, { 11, 5 } } });
    B2Person* removed = Waiter(10, 5);
    g_PeopleManager->RemovePerson(removed);
    EXPECT_EQ(g_QueueManager->FindSlotByNode(Node(10, 5))->occupant, nullptr);

    {
        // The block's end drops the only reference and destroys the person. The slot must be
        // cleared then, or it would keep a pointer to a dead person.
        Qor2::SmartPtr<B2Person> passing(new B2Person("B"));
        g_QueueManager->FindSlotByNode(Node(11, 5))->occupant = passing.Get();
    }
    EXPECT_EQ(g_QueueManager->FindSlotByNode(Node(11, 5))->occupant, nullptr);
    // Both places are free again, so the newcomer is sent to the back.
    EXPECT_EQ(g_QueueManager->GetFreeSlot(), Node(11, 5));
}

TEST_F(QueueFixture, PlacesOutsideTheGridOrOnAPlacesCellAreSkippedAndALineKeepsItsIndex)
{
    // In the first line both places are off the grid. The second loses column -1 and the repeated
    // 10, which leaves 10 and 11. The third loses 11, because the second line has it already: a
    // cell belongs to one line only.
    ReadLines({ { { 50, 5 }, { 3, 40 } }, { { 10, 5 }, { -1, 5 }, { 11, 5 }, { 10, 5 } }, { { 11, 5 }, { 12, 5 } } });
    ASSERT_EQ(g_QueueManager->GetQueueCount(), 3);
    // A line that lost its places stays in the list, so the lines after it keep their numbers.
    EXPECT_TRUE(g_QueueManager->GetQueues()[0].empty());
    ASSERT_EQ(g_QueueManager->GetQueues()[1].size(), 2u);
    EXPECT_EQ(g_QueueManager->GetQueues()[1][1].node, Node(11, 5));
    ASSERT_EQ(g_QueueManager->GetQueues()[2].size(), 1u);
    EXPECT_EQ(g_QueueManager->GetQueues()[2][0].node, Node(12, 5));
    // The line without places offers no room, so the other two tie at no occupants and the earlier
    // one gives its back cell.
    EXPECT_EQ(g_QueueManager->GetFreeSlot(), Node(11, 5));
    EXPECT_TRUE(LogContains("queue place (50, 5) lies outside the grid")) << log;
    EXPECT_TRUE(LogContains("queue place (10, 5) is a place already")) << log;
    EXPECT_TRUE(LogContains("queue place (11, 5) is a place already")) << log;

    // A level node without any queue layout is accepted and gives no lines.
    QueueManager plain;
    plain.ReadLayout(Qor2::PropertyNode("day_0", "Level"));
    EXPECT_EQ(plain.GetQueueCount(), 0);
    EXPECT_EQ(plain.GetFreeSlot(), nullptr);
}

TEST_F(QueueFixture, DebugLabelsNameLineAndPlaceAtThePlacesCellCentre)
{
    ReadLines({ { { 10, 5 }, { 11, 6 } }, { { 20, 7 } } });
    // Drawn twice on purpose: the second call must not add a second set of labels.
    g_QueueManager->RenderDebug();
    g_QueueManager->RenderDebug();
    std::vector<std::string> texts;
    for (Qor2::GameNode* child = g_QueueManager->GetFirstChild(); child; child = child->GetNextSibling()) {
        auto* label = dynamic_cast<Qor2::Label*>(child);
        ASSERT_NE(label, nullptr);
        texts.push_back(label->GetText());
    }
    // Labels count lines and places from 1, while the code's indices start at 0.
    EXPECT_EQ(texts, (WorldTesting::Names { "1.1", "1.2", "2.1" }));
    const Qor2::GameNode* second = g_QueueManager->GetFirstChild()->GetNextSibling();
    // Cells are 16 pixels wide and the centre is 8 further in: column 11 gives 184, row 6 gives
    // 104.
    EXPECT_FLOAT_EQ(second->GetX(), 11 * 16 + 8);
    EXPECT_FLOAT_EQ(second->GetY(), 6 * 16 + 8);
}

} // namespace
