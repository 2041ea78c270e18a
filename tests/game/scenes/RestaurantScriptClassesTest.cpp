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
    });
    ExpectLines({ "coffee machine onPlace", "coffee machine createHighlight", "coffee machine onClick",
        "coffee made from string", "coffee made from userdata", "coffee onWorkComplete" });
}

// The day script asks for the courier once the people manager takes a
// script's order for a person; until then the test asks as it would.
TEST_F(RestaurantScriptClasses, TheCourierWalksInSpeaksAndLeaves)
{
    PlayWith([] { g_PeopleManager->CreatePerson("courier"); });
    ExpectLines({ "courier onCreate", "courier onPlace with 1 parcel", "courier onTick" });
}

} // namespace
