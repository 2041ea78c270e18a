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

// The introductory day entered, answered yes and watched: each lesson's
// window is checked once, as it opens (it stays where it opened), against
// the guest's order, the coffee and the register; the lessons read are kept.
class IntroLessons : public CareerRun {
protected:
    // The lesson bar, once the day has opened; null if the day did not
    // open or has none.
    const EventBar* EnterWatchingTheLessons()
    {
        EnterTheIntroAnsweringYes();
        if (HasFatalFailure())
            return nullptr;
        m_Watch = [this] { WatchTheLessons(); };
        return intro->GetHud().GetEventBar();
    }

    void RunUntilTheHeroineIsIdle()
    {
        ASSERT_TRUE(RunUntil(
            [&] {
                m_Watch();
                return g_PeopleManager->GetNorla()->IsIdle();
            },
            20000));
    }

    std::set<std::string> m_Read;
    std::function<void()> m_Watch;

private:
    void WatchTheLessons()
    {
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
            if (text.rfind(lesson, 0) != 0 || !m_Read.insert(lesson).second)
                continue;
            ASSERT_TRUE(order && coffee && till);
            EXPECT_FALSE(window.Meets(Whole(*order).OnScreen())) << text << " covers the guest's order";
            EXPECT_FALSE(window.Meets(Whole(*coffee).OnScreen())) << text << " covers the coffee";
            EXPECT_FALSE(window.Meets(Whole(*till).OnScreen())) << text << " covers the register";
        }
    }
};

TEST_F(IntroLessons, LeaveWhatTheyNameInSight)
{
    const EventBar* lesson = EnterWatchingTheLessons();
    ASSERT_TRUE(lesson);
    ASSERT_NO_FATAL_FAILURE(ServeTheIntroGuest(*lesson, m_Watch));
    ASSERT_NO_FATAL_FAILURE(RunUntilTheHeroineIsIdle());
    // The guest is clicked as soon as the coffee is on the tray, before
    // the heroine explains that step: a step already taken is not explained.
    EXPECT_EQ(m_Read, (std::set<std::string> { "TEXT_INTRO_MAKE_COFFEE", "TEXT_INTRO_TAKE_PAY" }));
}

// A player who clicks the register while the heroine walks out to explain
// the coffee on her tray sends her there: she does not say the lesson at
// the register, where her window would hide the coffee machine.
TEST_F(IntroLessons, AreNotSaidWhereAClickTookTheHeroine)
{
    const EventBar* lesson = EnterWatchingTheLessons();
    ASSERT_TRUE(lesson);
    ASSERT_NO_FATAL_FAILURE(PlayTheIntroUntil(
        *lesson, [] { return g_WorkerTray->HasProduct("COFFEE"); }, m_Watch, "the coffee is made"));
    ASSERT_NO_FATAL_FAILURE(ClickTheRegister(*intro->GetLevel()));
    ASSERT_NO_FATAL_FAILURE(RunUntilTheHeroineIsIdle());
    EXPECT_EQ(m_Read.count("TEXT_INTRO_BRING"), 0u);
}

} // namespace
