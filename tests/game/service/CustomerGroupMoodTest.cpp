// A group's patience, mood and payment.
#include "tests/game/service/CustomerTestSupport.h"
#include "tests/game/service/ServiceDayTestSupport.h"

#include "game/scenes/SceneGame.h"
#include "game/service/Customer.h"
#include "game/service/Order.h"
#include "tests/support/RowNames.h"

#include <string>
#include <vector>

namespace {

using namespace CustomerTesting;

// The payment rows below can be worked by hand from these: 10 for each product and 5 for each tip,
// before the place's multiplier.
const char* const kMoneyConstants = R"(<Integer id="MONEY_PER_PRODUCT" value="10"/>)"
                                    R"(<Integer id="MONEY_TIPS_MP_NORMAL" value="5"/>)"
                                    R"(<Integer id="MONEY_ANGRY_CUSTOMER_WALKS_OUT" value="-20"/>)"
                                    R"(<Integer id="ORDER_FADE_TIME" value="250"/>)";

// Sets up a started day in a playing scene, so that tests spend a group's patience directly
// through UpdatePatience instead of running the scene's clock.
class GroupMoodTest : public CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        AddConstants(kMoneyConstants);
        level = StartDay("", PlainRestaurant(R"(<Integer id="heating_tip" value="7"/>)"));
        scene->SetPlaying(true);
    }

    Level* level = nullptr;
};

TEST_F(GroupMoodTest, EachRunOutCostsAMoodAndRefillsByAddingTheWholePeriod)
{
    CustomerGroup* group = Group("STUDENT", SPAWN_PLACE_COUNTER, 1, 0);
    const int32_t mood = group->GetMood();
    ASSERT_GE(mood, 2);
    const int32_t period = group->GetWaitPatience();
    // Stops one short of running out, so the next call crosses zero by a known amount: 1 - 31 =
    // -30, and adding the period gives period - 30.
    group->UpdatePatience(group->GetPatienceCountdown() - 1);
    EXPECT_EQ(group->GetMood(), mood);
    EXPECT_FALSE(group->HasPatienceRunOut());

    // An overshoot of 30 is not forgiven.
    group->UpdatePatience(31);
    EXPECT_EQ(group->GetMood(), mood - 1);
    EXPECT_EQ(group->GetPatienceCountdown(), period - 30);
    EXPECT_TRUE(group->HasPatienceRunOut());
    EXPECT_EQ(group->GetOrder()->GetMoodIndicator() >= 0, true);

    // While the scene drops no moods, or a reward is pending, nothing runs.
    scene->SetDropMood(false);
    // Three periods would cost moods if they counted. The two blocks are tried one at a time, so
    // the scene's flag is restored before the reward is made pending.
    group->UpdatePatience(period * 3);
    scene->SetDropMood(true);
    group->SetRewardPending(true);
    group->UpdatePatience(period * 3);
    EXPECT_EQ(group->GetPatienceCountdown(), period - 30);
    EXPECT_EQ(group->GetMood(), mood - 1);
}

TEST_F(GroupMoodTest, AnAnnoyedGroupTurnsAngryAndLeavesOnlyWhenTheNextPeriodRunsOutToo)
{
    CustomerGroup* group = Group("GRANNY", SPAWN_PLACE_COUNTER, 1, 0);
    // ChangeMood takes a difference, so the target minus the present mood sets an exact mood
    // whatever the day started with.
    group->ChangeMood(1 - group->GetMood());
    ASSERT_EQ(group->GetMood(), 1);
    // Spending exactly the countdown already counts as running out; it need not go below zero.
    group->UpdatePatience(group->GetPatienceCountdown());
    EXPECT_EQ(group->GetMood(), 0);
    EXPECT_EQ(group->GetState(), GROUP_STATE_NEW);
    EXPECT_EQ(level->GetStatistics().m_NumAngryCustomersLeft, 0);

    // At mood 0 there is no mood left to lose, so this run-out sends the group away, counts it in
    // the statistics and sets its member walking within the same call.
    group->UpdatePatience(group->GetPatienceCountdown());
    EXPECT_EQ(group->GetState(), GROUP_STATE_LEAVING_COUNTER);
    EXPECT_EQ(level->GetStatistics().m_NumAngryCustomersLeft, 1);
    EXPECT_EQ(group->GetMembers().front()->GetState(), "WALKING");
}

TEST_F(GroupMoodTest, ARewardRaisesTheMoodAndRefillsPatienceButAtFourOnlyClearsItsFlag)
{
    CustomerGroup* group = Group("STUDENT", SPAWN_PLACE_COUNTER, 1, 0);
    group->ChangeMood(2 - group->GetMood());
    // Uses up some patience first, so that the refill shows. RewardMood sets the countdown to the
    // full period; it does not add to what is left, as a run-out does.
    group->UpdatePatience(100);
    group->SetRewardPending(true);
    group->RewardMood();
    EXPECT_EQ(group->GetMood(), 3);
    EXPECT_EQ(group->GetPatienceCountdown(), group->GetWaitPatience());
    EXPECT_FALSE(group->IsRewardPending());

    // A change is clamped to the range from angry to ecstatic: 3 + 9 stops at 4, and further down
    // 4 - 9 stops at 0.
    group->ChangeMood(9);
    EXPECT_EQ(group->GetMood(), kGroupMoodEcstatic);
    group->UpdatePatience(100);
    const int32_t countdown = group->GetPatienceCountdown();
    group->SetRewardPending(true);
    // With no mood to gain, the reward is still used up, but the patience already lost stays lost.
    group->RewardMood();
    EXPECT_FALSE(group->IsRewardPending());
    EXPECT_EQ(group->GetPatienceCountdown(), countdown);
    EXPECT_EQ(group->GetMood(), kGroupMoodEcstatic);

    group->ChangeMood(-9);
    EXPECT_EQ(group->GetMood(), kGroupMoodAngry);
    EXPECT_EQ(group->GetOrder()->GetMoodIndicator(), 0);
}

struct PayCase {
    const char* name;
    int32_t mood;
    bool table;
    int32_t orders;
    bool heated;
    int32_t money;
    int32_t tip;
    int32_t heating;
};

class GroupPayment : public GroupMoodTest, public ::testing::WithParamInterface<PayCase> { };

// STUDENT tips 2, 4 and 6 at moods 2 to 4; tips count 5 each; the table
// multiplier is 1.5 and the counter's 2.5.
TEST_P(GroupPayment, PaysItsProductsTheMoodsTipAndTheHeatingTip)
{
    const PayCase& row = GetParam();
    g_UpgradeManager->m_TableTipMultiplier = 1.5f;
    g_UpgradeManager->m_CounterTipMultiplier = 2.5f;
    g_UpgradeManager->SetHeated(row.heated);
    CustomerGroup* group = Group("STUDENT", row.table ? SPAWN_PLACE_TABLE : SPAWN_PLACE_COUNTER, 3, 0, { "A" });
    // Starts at 1 because creating the group has already built its first order, of A alone. The
    // three members leave room for all three products.
    for (int32_t i = 1; i < row.orders; ++i)
        group->BuildOrder({ "A", "B", "C" }, {}, !row.table);
    group->ChangeMood(row.mood - group->GetMood());
    // The leading :: picks the game's type, because inside the test the fixture's own name
    // GroupPayment would be found first.
    const ::GroupPayment payment = group->ComputePayment();
    EXPECT_EQ(payment.money, row.money);
    EXPECT_EQ(payment.tip, row.tip);
    EXPECT_EQ(payment.heating, row.heating);
}

// The tip is the type's count for the mood times 5 times the place's multiplier: 2 x 5 x 1.5 = 15
// at a table, 2 x 5 x 2.5 = 25 at the counter. With two orders the money is 3 x 10 x 2 = 60, so
// the last order's size counts for both; adding up 1 and 3 products would give 40.
INSTANTIATE_TEST_SUITE_P(CustomerGroup, GroupPayment,
    ::testing::Values(PayCase { "AnnoyedPaysNoTip", 1, true, 1, false, 10, 0, 0 },
        PayCase { "ContentAtATable", 2, true, 1, false, 10, 15, 0 },
        PayCase { "ContentAtTheCounter", 2, false, 1, false, 10, 25, 0 },
        PayCase { "EcstaticAtATable", 4, true, 1, false, 10, 45, 0 },
        PayCase { "TwoOrdersTheLastOfThree", 3, true, 2, false, 60, 30, 0 },
        PayCase { "Heated", 0, true, 1, true, 10, 0, 7 }),
    TestSupport::RowsNamedBy(&PayCase::name));

struct MoodSoundCase {
    const char* name;
    int32_t mood;
    int32_t change;
    bool annoyed;
    bool angry;
};

class GroupMoodSound : public ServiceTesting::ServiceDay, public ::testing::WithParamInterface<MoodSoundCase> { };

// The new mood sounds when it is annoyed or angry, whatever the change, even
// one of 0.
TEST_P(GroupMoodSound, AnAnnoyedOrAngryMoodSoundsWhateverTheChange)
{
    const MoodSoundCase& row = GetParam();
    SpawnDescription record;
    record.type = "CUSTOMER_STUDENT";
    record.place = SPAWN_PLACE_COUNTER;
    record.male = 1;
    CustomerGroup* group = g_PeopleManager->CreateGroup(record, g_Grid->GetEntryNode());
    group->ChangeMood(row.mood - group->GetMood());
    ASSERT_EQ(group->GetMood(), row.mood);
    const boost::shared_ptr<DSound> annoyed = FindGameSound("SOUND_CUSTOMER_ANNOYED", "sound");
    const boost::shared_ptr<DSound> angry = FindGameSound("SOUND_CUSTOMER_ANGRY", "sound");
    ASSERT_TRUE(annoyed && angry);
    // Setting the starting mood may already have sounded, as at moods 0 and 1, so both sounds are
    // silenced before the change under test.
    annoyed->Stop();
    angry->Stop();

    group->ChangeMood(row.change);
    EXPECT_EQ(Played("SOUND_CUSTOMER_ANNOYED"), row.annoyed);
    EXPECT_EQ(Played("SOUND_CUSTOMER_ANGRY"), row.angry);
}

// The mood reached decides: 2 - 1 = 1 sounds annoyed, 1 + 0 = 1 sounds annoyed again, while 1 + 1
// = 2 is silent.
INSTANTIATE_TEST_SUITE_P(CustomerGroup, GroupMoodSound,
    ::testing::Values(MoodSoundCase { "DownToAnnoyed", 2, -1, true, false },
        MoodSoundCase { "AnnoyedUnchanged", 1, 0, true, false }, MoodSoundCase { "AngryUnchanged", 0, 0, false, true },
        MoodSoundCase { "ContentUnchanged", 2, 0, false, false },
        MoodSoundCase { "UpFromAnnoyed", 1, 1, false, false }),
    TestSupport::RowsNamedBy(&MoodSoundCase::name));

} // namespace
