/*
 * Keeps the contents of one tray place and derives its name and finished flag from them.
 * AddProduct and RemoveProduct change products and ingredients together, so an index means the
 * same product in both, and ask the day's cookbook to name gathered ingredients. Lookups compare
 * names, not pointers, so another copy of a product matches. AddProduct does not ask CanTake
 * itself.
 */
#include "game/service/TrayItem.h"

#include "game/service/Cookbook.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"

#include <algorithm>

bool TrayItem::ContainsProduct(const Product* product) const
{
    if (!product)
        return false;
    const std::string wanted = product->GetName();
    return std::any_of(products.begin(), products.end(),
        [&wanted](const Qor2::SmartPtr<Product>& held) { return held->GetName() == wanted; });
}

bool TrayItem::CanTake(const Product* product) const
{
    const Cookbook* cookbook = GetDayCookbook();
    // Without a day's cookbook nothing can be taken.
    return cookbook && cookbook->CanAddProduct(product, ingredients);
}

void TrayItem::AddProduct(Product* product)
{
    products.emplace_back(product);
    ingredients.push_back(product->GetName());
    const Cookbook* cookbook = GetDayCookbook();
    // An ingredient without a cookbook takes the other branch and is finished at once under its
    // own name.
    if (product->IsIngredient() && cookbook) {
        cookbook->GetRecipeName(ingredients, name);
        finished = cookbook->IsCompoundName(name);
    } else {
        name = product->GetName();
        finished = true;
    }
    // One hidden product hides the item: later additions, removals and ClearProducts leave the
    // flag false.
    visibleontray = visibleontray && product->IsVisibleOnTray();
}

void TrayItem::ClearProducts()
{
    products.clear();
    ingredients.clear();
}

void TrayItem::RemoveProduct(const Product* product)
{
    if (!product || !ContainsProduct(product))
        return;
    const std::string wanted = product->GetName();
    const auto found = std::find_if(products.begin(), products.end(),
        [&wanted](const Qor2::SmartPtr<Product>& held) { return held->GetName() == wanted; });
    // The position serves both lists: removing B from A, B, C gives 1, and A, C remain in each.
    const auto index = found - products.begin();
    const Cookbook* cookbook = GetDayCookbook();
    if (product->IsIngredient()) {
        products.erase(found);
        ingredients.erase(ingredients.begin() + index);
        if (cookbook)
            cookbook->GetRecipeName(ingredients, name);
    } else if (product->IsCompound()) {
        // Leaving here skips the two resets below, so a compound keeps its queued state and
        // finished flag.
        return;
    } else {
        products.erase(found);
        ingredients.erase(ingredients.begin() + index);
        name.clear();
    }
    queuedstate = QUEUED_STATE_QUEUED;
    finished = false;
}

std::string TrayItem::ToString() const
{
    // Indexed by eQueuedState, so the order must follow the enum's values 0 to 2.
    static const char* const kStates[]
        = { "QUEUED_STATE_NOT_QUEUED", "QUEUED_STATE_QUEUED", "QUEUED_STATE_IN_PRODUCTION" };
    const auto flag
        = [](const char* label, bool value) { return std::string(label) + (value ? "true" : "false") + "\n"; };
    std::string text = "[" + name + "]\nqueuedstate: " + kStates[queuedstate] + "\n";
    text += flag("animating: ", animating) + flag("removing: ", removing) + flag("checkunwanted: ", checkunwanted)
        + flag("finished: ", finished) + flag("visibleontray: ", visibleontray) + "ingredients: ";
    for (const std::string& ingredient : ingredients)
        text += ingredient + ",";
    return text + "\n";
}
