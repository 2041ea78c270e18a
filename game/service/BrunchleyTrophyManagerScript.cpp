/*
 * Lets Lua scripts fetch the current player's trophy manager and run its award checks. The small
 * wrapper functions turn the enum result of a check into a plain number for the script.
 */
#include "game/script/ScriptApi.h"
#include "game/service/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"

#include <luabind/luabind.hpp>

namespace {

// Each check answers its eTrophyAwardResult as a number.
template <eTrophyAwardResult (BrunchleyTrophyManager::*check)()> int32_t Check(BrunchleyTrophyManager& trophies)
{
    // The method is a template argument, so each instance is an ordinary function that luabind can
    // register. It fits only checks without parameters; those taking a count or a partner have
    // wrappers of their own.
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

// The current player's trophies; nil without a player.
CheckedRef<BrunchleyTrophyManager> GetBrunchleyTrophyManager()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    // The player keeps ownership; the script only gets a checked reference.
    return MakeCheckedRef(player ? player->m_TrophyManager.get() : nullptr);
}

} // namespace

void RegisterScriptBrunchleyTrophyManager(lua_State* raw)
{
    luabind::module(raw)[luabind::def("getBrunchleyTrophyManager", &GetBrunchleyTrophyManager),
        luabind::class_<BrunchleyTrophyManager>("BrunchleyTrophyManager")
            .def("checkDeliveriesAccepted", &Check<&BrunchleyTrophyManager::CheckDeliveriesAccepted>)
            .def("checkGrillProductsMade", &CheckGrillProductsMade)
            .def("checkChosenPartner", &CheckChosenPartner)
            .def("checkListenedToEveryone", &Check<&BrunchleyTrophyManager::CheckListenedToEveryone>)
            .def("checkSantasSecret", &Check<&BrunchleyTrophyManager::CheckSantasSecret>)];
}
