#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/Modifier.h"

#include <cstdint>
#include <string>

namespace Qor2 {

class GameNode;
class ModifierContainer;

// The state through which scripts build animations step by step, shared by
// every script of the engine's script state (main thread only). The steps are
// held, so a step the tree has since dropped is seen as gone rather than
// reached through a dangling pointer.

// The step under which the next sequential step is queued.
extern SmartPtr<Modifier> g_AnimationStep;
extern bool g_AnimationGroupOpen;
// The step queued into the open side-by-side group last.
extern SmartPtr<Modifier> g_AnimationGroupFirst;
// The longest duration queued into the open group, ms.
extern int32_t g_AnimationGroupDuration;

// Where a new script animation goes: the current scene's animation container,
// so it pauses with its scene; the animation tree's root when there is no
// scene.
ModifierContainer* GetScriptAnimationHost();
// The scenes live above this folder: their manager names the current scene's
// animation container through this finder (none until a manager exists).
using SceneAnimationsFinder = ModifierContainer* (*)();
void SetSceneAnimationsFinder(SceneAnimationsFinder finder);

// Starts a new script animation: a "Lua animations" container that removes
// itself when empty becomes the current step.
void BeginScriptAnimation();
void BeginSimultaneousAnimation();
// Closes the group with a delay of its longest duration aimed at client, so
// the next sequential step starts after the whole group.
void EndSimultaneousAnimation(GameNode* client);
// Forgets every step and closes an open group.
void ResetScriptAnimationBuilder();

// The step itself while it still has its place in the application's tree,
// uncancelled; null otherwise.
Modifier* GetLiveAnimationStep(Modifier* step);

// An error met while reading an animation table, kept until the script
// function that asked can raise it.
void SetPendingAnimationError(const std::string& message);
bool TakePendingAnimationError(std::string& message);

} // namespace Qor2
