#pragma once
#include "game/script/ScriptWrapped.h"
#include "game/service/Product.h"

#include <string>

class Slot;

// A product of a script class, built from a name or as a copy of another
// product: its hooks go to the script's functions.
class ProductWrapper : public ScriptWrapped<Product> {
public:
    explicit ProductWrapper(const std::string& name)
        : ScriptWrapped<Product>(name)
    {
    }
    explicit ProductWrapper(const Product& original)
        : ScriptWrapped<Product>(original)
    {
    }

    void OnSlotEnter(Slot* slot) override;
    void OnSlotLeave(Slot* slot) override;
    void OnReceive() override;
    void OnReceiveComplete() override;
    void OnStateEnter(const std::string& state) override;
    void OnStateLeave(const std::string& state) override;
    void OnBubbleCancel() override;
    void OnBubbleMerged() override;
};
