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
    return cookbook && cookbook->CanAddProduct(product, ingredients);
}

void TrayItem::AddProduct(Product* product)
{
    products.emplace_back(product);
    ingredients.push_back(product->GetName());
    const Cookbook* cookbook = GetDayCookbook();
    if (product->IsIngredient() && cookbook) {
        cookbook->GetRecipeName(ingredients, name);
        finished = cookbook->IsCompoundName(name);
    } else {
        name = product->GetName();
        finished = true;
    }
    visibleontray = visibleontray && product->IsVisibleOnTray();
}

void TrayItem::ClearProducts()
{
    products.clear();
    ingredients.clear();
}
