/*
 * Waits for the load queue if asked to, then takes a picture of the outgoing scene, swaps the
 * scenes and fades the picture from opaque to transparent over the incoming one. Update polls
 * until Start has run once; from then on the modifiers carry the effect, and the function chained
 * to the fade completes the switch.
 */
#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/gui/SceneTransition.h"

namespace Qor2 {

SceneTransitionAlpha::SceneTransitionAlpha(const boost::shared_ptr<PropertyNode>& node)
    : SceneTransition(node, GetApplicationSceneManager())
{
    if (node)
        ApplyProperties(node);
}

void SceneTransitionAlpha::ApplyProperties(const boost::shared_ptr<PropertyNode>& node)
{
    if (node->HasProperty("time"))
        m_Time = StringToInt(node->GetPropertyString("time"));
    if (node->HasProperty("wait"))
        m_Wait = node->GetPropertyBool("wait");
}

void SceneTransitionAlpha::Update(int32_t elapsedMs)
{
    SceneTransition::Update(elapsedMs);
    if (m_Started)
        return;
    // The outgoing scene keeps running below until the sections are in.
    if (m_Wait && !IsLoadQueueDone())
        return;
    Start();
}

void SceneTransitionAlpha::Start()
{
    // Set before either path below, so Update cannot start the effect twice.
    m_Started = true;
    // The picture has to be taken before SwapScenes deactivates the outgoing scene.
    const boost::shared_ptr<Image> picture = CreateSceneImage(GetOutgoingScene());
    if (!picture) {
        // Nothing to fade: the switch simply completes.
        SwapScenes();
        if (Scene* incoming = GetIncomingScene())
            incoming->SetVisible(true);
        Complete();
        return;
    }
    m_SceneImageSprite = new Sprite(0.0f, 0.0f, picture);
    GameNode::SetParent(m_SceneImageSprite, this);
    auto* fade = new ModifierAlpha(1.0f, 0.0f, m_Time);
    fade->SetClient(m_SceneImageSprite);
    AddAnimation(fade);
    // Hung under the fade, not beside it, so that completion follows the fade's m_Time
    // milliseconds.
    AddAnimation(new ModifierFunction("Complete", static_cast<GameNode*>(this), CompleteCallback), fade);
    SwapScenes();
    if (Scene* incoming = GetIncomingScene())
        incoming->SetVisible(true);
}

BaseObject* SceneTransitionAlpha::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new SceneTransitionAlpha(node);
}

} // namespace Qor2
