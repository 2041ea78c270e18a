#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

// Values shared by the software graphics device and its resources. The device
// stands in for a hardware 3D device: its calls answer with a Result, states are
// set by name with 32-bit values, and resources live in pools.
namespace Qor2::Platform {

enum class Result {
    Ok,
    Failed,
    InvalidCall,
    NotAvailable,
    OutOfVideoMemory,
    DeviceLost, // lost and not yet ready for Reset
    DeviceNotReset, // lost, Reset may be called now
};

inline bool Succeeded(Result result)
{
    return result == Result::Ok;
}

enum class Format : uint32_t {
    Unknown,
    A8R8G8B8, // 32-bit words: blue in the lowest byte, alpha in the highest
    X8R8G8B8, // as A8R8G8B8 with the alpha byte unused (reads as opaque)
    R5G6B5, // only ever reported for display modes
    Index16,
    Index32,
};

// Bits a pixel of the format takes in memory (32 for both 4-byte formats).
int BitsPerPixel(Format format);

enum class Pool : uint32_t { Default, Managed, SystemMemory };

namespace Usage {
constexpr uint32_t RenderTarget = 0x1;
constexpr uint32_t WriteOnly = 0x8;
constexpr uint32_t SoftwareProcessing = 0x10;
constexpr uint32_t Dynamic = 0x200;
} // namespace Usage

namespace LockFlags {
constexpr uint32_t ReadOnly = 0x10;
constexpr uint32_t Discard = 0x2000;
constexpr uint32_t NoOverwrite = 0x1000;
} // namespace LockFlags

namespace ClearFlags {
constexpr uint32_t Target = 0x1;
constexpr uint32_t ZBuffer = 0x2;
constexpr uint32_t Stencil = 0x4;
} // namespace ClearFlags

namespace CreateFlags {
constexpr uint32_t SoftwareVertexProcessing = 0x20;
constexpr uint32_t HardwareVertexProcessing = 0x40;
constexpr uint32_t Multithreaded = 0x4;
} // namespace CreateFlags

enum class ResourceType : uint32_t { Surface, Texture, VertexBuffer, IndexBuffer };

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

struct LockedRect {
    int pitch = 0; // bytes from one row to the next
    void* bits = nullptr;
};

struct SurfaceDescription {
    Format format = Format::Unknown;
    Pool pool = Pool::Default;
    uint32_t usage = 0;
    int width = 0;
    int height = 0;
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    Format format = Format::Unknown;
};

namespace TextureCaps {
constexpr uint32_t PowerOfTwo = 0x2;
constexpr uint32_t SquareOnly = 0x20;
} // namespace TextureCaps

namespace MiscCaps {
constexpr uint32_t SeparateAlphaBlend = 0x20000;
} // namespace MiscCaps

namespace DeviceCaps {
constexpr uint32_t HardwareTransformAndLight = 0x10000;
} // namespace DeviceCaps

struct Capabilities {
    int maxTextureWidth = 4096;
    int maxTextureHeight = 4096;
    uint32_t textureCaps = 0;
    uint32_t miscCaps = MiscCaps::SeparateAlphaBlend;
    uint32_t deviceCaps = DeviceCaps::HardwareTransformAndLight;
};

struct AdapterIdentifier {
    std::string driver;
    std::string description;
    std::string deviceName;
};

enum class SwapEffect : uint32_t { Discard = 1, Flip = 2, Copy = 3 };

enum class PresentInterval : uint32_t { Default, One, Immediate };

// Window 0 means no window: the frame stays in memory.
struct PresentParameters {
    int backBufferWidth = 0; // 0: the window's client size
    int backBufferHeight = 0;
    Format backBufferFormat = Format::X8R8G8B8;
    int backBufferCount = 1;
    SwapEffect swapEffect = SwapEffect::Discard;
    uint32_t deviceWindow = 0; // the window's id
    bool windowed = true;
    PresentInterval interval = PresentInterval::Default;
};

// Where Present puts the back buffer on a screen of screenWidth x
// screenHeight pixels: scaled with linear filtering into `frame`, every
// other pixel black. The screen fills the window.
struct PresentPlacement {
    Rect frame;
    int screenWidth = 0;
    int screenHeight = 0;
};

enum class RenderState : uint32_t {
    Lighting,
    CullMode,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    BlendOp,
    SeparateAlphaBlendEnable,
    SrcBlendAlpha,
    DestBlendAlpha,
    BlendOpAlpha,
    ScissorTestEnable,
    Count
};

enum class BlendFactor : uint32_t {
    Zero = 1,
    One,
    SourceColor,
    InvSourceColor,
    SourceAlpha,
    InvSourceAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
};

enum class BlendOp : uint32_t { Add = 1, Subtract, ReverseSubtract, Min, Max };

enum class CullMode : uint32_t { None = 1, Clockwise, CounterClockwise };

enum class SamplerState : uint32_t { AddressU, AddressV, MagFilter, MinFilter, MipFilter, Count };

enum class TextureAddress : uint32_t { Wrap = 1, Clamp = 3 };

enum class TextureFilter : uint32_t { None, Point, Linear };

enum class TextureStageState : uint32_t { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, Count };

enum class TextureOp : uint32_t { Disable = 1, SelectArg1, SelectArg2, Modulate };

enum class TextureArg : uint32_t { Diffuse, Current, Texture };

enum class TransformState : uint32_t { World, View, Projection, Count };

// Row vectors: a point p becomes p * m.
struct Matrix {
    float m[4][4] = {};
    static Matrix Identity();
};

enum class PrimitiveType : uint32_t { LineList = 2, LineStrip, TriangleList, TriangleStrip, TriangleFan };

enum class DeclType : uint32_t { Float2 = 1, Float3, Float4, Color = 4 };

enum class DeclUsage : uint32_t { Position, Color, TexCoord, PositionTransformed };

enum class DeclMethod : uint32_t { Default };

struct VertexElement {
    uint16_t stream = 0;
    uint16_t offset = 0;
    DeclType type = DeclType::Float3;
    DeclMethod method = DeclMethod::Default;
    DeclUsage usage = DeclUsage::Position;
    uint8_t usageIndex = 0;
};

// Fixed-function vertex formats: what a flexible vertex format may hold.
namespace VertexFormat {
constexpr uint32_t Xyz = 0x002;
constexpr uint32_t XyzRhw = 0x004;
constexpr uint32_t Diffuse = 0x040;
constexpr uint32_t Tex1 = 0x100;
} // namespace VertexFormat

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace Qor2::Platform
