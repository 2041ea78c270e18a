/*
 * Lets scripts run the trophy checks and read each result as a plain number. The enum is converted
 * in a free function, so the binding doesn't depend on luabind knowing the enum type.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/BrunchleyTrophyManager.h"

#include <luabind/luabind.hpp>

namespace {

// Each check answers its eTrophyAwardResult as a number.
template <eTrophyAwardResult (BrunchleyTrophyManager::*check)()> int32_t Check(BrunchleyTrophyManager& trophies)
{
    // The member is a template argument, so each check becomes its own plain function that luabind
    // can bind. The template fits just checks without arguments; those that take a number have
    // their own functions below.
    return (trophies.*check)();
}

int32_t CheckGrillProductsMade(BrunchleyTrophyManager& trophies, int32_t count)
{
    return trophies.CheckGrillProductsMade(count);
}

int32_t CheckChosenPartner(BrunchleyTrophyManager& trophies, int32_t partner)
{
    return trophies.CheckChosenPartner(partner);
}

} // namespace

void RegisterScriptBrunchleyTrophyManager(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<BrunchleyTrophyManager>("BrunchleyTrophyManager")
                             .def("checkDeliveriesAccepted", &Check<&BrunchleyTrophyManager::CheckDeliveriesAccepted>)
                             .def("checkGrillProductsMade", &CheckGrillProductsMade)
                             .def("checkChosenPartner", &CheckChosenPartner)
                             .def("checkListenedToEveryone", &Check<&BrunchleyTrophyManager::CheckListenedToEveryone>)
                             .def("checkSantasSecret", &Check<&BrunchleyTrophyManager::CheckSantasSecret>)];
}
