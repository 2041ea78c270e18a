#include "engine/graphics/Graphics.h"

#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"

namespace Qor2 {
namespace {

enum eDrawMode : int32_t {
    DRAW_MODE_IMAGE = 0,
    DRAW_MODE_SOLID = 1,
    DRAW_MODE_OUTLINE = 2,
};

// Vertices sit half a pixel up and left so that texels map onto pixels.
constexpr float kPixelCentre = 0.5f;

// Whether the polygon is an axis-aligned rectangle that holds the whole of
// the area: four sides, each along one axis, turning at every corner (so
// that none folds back over another).
bool IsRectangleAround(const PolygonF& polygon, const RectF& area)
{
    if (polygon.GetPointCount() != 4)
        return false;
    bool previousAlongX = polygon.GetPoint(3).y == polygon.GetPoint(0).y;
    for (int32_t i = 0; i < 4; ++i) {
        const PolygonPointF& point = polygon.GetPoint(i);
        const PolygonPointF& next = polygon.GetPoint((i + 1) % 4);
        const bool alongX = point.y == next.y;
        if (alongX == (point.x == next.x) || alongX == previousAlongX)
            return false;
        previousAlongX = alongX;
    }
    return polygon.GetBounds().Contains(area);
}

// Most points are opaque white; their word needs no rounding.
uint32_t Packed(const Color& color)
{
    if (!color.dirty)
        return color.packed;
    if (color.IsOpaqueWhite())
        return 0xFFFFFFFFu;
    Color copy = color;
    return copy.GetPacked();
}

} // namespace

void Graphics::Draw()
{
    switch (GetDrawMode()) {
    case DRAW_MODE_IMAGE:
        DrawImage();
        break;
    case DRAW_MODE_SOLID:
        FillShape();
        break;
    case DRAW_MODE_OUTLINE:
        DrawOutline();
        break;
    default:
        break;
    }
}

void Graphics::DrawAt(float x, float y)
{
    m_OwnerOffset.x += x;
    m_OwnerOffset.y += y;
    SetMatrixDirty();
    Draw();
    m_OwnerOffset.x -= x;
    m_OwnerOffset.y -= y;
    SetMatrixDirty();
}

bool Graphics::TransformShapeIntoScratch()
{
    const PolygonF* shape = GetShape();
    if (!shape || shape->GetPointCount() <= 2)
        return false;
    m_Scratch = *shape;
    Matrix3x3 matrix;
    if (GetDrawMatrix(matrix))
        m_Scratch.Transform(matrix);
    return true;
}

void Graphics::FillShape()
{
    if (!TransformShapeIntoScratch())
        return;
    const eOverlap overlap = m_Scratch.Overlaps(m_ClipStack.Back());
    if (overlap == OVERLAP_DISJOINT)
        return;
    m_Scratch.MultiplyColor(GetCurrentColor());
    ClipAndAdd(overlap, true, nullptr, POINT_COLOR);
}

void Graphics::FillRect(const RectF& rect)
{
    m_Scratch.Clear();
    m_Scratch.SetRect(rect);
    Matrix3x3 matrix;
    if (GetDrawMatrix(matrix))
        m_Scratch.Transform(matrix);
    m_Scratch.SetColor(GetCurrentColor());
    const eOverlap overlap = m_Scratch.Overlaps(m_ClipStack.Back());
    if (overlap == OVERLAP_DISJOINT)
        return;
    ClipAndAdd(overlap, true, nullptr, POINT_COLOR);
}

void Graphics::FillTarget()
{
    FillRect(m_TargetRect);
}

void Graphics::Clear()
{
    VertexBufferSlice& slice = NewSlice(0, 0);
    slice.kind = SLICE_CLEAR;
    slice.color = GetCurrentColor();
}

void Graphics::DrawImage()
{
    const boost::shared_ptr<ImageFrame> frame = GetImage();
    if (!frame || !frame->GetData())
        return;
    const Color current = GetCurrentColor();
    if (current.alpha == 0.0f)
        return;
    if (!TransformShapeIntoScratch())
        return;
    if (!m_TargetRect.Intersects(m_Scratch.GetBounds()))
        return;
    const eOverlap overlap = m_Scratch.Overlaps(m_ClipStack.Back());
    if (overlap == OVERLAP_DISJOINT)
        return;
    const bool flipHorizontal = (GetFlipFlags() & FLIP_HORIZONTAL) != 0;
    const bool flipVertical = (GetFlipFlags() & FLIP_VERTICAL) != 0;
    if (flipHorizontal || flipVertical || !frame->IsFullWidth() || !frame->IsFullHeight())
        m_Scratch.MapTextureCoordinates(flipHorizontal, flipVertical, frame->GetTexCoords());
    m_Scratch.MultiplyColor(current);
    ClipAndAdd(overlap, IsImageBlended(*frame, current), frame.get(), POINT_ALL);
}

// Translucent drawing always blends; otherwise the blend mode decides, in
// the modes that ask, from the texture or the settings.
bool Graphics::IsImageBlended(const ImageFrame& frame, const Color& current) const
{
    if (current.alpha < 1.0f)
        return true;
    switch (GetBlendMode()) {
    case BLEND_MODE_BLEND:
    case BLEND_MODE_COPY_COLOR:
        return frame.GetData()->HasAlpha();
    case BLEND_MODE_BUFFER:
        return false;
    default:
        return (GetRenderFlags() & RENDER_FLAG_USE_ALPHA_CHANNEL) != 0;
    }
}

// Outlines go into the buffer as they are: no half-pixel shift, no clip,
// no indices.
void Graphics::DrawOutline()
{
    if (!TransformShapeIntoScratch())
        return;
    const int32_t pointCount = m_Scratch.GetPointCount();
    const int32_t vertexCount = pointCount + (m_Scratch.IsClosed() ? 1 : 0);
    VertexBufferSlice& slice = NewSlice(vertexCount, 0);
    if (!slice.GetVertexBuffer())
        return;
    slice.kind = SLICE_LINES;
    slice.primitive = PRIMITIVE_STRIP;
    slice.blendMode = GetBlendMode();
    const uint32_t color = Packed(GetCurrentColor());
    BatchVertex* vertices = slice.GetVertexBuffer()->GetData() + slice.firstVertex;
    for (int32_t i = 0; i < vertexCount; ++i) {
        const PolygonPointF& point = m_Scratch.GetPoint(i % pointCount);
        vertices[i] = BatchVertex { point.x, point.y, 0.0f, color, 0.0f, 0.0f };
    }
}

void Graphics::ClipAndAdd(eOverlap overlap, bool blending, const ImageFrame* frame, int32_t mask)
{
    switch (overlap) {
    case OVERLAP_INSIDE:
        AddPolygon(m_Scratch, blending, frame);
        break;
    case OVERLAP_CROSSING:
        m_Clipped.Clear();
        PolygonF::Intersect(m_Clipped, m_ClipStack.Back(), m_Scratch, mask);
        AddPolygon(m_Clipped, blending, frame);
        break;
    case OVERLAP_CONTAINS:
        m_Clipped = m_ClipStack.Back();
        m_Clipped.InterpolateAllFrom(m_Scratch, mask);
        AddPolygon(m_Clipped, blending, frame);
        break;
    case OVERLAP_DISJOINT:
        break;
    }
}

void Graphics::AddPolygon(const PolygonF& polygon, bool blending, const ImageFrame* frame)
{
    const int32_t pointCount = polygon.GetPointCount();
    if (pointCount <= 2)
        return;
    VertexBufferSlice& slice = NewSlice(pointCount, 3 * (pointCount - 2));
    if (!slice.GetVertexBuffer() || !slice.GetIndexBuffer())
        return;
    if (frame)
        slice.SetTexture(frame->GetData());
    slice.blendMode = GetBlendMode();
    slice.blending = blending;
    slice.kind = SLICE_TRIANGLES;
    slice.primitive = PRIMITIVE_LIST;
    BatchVertex* vertices = slice.GetVertexBuffer()->GetData() + slice.firstVertex;
    for (int32_t i = 0; i < pointCount; ++i) {
        const PolygonPointF& point = polygon.GetPoint(i);
        vertices[i] = BatchVertex { point.x - kPixelCentre, point.y - kPixelCentre, 0.0f, Packed(point.color), point.u,
            point.v };
    }
    m_Renderer->DrawSliceVertices(slice);
    if (m_Renderer->IsDeviceLost())
        return;
    uint16_t* indices = slice.GetIndexBuffer()->GetData() + slice.firstIndex;
    const uint16_t first = static_cast<uint16_t>(slice.firstVertex);
    for (int32_t k = 0; k < pointCount - 2; ++k) {
        indices[3 * k] = first;
        indices[3 * k + 1] = static_cast<uint16_t>(first + k + 1);
        indices[3 * k + 2] = static_cast<uint16_t>(first + k + 2);
    }
    LeaveOutHiddenClear(polygon, blending);
}

// The frame still starts black wherever no opaque picture covers it (a
// background that did not load, one with holes, one drawn translucent or
// off the edge); only a clear of the back buffer that nothing could show
// through goes. (A picture drawn into may be padded beyond its target
// rectangle, and its clear reaches the padding.)
void Graphics::LeaveOutHiddenClear(const PolygonF& polygon, bool blending)
{
    if (blending || m_UsedSlices < 2 || m_Slices[m_UsedSlices - 2].kind != SLICE_CLEAR
        || m_Target != m_Renderer->GetDefaultRenderTarget() || !m_Renderer->MayLeaveOutHiddenClears()
        || !IsRectangleAround(polygon, m_TargetRect))
        return;
    std::swap(m_Slices[m_UsedSlices - 2], m_Slices[m_UsedSlices - 1]);
    --m_UsedSlices;
}

} // namespace Qor2
