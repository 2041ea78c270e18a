#pragma once
#include "engine/core/BaseObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Product;

namespace Qor2 {
class PropertyVector;
}

// The restaurant's recipe book: which products are made of other products
// (compounds), which names are ingredients, and whether the ingredients
// gathered so far may still become a recipe. An ordered recipe must be
// gathered in its listed order; an unordered one in any order. Names are
// product names with their state suffix ("MEAT_READY").
class Cookbook : public Qor2::BaseObject {
public:
    using Names = std::vector<std::string>;

    Cookbook() = default;
    // The recipes of the global constants' node of that name; a missing node
    // gives an empty book.
    explicit Cookbook(const std::string& nodeName);

    // Each item of "productingredients": "name", "ingredients" (items with
    // "name"), "ordered" (absent: true). Bad items are skipped with a log
    // line; the first item of a name wins.
    void Load(const Qor2::PropertyVector& items);

    bool IsIngredient(const Product* product) const;
    bool IsIngredientName(const std::string& name) const;
    bool IsCompound(const Product* product) const;
    bool IsCompoundName(const std::string& name) const;
    // 0 for a name without recipe.
    int32_t GetNumIngredients(const std::string& name) const;
    bool IsOrdered(const std::string& name) const;

    // The recipes the gathered names may still become, in name order.
    int32_t FindRecipes(const Names& names, Names& candidates) const;
    int32_t FindRecipes(const Names& names) const;
    bool HasRecipes(const Names& names, int32_t& count) const;
    bool CanAddName(const Names& names, const std::string& name, int32_t& count) const;
    bool CanAddProduct(const Product* product, const Names& names, int32_t& count) const;
    bool CanAddProduct(const Product* product, const Names& names) const;
    // A compound is named after its ingredients in the order gathered: the
    // names joined by "_" when some recipe matches them; one name is its own
    // name. False (name unchanged) for no names or no matching recipe.
    bool GetRecipeName(const Names& names, std::string& name) const;

    const std::string& GetName() const { return m_Name; }

private:
    bool RecipeContains(const std::string& recipe, const std::string& ingredient) const;
    bool FollowsOrder(const std::string& recipe, const Names& names) const;

    std::map<std::string, Names> m_Recipes;
    std::map<std::string, bool> m_Ordered;
    std::map<std::string, bool> m_Ingredients;
    std::map<std::string, bool> m_Compounds;
    std::string m_Name;
};
