// Restaurant 0's own script classes in a headless run of its first day:
// each says on the console once a hook of theirs ran, and the day still
// ends.
#include "tests/game/scenes/WholeDayTestSupport.h"

#include "game/service/Appliance.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/world/ObjectManager.h"

#include <functional>

namespace {

using WholeDayTesting::SampleDay;

class RestaurantScriptClasses : public SampleDay {
protected:
    // Plays day 0 unserved; act runs once when the day has started. The
    // console of the day goes to console.
    void PlayWith(const std::function<void()>& act)
    {
        testing::internal::CaptureStdout();
        Boot(0, 4401);
        bool acted = false;
        const WholeDayTesting::DayRecord day = PlayDay(nullptr, [&] {
            if (acted || !GetLevel() || !GetLevel()->IsDayStarted())
                return;
            acted = true;
            act();
        });
        // Failures inside the run went to the captured console too.
        console = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(day.ended) << console;
        EXPECT_FALSE(LogContains("Script error")) << m_Log;
    }

    void ExpectLines(const std::vector<std::string>& lines) const
    {
        for (const std::string& line : lines)
            EXPECT_NE(console.find("restaurant 0: " + line + "\n"), std::string::npos) << line << "\n" << console;
    }

    std::string console;
};

TEST_F(RestaurantScriptClasses, TheCoffeeAndTheCoffeeMachineActAsScripted)
{
    PlayWith([] {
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
    });
    ExpectLines({ "coffee machine onPlace", "coffee machine createHighlight", "coffee machine onClick",
        "coffee machine onWorkStart", "coffee machine onWorkComplete", "coffee made from string",
        "coffee made from userdata", "coffee timer shown", "coffee onWorkComplete", "ingredient moveToBubble",
        "ingredient onBubbleMerged" });
}

// The day script's opening asks the people manager for the courier, whose
// "createPerson" hook gives the script's class; the courier destroys itself
// at the door and closing time does not wait for it.
TEST_F(RestaurantScriptClasses, TheCourierWalksInSpeaksAndLeaves)
{
    PlayWith([] {});
    ExpectLines({ "courier onCreate", "courier onPlace with 1 parcel", "courier onTick", "courier leaves" });
}

} // namespace
