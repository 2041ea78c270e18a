/*
 * Exposes the progress bar to Lua. Most methods are bound directly, but the picture and
 * orientation calls go through functions here that reorder or check what the script passes, and
 * the back sprite is returned as a checked reference.
 */
#include "engine/scene/Sprite.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptApi.h"
#include "game/shell/ProgressBar.h"

#include <luabind/luabind.hpp>

namespace {

// Scripts name the section first, then the picture.
void SetBackImage(ProgressBar& self, const std::string& section, const std::string& name)
{
    // The two arguments change places here. Both are strings, so the compiler would not notice if
    // the order were lost.
    self.SetBackImage(name, section);
}

CheckedRef<Qor2::Sprite> GetBack(const ProgressBar& self)
{
    return MakeCheckedRef(self.GetBack());
}

// Only the two orientations; any other number changes nothing.
void SetOrientation(ProgressBar& self, int32_t orientation)
{
    if (orientation == ProgressBar::HORIZONTAL || orientation == ProgressBar::VERTICAL)
        self.SetOrientation(static_cast<ProgressBar::eOrientation>(orientation));
}

// The enumeration converts to a plain number, the same one SetOrientation accepts, so a script can
// store the value and set it again later.
int32_t GetOrientation(const ProgressBar& self)
{
    return self.GetOrientation();
}

} // namespace

// setOrientation and getOrientation must stay bound to the functions above, since those deal in
// the plain numbers that Lua has.
void RegisterScriptProgressBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<ProgressBar, Qor2::GameNode>("ProgressBar")
                             .def("setBackImage", &SetBackImage)
                             .def("getBack", &GetBack)
                             .def("setProgress", &ProgressBar::SetProgress)
                             .def("getProgress", &ProgressBar::GetProgress)
                             .def("setOrientation", &SetOrientation)
                             .def("getOrientation", &GetOrientation)
                             .def("isHorizontal", &ProgressBar::IsHorizontal)
                             .def("isVertical", &ProgressBar::IsVertical)];
}
