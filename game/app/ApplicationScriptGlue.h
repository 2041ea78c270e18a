#pragma once
#include "engine/core/LuaRef.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Qor2 {
class GameNode;
class LuaState;
class ParticleEffect;
class Scene;
} // namespace Qor2

// What the game adds to the engine's own script state, where the scene and
// map scripts run: the table "scenes" and the function
// "newChildParticleEffect", and the readers of that state's globals.

// Makes the global "scenes" a new empty table whose every key read asks the
// scene manager (LuaScenesIndex); it replaces the engine's table of that
// name.
void InstallScenesTable(const boost::shared_ptr<Qor2::LuaState>& state);
// Makes the global "newChildParticleEffect" the script form of
// NewChildParticleEffect.
void InstallParticleEffectFunction(const boost::shared_ptr<Qor2::LuaState>& state);

// The "__index" of "scenes": the scene registered under the key; null (nil
// to the script) when no scene bears it.
Qor2::Scene* LuaScenesIndex(const Qor2::LuaRef& scenesTable, const std::string& key);

// A particle effect from the named blueprint, made the last child of parent
// and started. Null, with nothing kept and nothing changed, without a parent
// or when the blueprint makes no particle effect.
Qor2::ParticleEffect* NewChildParticleEffect(Qor2::GameNode* parent, const std::string& blueprint);
// The same for a script: the parent comes as a node's script table (or its
// pointer) and must be a live node; anything else answers nil.
Qor2::ParticleEffect* ScriptNewChildParticleEffect(const Qor2::LuaRef& parent, const std::string& blueprint);

// A reference to the global of that name in the state (a reference to nil
// when the scripts never defined it); writing through it sets the global.
Qor2::LuaRef GetGlobalRef(const char* name, const boost::shared_ptr<Qor2::LuaState>& state);
Qor2::LuaRef GetGlobalRefByName(const boost::shared_ptr<Qor2::LuaState>& state, const std::string& name);
