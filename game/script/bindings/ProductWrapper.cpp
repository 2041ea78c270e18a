/*
 * Sends a product's hooks to the script class behind it. Each override gives VoidHook the Lua
 * function name, a lambda that runs Product's own handler, and the arguments for the script.
 */
#include "game/script/bindings/ProductWrapper.h"

#include "game/service/Slot.h"

void ProductWrapper::OnSlotEnter(Slot* slot)
{
    // The slot travels twice: as a raw pointer captured for Product's handler and as a checked
    // reference for the script. The Product:: prefix keeps the lambda from calling this override
    // again.
    VoidHook(
        "onSlotEnter", [this, slot] { Product::OnSlotEnter(slot); }, MakeCheckedRef(slot));
}

void ProductWrapper::OnSlotLeave(Slot* slot)
{
    VoidHook(
        "onSlotLeave", [this, slot] { Product::OnSlotLeave(slot); }, MakeCheckedRef(slot));
}

void ProductWrapper::OnReceive()
{
    VoidHook("onReceive", [this] { Product::OnReceive(); });
}

void ProductWrapper::OnReceiveComplete()
{
    VoidHook("onReceiveComplete", [this] { Product::OnReceiveComplete(); });
}

void ProductWrapper::OnStateEnter(const std::string& state)
{
    // The lambda holds state by reference, so it is valid only until this method returns and must
    // not be stored for later.
    VoidHook(
        "onStateEnter", [this, &state] { Product::OnStateEnter(state); }, state);
}

void ProductWrapper::OnStateLeave(const std::string& state)
{
    VoidHook(
        "onStateLeave", [this, &state] { Product::OnStateLeave(state); }, state);
}

void ProductWrapper::OnBubbleCancel()
{
    VoidHook("onBubbleCancel", [this] { Product::OnBubbleCancel(); });
}

void ProductWrapper::OnBubbleMerged()
{
    VoidHook("onBubbleMerged", [this] { Product::OnBubbleMerged(); });
}
