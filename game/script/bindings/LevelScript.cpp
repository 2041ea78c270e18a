/*
 * Gives scripts the running level: its layers and bubble, score targets, day state and a few
 * actions such as shaking the screen. It is registered with two bases, so scripts can use it both
 * as a node and as an Actor, and both bases must be registered before it.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Bubble.h"
#include "game/world/Level.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<Bubble> GetBubble(const Level& level)
{
    // Nil when the level's bubble pointer is null.
    return MakeCheckedRef(level.GetBubble());
}

// Nil outside the six layers.
CheckedRef<Qor2::GameNode> GetLayer(const Level& level, int32_t layer)
{
    return MakeCheckedRef(level.GetLayer(layer));
}

} // namespace

// Pointers go through the free functions to become checked references, while methods that need no
// such wrapping are bound by member address.
void RegisterScriptLevel(lua_State* raw)
{
    // Actor as well: the restaurant scripts name the level's actor type.
    luabind::module(raw)[luabind::class_<Level, luabind::bases<Qor2::GameNode, Actor>>("Level")
                             .def("getBubble", &GetBubble)
                             .def("setBubble", &Level::SetBubble)
                             .def("getLayer", &GetLayer)
                             .def("getTargetScore", &Level::GetTargetScore)
                             .def("getExpertScore", &Level::GetExpertScore)
                             .def("isDayStarted", &Level::IsDayStarted)
                             .def("isDayEnded", &Level::IsDayEnded)
                             .def("isLastCustomerGone", &Level::IsLastCustomerGone)
                             .def("getMoodDropTime", &Level::GetMoodDropTime)
                             .def("shakeScreen", &Level::ShakeScreen)
                             .def("handleLastCustomerGone", &Level::HandleLastCustomerGone)
                             .def("setLevelSuspended", &Level::SetLevelSuspended)
                             .def("getHeatedTip", &Level::GetHeatedTip)];
}
