#pragma once
#include "engine/graphics/DisplayFitting.h"
#include "engine/graphics/PictureAtlasOpenGL.h"
#include "engine/graphics/Point.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/RendererOpenGLCut.h"

#include <memory>
#include <optional>
#include <vector>

namespace Qor2 {

namespace Platform {
class GLContext;
} // namespace Platform

class ImageDataOpenGL;
class MemoryIndexBuffer;

// The OpenGL back end: OpenGL's fixed pipeline on the game window, with a
// small shader program for plain pictures where the driver has shaders,
// client vertex arrays for triangles, immediate mode for lines, a 2D texture
// for every picture (small ones share the pages of an atlas), and framebuffer
// objects or the back buffer's corner for render images. In full screen the
// game is scaled uniformly into the desktop between black bars, and the
// window maps the mouse back with the same scale and offset.
//
// A frame draws only where it changed, over the last frame's pixels, which
// are kept in one of two places. Where the display can copy parts of the
// back buffer into the window, leaving the back buffer as it is, and no
// swap waits for the display's refresh, the back buffer keeps them and only
// the changed parts go to the window. Otherwise the frame is drawn at the
// game's own size into a texture through a framebuffer object, which goes
// whole into the window at every frame, copied as it is or, in full screen,
// scaled once with linear filtering, and is swapped. Without either, every
// frame is drawn whole into the window (in full screen with every picture
// scaled as it is drawn). A slice that lies wholly in the parts that changed
// is drawn without cutting it to them, as are the pieces of one cut to them
// on our side (CutRectanglesToParts); only what neither way suits changes
// the scissor.
class RendererOpenGL : public Renderer {
public:
    RendererOpenGL(const boost::shared_ptr<ImageManager>& imageManager, const boost::weak_ptr<GameWindow>& window);
    ~RendererOpenGL() override;

    // 0, 3 without a window, or 13 when no OpenGL context can be made.
    int32_t Initialize() override;
    // Refits the game into the window (after a full-screen switch).
    int32_t ResetDevice() override;
    void SetProjectionSize(float width, float height) override;
    void ResetProjection() override;
    void BeginFrame() override;
    bool EndFrame() override;
    void Present() override;
    void RestoreDevice() override { ResetDevice(); }
    bool IsDeviceLost() override { return false; }
    bool CheckDeviceLost() override { return false; }
    void SetDeviceLost() override { }
    void ApplyBlendMode(int32_t mode) override;
    void SetBlendingEnabled(bool enabled) override { m_BlendingEnabled = enabled; }
    void SetRenderTarget(const boost::shared_ptr<iRenderTarget>& target) override;
    void Clear(const Color& color) override;
    void DrawSlice(const VertexBufferSlice& slice) override;
    boost::shared_ptr<ImageData> CreateImageData(
        const std::string& name, int32_t width, int32_t height, bool clear) override;
    boost::shared_ptr<ImageData> CreateRenderImageData(
        const std::string& name, int32_t width, int32_t height, bool hasAlpha, bool clear) override;
    boost::shared_ptr<iRenderTarget> CreateBackBufferTarget() override { return {}; }
    std::string GetErrorMessage(int32_t code) const override;
    bool KeepsFramePixels() const override;
    // The frame is drawn at the target's own size, in the frame texture or
    // in a window the game fills one to one.
    bool MayLeaveOutHiddenClears() const override;

    // The fit of the game into the window's client area, written into the
    // window too.
    void UpdateProjection();
    const DisplayFit& GetFit() const { return m_Fit; }
    // The back buffer's pixels from its top-left corner, rows top-down, as
    // ARGB words (for screenshots and tests); call before Present.
    std::vector<uint32_t> ReadPixels(int32_t width, int32_t height) const;

    // The framebuffer object render images draw through; 0 without support.
    uint32_t GetFramebuffer() const { return m_Framebuffer; }
    // Render images then draw through the back buffer's corner, as on a
    // driver without framebuffer objects.
    void DropFramebuffer();
    // Lives as long as the context; textures made in it hold it weakly.
    boost::weak_ptr<void> GetContextToken() const { return m_ContextToken; }
    // Where the last frame of the default target was kept.
    enum class FrameKeeping { Nowhere, Texture, Window };
    FrameKeeping GetFrameKeeping() const { return m_Keeping; }
    // The texture that keeps the frame (rows bottom-up); 0 until a frame
    // was kept there.
    uint32_t GetFrameTexture() const { return m_FrameTexture; }
    // Frames are then kept in the texture and swapped, as on a display that
    // cannot copy parts of the back buffer into the window.
    void DropCopyToWindow() { m_CopyToWindow = false; }
    // No shader program in use, for drawing that goes through the fixed
    // pipeline (pixels put straight into the back buffer).
    void UseFixedPipeline();
    // Plain pictures then go through the fixed pipeline's texture
    // environment, as on a driver without shaders.
    void DropPlainPictureShader();

protected:
    // Kept for the next frame of the default target, which scissors every
    // draw to each rectangle it may reach.
    void LimitDrawing(const std::vector<Platform::Rect>* rects) override;

private:
    // How the bound texture combines with the vertex colours: multiplied, or
    // (when every vertex is opaque white, which multiplies by one) taken as
    // it is, which spares the rasterizer the colour per pixel; an alpha-only
    // picture (text) takes its colour from the vertices.
    enum class TextureEnvironment { Unknown, Modulate, Replace, AlphaOnly };

    // What a slice's vertex colours do to its texture: nothing where every
    // vertex is opaque white; fade it where every vertex is white with one
    // alpha (fade, else -1).
    struct VertexColoring {
        bool white;
        int32_t fade;
    };

    // Nearest sampling where every pixel's centre falls on a texel's centre,
    // where it reads what linear filtering would, at a fraction of the cost.
    // m_BoundFrame tells where the picture lies in the texture bound; a
    // small picture is drawn from the atlas where the slice samples it only
    // within it (withinPicture).
    void BindSliceTexture(const boost::shared_ptr<ImageData>& texture, bool nearest, bool withinPicture);
    // The picture bound in the atlas; false, and nothing bound, where it
    // does not go there.
    bool BindInAtlas(ImageDataOpenGL& image, bool nearest);
    // Every texture coordinate of the converted slice lies within the
    // picture's device texels, or outside them by less than the atlas's
    // border holds.
    bool SamplesWithinPicture(
        const VertexBufferSlice& slice, const MemoryIndexBuffer* indices, const ImageDataOpenGL& texture) const;
    // A picture faded by its vertices bound as its faded copy, for the plain
    // picture program; false, and nothing bound, where it has none (no
    // program, text, a render image, a large picture, a fade not yet steady).
    bool BindFadedCopy(const boost::shared_ptr<ImageData>& texture, uint8_t fade, bool nearest);
    // Replace through the plain picture shader where there is one, the rest
    // through the fixed pipeline's texture environments.
    void SetTextureEnvironment(TextureEnvironment environment);
    // The program of RendererOpenGLShaders.cpp, made in the current context;
    // none where the driver lacks shaders or refuses it.
    void BuildPlainPictureShader();
    void UseShader(uint32_t program);
    void DrawTriangles(const VertexBufferSlice& slice);
    // The vertex arrays read from vertices on.
    void PointArraysAt(const GLArrayVertex* vertices);
    // A slice of rectangles drawn once, cut to its scissors on our side and
    // unscissored; false, and nothing drawn, where it cannot be cut.
    bool DrawCutToScissors(const VertexBufferSlice& slice, const MemoryIndexBuffer* indices);
    void DrawLines(const VertexBufferSlice& slice);
    // Runs the draw once in each of the slice's scissors when the pass is
    // limited; once and unscissored when it is not.
    template <typename Draw> void DrawInScissors(Draw&& draw);
    // Game pixels, top-down, as the limited pass's parts are.
    void ScissorTo(const Platform::Rect& rect);
    // The default target's pixels, as a scissor that cuts nothing.
    Platform::Rect WholeTarget() const;
    // Game units across the viewport through the fit, y downwards; pushes
    // the model-view matrix.
    void ProjectGame(const DisplayFit& fit, int32_t viewportWidth, int32_t viewportHeight);
    void FillLetterboxBars();
    // The fit is one to one, without bars.
    bool FillsWindowOneToOne() const;
    // Swaps wait for the display's refresh (vertical sync asked for and
    // given).
    bool SwapsKeepPace();
    // Where this frame of the default target is kept, and the framebuffer
    // it is drawn into bound; fresh when that place does not hold the last
    // frame.
    FrameKeeping KeepFrame(bool& fresh);
    // The frame texture of the game's size (made on first use, then fresh
    // is set) bound; false when the driver cannot draw into it.
    bool BindFrameTexture(bool& fresh);
    // The frame texture into the game's place in the window: copied where
    // it falls on pixels one to one, else scaled.
    void ShowFrameInWindow();
    void ScaleFrameToWindow();
    void DropFrameTexture();
    // The window's custom cursor at the pointer, over the finished frame in
    // the window; the pixels it covers, or nothing when none is drawn.
    std::optional<Platform::Rect> DrawCustomCursor();
    // A cursor drawn into the back buffer that keeps the frame is drawn over
    // by the next frame: the tiles it covered that the limit leaves out join
    // the limit, and those and the new cursor go to the window too.
    void DrawOverCursorTiles();
    // A part to copy into the window at the next present, beyond the
    // frame's own changes.
    void AddExtraChange(const Platform::Rect& rect);
    void ClearPicture(ImageDataOpenGL& image);
    // The slice's vertices into the vertex array, at the same positions, with
    // texture coordinates in texels of the texture as it is now; with what
    // the vertices' colours do to the texture.
    VertexColoring ConvertVertices(const VertexBufferSlice& slice, const ImageDataOpenGL* texture);
    // The converted slice's texture coordinates from texels to the fractions
    // of the bound texture that 2D textures read.
    void ScaleTexelsToTexture(const VertexBufferSlice& slice);
    // Every triangle of the converted slice shows its texels one to one,
    // unscaled and unturned, each pixel's centre on a texel's centre.
    // indices: the slice's, when it is a list of triangles drawn through them.
    bool IsTexelAligned(const VertexBufferSlice& slice, const MemoryIndexBuffer* indices, bool flipped) const;
    boost::shared_ptr<RendererOpenGL> GetSelf();

    Point_t<float> m_ProjectionSize { 0.0f, 0.0f };
    bool m_FixedProjection = false;
    Point_t<float> m_FixedProjectionSize { 0.0f, 0.0f };
    bool m_BlendingEnabled = false;
    bool m_TexturingActive = false;
    // A game unit is a pixel and whole units fall on pixel edges.
    bool m_PixelsOneToOne = true;
    // What the context holds; Unknown at the start of a frame.
    TextureEnvironment m_TextureEnvironment = TextureEnvironment::Unknown;
    // Program names; 0 is none, the fixed pipeline.
    uint32_t m_PlainPictureShader = 0;
    uint32_t m_ShaderInUse = 0;
    // Made with the context.
    boost::shared_ptr<PictureAtlasOpenGL> m_Atlas;
    TexelFrame m_BoundFrame {};
    // At the batch's positions; like the batch, not cleared.
    std::unique_ptr<GLArrayVertex[]> m_VertexArray;
    // The pieces of a slice cut to its scissors (CutRectanglesToParts).
    std::vector<GLArrayVertex> m_CutVertices;
    std::vector<uint16_t> m_CutIndices;
    DisplayFit m_Fit;
    int32_t m_ClientWidth = 0;
    int32_t m_ClientHeight = 0;
    int32_t m_GameWidth = 0;
    int32_t m_GameHeight = 0;
    FrameKeeping m_Keeping = FrameKeeping::Nowhere;
    // The frame texture at the game's size and its framebuffer object;
    // m_FrameTextureWorks until the driver refuses to draw into it.
    bool m_FrameTextureWorks = false;
    uint32_t m_FrameTexture = 0;
    uint32_t m_FrameFramebuffer = 0;
    int32_t m_FrameWidth = 0;
    int32_t m_FrameHeight = 0;
    // The display copies parts of the back buffer into the window.
    bool m_CopyToWindow = false;
    // The size of the back buffer that kept the last frame.
    int32_t m_KeptWidth = 0;
    int32_t m_KeptHeight = 0;
    // The parts of the next frame of the default target to draw, and
    // whether the pass in progress is limited to them.
    std::vector<Platform::Rect> m_LimitRects;
    // The scissors of the slice being drawn in a limited pass: the parts
    // it reaches (ScissorsFor), worked out once by DrawSlice.
    std::vector<Platform::Rect> m_Scissors;
    // The slice's scissors hold all it may cover: it is drawn once, with
    // m_Scissors the whole target.
    bool m_ScissorsHoldSlice = false;
    // As the context has it; unknown after others set it.
    std::optional<Platform::Rect> m_ScissorInUse;
    bool m_LimitAsked = false;
    bool m_Limited = false;
    // Kept in the window: where the cursor was drawn into the back buffer,
    // the bounds of what goes to the window at the next present beyond the
    // frame's own changes, or the whole window.
    std::optional<Platform::Rect> m_CursorInBackBuffer;
    std::optional<Platform::Rect> m_ExtraChange;
    bool m_ShowWholeWindow = true;
    std::unique_ptr<Platform::GLContext> m_Context;
    boost::shared_ptr<void> m_ContextToken;
    // The interval last asked for, and the one in effect (-1: refused).
    int32_t m_AskedSwapInterval = -1;
    int32_t m_SwapInterval = -1;
    uint32_t m_Framebuffer = 0;
};

} // namespace Qor2
