// The introductory day's lessons are read beside what they name: the
// heroine's window, which opens above her, leaves the guest's order, the
// coffee on its machine and the register in sight.
#include "tests/game/scenes/CareerRunTestSupport.h"
#include "tests/support/NodeSearch.h"
#include "tests/support/ScreenAreas.h"

#include "game/service/ObjectManager.h"
#include "game/service/Order.h"
#include "game/service/Product.h"
#include "game/service/Register.h"
#include "game/service/WorkerTray.h"
#include "game/shell/DialogYesNo.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using CareerRunTesting::CareerRun;
using NodeSearch::FindFirst;
using ScreenAreas::Box;
using ScreenAreas::Whole;

// Checks each lesson's window once, as it opens (it stays where it opened),
// against the guest's order, the coffee and the register; the lessons read
// are kept.
class IntroLessons : public CareerRun {
protected:
    std::function<void()> LessonWatch(std::set<std::string>& read)
    {
        return [this, &read] {
            const DialogYesNo* balloon = Balloon<DialogYesNo>();
            if (!balloon || balloon->GetName().rfind("TEXT_INTRO_", 0) != 0)
                return;
            const std::string text = balloon->GetName();
            const Box window = Whole(*balloon).OnScreen();
            const Order* order = intro->GetLevel()
                ? FindFirst<Order>(*intro->GetLevel(), [](const Order& shown) { return shown.IsVisible(); })
                : nullptr;
            const Product* coffee = g_ObjectManager ? g_ObjectManager->FindProduct("COFFEE") : nullptr;
            const Register* till = g_ObjectManager ? g_ObjectManager->GetRegister() : nullptr;
            for (const char* lesson : { "TEXT_INTRO_MAKE_COFFEE", "TEXT_INTRO_BRING", "TEXT_INTRO_TAKE_PAY" }) {
                if (text.rfind(lesson, 0) != 0 || !read.insert(lesson).second)
                    continue;
                ASSERT_TRUE(order && coffee && till);
                EXPECT_FALSE(window.Meets(Whole(*order).OnScreen())) << text << " covers the guest's order";
                EXPECT_FALSE(window.Meets(Whole(*coffee).OnScreen())) << text << " covers the coffee";
                EXPECT_FALSE(window.Meets(Whole(*till).OnScreen())) << text << " covers the register";
            }
        };
    }

    void RunUntilTheHeroineIsIdle(const std::function<void()>& watch)
    {
        ASSERT_TRUE(RunUntil(
            [&] {
                watch();
                return g_PeopleManager->GetNorla()->IsIdle();
            },
            20000));
    }
};

TEST_F(IntroLessons, LeaveWhatTheyNameInSight)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheIntroAnsweringYes());
    std::set<std::string> read;
    const std::function<void()> watch = LessonWatch(read);
    const EventBar* lesson = intro->GetHud().GetEventBar();
    ASSERT_TRUE(lesson);
    ASSERT_NO_FATAL_FAILURE(ServeTheIntroGuest(*lesson, watch));
    ASSERT_NO_FATAL_FAILURE(RunUntilTheHeroineIsIdle(watch));
    // The guest is clicked as soon as the coffee is on the tray, before
    // the heroine explains that step: a step already taken is not explained.
    EXPECT_EQ(read, (std::set<std::string> { "TEXT_INTRO_MAKE_COFFEE", "TEXT_INTRO_TAKE_PAY" }));
}

// A player who clicks the register while the heroine walks out to explain
// the coffee on her tray sends her there: she does not say the lesson at
// the register, where her window would hide the coffee machine.
TEST_F(IntroLessons, AreNotSaidWhereAClickTookTheHeroine)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheIntroAnsweringYes());
    std::set<std::string> read;
    const std::function<void()> watch = LessonWatch(read);
    const EventBar* lesson = intro->GetHud().GetEventBar();
    ASSERT_TRUE(lesson);
    ASSERT_NO_FATAL_FAILURE(PlayTheIntroUntil(
        *lesson, [] { return g_WorkerTray->HasProduct("COFFEE"); }, watch, "the coffee is made"));
    ASSERT_NO_FATAL_FAILURE(ClickTheRegister(*intro->GetLevel()));
    ASSERT_NO_FATAL_FAILURE(RunUntilTheHeroineIsIdle(watch));
    EXPECT_EQ(read.count("TEXT_INTRO_BRING"), 0u);
}

} // namespace
