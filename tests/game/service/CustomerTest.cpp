// A customer: its walks outside the task queue, its states and pictures,
// and the mood icon above it.
#include "tests/game/service/CustomerTestSupport.h"

#include "engine/scene/Sprite.h"
#include "game/service/Customer.h"
#include "game/service/WalkToTask.h"
#include "tests/support/RowNames.h"

namespace {

using namespace CustomerTesting;

class CustomerTest : public CustomerFixture {
protected:
    // The first member of a counter group of the day's start mood.
    Customer* Member(int32_t startMood = 3)
    {
        StartDay(R"(<Integer id="start_mood" value=")" + std::to_string(startMood) + R"("/>)", PlainRestaurant());
        return Group("STUDENT", SPAWN_PLACE_COUNTER, 1, 0)->GetMembers().front();
    }

    static void WalkUntilIdle(Customer* customer)
    {
        // The limit of 100 frames of 50 each ends the loop for a customer that never arrives, so
        // the caller's checks fail instead of the run hanging.
        for (int frame = 0; frame < 100 && customer->GetState() != "IDLE"; ++frame)
            customer->Update(50);
    }
};

TEST_F(CustomerTest, AWalkWithoutDelayStartsAtOnceAndArrivesIdle)
{
    Customer* customer = Member();
    customer->QWalkToNodeAfter(g_Grid->GetNode(5, 10), 0);
    EXPECT_EQ(customer->GetState(), "WALKING");
    EXPECT_TRUE(customer->IsWalking());
    // The walk is held as a task of its own beside the queue: GetWalkTask is set while
    // GetCurrentTask stays empty, and arriving clears it.
    ASSERT_NE(customer->GetWalkTask(), nullptr);
    EXPECT_EQ(customer->GetCurrentTask(), nullptr);

    WalkUntilIdle(customer);
    EXPECT_EQ(customer->GetGridNode(), g_Grid->GetNode(5, 10));
    EXPECT_EQ(customer->GetPreviousState(), "WALKING");
    EXPECT_EQ(customer->GetWalkTask(), nullptr);
    EXPECT_EQ(customer->GetAnimation(), "IDLE");
}

TEST_F(CustomerTest, AWalkWithDelayWaitsItsTimeFirst)
{
    Customer* customer = Member();
    customer->QWalkToNodeAfter(g_Grid->GetNode(5, 10), 500);
    EXPECT_EQ(customer->GetState(), "WAITING_BEFORE_WALKING");
    // The delay ends exactly on time: after 499 of 500 the customer has not left the entry, and 1
    // more starts the walk.
    customer->Update(499);
    EXPECT_EQ(customer->GetState(), "WAITING_BEFORE_WALKING");
    EXPECT_EQ(customer->GetGridNode(), g_Grid->GetNode(0, 10));
    customer->Update(1);
    EXPECT_EQ(customer->GetState(), "WALKING");
}

TEST_F(CustomerTest, AnUnreachableTargetIsReportedAndTheCustomerArrivesOnIt)
{
    Customer* customer = Member();
    log.clear();
    // Without a path there is nothing to walk, so the customer is put on the target cell and is
    // idle before this call returns.
    customer->QWalkToNodeAfter(g_Grid->GetNode(30, 30), 0);
    EXPECT_EQ(customer->GetState(), "IDLE");
    EXPECT_EQ(customer->GetGridNode(), g_Grid->GetNode(30, 30));
    EXPECT_TRUE(LogContains("No path leads to cell 30,30")) << log;
}

TEST_F(CustomerTest, TimedStatesReplayAndARandomPartOfZeroAddsNothing)
{
    AddConstants(R"(<Integer id="CUSTOMER_READING_MIN_INTERVAL" value="300"/>)"
                 R"(<Integer id="CUSTOMER_ORDERING_MIN_INTERVAL" value="200"/>)"
                 R"(<Integer id="CUSTOMER_ORDERING_RND_INTERVAL" value="-5"/>)");
    Customer* customer = Member();
    customer->EnterReading();
    EXPECT_EQ(customer->GetStateTimer(), 300);
    EXPECT_EQ(customer->GetAnimation(), "READ");
    // 299 of 300 leaves 1; the next 1 brings the timer to zero, which enters READING again with a
    // full 300. The previous state is then READING too, since the state followed itself.
    customer->Update(299);
    EXPECT_EQ(customer->GetStateTimer(), 1);
    customer->Update(1);
    EXPECT_EQ(customer->GetStateTimer(), 300);
    EXPECT_EQ(customer->GetPreviousState(), "READING");

    customer->EnterOrdering();
    // The random part is -5 here and adds nothing, so the timer restarts at exactly 200 rather
    // than below it.
    customer->Update(200);
    EXPECT_EQ(customer->GetStateTimer(), 200);
    EXPECT_EQ(customer->CalcLegsName(), "INGAME_CUSTOMER_MALE_STUDENT_LEGS_RIGHT_ORDERING");
    customer->EnterWaitingToPay();
    EXPECT_EQ(customer->GetLoopsLeft(), 0);
    // Waiting to pay keeps the ordering legs; going to IDLE brings back the plain ones.
    EXPECT_EQ(customer->CalcLegsName(), "INGAME_CUSTOMER_MALE_STUDENT_LEGS_RIGHT_ORDERING");
    customer->SetState("IDLE");
    EXPECT_EQ(customer->CalcLegsName(), "INGAME_CUSTOMER_MALE_STUDENT_LEGS_RIGHT");
}

struct PictureCase {
    const char* name;
    int32_t mood;
    const char* state;
    B2PersonDirection direction;
    const char* animation;
    // The part after the type's name: the action, then the direction if there is one, then the
    // mood's suffix.
    const char* picture;
    bool iconShown;
};

class CustomerPictures : public CustomerTest, public ::testing::WithParamInterface<PictureCase> { };

TEST_P(CustomerPictures, NameAndIconFollowTheGroupsMood)
{
    const PictureCase& row = GetParam();
    Customer* customer = Member(row.mood);
    customer->SetState(row.state);
    customer->SetDirection(row.direction);
    customer->UpdateMoodIcon();
    EXPECT_EQ(customer->CalcImageName(row.animation), std::string("INGAME_CUSTOMER_MALE_STUDENT_") + row.picture);
    EXPECT_EQ(customer->GetMoodIcon()->IsVisible(), row.iconShown);
}

// Moods 3 and 4 add HAPPY, 2 adds nothing, and 0 and 1 add ANGRY, except that a reading customer
// at mood 4 gets no suffix. The icon shows at the two ends, 4 and 0, and not between them.
const PictureCase kPictureCases[] = {
    { "ReadingEcstaticShowsNoSuffix", 4, "READING", DIRECTION_NONE, "READ", "READ", true },
    { "EatingEcstaticShowsHappy", 4, "EATING", DIRECTION_NONE, "EAT", "EAT_HAPPY", true },
    { "HappyWalkingRight", 3, "WALKING", DIRECTION_RIGHT, "WALK", "WALK_RIGHT_HAPPY", false },
    { "ContentShowsNeither", 2, "IDLE", DIRECTION_UP, "IDLE", "IDLE_UP", false },
    { "AnnoyedShowsAngryWithoutIcon", 1, "IDLE", DIRECTION_DOWN, "IDLE", "IDLE_DOWN_ANGRY", false },
    { "AngryShowsAngryWithThunder", 0, "ORDERING", DIRECTION_LEFT, "ORDER", "ORDER_LEFT_ANGRY", true },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, CustomerPictures, ::testing::ValuesIn(kPictureCases), TestSupport::RowsNamedBy(&PictureCase::name));

TEST_F(CustomerTest, ASeatedCustomerFacingRightMirrorsItsIcon)
{
    Customer* customer = Member(4);
    Qor2::Sprite* icon = customer->GetMoodIcon();
    EXPECT_FLOAT_EQ(icon->GetX(), 14.0f);
    EXPECT_FLOAT_EQ(icon->GetY(), -88.0f);

    // Sitting is holding a seat; nothing here reaches into the table.
    int seatHolder = 0;
    // What matters is that the pointer is not null; it names no real table and must not be
    // followed. It is cleared again further down, while seatHolder still exists.
    customer->SetSeat(reinterpret_cast<Table*>(&seatHolder), 0);
    customer->SetDirection(DIRECTION_RIGHT);
    // UpdateMoodIcon changes nothing during a cut-scene, so the seat and the turn to the right
    // take effect at the call after the movie ends.
    scene->SetPlayingMovie(true);
    customer->UpdateMoodIcon();
    EXPECT_FLOAT_EQ(icon->GetX(), 14.0f) << "a cut-scene leaves the icon as it was";
    scene->SetPlayingMovie(false);
    customer->UpdateMoodIcon();
    // Seated and facing right, the icon moves from 14, -88 to -14, -70.
    EXPECT_FLOAT_EQ(icon->GetX(), -14.0f);
    EXPECT_FLOAT_EQ(icon->GetY(), -70.0f);
    customer->SetDirection(DIRECTION_LEFT);
    customer->UpdateMoodIcon();
    EXPECT_FLOAT_EQ(icon->GetX(), 14.0f);

    // Without the seat, facing right no longer mirrors the icon: the seat and the direction are
    // both needed.
    customer->SetSeat(nullptr, 0);
    customer->SetDirection(DIRECTION_RIGHT);
    customer->UpdateMoodIcon();
    EXPECT_FLOAT_EQ(icon->GetX(), 14.0f);
    EXPECT_FLOAT_EQ(icon->GetY(), -88.0f);
}

} // namespace
