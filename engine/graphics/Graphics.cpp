/*
 * Runs the passes of a drawing context and keeps the matrix, colour and clip stacks that shape
 * what is drawn in them. Begin locks the renderer's shared buffers for the outermost pass and
 * lists the context in g_ActiveGraphics; End unlocks them, has the recorded slices drawn and locks
 * them again if another pass is still open. The buffers must be unlocked while slices are drawn
 * and locked while they are recorded. Each stack entry already holds the combined result of the
 * entries below it, except after AppendMatrix, so a pop just drops the top. A failed lock or
 * unlock is reported to the renderer as a lost device.
 */
#include "engine/graphics/Graphics.h"

#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Renderer.h"

#include <cmath>

namespace Qor2 {

QorVector<Graphics*> g_ActiveGraphics;

namespace {

void RemoveActive(Graphics* graphics)
{
    // The search runs from the back because the innermost pass, normally the first to end, was
    // added last.
    for (int32_t i = g_ActiveGraphics.Size() - 1; i >= 0; --i) {
        if (g_ActiveGraphics[i] == graphics) {
            g_ActiveGraphics.EraseAt(i);
            return;
        }
    }
}

Color Multiplied(const Color& a, const Color& b)
{
    return Color(a.alpha * b.alpha, a.red * b.red, a.green * b.green, a.blue * b.blue);
}

} // namespace

Graphics::Graphics(const boost::shared_ptr<Renderer>& renderer, const boost::shared_ptr<iRenderTarget>& target)
    : m_Target(target)
    , m_Renderer(renderer)
{
    // Begin writes the target's reach into entry 0, so that entry has to exist from the start.
    m_ClipStack.PushBack(PolygonF());
    m_Slices.Reserve(kInitialSlices);
    for (int32_t i = 0; i < kInitialSlices; ++i)
        m_Slices.PushBack(VertexBufferSlice());
}

Graphics::~Graphics()
{
    // g_ActiveGraphics holds plain pointers, and End takes this one out before the object goes.
    if (m_InPass)
        End();
}

void Graphics::CopySettings(const GraphicsSettings& other)
{
    if (&other == this)
        return;
    GraphicsSettings::CopySettings(other);
    // GetOwnerX and GetOwnerY of this class answer from m_OwnerOffset, so the source's position
    // has to be stored here besides the copied settings.
    m_OwnerOffset = Point_t<float>(other.GetOwnerX(), other.GetOwnerY());
    SetMatrixDirty();
}

bool Graphics::ResetSettings()
{
    GraphicsSettings::ResetSettings();
    m_OwnerOffset = Point_t<float>(0.0f, 0.0f);
    m_SettingsDrawn = false;
    SetMatrixDirty();
    return true;
}

bool Graphics::GetDrawMatrix(Matrix3x3& matrix)
{
    bool transforms = false;
    if (!m_MatrixStack.IsEmpty()) {
        // With an empty stack the caller's matrix is left as it came in, so it must hold a
        // sensible start value.
        matrix = m_MatrixStack.Back();
        transforms = true;
    }
    if (GraphicsSettings::GetDrawMatrix(matrix))
        transforms = true;
    if (GetRenderFlags() & RENDER_FLAG_ROUND_POSITION) {
        // Rounds to the nearest whole pixel with halves going down: 2.5 becomes 2, 2.6 becomes 3
        // and -2.5 becomes -3. Only the translation is touched, so scale and rotation stay exact.
        matrix.m02 = std::ceil(matrix.m02 - 0.5f);
        matrix.m12 = std::ceil(matrix.m12 - 0.5f);
    }
    return transforms;
}

bool Graphics::Begin()
{
    // A second Begin inside an open pass changes nothing, so one End closes the pass however many
    // Begins came before it.
    if (m_InPass || !m_Target || !m_Renderer)
        return true;
    m_InPass = true;
    // Only the outermost pass locks with discard. A nested pass finds the buffers locked already
    // and appends behind the vertices of the pass around it.
    if (g_ActiveGraphics.IsEmpty() && !LockBuffers(true))
        m_Renderer->SetDeviceLost();
    m_UsedSlices = 0;
    g_ActiveGraphics.PushBack(this);
    const Point_t<int32_t>& origin = m_Target->GetOrigin();
    m_TargetRect = RectF(static_cast<float>(-origin.x), static_cast<float>(-origin.y),
        static_cast<float>(m_Target->GetWidth()), static_cast<float>(m_Target->GetHeight()));
    // For an 800 by 600 target with its origin at (0, 0) the bottom clip spans -1024 to 1824
    // across and -1024 to 1624 down. Clips pushed before Begin stay on the stack above it, uncut
    // by the new reach.
    RectF reach = m_TargetRect;
    reach.Inflate(kClipMargin, kClipMargin);
    m_ClipStack[0].Clear();
    m_ClipStack[0].SetRect(reach);
    return true;
}

// A nested pass gives the buffers back to the pass around it with a keeping
// lock, so that the outer pass's vertices stay; after a failed frame they
// are discarded.
bool Graphics::End()
{
    if (!m_InPass)
        return false;
    // The comparison reads the buffer contents, so it has to come before UnlockBuffers, and it
    // needs this context still listed as the only active one.
    const bool unchanged = ShowsUnchangedFrame();
    m_InPass = false;
    UnlockBuffers();
    bool drawn = false;
    bool finished = false;
    if (unchanged) {
        // The textures count as used all the same, or the image manager
        // would take a picture that is on screen for an idle one.
        for (int32_t i = 0; i < m_UsedSlices; ++i)
            m_Renderer->KeepInUse(m_Slices[i].GetTexture());
        ReleaseSlices();
    } else {
        finished = DrawRecordedSlices(false, drawn);
    }
    m_Flushed = false;
    // The context must leave the list before the test below, which then tells whether a
    // surrounding pass is waiting for its buffers.
    RemoveActive(this);
    if (!g_ActiveGraphics.IsEmpty()) {
        if (!LockBuffers(drawn && !finished))
            m_Renderer->SetDeviceLost();
    } else {
        // With no pass left the renderer goes back to the default target, whichever target this
        // pass drew into.
        m_Renderer->SetRenderTarget(m_Renderer->GetDefaultRenderTarget());
    }
    return finished;
}

// Only a whole frame of the default target, read while the buffers are
// still locked, can be left out.
bool Graphics::ShowsUnchangedFrame()
{
    // After a flush the buffers hold just the rest of the frame, so a comparison would miss the
    // part already drawn. Likewise a nested pass or another target is not the whole screen.
    if (!m_Renderer->IsSkippingUnchangedFrames() || m_Flushed || m_Target != m_Renderer->GetDefaultRenderTarget()
        || g_ActiveGraphics.Size() != 1 || g_ActiveGraphics[0] != this)
        return false;
    const boost::shared_ptr<VertexBuffer>& vertices = m_Renderer->GetVertexBuffer();
    const boost::shared_ptr<IndexBuffer>& indices = m_Renderer->GetIndexBuffer();
    if (!vertices || !indices || !vertices->GetData() || !indices->GetData())
        return false;
    return m_Renderer->IsFrameUnchanged(m_Slices.begin(), m_UsedSlices, vertices->GetData(), indices->GetData());
}

// A pass that drew part of its slices to make room still finishes its frame
// at its End, even when nothing was recorded since.
bool Graphics::DrawRecordedSlices(bool partial, bool& drawn)
{
    bool finished = false;
    // A target that is not ready draws nothing, yet its slices are released below like drawn ones,
    // so they do not turn up in a later frame.
    drawn = (m_UsedSlices > 0 || (!partial && m_Flushed)) && m_Target->IsReady();
    const bool defaultTarget = m_Target == m_Renderer->GetDefaultRenderTarget();
    if (drawn) {
        m_Renderer->SetRenderTarget(m_Target);
        // The flag is set before the frame begins and taken back after it ends, so it covers this
        // one frame only.
        m_Renderer->SetFrameContinuing(partial);
        if (defaultTarget)
            m_Renderer->BeginDefaultTargetFrame();
        m_Renderer->BeginFrame();
        m_Target->BeginRender();
        DrawSlices();
        finished = m_Renderer->EndFrame();
        if (finished)
            m_Target->EndRender();
        m_Renderer->SetFrameContinuing(false);
        // A picture drawn into changes as much as one written through a lock.
        if (!defaultTarget)
            CountTargetChange();
    }
    // The default target's frame is closed even when nothing was drawn; the argument then is
    // false.
    if (defaultTarget)
        m_Renderer->EndDefaultTargetFrame(drawn && finished);
    ReleaseSlices();
    return finished;
}

// A render image knows its own change; of any other target the screen's
// parts can no longer be told apart.
void Graphics::CountTargetChange()
{
    if (ImageData* picture = dynamic_cast<ImageData*>(m_Target.get())) {
        picture->CountChange();
    } else {
        ImageData::CountPictureChange();
        m_Renderer->ForgetFramePixels();
    }
}

// Slices keep their textures alive only while they are drawn.
void Graphics::ReleaseSlices()
{
    // Going back to zero lets the next recording reuse the slots from the first one on. The slots
    // keep their buffers, which NewSlice compares before assigning.
    for (int32_t i = 0; i < m_UsedSlices; ++i)
        m_Slices[i].SetTexture(boost::shared_ptr<ImageData>());
    m_UsedSlices = 0;
}

bool Graphics::LockBuffers(bool discard)
{
    const boost::shared_ptr<VertexBuffer>& vertices = m_Renderer->GetVertexBuffer();
    const boost::shared_ptr<IndexBuffer>& indices = m_Renderer->GetIndexBuffer();
    // Both locks are tried in separate statements, so a failure of the first does not keep the
    // second buffer from being locked. A missing buffer counts as a failure.
    const bool verticesLocked = vertices && vertices->Lock(discard);
    const bool indicesLocked = indices && indices->Lock(discard);
    return verticesLocked && indicesLocked;
}

void Graphics::UnlockBuffers()
{
    const boost::shared_ptr<VertexBuffer>& vertices = m_Renderer->GetVertexBuffer();
    const boost::shared_ptr<IndexBuffer>& indices = m_Renderer->GetIndexBuffer();
    // As with locking, the index buffer is unlocked even when the vertex buffer failed, so neither
    // stays locked because of the other.
    const bool verticesUnlocked = vertices && vertices->Unlock();
    const bool indicesUnlocked = indices && indices->Unlock();
    if (!verticesUnlocked || !indicesUnlocked)
        m_Renderer->SetDeviceLost();
}

void Graphics::PushClipPolygon(const PolygonF& polygon)
{
    // The scratch polygon is shared with the shape drawing, so whatever it held is lost here.
    m_Scratch = polygon;
    if (!m_MatrixStack.IsEmpty())
        m_Scratch.Transform(m_MatrixStack.Back());
    if (m_ClipStack.IsEmpty()) {
        m_ClipStack.PushBack(m_Scratch);
        return;
    }
    const PolygonF& top = m_ClipStack.Back();
    // Each case pushes exactly one entry, even when nothing remains visible, so that every push is
    // matched by one PopClipPolygon. The overlap is that of the new polygon towards the current
    // clip: when it contains the clip, the clip stays as it is.
    switch (m_Scratch.Overlaps(top)) {
    case OVERLAP_INSIDE:
        m_ClipStack.PushBack(m_Scratch);
        break;
    case OVERLAP_CONTAINS:
        m_ClipStack.PushBack(top);
        break;
    case OVERLAP_DISJOINT:
        m_ClipStack.PushBack(PolygonF());
        break;
    case OVERLAP_CROSSING: {
        PolygonF cut;
        PolygonF::Intersect(cut, top, m_Scratch, 0);
        m_ClipStack.PushBack(cut);
        break;
    }
    }
}

// The bottom clip, the target's reach, is never popped.
void Graphics::PopClipPolygon()
{
    // Begin and GetClipPolygon rely on at least one entry being there.
    if (m_ClipStack.Size() > 1)
        m_ClipStack.PopBack();
}

void Graphics::PushMatrix(const Matrix3x3& matrix)
{
    if (m_MatrixStack.IsEmpty())
        m_MatrixStack.PushBack(matrix);
    else
        m_MatrixStack.PushBack(Matrix3x3(m_MatrixStack.Back(), matrix));
}

void Graphics::AppendMatrix(const Matrix3x3& matrix)
{
    m_MatrixStack.PushBack(matrix);
}

void Graphics::PushTranslation(float x, float y)
{
    Matrix3x3 translation;
    translation.m02 = x;
    translation.m12 = y;
    PushMatrix(translation);
}

void Graphics::PopMatrix()
{
    if (!m_MatrixStack.IsEmpty())
        m_MatrixStack.PopBack();
}

void Graphics::PushAlpha(float alpha)
{
    Color color = m_ColorStack.IsEmpty() ? Color() : m_ColorStack.Back();
    // Nested pushes multiply: 0.5 inside 0.5 leaves an alpha of 0.25, and one pop brings back 0.5.
    color.alpha *= alpha;
    color.dirty = true;
    m_ColorStack.PushBack(color);
}

void Graphics::PushColorRGB(float red, float green, float blue)
{
    Color color = m_ColorStack.IsEmpty() ? Color() : m_ColorStack.Back();
    color.red *= red;
    color.green *= green;
    color.blue *= blue;
    color.dirty = true;
    m_ColorStack.PushBack(color);
}

void Graphics::PushColor(const Color& color)
{
    // The entry is built from the four components, so the dirty flag of the caller's colour is not
    // carried onto the stack.
    m_ColorStack.PushBack(m_ColorStack.IsEmpty() ? Color(color.alpha, color.red, color.green, color.blue)
                                                 : Multiplied(m_ColorStack.Back(), color));
}

void Graphics::PopColor()
{
    if (!m_ColorStack.IsEmpty())
        m_ColorStack.PopBack();
}

Color Graphics::GetCurrentColor() const
{
    // The settings' own colour is not part of the stack and is multiplied in at each call, so
    // changing it takes effect without a push.
    const Color& own = GetColor();
    if (m_ColorStack.IsEmpty())
        return Color(own.alpha, own.red, own.green, own.blue);
    return Multiplied(own, m_ColorStack.Back());
}

} // namespace Qor2
