/*
 * Binds the hint manager and defines the Lua methods it is bound to, which adapt script calls to
 * OpenHint and PlaceArrow.
 */
#include "game/script/ScriptApi.h"
#include "game/world/B2Sprite.h"
#include "game/world/HintManager.h"

#include "engine/core/PlatformHelpers.h"

#include <luabind/luabind.hpp>

namespace {

B2Sprite* ArrowTarget(Qor2::GameNode* node)
{
    // The cast gives null for a null node and for one that isn't a B2Sprite.
    auto* target = dynamic_cast<B2Sprite*>(node);
    // Just the wrong kind is reported; a nil node passes silently.
    if (node && !target)
        Qor2::DebugPrintf(
            "Hints: placeArrow needs a game sprite, not node \"%s\"; no arrow.\n", node->GetName().c_str());
    return target;
}

} // namespace

void HintManager::LuaOpenHint(int32_t hint, float x, float y)
{
    OpenHint(hint, x, y, false);
}

void HintManager::LuaPlaceArrow(int32_t hint, Qor2::GameNode* node)
{
    // The short form places the arrow with zero offsets.
    PlaceArrow(hint, ArrowTarget(node), 0.0f, 0.0f);
}

void HintManager::LuaPlaceArrowOffset(int32_t hint, Qor2::GameNode* node, float x, float y)
{
    PlaceArrow(hint, ArrowTarget(node), x, y);
}

void RegisterScriptHintManager(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<HintManager>("HintManager")
                             .def("openHint", &HintManager::LuaOpenHint)
                             .def("placeArrow", &HintManager::LuaPlaceArrow)
                             .def("placeArrow", &HintManager::LuaPlaceArrowOffset)];
}
