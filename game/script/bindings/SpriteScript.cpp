/*
 * Exposes the engine's Sprite to Lua, including the size, scale, rotation, anchor and colour
 * settings. Enumerations and colours arrive from scripts as plain numbers, so those setters go
 * through functions here that check or convert the value first. The other methods are bound
 * directly to Sprite or to its GraphicsSettings.
 */
#include "engine/graphics/BlendMode.h"
#include "engine/scene/Sprite.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

#include <cmath>

namespace {

using Qor2::Sprite;

// Enumerations arrive as plain numbers; one outside the enumeration changes
// nothing.
bool IsAnchorKind(int32_t kind)
{
    // Both ends are included. The test relies on ANCHOR_TOPLEFT being the first and ANCHOR_CUSTOM
    // the last enumerator, with no gaps; a kind added after ANCHOR_CUSTOM would be ignored until
    // the limit is moved.
    return kind >= Qor2::ANCHOR_TOPLEFT && kind <= Qor2::ANCHOR_CUSTOM;
}

void SetAnchorPointType(Sprite& self, int32_t kind)
{
    if (IsAnchorKind(kind))
        self.SetAnchorPointType(static_cast<Qor2::eAnchorPoint>(kind));
}

// Pivot and anchor share one enumeration, so the same check serves both.
void SetPivotPointType(Sprite& self, int32_t kind)
{
    if (IsAnchorKind(kind))
        self.SetPivotPointType(static_cast<Qor2::eAnchorPoint>(kind));
}

void SetBlendMode(Sprite& self, int32_t mode)
{
    // The check comes before the cast, so the engine is not handed a value that names no blend
    // mode. As with the anchors, the limits must remain the first and last enumerators.
    if (mode >= Qor2::BLEND_MODE_BLEND && mode <= Qor2::BLEND_MODE_BUFFER)
        self.SetBlendMode(static_cast<Qor2::eBlendMode>(mode));
}

// A packed ARGB word; Lua numbers carry it as a double.
void SetColor(Sprite& self, double argb)
{
    // Going through int64_t gives negative numbers a defined result, which a direct cast from
    // double to uint32_t lacks. Opaque white works either way it is written: 4294967295 stays
    // 0xFFFFFFFF, and -1 wraps to 0xFFFFFFFF. Fractions are rounded down first.
    self.SetColor(static_cast<uint32_t>(static_cast<int64_t>(std::floor(argb))));
}

} // namespace

void RegisterScriptSprite(lua_State* raw)
{
    using Settings = Qor2::GraphicsSettings;
    // SetAnchorPoint and SetPivotPoint are cast to their two-float form, which selects that
    // version if the name is overloaded.
    luabind::module(
        raw)[luabind::class_<Sprite, Qor2::GameNode>("Sprite")
                 .def("getLeft", &Sprite::GetLeft)
                 .def("getTop", &Sprite::GetTop)
                 .def("setWidth", &Sprite::SetWidth)
                 .def("setHeight", &Sprite::SetHeight)
                 .def("getWidth", &Sprite::GetWidth)
                 .def("getHeight", &Sprite::GetHeight)
                 .def("getAlpha", &Settings::GetAlpha)
                 .def("setAlpha", &Settings::SetAlpha)
                 .def("getAnchorX", &Settings::GetAnchorX)
                 .def("getAnchorY", &Settings::GetAnchorY)
                 .def("getScaleX", &Settings::GetScaleX)
                 .def("getScaleY", &Settings::GetScaleY)
                 .def("setScaleX", &Settings::SetScaleX)
                 .def("setScaleY", &Settings::SetScaleY)
                 .def("getRotation", &Settings::GetRotation)
                 .def("setRotation", &Settings::SetRotation)
                 .def("getCurrentFrame", &Sprite::GetCurrentFrame)
                 .def("setCurrentFrame", &Sprite::SetCurrentFrame)
                 .def("getFrameCount", &Sprite::GetFrameCount)
                 .def("getFirstFrame", &Sprite::GetFirstFrame)
                 .def("getLastFrame", &Sprite::GetLastFrame)
                 .def("setAnchorPoint", static_cast<void (Settings::*)(float, float)>(&Settings::SetAnchorPoint))
                 .def("setAnchorPointType", &SetAnchorPointType)
                 .def("setPivotPoint", static_cast<void (Settings::*)(float, float)>(&Settings::SetPivotPoint))
                 .def("setPivotPointType", &SetPivotPointType)
                 .def("setClipRect", &Sprite::SetClipRect)
                 .def("removeModifiers", &Sprite::RemoveModifiers)
                 .def("isInside", &Sprite::IsInside)
                 .def("setColor", &SetColor)
                 .def("setBlendMode", &SetBlendMode)];
}
