/*
 * Exercises the people of a day: their walk commands, picture keys, seats and homes, how Norla
 * picks her work, and how the manager sets walk times and empties the restaurant. Persons come
 * from the shared manager, and their queue commands put tasks into the shared scheduler. Some
 * tests read those waiting tasks without running them. Others drive frames through Tick, which
 * updates the person before the scheduler, and then look at the result or at the events recorded
 * by scripts and tasks. Manager, grid and scheduler are singletons, so a test sees the tasks of
 * everybody, not just of the person it made.
 */
#include "tests/game/service/PeopleTestSupport.h"

#include "game/scenes/SceneGameCareer.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Norla.h"
#include "game/world/GenericTasks.h"
#include "game/world/UpgradeManager.h"
#include "game/service/WalkToTask.h"
#include "tests/support/RowNames.h"

#include <lua.hpp>

using namespace PeopleTesting;

namespace {

// The target cell of every walk the person has waiting, and "delay <ms>" for delays.
std::vector<std::string> QueuedWalks()
{
    std::vector<std::string> walks;
    // The scheduler's list is shared, so walks of all persons appear here in queue order. Tasks
    // that are neither walks nor delays are skipped.
    for (const auto& task : g_TaskManager->GetPendingTasks()) {
        if (const auto* walk = dynamic_cast<const WalkToTask*>(task.get())) {
            walks.push_back(
                std::to_string(walk->GetTarget()->GetGridX()) + "," + std::to_string(walk->GetTarget()->GetGridY()));
        } else if (const auto* delay = dynamic_cast<const DelayTask*>(task.get())) {
            walks.push_back("delay " + std::to_string(delay->GetDuration()));
        }
    }
    return walks;
}

} // namespace

class PersonTest : public PeopleFixture { };

TEST_F(PersonTest, WalkCommandsQueueCellsInsideTheGridOnly)
{
    B2Person* person = PersonAt(2, 7);
    B2Person* other = PersonAt(45, 8);
    B2Person* nearEdge = PersonAt(47, 9);
    // The last cell of the 50 by 35 grid is accepted; the next three targets each lie one step
    // outside it and queue nothing.
    person->QWalkToXY(49, 34);
    person->QWalkToXY(50, 0);
    person->QWalkToXY(0, 35);
    person->QWalkToXY(-1, 3);
    person->QWalkToLeftOf(*person);
    // The place to the right is four columns on: 45 gives 49. From column 47 it would be 51, so
    // the next call is held at the last column, 49. The left side is likewise held at column 0.
    person->QWalkToRightOf(*other);
    person->QWalkToRightOf(*nearEdge);
    person->QWalkToXYAfter(3, 4, 500);
    // A delay of 0 queues the walk alone, without a delay task before it, and a null node on the
    // next line queues nothing.
    person->QWalkToNodeAfter(Node(5, 6), 0);
    person->QWalkToNode(nullptr);
    EXPECT_EQ(QueuedWalks(), (WorldTesting::Names { "49,34", "0,7", "49,8", "49,9", "delay 500", "3,4", "5,6" }));
}

TEST_F(PersonTest, ImageKeysFollowBaseAnimationFacingAndAppearance)
{
    // Until a direction is set, the key has no facing part: just the base and the animation.
    B2Person* person = PersonAt(2, 7);
    EXPECT_EQ(person->CalcImageName("IDLE"), "B_IDLE");
    person->SetDirection(DIRECTION_UP);
    person->SetAppearance("RED");
    EXPECT_EQ(person->CalcImageName("IDLE"), "B_IDLE_UP_RED");
    // The legs' key takes the appearance but not the upward facing: it says RIGHT while the person
    // looks up.
    EXPECT_EQ(person->CalcLegsName(), "B_LEGS_RIGHT_RED");
    person->SetDirection(DIRECTION_LEFT);
    person->SetAppearance("");
    EXPECT_EQ(person->CalcImageName("WALK"), "B_WALK_LEFT");
}

// A seated person's new look reaches the legs hanging under the table too.
TEST_F(PersonTest, ASeatedPersonsNewAppearanceGivesItNewLegsUnderTheTable)
{
    const Qor2::SmartPtr<Table> table = TableAt(20, 20);
    B2Person* person = PersonAt(5, 5);
    table->SitDown(person, 1);
    // The old legs are held here so that they outlive their removal from the chair and can still
    // be asked for their parent.
    const Qor2::SmartPtr<Qor2::GameNode> legs(table->GetChair(1)->GetFirstChild());
    ASSERT_TRUE(legs);
    person->SetAppearance("RED");
    EXPECT_EQ(legs->GetParent(), nullptr) << "the old legs are gone";
    EXPECT_NE(table->GetChair(1)->GetFirstChild(), nullptr);
    EXPECT_EQ(person->CalcLegsName(), "B_LEGS_RIGHT_RED");
}

TEST_F(PersonTest, WorkNodeIsTheCellBelowInsideTheGrid)
{
    EXPECT_EQ(PersonAt(4, 7)->GetWorkNode(), Node(4, 8));
    // Row 34 is the grid's last, so there is no cell below and the answer is null; callers have to
    // expect that.
    EXPECT_EQ(PersonAt(4, 34)->GetWorkNode(), nullptr);
}

TEST_F(PersonTest, HomeNodesHoldNoDuplicates)
{
    B2Person* person = PersonAt(4, 7);
    EXPECT_EQ(person->GetHomeNode(), nullptr);
    person->AddHomeNode(Node(1, 1));
    person->AddHomeNode(Node(1, 1));
    EXPECT_EQ(person->GetHomeNode(), Node(1, 1));
    EXPECT_TRUE(person->IsAtHomeNode(Node(1, 1)));
}

// The three flags set up the situation and walksHome is the expected result. In the rows below,
// being seated, having the return switched off or a running movie is each enough to keep the
// person in place.
struct HomeCase {
    std::string name;
    bool seated;
    bool returnHome;
    bool movie;
    bool walksHome;
};

// PeopleFixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class WalkHomeTest : public PeopleFixture, public ::testing::WithParamInterface<HomeCase> { };

TEST_P(WalkHomeTest, IdlePersonWalksHomeAfterItsTime)
{
    const HomeCase& row = GetParam();
    B2Person* person = PersonAt(10, 12);
    // Home is two cells away from where the person stands, so going home needs a walk that shows
    // up as a pending task.
    person->AddHomeNode(Node(12, 12));
    person->SetReturnHomeTime(3000);
    person->SetReturnHome(row.returnHome);
    // The pointer only marks the person as seated. It does not point to a Table and must not be
    // used as one, which is why the seat is cleared again before the fixture takes the people
    // down.
    if (row.seated)
        person->SetSeat(reinterpret_cast<Table*>(person), 0);
    scene->SetPlayingMovie(row.movie);
    // The two ticks add up to exactly 3000 ms, so the walk must start on reaching the return time
    // and not a millisecond earlier.
    Tick(person, 2999);
    EXPECT_FALSE(g_TaskManager->HasPendingTasks());
    Tick(person, 1);
    EXPECT_EQ(g_TaskManager->HasPendingTasks(), row.walksHome);
    person->SetSeat(nullptr, -1);
}

INSTANTIATE_TEST_SUITE_P(Rows, WalkHomeTest,
    ::testing::Values(HomeCase { "Idle", false, true, false, true }, HomeCase { "Seated", true, true, false, false },
        HomeCase { "SwitchedOff", false, false, false, false }, HomeCase { "InCutScene", false, true, true, false }),
    TestSupport::RowsNamedBy(&HomeCase::name));

TEST_F(PersonTest, TasksAfterWhichThePersonKeepsItsAnimation)
{
    B2Person* person = PersonAt(10, 12);
    person->Animate("WAVE", -1);
    person->QWait(10);
    // A tick of 0 ms starts the queued task without using up any of its time; the next tick of 10
    // ms then completes the wait. A finished wait leaves the animation alone, while a finished
    // walk sets it back to IDLE.
    Tick(person, 0);
    Tick(person, 10);
    EXPECT_EQ(person->GetAnimation(), "WAVE");
    person->QWalkToNode(Node(11, 12));
    Tick(person, 0);
    EXPECT_EQ(person->GetAnimation(), "WALK");
    // PersonAt gives a step time of 100 ms, so this one tick covers the single cell from (10, 12)
    // to (11, 12).
    Tick(person, 100);
    EXPECT_EQ(person->GetAnimation(), "IDLE");
}

class NorlaTest : public PeopleFixture { };

TEST_F(NorlaTest, TakesUnownedAndOwnTasksOnly)
{
    B2Person* norla = g_PeopleManager->GetNorla();
    ASSERT_NE(norla, nullptr);
    WorldTesting::TestActor other("other");
    // The three tasks differ only in their owner: none, Norla herself and another actor. They are
    // offered directly and never queued.
    WorldTesting::TestTask unowned("Unowned"), own("Own"), foreign("Foreign");
    own.SetOwner(norla);
    foreign.SetOwner(&other);
    EXPECT_TRUE(norla->AcceptTask(&unowned));
    EXPECT_TRUE(norla->AcceptTask(&own));
    EXPECT_FALSE(norla->AcceptTask(&foreign));
}

TEST_F(NorlaTest, StandsInvisibleOnAnEntryUntilSheWalks)
{
    B2Person* norla = g_PeopleManager->GetNorla();
    // The fixture's only entry is at (0, 10). No frame has run yet, so this is the state she
    // starts the day in.
    EXPECT_EQ(Cell(norla), std::make_pair(0, 10));
    EXPECT_FLOAT_EQ(norla->GetAlpha(), 0.0f);
    EXPECT_EQ(norla->GetType(), "norla");
}

TEST_F(NorlaTest, ImageKeysOfSittingAndPlate)
{
    auto* norla = static_cast<Norla*>(g_PeopleManager->GetNorla());
    norla->SetDirection(DIRECTION_DOWN);
    norla->SetCarryingPlate(true);
    EXPECT_EQ(norla->CalcImageName("IDLE"), "INGAME_PERSON_NORLA_IDLE_DOWN_PLATE");
    // The plate shows in the idle key but not in the work key, although she is still carrying it.
    EXPECT_EQ(norla->CalcImageName("WORK"), "INGAME_PERSON_NORLA_WORK_DOWN");
    // A seat turns the idle key into SIT and drops the plate part too. As in the walk-home test,
    // the pointer is only a mark for being seated and is cleared at the end.
    norla->SetSeat(reinterpret_cast<Table*>(norla), 0);
    EXPECT_EQ(norla->CalcImageName("IDLE"), "INGAME_PERSON_NORLA_SIT_DOWN");
    norla->SetSeat(nullptr, -1);
}

TEST_F(NorlaTest, UnownedWorkElsewhereMakesHerWalkThereFirst)
{
    B2Person* norla = g_PeopleManager->GetNorla();
    norla->SetPosition(Node(10, 12));
    norla->SetWalkTimePerNode(100);
    // The task carries its place, (12, 12), two cells from where she stands. Being unowned, it is
    // one she may take, but it has to wait in the queue until she has arrived.
    auto* work = new FunctionTask([] { WorldTesting::Record("worked"); }, 0, Node(12, 12));
    g_TaskManager->Queue(work, nullptr);
    Tick(norla, 0);
    EXPECT_TRUE(norla->IsWalking());
    EXPECT_TRUE(g_TaskManager->HasPendingTasks());
    // Two cells at 100 ms each need two of these frames; the others leave time for the work
    // itself. The recorded events prove the sequence: both cells are reached before the work runs.
    for (int i = 0; i < 4; ++i)
        Tick(norla, 100);
    EXPECT_EQ(Cell(norla), std::make_pair(12, 12));
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "lock 11,12", "lock 12,12", "worked" }));
}

// Work whose place no path reaches is offered to her once a frame, and the
// work queued after it goes on meanwhile.
TEST_F(NorlaTest, WorkOutOfReachIsTriedOnceAFrameAndTheWorkAfterItGoesOn)
{
    // The fixture's host runs the day's script; this hook joins it.
    ASSERT_EQ(luaL_dostring(g_ScriptLuaState, "function onTaskCancel(actor, task) record('cancel ' .. task) end"), 0);
    B2Person* norla = g_PeopleManager->GetNorla();
    norla->SetPosition(Node(10, 12));
    // Blocking the four direct neighbours of (30, 30) closes it off while the cell itself stays
    // open.
    for (const auto& [x, y] : { std::pair(29, 30), std::pair(31, 30), std::pair(30, 29), std::pair(30, 31) })
        Node(x, y)->SetGridNodeType(GRIDNODE_BLOCKED);
    g_TaskManager->Queue(new FunctionTask([] { WorldTesting::Record("walled in"); }, 0, Node(30, 30)), nullptr);
    // This work lies on the cell she already stands on, so it needs no walk and can run in the
    // very frame in which the first task fails.
    g_TaskManager->Queue(new FunctionTask([] { WorldTesting::Record("worked"); }, 0, Node(10, 12)), nullptr);

    Tick(norla, 16);
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "cancel WalkToTask", "worked" }));
    // Each further frame must record exactly one cancelled walk. None would mean the task had been
    // given up, and more than one that it was retried within the frame.
    for (int32_t frame = 0; frame < 3; ++frame) {
        Tick(norla, 16);
        EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "cancel WalkToTask" })) << "frame " << frame;
    }
    // The unreachable work itself is not cancelled, only the walk towards it; it stays queued for
    // the next attempt.
    EXPECT_EQ(g_TaskManager->GetPendingTasks().size(), 1u);
}

class PeopleManagerTest : public PeopleFixture {
protected:
    void SetUp() override
    {
        PeopleFixture::SetUp();
        // The walk time test sets its multiplier through g_UpgradeManager, and PeopleFixture does
        // not create that singleton in its own set-up.
        UpgradeManager::SetInstance(new UpgradeManager());
    }
};

TEST_F(PeopleManagerTest, WalkTimesWithMultipliersAndForStaffOnly)
{
    auto factors = boost::make_shared<Qor2::PropertyVector>("DIFFICULTY_MULTIPLIERS_NORLAWALKTIME");
    for (const char* value : { "1.0", "1.2", "1.5" })
        factors->Add(boost::make_shared<Qor2::PropertyValue>("", "Float", value));
    app->GetBasicProperties()->Store(factors);
    // The difficulty is an index counted from 0 into the three factors above, so 1 selects 1.2.
    GetCurrentPlayer()->m_Difficulty = 1;
    g_UpgradeManager->SetWalkSpeedMultiplier(0.8f);
    g_PeopleManager->SetSnowSpeedMultiplier(1.5f);
    B2Person* guest = PersonAt(3, 3, 77);
    B2Person* cleaner = g_PeopleManager->CreateCleaner();
    // With the multipliers on, Norla's time is 300 * 1.2 * 0.8 * 1.5 = 432. The cleaner gets the
    // plain 300, and the guest keeps its own 77.
    g_PeopleManager->SetWalkTimes(300, true);
    EXPECT_EQ(g_PeopleManager->GetNorla()->GetWalkTimePerNode(), 432);
    EXPECT_EQ(cleaner->GetWalkTimePerNode(), 300);
    // This call applies no multipliers: Norla gets the plain 200 although her factors are still
    // set.
    g_PeopleManager->UpdateWalkTimes(200);
    EXPECT_EQ(g_PeopleManager->GetNorla()->GetWalkTimePerNode(), 200);
    EXPECT_EQ(cleaner->GetWalkTimePerNode(), 200);
    EXPECT_EQ(guest->GetWalkTimePerNode(), 77);
}

TEST_F(PeopleManagerTest, CleanerHasTheGridsPostsAndIsFoundByType)
{
    B2Person* cleaner = g_PeopleManager->CreateCleaner();
    EXPECT_EQ(g_PeopleManager->GetCleaner(), cleaner);
    // The post comes from the grid's cleaner cell at (5, 5); the test adds no home node itself.
    EXPECT_TRUE(cleaner->IsAtHomeNode(Node(5, 5)));
    g_PeopleManager->RemovePerson(cleaner);
    EXPECT_FALSE(g_PeopleManager->HasCleaner());
}

TEST_F(PeopleManagerTest, EverybodyButGeeseWalksOut)
{
    B2Person* goose = PersonAt(3, 3);
    goose->SetType("goose");
    PersonAt(4, 4);
    g_PeopleManager->AllPeopleWalkOut();
    // Three people are present and two walks are expected, both to the exit at (49, 10): Norla's
    // and that of the person at (4, 4). The goose stays.
    EXPECT_EQ(QueuedWalks(), (WorldTesting::Names { "49,10", "49,10" }));
}

// Customers already standing on the exit arrive at once and leave the day's
// people while everybody is sent out: both of a leaving pair go, and the
// group with them.
TEST_F(PeopleManagerTest, AGroupLeavingFromTheExitGoesWholeWhenEverybodyWalksOut)
{
    SpawnDescription record;
    record.type = "GUEST";
    record.place = SPAWN_PLACE_TABLE;
    record.male = 2;
    // The test keeps its own reference, so the group can still be asked for its members after the
    // manager has dropped it.
    const Qor2::SmartPtr<CustomerGroup> group(g_PeopleManager->CreateGroup(record, Node(49, 10)));
    ASSERT_EQ(group->GetMembers().size(), 2u);
    for (Customer* member : group->GetMembers())
        ASSERT_EQ(Cell(member), std::make_pair(49, 10));
    group->SetState(GROUP_STATE_LEAVING_TABLE);

    // No frame is ticked afterwards, so both customers must be gone by the time this call returns.
    // The manager's list of persons therefore shrinks during the walk-out itself, and a loop over
    // it has to cope with that.
    g_PeopleManager->AllPeopleWalkOut();
    EXPECT_TRUE(group->GetMembers().empty());
    EXPECT_TRUE(g_PeopleManager->GetGroups().empty());
    std::vector<B2Person*> held;
    for (const auto& person : g_PeopleManager->GetPersons())
        held.push_back(person.Get());
    EXPECT_EQ(held, std::vector<B2Person*> { g_PeopleManager->GetNorla() });
    EXPECT_EQ(QueuedWalks(), (WorldTesting::Names { "49,10" })) << "only the heroine still walks";
}

// A script destroying a person takes it out of the day's people too: the
// closing-time walk-out no longer waits for it, and a destroyed cleaner is
// no longer the cleaner.
TEST_F(PeopleManagerTest, DestroyedPersonsLeaveTheManager)
{
    B2Person* guest = PersonAt(3, 3);
    // The cleaner and the courier are held here because the manager is expected to let go of them,
    // while the loop and the checks below still use them. The guest is not destroyed, so a plain
    // pointer will do.
    Qor2::SmartPtr<B2Person> cleaner = g_PeopleManager->CreateCleaner();
    Qor2::SmartPtr<B2Person> courier = PersonAt(4, 4);
    cleaner->QDestroy();
    courier->QDestroy("courier");
    // QDestroy only queues the destruction, so frames have to run before it takes effect. Each
    // Tick also updates the shared scheduler, which therefore advances twice in every round.
    for (int32_t frame = 0; frame < 3; ++frame) {
        Tick(cleaner.Get(), 16);
        Tick(courier.Get(), 16);
    }
    EXPECT_TRUE(cleaner->IsObsolete());
    EXPECT_TRUE(courier->IsObsolete());
    EXPECT_FALSE(g_PeopleManager->HasCleaner());
    std::vector<B2Person*> held;
    for (const auto& person : g_PeopleManager->GetPersons())
        held.push_back(person.Get());
    // The comparison covers the sequence too: Norla is held ahead of the guest.
    EXPECT_EQ(held, (std::vector<B2Person*> { g_PeopleManager->GetNorla(), guest }));
}
