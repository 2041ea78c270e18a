/*
 * Registers the progress bar with a cursor sprite, on top of ProgressBar, and adds its picture,
 * sprite and limits. CounterCursorProgressBar builds on this class, so this registration has to
 * run before that one.
 */
#include "engine/scene/Sprite.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptApi.h"
#include "game/shell/ProgressBar.h"

#include <luabind/luabind.hpp>

namespace {

void SetCursorImage(CursorProgressBar& self, const std::string& section, const std::string& name)
{
    // Swaps the script's section and name into the member's order.
    self.SetCursorImage(name, section);
}

CheckedRef<Qor2::Sprite> GetCursor(const CursorProgressBar& self)
{
    return MakeCheckedRef(self.GetCursor());
}

} // namespace

void RegisterScriptCursorProgressBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<CursorProgressBar, ProgressBar>("CursorProgressBar")
                             .def("setCursorImage", &SetCursorImage)
                             .def("getCursor", &GetCursor)
                             .def("setMin", &CursorProgressBar::SetMin)
                             .def("setMax", &CursorProgressBar::SetMax)];
}
