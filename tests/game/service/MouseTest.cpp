// The day's mouse on the level's clock: when it peeps out, how long it
// stays, catching it, and the days it never shows.
#include "tests/game/service/EntertainmentTestSupport.h"
#include "tests/game/service/ServiceDayTestSupport.h"

#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/Mouse.h"
#include "game/shell/GameRandom.h"
#include "game/world/HLObject.h"
#include "engine/core/Random.h"

#include <string>

namespace {

using namespace EntertainmentTesting;

// One group due 30 s into the day.
const char* const kScheduledDay = R"(<Vector id="spawn_description">)"
                                  R"(<Spawn place="counter" interval="30000" male="1" type="STUDENT"/></Vector>)";

// Every test here starts a day with one mouse in it and then reads its state after a counted
// stretch of frames. The waits are fixed in SetUp, so a test that wants others sets them again
// before it makes its mouse.
class MouseTest : public EntertainmentFixture {
protected:
    void SetUp() override
    {
        EntertainmentFixture::SetUp();
        // Equal bounds take the chance out of the wait: the mouse is due after exactly 5000 ms.
        SetMouseTimes(5000, 5000);
        AddConstants(R"(<Integer id="MOUSE_VISIBLE_TIME" value="3000"/><Integer id="MONEY_MOUSE" value="25"/>)");
    }

    void SetMouseTimes(int32_t least, int32_t most)
    {
        // Tests call this again after SetUp, so the later values have to replace the earlier ones.
        AddConstants(R"(<Integer id="MOUSE_INTERVAL_MIN" value=")" + std::to_string(least) + R"("/>)"
            + R"(<Integer id="MOUSE_INTERVAL_MAX" value=")" + std::to_string(most) + R"("/>)");
    }

    // The day and its mouse on the world layer.
    Mouse* StartWithMouse(const std::string& day = kScheduledDay)
    {
        // The level comes first because the mouse hangs from its world layer.
        Level* level = StartEntertainmentDay("", day);
        auto node = boost::make_shared<Qor2::PropertyNode>("b2object", "Mouse");
        node->AddValue(new Qor2::PropertyValue("image", "OBJECT_MOUSE", true));
        auto* mouse = new Mouse(node);
        mouse->SetPosition(400.0f, 300.0f);
        // From here the mouse belongs to the level's tree. The raw pointer returned is good only
        // while that level stands, which is why a replayed day fetches a new one.
        Qor2::GameNode::SetParent(mouse, level->GetLayer(GAMELAYER_WORLD));
        return mouse;
    }

    static BrunchleyTrophyManager& Trophies() { return *GetCurrentPlayer()->GetTrophyManager(); }
    int32_t Money() const { return scene->GetLevel()->GetStatistics().m_Score; }
};

struct PeepCase {
    const char* name;
    int32_t most;
};

class MousePeepTest : public MouseTest, public ::testing::WithParamInterface<PeepCase> { };

// A longest wait not above the shortest waits exactly the shortest.
TEST_P(MousePeepTest, PeepsOutAfterItsWaitStaysItsTimeAndHidesAgain)
{
    // Both rows must give the same 5000 ms wait: with 5000 there is no span to draw from, and with
    // 3000 the span would be negative.
    SetMouseTimes(5000, GetParam().most);
    Mouse* mouse = StartWithMouse();
    // A first wait that does not fit the schedule is drawn again, so the 5000 ms must lie inside
    // it for the timings below to mean anything.
    ASSERT_GT(scene->GetLevel()->GetSpawnInterval(), 5000);
    EXPECT_EQ(mouse->GetMouseBaseName(), "MOUSE_");
    EXPECT_FALSE(mouse->GetHighlight()->IsActive()) << "nothing to catch yet";

    // 312 frames of 16 ms make 4992 ms, 8 ms short of the wait; the next frame reaches 5008 and
    // brings the mouse out.
    Run(4992);
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_HIDDEN);
    Run(16);
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_APPEARING);
    ASSERT_NE(mouse->GetMouseAnim(), nullptr);
    EXPECT_EQ(mouse->GetMouseAnim()->GetParent(), mouse);
    EXPECT_EQ(mouse->GetMouseAnim()->GetNextSibling(), mouse->GetHighlight()) << "the highlight stays on top";

    ASSERT_TRUE(RunUntil([mouse] { return mouse->GetMouseState() == Mouse::STATE_OUT; }, 500));
    EXPECT_TRUE(mouse->GetHighlight()->IsActive());
    // The same approach for the 3000 ms it stays: 187 frames make 2992 ms, and one more passes the
    // limit.
    Run(2992);
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_OUT);
    Run(16);
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_DISAPPEARING);
    ASSERT_TRUE(RunUntil([mouse] { return mouse->GetMouseState() == Mouse::STATE_HIDDEN; }, 500));
    EXPECT_FALSE(mouse->GetHighlight()->IsActive());
    // The next wait is loaded when the mouse has hidden, so the time it spent outside is not taken
    // off it.
    EXPECT_EQ(mouse->GetMouseTimer(), 5000);
    EXPECT_EQ(Money(), 0);

    // A cut-scene stops its clock.
    scene->SetPlayingMovie(true);
    // Twice the wait goes by, so a clock still running would have brought it out.
    Run(10000);
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_HIDDEN);
}

INSTANTIATE_TEST_SUITE_P(Cases, MousePeepTest,
    ::testing::Values(PeepCase { "LongestEqualsShortest", 5000 }, PeepCase { "LongestBelowShortest", 3000 }),
    [](const ::testing::TestParamInfo<PeepCase>& info) { return std::string(info.param.name); });

// A shortest wait beyond the schedule is drawn a hundred times, no more,
// and the last draw stands.
TEST_F(MouseTest, AFirstWaitBeyondTheScheduleKeepsItsHundredthDraw)
{
    // The day's only group is due at 30000 ms, so no draw of 200000 ms or more can fit and the
    // drawing has to stop at its limit.
    SetMouseTimes(200000, 300000);
    Mouse* mouse = StartWithMouse();
    ASSERT_EQ(Mouse::kFirstWaitDraws, 100);
    // The same seed is set before both runs, so the loop below can replay the draws the mouse
    // made.
    Qor2::SetRandomSeed(11, 0);
    mouse->Update(16);
    // One more draw shows where the generator stands. It matches the replay's only if the mouse
    // took exactly as many draws as the loop.
    const int32_t afterwards = GameRandom::Range(0, 1 << 30);

    Qor2::SetRandomSeed(11, 0);
    int32_t last = 0;
    // This must mirror the mouse's own formula, the shortest wait plus a draw from the span, here
    // 300000 - 200000 = 100000.
    for (int32_t draw = 0; draw < 100; ++draw)
        last = 200000 + GameRandom::Range(0, 100000);
    // The update that draws the wait also counts its own 16 ms off it.
    EXPECT_EQ(mouse->GetMouseTimer(), last - 16);
    EXPECT_EQ(GameRandom::Range(0, 1 << 30), afterwards) << "no draw beyond the hundredth";
}

TEST_F(MouseTest, AClickWhileItHidesStillCatchesItForGood)
{
    Mouse* mouse = StartWithMouse();
    EXPECT_FALSE(mouse->OnClick()) << "a hidden mouse cannot be caught";
    ASSERT_TRUE(RunUntil([mouse] { return mouse->GetMouseState() == Mouse::STATE_DISAPPEARING; }, 10000));

    EXPECT_TRUE(mouse->OnClick());
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_HIT);
    EXPECT_EQ(Money(), 25);
    // The catch is recorded for its own place only: (0, 0) is marked while (0, 1) stays open.
    EXPECT_FALSE(Trophies().IsMouseUncaught(0, 0));
    EXPECT_TRUE(Trophies().IsMouseUncaught(0, 1));
    EXPECT_FALSE(mouse->GetHighlight()->IsActive());
    EXPECT_FALSE(mouse->OnClick()) << "caught once";
    EXPECT_EQ(Money(), 25);

    ASSERT_TRUE(RunUntil([mouse] { return mouse->GetMouseState() == Mouse::STATE_GONE; }, 2000));
    EXPECT_EQ(mouse->GetMouseAnim(), nullptr);
    // Long enough for several waits of 5000 ms, which shows that the gone state is final.
    Run(30000);
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_GONE);

    // The day played again: the caught mouse never shows.
    scene->SetLevel(nullptr);
    // The record is kept by the player's trophy manager and not by the level, so it outlives the
    // first day and the new mouse starts as gone.
    Mouse* again = StartWithMouse();
    EXPECT_FALSE(again->IsVisible());
    EXPECT_EQ(again->GetMouseState(), Mouse::STATE_GONE);
    Run(30000);
    EXPECT_EQ(again->GetMouseState(), Mouse::STATE_GONE);
}

// The caught mouse waits 600 ms, then blinks from visible: 50 ms shown, 50
// ms hidden, without fades (samples mid-phase, 16 ms frames).
TEST_F(MouseTest, TheCaughtMouseBlinksShownFirst)
{
    Mouse* mouse = StartWithMouse();
    ASSERT_TRUE(RunUntil([mouse] { return mouse->GetMouseState() == Mouse::STATE_OUT; }, 10000));
    ASSERT_TRUE(mouse->OnClick());
    // The mouse lets go of its animation once it is gone, so the test holds its own reference to
    // go on reading the alpha.
    const Qor2::SmartPtr<Qor2::Sprite> hit(mouse->GetMouseAnim());
    ASSERT_TRUE(hit);
    struct Sample {
        int32_t afterMs;
        float alpha;
    };
    int32_t elapsed = 0;
    // The blink starts at 600 ms: shown to 650, hidden to 700, shown to 750, hidden to 800. The
    // samples at 640, 688, 736 and 784 fall one into each phase.
    for (const Sample& sample : { Sample { 320, 1.0f }, Sample { 640, 1.0f }, Sample { 688, 0.0f },
             Sample { 736, 1.0f }, Sample { 784, 0.0f } }) {
        // Every sample time is a multiple of 16, so elapsed matches the frames run exactly.
        for (; elapsed < sample.afterMs; elapsed += 16)
            Run(16);
        EXPECT_EQ(hit->GetAlpha(), sample.alpha) << sample.afterMs << " ms after the catch";
    }
}

TEST_F(MouseTest, InTheIntroductoryRestaurantItCountsAsUncaughtAndNothingIsRecorded)
{
    SetPlace(kIntroRestaurantIdx, 0);
    Trophies().CheckCaughtAllMice();
    EXPECT_EQ(Trophies().GetNumMiceCaught(), 0);
    Mouse* mouse = StartWithMouse();
    EXPECT_TRUE(mouse->IsVisible());
    // A mouse already caught would start invisible and gone; this one starts hidden and ready to
    // come out.
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_HIDDEN);
    EXPECT_NE(mouse->GetHighlight(), nullptr);
}

struct WaitCase {
    const char* name;
    const char* day;
    int32_t least;
    int32_t most;
};

class MouseWaitTest : public MouseTest, public ::testing::WithParamInterface<WaitCase> { };

// Neither a day without customers nor a first wait that cannot fit the
// schedule may hang the day; the mouse just does not come.
TEST_P(MouseWaitTest, NeverComesOutYetTheDayGoesOn)
{
    SetMouseTimes(GetParam().least, GetParam().most);
    Mouse* mouse = StartWithMouse(GetParam().day);
    // For the day without customers this is ten times its longest wait.
    Run(60000);
    EXPECT_EQ(mouse->GetMouseState(), Mouse::STATE_HIDDEN);
    // The timer can lose no more than the 60000 ms that were run: a shortest wait of 200000 must
    // leave at least 140000.
    EXPECT_GE(mouse->GetMouseTimer(), GetParam().least - 60000);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseWaitTest,
    ::testing::Values(WaitCase { "DayWithoutCustomers", "", 5000, 6000 },
        WaitCase { "MinimumBeyondTheSchedule", kScheduledDay, 200000, 300000 }),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST(MouseMessage, EveryPercentSignShowsTheReward)
{
    EXPECT_EQ(Mouse::FoundMessage("Caught! +%", 25), "Caught! +25");
    EXPECT_EQ(Mouse::FoundMessage("% and % again", 7), "7 and 7 again");
}

// On the sample day, with its texts and floaters.
class MouseOnTheSampleDay : public ServiceTesting::ServiceDay { };

TEST_F(MouseOnTheSampleDay, ACaughtMouseFloatsItsRewardAboveItself)
{
    // The sample day is already running, so the constants are stored just before the mouse is
    // made. Equal bounds again fix the wait, here at 100 ms.
    for (const char* name : { "MOUSE_INTERVAL_MIN", "MOUSE_INTERVAL_MAX" })
        game->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>(name, "Integer", "100"));
    auto node = boost::make_shared<Qor2::PropertyNode>("b2object", "Mouse");
    node->AddValue(new Qor2::PropertyValue("image", "OBJECT_MOUSE", true));
    auto* mouse = new Mouse(node);
    mouse->SetPosition(400.0f, 300.0f);
    Qor2::GameNode::SetParent(mouse, level->GetLayer(GAMELAYER_WORLD));
    ASSERT_TRUE(RunUntil([mouse] { return mouse->GetMouseState() == Mouse::STATE_OUT; }, 3000));

    // The sample day may already hold a score, so only the difference is checked.
    const int32_t before = Money();
    EXPECT_TRUE(mouse->OnClick());
    EXPECT_EQ(Money() - before, 25);
    const Qor2::Label* floater = nullptr;
    for (Qor2::GameNode* child = level->GetLayer(GAMELAYER_OVERLAY)->GetFirstChild(); child;
         child = child->GetNextSibling()) {
        const auto* label = dynamic_cast<const Qor2::Label*>(child);
        if (label && label->GetText().GetString() == "You caught the mouse! +25")
            floater = label;
    }
    ASSERT_NE(floater, nullptr);
    // The floater's position is 16 pixels left of the mouse and 32 above it: 400 - 16 = 384 and
    // 300 - 32 = 268.
    EXPECT_FLOAT_EQ(floater->GetX(), 384.0f);
    EXPECT_FLOAT_EQ(floater->GetY(), 268.0f);
}

} // namespace
