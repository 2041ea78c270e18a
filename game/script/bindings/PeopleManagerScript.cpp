/*
 * Lets Lua scripts reach and create people through the PeopleManager. Calls that return a person
 * go through the functions here, which wrap the manager's pointer in a checked reference; the
 * remaining methods are bound directly to the manager's members.
 */
#include "game/script/ScriptApi.h"
#include "game/service/B2Person.h"
#include "game/service/Entertainer.h"
#include "game/service/PeopleManager.h"

#include <luabind/luabind.hpp>

namespace {

// The script receives the reference as a B2Person, the type declared here.
CheckedRef<B2Person> GetNorla(const PeopleManager& people)
{
    return MakeCheckedRef(people.GetNorla());
}

CheckedRef<B2Person> GetCleaner(const PeopleManager& people)
{
    return MakeCheckedRef(people.GetCleaner());
}

CheckedRef<Entertainer> GetEntertainer(const PeopleManager& people)
{
    return MakeCheckedRef(people.GetEntertainer());
}

// The type name is passed on unchecked. What the manager returns for it, null included, goes
// straight into MakeCheckedRef.
CheckedRef<B2Person> CreatePerson(PeopleManager& people, const std::string& type)
{
    return MakeCheckedRef(people.CreatePerson(type));
}

// Takes the manager as non-const because it creates a person, while GetCleaner only reads the one
// the manager has.
CheckedRef<B2Person> CreateCleaner(PeopleManager& people)
{
    return MakeCheckedRef(people.CreateCleaner());
}

} // namespace

void RegisterScriptPeopleManager(lua_State* raw)
{
    // Lua names are matched by spelling, so allPeopleWalkIn and qAllPeopleWalkIn are separate
    // methods that lead to separate members. Renaming one here breaks the scripts that call it.
    luabind::module(raw)[luabind::class_<PeopleManager, Qor2::GameNode>("PeopleManager")
                             .def("getNorla", &GetNorla)
                             .def("getCleaner", &GetCleaner)
                             .def("getEntertainer", &GetEntertainer)
                             .def("createPerson", &CreatePerson)
                             .def("createCleaner", &CreateCleaner)
                             .def("allPeopleWalkIn", &PeopleManager::AllPeopleWalkIn)
                             .def("allPeopleWalkOut", &PeopleManager::AllPeopleWalkOut)
                             .def("qAllPeopleWalkIn", &PeopleManager::QAllPeopleWalkIn)
                             .def("qAllPeopleWalkOut", &PeopleManager::QAllPeopleWalkOut)
                             .def("spawnHearts", &PeopleManager::SpawnHearts)
                             .def("hasNotification", &PeopleManager::HasNotification)
                             .def("setSnowSpeedMultiplier", &PeopleManager::SetSnowSpeedMultiplier)];
}
