/*
 * Exposes the engine's particle effect to Lua as a Sprite that scripts can play, stop and set to
 * remove itself.
 */
#include "engine/media/ParticleEffect.h"
#include "game/script/ParticlePlacement.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

void RegisterScriptParticleEffect(lua_State* raw)
{
    using Effect = Qor2::ParticleEffect;
    // AddInitialTime is a free function, not a member of the effect. Luabind passes the effect as
    // its first argument, so scripts call it like the other methods.
    luabind::module(raw)[luabind::class_<Effect, Qor2::Sprite>("ParticleEffect")
                             .def("play", &Effect::Play)
                             .def("stop", &Effect::Stop)
                             .def("isPlaying", &Effect::IsPlaying)
                             .def("isEmitterEnabled", &Effect::IsEmitterEnabled)
                             .def("setEmitterEnabled", &Effect::SetEmitterEnabled)
                             .def("setRemoveWhenFinished", &Effect::SetRemoveWhenFinished)
                             .def("isRemoveWhenFinished", &Effect::IsRemoveWhenFinished)
                             .def("addInitialTime", &AddInitialTime)];
}
