// The map scripts' own animation keys: a particle effect and a faded,
// looping sound on a node of the map.
#include "engine/core/Application.h"
#include "engine/core/LuaState.h"
#include "engine/core/RefCount.h"
#include "engine/media/ModifierParticles.h"
#include "engine/media/ParticleLibrary.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierMethodParam.h"
#include "engine/scene/ModifierSound.h"
#include "engine/scene/SoundNode.h"
#include "engine/sound/Sound.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneInterstitial.h"

#include <lua.hpp>

#include <algorithm>
#include <string>

namespace {

// Raw reads of the animation table on top: a script's "__index" would raise
// outside the protected reader of the sprite's own keys.
std::string TextField(lua_State* raw, int table, const char* key)
{
    // The table index must be absolute, since the pushed key would shift a negative one. The
    // lua_rawget replaces the key with its value, so a single pop restores the stack; the other
    // field readers work the same way.
    lua_pushstring(raw, key);
    lua_rawget(raw, table);
    // Only a real string counts; a number reads as empty. The text is copied before the pop,
    // because Lua may free its own once the value has left the stack.
    const std::string text = lua_type(raw, -1) == LUA_TSTRING ? lua_tostring(raw, -1) : "";
    lua_pop(raw, 1);
    return text;
}

// Tells a missing key from one set to false, which BoolField cannot. QueueParticles needs the
// difference: "looped" is optional and counts as true when absent.
bool HasField(lua_State* raw, int table, const char* key)
{
    lua_pushstring(raw, key);
    lua_rawget(raw, table);
    const bool present = !lua_isnil(raw, -1);
    lua_pop(raw, 1);
    return present;
}

// Follows Lua's own rule: only nil and false are false, so 0 and an empty string read as true.
bool BoolField(lua_State* raw, int table, const char* key)
{
    lua_pushstring(raw, key);
    lua_rawget(raw, table);
    const bool value = lua_toboolean(raw, -1) != 0;
    lua_pop(raw, 1);
    return value;
}

// Fractions are cut off, so 250.9 gives 250. A missing key or a value that is not a number,
// numeric strings included, gives -1, which the callers treat as no time at all.
int32_t TimeField(lua_State* raw, int table, const char* key)
{
    lua_pushstring(raw, key);
    lua_rawget(raw, table);
    const int32_t value = lua_type(raw, -1) == LUA_TNUMBER ? static_cast<int32_t>(lua_tonumber(raw, -1)) : -1;
    lua_pop(raw, 1);
    return value;
}

// The node of "target", the map without one; null when it names no live
// node (the sprite's reader has raised that error already).
Qor2::GameNode* TargetOf(lua_State* raw, int table, Qor2::GameNode* map)
{
    lua_pushstring(raw, "target");
    lua_rawget(raw, table);
    Qor2::GameNode* target = map;
    if (!lua_isnil(raw, -1)) {
        // Once a target is given, the map is no longer the fallback: a value of the wrong kind
        // ends as null, and Animate then adds nothing.
        target = nullptr;
        if (lua_istable(raw, -1)) {
            // A node's script table keeps the address of its C++ object under this key. The key
            // now lies on top of that table, hence the index -2.
            lua_pushstring(raw, "__cpp");
            lua_rawget(raw, -2);
            void* node = lua_type(raw, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(raw, -1) : nullptr;
            // A script can hold on to the table after its node is gone, so the address is looked
            // up among the live nodes before it is used as one.
            if (node && Qor2::GameNode::IsLiveNode(node))
                target = static_cast<Qor2::GameNode*>(node);
            lua_pop(raw, 1);
        }
    }
    lua_pop(raw, 1);
    return target;
}

// The step runs when previous has finished; null when it could not go in.
Qor2::Modifier* Follow(Qor2::Modifier* previous, Qor2::Modifier* step, Qor2::GameNode* client)
{
    // Holds a reference so that a step which does not get into the tree is freed on return. One
    // that does get in is kept by the tree.
    const Qor2::SmartPtr<Qor2::Modifier> hold(step);
    Qor2::AnimTree* tree = Qor2::AnimTree::Get();
    // A null previous is passed on as null, so once a link of the chain has failed, the steps
    // after it are dropped too.
    if (!tree || !previous)
        return nullptr;
    step->SetClient(client);
    tree->AddChildAnimation(step, previous);
    // A parent shows that the tree has accepted the step.
    return step->GetParent() ? step : nullptr;
}

// Missing names give null without a report, while names that lead to no particle library are
// reported. In both cases Animate keeps the result it had.
Qor2::Modifier* QueueParticles(lua_State* raw, int table, Qor2::GameNode* target, int32_t durationMs)
{
    const std::string particle = TextField(raw, table, "particle");
    const std::string section = TextField(raw, table, "section");
    if (particle.empty() || section.empty())
        return nullptr;
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    const boost::shared_ptr<Qor2::ParticleLibrary> library = resources && resources->HasResource(particle, section)
        ? boost::dynamic_pointer_cast<Qor2::ParticleLibrary>(resources->GetResourceData(particle, section))
        : nullptr;
    if (!library) {
        ReportMissingSceneData("The particle effect " + particle + " of section " + section);
        return nullptr;
    }
    // Endless unless the table says "looped" false.
    const int32_t loops = HasField(raw, table, "looped") && !BoolField(raw, table, "looped") ? 1 : 0;
    return Qor2::Sprite::QueueAnimationModifier(
        new Qor2::ModifierParticles(library, 0.0f, 0.0f, durationMs, loops), target, durationMs);
}

// Gives ModifierMethodParam a plain function to call with the node and the flag when the queued
// step runs.
void PlayLooped(Qor2::SoundNode& node, bool looped)
{
    node.PlayDefault(looped);
}

// Chains start, fade-in, full volume and fade-out, each step waiting for the one before. With
// fadeInTime 500, maxVolTime 2000 and fadeOutTime 1000 the sound reaches full volume at 500 ms,
// starts to fade at 2500 and is silent at 3500. The first step is returned, not the last.
Qor2::Modifier* QueueFadedSound(lua_State* raw, int table, Qor2::GameNode* target)
{
    const std::string name = TextField(raw, table, "delSound");
    // The same key serves "particle", so a table with both effects takes them from one section.
    const std::string section = TextField(raw, table, "section");
    const boost::shared_ptr<Qor2::Sound> sound = Qor2::Sound::Find(name, section);
    if (!sound) {
        ReportMissingSceneData("The sound " + name + " of section " + section);
        return nullptr;
    }
    auto* node = new Qor2::SoundNode(sound, name);
    target->AddChild(node);
    Qor2::Modifier* play = Qor2::Sprite::QueueAnimationModifier(
        Qor2::ModifierMethodParam<Qor2::SoundNode, bool>::Create(node, true, &PlayLooped), node, 0);
    Qor2::Modifier* previous = play;
    if (const int32_t fadeIn = TimeField(raw, table, "fadeInTime"); fadeIn > 0) {
        // Muted at once, so the sound is not heard at full volume before the fade's first step.
        node->SetVolume(0.0f);
        previous = Follow(previous, new Qor2::ModifierSoundVolume(0.0f, 1.0f, fadeIn), node);
    }
    if (const int32_t full = TimeField(raw, table, "maxVolTime"); full > 0)
        previous = Follow(previous, new Qor2::ModifierDelay(full), node);
    // The node stays, silent, until the map's objects are cleared.
    Follow(
        previous, new Qor2::ModifierSoundVolume(1.0f, 0.0f, std::max(0, TimeField(raw, table, "fadeOutTime"))), node);
    return play;
}

} // namespace

Qor2::Modifier* SceneInterstitial::Animate(const boost::shared_ptr<Qor2::LuaState>& state, int32_t durationMs)
{
    // The sprite's own keys come first, and the table must still be on top of the stack
    // afterwards. Each later effect replaces the result only if it was queued, so a sound wins
    // over particles and particles over the sprite's animation.
    Qor2::Modifier* result = SceneBrunchley::Animate(state, durationMs);
    lua_State* raw = state ? state->Raw() : nullptr;
    if (!raw || !lua_istable(raw, -1))
        return result;
    const int table = lua_gettop(raw);
    Qor2::GameNode* target = TargetOf(raw, table, this);
    if (!target)
        return result;
    if (HasField(raw, table, "particle")) {
        if (Qor2::Modifier* particles = QueueParticles(raw, table, target, durationMs))
            result = particles;
    }
    if (HasField(raw, table, "delSound")) {
        if (Qor2::Modifier* sound = QueueFadedSound(raw, table, target))
            result = sound;
    }
    return result;
}
