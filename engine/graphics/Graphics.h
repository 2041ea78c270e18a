#pragma once
#include "engine/core/QorVector.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/graphics/VertexBufferSlice.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class Renderer;
class iRenderTarget;

// The drawing context over one render target, through which every drawable
// draws. It is itself a drawing state: a drawable copies its settings in and
// calls Draw. Shapes are transformed by the matrix stack, tinted by the
// colour stack, cut by the clip stack and batched as slices into the
// renderer's shared buffers; End hands the slices to the renderer. Passes
// nest (a label renders into its own image while the frame's pass still
// collects): only the outermost pass starts a new batch, and a nested pass
// draws its own slices at its End. Main thread only.
class Graphics : public GraphicsSettings {
public:
    Graphics(const boost::shared_ptr<Renderer>& renderer, const boost::shared_ptr<iRenderTarget>& target);
    // A context destroyed inside its pass closes the pass first.
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Every setting, and the source's owner position as the drawing position.
    void CopySettings(const GraphicsSettings& other) override;
    bool ResetSettings() override;
    // Starts from the top of the matrix stack; with whole-pixel drawing the
    // translation is rounded. True when anything transforms.
    bool GetDrawMatrix(Matrix3x3& matrix) override;
    float GetOwnerX() const override { return m_OwnerOffset.x; }
    float GetOwnerY() const override { return m_OwnerOffset.y; }

    const boost::shared_ptr<Renderer>& GetRenderer() const { return m_Renderer; }
    const boost::shared_ptr<iRenderTarget>& GetTarget() const { return m_Target; }
    bool IsInPass() const { return m_InPass; }
    // (-origin.x, -origin.y, width, height) of the target, set by Begin.
    const RectF& GetTargetRect() const { return m_TargetRect; }

    // Opens a pass; always true. A context without a target or renderer
    // opens none and records nothing.
    bool Begin();
    // Closes the pass and draws its slices; true when the renderer finished
    // the frame (false when nothing was drawn, as for a frame of the default
    // target that the renderer found unchanged).
    bool End();

    // Draws the settings by their draw mode: 0 the image, 1 the shape filled
    // in the current colour, 2 the shape's outline.
    void Draw();
    // Draw with the drawing position moved by (x, y) for this one drawing.
    void DrawAt(float x, float y);
    // The shape of the settings, filled in the current colour.
    void FillShape();
    // A rectangle in the current colour, placed by the draw matrix.
    void FillRect(const RectF& rect);
    void FillTarget();
    // Clears the whole target with the current colour, alpha included.
    void Clear();

    // The polygon, placed by the top matrix and cut by the current clip,
    // becomes the clip; one outside the current clip hides everything until
    // it is popped.
    void PushClipPolygon(const PolygonF& polygon);
    void PopClipPolygon();
    // Pushes the top matrix times the matrix (the matrix alone on an empty stack).
    void PushMatrix(const Matrix3x3& matrix);
    // Pushes the matrix itself, ignoring what is below it.
    void AppendMatrix(const Matrix3x3& matrix);
    void PushTranslation(float x, float y);
    void PopMatrix();
    // Colour pushes multiply onto the top colour (opaque white without one).
    void PushAlpha(float alpha);
    void PushColorRGB(float red, float green, float blue);
    void PushColor(const Color& color);
    void PopColor();
    // The settings' colour times the top of the colour stack.
    Color GetCurrentColor() const;

    int32_t GetClipDepth() const { return m_ClipStack.Size(); }
    int32_t GetMatrixDepth() const { return m_MatrixStack.Size(); }
    int32_t GetColorDepth() const { return m_ColorStack.Size(); }
    const PolygonF& GetClipPolygon() const { return m_ClipStack.Back(); }

    // Set by a sprite once it has drawn its settings through the context;
    // ResetSettings clears it.
    void MarkSettingsDrawn() { m_SettingsDrawn = true; }
    bool AreSettingsDrawn() const { return m_SettingsDrawn; }

    // Reserves a slice with room for the vertices and indices in the shared
    // buffers. When the buffers are full, the slices of every open pass are
    // drawn first, outermost first, and the batch starts again. Only what
    // cannot be reserved at all (buffers missing or unlocked, no pass open,
    // more than an empty batch holds) comes back without buffers and is not
    // counted: that drawing is dropped.
    VertexBufferSlice& NewSlice(int32_t vertexCount, int32_t indexCount);
    int32_t GetSliceCount() const { return m_UsedSlices; }
    // Hands the recorded slices to the renderer, merging each run of
    // compatible slices whose ranges follow one another into one.
    void DrawSlices();

    static constexpr int32_t kInitialSlices = 20;
    static constexpr int32_t kSliceGrowth = 100;
    // How far the bottom clip reaches beyond the target on every side.
    static constexpr float kClipMargin = 1024.0f;

private:
    void DrawImage();
    void DrawOutline();
    // Cuts the scratch polygon by the top clip and adds what is left, with
    // the point attributes of `mask` carried into the cut.
    void ClipAndAdd(eOverlap overlap, bool blending, const ImageFrame* frame, int32_t mask);
    // Adds the polygon as a fan of triangles.
    void AddPolygon(const PolygonF& polygon, bool blending, const ImageFrame* frame);
    // Drops a clear recorded just before the last step when that step hides
    // all of it: drawn without blending over a rectangle around the target.
    void LeaveOutHiddenClear(const PolygonF& polygon, bool blending);
    // The scratch polygon as the shape placed by the draw matrix; false
    // without a shape of more than two points.
    bool TransformShapeIntoScratch();
    // Whether the reservation fits behind what the batch holds already, or
    // into an empty batch.
    bool FitsBatch(int32_t vertexCount, int32_t indexCount, bool empty) const;
    // Draws the slices of every open pass and starts a new batch.
    void FlushOpenPasses();
    // Draws this pass's recorded slices into its target; true when the
    // renderer finished them. `partial`: more of the frame follows, so what
    // goes on top of a whole frame waits. `drawn` tells whether anything was
    // handed over.
    bool DrawRecordedSlices(bool partial, bool& drawn);
    // Whether this pass is a whole frame of the default target that shows
    // what the last one showed.
    bool ShowsUnchangedFrame();
    void ReleaseSlices();
    void CountTargetChange();
    bool LockBuffers(bool discard);
    void UnlockBuffers();
    bool IsImageBlended(const ImageFrame& frame, const Color& current) const;

    boost::shared_ptr<iRenderTarget> m_Target;
    boost::shared_ptr<Renderer> m_Renderer;
    QorVector<PolygonF> m_ClipStack;
    QorVector<Matrix3x3> m_MatrixStack;
    QorVector<Color> m_ColorStack;
    RectF m_TargetRect;
    PolygonF m_Scratch;
    PolygonF m_Clipped;
    QorVector<VertexBufferSlice> m_Slices;
    int32_t m_UsedSlices = 0;
    bool m_InPass = false;
    // Slices of this pass were drawn before its End, to make room.
    bool m_Flushed = false;
    bool m_SettingsDrawn = false;
    Point_t<float> m_OwnerOffset { 0.0f, 0.0f };
};

// The drawing contexts whose pass is open, in the order they began.
extern QorVector<Graphics*> g_ActiveGraphics;

} // namespace Qor2
