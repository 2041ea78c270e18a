// Restaurant 0's own script classes in a headless run of its first day: the
// courier, the coffee and the coffee machine say on the console once each
// hook of theirs ran, and the day still ends.
#include "tests/game/scenes/WholeDayTestSupport.h"

#include "game/service/Appliance.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/world/ObjectManager.h"

namespace {

using WholeDayTesting::SampleDay;

using RestaurantScriptClasses = SampleDay;

bool HasCourier()
{
    for (const Qor2::SmartPtr<B2Person>& person : g_PeopleManager->GetPersons())
        if (person->GetBaseName() == "COURIER")
            return true;
    return false;
}

TEST_F(RestaurantScriptClasses, TheCourierTheCoffeeAndTheCoffeeMachineActAsScripted)
{
    testing::internal::CaptureStdout();
    ASSERT_NO_FATAL_FAILURE(Boot(0, 4401));
    Appliance* machine = g_ObjectManager->GetAppliance("COFFEE_MACHINE");
    ASSERT_NE(machine, nullptr);
    bool clicked = false;
    const auto day = PlayDay(nullptr, [&] {
        if (clicked || !GetLevel()->IsDayStarted())
            return;
        clicked = true;
        // Until the people manager takes a script's order for a person, the
        // test asks for the courier as the day's script does.
        if (!HasCourier())
            g_PeopleManager->CreatePerson("courier");
        machine->Click();
        if (Product* coffee = machine->GetProduct("COFFEE"))
            coffee->Click();
    });
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(day.ended) << console;
    for (const char* line : { "restaurant 0: courier onCreate", "restaurant 0: courier onPlace with 1 parcel",
             "restaurant 0: courier onTick", "restaurant 0: coffee machine onPlace",
             "restaurant 0: coffee machine createHighlight", "restaurant 0: coffee machine onClick",
             "restaurant 0: coffee made from string", "restaurant 0: coffee made from userdata",
             "restaurant 0: coffee onWorkComplete" })
        EXPECT_NE(console.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << console;
    EXPECT_FALSE(LogContains("Script error")) << m_Log;
}

} // namespace
