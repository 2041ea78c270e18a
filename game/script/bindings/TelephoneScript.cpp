#include "game/script/ScriptApi.h"
#include "game/service/Telephone.h"

#include <luabind/luabind.hpp>

void RegisterScriptTelephone(lua_State* raw)
{
    // A day script starts a call; the heroine's telephone task takes it.
    luabind::module(raw)[luabind::class_<Telephone, B2Object>("Telephone")
                             .def("ring", &Telephone::Ring)
                             .def("isRinging", &Telephone::IsRinging)];
}
