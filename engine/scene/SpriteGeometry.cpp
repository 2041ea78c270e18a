/*
 * Keeps a sprite's size, its anchor and pivot, and the mapping between screen and sprite
 * coordinates in step. The size is not stored apart but read from the bounds of the shape, so
 * setting it replaces the shape and then measures both points again. The plain point setters let
 * the picture shift, while the relocating ones change the position to make up for it. Coordinates
 * inside the sprite count from the corner of its shape, and the node's own count from the anchor.
 */
#include "engine/graphics/ImageFrame.h"
#include "engine/scene/Sprite.h"

namespace Qor2 {
namespace {

// Below this a size counts as nothing and leaves no shape.
constexpr float kSizeTolerance = 0.001f;

} // namespace

float Sprite::GetWidth() const
{
    // Without a shape the sprite has no size, so width and height are 0.
    const PolygonF* shape = GetShape();
    return shape ? shape->GetBounds().width : 0.0f;
}

float Sprite::GetHeight() const
{
    const PolygonF* shape = GetShape();
    return shape ? shape->GetBounds().height : 0.0f;
}

float Sprite::GetLeft() const
{
    // The position is where the anchor lies: x = 100 with an anchor at 20 puts the left edge at
    // 80. Scale and rotation are not considered.
    return GetX() - GetAnchorX();
}

float Sprite::GetTop() const
{
    return GetY() - GetAnchorY();
}

void Sprite::SetWidth(float width)
{
    SetSize(width, GetHeight());
}

void Sprite::SetHeight(float height)
{
    SetSize(GetWidth(), height);
}

void Sprite::SetSize(float width, float height)
{
    // An unchanged size keeps the present shape, even one that is no rectangle.
    if (width == GetWidth() && height == GetHeight())
        return;
    // One side is enough for a shape, so that width and height can be set one after the other: on
    // a sprite without a shape, SetWidth(50) makes 50 by 0, and SetHeight(30) then finds the 50
    // again.
    if (width > kSizeTolerance || height > kSizeTolerance)
        SetShapeRect(RectF(0.0f, 0.0f, width, height));
    else
        ReleaseShape();
    // Must follow the change of shape, as the measuring reads the new size back from it.
    MeasureOnShape(true, true);
}

// The frame's full size is its trimmed content plus the offset on both sides,
// as the content sits centred by its drawing offset.
void Sprite::UpdateSizeFromImage()
{
    const boost::shared_ptr<ImageFrame> frame = GraphicsSettings::GetImage();
    if (!frame) {
        SetSize(0.0f, 0.0f);
        return;
    }
    const float width = static_cast<float>(frame->GetWidth());
    const float height = static_cast<float>(frame->GetHeight());
    const Point_t<float>& offset = frame->GetDrawOffset();
    // The shape covers only the trimmed content, while anchor and pivot refer to the full frame.
    // Content of 60 by 40 with an offset of (2, 5) gives a shape of 60 by 40 but points measured
    // on 64 by 50.
    SetShapeRect(RectF(0.0f, 0.0f, width, height));
    MeasureAnchor(width + 2.0f * offset.x, height + 2.0f * offset.y);
    MeasurePivot(width + 2.0f * offset.x, height + 2.0f * offset.y);
}

void Sprite::MeasureOnShape(bool anchor, bool pivot)
{
    SetMatrixDirty();
    if (anchor)
        MeasureAnchor(GetWidth(), GetHeight());
    if (pivot)
        MeasurePivot(GetWidth(), GetHeight());
}

void Sprite::SetAnchorPointType(eAnchorPoint kind)
{
    GraphicsSettings::SetAnchorPointType(kind);
    // A pivot linked to the anchor has to be measured along with it; an independent one is left
    // alone.
    MeasureOnShape(true, IsPivotLinkedToAnchor());
}

void Sprite::SetAnchorPointValue(const AnchorPoint& anchor)
{
    GraphicsSettings::SetAnchorPointValue(anchor);
    MeasureOnShape(true, IsPivotLinkedToAnchor());
}

void Sprite::SetPivotPointType(eAnchorPoint kind)
{
    GraphicsSettings::SetPivotPointType(kind);
    MeasureOnShape(false, true);
}

void Sprite::SetPivotPointValue(const AnchorPoint& pivot)
{
    GraphicsSettings::SetPivotPointValue(pivot);
    MeasureOnShape(false, true);
}

void Sprite::RelocateAnchorPointType(eAnchorPoint kind)
{
    // Taken before the change, since the move is the difference of the anchors: from 0 to 25 at x
    // = 100, x becomes 125 and the left edge stays at 125 - 25 = 100.
    const Point_t<float> before(GetAnchorX(), GetAnchorY());
    SetAnchorPointType(kind);
    SetX(GetX() + GetAnchorX() - before.x);
    SetY(GetY() + GetAnchorY() - before.y);
}

void Sprite::RelocateAnchorPoint(const AnchorPoint& anchor)
{
    const Point_t<float> before(GetAnchorX(), GetAnchorY());
    SetAnchorPointValue(anchor);
    SetX(GetX() + GetAnchorX() - before.x);
    SetY(GetY() + GetAnchorY() - before.y);
}

Point_t<float> Sprite::GetPlacementTranslation()
{
    const Matrix3x3& local = GetLocalMatrix();
    // The last column of the matrix holds the shift, which includes what the pivot contributes
    // under rotation and scale.
    return Point_t<float>(local.m02, local.m12);
}

void Sprite::RelocatePivotPointType(eAnchorPoint kind)
{
    // The pivot's effect depends on the whole transform, so it is measured rather than computed:
    // if the shift goes from 10 to 14, x is lowered by 4 and the picture stays put.
    const Point_t<float> before = GetPlacementTranslation();
    SetPivotPointType(kind);
    const Point_t<float> after = GetPlacementTranslation();
    SetPosition(GetX() + before.x - after.x, GetY() + before.y - after.y);
}

void Sprite::RelocatePivotPoint(const AnchorPoint& pivot)
{
    const Point_t<float> before = GetPlacementTranslation();
    SetPivotPointValue(pivot);
    const Point_t<float> after = GetPlacementTranslation();
    SetPosition(GetX() + before.x - after.x, GetY() + before.y - after.y);
}

// The matrices are a cache of the placement: rebuilding them changes nothing
// a caller can see, so the const readers may do it.
bool Sprite::GetParentToLocalMatrix(Matrix3x3& out) const
{
    Sprite& self = const_cast<Sprite&>(*this);
    // Without a transform the answer is false and out is left untouched, so callers must check the
    // result first.
    if (!self.IsTransformed())
        return false;
    out = self.GetInverseMatrix();
    return true;
}

bool Sprite::GetLocalToParentMatrix(Matrix3x3& out) const
{
    Sprite& self = const_cast<Sprite&>(*this);
    if (!self.IsTransformed())
        return false;
    out = self.GetLocalMatrix();
    return true;
}

bool Sprite::GetScreenToLocalMatrix(Matrix3x3& out, const GameNode* stop, bool includeSelf) const
{
    return GameNode::GetScreenToLocalMatrix(out, stop, includeSelf);
}

bool Sprite::GetLocalToScreenMatrix(Matrix3x3& out, const GameNode* stop, bool includeSelf) const
{
    return GameNode::GetLocalToScreenMatrix(out, stop, includeSelf);
}

Point_t<float> Sprite::ScreenToLocal(float x, float y) const
{
    const Point_t<float> local = GameNode::ScreenToLocal(x, y);
    // The node's point counts from the anchor; adding the anchor makes it count from the shape's
    // corner. LocalToScreen takes the same amount off again.
    return Point_t<float>(local.x + GetAnchorX(), local.y + GetAnchorY());
}

Point_t<float> Sprite::LocalToScreen(float x, float y) const
{
    return GameNode::LocalToScreen(x - GetAnchorX(), y - GetAnchorY());
}

bool Sprite::IsInside(float x, float y) const
{
    const PolygonF* shape = GetShape();
    if (!shape)
        return false;
    return shape->Contains(ScreenToLocal(x, y));
}

RectF Sprite::GetBoundingRect() const
{
    return GetBoundingRect(Matrix3x3());
}

RectF Sprite::GetBoundingRect(const Matrix3x3& matrix) const
{
    const PolygonF* shape = GetShape();
    if (!shape)
        return g_EmptyBounds;
    // The transform works on a copy, as the sprite's own shape must stay in local coordinates.
    PolygonF placed(*shape);
    Matrix3x3 drawMatrix = matrix;
    if (const_cast<Sprite&>(*this).GetDrawMatrix(drawMatrix))
        placed.Transform(drawMatrix);
    return placed.GetBounds().GetEdges();
}

} // namespace Qor2
