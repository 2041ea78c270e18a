/*
 * Gives Lua scripts access to the ObjectManager, for finding tables and other game objects and for
 * adding new ones. The getters go through small functions here that call the manager and turn the
 * pointer it returns into a checked reference, so scripts do not hold raw pointers.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Chocolates.h"
#include "game/service/Counter.h"
#include "game/service/Register.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"
#include "game/world/B2ObjectDesc.h"
#include "game/service/ObjectManager.h"

#include <luabind/luabind.hpp>

namespace {

// Each lookup hands its object as a checked reference; nil for none.
template <class T, T* (ObjectManager::*lookup)() const> CheckedRef<T> Lookup(const ObjectManager& objects)
{
    // The getter is a template argument, so each instantiation is a plain function that luabind
    // can bind. Only const getters without parameters fit; the others have their own functions
    // below.
    return MakeCheckedRef((objects.*lookup)());
}

CheckedRef<Table> GetRandomTable(ObjectManager& objects)
{
    return MakeCheckedRef(objects.GetRandomTable());
}

// The index reaches the manager exactly as the script gave it, without a range check or a shift
// from Lua's habit of counting from 1.
CheckedRef<Table> GetTable(const ObjectManager& objects, int32_t index)
{
    return MakeCheckedRef(objects.GetTable(index));
}

CheckedRef<B2Object> GetObject(const ObjectManager& objects, const std::string& name)
{
    return MakeCheckedRef(objects.GetObject(name));
}

// The script's record is read during the call only.
void AddObject(ObjectManager& objects, const B2ObjectDesc& description)
{
    objects.AddObject(description);
}

} // namespace

void RegisterScriptObjectManager(lua_State* raw)
{
    // Free functions bind like methods because luabind passes the object as their first parameter.
    // The leading colons in ::Register name the global class.
    luabind::module(raw)[luabind::class_<ObjectManager, Qor2::GameNode>("ObjectManager")
                             .def("getRandomTable", &GetRandomTable)
                             .def("getTable", &GetTable)
                             .def("getRegister", &Lookup<::Register, &ObjectManager::GetRegister>)
                             .def("getChocolates", &Lookup<Chocolates, &ObjectManager::GetChocolates>)
                             .def("getCounter", &Lookup<Counter, &ObjectManager::GetCounter>)
                             .def("getTelephone", &Lookup<Telephone, &ObjectManager::GetTelephone>)
                             .def("getObject", &GetObject)
                             .def("addObject", &AddObject)];
}
