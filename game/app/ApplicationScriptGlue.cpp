/*
 * Connects Lua scripts with the engine's scenes and particle effects. The two install functions
 * write globals into the script state, and scripts later call back through them into
 * LuaScenesIndex and ScriptNewChildParticleEffect. Without a usable state the installers do
 * nothing.
 */
#include "game/app/ApplicationScriptGlue.h"

#include "engine/core/Application.h"
#include "engine/core/LuaState.h"
#include "engine/core/LuaWrapper.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/ScriptRef.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/GameNode.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"
#include "game/shell/FactoryObjects.h"

void InstallScenesTable(const boost::shared_ptr<Qor2::LuaState>& state)
{
    if (!state || !state->Raw())
        return;
    Qor2::LuaRef scenes = state->NewTable();
    // Lua consults "__index" only for keys the table lacks, so the table must stay empty: a value
    // a script stores under a scene's key would hide that scene.
    scenes.GetOrCreateMetatable().GetField("__index", false).AssignFunction(&LuaScenesIndex);
    GetGlobalRefByName(state, "scenes").Assign(scenes);
}

void InstallParticleEffectFunction(const boost::shared_ptr<Qor2::LuaState>& state)
{
    if (!state || !state->Raw())
        return;
    GetGlobalRefByName(state, "newChildParticleEffect").AssignFunction(&ScriptNewChildParticleEffect);
}

Qor2::Scene* LuaScenesIndex(const Qor2::LuaRef&, const std::string& key)
{
    const boost::shared_ptr<Qor2::SceneManager> manager = Qor2::AppSceneManager();
    return manager ? manager->FindScene(key) : nullptr;
}

Qor2::ParticleEffect* NewChildParticleEffect(Qor2::GameNode* parent, const std::string& blueprint)
{
    if (!parent)
        return nullptr;
    auto* effect = CreateBlueprintOf<Qor2::ParticleEffect>(blueprint);
    if (!effect)
        return nullptr;
    // The effect joins the parent before it starts playing.
    Qor2::GameNode::SetParent(effect, parent);
    effect->Play();
    return effect;
}

Qor2::ParticleEffect* ScriptNewChildParticleEffect(const Qor2::LuaRef& parent, const std::string& blueprint)
{
    // Only a node the engine itself handed out is written to.
    void* address = Qor2::ScriptRef::GetCppObject(parent);
    // The address comes from a script as an untyped pointer, so it must be known as a live node
    // before the cast below.
    if (!Qor2::GameNode::IsLiveNode(address)) {
        Qor2::DebugPrintf("newChildParticleEffect: the first argument is no node; nothing is made.\n");
        return nullptr;
    }
    return NewChildParticleEffect(static_cast<Qor2::GameNode*>(address), blueprint);
}

Qor2::LuaRef GetGlobalRef(const char* name, const boost::shared_ptr<Qor2::LuaState>& state)
{
    // Building a std::string from a null pointer is undefined, so a null name becomes an empty
    // one.
    return GetGlobalRefByName(state, name ? std::string(name) : std::string());
}

Qor2::LuaRef GetGlobalRefByName(const boost::shared_ptr<Qor2::LuaState>& state, const std::string& name)
{
    if (!state || !state->Raw())
        return Qor2::LuaRef();
    return state->GetGlobals().GetField(name, false);
}
