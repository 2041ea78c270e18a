#pragma once
#include "engine/core/Factory.h"
#include "engine/core/RefCount.h"
#include "game/service/ProductReceiver.h"
#include "game/world/B2Object.h"

#include <cstdint>
#include <string>
#include <vector>

class Product;
class Slot;

namespace Qor2 {
class PropertyNode;
}

// A kitchen object: an oven, a board, a coffee machine. It shows the
// product buttons it offers (made from its description's "products", those
// locked today left out) and may have slots where products lie while they
// are made. A product offered to it is copied, and the copy goes into a
// slot or flies to one of its own product buttons, by the kind of product.
class Appliance : public B2Object, public iProductReceiver {
public:
    Appliance();
    explicit Appliance(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~Appliance() override;

    // Shows its first "IDLE" frame standing still.
    void OnCreate() override;
    // Queues the work at the appliance; its script hooks decide what it does.
    bool OnClick() override;
    // "IDLE" is the appliance's (upgraded) picture.
    std::string CalcImageName(const std::string& animation) override;
    // "products" (with "name", "x", "y"), "slots" (with "accepts", "slotx",
    // "sloty"), "slotx", "sloty", "slotdx", "slotdy".
    void ReadProperties(const Qor2::PropertyNode& description) override;

    // Always a copy of the offered product; the offered one stays as it is.
    bool ReceiveProduct(Product* offered) override;

    // The first own product whose base or full name it is; null for none.
    Product* GetProduct(const std::string& name) const;
    const std::vector<Qor2::SmartPtr<Product>>& GetProducts() const { return m_Products; }
    bool HasSlots() const { return !m_Slots.empty(); }
    int32_t GetNumSlots() const { return static_cast<int32_t>(m_Slots.size()); }
    // Null outside 0..count - 1.
    Slot* GetSlot(int32_t index) const;
    int32_t GetNumSlotsOpen() const;
    bool HasSlotsOpen() const { return GetNumSlotsOpen() > 0; }
    int32_t GetNumSlotsFilled() const { return GetNumSlots() - GetNumSlotsOpen(); }
    int32_t GetNumProductSlots(const Product* product) const;
    bool HasProductSlots(const Product* product) const { return GetNumProductSlots(product) > 0; }
    int32_t GetNumProductSlotsOpen(const Product* product) const;
    bool HasProductSlotsOpen(const Product* product) const { return GetNumProductSlotsOpen(product) > 0; }
    int32_t GetNumProductSlotsFilled(const Product* product) const;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void SetUp();
    void ReadProducts(const Qor2::PropertyNode& description);
    void ReadSlots(const Qor2::PropertyNode& description);
    Slot* FirstFreeSlot() const;

    std::vector<Qor2::SmartPtr<Product>> m_Products;
    std::vector<Qor2::SmartPtr<Slot>> m_Slots;
};
