/*
 * Draws one frame at a time. Update keeps the renderer alive for the frame, clears to black, has
 * RenderTree walk the nodes between Begin and End, and presents when End succeeds. RenderTree goes
 * depth first, so a node is drawn before its children and siblings follow list order. Clip, matrix
 * and colour travel down through the context's stacks, and a node pops what it pushed before its
 * next sibling is drawn.
 */
#include "engine/scene/TaskRender.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Renderable.h"

#include <cmath>

namespace Qor2 {
namespace {

// A node this close to its parent's origin pushes no translation.
constexpr float kPositionTolerance = 0.001f;

// The colour the node passes to its subtree, by its render flags; false
// when that colour changes nothing.
bool PushSubtreeColor(const GraphicsSettings& settings, Graphics& graphics)
{
    const uint32_t flags = settings.GetRenderFlags();
    const Color& color = settings.GetColor();
    const bool passColor = (flags & RENDER_FLAG_PASS_COLOR) != 0;
    const bool passAlpha = (flags & RENDER_FLAG_PASS_ALPHA) != 0;
    // The result must match the push exactly, since RenderTree pops a colour when it gets true.
    // The flags pick the channels: white with alpha 0.5 pushes nothing under the colour flag
    // alone, but pushes 0.5 under the alpha flag.
    if (passColor && passAlpha) {
        if (color.IsOpaqueWhite())
            return false;
        graphics.PushColor(color);
        return true;
    }
    if (passColor) {
        if (color.red == 1.0f && color.green == 1.0f && color.blue == 1.0f)
            return false;
        graphics.PushColorRGB(color.red, color.green, color.blue);
        return true;
    }
    if (passAlpha) {
        if (color.alpha == 1.0f)
            return false;
        graphics.PushAlpha(color.alpha);
        return true;
    }
    return false;
}

} // namespace

TaskRender::TaskRender(GameNode* root, const boost::weak_ptr<Renderer>& renderer)
    : m_Root(root)
    , m_Renderer(renderer)
{
}

TaskRender::~TaskRender() = default;

void TaskRender::Update(int32_t)
{
    const boost::shared_ptr<Renderer> renderer = m_Renderer.lock();
    if (!renderer)
        return;
    // The frame is drawn even when the reset fails; the device reports it.
    if (renderer->IsDeviceLost())
        renderer->ResetDevice();
    const boost::shared_ptr<Graphics> graphics = renderer->GetDefaultGraphics();
    if (!graphics)
        return;
    graphics->Begin();
    if (m_Root) {
        // The frame starts black: what no picture covers (a background that
        // did not load) shows nothing, never the frames before.
        graphics->PushColor(Color(1.0f, 0.0f, 0.0f, 0.0f));
        graphics->Clear();
        graphics->PopColor();
        RenderTree(m_Root.Get(), *graphics);
    }
    if (graphics->End()) {
        renderer->Present();
        if (!m_FirstFramePresented) {
            // Set before the handler runs and even without one, so a handler installed after the
            // first present is not called.
            m_FirstFramePresented = true;
            DebugPrintf("The first frame is on screen.\n");
            if (m_FirstFrameHandler)
                m_FirstFrameHandler();
        }
    }
}

void TaskRender::RenderTree(GameNode* node, Graphics& graphics)
{
    // Skipping here drops the whole subtree, before anything is pushed that would need a pop.
    if (!node->IsVisible() || node->IsObsolete())
        return;
    bool clipPushed = false;
    const GameNode::Roles& roles = node->GetRoles();
    if (roles.clippable) {
        if (const PolygonF* clip = roles.clippable->GetClipPolygon()) {
            graphics.PushClipPolygon(*clip);
            clipPushed = true;
        }
    }
    // Drawn before the node's matrix and colour are pushed, so the renderable runs under its
    // parent's state and those two reach just the children.
    if (roles.renderable)
        roles.renderable->Render(graphics);
    GraphicsSettings* settings = roles.settings;
    bool matrixPushed = false;
    if (settings && settings->IsTransformed()) {
        // The local matrix is read right after this refresh. A transformed node pushes that matrix
        // instead of the plain translation.
        settings->UpdateMatrices();
        graphics.PushMatrix(settings->GetLocalMatrix());
        matrixPushed = true;
    } else if (std::fabs(node->GetX()) > kPositionTolerance || std::fabs(node->GetY()) > kPositionTolerance) {
        graphics.PushTranslation(node->GetX(), node->GetY());
        matrixPushed = true;
    }
    const bool colorPushed = settings && PushSubtreeColor(*settings, graphics);
    for (GameNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        RenderTree(child, graphics);
    if (colorPushed)
        graphics.PopColor();
    if (matrixPushed)
        graphics.PopMatrix();
    if (clipPushed)
        graphics.PopClipPolygon();
}

} // namespace Qor2
