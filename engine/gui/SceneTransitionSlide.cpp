/*
 * Swaps the scenes on entry and then slides them by moving two holder nodes, whose positions
 * Render uses as offsets for drawing the scenes. The scenes' own positions are not touched. A
 * direction is a cell of a three by three grid, from which OnEntered derives the start and end
 * offsets. A delay as long as the moves ends the transition.
 */
#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/Random.h"
#include "engine/scene/TaskRender.h"
#include "engine/graphics/AnchorPoint.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/gui/SceneTransition.h"
#include "platform/Clock.h"

namespace Qor2 {
namespace {

// Draws a scene that is not entered, moved by its holder.
void RenderMoved(Scene* scene, const GameNode* holder, Graphics& graphics)
{
    if (!scene || !holder)
        return;
    // Visible just for this draw: the scene is hidden again afterwards, so it appears through the
    // holder's offset and not a second time at its own place.
    scene->SetVisible(true);
    graphics.PushTranslation(holder->GetX(), holder->GetY());
    TaskRender::RenderTree(scene, graphics);
    graphics.PopMatrix();
    scene->SetVisible(false);
}

} // namespace

SceneTransitionSlide::SceneTransitionSlide(const boost::shared_ptr<PropertyNode>& node)
    : SceneTransition(node, GetApplicationSceneManager())
    , m_OutgoingHolder(new GameNode())
    , m_IncomingHolder(new GameNode())
{
    AddComponent(m_OutgoingHolder, true);
    AddComponent(m_IncomingHolder, true);
    if (node)
        ApplyProperties(node);
}

void SceneTransitionSlide::ApplyProperties(const boost::shared_ptr<PropertyNode>& node)
{
    if (node->HasProperty("direction")) {
        const int32_t direction = FindAnchorName(node->GetPropertyString("direction"));
        // A name that is no anchor falls back to this node's own anchor.
        m_Direction = direction >= 0 ? direction : static_cast<int32_t>(GetAnchor().kind);
    }
    if (node->HasProperty("time"))
        m_Time = StringToInt(node->GetPropertyString("time"));
    if (node->HasProperty("moveprevious"))
        m_MovePrevious = node->GetPropertyBool("moveprevious");
    if (node->HasProperty("movenext"))
        m_MoveNext = node->GetPropertyBool("movenext");
}

void SceneTransitionSlide::OnEntered()
{
    SceneTransition::OnEntered();
    // Done before the slide, so the incoming scene is already active while it moves in.
    SwapScenes();
    float width = 0.0f;
    float height = 0.0f;
    GetWindowSize(width, height);
    // Catches kRandomDirection and any other value outside the grid. Draws of 0, 1, 2 and 3 give
    // the odd cells 1, 3, 5 and 7, which are the four sides without corners or centre.
    if (m_Direction < ANCHOR_TOPLEFT || m_Direction > ANCHOR_BOTTOMRIGHT) {
        Rand rand(Platform::GetMilliseconds(), 0);
        m_Direction = 2 * rand.RandomInt(0, 4) + 1;
    }
    // The incoming scene starts on the side the direction names and the
    // outgoing one leaves by the opposite side.
    const int32_t column = m_Direction % 3;
    // In an 800 by 600 window, direction 5 is column 2, row 1: inX is 800 and inY 0, so the
    // incoming scene travels from 800 to 0 and the outgoing one from 0 to -800. Direction 0 gives
    // -800 and -600, a diagonal. The centre gives 0 and 0, so nothing moves and the transition
    // just lasts m_Time.
    const int32_t row = m_Direction / 3;
    const bool center = m_Direction == ANCHOR_CENTER;
    const float inX = static_cast<float>(column - 1) * width;
    const float inY = static_cast<float>(row - 1) * height;
    const bool moveX = column != 1 || center;
    const bool moveY = row != 1 || center;

    m_OutgoingHolder->SetPosition(0.0f, 0.0f);
    if (m_MovePrevious) {
        auto* move = new ModifierLocationLine(m_Time, 0.0f, 0.0f, -inX, -inY, EASING_LINEAR);
        move->SetOptions(MODIFIER_BLOCKING);
        move->SetApplyAxes(moveX, moveY);
        move->SetClient(m_OutgoingHolder);
        AddAnimation(move);
    }
    m_IncomingHolder->SetPosition(0.0f, 0.0f);
    if (m_MoveNext) {
        m_IncomingHolder->SetPosition(inX, inY);
        auto* move = new ModifierLocationLine(m_Time, inX, inY, 0.0f, 0.0f, EASING_LINEAR);
        move->SetOptions(MODIFIER_BLOCKING);
        move->SetApplyAxes(moveX, moveY);
        move->SetClient(m_IncomingHolder);
        AddAnimation(move);
    }
    // Completion hangs on a delay of its own because either move can be switched off.
    auto* delay = new ModifierDelay(m_Time);
    delay->SetOptions(MODIFIER_BLOCKING);
    AddAnimation(delay);
    AddAnimation(new ModifierFunction("Complete", static_cast<GameNode*>(this), CompleteCallback), delay);
}

void SceneTransitionSlide::Render(Graphics& graphics)
{
    // The outgoing scene is drawn first, so the incoming one covers it where they overlap.
    RenderMoved(GetOutgoingScene(), m_OutgoingHolder, graphics);
    RenderMoved(GetIncomingScene(), m_IncomingHolder, graphics);
}

BaseObject* SceneTransitionSlide::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new SceneTransitionSlide(node);
}

} // namespace Qor2
