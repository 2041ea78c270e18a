/*
 * Makes the level's PeopleManager usable from Lua through luabind. The walks, the snow speed and
 * the hearts are bound straight to their methods, while the two calls that hand out a person pass
 * through local wrappers, so a script receives a CheckedRef instead of a bare pointer.
 */
#include "game/script/ScriptApi.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"

#include <luabind/luabind.hpp>

#include <string>

namespace {

CheckedRef<B2Person> GetNorla(const PeopleManager& people)
{
    return MakeCheckedRef(people.GetNorla());
}

CheckedRef<B2Person> CreatePerson(PeopleManager& people, const std::string& type)
{
    return MakeCheckedRef(people.CreatePerson(type));
}

} // namespace

void RegisterScriptPeopleManager(lua_State* raw)
{
    // Naming GameNode as the base lets a script pass the manager wherever a bound function takes a
    // GameNode.
    luabind::module(raw)[luabind::class_<PeopleManager, Qor2::GameNode>("PeopleManager")
                             .def("allPeopleWalkIn", &PeopleManager::AllPeopleWalkIn)
                             .def("allPeopleWalkOut", &PeopleManager::AllPeopleWalkOut)
                             .def("createPerson", &CreatePerson)
                             .def("getNorla", &GetNorla)
                             .def("qAllPeopleWalkIn", &PeopleManager::QAllPeopleWalkIn)
                             .def("qAllPeopleWalkOut", &PeopleManager::QAllPeopleWalkOut)
                             .def("setSnowSpeedMultiplier", &PeopleManager::SetSnowSpeedMultiplier)
                             .def("spawnHearts", &PeopleManager::SpawnHearts)];
}
