// The create hooks: a script may build a person, an object or a product of
// its own class in place of the game's plain one.
#include "game/script/ScriptManager.h"

#include "game/scriptkit/ScriptHooks.h"
#include "game/service/B2Person.h"
#include "game/service/Product.h"
#include "game/world/B2Object.h"
#include "game/world/B2ObjectDesc.h"
#include "game/world/B2Sprite.h"

#include <lua.hpp>
#include <luabind/adopt_policy.hpp>
#include <luabind/luabind.hpp>

#include <stdexcept>

template <class T, class... Args> T* ScriptManager::CallCreateHook(const std::string& name, const Args&... args)
{
    T* made = nullptr;
    if (!IsFunction(name))
        return made;
    Call(name, PushGlobal(name, args...), [&made](lua_State* raw) {
        // No answer: the game builds its own, as without the hook.
        if (lua_isnil(raw, -1))
            return;
        const std::string kind = luaL_typename(raw, -1);
        const luabind::object answer(luabind::from_stack(raw, -1));
        try {
            // Only an object the script built and owns can change hands.
            made = luabind::object_cast<T*>(answer, luabind::adopt(luabind::result));
        } catch (const luabind::cast_failed&) {
            throw std::runtime_error("answered a " + kind + " where an object the script built was expected");
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(std::string("answered an object the script does not own (") + error.what() + ")");
        }
    });
    return made;
}

B2Person* ScriptManager::CreatePerson(const std::string& type)
{
    return CallCreateHook<B2Person>(ScriptHooks::kCreatePerson, type);
}

B2Sprite* ScriptManager::CreateB2Sprite()
{
    return CallCreateHook<B2Sprite>(ScriptHooks::kCreateB2Sprite);
}

B2Object* ScriptManager::CreateObject(const B2ObjectDesc& description)
{
    return CallCreateHook<B2Object>(
        ScriptHooks::kCreateObject, MakeCheckedRef(const_cast<B2ObjectDesc*>(&description)));
}

Product* ScriptManager::CreateProduct(const std::string& name)
{
    return CallCreateHook<Product>(ScriptHooks::kCreateProduct, name);
}

Product* ScriptManager::CreateProductCopy(const Product& original)
{
    return CallCreateHook<Product>(ScriptHooks::kCreateProduct, MakeCheckedRef(const_cast<Product*>(&original)));
}
