/*
 * Gives Lua scripts the game's constants: texts by suffix, numbers by name. A text lookup goes
 * from the current player's restaurant and day to the general key. Nothing is cached here, so a
 * text follows the player's place at each call.
 */
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "game/script/ScriptGlobals.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"

#include <luabind/luabind.hpp>

#include <string>

namespace {

// The day's own text of the suffix ("TEXT_RESTAURANT<r>_DAY<d>_<suffix>"),
// else the general one ("TEXT_<suffix>"), else the text of "TEXT_NOTFOUND".
std::string GetText(const std::string& suffix)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    if (!constants)
        return std::string();
    if (const BrunchleyPlayer* player = GetCurrentPlayer()) {
        // With restaurant 2, day 3 and suffix INTRO this is TEXT_RESTAURANT2_DAY3_INTRO; without a
        // player the search starts at TEXT_INTRO.
        const std::string dayKey = "TEXT_RESTAURANT" + std::to_string(player->GetCurrentRestaurantIndex()) + "_DAY"
            + std::to_string(player->GetCurrentDayIndex()) + "_" + suffix;
        if (constants->HasString(dayKey))
            return constants->GetString(dayKey);
    }
    const std::string key = "TEXT_" + suffix;
    return constants->GetString(constants->HasString(key) ? key : "TEXT_NOTFOUND");
}

float GetFloat(const std::string& name)
{
    // The name is passed on as the full key, with no prefix added.
    return GetConstantFloat(name.c_str());
}

int32_t GetInteger(const std::string& name)
{
    return GetConstantInteger(name.c_str());
}

} // namespace

luabind::scope ScriptTextGlobals()
{
    return luabind::def("getText", &GetText), luabind::def("getFloat", &GetFloat),
           luabind::def("getInteger", &GetInteger);
}
