#pragma once
#include "engine/graphics/DisplayFitting.h"
#include "engine/graphics/DisplayMode.h"
#include "engine/graphics/Point.h"
#include "engine/graphics/Renderer.h"
#include "platform/SoftDeviceTypes.h"

#include <memory>

namespace Qor2 {

namespace Platform {
class SoftDevice;
class SoftDirect;
class SoftTexture;
} // namespace Platform

class ImageDataD3D;
class MessageSender;
class VertexDeclarationD3D;

// Id of the message sent after every presented frame (no payload).
constexpr int32_t MSG_FRAME_PRESENTED = 1794;

// The Direct3D back end of the renderer, over the platform's software
// graphics device. In full screen it picks a display mode (normally the
// desktop's own) and fits the game into it, scaled and centred between black
// bars; the window maps mouse positions back with the same scale and offset.
// The frame is drawn at the game's own size in a window and in full screen
// alike, and scaled once, when it is presented.
class RendererD3D : public Renderer {
public:
    RendererD3D(const boost::shared_ptr<ImageManager>& imageManager, const boost::weak_ptr<GameWindow>& window,
        const boost::shared_ptr<MessageSender>& messageSender);
    ~RendererD3D() override;

    // Adapters to use in place of the desktop's displays (machines without a
    // display, tests); before Initialize.
    void UseAdapters(std::unique_ptr<Platform::SoftDirect> direct);

    int32_t Initialize() override;
    int32_t ResetDevice() override;
    void SetProjectionSize(float width, float height) override;
    void ResetProjection() override;
    void BeginFrame() override;
    // Bars, cursor and the end of the scene; false when the device was
    // found lost (it is reset at once).
    bool EndFrame() override;
    void Present() override;
    void RestoreDevice() override { ResetDevice(); }
    bool IsDeviceLost() override { return m_DeviceLost; }
    bool CheckDeviceLost() override;
    void SetDeviceLost() override { m_DeviceLost = true; }
    void ApplyBlendMode(int32_t mode) override;
    void SetBlendingEnabled(bool enabled) override;
    void SetRenderTarget(const boost::shared_ptr<iRenderTarget>& target) override;
    void SetTexture(const boost::shared_ptr<ImageData>& texture) override;
    void Clear(const Color& color) override;
    void DrawSlice(const VertexBufferSlice& slice) override;
    boost::shared_ptr<ImageData> CreateImageData(
        const std::string& name, int32_t width, int32_t height, bool clear) override;
    boost::shared_ptr<ImageData> CreateRenderImageData(
        const std::string& name, int32_t width, int32_t height, bool hasAlpha, bool clear) override;
    boost::shared_ptr<iRenderTarget> CreateBackBufferTarget() override;
    void EvictManagedResources() override;
    // The frame is drawn at the target's own size and scaled only when it is
    // presented, so a picture over the whole target hides every pixel.
    bool MayLeaveOutHiddenClears() const override { return true; }
    // The software device's back buffer is memory of its own that presenting
    // leaves as it is.
    bool KeepsFramePixels() const override { return m_Device != nullptr; }
    // The window's active custom cursor becomes the device's cursor.
    void ApplyCustomCursor() override;
    // The projection of the back buffer, the game's own size.
    void UpdateProjection();

    static bool SelectBestMode(
        const DisplayModeVector& modes, const DisplayMode& wanted, const DisplayMode* reference, DisplayMode& best)
    {
        return Qor2::SelectBestMode(modes, wanted, reference, best);
    }
    // Picks adapter and mode and sets the fit of the renderer and the window;
    // 0 or an error code from 7 to 11.
    int32_t ChooseDisplayMode();

    // Windowed when there is no window, it is not in full screen, or it is
    // minimised in full screen.
    bool UseWindowedMode() const;
    // The game's size, in a window and in full screen alike.
    int32_t GetBackBufferWidth() const;
    int32_t GetBackBufferHeight() const;
    // In full screen: the chosen mode's screen, the game's frame on it
    // between the bars.
    Platform::PresentPlacement GetPresentPlacement() const;

    const std::shared_ptr<Platform::SoftDevice>& GetDevice() const { return m_Device; }
    const DisplayMode& GetChosenMode() const { return m_ChosenMode; }
    const Point_t<float>& GetProjectionScale() const { return m_Fit.scale; }
    const Point_t<float>& GetProjectionOffset() const { return m_Fit.offset; }
    const Platform::Matrix& GetProjectionMatrix() const { return m_Projection; }

    // Orthographic projection of width x height target units, shifted by the offset.
    static Platform::Matrix MakeOrthographic(float width, float height, float offsetX, float offsetY);

protected:
    void LimitDrawing(const std::vector<Platform::Rect>* rects) override;

private:
    // What the texture stage combines: 0 alpha from the texture only, 1 the
    // texture modulated, 2 no texture.
    enum eStageSetup : int32_t { STAGE_ALPHA_ONLY = 0, STAGE_MODULATE = 1, STAGE_NO_TEXTURE = 2 };

    int32_t BuildPresentParameters();
    void SetDefaultStates();
    void CreateDeviceResources();
    void ReleaseDeviceResources();
    void SetTextureStages(const ImageData* texture);
    void WriteStageSetup(int32_t setup, bool force);
    void SetBlendState(Platform::RenderState state, Platform::BlendFactor factor, Platform::BlendFactor& cached);
    void SetSeparateAlphaState(bool on);
    void ShowCustomCursor();
    uint32_t NativeWindowId() const;
    boost::shared_ptr<RendererD3D> GetSelf();

    boost::shared_ptr<MessageSender> m_MessageSender;
    std::unique_ptr<Platform::SoftDirect> m_Direct;
    std::shared_ptr<Platform::SoftDevice> m_Device;
    Platform::PresentParameters m_PresentParameters;
    Platform::Capabilities m_Caps;
    DisplayMode m_ChosenMode;
    DisplayFit m_Fit;
    Platform::Matrix m_Projection;
    Platform::Matrix m_Identity;
    bool m_DeviceLost = false;
    std::unique_ptr<VertexDeclarationD3D> m_VertexDeclaration;
    std::shared_ptr<Platform::SoftTexture> m_BoundTexture;
    // The renderer's current texture as our own kind, or null: slice after
    // slice sets the same one, and the cast need not be made again.
    ImageDataD3D* m_CurrentTextureD3D = nullptr;

    // The device states as last written, so that each is written only on a change.
    Platform::BlendFactor m_SourceBlend = Platform::BlendFactor::SourceAlpha;
    Platform::BlendFactor m_DestBlend = Platform::BlendFactor::InvSourceAlpha;
    Platform::BlendFactor m_SourceBlendAlpha = Platform::BlendFactor::SourceAlpha;
    bool m_SeparateAlpha = false;
    int32_t m_StageSetup = STAGE_MODULATE;
    bool m_AlphaBlending = true;
};

} // namespace Qor2
