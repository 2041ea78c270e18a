// Timers draw the progress they are given: a turning dial or a sliding bar.
#include "tests/game/service/KitchenTestSupport.h"

#include "game/service/Timer.h"

#include <cmath>

namespace {

using KitchenTesting::KitchenFixture;

class TimerTest : public KitchenFixture { };

TEST_F(TimerTest, AQuarterTurnsTheDialAQuarter)
{
    const Qor2::SmartPtr<Timer> timer(new Timer());
    EXPECT_EQ(timer->GetMode(), Timer::kCircle);
    EXPECT_EQ(timer->GetResourceImage(), Picture("TIMER_CIRCLE", "ingame"));
    ASSERT_NE(timer->GetHandle(), nullptr);
    EXPECT_EQ(timer->GetHandle()->GetX(), 12.0f);
    EXPECT_EQ(timer->GetHandle()->GetY(), 12.0f);
    timer->SetProgress(0.25f);
    // Progress 1 is a full turn in radians, so a quarter gives 6.2831855 / 4, about 1.571.
    EXPECT_FLOAT_EQ(timer->GetHandle()->GetRotation(), 6.2831855f / 4.0f);
}

TEST_F(TimerTest, OnA104PixelBarAQuarterPutsTheHandleAt27AndMoreRunsPastTheEnd)
{
    const Qor2::SmartPtr<Timer> timer(new Timer());
    // An empty image name is no request for a bar: the timer stays a dial.
    timer->SetBarImage("");
    EXPECT_EQ(timer->GetMode(), Timer::kCircle);
    timer->SetBarImage("TIMER_BAR");
    EXPECT_EQ(timer->GetMode(), Timer::kBar);
    EXPECT_EQ(timer->GetHandle()->GetResourceImage(), Picture("TIMER_BAR_HANDLE", "ingame"));
    timer->SetProgress(0.25f);
    // The handle moves 100 pixels over the whole progress and starts at 2: 2 + 0.25 * 100 = 27.
    // Progress is not clamped, so 1.5 gives 2 + 150 = 152, beyond the bar.
    EXPECT_EQ(timer->GetHandle()->GetX(), 27.0f);
    timer->SetProgress(1.5f);
    EXPECT_EQ(timer->GetHandle()->GetX(), 152.0f);
}

TEST_F(TimerTest, OnlyAChangeOrAForcedModeRebuildsTheHandleAndTheProgressStays)
{
    const Qor2::SmartPtr<Timer> timer(new Timer());
    timer->SetProgress(0.5f);
    // Held, so that a rebuilt handle cannot take the old one's address.
    const Qor2::SmartPtr<Qor2::Sprite> handle(timer->GetHandle());
    // Neither call may rebuild: the first asks for the current mode without force, and the second
    // forces a mode that does not exist.
    timer->SetMode(Timer::kCircle, false);
    timer->SetMode("square", true);
    EXPECT_EQ(timer->GetHandle(), handle.Get());
    timer->SetMode(Timer::kCircle, true);
    EXPECT_NE(timer->GetHandle(), handle.Get());
    // The new handle starts unturned although the progress is still 0.5.
    EXPECT_EQ(timer->GetHandle()->GetRotation(), 0.0f);
    EXPECT_EQ(timer->GetProgress(), 0.5f);
    // The handle is the timer's single child, so the rebuild has taken the old one out of the
    // scene.
    EXPECT_EQ(timer->GetFirstChild(), timer->GetHandle());
    EXPECT_EQ(timer->GetHandle()->GetNextSibling(), nullptr);
}

} // namespace
