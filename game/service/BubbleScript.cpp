#include "game/script/ScriptApi.h"
#include "game/service/Bubble.h"

#include <luabind/luabind.hpp>

void RegisterScriptBubble(lua_State* raw)
{
    // The merging balloon goes by the script name "Order"; the order class
    // registers the name again later and keeps the global.
    luabind::module(raw)[luabind::class_<Bubble, Qor2::Sprite>("Order")];
}
