/*
 * Exposes the HLObject to scripts as a sprite with active, highlighted and selected states,
 * pictures and a hit mask threshold. The states are separate pairs of getter and setter, bound
 * straight to the members.
 */
#include "game/script/ScriptApi.h"
#include "game/world/HLObject.h"

#include <luabind/luabind.hpp>

void RegisterScriptHLObject(lua_State* raw)
{
    using Named = void (HLObject::*)(const std::string&);
    using NamedInSection = void (HLObject::*)(const std::string&, const std::string&);
    // setImage takes one string or two, and the number of arguments decides which member runs. The
    // casts are needed there because SetImage is overloaded; the other members are bound by plain
    // address, so overloading one of them would call for a cast here too.
    luabind::module(raw)[luabind::class_<HLObject, Qor2::Sprite>("HLObject")
                             .def("isActive", &HLObject::IsActive)
                             .def("setActive", &HLObject::SetActive)
                             .def("isHighlighted", &HLObject::IsHighlighted)
                             .def("setHighlighted", &HLObject::SetHighlighted)
                             .def("isSelected", &HLObject::IsSelected)
                             .def("setSelected", &HLObject::SetSelected)
                             .def("setImage", static_cast<Named>(&HLObject::SetImage))
                             .def("setImage", static_cast<NamedInSection>(&HLObject::SetImage))
                             .def("getAlphaHitmaskThreshold", &HLObject::GetAlphaHitmaskThreshold)
                             .def("setAlphaHitmaskThreshold", &HLObject::SetAlphaHitmaskThreshold)
                             .def("clear", &HLObject::Clear)
                             .def("setHLImage", &HLObject::SetHLImage)];
}
