/*
 * Lets Lua scripts create products by name through the ProductManager, getting each back as a
 * checked reference rather than a raw pointer.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<Product> CreateProduct(ProductManager& products, const std::string& name)
{
    return MakeCheckedRef(products.CreateProduct(name));
}

} // namespace

void RegisterScriptProductManager(lua_State* raw)
{
    luabind::module(
        raw)[luabind::class_<ProductManager, Qor2::GameNode>("ProductManager").def("createProduct", &CreateProduct)];
}
