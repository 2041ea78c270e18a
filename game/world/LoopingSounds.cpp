/*
 * Counts the users of each loop in one map and lets the counts decide when a node plays. An entry
 * whose count falls to zero stays with its node, ready for the next Start, until StopAll empties
 * the map. Pause and Resume read the counts without changing them.
 */
#include "game/world/LoopingSounds.h"

#include "engine/core/Application.h"
#include "engine/core/RefCount.h"
#include "engine/sound/Sound.h"
#include "engine/scene/SoundNode.h"
#include "engine/resources/ResourceManager.h"
#include "game/world/B2Task.h"

#include <boost/pointer_cast.hpp>

#include <map>

namespace {

struct Loop {
    Qor2::SmartPtr<Qor2::SoundNode> node;
    int32_t users = 0;
};

// Made once and never destroyed: the mixer may be gone when the program's
// statics go, and the day's end empties it anyway.
std::map<std::string, Loop>& Loops()
{
    static auto* loops = new std::map<std::string, Loop>();
    return *loops;
}

boost::shared_ptr<Qor2::Sound> FindLoopSound(const std::string& name, const std::string& section)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (!resources || !resources->HasResource(name, section))
        return boost::shared_ptr<Qor2::Sound>();
    // A resource of another type gives null here, which Start treats like a missing sound.
    return boost::dynamic_pointer_cast<Qor2::Sound>(resources->GetResourceData(name, section));
}

bool IsPlayingLoop(const Qor2::SoundNode& node)
{
    return node.GetChannel() >= 0 && !node.IsPaused() && node.IsLooped();
}

} // namespace

namespace LoopingSounds {

void Start(const std::string& name, const std::string& section)
{
    if (name.empty() || section.empty())
        return;
    // Looked up by name alone: once a name has its node, the section of a later Start makes no
    // difference.
    auto found = Loops().find(name);
    if (found == Loops().end()) {
        const boost::shared_ptr<Qor2::Sound> sound = FindLoopSound(name, section);
        if (!sound)
            return;
        found = Loops().emplace(name, Loop { new Qor2::SoundNode(sound, name), 0 }).first;
    }
    Loop& loop = found->second;
    // Counted even when a skipped cut-scene keeps the loop silent, so the matching Stop comes out
    // even and Resume can still start it.
    ++loop.users;
    if (!IsPlayingLoop(*loop.node) && !IsCutSceneSkipped())
        loop.node->PlayDefault(true);
}

void Stop(const std::string& name)
{
    const auto found = Loops().find(name);
    if (found == Loops().end() || found->second.users <= 0)
        return;
    Loop& loop = found->second;
    // From 2 users the count falls to 1 and the loop plays on; from 1 it falls to 0 and the loop
    // stops. GetUsers then gives 0, not -1.
    if (--loop.users == 0)
        loop.node->Stop(false);
}

void StopAll()
{
    // Emptied first: a node that goes may not find itself in the map.
    std::map<std::string, Loop> loops;
    loops.swap(Loops());
    for (auto& entry : loops)
        entry.second.node->Stop(true);
}

void Pause()
{
    for (auto& entry : Loops()) {
        if (entry.second.users > 0)
            entry.second.node->Stop(false);
    }
}

void Resume()
{
    for (auto& entry : Loops()) {
        if (entry.second.users > 0)
            entry.second.node->PlayDefault(true);
    }
}

int32_t GetUsers(const std::string& name)
{
    const auto found = Loops().find(name);
    return found == Loops().end() ? -1 : found->second.users;
}

Qor2::SoundNode* FindNode(const std::string& name)
{
    const auto found = Loops().find(name);
    return found == Loops().end() ? nullptr : found->second.node.Get();
}

} // namespace LoopingSounds
