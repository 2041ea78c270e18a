/*
 * Loads recipes from the constants into maps keyed by product name and tells whether a list of
 * gathered names can still grow into one of them. Load is what fills the maps, and m_Recipes,
 * m_Ordered and m_Compounds receive the same keys together. The questions about adding a product
 * or name run through HasRecipes into FindRecipes, which tests each recipe for containment and,
 * where it is ordered, for sequence. The gathered names belong to the caller and are not stored
 * here.
 */
#include "game/service/Cookbook.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "game/service/Product.h"

#include <algorithm>

namespace {

void Skip(const std::string& why)
{
    Qor2::LogOutput("Cookbook", "Cookbook - " + why + "; the entry is skipped\n");
}

// Absent counts as ordered; present, only an empty text or "false" is not.
bool ReadOrdered(const Qor2::PropertyNode& item)
{
    const boost::shared_ptr<Qor2::AbstractProperty> ordered = item.GetProperty("ordered");
    return !ordered || ordered->IsTrue();
}

} // namespace

Cookbook::Cookbook(const std::string& nodeName)
    : m_Name(nodeName)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const boost::shared_ptr<Qor2::PropertyNode> node = constants ? constants->GetNode(nodeName) : nullptr;
    if (!node) {
        Qor2::LogOutput("Cookbook", "no cookbook " + nodeName + "; the day has no recipes\n");
        return;
    }
    // A node without this list also leaves the book empty, but without a log line.
    if (const boost::shared_ptr<Qor2::PropertyVector> items = node->GetPropertyVector("productingredients"))
        Load(*items);
}

void Cookbook::Load(const Qor2::PropertyVector& items)
{
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> item = items.GetItemNode(i);
        if (!item || !item->HasProperty("name")) {
            Skip("a product needs to be named");
            continue;
        }
        const std::string name = item->GetPropertyString("name");
        if (name.empty()) {
            Skip("a product name cannot be empty");
            continue;
        }
        // Collected locally first, so an item rejected further down leaves no trace in the maps.
        Names ingredients;
        if (const boost::shared_ptr<Qor2::PropertyVector> list = item->GetPropertyVector("ingredients")) {
            for (int32_t j = 0; j < list->GetCount(); ++j) {
                const boost::shared_ptr<Qor2::PropertyNode> ingredient = list->GetItemNode(j);
                // A bad ingredient is dropped alone and the product stays: three listed with one
                // of them nameless give a recipe of two.
                if (!ingredient || !ingredient->HasProperty("name"))
                    Skip("an ingredient needs to be named");
                else if (ingredient->GetPropertyString("name").empty())
                    Skip("an ingredient name cannot be empty");
                else
                    ingredients.push_back(ingredient->GetPropertyString("name"));
            }
        }
        // Also reached when the list is absent or each of its ingredients was dropped. An empty
        // recipe could never contain a gathered name.
        if (ingredients.empty()) {
            Skip("a product needs 1 or more ingredients");
            continue;
        }
        // Tested before any map is written, so a later item of the same name adds neither its
        // ingredients nor its order flag.
        if (m_Recipes.count(name) != 0) {
            Skip("a duplicate entry detected");
            continue;
        }
        // Must run before the list is moved into m_Recipes, after which it can no longer be relied
        // on to hold the names.
        for (const std::string& ingredient : ingredients)
            m_Ingredients[ingredient] = true;
        m_Recipes[name] = std::move(ingredients);
        m_Ordered[name] = ReadOrdered(*item);
        m_Compounds[name] = true;
    }
}

bool Cookbook::IsIngredient(const Product* product) const
{
    return product && IsIngredientName(product->GetName());
}

bool Cookbook::IsIngredientName(const std::string& name) const
{
    // Looked up with find because operator[] would insert unknown names and is not available on a
    // const map. Ingredients and compounds are separate maps, so a compound that goes into another
    // recipe is found in both.
    const auto found = m_Ingredients.find(name);
    return found != m_Ingredients.end() && found->second;
}

bool Cookbook::IsCompound(const Product* product) const
{
    return product && IsCompoundName(product->GetName());
}

bool Cookbook::IsCompoundName(const std::string& name) const
{
    const auto found = m_Compounds.find(name);
    return found != m_Compounds.end() && found->second;
}

int32_t Cookbook::GetNumIngredients(const std::string& name) const
{
    const auto found = m_Recipes.find(name);
    // Repeated ingredients count each time: a recipe listing the same name twice has 2.
    return found == m_Recipes.end() ? 0 : static_cast<int32_t>(found->second.size());
}

bool Cookbook::IsOrdered(const std::string& name) const
{
    // An unknown name gives false here, although a loaded recipe without the property counts as
    // ordered.
    const auto found = m_Ordered.find(name);
    return found != m_Ordered.end() && found->second;
}

bool Cookbook::RecipeContains(const std::string& recipe, const std::string& ingredient) const
{
    const auto found = m_Recipes.find(recipe);
    return found != m_Recipes.end()
        && std::find(found->second.begin(), found->second.end(), ingredient) != found->second.end();
}

bool Cookbook::FollowsOrder(const std::string& recipe, const Names& names) const
{
    // The recipe must exist, since at() throws for an unknown key; FindRecipes passes keys of this
    // very map.
    const Names& ingredients = m_Recipes.at(recipe);
    // Comparing up to the shorter length makes this a prefix test that stays inside both lists.
    // For the recipe A, B, C the names A, B pass, while B alone fails at the first place.
    const size_t checked = std::min(ingredients.size(), names.size());
    return std::equal(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(checked), ingredients.begin());
}

int32_t Cookbook::FindRecipes(const Names& names, Names& candidates) const
{
    candidates.clear();
    // Without this, all_of over no names would be true and each recipe would become a candidate.
    if (names.empty())
        return 0;
    // Containment ignores how often a name occurs.
    for (const auto& entry : m_Recipes) {
        // A named reference: C++17 lambdas cannot capture a structured binding.
        const std::string& recipe = entry.first;
        const bool containsAll = std::all_of(
            names.begin(), names.end(), [&](const std::string& name) { return RecipeContains(recipe, name); });
        // Containment is tested first for both kinds of recipe. For an ordered recipe A, B, C the
        // names A, C are all contained, but the order test rejects them because B belongs in
        // second place.
        if (containsAll && (!IsOrdered(recipe) || FollowsOrder(recipe, names)))
            candidates.push_back(recipe);
    }
    return static_cast<int32_t>(candidates.size());
}

int32_t Cookbook::FindRecipes(const Names& names) const
{
    Names candidates;
    return FindRecipes(names, candidates);
}

bool Cookbook::HasRecipes(const Names& names, int32_t& count) const
{
    count = FindRecipes(names);
    return count > 0;
}

bool Cookbook::CanAddName(const Names& names, const std::string& name, int32_t& count) const
{
    // Tried on a copy, so asking does not change what the caller has gathered.
    Names extended = names;
    extended.push_back(name);
    return HasRecipes(extended, count);
}

bool Cookbook::CanAddProduct(const Product* product, const Names& names, int32_t& count) const
{
    // Set up front because a null product skips CanAddName, which would otherwise write the count.
    count = 0;
    return product && CanAddName(names, product->GetName(), count);
}

bool Cookbook::CanAddProduct(const Product* product, const Names& names) const
{
    int32_t count = 0;
    return CanAddProduct(product, names, count);
}

bool Cookbook::GetRecipeName(const Names& names, std::string& name) const
{
    if (names.empty())
        return false;
    // A single name is returned without asking the recipes, so it need not be an ingredient at
    // all.
    if (names.size() == 1) {
        name = names.front();
        return true;
    }
    if (FindRecipes(names) == 0)
        return false;
    // Joined in gathering order, not recipe order: BUN then MEAT_READY gives "BUN_MEAT_READY", the
    // reverse "MEAT_READY_BUN". A partial match is enough; the recipe need not be complete.
    std::string joined = names.front();
    for (size_t i = 1; i < names.size(); ++i)
        joined += "_" + names[i];
    name = joined;
    return true;
}
