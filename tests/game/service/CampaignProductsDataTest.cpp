// The "every product made" trophy can be won in the shipped campaign: each
// product of its list is made by an appliance some day of the five
// restaurants places, or is a recipe of that restaurant's cookbook whose
// ingredients its appliances make.
#include "tests/support/TestEnvironment.h"

#include "engine/core/PropertyStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;
using NodePtr = boost::shared_ptr<Qor2::PropertyNode>;

// Points into the data folder of the source tree, so these tests read the real campaign files and
// not ones written for a test.
std::string DataPath(const std::string& path)
{
    return TestSupport::SourceFolder() + "/data/" + path;
}

NodePtr LoadNode(const std::string& path, const std::string& name)
{
    // The store is local, but the node returned is shared and outlives it. A failed EXPECT does
    // not stop the function, so it may return null and callers have to assert the result before
    // using it.
    Qor2::PropertyStore store(DataPath(path));
    EXPECT_TRUE(store.Load()) << path;
    NodePtr node = store.GetPropertyNode(name);
    EXPECT_TRUE(node) << path << " has no node " << name;
    return node;
}

// Every "name" of the items of a vector of the node.
Names NamesIn(const Qor2::PropertyNode& node, const std::string& vector, const std::string& key = "name")
{
    // A missing vector gives an empty set and null items are passed over. Being a set, it also
    // folds repeated names into one.
    Names names;
    if (const auto items = node.GetPropertyVector(vector)) {
        for (int32_t i = 0; i < items->GetCount(); ++i) {
            if (const NodePtr item = items->GetItemNode(i))
                names.insert(item->GetPropertyString(key));
        }
    }
    return names;
}

// The object ids of the presets a layout element places, with those its
// own presets nest.
void AddPlacedObjects(const Qor2::PropertyNode& element, Names& ids)
{
    const auto presets = element.GetPropertyVector("presets");
    // The test for presets sits in the loop condition, so an element without any simply ends the
    // recursion.
    for (int32_t i = 0; presets && i < presets->GetCount(); ++i) {
        const NodePtr preset = presets->GetItemNode(i);
        if (!preset)
            continue;
        // The preset's file is read only for its object id. A file that does not load, or has no
        // b2object with an id, adds nothing but does not stop the walk.
        Qor2::PropertyStore file(DataPath("presets/" + preset->GetPropertyString("filename")));
        if (file.Load()) {
            if (const NodePtr object = file.GetPropertyNode("b2object"); object && object->HasProperty("objectid"))
                ids.insert(object->GetPropertyString("objectid"));
        }
        // Nested presets are those written under this element in the layout, not those inside the
        // preset's file, so they are followed even if the file gave no id.
        AddPlacedObjects(*preset, ids);
    }
}

Names ProductsOfRestaurant(int32_t restaurant, const Qor2::PropertyNode& objects, const Qor2::PropertyNode& kitchen)
{
    Qor2::PropertyStore layout(DataPath("career/layouts/restaurant_" + std::to_string(restaurant) + ".b2l"));
    EXPECT_TRUE(layout.Load());
    Names placed;
    // The days are pooled: an appliance placed on any one of day_0 to day_9 counts for the whole
    // restaurant, and days the layout lacks are skipped.
    for (int32_t day = 0; day < 10; ++day) {
        if (const NodePtr level = layout.GetPropertyNode("day_" + std::to_string(day)))
            AddPlacedObjects(*level, placed);
    }
    Names made;
    for (const std::string& id : placed) {
        if (const NodePtr description = objects.GetPropertyNode(id))
            made.merge(NamesIn(*description, "products"));
    }
    const NodePtr cookbook = kitchen.GetPropertyNode("cookbook" + std::to_string(restaurant));
    const auto recipes = cookbook ? cookbook->GetPropertyVector("productingredients") : nullptr;
    // One pass in book order. Each recipe that can be made is added to the set at once, so a later
    // recipe may use the product of an earlier one.
    for (int32_t i = 0; recipes && i < recipes->GetCount(); ++i) {
        const NodePtr recipe = recipes->GetItemNode(i);
        // A single missing ingredient turns this false for good: with BREAD made but not CHEESE,
        // BREAD_CHEESE stays out. A null recipe starts as false, which keeps the insert below from
        // reading it.
        bool ready = recipe != nullptr;
        for (const std::string& ingredient : recipe ? NamesIn(*recipe, "ingredients") : Names())
            ready = ready && made.count(ingredient);
        if (ready)
            made.insert(recipe->GetPropertyString("name"));
    }
    return made;
}

TEST(CampaignProducts, EveryProductOfTheTrophyListIsMadeSomewhereInTheCampaign)
{
    const NodePtr objects = LoadNode("properties/objects.xml", "object_descriptions");
    Qor2::PropertyStore kitchen(DataPath("properties/kitchen.xml"));
    // Both are checked before the loop, which dereferences objects and reads the kitchen for every
    // restaurant.
    ASSERT_TRUE(objects && kitchen.Load());
    Names made;
    for (int32_t restaurant = 0; restaurant < 5; ++restaurant)
        made.merge(ProductsOfRestaurant(restaurant, *objects, kitchen));
    // One plain product and one recipe are required first, so that data which was not read shows
    // up as such and not as a long list of unmade products.
    ASSERT_TRUE(made.count("COFFEE") && made.count("BREAD_CHEESE")) << "appliances and recipes were read";

    Qor2::PropertyStore trophies(DataPath("properties/trophy_texts.xml"));
    ASSERT_TRUE(trophies.Load());
    const auto list = trophies.GetPropertyVector("ALL_PRODUCTS");
    ASSERT_TRUE(list && list->GetCount() > 0);
    // Missing names are gathered instead of failing at the first, so one run reports them all.
    std::string unmade;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        const std::string name = list->GetItem(i)->GetText();
        if (!made.count(name))
            unmade += " " + name;
    }
    EXPECT_EQ(unmade, "") << "products the trophy asks for that nothing in the campaign makes";
}

// What a restaurant's orders arrange comes out of its own kitchen.
TEST(CampaignProducts, EachRestaurantArrangesOnlyWhatItsKitchenMakes)
{
    const NodePtr objects = LoadNode("properties/objects.xml", "object_descriptions");
    Qor2::PropertyStore kitchen(DataPath("properties/kitchen.xml"));
    ASSERT_TRUE(objects && kitchen.Load());
    for (int32_t restaurant = 0; restaurant < 5; ++restaurant) {
        // Unlike the trophy test, nothing is pooled here: what another restaurant makes does not
        // help this one.
        const Names made = ProductsOfRestaurant(restaurant, *objects, kitchen);
        Qor2::PropertyStore description(
            DataPath("career/descriptions/career" + std::to_string(restaurant) + "/restaurant.xml"));
        ASSERT_TRUE(description.Load());
        std::string unmade;
        // The arrangement keeps its product names under "type" instead of "name". A restaurant
        // without this vector has no names to check.
        for (const std::string& name : NamesIn(description, "products_arrangement", "type")) {
            if (!made.count(name))
                unmade += " " + name;
        }
        EXPECT_EQ(unmade, "") << "restaurant " << restaurant << " arranges products it cannot make";
    }
}

} // namespace
