/*
 * Gives scripts a narrow view of the player: the current day, restaurant and resource section, an
 * upgrade query by index, and two setters that have no matching getter here. No constructor is
 * bound, so scripts need a player handed to them.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/BrunchleyPlayer.h"

#include <luabind/luabind.hpp>

void RegisterScriptBrunchleyPlayer(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<BrunchleyPlayer>("BrunchleyPlayer")
                             .def("getCurrentDayIndex", &BrunchleyPlayer::GetCurrentDayIndex)
                             .def("getCurrentRestaurantIndex", &BrunchleyPlayer::GetCurrentRestaurantIndex)
                             .def("getCurrentResourceSection", &BrunchleyPlayer::GetCurrentResourceSection)
                             .def("setNeverShowHint", &BrunchleyPlayer::SetNeverShowHint)
                             .def("setSeenIntro", &BrunchleyPlayer::SetSeenIntro)
                             .def("hasUpgradeByIdx", &BrunchleyPlayer::HasUpgradeByIdx)];
}
