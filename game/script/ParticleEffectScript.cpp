/*
 * Registers the effect as a script class based on Sprite, binding no methods.
 */
#include "engine/media/ParticleEffect.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

void RegisterScriptParticleEffect(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Qor2::ParticleEffect, Qor2::Sprite>("ParticleEffect")];
}
