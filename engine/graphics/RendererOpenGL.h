#pragma once
#include "engine/graphics/DisplayFitting.h"
#include "engine/graphics/Point.h"
#include "engine/graphics/Renderer.h"

#include <memory>
#include <vector>

namespace Qor2 {

namespace Platform {
class GLContext;
} // namespace Platform

class ImageDataOpenGL;
class MemoryIndexBuffer;

// The OpenGL back end: fixed-function OpenGL on the game window, client
// vertex arrays for triangles, immediate mode for lines, rectangle textures
// for every picture and the back buffer's corner for render images. In full
// screen the game is scaled uniformly into the desktop between black bars,
// and the window maps the mouse back with the same scale and offset: the
// frame is drawn at the game's own size into a texture, which is scaled
// into the window once, with linear filtering (without framebuffer objects,
// every picture is scaled as it is drawn).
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

private:
    // A vertex as the vertex arrays read it: the colour as bytes in red,
    // green, blue, alpha order, texture coordinates in texels.
    struct ArrayVertex {
        float x;
        float y;
        uint8_t color[4];
        float u;
        float v;
    };

    // How the bound texture combines with the vertex colours: multiplied, or
    // (when every vertex is opaque white, which multiplies by one) taken as
    // it is, which spares the rasterizer the colour per pixel; an alpha-only
    // picture (text) takes its colour from the vertices.
    enum class TextureEnvironment { Unknown, Modulate, Replace, AlphaOnly };

    // Nearest sampling where every pixel's centre falls on a texel's centre,
    // where it reads what linear filtering would, at a fraction of the cost.
    void BindSliceTexture(const boost::shared_ptr<ImageData>& texture, bool nearest = false);
    void SetTextureEnvironment(TextureEnvironment environment);
    void DrawTriangles(const VertexBufferSlice& slice);
    void DrawLines(const VertexBufferSlice& slice);
    void FillLetterboxBars();
    // In full screen with framebuffer objects: draws into the frame texture
    // of the game's size (made on first use); otherwise into the window.
    // True for the frame texture.
    bool BindFrameTexture();
    // The frame texture into the game's place in the window.
    void ScaleFrameToWindow();
    void DropFrameTexture();
    // The window's custom cursor at the pointer, over the finished frame.
    void DrawCustomCursor();
    void ClearPicture(ImageDataOpenGL& image);
    // The slice's vertices into the vertex array, at the same positions, with
    // texture coordinates in texels of the texture as it is now; true when
    // every vertex is opaque white.
    bool ConvertVertices(const VertexBufferSlice& slice, const ImageDataOpenGL* texture);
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
    // At the batch's positions; like the batch, not cleared.
    std::unique_ptr<ArrayVertex[]> m_VertexArray;
    DisplayFit m_Fit;
    int32_t m_ClientWidth = 0;
    int32_t m_ClientHeight = 0;
    int32_t m_GameWidth = 0;
    int32_t m_GameHeight = 0;
    // The full-screen frame at the game's size and its framebuffer object.
    uint32_t m_FrameTexture = 0;
    uint32_t m_FrameFramebuffer = 0;
    int32_t m_FrameWidth = 0;
    int32_t m_FrameHeight = 0;
    bool m_DrawingThroughFrame = false;
    std::unique_ptr<Platform::GLContext> m_Context;
    boost::shared_ptr<void> m_ContextToken;
    int32_t m_SwapInterval = -1;
    uint32_t m_Framebuffer = 0;
};

} // namespace Qor2
