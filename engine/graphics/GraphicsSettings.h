#pragma once
#include "engine/core/RefCount.h"
#include "engine/graphics/AnchorPoint.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/Polygon.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

// Bits of GraphicsSettings::GetRenderFlags.
enum eRenderFlags : uint32_t {
    // While the owner's children are drawn, their colour is multiplied by the
    // owner's red, green and blue (0x200), its alpha (0x400), or both.
    RENDER_FLAG_PASS_COLOR = 0x200,
    RENDER_FLAG_PASS_ALPHA = 0x400,
    // Blend by the image's alpha channel in the modes that defer to it.
    RENDER_FLAG_USE_ALPHA_CHANNEL = 0x2000,
    // Draw at whole pixels.
    RENDER_FLAG_ROUND_POSITION = 0x8000,
    RENDER_FLAGS_DEFAULT = RENDER_FLAG_PASS_ALPHA | RENDER_FLAG_USE_ALPHA_CHANNEL,
};

// Bits of GraphicsSettings::GetFlipFlags.
enum eFlipFlags : uint32_t {
    FLIP_HORIZONTAL = 1,
    FLIP_VERTICAL = 2,
};

// The drawing state every drawable carries: placement (skew, scale,
// rotation, anchor and pivot), colour and blending, the image shown, the
// shape outline, and the two matrices built lazily from all of that. The
// settings do not know their position: they ask their owner (GetOwnerX and
// GetOwnerY). Placement setters mark the matrices dirty only when a value
// really changes.
class GraphicsSettings {
public:
    GraphicsSettings();
    // Copies every field, matrices included; shares the shape and the image.
    GraphicsSettings(const GraphicsSettings& other);
    GraphicsSettings& operator=(const GraphicsSettings&) = delete;
    virtual ~GraphicsSettings();

    // Takes every setting of another object except the matrices, which are
    // rebuilt for this owner's own position.
    virtual void CopySettings(const GraphicsSettings& other);
    virtual bool ResetSettings();
    // Red, green and blue of the colour; alpha stays.
    virtual void SetColorRGB(const Color& color);
    virtual void SetColor(uint32_t argb);
    virtual void SetColorValue(const Color& color);
    virtual void SetAlpha(float alpha);
    virtual void SetFactorX(float factor);
    virtual void SetFactorY(float factor);
    virtual void SetFlipHorizontal(bool on);
    virtual void SetFlipVertical(bool on);
    virtual void SetBlendMode(eBlendMode mode);
    virtual boost::shared_ptr<ImageFrame> GetImage() const;
    virtual int32_t GetImageWidth() const;
    virtual int32_t GetImageHeight() const;
    virtual void UpdateMatrices();
    virtual bool IsTransformed();
    // Multiplies the placement and the anchor and image offsets into the
    // caller's matrix; true when that changed it.
    virtual bool GetDrawMatrix(Matrix3x3& matrix);
    virtual float GetOwnerX() const;
    virtual float GetOwnerY() const;
    virtual void SetSkewX(float radians);
    virtual void SetSkewY(float radians);
    virtual void SetScaleX(float scale);
    virtual void SetScaleY(float scale);
    virtual void SetScale(float scale);
    virtual void SetRotation(float radians);
    // Anchor by kind, measured on the image.
    virtual void SetAnchorPointType(eAnchorPoint kind);
    virtual void SetAnchorPointValue(const AnchorPoint& anchor);
    // A custom anchor at x, y.
    virtual void SetAnchorPoint(float x, float y);
    // The pivot setters unlink the pivot from the anchor.
    virtual void SetPivotPointType(eAnchorPoint kind);
    virtual void SetPivotPointValue(const AnchorPoint& pivot);
    virtual void SetPivotPoint(float x, float y);
    virtual bool IsPivotLinkedToAnchor() const;
    // Stores the link; recomputes nothing.
    virtual void SetPivotLinkedToAnchor(bool linked);

    float GetAnchorX() const { return m_Anchor.offset.x; }
    float GetAnchorY() const { return m_Anchor.offset.y; }
    const AnchorPoint& GetAnchor() const { return m_Anchor; }
    const AnchorPoint& GetPivot() const { return m_Pivot; }
    // The pivot's offset from the anchor.
    Point_t<float> GetPivotOffset() const;
    float GetRotation() const { return m_Rotation; }
    float GetAlpha() const { return m_Color.alpha; }
    float GetScaleX() const { return m_ScaleX; }
    float GetScaleY() const { return m_ScaleY; }
    float GetSkewX() const { return m_SkewX; }
    float GetSkewY() const { return m_SkewY; }
    float GetFactorX() const { return m_FactorX; }
    float GetFactorY() const { return m_FactorY; }
    const Color& GetColor() const { return m_Color; }
    Color& GetColor() { return m_Color; }
    uint32_t GetFlipFlags() const { return m_FlipFlags; }
    eBlendMode GetBlendMode() const { return m_BlendMode; }
    uint32_t GetRenderFlags() const { return m_RenderFlags; }
    void SetRenderFlags(uint32_t flags) { m_RenderFlags = flags; }
    void SetRenderFlag(uint32_t flag, bool on);
    int32_t GetDrawMode() const { return m_DrawMode; }
    void SetDrawMode(int32_t mode) { m_DrawMode = mode; }

    // The matrices, rebuilt first when dirty: local maps coordinates measured
    // from the anchor into the owner's parent; inverse maps back.
    const Matrix3x3& GetLocalMatrix();
    const Matrix3x3& GetInverseMatrix();
    bool IsMatrixDirty() const { return m_Dirty; }
    // For owners whose position changed.
    void SetMatrixDirty() { m_Dirty = true; }

    // Marks the matrices dirty when the drawing offset changes.
    void SetImage(const boost::shared_ptr<ImageFrame>& image);
    // SetImage, then the shape becomes the image's rectangle.
    void SetImageAndSize(const boost::shared_ptr<ImageFrame>& image);
    // A shape shared with a copy is replaced rather than changed in place.
    void SetShapeRect(const RectF& rect);
    PolygonF* GetShape() const { return m_Shape.Get(); }
    bool IsShapeShared() const { return m_ShapeShared; }
    // The shape as drawn (placed by GetDrawMatrix from the identity); false
    // and an empty polygon without a shape.
    bool GetTransformedShape(PolygonF& out);
    // Drops the shape; the next SetShapeRect makes a new one.
    void ReleaseShape();

protected:
    // For owners that measure anchor and pivot on their own size instead of
    // the image's: recomputes the offset from the current kind (custom ones
    // keep theirs) and marks the matrices dirty.
    void MeasureAnchor(float width, float height);
    void MeasurePivot(float width, float height);

private:
    float m_SkewX = 0.0f;
    float m_SkewY = 0.0f;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_Rotation = 0.0f;
    AnchorPoint m_Anchor;
    AnchorPoint m_Pivot;
    bool m_PivotLinked = true;
    Matrix3x3 m_LocalMatrix;
    Matrix3x3 m_InverseMatrix;
    bool m_Transformed = false;
    bool m_Dirty = true;
    Color m_Color;
    float m_FactorX = 1.0f;
    float m_FactorY = 1.0f;
    uint32_t m_FlipFlags = 0;
    eBlendMode m_BlendMode = BLEND_MODE_BLEND;
    boost::shared_ptr<ImageFrame> m_Image;
    SmartPtr<PolygonF> m_Shape;
    bool m_ShapeShared = true;
    uint32_t m_RenderFlags = RENDER_FLAGS_DEFAULT;
    int32_t m_DrawMode = 0;
};

} // namespace Qor2
