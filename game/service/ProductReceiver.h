#pragma once

class Product;

// What a product may be offered to: an appliance or one of its slots.
class iProductReceiver {
public:
    virtual ~iProductReceiver() = default;
    // True when the product was taken.
    virtual bool ReceiveProduct(Product* product) = 0;
};
