#pragma once
#include "engine/core/RefCount.h"

#include <string>
#include <vector>

class Product;

namespace Qor2 {
class Sprite;
}

// Whether a tray item is carried, ordered, or being made.
enum eQueuedState : int {
    QUEUED_STATE_NOT_QUEUED = 0,
    QUEUED_STATE_QUEUED = 1,
    QUEUED_STATE_IN_PRODUCTION = 2,
};

// One place on the heroine's tray: the product copies it stands for (the
// ingredients gathered so far, or one finished product) and its picture.
struct TrayItem {
    // Some product of the item has the product's name.
    bool ContainsProduct(const Product* product) const;
    // The gathered names and the product's still match a recipe.
    bool CanTake(const Product* product) const;
    // An ingredient renames the item after the recipe its names make; any
    // other product finishes it.
    void AddProduct(Product* product);
    // Takes the first product of that name out: an ingredient renames the
    // item after the rest, a compound stays, anything else empties the name.
    // The item is ordered anew unless it kept a compound.
    void RemoveProduct(const Product* product);
    void ClearProducts();
    // The debug form: name, state, flags and ingredients, a line each.
    std::string ToString() const;
    std::string GetName() const { return name; }

    // Counted: the day's end may let go of the product manager's copies
    // before the tray.
    std::vector<Qor2::SmartPtr<Product>> products;
    std::vector<std::string> ingredients;
    // Null while the item waits off the tray.
    Qor2::Sprite* icon = nullptr;
    eQueuedState queuedstate = QUEUED_STATE_QUEUED;
    bool animating = false;
    bool removing = false;
    bool checkunwanted = false;
    bool finished = false;
    std::string name;
    bool visibleontray = true;
    Qor2::Sprite* highlight = nullptr;
};
