/*
 * Registers the progress bar drawn with a fill sprite, adding its picture and sprite to what
 * ProgressBar offers.
 */
#include "engine/scene/Sprite.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptApi.h"
#include "game/shell/ProgressBar.h"

#include <luabind/luabind.hpp>

namespace {

void SetFillImage(FillProgressBar& self, const std::string& section, const std::string& name)
{
    // The script order is section, then name; the member wants the name first, so the two are
    // swapped.
    self.SetFillImage(name, section);
}

CheckedRef<Qor2::Sprite> GetFill(const FillProgressBar& self)
{
    return MakeCheckedRef(self.GetFill());
}

} // namespace

void RegisterScriptFillProgressBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<FillProgressBar, ProgressBar>("FillProgressBar")
                             .def("setFillImage", &SetFillImage)
                             .def("getFill", &GetFill)];
}
