/*
 * Sets up a game day for tests of customers from XML text and nodes built in memory. SetUp adds
 * the customer constants to the application's global properties; a test then calls StartDay, which
 * builds a level and reads the restaurant and day settings into it. Group comes after that,
 * because it goes through the global people manager and takes the entry cell from the global grid.
 * The random generator is global as well, so it is kept at the start of a test and put back at the
 * end. EntertainmentFixture derives from this class and lays out a level of its own.
 */
#pragma once
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/Random.h"
#include "game/service/CustomerGroup.h"
#include "game/service/PeopleManager.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>

#include <string>

namespace CustomerTesting {

// The customer constants and the types of the tests: "STUDENT" (quick
// times, hasty, products A 10, B 20 and a nested entry of 30 over C, D, E),
// "GRANNY" (slow, calm, one product A) and "TOURIST" (restaurant 1 only:
// POSTCARD_1 and B, even). The difficulty factors on normal are 1.5 for the
// think time and 0.5 for patience.
inline const char* const kCustomerConstants = R"(
    <Integer id="think_time_quick" value="3000"/>
    <Integer id="think_time_slow" value="7001"/>
    <Integer id="think_time_zero" value="0"/>
    <Integer id="think_time_minus" value="-1"/>
    <Integer id="think_time_one" value="1"/>
    <Integer id="eat_time_quick" value="4000"/>
    <Integer id="eat_time_slow" value="9000"/>
    <Float id="patience_hasty" value="0.75"/>
    <Float id="patience_calm" value="1.5"/>
    <Integer id="default_mood_drop_time_queue" value="6000"/>
    <Integer id="default_mood_drop_time" value="8000"/>
    <Integer id="default_start_mood" value="3"/>
    <Integer id="GROUP_COUNTER_ORDER_SIZE" value="1"/>
    <Integer id="GROUP_TABLE_ORDER_SIZE" value="3"/>
    <Integer id="PAY_VARIATIONS" value="3"/>
    <Float id="ORDER_ON_TABLE_OFFSET" value="-60"/>
    <Float id="ORDER_ON_CUSTOMER_OFFSET" value="-96"/>
    <Vector id="DIFFICULTY_MULTIPLIERS_THINKTIME"><Float value="1.0"/><Float value="1.5"/><Float value="1.0"/></Vector>
    <Vector id="DIFFICULTY_MULTIPLIERS_PATIENCE"><Float value="1.0"/><Float value="0.5"/><Float value="1.0"/></Vector>
    <Node id="people_descriptions">
        <Node id="STUDENT">
            <String id="think_time" value="quick"/><String id="eat_time" value="quick"/>
            <String id="patience" value="hasty"/>
            <Integer id="tip_normal" value="2"/><Integer id="tip_happy" value="0x4"/>
            <Integer id="tip_ecstatic" value="6"/>
            <Float id="butt_offset_x" value="1.5"/><Float id="butt_offset_y" value="-20"/>
            <Float id="mood_offset_x" value="14"/><Float id="mood_offset_y" value="-88"/>
            <Float id="mood_offset_sit_y" value="-70"/>
            <Integer id="walk_speed" value="100"/>
            <Vector id="preferred_food">
                <Restaurant><Vector id="products">
                    <Product type="A" orderchance="10"/>
                    <Product type="B" orderchance="20"/>
                    <Nested orderchance="30"><Vector id="products">
                        <Product type="C"/><Product type="D"/><Product type="E"/>
                    </Vector></Nested>
                </Vector></Restaurant>
            </Vector>
        </Node>
        <Node id="GRANNY">
            <String id="think_time" value="slow"/><String id="eat_time" value="slow"/>
            <String id="patience" value="calm"/>
            <Integer id="tip_normal" value="3"/><Integer id="tip_happy" value="5"/>
            <Integer id="tip_ecstatic" value="8"/>
            <Float id="butt_offset_x" value="0"/><Float id="butt_offset_y" value="0"/>
            <Float id="mood_offset_x" value="0"/><Float id="mood_offset_y" value="0"/>
            <Float id="mood_offset_sit_y" value="0"/>
            <Integer id="walk_speed" value="100"/>
            <Vector id="preferred_food">
                <Restaurant><Vector id="products"><Product type="A" orderchance="10"/></Vector></Restaurant>
            </Vector>
        </Node>
        <Node id="TOURIST">
            <String id="think_time" value="quick"/><String id="eat_time" value="quick"/>
            <String id="patience" value="calm"/>
            <Integer id="tip_normal" value="1"/><Integer id="tip_happy" value="2"/>
            <Integer id="tip_ecstatic" value="3"/>
            <Float id="butt_offset_x" value="0"/><Float id="butt_offset_y" value="0"/>
            <Float id="mood_offset_x" value="0"/><Float id="mood_offset_y" value="0"/>
            <Float id="mood_offset_sit_y" value="0"/>
            <Integer id="walk_speed" value="100"/>
            <Vector id="preferred_food">
                <Restaurant/>
                <Restaurant><Vector id="products">
                    <Product type="POSTCARD_1" orderchance="10"/><Product type="B" orderchance="10"/>
                </Vector></Restaurant>
            </Vector>
        </Node>
    </Node>
)";

// A running day in the career scene: a level with an entry at (0, 10), an
// exit at (49, 10), a cell walled in at (30, 30), the customer constants, and the restaurant and day
// descriptions read as the playing scene reads them.
class CustomerFixture : public WorldTesting::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Holding a shared pointer keeps the old generator alive even when a test puts another one
        // into g_Random.
        m_PreviousRandom = g_Random;
        // This goes into the properties of app, so it has to come after the base class's SetUp.
        AddConstants(kCustomerConstants);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the generator, then the world beneath it.
        g_Random = m_PreviousRandom;
        WorldFixture::TearDown();
    }

    // Global constants from their XML elements.
    void AddConstants(const std::string& elements)
    {
        // The elements are siblings without a parent, and XML allows one top element only, so they
        // are wrapped in a root whose children are then stored one by one.
        Qor2::PropertyStore store;
        // A fatal assertion leaves only this helper. The calling test runs on without the
        // constants, so the failure prints the text that did not parse.
        ASSERT_TRUE(store.ParseText("<root>" + elements + "</root>")) << elements;
        for (const auto& child : store.GetChildren())
            app->GetBasicProperties()->Store(child);
    }

    // Wraps the elements in a root as AddConstants does, but hands the parsed store back and
    // leaves the global properties alone. Empty text gives a root without children, which is what
    // StartDay passes by default.
    static boost::shared_ptr<Qor2::PropertyStore> Description(const std::string& elements)
    {
        auto store = boost::make_shared<Qor2::PropertyStore>();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(store->ParseText("<root>" + elements + "</root>")) << elements;
        return store;
    }

    // The day's level, with its settings read from the two descriptions.
    Level* StartDay(const std::string& dayElements = "", const std::string& restaurantElements = "")
    {
        // The level must exist before the descriptions are read, since they are read into it.
        Level* level = MakeLevel();
        ReadDescriptions(*level, dayElements, restaurantElements);
        return level;
    }

    // Career factors of 1.0 on the normal step of the automatic difficulty.
    static std::string PlainRestaurant(const std::string& more = "")
    {
        // The adjacent literals are joined before the plus applies, so the caller's elements
        // follow all the plain ones.
        return R"(<Float id="spawn_multiplier_normal" value="1.0"/><Float id="mood_normal" value="1.25"/>)"
               R"(<Integer id="levels_won_for_higher_difficulty" value="99"/>)"
               R"(<Integer id="levels_lost_for_lower_difficulty" value="99"/>)"
            + more;
    }

    // Builds the layout as property nodes, with no XML text involved, and leaves the settings
    // unread. A test that needs to look at the level before that can call ReadDescriptions itself.
    Level* MakeLevel()
    {
        auto layout = boost::make_shared<Qor2::PropertyNode>("day_0", "Level");
        auto cells = layout->AddVector("grid");
        // The cell type is stored as its number, the same form in which EntertainmentFixture
        // writes gridnodetype in its XML layout.
        const auto addCell = [&cells](int32_t x, int32_t y, GridNodeType type) {
            auto element = cells->AddNode("", "Node");
            element->AddValue(new Qor2::PropertyValue("gridx", x));
            element->AddValue(new Qor2::PropertyValue("gridy", y));
            element->AddValue(new Qor2::PropertyValue("gridnodetype", static_cast<int32_t>(type)));
        };
        addCell(0, 10, GRIDNODE_ENTRY);
        addCell(49, 10, GRIDNODE_EXIT);
        // Blocks the ring around (30, 30): three columns of three cells make nine, less the
        // centre, so eight. The diagonal neighbours are blocked too, which leaves no gap at the
        // corners.
        for (int32_t x = 29; x <= 31; ++x) {
            for (int32_t y = 29; y <= 31; ++y) {
                if (x != 30 || y != 30)
                    addCell(x, y, GRIDNODE_BLOCKED);
            }
        }
        // Set before the level is made, so that the day is built and its settings are read on the
        // same difficulty step.
        GetCurrentPlayer()->m_MetaDifficulty = 1;
        Level* level = day.MakeLevel(layout);
        NewUpgradeManager();
        return level;
    }

    // The restaurant is read before the day, although the day comes first in the parameters. Keep
    // that in mind when passing the two strings, as both have the same type and a swap would
    // compile.
    void ReadDescriptions(Level& level, const std::string& dayElements, const std::string& restaurantElements)
    {
        // The parsed store is a temporary that lives until the end of this statement, just long
        // enough for the read.
        level.ReadDifficultySettings(*Description(restaurantElements));
        level.ReadDaySettings(*Description(dayElements));
    }

    // A group of the record as the schedule releases it, on the entry.
    static CustomerGroup* Group(const std::string& type, int32_t place, int32_t male, int32_t female,
        std::vector<std::string> order = {}, std::vector<std::string> noOrder = {})
    {
        // Fields that are not set here keep the defaults of SpawnDescription. The two lists are
        // taken by value and moved in, so the caller's own lists stay as they were.
        SpawnDescription record;
        record.type = type;
        record.place = place;
        record.male = male;
        record.female = female;
        record.order = std::move(order);
        record.noOrder = std::move(noOrder);
        // (0, 10) is the entry cell that MakeLevel lays out; EntertainmentFixture puts its entry
        // on the same cell, so this helper serves both.
        return g_PeopleManager->CreateGroup(record, g_Grid->GetNode(0, 10));
    }

    // Turns each product into one string, such as "A 10", so that a whole list can be compared at
    // once and a failure prints readable names. The order of the list is kept.
    static std::vector<std::string> Names(const std::vector<ProductChance>& products)
    {
        std::vector<std::string> names;
        // The cast drops any fraction: a chance of 33.3 would read 33.
        for (const ProductChance& product : products)
            names.push_back(product.name + " " + std::to_string(static_cast<int32_t>(product.chance)));
        return names;
    }

private:
    boost::shared_ptr<Qor2::Random> m_PreviousRandom;
};

} // namespace CustomerTesting
