/*
 * Holds at most one product for an appliance. A product either arrives through ReceiveProduct,
 * which checks and seats it at once, or is entered with SetProduct and seated later by
 * SeatProduct. Update lets go of it once it is destroyed.
 */
#include "game/service/Slot.h"

#include "engine/core/PropertyTree.h"
#include "game/service/Product.h"

#include <algorithm>

Slot::Slot(Appliance* owner, const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::Sprite(node)
    , m_Appliance(owner)
{
    if (!node)
        return;
    if (const boost::shared_ptr<Qor2::PropertyVector> accepts = node->GetPropertyVector("accepts")) {
        for (int32_t i = 0; i < accepts->GetCount(); ++i) {
            if (const boost::shared_ptr<Qor2::PropertyNode> item = accepts->GetItemNode(i))
                m_Accepts.push_back(item->GetPropertyString("name"));
        }
    }
    if (const boost::shared_ptr<Qor2::AbstractProperty> x = node->GetProperty("slotx"))
        SetX(x->GetFloat());
    if (const boost::shared_ptr<Qor2::AbstractProperty> y = node->GetProperty("sloty"))
        SetY(y->GetFloat());
}

Slot::~Slot() = default;

void Slot::Update(int32_t elapsedMs)
{
    Qor2::Sprite::Update(elapsedMs);
    if (!m_Product || !m_Product->IsDestroyed())
        return;
    // This reference keeps the product alive through OnSlotLeave. The comparison afterwards spares
    // a different product that was set during that call.
    const Qor2::SmartPtr<Product> leaving = m_Product;
    leaving->OnSlotLeave(this);
    if (m_Product.Get() == leaving.Get())
        m_Product = nullptr;
}

void Slot::SeatProduct()
{
    const Qor2::SmartPtr<Product> product = m_Product;
    if (!product)
        return;
    // The zero position is relative to the slot, which becomes the product's parent below.
    product->SetPosition(0.0f, 0.0f);
    product->OnReceiveComplete();
    product->OnSlotEnter(this);
    Qor2::GameNode::SetParent(product.Get(), this);
}

bool Slot::ReceiveProduct(Product* product)
{
    // A filled slot refuses even an accepted product, and Accepts refuses null.
    if (m_Product || !Accepts(product))
        return false;
    m_Product = product;
    SeatProduct();
    return true;
}

bool Slot::AcceptsName(const std::string& name) const
{
    return m_Accepts.empty() || std::find(m_Accepts.begin(), m_Accepts.end(), name) != m_Accepts.end();
}

bool Slot::Accepts(const Product* product) const
{
    return product && AcceptsName(product->GetName());
}

void Slot::SetProduct(Product* product)
{
    // Neither the accepted names nor a present product is checked here; null empties the slot.
    m_Product = product;
}
