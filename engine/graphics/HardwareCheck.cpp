/*
 * Decides whether graphics can run here, by going from cheap questions to a real trial: a display
 * driver, the adapters, a device on one of them, then a small render with read-back. Run takes
 * these in order and stops at the first failure with a message box. CheckDevice leaves the device
 * and capabilities of the chosen adapter in members, and CheckRendering depends on that device.
 * Both return 0 for success or a number that is appended to the short code in the message.
 */
#include "engine/graphics/HardwareCheck.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/PlatformHelpers.h"
#include "platform/SoftDevice.h"
#include "platform/SoftDirect.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qor2::Platform;

namespace {

// The trial uses the smallest size an adapter must support, which ExamineAdapter has confirmed by
// then.
constexpr int32_t kTestSize = HardwareCheck::kMinTextureSize;

// The levels an adapter reaches in CheckDevice and the result each one gives
// when no adapter gets further.
enum DeviceLevel : int32_t {
    // The order carries meaning: CheckDevice keeps the highest level reached, and the value
    // indexes kResultOfLevel. A new level needs its place here and an entry there.
    kNoAdapter,
    kNoCaps,
    kNo32BitMode,
    kTexturesTooSmall,
    kNoDevice,
    kNoRenderTargetFormat,
    kUsable,
};
// Indexed by level, and not rising throughout: kNoDevice (4) gives 8 while kNoRenderTargetFormat
// (5) gives 7. kUsable has no entry and must be ruled out before the lookup.
constexpr int32_t kResultOfLevel[] = { 3, 4, 5, 6, 8, 7 };

// Field order and sizes must match the vertex format flags in CheckRendering, because the device
// reads these bytes directly.
struct TransformedVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(TransformedVertex) == 28, "the test quad's vertices are 28 bytes");

} // namespace

HardwareCheck::HardwareCheck(const boost::shared_ptr<Qor2::BasicProperties>& constants)
    : m_Constants(constants)
{
}

HardwareCheck::~HardwareCheck()
{
    // The device goes before the object that created it.
    m_Device.reset();
    m_Direct.reset();
}

// Takes ownership of the adapters and has to come before Run to have effect. Passing null returns
// to the adapters of the real displays.
void HardwareCheck::UseAdapters(std::unique_ptr<SoftDirect> direct)
{
    m_Direct = std::move(direct);
    m_DirectGiven = m_Direct != nullptr;
}

bool HardwareCheck::Run()
{
    if (!HasDisplayDriver()) {
        // A negative number leaves the code bare, here "ND".
        ShowError("CTEXT_ERROR_NO_DRIVER", "ND", -1);
        return false;
    }
    if (!m_Direct)
        m_Direct = SoftDirect::CreateFromDisplays();
    if (!m_Direct) {
        ShowError("CTEXT_ERROR_WRONG_DIRECTX", "DX", -1);
        return false;
    }
    const int32_t device = CheckDevice();
    if (device != 0) {
        ShowError("CTEXT_ERROR_NO_HARDWARESUPPORT", "HS", device);
        return false;
    }
    const int32_t rendering = CheckRendering();
    if (rendering != 0) {
        ShowError("CTEXT_ERROR_WRONG_DRIVER", "WD", rendering);
        return false;
    }
    return true;
}

// A desktop whose size can be read; SDL's dummy driver counts as one. Given
// adapters stand for a desktop of their own.
bool HardwareCheck::HasDisplayDriver()
{
    if (m_DirectGiven) {
        AdapterIdentifier identifier;
        // An empty adapter list passes here on purpose of the later step: CheckDevice then reports
        // it as "HS3" instead of a missing driver.
        return m_Direct->GetAdapterCount() == 0
            || (Succeeded(m_Direct->GetAdapterIdentifier(0, 0, identifier)) && identifier.deviceName != "framebuf");
    }
    int32_t width = 0;
    int32_t height = 0;
    return GetDesktopSize(width, height);
}

std::string HardwareCheck::FormatError(const std::string& key, const std::string& code, int32_t number) const
{
    std::string codeText = code;
    // Code "HS" with number 5 becomes "HS5".
    if (number >= 0)
        codeText += std::to_string(number);
    const std::string text = m_Constants->GetString(key);
    const std::string help = m_Constants->GetString("CTEXT_ERROR_HELP");
    char message[1024];
    // Text beyond the buffer is cut off at 1023 characters, still terminated.
    std::snprintf(message, sizeof message, "%s\n\n%s %s", text.c_str(), help.c_str(), codeText.c_str());
    return message;
}

void HardwareCheck::ShowError(const std::string& key, const std::string& code, int32_t number)
{
    // Must come before FormatError, which uses m_Constants without a test.
    if (!m_Constants) {
        Qor2::DebugPrintf("The graphics check failed at %s; there are no texts to show.\n", code.c_str());
        return;
    }
    Qor2::ShowMessageBox(FormatError(key, code, number), m_Constants->GetString("CTEXT_ERROR"));
}

bool HardwareCheck::HasMinTextureSize() const
{
    // Reads the capabilities of the adapter examined last, so GetDeviceCaps must have succeeded
    // first.
    return m_Caps.maxTextureWidth >= kMinTextureSize && m_Caps.maxTextureHeight >= kMinTextureSize;
}

bool HardwareCheck::Has32BitDisplayMode(int32_t adapter) const
{
    // Counts across all three formats, so the limit applies to the adapter as a whole and a long
    // first list leaves fewer tries for the next.
    int32_t seen = 0;
    for (const Format format : { Format::X8R8G8B8, Format::A8R8G8B8, Format::R5G6B5 }) {
        const int32_t count = m_Direct->GetAdapterModeCount(adapter, format);
        for (int32_t i = 0; i < count && seen < kMaxModesExamined; ++i, ++seen) {
            DisplayMode mode;
            if (Succeeded(m_Direct->EnumAdapterModes(adapter, format, i, mode)) && BitsPerPixel(mode.format) == 32)
                return true;
        }
    }
    return false;
}

// Returns the level of the first check that fails, so the checks must stay in the order of
// DeviceLevel. Each call overwrites m_Caps and may replace m_Device.
int32_t HardwareCheck::ExamineAdapter(int32_t adapter)
{
    if (!Succeeded(m_Direct->GetDeviceCaps(adapter, m_Caps)))
        return kNoCaps;
    if (!Has32BitDisplayMode(adapter))
        return kNo32BitMode;
    if (!HasMinTextureSize())
        return kTexturesTooSmall;
    DisplayMode desktop;
    if (!Succeeded(m_Direct->GetAdapterDisplayMode(adapter, desktop)))
        return kNoDevice;
    // No window: the device keeps its frames in memory.
    PresentParameters parameters;
    parameters.backBufferFormat = desktop.format;
    parameters.backBufferCount = 1;
    parameters.swapEffect = SwapEffect::Discard;
    parameters.windowed = true;
    if (!Succeeded(m_Direct->CreateDevice(adapter, 0, CreateFlags::SoftwareVertexProcessing, parameters, m_Device))
        || !m_Device) {
        // Also covers a call that reports success but hands back no device.
        m_Device.reset();
        return kNoDevice;
    }
    // Asks for the format in which CheckRendering creates its render target.
    if (!Succeeded(m_Direct->CheckDeviceFormat(
            adapter, desktop.format, Usage::RenderTarget, ResourceType::Texture, Format::A8R8G8B8)))
        return kNoRenderTargetFormat;
    return kUsable;
}

int32_t HardwareCheck::CheckDevice()
{
    if (!m_Direct)
        return 2;
    int32_t level = kNoAdapter;
    for (int32_t adapter = 0; adapter < m_Direct->GetAdapterCount(); ++adapter) {
        const int32_t reached = ExamineAdapter(adapter);
        // The message describes the adapter that got furthest: if one stops at kTexturesTooSmall
        // (3) and the next at kNo32BitMode (2), level stays 3 and the result is 6.
        level = std::max(level, reached);
        if (reached == kUsable) {
            m_ChosenAdapter = adapter;
            // Stopping here keeps m_Device and m_Caps those of the chosen adapter; examining
            // another would overwrite them.
            break;
        }
    }
    if (level != kUsable)
        return kResultOfLevel[level];
    m_Device->SetRenderState(RenderState::Lighting, 0u);
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    // Ordinary translucency: the source weighted by its alpha plus the target weighted by the
    // remainder.
    m_Device->SetRenderState(RenderState::SrcBlend, BlendFactor::SourceAlpha);
    m_Device->SetRenderState(RenderState::DestBlend, BlendFactor::InvSourceAlpha);
    m_Device->SetSamplerState(0, SamplerState::MinFilter, TextureFilter::Linear);
    m_Device->SetSamplerState(0, SamplerState::MagFilter, TextureFilter::Linear);
    m_Device->SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
    m_Device->SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
    m_Device->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
    if (!Succeeded(m_Device->Clear(0, nullptr, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000u, 1.0f, 0)))
        return 9;
    // No shader selects the fixed-function pipeline, which the states above configure.
    m_Device->SetVertexShader(nullptr);
    return 0;
}

void HardwareCheck::SetTestProjection(float width, float height)
{
    const Matrix identity = Matrix::Identity();
    m_Device->SetTransform(TransformState::World, identity);
    m_Device->SetTransform(TransformState::View, identity);
    Matrix projection;
    projection.m[0][0] = 2.0f / width;
    projection.m[1][1] = 2.0f / height;
    // Depth becomes z / 12 + 1 / 6, so z from -2 to 10 fills the range 0 to 1.
    projection.m[2][2] = 1.0f / 12.0f;
    projection.m[3][2] = 1.0f / 6.0f;
    projection.m[3][3] = 1.0f;
    m_Device->SetTransform(TransformState::Projection, projection);
}

bool HardwareCheck::Passed(int32_t, Result result) const
{
    return Succeeded(result);
}

// Returns the number of the step that failed. Data goes from system memory to the render target, a
// managed texture is drawn over it, and the result is read back. The calls' results decide; pixel
// values are not compared.
int32_t HardwareCheck::CheckRendering()
{
    if (!m_Device)
        return 1;
    SetTestProjection(static_cast<float>(kTestSize), static_cast<float>(kTestSize));
    std::shared_ptr<SoftTexture> target;
    if (!Passed(1,
            m_Device->CreateTexture(
                kTestSize, kTestSize, 0, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, target)))
        return 1;
    std::shared_ptr<SoftSurface> targetSurface;
    if (!Passed(2, target->GetSurfaceLevel(0, targetSurface)))
        return 2;
    std::shared_ptr<SoftTexture> system;
    // Serves twice, as the source of UpdateTexture and as the destination of the read-back. Both
    // want system memory and the target's size and format.
    if (!Passed(3, m_Device->CreateTexture(kTestSize, kTestSize, 0, 0, Format::A8R8G8B8, Pool::SystemMemory, system)))
        return 3;
    std::shared_ptr<SoftSurface> systemSurface;
    system->GetSurfaceLevel(0, systemSurface);

    LockedRect locked;
    if (!Passed(5, system->LockRect(0, locked, nullptr, 0)))
        return 5;
    if (!Passed(6, system->UnlockRect(0)))
        return 6;
    // UpdateTexture copies dirty regions, so the whole texture is marked to make the copy a full
    // one.
    system->AddDirtyRect(nullptr);
    if (!Passed(7, m_Device->UpdateTexture(*system, *target)))
        return 7;

    std::shared_ptr<SoftTexture> managed;
    if (!Passed(8, m_Device->CreateTexture(kTestSize, kTestSize, 0, 0, Format::A8R8G8B8, Pool::Managed, managed)))
        return 8;
    if (!Passed(9, managed->LockRect(0, locked, nullptr, 0)))
        return 9;
    if (!Passed(10, managed->UnlockRect(0)))
        return 10;
    managed->AddDirtyRect(nullptr);

    // Pixel centres lie on whole coordinates, so the quad runs from -0.5 to size - 0.5 to cover
    // each pixel exactly; a size of 256 would end at 255.5.
    const float far = static_cast<float>(kTestSize) - 0.5f;
    // Already in screen coordinates and in strip order: top left, top right, bottom left, bottom
    // right. The translucent white makes the draw use blending.
    const TransformedVertex quad[4] = {
        { -0.5f, -0.5f, 0.0f, 1.0f, 0xAAFFFFFFu, 0.0f, 0.0f },
        { far, -0.5f, 0.0f, 1.0f, 0xAAFFFFFFu, 1.0f, 0.0f },
        { -0.5f, far, 0.0f, 1.0f, 0xAAFFFFFFu, 0.0f, 1.0f },
        { far, far, 0.0f, 1.0f, 0xAAFFFFFFu, 1.0f, 1.0f },
    };
    const uint32_t vertexFormat = VertexFormat::XyzRhw | VertexFormat::Diffuse | VertexFormat::Tex1;
    std::shared_ptr<SoftVertexBuffer> buffer;
    if (Succeeded(m_Device->CreateVertexBuffer(
            sizeof quad, Usage::Dynamic | Usage::WriteOnly, vertexFormat, Pool::Default, buffer))) {
        void* data = nullptr;
        if (Succeeded(buffer->Lock(0, 0, data, 0))) {
            std::memcpy(data, quad, sizeof quad);
            buffer->Unlock();
        }
        // Remembered so that the device gets its own target back after the draw.
        std::shared_ptr<SoftSurface> previous;
        m_Device->GetRenderTarget(0, previous);
        m_Device->SetRenderTarget(0, targetSurface);
        m_Device->SetFVF(vertexFormat);
        m_Device->SetStreamSource(0, buffer, 0, static_cast<int>(sizeof(TransformedVertex)));
        m_Device->SetTexture(0, managed);
        m_Device->BeginScene();
        // Four strip vertices make two triangles.
        m_Device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
        m_Device->EndScene();
        // Unbinds the test's texture and buffer, so the device no longer refers to them when the
        // locals go away.
        m_Device->SetTexture(0, nullptr);
        m_Device->SetStreamSource(0, nullptr, 0, 0);
        m_Device->SetRenderTarget(0, previous);
    }

    target->AddDirtyRect(nullptr);
    // Copying back to system memory needs the drawing finished, so this step tests the path as a
    // whole.
    if (!Passed(11, m_Device->GetRenderTargetData(*targetSurface, *systemSurface)))
        return 11;
    return 0;
}
