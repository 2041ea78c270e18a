/*
 * Extends the script class CursorProgressBar with a counter picture and access to its sprite.
 * CursorProgressBar must be registered first, since its methods are inherited.
 */
#include "engine/scene/Sprite.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptApi.h"
#include "game/shell/ProgressBar.h"

#include <luabind/luabind.hpp>

namespace {

void SetCounterImage(CounterCursorProgressBar& self, const std::string& section, const std::string& name)
{
    // Scripts pass the section first, the member takes the name first, hence the swap.
    self.SetCounterImage(name, section);
}

CheckedRef<Qor2::Sprite> GetCounter(const CounterCursorProgressBar& self)
{
    return MakeCheckedRef(self.GetCounter());
}

} // namespace

void RegisterScriptCounterCursorProgressBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<CounterCursorProgressBar, CursorProgressBar>("CounterCursorProgressBar")
                             .def("setCounterImage", &SetCounterImage)
                             .def("getCounter", &GetCounter)];
}
