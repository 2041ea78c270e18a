#pragma once
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"
#include "game/scriptkit/CheckedRef.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class Cookbook;
class Product;

// The day's owner of every product: it makes products by name and copies of
// products, keeps each until the day is cleaned up (a copy an appliance
// refused included), and holds the restaurant's cookbook. One per level
// (g_ProductManager).
class ProductManager : public Qor2::GameNode, public Qor2::iInstance<ProductManager>, public virtual ScriptTracked {
public:
    ProductManager();
    ~ProductManager() override;

    // The cookbook of the global constants' node of that name.
    void LoadCookbook(const std::string& nodeName);
    // A new product of that name; its OnCreate has run.
    Product* CreateProduct(const std::string& name);
    // A copy of the source; a copy's OnCreate never runs. Null for no source.
    Product* CopyProduct(const Product* source);
    // Lets go of every product of the day.
    void Clear();

    // Never null: an empty book until LoadCookbook.
    const boost::shared_ptr<Cookbook>& GetCookbook() const { return m_Cookbook; }
    const std::vector<Qor2::SmartPtr<Product>>& GetProducts() const { return m_Products; }

private:
    std::vector<Qor2::SmartPtr<Product>> m_Products;
    boost::shared_ptr<Cookbook> m_Cookbook;
};

inline constexpr Qor2::InstanceHandle<ProductManager> g_ProductManager {};

// The running day's cookbook; null while no day is played.
const Cookbook* GetDayCookbook();
