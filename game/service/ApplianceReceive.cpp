// Where a product offered to an appliance goes: the routing rows by the
// product's name, first match wins.
#include "game/service/Appliance.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/Polygon.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/service/Slot.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ModifierChain.h"

#include <algorithm>

namespace {

constexpr int32_t kCandyFlightMs = 500;
constexpr int32_t kCandyHint = 80;
// Sideways shift of a flight's middle point; its sign picks the side the arc bends to.
constexpr float kSideBend = 50.0f;
constexpr float kSkilletLift = 20.0f;

// Names of game constants, not values; Fly looks them up anew for each flight.
struct PathSet {
    const char* smoothFactor;
    const char* time;
};

constexpr PathSet kTreeFruit { "TREE_FRUIT_FLY_PATH_SMOOTH_FACTOR", "TREE_FRUIT_FLY_TIME" };
constexpr PathSet kSkillet { "MEAT_FISH_SKILLET_FLY_PATH_SMOOTH_FACTOR", "MEAT_FISH_SKILLET_FLY_TIME" };

struct Point {
    float x;
    float y;
};

bool StartsWith(const std::string& name, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the name is
    // never scanned.
    return name.rfind(prefix, 0) == 0;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* candidate) { return name == candidate; });
}

// The callbacks receive the modifier as a bare pointer, which must really be a Qor2::Modifier. The
// client is checked by type, so one that isn't a Product gives null and the callback does nothing.
Product* ClientProduct(void* modifier)
{
    auto* runner = static_cast<Qor2::Modifier*>(modifier);
    return runner ? dynamic_cast<Product*>(runner->GetClient()) : nullptr;
}

// The end of a flight onto one of the appliance's own products.
int32_t ProductReceivedCallback(void*, void* modifier)
{
    if (Product* product = ClientProduct(modifier))
        product->OnReceiveComplete();
    return 0;
}

// The end of a flight into a slot: the slot holding the flown product
// seats it.
int32_t SeatSlotProduct(void*, void* modifier)
{
    // The callback carries no slot, so the slot is found through the product's appliance. This
    // works because ReceiveProduct sets both the copy's appliance and the slot's product before
    // the end action is added. If the slot no longer holds the product, nothing is seated.
    Product* product = ClientProduct(modifier);
    const Appliance* appliance = product ? product->GetAppliance() : nullptr;
    for (int32_t i = 0; appliance && i < appliance->GetNumSlots(); ++i) {
        Slot* slot = appliance->GetSlot(i);
        if (slot->GetProduct() == product) {
            slot->SeatProduct();
            return 0;
        }
    }
    return 0;
}

void AppendEndAction(Product& product, Qor2::iGuiMethod::Function action)
{
    AppendModifier(product, new Qor2::ModifierFunction("ReceiveProduct", &product, action));
}

// Flies the product along a smoothed open path through three points, then runs the action. The
// action is appended after the flight, so the product has landed when it is called.
void Fly(
    Product& product, Point start, Point middle, Point target, const PathSet& set, Qor2::iGuiMethod::Function action)
{
    const Qor2::SmartPtr<Qor2::PolygonF> path(new Qor2::PolygonF());
    path->SetClosed(false);
    path->AddPoint(start.x, start.y);
    path->AddPoint(middle.x, middle.y);
    path->AddPoint(target.x, target.y);
    // A missing factor would give no samples at all.
    path->Smooth(*path, std::max(1, GetConstantInteger(set.smoothFactor)), true);
    AppendModifier(product,
        new Qor2::ModifierLocationPolygonicPath(path.Get(), GetConstantInteger(set.time), Qor2::EASING_EASE_IN_OUT),
        Qor2::MODIFIER_BLOCKING);
    AppendEndAction(product, action);
}

Point SideArc(Point start, Point target, float bend)
{
    // Halfway across plus the bend, but only a third of the way down. From (0, 0) to (300, 90)
    // with bend 50 the middle point is (200, 30).
    return { (start.x + target.x) / 2.0f + bend, start.y + (target.y - start.y) / 3.0f };
}

Point Lifted(Point start, Point target)
{
    // The exact midpoint with 20 taken off y: from (0, 100) to (100, 60) it gives (50, 60).
    return { (start.x + target.x) / 2.0f, (start.y + target.y) / 2.0f - kSkilletLift };
}

} // namespace

bool Appliance::ReceiveProduct(Product* offered)
{
    if (!offered || !g_ProductManager)
        return false;
    // Held here for this call only; a copy that is accepted lives on through its new parent or its
    // slot.
    const Qor2::SmartPtr<Product> copy(g_ProductManager->CopyProduct(offered));
    copy->SetAppliance(this);
    copy->OnReceive();
    // Read after OnReceive, so the routing below follows the name the copy has by then.
    const std::string name = copy->GetName();
    // Turns the offered product's screen position into one relative to the appliance, which
    // becomes the copy's parent. A product at (500, 300) offered to an appliance at (400, 250)
    // starts at (100, 50).
    const Point start { offered->GetScreenX() - GetX(), offered->GetScreenY() - GetY() };

    const auto placeAtStart = [&] {
        Qor2::GameNode::SetParent(copy.Get(), this);
        copy->SetPosition(start.x, start.y);
    };
    // A flight onto one of the appliance's own products; none of that name
    // refuses the product.
    const auto flyToButton = [&](const std::string& button, float bend) {
        // Looked up before the copy is placed, so a refused copy is never attached to the
        // appliance.
        const Product* own = GetProduct(button);
        if (!own) {
            Qor2::LogOutput("Appliance", GetName() + " has no product " + button + " to receive " + name + "\n");
            return false;
        }
        placeAtStart();
        const Point target { own->GetX(), own->GetY() };
        Fly(*copy, start, SideArc(start, target, bend), target, kTreeFruit, &ProductReceivedCallback);
        return true;
    };
    const auto flyToSlot = [&](bool firstFrame) {
        Slot* slot = FirstFreeSlot();
        if (!slot)
            return false;
        // Stored before the flight begins, because SeatSlotProduct finds the slot by this product
        // when the flight ends.
        slot->SetProduct(copy.Get());
        if (firstFrame)
            slot->SetCurrentFrame(0);
        placeAtStart();
        const Point target { slot->GetX(), slot->GetY() };
        Fly(*copy, start, Lifted(start, target), target, kSkillet, &SeatSlotProduct);
        return true;
    };
    // No flight here: the copy appears at the slot at once, but seating still goes through the
    // same end action as a flown product.
    const auto placeInSlot = [&] {
        Slot* slot = FirstFreeSlot();
        if (!slot)
            return false;
        slot->SetProduct(copy.Get());
        Qor2::GameNode::SetParent(copy.Get(), this);
        copy->SetPosition(slot->GetX(), slot->GetY());
        AppendEndAction(*copy, &SeatSlotProduct);
        return true;
    };

    // The rows return their own result, so a matched product that finds no button or no free slot
    // is refused and never reaches the general slot loop at the end.
    if (IsOneOf(name, { "CANDY_CAKE", "CANDY_COOKIE" })) {
        const Product* own = GetProduct(name);
        if (!own) {
            Qor2::LogOutput("Appliance", GetName() + " has no product " + name + " to receive it\n");
            return false;
        }
        // Reached only once the matching button is found, so a refused candy leaves the hint
        // setting alone.
        if (BrunchleyPlayer* player = GetCurrentPlayer())
            player->SetNeverShowHint(kCandyHint);
        placeAtStart();
        // Candy flies in a straight line with a fixed time of 500 ms, without the smoothed path
        // and the game constants the other flights use.
        AppendModifier(*copy,
            new Qor2::ModifierLocationLine(kCandyFlightMs, start.x, start.y, own->GetX(), own->GetY(), 0),
            Qor2::MODIFIER_BLOCKING);
        AppendEndAction(*copy, &ProductReceivedCallback);
        return true;
    }
    // The trailing underscore demands a suffix: plain MISTLETOE_WHITE doesn't match and goes on to
    // the slot loop.
    if (StartsWith(name, "MISTLETOE_WHITE_"))
        return flyToButton("MISTLETOE_WHITE", kSideBend);
    if (StartsWith(name, "MISTLETOE_RED_"))
        return flyToButton("MISTLETOE_RED", -kSideBend);
    if (name == "TURKEY_RAW")
        return flyToSlot(true);
    if (name == "TURKEY_READY")
        return flyToButton("TURKEY_PART", -kSideBend);
    if (IsOneOf(name, { "SAUSAGE_RAW", "KEBAB_RAW", "BRATWURST_RAW", "SCHNITZEL_RAW" }))
        return flyToSlot(false);
    // Prefix matches, so longer names starting with these words are placed too, without a flight.
    if (StartsWith(name, "MEAT") || StartsWith(name, "PAPRIKA") || StartsWith(name, "PINEAPPLE"))
        return placeInSlot();
    if (name == "CHESTNUT_RAW")
        return flyToSlot(false);
    if (IsOneOf(name, { "DOUGH_ANGELCUTTER", "DOUGH_TREECUTTER" }))
        return placeInSlot();
    // Compared as whole names, so the _READY forms pass the row above and fly to the button of the
    // same name.
    if (IsOneOf(name, { "DOUGH_ANGELCUTTER_READY", "DOUGH_TREECUTTER_READY" }))
        return flyToButton(name, -kSideBend);
    // Names without a row of their own are offered to the slots in order, and the first to accept
    // ends the search. An appliance without slots refuses them.
    for (const Qor2::SmartPtr<Slot>& slot : m_Slots) {
        if (slot->ReceiveProduct(copy.Get()))
            return true;
    }
    return false;
}
