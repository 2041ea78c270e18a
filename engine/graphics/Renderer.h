#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/MessageListener.h"
#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/FrameRecord.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

struct Color;
class GameWindow;
class Graphics;
class Image;
class ImageData;
class ImageManager;
class IndexBuffer;
class iRenderTarget;
class VertexBuffer;
class VertexBufferSlice;

// Results of Renderer::Initialize; GetErrorText gives the words the player sees.
enum eRendererError : int32_t {
    RENDERER_ERROR_NONE = 0,
    RENDERER_ERROR_UNKNOWN = 1,
    RENDERER_ERROR_NO_LIBRARY = 2,
    RENDERER_ERROR_NO_WINDOW = 3,
    RENDERER_ERROR_NO_CREATE_FUNCTION = 4,
    RENDERER_ERROR_REINITIALIZATION = 5,
    RENDERER_ERROR_NO_OBJECT = 6,
    RENDERER_ERROR_NO_ADAPTERS = 7,
    RENDERER_ERROR_NO_DISPLAY_MODE = 8,
    RENDERER_ERROR_NO_ACCELERATION = 9,
    RENDERER_ERROR_TEXTURE_SIZE = 10,
    RENDERER_ERROR_NO_FITTING_MODE = 11,
    RENDERER_ERROR_NO_ADAPTER_ID = 12,
    RENDERER_ERROR_DEVICE_CREATION = 13,
    RENDERER_ERROR_NO_DEVICE = 14,
};

// The abstract device every pixel goes through. It owns the shared batch
// buffers, the back buffer with its drawing context, the current target and
// texture and the capabilities that decide texture sizes. Drawing contexts
// fill the buffers and hand the renderer one slice per draw step; the back
// ends (OpenGL, Direct3D) supply the device work.
class Renderer : public BaseObject, public iMessageListener, public boost::enable_shared_from_this<Renderer> {
public:
    Renderer(const boost::shared_ptr<ImageManager>& imageManager, const boost::weak_ptr<GameWindow>& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // An eRendererError value; 0 on success.
    virtual int32_t Initialize() = 0;
    virtual int32_t ResetDevice() = 0;
    virtual void SetProjectionSize(float width, float height) = 0;
    // The projection of the default target.
    virtual void ResetProjection() = 0;
    virtual void BeginFrame() = 0;
    virtual bool EndFrame() = 0;
    virtual void Present() { }
    virtual void RestoreDevice() = 0;
    virtual bool IsDeviceLost() = 0;
    virtual bool CheckDeviceLost() = 0;
    virtual void SetDeviceLost() = 0;
    // With a target: it becomes the default target, with a new drawing
    // context over it; an empty pointer clears both.
    virtual void SetDefaultRenderTarget(const boost::shared_ptr<iRenderTarget>& target);
    // An eBlendMode value, or the renderer-only modes 6 and 7.
    virtual void ApplyBlendMode(int32_t mode) = 0;
    virtual void SetBlendingEnabled(bool enabled) = 0;
    // The default target resets the projection; any other sets it to the
    // target's size.
    virtual void SetRenderTarget(const boost::shared_ptr<iRenderTarget>& target);
    // Stores the texture and stamps its last use with the image manager's
    // frame time. Back ends call this for every slice they draw, also when
    // the texture is current already, or an image drawn every frame would
    // look idle to the image manager.
    virtual void SetTexture(const boost::shared_ptr<ImageData>& texture);
    virtual void Clear(const Color& color) = 0;
    virtual void DrawSlice(const VertexBufferSlice& slice) = 0;
    // A texture at least as large as asked; empty when the device refuses.
    virtual boost::shared_ptr<ImageData> CreateImageData(
        const std::string& name, int32_t width, int32_t height, bool clear)
        = 0;
    // A texture that is also a render target.
    virtual boost::shared_ptr<ImageData> CreateRenderImageData(
        const std::string& name, int32_t width, int32_t height, bool hasAlpha, bool clear)
        = 0;
    virtual boost::shared_ptr<iRenderTarget> CreateBackBufferTarget() = 0;
    // Prepares the vertices a drawing context just wrote for a slice.
    virtual void DrawSliceVertices(const VertexBufferSlice&) { }
    // Whether a clear may be left out when the next step draws over the
    // whole target without blending: true for back ends whose clear and
    // pictures reach exactly the target's pixels.
    virtual bool MayLeaveOutHiddenClears() const { return false; }
    // Whether the default target still holds the last frame's pixels when
    // the next frame begins, so that only what changed needs drawing.
    virtual bool KeepsFramePixels() const { return false; }
    virtual void EvictManagedResources() { }
    virtual void ApplyCustomCursor() { }

    // Window messages: full screen changed and window restored reset the
    // device, so does minimising in full screen; a cursor change applies
    // the custom cursor. Every window message (input among them) makes the
    // next frame count as changed.
    void OnMessage(const Message& message) override;

    // With skipping on, a frame of the default target that would show what
    // is on screen already is neither drawn nor presented.
    void SetSkippingUnchangedFrames(bool on);
    bool IsSkippingUnchangedFrames() const { return m_SkippingUnchangedFrames; }
    // The next frame is drawn whatever it holds.
    void MarkScreenChanged() { m_ScreenChanged = true; }
    // Records the frame of the default target; true when skipping is on and
    // the frame shows nothing new. Otherwise, where the back end keeps its
    // pixels, plans which parts of the target the frame has to draw.
    bool IsFrameUnchanged(
        const VertexBufferSlice* slices, int32_t count, const BatchVertex* vertices, const uint16_t* indices);
    // Around drawing a frame of the default target: a planned frame draws
    // only the parts that changed; any other frame draws everything, and the
    // next plan starts from scratch.
    void BeginDefaultTargetFrame();
    void EndDefaultTargetFrame(bool drawn);
    // Pixels of the default target that frames have drawn so far: the
    // planned parts, or the whole target. Tells how much of the screen the
    // frames redraw.
    uint64_t GetDrawnPixels() const { return m_DrawnPixels; }
    // The default target's pixels no longer show the last planned frame.
    void ForgetFramePixels()
    {
        m_Damage.Forget();
        CountAllChanged();
    }
    // Stamps the texture's last use with the image manager's frame time.
    void KeepInUse(const boost::shared_ptr<ImageData>& texture) const;

    boost::shared_ptr<GameWindow> GetGameWindow() const { return m_Window.lock(); }
    bool FitsMaxTextureSize(int32_t width, int32_t height) const;
    // Grows a texture size to what the device's capabilities demand.
    void AdjustTextureSize(int32_t& width, int32_t& height) const;
    // An image of one frame over a new texture; without a texture, an image
    // without frames.
    boost::shared_ptr<Image> CreateImage(const std::string& name, int32_t width, int32_t height, bool clear);
    boost::shared_ptr<Image> CreateRenderImage(
        const std::string& name, int32_t width, int32_t height, bool hasAlpha, bool clear);
    static std::string GetErrorText(int32_t code);
    // The words for a result of this back end's Initialize.
    virtual std::string GetErrorMessage(int32_t code) const { return GetErrorText(code); }
    // Drops the buffers, the targets, the default drawing context and the
    // current texture; the application calls it at shutdown.
    void Release();

    const boost::shared_ptr<VertexBuffer>& GetVertexBuffer() const { return m_VertexBuffer; }
    const boost::shared_ptr<IndexBuffer>& GetIndexBuffer() const { return m_IndexBuffer; }
    const boost::shared_ptr<iRenderTarget>& GetDefaultRenderTarget() const { return m_DefaultRenderTarget; }
    const boost::shared_ptr<Graphics>& GetDefaultGraphics() const { return m_DefaultGraphics; }
    const boost::shared_ptr<iRenderTarget>& GetCurrentRenderTarget() const { return m_CurrentRenderTarget; }
    const boost::shared_ptr<ImageData>& GetCurrentTexture() const { return m_CurrentTexture; }
    const boost::shared_ptr<ImageManager>& GetImageManager() const { return m_ImageManager; }

    bool IsInitialized() const { return m_Initialized; }
    bool HasSeparateAlphaBlending() const { return m_SeparateAlphaBlending; }
    bool IsVerticalSync() const { return m_VerticalSync; }
    void SetVerticalSync(bool on) { m_VerticalSync = on; }
    // Set while a drawing context draws part of a frame to free the batch:
    // the cursor and the letterbox bars wait for the frame's end.
    bool IsFrameContinuing() const { return m_FrameContinuing; }
    void SetFrameContinuing(bool on) { m_FrameContinuing = on; }
    bool HasNoRenderTargets() const { return m_NoRenderTargets; }
    void SetNoRenderTargets(bool on) { m_NoRenderTargets = on; }
    bool NeedsPowerOfTwoTextures() const { return m_PowerOfTwoTextures; }
    bool NeedsSquareTextures() const { return m_SquareTextures; }
    bool IsWideScreenContent() const { return m_WideScreenContent; }
    void SetWideScreenContent(bool on) { m_WideScreenContent = on; }
    bool IsAlwaysPad() const { return m_AlwaysPad; }
    void SetAlwaysPad(bool on) { m_AlwaysPad = on; }
    int32_t GetMaxTextureWidth() const { return m_MaxTextureWidth; }
    int32_t GetMaxTextureHeight() const { return m_MaxTextureHeight; }
    // The vertices of the batch buffer a back end makes in Initialize.
    int32_t GetVertexCapacity() const { return m_VertexCapacity; }
    // Indices are 16 bits wide, so a capacity beyond kMaxVertexCapacity is
    // lowered to it (and logged); one below 4 is refused.
    void SetVertexCapacity(int32_t capacity);

    static constexpr int32_t kDefaultVertexCapacity = 40000;
    static constexpr int32_t kMaxVertexCapacity = 65535;
    static constexpr int32_t kDefaultMaxTextureSize = 1024;

protected:
    // Limits drawing into the default target to the rectangles (none: draw
    // nothing there); a null list lifts the limit. Only back ends that keep
    // their pixels are asked.
    virtual void LimitDrawing(const std::vector<Platform::Rect>*) { }
    // The parts of the default target that frames drew since the last
    // present; null when any part may have changed or the window lost its
    // picture. A back end that scales its frame into the window scales only
    // those again.
    const std::vector<Platform::Rect>* GetChangedSincePresent() const
    {
        return m_AllChangedSincePresent ? nullptr : &m_ChangedSincePresent;
    }
    // A frame went to the window: the changes are counted from there.
    void CountChangesFromPresent()
    {
        m_ChangedSincePresent.clear();
        m_AllChangedSincePresent = false;
    }
    void SetInitialized(bool initialized) { m_Initialized = initialized; }
    void SetSeparateAlphaBlending(bool supported) { m_SeparateAlphaBlending = supported; }
    void SetTextureCapabilities(bool powerOfTwo, bool square)
    {
        m_PowerOfTwoTextures = powerOfTwo;
        m_SquareTextures = square;
    }
    void SetBatchBuffers(const boost::shared_ptr<VertexBuffer>& vertices, const boost::shared_ptr<IndexBuffer>& indices)
    {
        m_VertexBuffer = vertices;
        m_IndexBuffer = indices;
    }

private:
    void CountAllChanged()
    {
        m_ChangedSincePresent.clear();
        m_AllChangedSincePresent = true;
    }

    bool m_Initialized = false;
    bool m_SeparateAlphaBlending = true;
    bool m_VerticalSync = true;
    bool m_NoRenderTargets = false;
    bool m_FrameContinuing = false;
    bool m_SkippingUnchangedFrames = false;
    bool m_ScreenChanged = true;
    FrameRecord m_LastFrame;
    FrameDamage m_Damage;
    bool m_FramePlanned = false;
    uint64_t m_DrawnPixels = 0;
    std::vector<Platform::Rect> m_ChangedSincePresent;
    bool m_AllChangedSincePresent = true;
    bool m_PowerOfTwoTextures = false;
    bool m_SquareTextures = false;
    bool m_WideScreenContent = false;
    bool m_AlwaysPad = false;
    boost::shared_ptr<iRenderTarget> m_DefaultRenderTarget;
    boost::shared_ptr<VertexBuffer> m_VertexBuffer;
    boost::shared_ptr<IndexBuffer> m_IndexBuffer;
    int32_t m_MaxTextureWidth = kDefaultMaxTextureSize;
    int32_t m_MaxTextureHeight = kDefaultMaxTextureSize;
    int32_t m_VertexCapacity = kDefaultVertexCapacity;
    boost::shared_ptr<iRenderTarget> m_CurrentRenderTarget;
    boost::shared_ptr<ImageData> m_CurrentTexture;
    boost::shared_ptr<Graphics> m_DefaultGraphics;
    boost::shared_ptr<ImageManager> m_ImageManager;
    boost::weak_ptr<GameWindow> m_Window;
};

} // namespace Qor2
