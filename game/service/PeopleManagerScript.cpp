#include "game/script/ScriptApi.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<PeopleManager> GetPeopleManager()
{
    return MakeCheckedRef(g_PeopleManager.Get());
}

CheckedRef<B2Person> GetNorla(const PeopleManager& people)
{
    return MakeCheckedRef(people.GetNorla());
}

} // namespace

void RegisterScriptPeopleManager(lua_State* raw)
{
    luabind::module(raw)[luabind::def("getPeopleManager", &GetPeopleManager),
        luabind::class_<PeopleManager, Qor2::GameNode>("PeopleManager")
            .def("allPeopleWalkIn", &PeopleManager::AllPeopleWalkIn)
            .def("allPeopleWalkOut", &PeopleManager::AllPeopleWalkOut)
            .def("getNorla", &GetNorla)
            .def("qAllPeopleWalkIn", &PeopleManager::QAllPeopleWalkIn)
            .def("qAllPeopleWalkOut", &PeopleManager::QAllPeopleWalkOut)
            .def("setSnowSpeedMultiplier", &PeopleManager::SetSnowSpeedMultiplier)
            .def("spawnHearts", &PeopleManager::SpawnHearts)];
}
