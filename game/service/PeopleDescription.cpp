/*
 * Reads one customer type's entry from the global properties into a plain PeopleDescription value.
 * Read finds the type's node, logs what is missing, then copies the fields and flattens the food
 * of one restaurant into a list of weighted products. Faulty data does not stop it: the caller
 * gets a description either way, with defaults where nothing could be read.
 */
#include "game/service/PeopleDescription.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"

#include <set>

namespace {

// Only the presence of these keys is checked, not their values. A key newly read in Read belongs
// here too, or its absence goes unlogged.
const char* const kRequiredKeys[]
    = { "think_time", "eat_time", "patience", "tip_normal", "tip_happy", "tip_ecstatic", "preferred_food",
          "butt_offset_x", "butt_offset_y", "mood_offset_x", "mood_offset_y", "mood_offset_sit_y", "walk_speed" };

// Reports a faulty description once per type, however many groups it sends.
void ReportOnce(const std::string& type, const std::string& problem)
{
    // Keyed by type alone and kept for the whole run, so a second, different problem of the same
    // type is not logged.
    static std::set<std::string> reported;
    if (reported.insert(type).second)
        Qor2::LogOutput("PeopleDescription", "the customer type \"" + type + "\" " + problem + "\n");
}

boost::shared_ptr<Qor2::PropertyNode> DescriptionNode(const std::string& type)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const boost::shared_ptr<Qor2::PropertyNode> descriptions
        = constants ? constants->GetNode("people_descriptions") : nullptr;
    // Null when the properties, the descriptions or the type itself are absent; Read tests for it
    // once.
    return descriptions ? descriptions->GetPropertyNode(type) : nullptr;
}

int32_t IntegerOf(const Qor2::PropertyNode& node, const char* key)
{
    return Qor2::StringToInt(node.GetPropertyString(key));
}

float FloatOf(const Qor2::PropertyNode& node, const char* key)
{
    const boost::shared_ptr<Qor2::AbstractProperty> value = node.GetProperty(key);
    return value ? value->GetFloat() : 0.0f;
}

// An entry is either one product with a "type" or a group with nested "products". The "type" wins
// when both are present, and entries with neither add nothing.
void AppendProducts(const Qor2::PropertyVector& entries, std::vector<ProductChance>& products)
{
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> entry = entries.GetItemNode(i);
        if (!entry)
            continue;
        const float chance = FloatOf(*entry, "orderchance");
        if (entry->HasProperty("type")) {
            products.push_back({ entry->GetPropertyString("type"), chance });
            continue;
        }
        const boost::shared_ptr<Qor2::PropertyVector> nested = entry->GetPropertyVector("products");
        if (!nested || nested->GetCount() == 0)
            continue;
        // A chance of 0.6 over three nested products gives each 0.2. The count check above keeps
        // the divisor from being 0.
        const float share = chance / static_cast<float>(nested->GetCount());
        for (int32_t k = 0; k < nested->GetCount(); ++k) {
            if (const boost::shared_ptr<Qor2::PropertyNode> product = nested->GetItemNode(k))
                products.push_back({ product->GetPropertyString("type"), share });
        }
    }
}

std::vector<ProductChance> ReadProducts(const Qor2::PropertyNode& node, int32_t restaurant)
{
    std::vector<ProductChance> products;
    const boost::shared_ptr<Qor2::PropertyVector> food = node.GetPropertyVector("preferred_food");
    // The restaurant is the position in "preferred_food". An index outside the list, such as -1
    // for no restaurant, leads to an empty product list.
    const boost::shared_ptr<Qor2::PropertyNode> item
        = food && restaurant >= 0 && restaurant < food->GetCount() ? food->GetItemNode(restaurant) : nullptr;
    const boost::shared_ptr<Qor2::PropertyVector> entries = item ? item->GetPropertyVector("products") : nullptr;
    if (entries)
        AppendProducts(*entries, products);
    return products;
}

} // namespace

PeopleDescription PeopleDescription::Read(const std::string& type, int32_t restaurant)
{
    PeopleDescription description;
    const boost::shared_ptr<Qor2::PropertyNode> node = DescriptionNode(type);
    if (!node) {
        ReportOnce(type, "has no people description; its groups take 0 and empty values");
        return description;
    }
    std::string missing;
    // Gathers all absent keys into one message, since ReportOnce accepts only one per type.
    for (const char* key : kRequiredKeys) {
        if (!node->HasProperty(key))
            missing += std::string(missing.empty() ? "" : ", ") + "\"" + key + "\"";
    }
    if (!missing.empty())
        ReportOnce(type, "lacks " + missing + " in its people description; those read 0 or empty");

    // The times are copied as names; turning them into durations is left to the user of the
    // description.
    description.thinkTime = node->GetPropertyString("think_time");
    description.eatTime = node->GetPropertyString("eat_time");
    description.patience = node->GetPropertyString("patience");
    description.tips
        = { IntegerOf(*node, "tip_normal"), IntegerOf(*node, "tip_happy"), IntegerOf(*node, "tip_ecstatic") };
    description.products = ReadProducts(*node, restaurant);
    description.buttOffsetX = FloatOf(*node, "butt_offset_x");
    description.buttOffsetY = FloatOf(*node, "butt_offset_y");
    description.moodOffsetX = FloatOf(*node, "mood_offset_x");
    description.moodOffsetY = FloatOf(*node, "mood_offset_y");
    description.moodOffsetSitY = FloatOf(*node, "mood_offset_sit_y");
    description.walkSpeed = IntegerOf(*node, "walk_speed");
    return description;
}
