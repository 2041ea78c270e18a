// A new customer group: its times, patience, mood, members, order and the
// composition of its orders.
#include "tests/game/service/CustomerTestSupport.h"

#include "engine/scene/SoundNode.h"
#include "engine/scene/Sprite.h"
#include "game/service/Customer.h"
#include "game/service/Order.h"
#include "game/service/WeightedChoice.h"
#include "game/world/HLObject.h"
#include "tests/support/RowNames.h"

#include <algorithm>

namespace {

using namespace CustomerTesting;

// The day's queue and table mood drop times; the restaurant's mood factor
// on normal is 1.25.
const char* const kPlainDay = R"(<Integer id="mood_drop_time_queue" value="6001"/>)"
                              R"(<Integer id="mood_drop_time" value="8000"/>)";

// One row holds the group to build, the day and upgrades it starts under and, from members on, the
// values expected of it.
struct ConstructionCase {
    const char* name;
    const char* type;
    int32_t place;
    int32_t male;
    int32_t female;
    const char* day;
    // Added to the day's start mood, then clamped: 3 + 2 gives 4, and 0 - 3 gives 0.
    int32_t extraStartMood;
    // Lengthens the first countdown but not the waiting period: the table granny waits 7500 but
    // starts at 7500 + 500 = 8000.
    int32_t extraStartDropTime;
    // Scales the queue patience and not the waiting patience. For the granny 6001 x 1.5 x 0.5 x
    // 1.25 x 1.5 = 8438.9, kept as 8438; truncating before the last factor would give 8437.
    float queueMultiplier;
    std::vector<std::string> members;
    int32_t mood;
    int32_t thinkTime;
    int32_t eatTime;
    int32_t queuePatience;
    // For a student 8000 x 0.75 x 0.5 x 1.25 = 3750. A day that names its own patience replaces
    // the type's value, which here doubles the period to 7500.
    int32_t waitPatience;
    // Starts from the queue patience at the counter and from the waiting patience at a table.
    int32_t countdown;
};

class GroupConstruction : public CustomerFixture, public ::testing::WithParamInterface<ConstructionCase> { };

TEST_P(GroupConstruction, TimesPatienceMoodAndMembers)
{
    const ConstructionCase& row = GetParam();
    StartDay(std::string(kPlainDay) + row.day, PlainRestaurant());
    // The upgrades are set before the group is created, because its start mood and first countdown
    // already include them.
    g_UpgradeManager->m_ExtraStartMood = row.extraStartMood;
    g_UpgradeManager->m_ExtraStartDropTime = row.extraStartDropTime;
    g_UpgradeManager->m_QueuePatienceMultiplier = row.queueMultiplier;
    const CustomerGroup* group = Group(row.type, row.place, row.male, row.female);

    std::vector<std::string> members;
    for (const Customer* member : group->GetMembers())
        members.push_back(member->GetBaseName());
    // The order counts: male members come before female ones, as in the granny row.
    EXPECT_EQ(members, row.members);
    EXPECT_EQ(group->GetMood(), row.mood);
    EXPECT_EQ(group->GetThinkTime(), row.thinkTime);
    EXPECT_EQ(group->GetEatTime(), row.eatTime);
    EXPECT_EQ(group->GetQueuePatience(), row.queuePatience);
    EXPECT_EQ(group->GetWaitPatience(), row.waitPatience);
    EXPECT_EQ(group->GetPatienceCountdown(), row.countdown);
    EXPECT_EQ(group->GetState(), GROUP_STATE_NEW);
}

// Student: think 3000 x 1.5, patience 0.75 x 0.5; granny: think 7001 x 1.5,
// patience 1.5 x 0.5. Patience periods are truncated once, after all factors.
const ConstructionCase kConstructionCases[] = {
    { "CounterStudent", "STUDENT", SPAWN_PLACE_COUNTER, 1, 0, "", 0, 0, 1.0f, { "INGAME_CUSTOMER_MALE_STUDENT" }, 3,
        4500, 4000, 2812, 3750, 2812 },
    { "TableGrannyWithUpgrades", "GRANNY", SPAWN_PLACE_TABLE, 2, 1, "", 2, 500, 1.5f,
        { "INGAME_CUSTOMER_MALE_GRANNY", "INGAME_CUSTOMER_MALE_GRANNY", "INGAME_CUSTOMER_FEMALE_GRANNY" }, 4, 10501,
        9000, 8438, 7500, 8000 },
    { "AngryStartClampsAtZero", "STUDENT", SPAWN_PLACE_COUNTER, 0, 1, R"(<Integer id="start_mood" value="0"/>)", -3, 0,
        1.0f, { "INGAME_CUSTOMER_FEMALE_STUDENT" }, 0, 4500, 4000, 2812, 3750, 2812 },
    { "DayThinkTimeOfZeroIgnored", "STUDENT", SPAWN_PLACE_COUNTER, 0, 1, R"(<String id="think_time" value="zero"/>)", 0,
        0, 1.0f, { "INGAME_CUSTOMER_FEMALE_STUDENT" }, 3, 4500, 4000, 2812, 3750, 2812 },
    { "DayThinkTimeOfMinusOneIgnored", "STUDENT", SPAWN_PLACE_COUNTER, 0, 1,
        R"(<String id="think_time" value="minus"/>)", 0, 0, 1.0f, { "INGAME_CUSTOMER_FEMALE_STUDENT" }, 3, 4500, 4000,
        2812, 3750, 2812 },
    { "DayThinkTimeOfOneUsed", "STUDENT", SPAWN_PLACE_COUNTER, 0, 1, R"(<String id="think_time" value="one"/>)", 0, 0,
        1.0f, { "INGAME_CUSTOMER_FEMALE_STUDENT" }, 3, 1, 4000, 2812, 3750, 2812 },
    { "DayPatienceOverridesTheType", "STUDENT", SPAWN_PLACE_TABLE, 1, 1, R"(<String id="patience" value="calm"/>)", 0,
        0, 1.0f, { "INGAME_CUSTOMER_MALE_STUDENT", "INGAME_CUSTOMER_FEMALE_STUDENT" }, 3, 4500, 4000, 5625, 7500,
        7500 },
};

INSTANTIATE_TEST_SUITE_P(Rows, GroupConstruction, ::testing::ValuesIn(kConstructionCases),
    TestSupport::RowsNamedBy(&ConstructionCase::name));

class CustomerGroupTest : public CustomerFixture { };

// A new group is complete but unseen: its member stands on the entry cell, and the member, the
// order and the think icon all exist already with alpha 0.
TEST_F(CustomerGroupTest, MembersWaitInvisibleOnTheEntryWithTheirTypesOffsets)
{
    Level* level = StartDay(kPlainDay, PlainRestaurant());
    const CustomerGroup* group = Group("STUDENT", SPAWN_PLACE_COUNTER, 1, 0);
    ASSERT_EQ(group->GetMembers().size(), 1u);
    const Customer* member = group->GetMembers().front();
    EXPECT_EQ(member->GetGridNode(), g_Grid->GetNode(0, 10));
    EXPECT_FLOAT_EQ(member->GetX(), 8.0f);
    EXPECT_EQ(member->GetAlpha(), 0.0f);
    EXPECT_EQ(member->GetParent(), level->GetLayer(GAMELAYER_WORLD));
    EXPECT_EQ(member->GetCustomerGroup(), group);
    EXPECT_EQ(member->GetType(), "customer");
    EXPECT_FALSE(member->IsAcceptingTasks());
    EXPECT_FALSE(member->IsClickable());
    EXPECT_FLOAT_EQ(member->GetButtX(), 1.5f);
    EXPECT_FLOAT_EQ(member->GetButtY(), -20.0f);
    EXPECT_EQ(member->GetWalkTimePerNode(), 100);
    EXPECT_FLOAT_EQ(member->GetMoodIcon()->GetX(), 14.0f);
    EXPECT_FLOAT_EQ(member->GetMoodIcon()->GetY(), -88.0f);
    const auto& persons = g_PeopleManager->GetPersons();
    EXPECT_TRUE(
        std::any_of(persons.begin(), persons.end(), [member](const auto& held) { return held.Get() == member; }));

    EXPECT_EQ(group->GetParent()->GetParent(), g_PeopleManager.Get());
    EXPECT_EQ(group->GetTips(), (std::array<int32_t, 3> { 2, 4, 6 }));
    ASSERT_NE(group->GetOrder(), nullptr);
    EXPECT_FLOAT_EQ(group->GetOrder()->GetY(), -96.0f);
    EXPECT_EQ(group->GetOrder()->GetAlpha(), 0.0f);
    EXPECT_EQ(group->GetOrder()->GetMoodIndicator(), 3);
    EXPECT_TRUE(group->GetOrder()->IsCounterOrder());
    EXPECT_EQ(group->GetThinkIcon()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(group->GetThinkIcon()->GetY(), -96.0f);
    // The prefix has 27 characters, so a size of 28 means exactly one more, which tells the
    // variants apart; which one it is stays open.
    const std::string sound = group->GetEatingLoopSound()->GetName();
    EXPECT_TRUE(sound.rfind("SOUND_CUSTOMER_EATING_LOOP_", 0) == 0 && sound.size() == 28) << sound;
}

TEST_F(CustomerGroupTest, ProductsOfTheRestaurantWithNestedChancesShared)
{
    StartDay(kPlainDay, PlainRestaurant());
    EXPECT_EQ(Names(Group("STUDENT", SPAWN_PLACE_TABLE, 1, 0)->GetProducts()),
        (WorldTesting::Names { "A 10", "B 20", "C 10", "D 10", "E 10" }));
    // Products are looked up for the current place when a group is created, so after moving to a
    // place without a list for this type a new group has nothing to order.
    SetPlace(99, 0);
    EXPECT_TRUE(Group("STUDENT", SPAWN_PLACE_TABLE, 1, 0)->GetProducts().empty());
}

// A missing value reads as zero, and a type without a description still yields its member. Each
// type is used for two groups to show that its fault is logged once, not once per group.
TEST_F(CustomerGroupTest, AFaultyTypeReadsZeroAndIsReportedOnce)
{
    AddConstants(R"(<Node id="people_descriptions"><Node id="LAZY"><String id="think_time" value="quick"/></Node>)"
                 R"(</Node>)");
    StartDay(kPlainDay, PlainRestaurant());
    // Drops what starting the day logged, so the counts cover these groups alone.
    log.clear();
    const CustomerGroup* lazy = Group("LAZY", SPAWN_PLACE_COUNTER, 1, 0);
    Group("LAZY", SPAWN_PLACE_COUNTER, 1, 0);
    // The one value the type does give still works: quick is 3000, and 3000 x 1.5 = 4500.
    EXPECT_EQ(lazy->GetThinkTime(), 4500);
    EXPECT_EQ(lazy->GetEatTime(), 0);
    EXPECT_EQ(lazy->GetQueuePatience(), 0);
    EXPECT_EQ(lazy->GetTips(), (std::array<int32_t, 3> { 0, 0, 0 }));
    EXPECT_TRUE(lazy->GetProducts().empty());
    const CustomerGroup* unknown = Group("NOBODY", SPAWN_PLACE_COUNTER, 1, 0);
    Group("NOBODY", SPAWN_PLACE_COUNTER, 1, 0);
    EXPECT_EQ(unknown->GetMembers().size(), 1u);
    EXPECT_EQ(unknown->GetThinkTime(), 0);
    const auto count = [this](const std::string& text) {
        size_t found = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("\"LAZY\" lacks"), 1u) << log;
    EXPECT_EQ(count("\"NOBODY\" has no people description"), 1u) << log;
}

// The draw is passed in by hand, so the choice can be checked without random numbers; an index of
// -1 stands for no choice.
struct DrawCase {
    const char* name;
    std::vector<float> weights;
    int32_t draw;
    int32_t index;
};

class WeightedDraw : public ::testing::TestWithParam<DrawCase> { };

// The weights 0, 5, 5 have the running sums 0, 5 and 10, and the first sum strictly above the draw
// wins. Draw 4 gives index 1, draw 5 gives index 2, and draw 0 passes over the zero weight because
// 0 is not above 0.
TEST_P(WeightedDraw, PicksTheFirstRunningSumAboveTheDraw)
{
    EXPECT_EQ(WeightedChoice::IndexAtDraw(GetParam().weights, GetParam().draw), GetParam().index);
}

const DrawCase kDrawCases[] = {
    { "DrawFourPicksTheSecond", { 0, 5, 5 }, 4, 1 },
    { "DrawFivePicksTheThird", { 0, 5, 5 }, 5, 2 },
    { "ZeroChanceNeverWinsTheFirstDraw", { 0, 5, 5 }, 0, 1 },
    { "AllZeroPicksNothing", { 0, 0 }, 0, -1 },
    { "NoCandidatesPickNothing", {}, 0, -1 },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, WeightedDraw, ::testing::ValuesIn(kDrawCases), TestSupport::RowsNamedBy(&DrawCase::name));

// The total decides whether anything is drawn: 0.25 + 0.5 = 0.75 is below one, so nothing is
// picked although both weights are positive, while 0 + 1 reaches one and can only pick index 1.
TEST(WeightedChoiceTest, ATotalBelowOneDrawsNothing)
{
    EXPECT_EQ(WeightedChoice::Pick({ 0.25f, 0.5f }), -1);
    EXPECT_EQ(WeightedChoice::Pick({ 0.0f, 0.0f }), -1);
    EXPECT_EQ(WeightedChoice::Pick({ 0.0f, 1.0f }), 1);
}

// Two members order two products, so the third prescribed one is dropped. Building the first order
// already uses up one reorder, 2 - 1 = 1, and IncReorder(3) then makes 4.
TEST_F(CustomerGroupTest, APrescribedOrderIsCutToTheTableAndCountsOffAReorder)
{
    StartDay(kPlainDay, PlainRestaurant());
    SpawnDescription record;
    record.type = "STUDENT";
    record.place = SPAWN_PLACE_TABLE;
    record.male = 1;
    record.female = 1;
    record.reorder = 2;
    record.order = { "X", "Y", "Z" };
    CustomerGroup* group = g_PeopleManager->CreateGroup(record, g_Grid->GetNode(0, 10));
    EXPECT_EQ(group->GetOrder()->GetProducts(), (WorldTesting::Names { "X", "Y" }));
    EXPECT_TRUE(group->GetOrder()->IsTableOrder());
    EXPECT_EQ(group->GetSpawn().reorder, 1);
    group->IncReorder(3);
    EXPECT_EQ(group->GetSpawn().reorder, 4);
}

TEST_F(CustomerGroupTest, ForbiddenProductsSitOutTheDrawAndKeepTheirChance)
{
    StartDay(kPlainDay, PlainRestaurant());
    // A fixed seed repeats the same draws on each run, and 20 groups of three give 60 draws in
    // which a forbidden product could turn up.
    Qor2::SetRandomSeed(20061, 0);
    for (int i = 0; i < 20; ++i) {
        // B is forbidden twice, which must not cost it its chance. Forbidding applies to the draw
        // alone, so other products fill all three places and the group's own list keeps B at 20.
        CustomerGroup* group = Group("STUDENT", SPAWN_PLACE_TABLE, 2, 1, {}, { "B", "C", "B" });
        const std::vector<std::string>& ordered = group->GetOrder()->GetProducts();
        EXPECT_EQ(ordered.size(), 3u);
        EXPECT_EQ(std::count(ordered.begin(), ordered.end(), "B") + std::count(ordered.begin(), ordered.end(), "C"), 0);
        EXPECT_EQ(Names(group->GetProducts()), (WorldTesting::Names { "A 10", "B 20", "C 10", "D 10", "E 10" }));
    }
}

TEST_F(CustomerGroupTest, AProductLockedTodayLeavesTheGroupsList)
{
    // Takes the steps of starting a day one by one, so that the locks are loaded after the level
    // is made and before the group builds its list of products.
    Level* level = MakeLevel();
    g_UpgradeManager->Load(*Description(R"(<Vector id="locked_products"><Day><Product id="A"/><Product id="C"/>)"
                                        R"(</Day></Vector>)"));
    ReadDescriptions(*level, kPlainDay, PlainRestaurant());
    Qor2::SetRandomSeed(7, 0);
    CustomerGroup* group = Group("STUDENT", SPAWN_PLACE_TABLE, 2, 1);
    // A lock removes the product from the list itself, unlike a forbidden product, and the rest
    // keep their own chances.
    EXPECT_EQ(Names(group->GetProducts()), (WorldTesting::Names { "B 20", "D 10", "E 10" }));
    for (const std::string& name : group->GetOrder()->GetProducts())
        EXPECT_TRUE(name != "A" && name != "C") << name;
}

TEST_F(CustomerGroupTest, NothingToDrawLeavesTheOrderShort)
{
    // The chances add up to 0 + 0.5 = 0.5, below the total of one that a draw needs, so both
    // places in the order stay empty.
    AddConstants(R"(<Node id="people_descriptions"><Node id="PICKY"><Vector id="preferred_food"><Restaurant>)"
                 R"(<Vector id="products"><Product type="A" orderchance="0"/><Product type="B" orderchance="0.5"/>)"
                 R"(</Vector></Restaurant></Vector></Node></Node>)");
    StartDay(kPlainDay, PlainRestaurant());
    CustomerGroup* group = Group("PICKY", SPAWN_PLACE_TABLE, 1, 1);
    EXPECT_TRUE(group->GetOrder()->GetProducts().empty());
    // An order without products still counts as one order.
    EXPECT_EQ(group->GetOrder()->GetTimedOrdered(), 1);
}

TEST_F(CustomerGroupTest, ATableOrderInRestaurantOneNeverStartsWithAPostcard)
{
    SetPlace(1, 0);
    StartDay(kPlainDay, PlainRestaurant());
    Qor2::SetRandomSeed(3, 0);
    int32_t laterPostcards = 0;
    for (int i = 0; i < 20; ++i) {
        const std::vector<std::string>& ordered = Group("TOURIST", SPAWN_PLACE_TABLE, 2, 1)->GetOrder()->GetProducts();
        ASSERT_EQ(ordered.size(), 3u);
        EXPECT_EQ(ordered.front(), "B");
        laterPostcards += static_cast<int32_t>(std::count(ordered.begin() + 1, ordered.end(), "POSTCARD_1"));
    }
    // Shows that postcards are still in the draw, so their absence from the first place is due to
    // the rule and not to the list.
    EXPECT_GT(laterPostcards, 0);
    // A counter group has no such rule.
    bool counterPostcard = false;
    // With a single member the only product is also the first, so a postcard here stands in the
    // very place where a table group never gets one.
    for (int i = 0; i < 20; ++i)
        counterPostcard |= Group("TOURIST", SPAWN_PLACE_COUNTER, 0, 1)->GetOrder()->HasProduct("POSTCARD_1");
    EXPECT_TRUE(counterPostcard);
}

} // namespace
