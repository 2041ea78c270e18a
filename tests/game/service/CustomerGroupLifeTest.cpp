// A group's way through the day: to a waiting place and the counter, or to
// a table and its chairs, thinking, ordering, and out again when there is
// no place; the script hook sees every change.
#include "tests/game/service/CustomerTestSupport.h"

#include "game/service/Customer.h"
#include "game/service/Order.h"
#include "game/service/Table.h"
#include "game/service/ObjectManager.h"
#include "game/service/QueueManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace CustomerTesting;

class GroupLifeTest : public CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        // The thinking and fading times are fixed here, but the tests do not repeat them: they run
        // for group->GetTimer() and so follow a change of these values.
        AddConstants(R"(<Integer id="GROUP_WALKING_DELAY_PER_CUSTOMER_FACTOR" value="2"/>)"
                     R"(<Integer id="GROUP_THINK_DELAY_BEFORE_FADE_IN" value="200"/>)"
                     R"(<Integer id="GROUP_THINK_FADE_TIME" value="250"/>)"
                     R"(<Integer id="ORDER_FADE_TIME" value="250"/>)"
                     R"(<Integer id="MONEY_PER_PRODUCT" value="10"/>)");
        // This is the file that StartLifeDay names for each table. It has to exist before a day is
        // created, and its two chairs limit a table to two guests.
        TestSupport::WriteTextFile(folder + "/presets/table2.xml",
            R"(<root><Table2 id="b2object" image="TABLE2"><Vector id="chairs">)"
            R"(<Chair id="LEFT" chairx="-24" chairy="0"/><Chair id="RIGHT" chairx="24" chairy="0"/>)"
            R"(</Vector></Table2></root>)");
    }

    // A day with an entry at (0, 10), an exit at (49, 10), the waiting lines
    // (each a list of cells, front first) and two-chair tables on the cells.
    Level* StartLifeDay(const std::vector<std::vector<std::pair<int32_t, int32_t>>>& lines,
        const std::vector<std::pair<int32_t, int32_t>>& tables, bool exit = true)
    {
        // The layout is built in memory as a property tree, so every test can have its own lines
        // and tables without a layout file.
        auto layout = boost::make_shared<Qor2::PropertyNode>("day_0", "Level");
        const auto cells = layout->AddVector("grid");
        // Writes a cell's coordinates onto any node; grid cells, waiting places and table presets
        // all use the same two values.
        const auto cell = [](const boost::shared_ptr<Qor2::PropertyNode>& node, int32_t x, int32_t y) {
            node->AddValue(new Qor2::PropertyValue("gridx", x));
            node->AddValue(new Qor2::PropertyValue("gridy", y));
        };
        auto entry = cells->AddNode("", "Node");
        cell(entry, 0, 10);
        entry->AddValue(new Qor2::PropertyValue("gridnodetype", static_cast<int32_t>(GRIDNODE_ENTRY)));
        if (exit) {
            auto out = cells->AddNode("", "Node");
            cell(out, 49, 10);
            out->AddValue(new Qor2::PropertyValue("gridnodetype", static_cast<int32_t>(GRIDNODE_EXIT)));
        }
        const auto queues = layout->AddVector("queuesystem");
        for (const auto& line : lines) {
            // Each line is a nameless vector of its own, and its places keep the order given, with
            // the front one first.
            const auto places = queues->AddVector("");
            for (const auto& [x, y] : line)
                cell(places->AddNode("", "Place"), x, y);
        }
        const auto presets = layout->AddVector("presets");
        for (const auto& [x, y] : tables) {
            auto preset = presets->AddNode("", "Preset");
            preset->AddValue(new Qor2::PropertyValue("filename", "table2.xml", true));
            cell(preset, x, y);
        }
        GetCurrentPlayer()->m_MetaDifficulty = 1;
        auto* level = dynamic_cast<Level*>(app->GetObjectFactory()->Create(layout));
        scene->SetLevel(level);
        NewUpgradeManager();
        ReadDescriptions(*level, "", PlainRestaurant());
        scene->SetPlaying(true);
        // Records the group's number, its state as it reads inside the hook, then the old and the
        // new state. "0: 3 3 7" is group 0 going from 3 to 7 while getState() still says 3, so the
        // hook runs before the new state is set.
        LoadScript("function onCustomerGroupStateChange(group, old, new)\n"
                   "  record(group:getNumber() .. ': ' .. group:getState() .. ' ' .. old .. ' ' .. new)\n"
                   "end");
        return level;
    }

    // A group as the schedule sends it.
    static CustomerGroup* Send(int32_t place, int32_t members)
    {
        CustomerGroup* group = Group("STUDENT", place, members, 0);
        // The number is the group's position in the manager's list, starting at 0, so it depends
        // on the groups present when it is sent. The script's records use it to tell groups apart.
        group->SetNumber(static_cast<int32_t>(g_PeopleManager->GetGroups().size()) - 1);
        if (place == SPAWN_PLACE_TABLE)
            group->WalkToTable(false);
        else
            group->WalkToQueue(false);
        return group;
    }

    // Frames of at most 50 ms for the groups, their members and the lines.
    static void Run(int32_t ms)
    {
        // The last frame takes what is left: Run(120) makes frames of 50, 50 and 20 ms, so the
        // total is exact and tests can stop right at a timer's end.
        for (int32_t left = ms; left > 0; left -= 50) {
            const int32_t frame = std::min(left, 50);
            // Both lists are copied because updates can change them: a group may leave the manager
            // and a leaving group loses its members. The smart pointers keep a removed group alive
            // until its frame is over.
            const std::vector<Qor2::SmartPtr<CustomerGroup>> groups = g_PeopleManager->GetGroups();
            for (const auto& group : groups) {
                const std::vector<Customer*> members = group->GetMembers();
                for (Customer* member : members)
                    member->Update(frame);
                // The group comes after its members, so it sees where they have got to in this
                // same frame; the waiting lines follow once all groups are done.
                group->Update(frame);
            }
            if (g_QueueManager)
                g_QueueManager->Update(frame);
        }
    }

    static bool IsGone(const CustomerGroup* group)
    {
        // Compares addresses only and does not read the group. The tests hold it in a smart
        // pointer, so its address cannot pass to a new group meanwhile.
        for (const auto& held : g_PeopleManager->GetGroups()) {
            if (held.Get() == group)
                return false;
        }
        return true;
    }
};

TEST_F(GroupLifeTest, ACounterGroupQueuesMovesUpThinksAndShowsItsOrder)
{
    // One line of two places with its front at (20, 10). The group is expected to end there and
    // not at the back, where it joins.
    StartLifeDay({ { { 20, 10 }, { 20, 11 } } }, {});
    const Qor2::SmartPtr<CustomerGroup> group(Send(SPAWN_PLACE_COUNTER, 1));
    Customer* member = group->GetMembers().front();
    EXPECT_EQ(group->GetState(), GROUP_STATE_WALKING_TO_QUEUE);
    Run(5000);
    EXPECT_EQ(member->GetGridNode(), g_Grid->GetNode(20, 10));
    EXPECT_EQ(g_QueueManager->FindSlotByOccupant(member)->node, g_Grid->GetNode(20, 10));
    EXPECT_EQ(group->GetState(), GROUP_STATE_THINKING_AT_COUNTER);
    EXPECT_EQ(group->GetThinkIcon()->GetParent(), member);

    // The timer is read once, before the first frame, so this runs exactly the thinking time that
    // remains.
    Run(group->GetTimer());
    EXPECT_EQ(group->GetState(), GROUP_STATE_ORDERED_AT_COUNTER);
    EXPECT_EQ(group->GetOrder()->GetParent(), member);
    // The hook saw the old state each time.
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "0: 0 0 1", "0: 1 1 2", "0: 2 2 3", "0: 3 3 4" }));
}

// A next order is thought over in state 7 whatever the group's place; once
// it shows, its first-order hints wait on the order, not on the group.
TEST_F(GroupLifeTest, ANextOrderIsThoughtOverInTheTablesStateAndItsHintsWaitOnTheOrder)
{
    StartLifeDay({ { { 20, 10 }, { 20, 11 } } }, {});
    const Qor2::SmartPtr<CustomerGroup> group(Send(SPAWN_PLACE_COUNTER, 1));
    Run(5000);
    ASSERT_EQ(group->GetState(), GROUP_STATE_THINKING_AT_COUNTER);
    // Takes away the records of the way to the counter, so that the next check sees only the
    // change made by CreateNextOrder.
    TakeEvents();

    group->CreateNextOrder();
    EXPECT_EQ(group->GetState(), GROUP_STATE_THINKING_AT_TABLE);
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "0: 3 3 7" }));
    // Counted after the next order exists and before it shows. The number must have grown once it
    // shows, while the group itself has no modifiers left.
    const size_t orderSteps = group->GetOrder()->GetModifiers().size();
    Run(group->GetTimer());
    // Although it thought in the table's state, the group ends in the counter's ordered state: its
    // place decides this step.
    EXPECT_EQ(group->GetState(), GROUP_STATE_ORDERED_AT_COUNTER);
    EXPECT_EQ(group->GetOrder()->GetParent(), group->GetMembers().front());
    EXPECT_TRUE(group->GetModifiers().empty());
    EXPECT_GT(group->GetOrder()->GetModifiers().size(), orderSteps);
}

TEST_F(GroupLifeTest, APlaceTakenMeanwhileSendsTheGroupOnOrOutWhenTheLinesAreFull)
{
    // Two lines of one place each for three groups, so exactly one must be left over.
    Level* level = StartLifeDay({ { { 20, 10 } }, { { 20, 14 } } }, {});
    const Qor2::SmartPtr<CustomerGroup> first(Send(SPAWN_PLACE_COUNTER, 1));
    const Qor2::SmartPtr<CustomerGroup> second(Send(SPAWN_PLACE_COUNTER, 1));
    const Qor2::SmartPtr<CustomerGroup> third(Send(SPAWN_PLACE_COUNTER, 1));
    Run(3000);
    TakeEvents();
    EXPECT_EQ(first->GetState(), GROUP_STATE_THINKING_AT_COUNTER);
    EXPECT_EQ(second->GetState(), GROUP_STATE_THINKING_AT_COUNTER);
    // The second group has moved on to the other line, whose only place is (20, 14).
    EXPECT_EQ(g_QueueManager->FindSlotByOccupant(second->GetMembers().front())->node, g_Grid->GetNode(20, 14));
    EXPECT_EQ(third->GetState(), GROUP_STATE_LEAVING_COUNTER);
    Run(5000);
    EXPECT_TRUE(IsGone(third.Get()));
    EXPECT_TRUE(third->GetMembers().empty());
    // The third group is gone, but the other two are still at the counter, so the day may not
    // count its last customer as gone.
    EXPECT_FALSE(level->IsLastCustomerGone());
}

// Two groups reach the back of a line in one frame: the second finds its
// place taken and the line's back still the place to join, so it stays on
// its cell, arriving once a frame until the first has moved up.
TEST_F(GroupLifeTest, TwoGroupsReachingTheBackOfALineTogetherQueueOneBehindTheOther)
{
    StartLifeDay({ { { 20, 10 }, { 20, 11 } } }, {});
    // Both set out in the same way, and Run updates groups in the manager's order. This puts the
    // first one ahead when they arrive in the same frame.
    const Qor2::SmartPtr<CustomerGroup> first(Send(SPAWN_PLACE_COUNTER, 1));
    const Qor2::SmartPtr<CustomerGroup> second(Send(SPAWN_PLACE_COUNTER, 1));
    Run(5000);
    EXPECT_EQ(first->GetState(), GROUP_STATE_THINKING_AT_COUNTER);
    EXPECT_EQ(g_QueueManager->FindSlotByOccupant(first->GetMembers().front())->node, g_Grid->GetNode(20, 10));
    EXPECT_EQ(second->GetState(), GROUP_STATE_QUEUED);
    // The second group now has the back place to itself, but it stays queued and does not think
    // until it reaches the front.
    EXPECT_EQ(g_QueueManager->FindSlotByOccupant(second->GetMembers().front())->node, g_Grid->GetNode(20, 11));
}

TEST_F(GroupLifeTest, ATableGroupSitsReadsAndOrdersAtItsTable)
{
    StartLifeDay({}, { { 10, 20 } });
    const Qor2::SmartPtr<CustomerGroup> group(Send(SPAWN_PLACE_TABLE, 2));
    Table* table = g_ObjectManager->GetTable(0);
    EXPECT_EQ(group->GetTable(), table);
    EXPECT_EQ(group->GetState(), GROUP_STATE_WALKING_TO_TABLE);
    Run(6000);
    // Asserted, because the checks below read the table's guests; the log is printed on failure to
    // show how far the group got.
    ASSERT_EQ(group->GetState(), GROUP_STATE_THINKING_AT_TABLE) << log;
    EXPECT_EQ(table->GetCustomerGroup(), group.Get());
    EXPECT_EQ(group->CountSeatedMembers(), 2);
    // Members take the chairs by their own order: the second member has the second chair.
    EXPECT_EQ(table->GetOccupant(1), group->GetMembers()[1]);
    EXPECT_EQ(group->GetMembers()[0]->GetState(), "READING");

    Run(group->GetTimer());
    EXPECT_EQ(group->GetState(), GROUP_STATE_ORDERED_AT_TABLE);
    // At a table the order hangs on the table's floater node, where at the counter it hangs on the
    // customer.
    EXPECT_EQ(group->GetOrder()->GetParent(), table->GetFloaterNode());
    EXPECT_EQ(group->GetMembers()[1]->GetState(), "ORDERING");
}

TEST_F(GroupLifeTest, ATableTakenBeforeArrivalReroutesEveryoneAndWithNoneLeftTheGroupGoes)
{
    Level* level = StartLifeDay({}, { { 10, 20 }, { 30, 20 } });
    const Qor2::SmartPtr<CustomerGroup> group(Send(SPAWN_PLACE_TABLE, 2));
    Table* chosen = group->GetTable();
    // Which of the two tables a group picks is not assumed; the test finds out and works with the
    // other one.
    Table* other = g_ObjectManager->GetTable(0) == chosen ? g_ObjectManager->GetTable(1) : g_ObjectManager->GetTable(0);
    // Reserved only after the group has chosen it and set out, so the group has to learn of it on
    // the way and turn to the other table.
    chosen->SetReserved(true);
    Run(10000);
    EXPECT_EQ(group->GetTable(), other);
    EXPECT_EQ(other->GetCustomerGroup(), group.Get());
    EXPECT_EQ(group->CountSeatedMembers(), 2);
    EXPECT_EQ(chosen->GetCustomerGroup(), nullptr);

    const Qor2::SmartPtr<CustomerGroup> late(Send(SPAWN_PLACE_TABLE, 2));
    late->GetTable()->SetReserved(true);
    // Drops the records of setting out. What remains must be a single change, from walking to the
    // table (6) straight to leaving (15). The group is number 1 because the first one still sits
    // at its table.
    TakeEvents();
    Run(10000);
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "1: 6 6 15" }));
    EXPECT_TRUE(IsGone(late.Get()));
    EXPECT_EQ(level->GetStatistics().m_GroupsLeftWithoutTable, 1);
}

TEST_F(GroupLifeTest, AGroupWithoutAPlaceTriesEachFrameThenLeavesAfterItsPatienceAndTheDayCanEnd)
{
    Level* level = StartLifeDay({}, {});
    const Qor2::SmartPtr<CustomerGroup> group(Send(SPAWN_PLACE_TABLE, 1));
    // There is no table to walk to, so WalkToTable leaves the group in its first state, where only
    // its patience runs.
    EXPECT_EQ(group->GetState(), GROUP_STATE_NEW);
    // Read once and run in two parts: 50 ms before the end the group must still be waiting, and
    // the last 50 ms bring the change, so it leaves neither early nor late.
    const int32_t patience = group->GetPatienceCountdown();
    Run(patience - 50);
    EXPECT_EQ(group->GetState(), GROUP_STATE_NEW);
    Run(50);
    EXPECT_EQ(group->GetState(), GROUP_STATE_LEAVING_TABLE);
    EXPECT_EQ(level->GetStatistics().m_GroupsLeftWithoutTable, 1);
    Run(8000);
    EXPECT_TRUE(IsGone(group.Get()));
    // This was the day's only group, so with it gone the last customer is gone too.
    EXPECT_TRUE(level->IsLastCustomerGone());
}

TEST_F(GroupLifeTest, AGroupThatMustLeaveWithoutAnExitGoesAtOnce)
{
    // One waiting place and, through the last argument, no exit cell. The second group finds the
    // place taken and has nowhere to walk out to, so it is removed and the log says why.
    StartLifeDay({ { { 20, 10 } } }, {}, false);
    const Qor2::SmartPtr<CustomerGroup> first(Send(SPAWN_PLACE_COUNTER, 1));
    const Qor2::SmartPtr<CustomerGroup> second(Send(SPAWN_PLACE_COUNTER, 1));
    Run(3000);
    EXPECT_EQ(first->GetState(), GROUP_STATE_THINKING_AT_COUNTER);
    EXPECT_TRUE(IsGone(second.Get()));
    EXPECT_TRUE(LogContains("no exit"));
}

TEST_F(GroupLifeTest, APayerFindingTheLinesFullSitsAgainAndPaysOnceAPlaceFrees)
{
    StartLifeDay({ { { 30, 10 } } }, { { 10, 20 } });
    const Qor2::SmartPtr<CustomerGroup> group(Send(SPAWN_PLACE_TABLE, 1));
    Customer* payer = group->GetMembers().front();
    Run(6000);
    // Its own call, since the thinking timer can be read only after the group has sat down in the
    // 6000 ms before.
    Run(group->GetTimer());
    ASSERT_EQ(group->GetState(), GROUP_STATE_ORDERED_AT_TABLE);
    // Stands in for serving: the order is emptied by hand and eating started directly, so the test
    // needs no products or kitchen.
    group->GetOrder()->Clear();
    group->StartEating();
    EXPECT_EQ(group->GetState(), GROUP_STATE_EATING);
    EXPECT_EQ(group->GetTable()->GetPlateState(), TABLE_PLATES_FULL);
    Run(group->GetTimer());
    EXPECT_EQ(group->GetTable()->GetPlateState(), TABLE_PLATES_EMPTY);
    // The plates are empty when the eating time ends, but the payer gets up only in the following
    // frame.
    Run(50);
    ASSERT_EQ(group->GetState(), GROUP_STATE_WALKING_TO_REGISTER);
    EXPECT_FALSE(payer->IsSitting());

    // Someone else takes the only place before the payer gets there.
    Qor2::SmartPtr<B2Person> other(new B2Person("OTHER"));
    // The slot is filled directly, without walking anyone there. It gets a raw pointer, so the
    // smart pointer above must keep the person alive until Leave below.
    g_QueueManager->FindSlotByNode(g_Grid->GetNode(30, 10))->occupant = other.Get();
    TakeEvents();
    Run(6000);
    // 11 is the walk to the register. The group goes through 12 and ends in 10, in which the payer
    // sits on the chair again.
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "0: 11 11 12", "0: 12 12 10" }));
    EXPECT_TRUE(payer->IsSitting());
    EXPECT_FALSE(group->IsDone());

    // Freeing the place is all that is needed: the group sets out again by itself and reaches the
    // counter within the 6000 ms.
    g_QueueManager->Leave(other.Get());
    Run(6000);
    EXPECT_EQ(group->GetState(), GROUP_STATE_PAYING);
    EXPECT_TRUE(group->IsDone());
    EXPECT_EQ(group->GetOrder()->GetParent(), payer);
    // The one payment collected ends the visit at once: the group is leaving and its table is free
    // before anyone has walked to the exit.
    EXPECT_EQ(g_QueueManager->CollectPayments(), 1);
    EXPECT_EQ(group->GetState(), GROUP_STATE_LEAVING_TABLE);
    EXPECT_EQ(group->GetTable()->GetCustomerGroup(), nullptr);
    Run(8000);
    EXPECT_TRUE(IsGone(group.Get()));
}

} // namespace
