#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/Sprite.h"
#include "game/service/ProductReceiver.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class Appliance;

namespace Qor2 {
class PropertyNode;
}

// A place on an appliance where one product lies while it is made. It takes
// the product names of its "accepts" list (every product when the list is
// empty) and lets go of its product once that is destroyed.
class Slot : public Qor2::Sprite, public iProductReceiver {
public:
    // The item's sprite keys, "accepts" (items with "name"), "slotx", "sloty".
    Slot(Appliance* owner, const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~Slot() override;

    void Update(int32_t elapsedMs) override;
    // Puts the slot's product in place and tells it it arrived.
    virtual void SeatProduct();
    // Takes an accepted product while the slot is open, seated at once.
    bool ReceiveProduct(Product* product) override;

    // The exact name, state suffix included.
    bool AcceptsName(const std::string& name) const;
    bool Accepts(const Product* product) const;
    // Holds the product without seating it (its flight is still on).
    void SetProduct(Product* product);

    Product* GetProduct() const { return m_Product.Get(); }
    bool IsOpen() const { return !m_Product; }
    bool IsFilled() const { return static_cast<bool>(m_Product); }
    Appliance* GetAppliance() const { return m_Appliance; }
    const std::vector<std::string>& GetAcceptedNames() const { return m_Accepts; }

private:
    std::vector<std::string> m_Accepts;
    Qor2::SmartPtr<Product> m_Product;
    Appliance* m_Appliance;
};
