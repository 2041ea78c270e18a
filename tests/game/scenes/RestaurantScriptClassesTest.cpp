// Restaurant 0's own script classes in a headless run of its first day:
// each says on the console once a hook of theirs ran, and the day still
// ends.
#include "tests/game/scenes/WholeDayTestSupport.h"

#include "game/service/Appliance.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/ObjectManager.h"

#include <optional>

namespace {

using WholeDayTesting::SampleDay;

// What the day left: whether it ended, its console and its log.
struct PlayedDay {
    bool ended = false;
    std::string console;
    std::string log;
};

// Day 0 played unserved, once for all the tests of the suite (whichever runs
// first plays it): once the day has started, the coffee machine, its coffee
// and the sandwich's two ingredients are clicked; the courier comes by
// itself.
class RestaurantScriptClasses : public SampleDay {
protected:
    const PlayedDay& Day()
    {
        static std::optional<PlayedDay> played;
        if (!played)
            played = Play();
        return *played;
    }

    static void ExpectLines(const PlayedDay& day, const std::vector<std::string>& lines)
    {
        EXPECT_TRUE(day.ended) << day.console;
        EXPECT_EQ(day.log.find("Script error"), std::string::npos) << day.log;
        for (const std::string& line : lines)
            EXPECT_NE(day.console.find("restaurant 0: " + line + "\n"), std::string::npos) << line << "\n"
                                                                                           << day.console;
    }

private:
    PlayedDay Play()
    {
        PlayedDay day;
        testing::internal::CaptureStdout();
        Boot(0, 4401);
        bool acted = false;
        if (GetLevel()) {
            day.ended = PlayDay(nullptr, [&] {
                if (acted || !GetLevel() || !GetLevel()->IsDayStarted())
                    return;
                acted = true;
                ClickCoffeeAndSandwich();
            }).ended;
        }
        // Failures inside the run went to the captured console too.
        day.console = testing::internal::GetCapturedStdout();
        day.log = m_Log;
        return day;
    }

    static void ClickCoffeeAndSandwich()
    {
        Appliance* machine = g_ObjectManager->GetAppliance("COFFEE_MACHINE");
        ASSERT_NE(machine, nullptr);
        machine->Click();
        Product* coffee = machine->GetProduct("COFFEE");
        ASSERT_NE(coffee, nullptr);
        coffee->Click();
        // The sandwich's two ingredients meet in a balloon.
        Appliance* board = g_ObjectManager->GetAppliance("BOARD");
        ASSERT_NE(board, nullptr);
        for (const char* name : { "BREAD", "CHEESE" }) {
            Product* ingredient = board->GetProduct(name);
            ASSERT_NE(ingredient, nullptr) << name;
            ingredient->Click();
        }
    }
};

TEST_F(RestaurantScriptClasses, TheCoffeeAndTheCoffeeMachineActAsScripted)
{
    ExpectLines(Day(),
        { "coffee machine onPlace", "coffee machine createHighlight", "coffee machine onClick",
            "coffee machine onWorkStart", "coffee machine onWorkComplete", "coffee made from string",
            "coffee made from userdata", "coffee timer shown", "coffee onWorkComplete", "ingredient moveToBubble",
            "ingredient onBubbleMerged" });
}

// The day script's opening asks the people manager for the courier, whose
// "createPerson" hook gives the script's class; the courier destroys itself
// at the door and closing time does not wait for it.
TEST_F(RestaurantScriptClasses, TheCourierWalksInSpeaksAndLeaves)
{
    ExpectLines(Day(), { "courier onCreate", "courier onPlace with 1 parcel", "courier onTick", "courier leaves" });
}

} // namespace
