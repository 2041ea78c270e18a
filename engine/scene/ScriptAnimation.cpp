#include "engine/scene/ScriptAnimation.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/ModifierDelay.h"

namespace Qor2 {

SmartPtr<Modifier> g_AnimationStep;
bool g_AnimationGroupOpen = false;
SmartPtr<Modifier> g_AnimationGroupFirst;
int32_t g_AnimationGroupDuration = 0;

namespace {

bool g_HasPendingError = false;
std::string g_PendingError;
SceneAnimationsFinder g_SceneAnimationsFinder = nullptr;

} // namespace

ModifierContainer* GetScriptAnimationHost()
{
    ModifierContainer* container = g_SceneAnimationsFinder ? g_SceneAnimationsFinder() : nullptr;
    if (container && GetLiveAnimationStep(container))
        return container;
    // Before any scene (start-up scripts, tests) the animations run in the
    // tree itself.
    return AnimTree::Get();
}

void SetSceneAnimationsFinder(SceneAnimationsFinder finder)
{
    g_SceneAnimationsFinder = finder;
}

Modifier* GetLiveAnimationStep(Modifier* step)
{
    AnimTree* tree = AnimTree::Get();
    for (Modifier* m = step; m; m = m->GetParent()) {
        if (m->IsCancelled())
            return nullptr;
        if (!m->GetParent())
            return m == tree ? step : nullptr;
    }
    return nullptr;
}

void BeginScriptAnimation()
{
    g_AnimationGroupFirst = nullptr;
    g_AnimationStep = nullptr;
    AnimTree* tree = AnimTree::Get();
    ModifierContainer* host = GetScriptAnimationHost();
    if (!tree || !host) {
        DebugPrintf("beginAnimation: there is no animation tree; the animation is dropped.\n");
        return;
    }
    SmartPtr<Modifier> container = new ModifierContainer("Lua animations", true);
    tree->AddChildAnimation(container.Get(), host);
    g_AnimationStep = container;
}

void BeginSimultaneousAnimation()
{
    g_AnimationGroupFirst = nullptr;
    g_AnimationGroupDuration = 0;
    g_AnimationGroupOpen = true;
}

void EndSimultaneousAnimation(GameNode* client)
{
    AnimTree* tree = AnimTree::Get();
    Modifier* first = GetLiveAnimationStep(g_AnimationGroupFirst.Get());
    Modifier* step = GetLiveAnimationStep(g_AnimationStep.Get());
    SmartPtr<Modifier> delay = new ModifierDelay(g_AnimationGroupDuration);
    ModifierDelay::MarkEndOfSimultaneousGroup(static_cast<ModifierDelay*>(delay.Get()));
    if (tree && first) {
        tree->AddNextAnimation(delay.Get(), client, first);
    } else if (tree && step) {
        delay->SetClient(client);
        tree->AddChildAnimation(delay.Get(), step);
    } else {
        DebugPrintf("endSimultaneousAnimation: no animation begun; the group's end is dropped.\n");
    }
    g_AnimationStep = delay->GetParent() ? delay : SmartPtr<Modifier>();
    g_AnimationGroupOpen = false;
    g_AnimationGroupFirst = nullptr;
}

void ResetScriptAnimationBuilder()
{
    g_AnimationStep = nullptr;
    g_AnimationGroupFirst = nullptr;
    g_AnimationGroupOpen = false;
    g_AnimationGroupDuration = 0;
    g_HasPendingError = false;
    g_PendingError.clear();
}

void SetPendingAnimationError(const std::string& message)
{
    g_HasPendingError = true;
    g_PendingError = message;
}

bool TakePendingAnimationError(std::string& message)
{
    if (!g_HasPendingError)
        return false;
    g_HasPendingError = false;
    message.swap(g_PendingError);
    g_PendingError.clear();
    return true;
}

} // namespace Qor2
