/*
 * Holds an object's drawing state and turns its placement into a pair of cached matrices. Setters
 * store values, and those that affect placement raise m_Dirty; nothing is computed until
 * UpdateMatrices runs, which IsTransformed, GetDrawMatrix and the two matrix getters call first.
 * The owner's position comes in through the virtual GetOwnerX and GetOwnerY, so an owner that
 * moves must call SetMatrixDirty itself. Images and shapes are shared between copies, and a shape
 * is replaced rather than edited while another holder may see it.
 */
#include "engine/graphics/GraphicsSettings.h"

#include "engine/graphics/GeometryMath.h"

#include <cmath>

namespace Qor2 {

namespace {

// No image counts as a zero offset, so SetImage can compare old and new without testing for null.
Point_t<float> DrawOffsetOf(const boost::shared_ptr<ImageFrame>& image)
{
    return image ? image->GetDrawOffset() : Point_t<float>(0.0f, 0.0f);
}

void CopyAnchor(AnchorPoint& to, const AnchorPoint& from)
{
    to.offset = from.offset;
    to.kind = from.kind;
    to.roundToPixels = from.roundToPixels;
}

// Whether taking the record would change nothing.
bool SameAnchor(const AnchorPoint& current, const AnchorPoint& record)
{
    // For the other kinds the offset follows from the kind and a measured size, so it is compared
    // for custom anchors alone.
    return record.kind == current.kind && (record.kind != ANCHOR_CUSTOM || record.offset == current.offset);
}

} // namespace

GraphicsSettings::GraphicsSettings() = default;

// The copy starts with its shape marked shared, so its first SetShapeRect makes a new polygon
// instead of reshaping the source's.
GraphicsSettings::GraphicsSettings(const GraphicsSettings& other)
    : m_SkewX(other.m_SkewX)
    , m_SkewY(other.m_SkewY)
    , m_ScaleX(other.m_ScaleX)
    , m_ScaleY(other.m_ScaleY)
    , m_Rotation(other.m_Rotation)
    , m_Anchor(other.m_Anchor)
    , m_Pivot(other.m_Pivot)
    , m_PivotLinked(other.m_PivotLinked)
    , m_LocalMatrix(other.m_LocalMatrix)
    , m_InverseMatrix(other.m_InverseMatrix)
    , m_Transformed(other.m_Transformed)
    , m_Color(other.m_Color)
    , m_FactorX(other.m_FactorX)
    , m_FactorY(other.m_FactorY)
    , m_FlipFlags(other.m_FlipFlags)
    , m_BlendMode(other.m_BlendMode)
    , m_Shape(other.m_Shape)
    , m_ShapeShared(true)
    , m_RenderFlags(other.m_RenderFlags)
    , m_DrawMode(other.m_DrawMode)
{
    // GetImage is virtual, so a source that overrides it supplies the image here, whereas
    // CopySettings reads the field.
    SetImage(other.GetImage());
    // The copied matrices were built for the source's owner position; this makes the first use
    // rebuild them for the new one.
    m_Dirty = true;
}

GraphicsSettings::~GraphicsSettings() = default;

void GraphicsSettings::CopySettings(const GraphicsSettings& other)
{
    if (&other.m_Color != &m_Color)
        m_Color = other.m_Color;
    m_FactorX = other.m_FactorX;
    m_FactorY = other.m_FactorY;
    m_FlipFlags = other.m_FlipFlags;
    m_BlendMode = other.m_BlendMode;
    // Drawables hand the same image and shape to the drawing state frame
    // after frame: taking them again would only count references up and down.
    SetImage(other.m_Image);
    if (m_Shape.Get() != other.m_Shape.Get())
        m_Shape = other.m_Shape.Get();
    // Set even if the source still calls its shape unshared: from here on both objects hold the
    // same polygon.
    m_ShapeShared = true;
    m_SkewX = other.m_SkewX;
    m_SkewY = other.m_SkewY;
    m_ScaleX = other.m_ScaleX;
    m_ScaleY = other.m_ScaleY;
    m_Rotation = other.m_Rotation;
    if (&other.m_Anchor != &m_Anchor)
        CopyAnchor(m_Anchor, other.m_Anchor);
    if (&other.m_Pivot != &m_Pivot)
        CopyAnchor(m_Pivot, other.m_Pivot);
    // Raised whatever was copied, since the matrices still describe the old placement.
    m_Dirty = true;
    m_PivotLinked = other.m_PivotLinked;
    m_RenderFlags = other.m_RenderFlags;
    m_DrawMode = other.m_DrawMode;
}

bool GraphicsSettings::ResetSettings()
{
    m_Color = Color();
    m_FactorX = 1.0f;
    m_FactorY = 1.0f;
    m_FlipFlags = 0;
    m_BlendMode = BLEND_MODE_BLEND;
    m_Image.reset();
    m_Shape = nullptr;
    m_ShapeShared = false;
    m_SkewX = 0.0f;
    m_SkewY = 0.0f;
    m_ScaleX = 1.0f;
    m_ScaleY = 1.0f;
    m_Rotation = 0.0f;
    // The rounding flags keep their values.
    m_Anchor.kind = ANCHOR_TOPLEFT;
    // The image is already gone, so the anchors are measured on a size of zero.
    m_Anchor.ComputeOffset(0.0f, 0.0f);
    m_Pivot.kind = ANCHOR_TOPLEFT;
    m_Pivot.ComputeOffset(0.0f, 0.0f);
    m_PivotLinked = true;
    m_Dirty = true;
    m_RenderFlags = RENDER_FLAGS_DEFAULT;
    m_DrawMode = 0;
    return true;
}

void GraphicsSettings::SetColorRGB(const Color& color)
{
    m_Color.red = color.red;
    m_Color.green = color.green;
    m_Color.blue = color.blue;
    // The channels were written directly, so the packed colour word is stale; drawing code reuses
    // that word while this flag is down.
    m_Color.dirty = true;
}

void GraphicsSettings::SetColor(uint32_t argb)
{
    m_Color.SetARGB(argb);
}

void GraphicsSettings::SetColorValue(const Color& color)
{
    m_Color = color;
}

void GraphicsSettings::SetAlpha(float alpha)
{
    m_Color.alpha = alpha;
    m_Color.dirty = true;
}

void GraphicsSettings::SetFactorX(float factor)
{
    m_FactorX = factor;
}

void GraphicsSettings::SetFactorY(float factor)
{
    m_FactorY = factor;
}

void GraphicsSettings::SetFlipHorizontal(bool on)
{
    // Touches one bit and keeps the other: with both flips on (3), turning horizontal off leaves
    // 2, vertical alone.
    m_FlipFlags = on ? (m_FlipFlags | FLIP_HORIZONTAL) : (m_FlipFlags & ~FLIP_HORIZONTAL);
}

void GraphicsSettings::SetFlipVertical(bool on)
{
    m_FlipFlags = on ? (m_FlipFlags | FLIP_VERTICAL) : (m_FlipFlags & ~FLIP_VERTICAL);
}

void GraphicsSettings::SetBlendMode(eBlendMode mode)
{
    m_BlendMode = mode;
}

boost::shared_ptr<ImageFrame> GraphicsSettings::GetImage() const
{
    return m_Image;
}

int32_t GraphicsSettings::GetImageWidth() const
{
    return m_Image ? m_Image->GetWidth() : 0;
}

int32_t GraphicsSettings::GetImageHeight() const
{
    return m_Image ? m_Image->GetHeight() : 0;
}

// Transformed means that drawing needs the local matrix at all: any owner
// position, skew, scale or rotation beyond the tolerance.
void GraphicsSettings::UpdateMatrices()
{
    // Repeated calls cost nothing until a setter or the owner raises the flag again.
    if (!m_Dirty)
        return;
    const float ownerX = GetOwnerX();
    const float ownerY = GetOwnerY();
    // The angle is wrapped first, so a whole turn counts as no rotation.
    m_Transformed = IsNonZero(ownerX) || IsNonZero(ownerY) || IsNonZero(m_SkewX) || IsNonZero(m_SkewY)
        || FloatDiffers(m_ScaleX, 1.0f) || FloatDiffers(m_ScaleY, 1.0f) || IsNonZero(Wrap(m_Rotation, kTwoPi));
    if (m_Transformed) {
        const Point_t<float> pivot = GetPivotOffset();
        m_LocalMatrix.SetTransform(pivot, ownerX, ownerY, m_Rotation, m_ScaleX, m_ScaleY, m_SkewX, m_SkewY);
        // Built from the same values as the local matrix, not by inverting it; both calls must get
        // identical arguments or the two stop undoing each other.
        m_InverseMatrix.SetInverseTransform(pivot, ownerX, ownerY, m_Rotation, m_ScaleX, m_ScaleY, m_SkewX, m_SkewY);
    } else {
        // The getters hand these matrices out even when nothing is transformed, so they must be
        // valid.
        m_LocalMatrix.SetIdentity();
        m_InverseMatrix.SetIdentity();
    }
    m_Dirty = false;
}

bool GraphicsSettings::IsTransformed()
{
    UpdateMatrices();
    return m_Transformed;
}

// An image pixel (u, v) lands at matrix x local x (u - anchor + image offset).
bool GraphicsSettings::GetDrawMatrix(Matrix3x3& matrix)
{
    bool changed = false;
    if (IsTransformed()) {
        matrix.Multiply(m_LocalMatrix);
        changed = true;
    }
    // Anchor and image offset partly cancel: an anchor at (10, 5) with an image offset of (2, 0)
    // moves the drawing by (-8, -5).
    Point_t<float> offset(-m_Anchor.offset.x, -m_Anchor.offset.y);
    if (m_Image) {
        offset.x += m_Image->GetDrawOffset().x;
        offset.y += m_Image->GetDrawOffset().y;
    }
    if (IsNonZero(offset.x) || IsNonZero(offset.y)) {
        matrix.Translate(offset.x, offset.y);
        return true;
    }
    // False tells callers the matrix is untouched, so they can skip transforming the points.
    return changed;
}

// A settings object without a placed owner sits at the origin; subclasses override this pair to
// supply their position.
float GraphicsSettings::GetOwnerX() const
{
    return 0.0f;
}

float GraphicsSettings::GetOwnerY() const
{
    return 0.0f;
}

void GraphicsSettings::SetSkewX(float radians)
{
    // Compared exactly, without the tolerance UpdateMatrices uses, so even a tiny change is stored
    // and triggers a rebuild.
    if (m_SkewX != radians) {
        m_SkewX = radians;
        m_Dirty = true;
    }
}

void GraphicsSettings::SetSkewY(float radians)
{
    if (m_SkewY != radians) {
        m_SkewY = radians;
        m_Dirty = true;
    }
}

void GraphicsSettings::SetScaleX(float scale)
{
    if (m_ScaleX != scale) {
        m_ScaleX = scale;
        m_Dirty = true;
    }
}

void GraphicsSettings::SetScaleY(float scale)
{
    if (m_ScaleY != scale) {
        m_ScaleY = scale;
        m_Dirty = true;
    }
}

void GraphicsSettings::SetScale(float scale)
{
    // Goes through the two virtual setters, so overrides of either see the change.
    SetScaleX(scale);
    SetScaleY(scale);
}

void GraphicsSettings::SetRotation(float radians)
{
    if (m_Rotation != radians) {
        m_Rotation = radians;
        m_Dirty = true;
    }
}

// Measures on the image held now, or on zero size without one. SetImage does not measure again, so
// after an image of another size this has to be called anew. That is also why an unchanged kind
// still does the full work.
void GraphicsSettings::SetAnchorPointType(eAnchorPoint kind)
{
    m_Dirty = true;
    const float width = static_cast<float>(GetImageWidth());
    const float height = static_cast<float>(GetImageHeight());
    m_Anchor.kind = kind;
    m_Anchor.ComputeOffset(width, height);
    // A linked pivot gets the same kind and size as the anchor, which keeps the two together.
    if (m_PivotLinked) {
        m_Pivot.kind = kind;
        m_Pivot.ComputeOffset(width, height);
    }
}

void GraphicsSettings::SetAnchorPointValue(const AnchorPoint& anchor)
{
    if (SameAnchor(m_Anchor, anchor))
        return;
    m_Dirty = true;
    CopyAnchor(m_Anchor, anchor);
    if (m_PivotLinked)
        CopyAnchor(m_Pivot, anchor);
}

void GraphicsSettings::SetAnchorPoint(float x, float y)
{
    const Point_t<float> offset(x, y);
    if (m_Anchor.kind == ANCHOR_CUSTOM && m_Anchor.offset == offset)
        return;
    m_Dirty = true;
    m_Anchor.offset = offset;
    m_Anchor.kind = ANCHOR_CUSTOM;
    if (m_PivotLinked) {
        m_Pivot.offset = offset;
        m_Pivot.kind = ANCHOR_CUSTOM;
    }
}

void GraphicsSettings::SetPivotPointType(eAnchorPoint kind)
{
    m_Dirty = true;
    m_Pivot.kind = kind;
    m_Pivot.ComputeOffset(static_cast<float>(GetImageWidth()), static_cast<float>(GetImageHeight()));
    // From now on the anchor setters leave the pivot where it is.
    m_PivotLinked = false;
}

// A linked pivot is always rewritten: unlinking is a change in itself.
void GraphicsSettings::SetPivotPointValue(const AnchorPoint& pivot)
{
    if (!m_PivotLinked && SameAnchor(m_Pivot, pivot))
        return;
    m_Dirty = true;
    m_PivotLinked = false;
    CopyAnchor(m_Pivot, pivot);
}

void GraphicsSettings::SetPivotPoint(float x, float y)
{
    const Point_t<float> offset(x, y);
    if (!m_PivotLinked && m_Pivot.kind == ANCHOR_CUSTOM && m_Pivot.offset == offset)
        return;
    m_Dirty = true;
    m_PivotLinked = false;
    m_Pivot.offset = offset;
    m_Pivot.kind = ANCHOR_CUSTOM;
}

bool GraphicsSettings::IsPivotLinkedToAnchor() const
{
    return m_PivotLinked;
}

void GraphicsSettings::SetPivotLinkedToAnchor(bool linked)
{
    // A newly linked pivot keeps its old place until an anchor setter next writes a change.
    m_PivotLinked = linked;
}

Point_t<float> GraphicsSettings::GetPivotOffset() const
{
    // The local matrix works in coordinates measured from the anchor, so the pivot must be too:
    // pivot (32, 16) with anchor (10, 6) gives (22, 10).
    return Point_t<float>::Difference(m_Pivot.offset, m_Anchor.offset);
}

void GraphicsSettings::SetRenderFlag(uint32_t flag, bool on)
{
    // Several bits may be passed at once. Turning 0x200 on over the default 0x2400 gives 0x2600.
    m_RenderFlags = on ? (m_RenderFlags | flag) : (m_RenderFlags & ~flag);
}

// The reference is to the member itself, so its contents change at the next rebuild; copy it to
// keep a placement.
const Matrix3x3& GraphicsSettings::GetLocalMatrix()
{
    UpdateMatrices();
    return m_LocalMatrix;
}

const Matrix3x3& GraphicsSettings::GetInverseMatrix()
{
    UpdateMatrices();
    return m_InverseMatrix;
}

void GraphicsSettings::SetImage(const boost::shared_ptr<ImageFrame>& image)
{
    if (image.get() == m_Image.get())
        return;
    // Both offsets are read before the assignment, which may release the old image.
    const Point_t<float> oldOffset = DrawOffsetOf(m_Image);
    const Point_t<float> newOffset = DrawOffsetOf(image);
    if (oldOffset.x != newOffset.x || oldOffset.y != newOffset.y)
        m_Dirty = true;
    m_Image = image;
}

void GraphicsSettings::SetImageAndSize(const boost::shared_ptr<ImageFrame>& image)
{
    SetImage(image);
    // The size is that of the image just set. A null image gives a rectangle of zero size, not a
    // missing shape.
    SetShapeRect(RectF(0.0f, 0.0f, static_cast<float>(GetImageWidth()), static_cast<float>(GetImageHeight())));
}

// A shape is reshaped in place only while no one else holds it: after a copy
// the source's flag still says unshared, yet the copy sees the same polygon.
void GraphicsSettings::SetShapeRect(const RectF& rect)
{
    // The flag protects a polygon this object took from another; the reference count protects one
    // that another took from it. Both tests are needed.
    if (m_Shape && !m_ShapeShared && m_Shape->GetRefCount() == 1) {
        m_Shape->SetRect(rect);
        return;
    }
    m_Shape = new PolygonF(rect);
    m_ShapeShared = false;
}

void GraphicsSettings::ReleaseShape()
{
    m_Shape = nullptr;
    m_ShapeShared = true;
}

void GraphicsSettings::MeasureAnchor(float width, float height)
{
    // Leaves the pivot alone even when it is linked, so owners measure both.
    m_Anchor.ComputeOffset(width, height);
    m_Dirty = true;
}

void GraphicsSettings::MeasurePivot(float width, float height)
{
    m_Pivot.ComputeOffset(width, height);
    m_Dirty = true;
}

bool GraphicsSettings::GetTransformedShape(PolygonF& out)
{
    if (!m_Shape) {
        out.Clear();
        return false;
    }
    // Works on a copy: the stored shape stays in its own coordinates, and repeated calls do not
    // add up transforms.
    out = *m_Shape;
    Matrix3x3 matrix;
    if (GetDrawMatrix(matrix))
        out.Transform(matrix);
    return true;
}

} // namespace Qor2
