/*
 * Runs the renderer on a Direct3D 9 style device. Initialize picks a display mode, reads the
 * device's capabilities, builds the present parameters and creates the device, then sets its
 * states, projection and resources. ResetDevice releases everything tied to the device and repeats
 * the later steps, so m_ChosenMode, m_Fit and m_PresentParameters always pass from mode choice to
 * parameters to projection and back buffer. Each frame goes from BeginFrame to EndFrame, which
 * also notices a lost device and resets it, and then to Present. Without a device the frame and
 * projection methods do nothing.
 */
#include "engine/graphics/RendererD3D.h"

#include "engine/core/Message.h"
#include "engine/core/MessageSender.h"
#include "engine/graphics/BatchBuffersD3D.h"
#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/ImageManager.h"
#include "platform/SoftDevice.h"
#include "platform/SoftDirect.h"

namespace Qor2 {

RendererD3D::RendererD3D(const boost::shared_ptr<ImageManager>& imageManager, const boost::weak_ptr<GameWindow>& window,
    const boost::shared_ptr<MessageSender>& messageSender)
    : Renderer(imageManager, window)
    , m_MessageSender(messageSender)
    , m_Identity(Platform::Matrix::Identity())
{
}

// Device objects go first, then the images, the renderer's shared pointers, the device and last
// the adapter interface that made it. GetSelf cannot be used from here, because the last shared
// pointer to this object is already gone.
RendererD3D::~RendererD3D()
{
    ReleaseDeviceResources();
    if (GetImageManager())
        GetImageManager()->ReleaseAll();
    Release();
    m_Device.reset();
    m_Direct.reset();
}

// Takes ownership. To have an effect on the choice of adapter it must come before Initialize,
// which makes its own from the displays only when none is set.
void RendererD3D::UseAdapters(std::unique_ptr<Platform::SoftDirect> direct)
{
    m_Direct = std::move(direct);
}

// Works only while a shared pointer owns the renderer; shared_from_this throws otherwise.
// Initialize and ResetDevice reach it through CreateDeviceResources, so neither may run from the
// constructor.
boost::shared_ptr<RendererD3D> RendererD3D::GetSelf()
{
    return boost::static_pointer_cast<RendererD3D>(shared_from_this());
}

// Returns 0 when the window is gone, which BuildPresentParameters turns into
// RENDERER_ERROR_NO_WINDOW.
uint32_t RendererD3D::NativeWindowId() const
{
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    return window ? window->GetNativeWindowId() : 0;
}

int32_t RendererD3D::Initialize()
{
    if (!m_Direct)
        m_Direct = Platform::SoftDirect::CreateFromDisplays();
    if (!m_Direct)
        return RENDERER_ERROR_NO_OBJECT;
    const int32_t chosen = ChooseDisplayMode();
    if (chosen != RENDERER_ERROR_NONE)
        return chosen;
    Platform::AdapterIdentifier identifier;
    if (!Platform::Succeeded(m_Direct->GetAdapterIdentifier(m_ChosenMode.adapter, 0, identifier)))
        return RENDERER_ERROR_NO_ADAPTER_ID;
    if (!Platform::Succeeded(m_Direct->GetDeviceCaps(m_ChosenMode.adapter, m_Caps)))
        return RENDERER_ERROR_NO_FITTING_MODE;
    // The largest texture stays the renderer's fixed 1024: data is made for it.
    SetTextureCapabilities((m_Caps.textureCaps & Platform::TextureCaps::PowerOfTwo) != 0,
        (m_Caps.textureCaps & Platform::TextureCaps::SquareOnly) != 0);
    // Has to be known before SetDefaultStates, which combines it with the state read back from the
    // device.
    SetSeparateAlphaBlending((m_Caps.miscCaps & Platform::MiscCaps::SeparateAlphaBlend) != 0);
    const int32_t built = BuildPresentParameters();
    if (built != RENDERER_ERROR_NONE)
        return built;
    // CreateDeviceResources derives the same choice from the same capability bit for the vertex
    // buffer; the two must agree.
    const bool hardware = (m_Caps.deviceCaps & Platform::DeviceCaps::HardwareTransformAndLight) != 0;
    const uint32_t behaviour = Platform::CreateFlags::Multithreaded
        | (hardware ? Platform::CreateFlags::HardwareVertexProcessing
                    : Platform::CreateFlags::SoftwareVertexProcessing);
    if (!Platform::Succeeded(
            m_Direct->CreateDevice(m_ChosenMode.adapter, NativeWindowId(), behaviour, m_PresentParameters, m_Device))) {
        // The other methods take a null m_Device as the sign that there is no device to use.
        m_Device.reset();
        return RENDERER_ERROR_DEVICE_CREATION;
    }
    // The states and the projection need the new device, and the projection also needs the back
    // buffer size from the present parameters.
    SetDefaultStates();
    UpdateProjection();
    CreateDeviceResources();
    ApplyCustomCursor();
    SetInitialized(true);
    return RENDERER_ERROR_NONE;
}

int32_t RendererD3D::ChooseDisplayMode()
{
    if (!m_Direct)
        return RENDERER_ERROR_NO_ADAPTERS;
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    const int32_t gameWidth = window ? window->GetWidth() : 0;
    const int32_t gameHeight = window ? window->GetHeight() : 0;
    // Worked on as a copy, so a failed choice leaves the mode in use untouched.
    DisplayMode chosen = m_ChosenMode;
    // The qualifier is needed: the member function of the same name would hide the free one.
    const int32_t code = Qor2::ChooseDisplayMode(
        *m_Direct, m_Direct->GetAdapterOfWindow(NativeWindowId()), gameWidth, gameHeight, chosen);
    if (code != RENDERER_ERROR_NONE)
        return code;
    m_ChosenMode = chosen;
    // In a window the game is shown unfitted. In full screen the fit maps the game's size onto the
    // chosen mode, and GetPresentPlacement later uses it to place the frame.
    if (UseWindowedMode())
        m_Fit = DisplayFit();
    else
        m_Fit = FitGameToMode(
            m_ChosenMode, DisplayMode(DisplayMode::kAnyFormat, gameWidth, gameHeight, m_ChosenMode.adapter));
    if (window) {
        window->SetScale(m_Fit.scale);
        window->SetOffset(m_Fit.offset);
    }
    return RENDERER_ERROR_NONE;
}

// A minimised full-screen game counts as windowed, so minimising and restoring change the answer.
// The present parameters hold the answer of their last build, which is why those messages reset
// the device.
bool RendererD3D::UseWindowedMode() const
{
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    return !window || !window->IsFullscreen() || window->IsMinimized();
}

int32_t RendererD3D::GetBackBufferWidth() const
{
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    return window ? window->GetWidth() : 0;
}

int32_t RendererD3D::GetBackBufferHeight() const
{
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    return window ? window->GetHeight() : 0;
}

Platform::PresentPlacement RendererD3D::GetPresentPlacement() const
{
    Platform::PresentPlacement placement;
    placement.screenWidth = m_ChosenMode.width;
    placement.screenHeight = m_ChosenMode.height;
    placement.frame = FittedGameArea(m_Fit, placement.screenWidth, placement.screenHeight);
    return placement;
}

int32_t RendererD3D::BuildPresentParameters()
{
    Platform::DisplayMode current;
    if (!Platform::Succeeded(m_Direct->GetAdapterDisplayMode(m_ChosenMode.adapter, current)))
        return RENDERER_ERROR_NO_DISPLAY_MODE;
    const uint32_t windowId = NativeWindowId();
    if (windowId == 0)
        return RENDERER_ERROR_NO_WINDOW;
    // Filled locally and stored at the end, so an early return leaves the last parameters in
    // place.
    Platform::PresentParameters parameters;
    parameters.backBufferWidth = GetBackBufferWidth();
    parameters.backBufferHeight = GetBackBufferHeight();
    parameters.backBufferFormat = current.format;
    parameters.backBufferCount = 1;
    parameters.swapEffect = Platform::SwapEffect::Flip;
    parameters.deviceWindow = windowId;
    parameters.windowed = UseWindowedMode();
    // Read only here, so a change of vertical sync takes effect at the next device reset.
    parameters.interval = IsVerticalSync() ? Platform::PresentInterval::One : Platform::PresentInterval::Immediate;
    m_PresentParameters = parameters;
    return RENDERER_ERROR_NONE;
}

// Runs after each creation or reset, since a Direct3D 9 reset drops all states. The blend members
// mirror what the device holds and must change together with it.
void RendererD3D::SetDefaultStates()
{
    using Platform::RenderState;
    m_SourceBlend = Platform::BlendFactor::SourceAlpha;
    m_DestBlend = Platform::BlendFactor::InvSourceAlpha;
    m_SourceBlendAlpha = Platform::BlendFactor::SourceAlpha;
    m_SeparateAlpha = false;
    m_AlphaBlending = true;
    // Direct3D 9 starts with lighting on, which would compute colours from lights instead of
    // taking the vertices' own.
    m_Device->SetRenderState(RenderState::Lighting, 0u);
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    m_Device->SetRenderState(RenderState::SrcBlend, m_SourceBlend);
    m_Device->SetRenderState(RenderState::DestBlend, m_DestBlend);
    // Blend mode 6 keeps the larger of the two alphas once separate alpha
    // blending is switched on.
    m_Device->SetRenderState(RenderState::BlendOpAlpha, Platform::BlendOp::Max);
    m_Device->SetSamplerState(0, Platform::SamplerState::MinFilter, Platform::TextureFilter::Linear);
    m_Device->SetSamplerState(0, Platform::SamplerState::MagFilter, Platform::TextureFilter::Linear);
    // With the diffuse colour as second argument, modulating multiplies the texture by the vertex
    // colour, so vertices can tint and fade a picture.
    m_Device->SetTextureStageState(0, Platform::TextureStageState::ColorArg2, Platform::TextureArg::Diffuse);
    m_Device->SetTextureStageState(0, Platform::TextureStageState::AlphaArg2, Platform::TextureArg::Diffuse);
    m_Device->SetTextureStageState(0, Platform::TextureStageState::AlphaOp, Platform::TextureOp::Modulate);
    WriteStageSetup(STAGE_MODULATE, true);
    m_Device->Clear(0, nullptr, Platform::ClearFlags::Target, 0xFF000000u, 1.0f, 0);
    // These two mirrors are read back from the device instead of assumed. Separate alpha counts as
    // on only if the device also supports it.
    uint32_t value = 0;
    m_Device->GetRenderState(RenderState::SeparateAlphaBlendEnable, value);
    m_SeparateAlpha = value == 1 && HasSeparateAlphaBlending();
    if (Platform::Succeeded(m_Device->GetRenderState(RenderState::SrcBlendAlpha, value)))
        m_SourceBlendAlpha = static_cast<Platform::BlendFactor>(value);
    // No vertex shader means the fixed pipeline, which applies the matrices given to SetTransform.
    m_Device->SetVertexShader(nullptr);
}

void RendererD3D::CreateDeviceResources()
{
    const boost::shared_ptr<RendererD3D> self = GetSelf();
    std::shared_ptr<Platform::SoftSurface> backBuffer;
    // Without a back buffer there is no default target and no default drawing context either.
    if (!Platform::Succeeded(m_Device->GetRenderTarget(0, backBuffer)) || !backBuffer) {
        SetDefaultRenderTarget({});
    } else {
        SetDefaultRenderTarget(boost::shared_ptr<BufferD3D>(new BufferD3D(
            self, m_PresentParameters.backBufferWidth, m_PresentParameters.backBufferHeight, std::move(backBuffer))));
    }

    const bool softwareProcessing = (m_Caps.deviceCaps & Platform::DeviceCaps::HardwareTransformAndLight) == 0;
    const boost::shared_ptr<VertexBufferD3D> vertices = VertexBufferD3D::Create(self, *m_Device, softwareProcessing);
    // A quad has 4 vertices and 6 indices, hence three indices for every two vertices: 40000
    // vertices need 60000.
    const boost::shared_ptr<IndexBufferD3D> indices = IndexBufferD3D::Create(*m_Device, GetVertexCapacity() * 3 / 2);
    SetBatchBuffers(vertices, indices);

    m_VertexDeclaration = VertexDeclarationD3D::Create(*m_Device);
    // The declaration, vertex stream and indices are bound here, once for each set of resources.
    // Whatever could not be created is bound as null.
    m_Device->SetVertexDeclaration(m_VertexDeclaration ? m_VertexDeclaration->GetDeclaration() : nullptr);
    m_Device->SetStreamSource(
        0, vertices ? vertices->GetDeviceBuffer() : nullptr, 0, static_cast<int32_t>(sizeof(BatchVertex)));
    m_Device->SetIndices(indices ? indices->GetDeviceBuffer() : nullptr);
}

// A Direct3D 9 reset fails while such resources are alive, so this comes before it. Surfaces and
// buffers are released explicitly because others may still hold shared pointers to their wrappers.
void RendererD3D::ReleaseDeviceResources()
{
    if (const boost::shared_ptr<iRenderTarget> target = GetDefaultRenderTarget())
        target->ReleaseDeviceSurface();
    SetDefaultRenderTarget({});
    if (GetVertexBuffer())
        GetVertexBuffer()->ReleaseDeviceBuffer();
    if (GetIndexBuffer())
        GetIndexBuffer()->ReleaseDeviceBuffer();
    SetBatchBuffers({}, {});
    if (m_VertexDeclaration)
        m_VertexDeclaration->Release();
    m_VertexDeclaration.reset();
    // A reset device forgets its target and texture, so the renderer must
    // not believe them still set.
    m_BoundTexture.reset();
    m_CurrentTextureD3D = nullptr;
    // The qualified calls run the base versions, which clear the renderer's records. The default
    // target is empty by now, so the second one also resets the projection.
    Renderer::SetTexture({});
    Renderer::SetRenderTarget({});
}

int32_t RendererD3D::ResetDevice()
{
    // Images, buffers and the back buffer's pixels are all about to go, so the next frame must be
    // drawn and presented in full.
    MarkScreenChanged();
    ForgetFramePixels();
    if (GetImageManager())
        GetImageManager()->ReleaseAll();
    ReleaseDeviceResources();
    if (!m_Device)
        return RENDERER_ERROR_NO_DEVICE;
    // DeviceLost means the device cannot be reset yet. The resources are made again and
    // m_DeviceLost stays as it was, so a loss noticed in EndFrame leads to another attempt after a
    // later frame.
    if (m_Device->TestCooperativeLevel() == Platform::Result::DeviceLost) {
        CreateDeviceResources();
        return RENDERER_ERROR_REINITIALIZATION;
    }
    // The window's size or full-screen state may be what changed, so mode, fit and parameters are
    // worked out again before the reset uses them.
    int32_t code = ChooseDisplayMode();
    if (code == RENDERER_ERROR_NONE)
        code = BuildPresentParameters();
    if (code != RENDERER_ERROR_NONE)
        return code;
    if (!Platform::Succeeded(m_Device->Reset(m_PresentParameters)))
        return RENDERER_ERROR_REINITIALIZATION;
    SetDefaultStates();
    UpdateProjection();
    CreateDeviceResources();
    ApplyCustomCursor();
    // Cleared only after a full success; CheckDeviceLost keeps reporting the loss until then.
    m_DeviceLost = false;
    return RENDERER_ERROR_NONE;
}

// Maps pixels, with y pointing down, to clip space for row vectors, the offsets shifting the
// picture in pixels. At 800x600 without offsets, (0, 0) becomes (-1, 1), (400, 300) becomes (0, 0)
// and (800, 600) becomes (1, -1). Width and height must not be zero.
Platform::Matrix RendererD3D::MakeOrthographic(float width, float height, float offsetX, float offsetY)
{
    Platform::Matrix matrix;
    matrix.m[0][0] = 2.0f / width;
    matrix.m[1][1] = -2.0f / height;
    matrix.m[2][2] = 1.0f;
    matrix.m[3][0] = 2.0f * offsetX / width - 1.0f;
    matrix.m[3][1] = -2.0f * offsetY / height + 1.0f;
    matrix.m[3][3] = 1.0f;
    return matrix;
}

// Leaves m_Projection alone, so ResetProjection can return to the back buffer's projection after
// drawing into another target.
void RendererD3D::SetProjectionSize(float width, float height)
{
    if (m_Device)
        m_Device->SetTransform(Platform::TransformState::Projection, MakeOrthographic(width, height, 0.0f, 0.0f));
}

void RendererD3D::ResetProjection()
{
    if (!m_Device)
        return;
    m_Device->SetTransform(Platform::TransformState::World, m_Identity);
    m_Device->SetTransform(Platform::TransformState::View, m_Identity);
    m_Device->SetTransform(Platform::TransformState::Projection, m_Projection);
}

// The back buffer is the game's own size also in full screen: the fit
// scales it once, when it is presented.
void RendererD3D::UpdateProjection()
{
    m_Projection = MakeOrthographic(static_cast<float>(m_PresentParameters.backBufferWidth),
        static_cast<float>(m_PresentParameters.backBufferHeight), 0.0f, 0.0f);
    ResetProjection();
}

void RendererD3D::BeginFrame()
{
    if (m_Device)
        m_Device->BeginScene();
}

bool RendererD3D::EndFrame()
{
    if (!m_Device)
        return false;
    // The cursor is drawn inside the scene, on top of the finished frame, and only into the
    // default target. The check for a target is needed because two empty pointers also compare
    // equal.
    if (!IsFrameContinuing() && GetCurrentRenderTarget() && GetCurrentRenderTarget() == GetDefaultRenderTarget())
        ShowCustomCursor();
    m_Device->EndScene();
    if (CheckDeviceLost()) {
        ResetDevice();
        // False even if the reset worked: the frame just drawn went with the old back buffer.
        return false;
    }
    return true;
}

void RendererD3D::Present()
{
    if (!m_Device)
        return;
    if (UseWindowedMode()) {
        m_Device->Present(nullptr, GetChangedSincePresent());
    } else {
        const Platform::PresentPlacement placement = GetPresentPlacement();
        m_Device->Present(&placement, GetChangedSincePresent());
    }
    // Must follow the present, because it empties the very list whose address was passed there.
    CountChangesFromPresent();
    if (m_MessageSender)
        m_MessageSender->Send(Message(MSG_FRAME_PRESENTED));
}

// Once noticed, a loss sticks and the device is not asked again until ResetDevice succeeds. Any
// result but Ok counts, including a device that is ready to be reset.
bool RendererD3D::CheckDeviceLost()
{
    if (!m_DeviceLost && m_Device)
        m_DeviceLost = m_Device->TestCooperativeLevel() != Platform::Result::Ok;
    return m_DeviceLost;
}

void RendererD3D::EvictManagedResources()
{
    if (m_Device)
        m_Device->EvictManagedResources();
}

} // namespace Qor2
