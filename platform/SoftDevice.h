#pragma once
#include "platform/SoftBuffers.h"
#include "platform/SoftRasterizer.h"
#include "platform/SoftWorkers.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Qor2::Platform {

// The software graphics device: the fixed-function drawing device the
// renderer expects, rasterizing on the CPU into 32-bit surfaces and presenting
// the back buffer to an SDL window, or keeping it in memory without one. A
// windowed back buffer of the window's size is the window surface's own
// memory where SDL allows it, so that presenting copies nothing.
//
// Resources may be created, locked and unlocked from any thread (the device
// behaves as one created multithreaded); states, drawing, Reset and Present
// belong to the thread that drives the frame.
class SoftDevice {
public:
    SoftDevice(const Capabilities& caps, const DisplayMode& desktop, PresentParameters& parameters);
    ~SoftDevice();
    SoftDevice(const SoftDevice&) = delete;
    SoftDevice& operator=(const SoftDevice&) = delete;

    Result GetDeviceCaps(Capabilities& caps) const;
    const PresentParameters& GetPresentParameters() const { return m_Parameters; }

    // Ok, DeviceLost (not ready for Reset yet) or DeviceNotReset.
    Result TestCooperativeLevel() const;
    // Rebuilds the back buffer and returns every state to its default.
    Result Reset(PresentParameters& parameters);
    // The whole back buffer to the window (or to memory without one), scaled
    // to the window's size, or placed on it as the placement says. Changed
    // lists the parts of the back buffer drawn since the last present (null:
    // any part may have changed): where the window still shows the last
    // present made the same way, only what they and the cursor reach is
    // scaled again and put on screen.
    Result Present(const PresentPlacement* placement = nullptr, const std::vector<Rect>* changed = nullptr);

    // Provokes a device loss as a display change would. With resetPossible
    // false the device stays unresettable until SimulateDeviceReturn.
    void SimulateDeviceLoss(bool resetPossible);
    void SimulateDeviceReturn();

    Result BeginScene();
    Result EndScene();

    // Limits drawing and clearing into the back buffer to the rectangles
    // (none: nothing is drawn there) until ClearDrawRegion, so that a frame
    // drawn over the last one redraws only what changed. Each pixel comes
    // out as it would if the whole draw were drawn.
    void SetDrawRegion(std::vector<Rect> rects);
    void ClearDrawRegion();

    // Clears the given rectangles (all of the viewport without any) of the
    // render target; only the Target flag has an effect.
    Result Clear(int rectCount, const Rect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil);
    // Fills a rectangle (the whole without one) of a default-pool surface.
    Result ColorFill(SoftSurface& surface, const Rect* rect, uint32_t color);

    Result CreateTexture(int width, int height, int levels, uint32_t usage, Format format, Pool pool,
        std::shared_ptr<SoftTexture>& texture);
    Result CreateOffscreenPlainSurface(
        int width, int height, Format format, Pool pool, std::shared_ptr<SoftSurface>& surface);
    Result CreateVertexBuffer(
        int lengthBytes, uint32_t usage, uint32_t vertexFormat, Pool pool, std::shared_ptr<SoftVertexBuffer>& buffer);
    Result CreateIndexBuffer(
        int lengthBytes, uint32_t usage, Format format, Pool pool, std::shared_ptr<SoftIndexBuffer>& buffer);
    Result CreateVertexDeclaration(
        const std::vector<VertexElement>& elements, std::shared_ptr<SoftVertexDeclaration>& declaration);

    // System memory to a default-pool surface of the same format.
    Result UpdateSurface(const SoftSurface& source, const Rect* sourceRect, SoftSurface& dest, const Point* destPoint);
    // Every level the two textures have in common, system memory to default pool.
    Result UpdateTexture(const SoftTexture& source, SoftTexture& dest);
    // A render target to a system-memory surface of the same size and format.
    Result GetRenderTargetData(const SoftSurface& renderTarget, SoftSurface& dest);

    Result GetRenderTarget(int index, std::shared_ptr<SoftSurface>& surface) const;
    // Also sets the viewport to the whole target.
    Result SetRenderTarget(int index, std::shared_ptr<SoftSurface> surface);

    Result SetRenderState(RenderState state, uint32_t value);
    Result GetRenderState(RenderState state, uint32_t& value) const;
    Result SetSamplerState(int sampler, SamplerState state, uint32_t value);
    Result GetSamplerState(int sampler, SamplerState state, uint32_t& value) const;
    Result SetTextureStageState(int stage, TextureStageState state, uint32_t value);
    Result GetTextureStageState(int stage, TextureStageState state, uint32_t& value) const;

    template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
    Result SetRenderState(RenderState state, Enum value)
    {
        return SetRenderState(state, static_cast<uint32_t>(value));
    }
    template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
    Result SetSamplerState(int sampler, SamplerState state, Enum value)
    {
        return SetSamplerState(sampler, state, static_cast<uint32_t>(value));
    }
    template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
    Result SetTextureStageState(int stage, TextureStageState state, Enum value)
    {
        return SetTextureStageState(stage, state, static_cast<uint32_t>(value));
    }

    Result SetTexture(int stage, std::shared_ptr<SoftTexture> texture);
    Result SetTransform(TransformState state, const Matrix& matrix);
    Result GetTransform(TransformState state, Matrix& matrix) const;
    Result SetViewport(const Viewport& viewport);
    Result GetViewport(Viewport& viewport) const;
    Result SetScissorRect(const Rect& rect);

    Result SetVertexDeclaration(std::shared_ptr<SoftVertexDeclaration> declaration);
    // Replaces the declaration with a flexible vertex format.
    Result SetFVF(uint32_t vertexFormat);
    // The device runs no shaders: only "none" can be set.
    Result SetVertexShader(std::nullptr_t) { return Result::Ok; }
    Result SetStreamSource(int stream, std::shared_ptr<SoftVertexBuffer> buffer, int offsetBytes, int strideBytes);
    Result SetIndices(std::shared_ptr<SoftIndexBuffer> buffer);

    Result DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount);
    Result DrawIndexedPrimitive(
        PrimitiveType type, int baseVertexIndex, int minIndex, int vertexCount, int startIndex, int primitiveCount);

    // The cursor shown over the presented frame, from an A8R8G8B8 surface.
    Result SetCursorProperties(int hotSpotX, int hotSpotY, const SoftSurface& image);
    // Returns whether the cursor was shown before.
    bool ShowCursor(bool show);
    bool IsCursorShown() const { return m_CursorShown; }
    Point GetCursorHotSpot() const { return m_CursorHotSpot; }
    const std::vector<uint32_t>& GetCursorPixels() const { return m_CursorPixels; }

    // Managed textures live in memory only, so there is nothing to evict.
    Result EvictManagedResources() { return Result::Ok; }

    // Threads that share large draws, the caller's included (1: draw alone).
    // The picture is the same whatever the number.
    void SetDrawingThreads(int threads);
    int GetDrawingThreads() const;

    // The last presented frame when there is no window (empty otherwise).
    const std::vector<uint32_t>& GetPresentedFrame() const { return m_PresentedFrame; }

private:
    // A new back buffer of the given size and every state at its default.
    void ApplyParameters(PresentParameters& parameters);
    void ResolveBackBufferSize(PresentParameters& parameters) const;
    void CreateBackBuffer();
    // The part of a window of that size the back buffer is scaled into: all
    // of it, or the placement's frame.
    static Rect ScaledFrame(int windowWidth, int windowHeight, const PresentPlacement* placement);
    // The back buffer scaled into the frame of the window's pixels, the rest
    // of the window black; with changed parts of the back buffer, only the
    // window pixels they reach. Answers the parts of the frame it scaled.
    std::vector<Rect> ScaleToWindow(SoftSurface& window, const Rect& frame, const std::vector<Rect>* changed);
    // Blends the cursor over the frame at the pointer; answers the pixels it
    // covered, to be put back with PutBackUnderCursor.
    struct UnderCursor {
        Rect area;
        std::vector<uint32_t> pixels;
    };
    UnderCursor DrawCursor(SoftSurface& frame) const;
    static void PutBackUnderCursor(SoftSurface& frame, const UnderCursor& under);
    // What the window shows after a present: the back buffer scaled into
    // the frame, or one to one from the window surface's own memory (where
    // the cursor's pixels are put back at once, so only its area is kept),
    // and the cursor over it.
    struct ShownPresent {
        bool scaled = false;
        Rect frame;
        int windowWidth = 0;
        int windowHeight = 0;
        UnderCursor cursor;
    };
    // Splits a draw into bands of rows across the drawing threads when it
    // covers this many pixels or more.
    template <typename Draw> void DrawInBands(const Raster::Target& target, double area, Draw draw);
    // Draws into the target, or, while a region limits drawing into it, into
    // each of the region's rectangles that meets the bounds.
    template <typename Draw> void DrawWithinRegion(const Raster::Target& target, const Rect& bounds, Draw draw);
    bool IsRegionLimited() const { return m_RegionSet && m_RenderTarget == m_BackBuffer; }
    void SetDefaultStates();
    Raster::PixelSetup MakePixelSetup() const;
    Raster::Target MakeTarget() const;
    Result TransformVertices(int first, int count);
    void DrawTransformed(PrimitiveType type, const std::vector<uint32_t>& indices);
    void DrawTriangles(const Raster::Target& target, const Raster::PixelSetup& setup) const;
    bool IsCulled(const Raster::ScreenVertex& a, const Raster::ScreenVertex& b, const Raster::ScreenVertex& c) const;

    Capabilities m_Caps;
    DisplayMode m_Desktop;
    PresentParameters m_Parameters;
    std::shared_ptr<SoftDeviceStatus> m_Status;
    std::shared_ptr<SoftSurface> m_BackBuffer;
    std::shared_ptr<SoftSurface> m_RenderTarget;

    std::array<uint32_t, size_t(RenderState::Count)> m_RenderStates {};
    std::array<uint32_t, size_t(SamplerState::Count)> m_SamplerStates {};
    std::array<uint32_t, size_t(TextureStageState::Count)> m_StageStates {};
    std::array<Matrix, size_t(TransformState::Count)> m_Transforms;
    std::shared_ptr<SoftTexture> m_Texture;
    Viewport m_Viewport;
    Rect m_Scissor;
    bool m_InScene = false;
    std::vector<Rect> m_Region;
    bool m_RegionSet = false;

    std::shared_ptr<SoftVertexDeclaration> m_Declaration;
    uint32_t m_VertexFormat = 0;
    std::shared_ptr<SoftVertexBuffer> m_Stream;
    int m_StreamOffset = 0;
    int m_StreamStride = 0;
    std::shared_ptr<SoftIndexBuffer> m_Indices;
    std::vector<Raster::ScreenVertex> m_Transformed;
    std::vector<uint32_t> m_Assembled;
    std::vector<uint32_t> m_IndexScratch;

    Point m_CursorHotSpot;
    int m_CursorWidth = 0;
    int m_CursorHeight = 0;
    std::vector<uint32_t> m_CursorPixels;
    bool m_CursorShown = false;

    std::vector<uint32_t> m_PresentedFrame;
    // Empty when the window may show anything else.
    std::optional<ShownPresent> m_Shown;
    std::unique_ptr<SoftWorkers> m_Workers;
};

} // namespace Qor2::Platform
