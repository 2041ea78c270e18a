#include "game/script/ScriptApi.h"
#include "game/service/Bubble.h"

#include <luabind/luabind.hpp>

void RegisterScriptBubble(lua_State* raw)
{
    // The merging balloon goes by the script name "Order"; the order class
    // registers the name again later and keeps the global, so a balloon
    // reaches scripts only from the level and offers just these two.
    luabind::module(raw)
        [luabind::class_<Bubble, Qor2::Sprite>("Order").def("clear", &Bubble::Clear).def("destroy", &Bubble::Destroy)];
}
