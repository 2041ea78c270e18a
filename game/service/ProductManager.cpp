/*
 * Makes the day's products, preferring an object from the script host and falling back to a plain
 * Product when the host gives none. Both ways of making one store a counted reference in the same
 * list, so the returned raw pointers can outlast Clear only if something else holds the product.
 */
#include "game/service/ProductManager.h"

#include "game/service/Cookbook.h"
#include "game/service/Product.h"

#include <boost/make_shared.hpp>

ProductManager::ProductManager()
    : m_Cookbook(boost::make_shared<Cookbook>())
{
}

ProductManager::~ProductManager() = default;

void ProductManager::LoadCookbook(const std::string& nodeName)
{
    m_Cookbook = boost::make_shared<Cookbook>(nodeName);
}

Product* ProductManager::CreateProduct(const std::string& name)
{
    Product* scripted = g_ScriptHost ? g_ScriptHost->CreateProduct(name) : nullptr;
    const Qor2::SmartPtr<Product> product(scripted ? scripted : new Product(name));
    // The local reference holds the product during OnCreate, which runs before the product is in
    // the list.
    product->OnCreate();
    m_Products.push_back(product);
    return product.Get();
}

Product* ProductManager::CopyProduct(const Product* source)
{
    if (!source)
        return nullptr;
    Product* scripted = g_ScriptHost ? g_ScriptHost->CreateProductCopy(*source) : nullptr;
    const Qor2::SmartPtr<Product> copy(scripted ? scripted : new Product(*source));
    m_Products.push_back(copy);
    return copy.Get();
}

void ProductManager::Clear()
{
    m_Products.clear();
}

const Cookbook* GetDayCookbook()
{
    return g_ProductManager ? g_ProductManager->GetCookbook().get() : nullptr;
}
