/*
 * Builds a software device without a window and gives tests a small drawing pipeline on it. SetUp
 * creates the device, one vertex and one index buffer, the vertex layout and the starting states;
 * everything else relies on it having run. Each draw refills the same two buffers from the start.
 * Blend mode, stage set-up and projection stay on the device until they are set again, so they act
 * on all later draws. Results come back through ReadTarget, which copies the current target into a
 * tightly packed array.
 */
#include "SoftDeviceFixture.h"

#include <cstdlib>
#include <cstring>

namespace SoftDeviceTesting {

// The desktop mode is also the last entry of the mode list. With a desktop of 800 by 600 the list
// therefore holds that 32-bit mode twice.
SoftAdapter MakeAdapter(int width, int height)
{
    SoftAdapter adapter;
    adapter.identifier.description = "test adapter";
    adapter.desktop = DisplayMode { width, height, 60, Format::X8R8G8B8 };
    adapter.modes = { DisplayMode { 640, 480, 60, Format::X8R8G8B8 }, DisplayMode { 800, 600, 60, Format::X8R8G8B8 },
        DisplayMode { 800, 600, 60, Format::R5G6B5 }, adapter.desktop };
    return adapter;
}

::testing::AssertionResult NearPixel(uint32_t actual, uint32_t expected, int tolerance)
{
    // Goes through all four bytes, alpha included, and stops at the first one outside the
    // tolerance.
    for (int shift = 0; shift < 32; shift += 8) {
        // The channels become int before the subtraction, since unsigned values would wrap: 0x10
        // against 0x11 has to give -1, not 4294967295.
        int difference = int(ChannelOf(actual, shift)) - int(ChannelOf(expected, shift));
        if (std::abs(difference) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel %08X, expected %08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

void SoftDeviceFixture::SetUp()
{
    m_Direct = std::make_unique<SoftDirect>(std::vector<SoftAdapter> { MakeAdapter() });
    PresentParameters parameters;
    parameters.backBufferWidth = kWidth;
    parameters.backBufferHeight = kHeight;
    parameters.backBufferFormat = Format::A8R8G8B8;
    ASSERT_EQ(m_Direct->CreateDevice(
                  0, 0, CreateFlags::HardwareVertexProcessing | CreateFlags::Multithreaded, parameters, m_Device),
        Result::Ok);
    // Room for 4096 vertices of 24 bytes, and below for 4096 16-bit indices. Draw copies without
    // checking, so a single call must stay within both limits.
    ASSERT_EQ(m_Device->CreateVertexBuffer(4096 * 24, Usage::WriteOnly | Usage::Dynamic, 0, Pool::Default, m_Vertices),
        Result::Ok);
    ASSERT_EQ(m_Device->CreateIndexBuffer(
                  4096 * 2, Usage::WriteOnly | Usage::Dynamic, Format::Index16, Pool::Default, m_Indices),
        Result::Ok);
    // The offsets follow Vertex: 12 bytes of position, 4 of colour at 12, 8 of texture coordinate
    // at 16. They end at 24, the stride given to SetStreamSource; a change to Vertex has to be
    // made in all these places.
    std::vector<VertexElement> elements = {
        { 0, 0, DeclType::Float3, DeclMethod::Default, DeclUsage::Position, 0 },
        { 0, 12, DeclType::Color, DeclMethod::Default, DeclUsage::Color, 0 },
        { 0, 16, DeclType::Float2, DeclMethod::Default, DeclUsage::TexCoord, 0 },
    };
    ASSERT_EQ(m_Device->CreateVertexDeclaration(elements, m_Declaration), Result::Ok);
    m_Device->SetVertexDeclaration(m_Declaration);
    m_Device->SetStreamSource(0, m_Vertices, 0, 24);
    m_Device->SetIndices(m_Indices);
    m_Device->SetRenderState(RenderState::Lighting, 0u);
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    m_Device->SetSamplerState(0, SamplerState::MinFilter, TextureFilter::Linear);
    m_Device->SetSamplerState(0, SamplerState::MagFilter, TextureFilter::Linear);
    // Starts with the set-up that takes colour and alpha from the vertices alone, so a test can
    // draw before it has made a texture.
    UseStageSetup(2);
    ApplyBlendMode(0);
    UseProjection(kWidth, kHeight);
}

std::shared_ptr<SoftTexture> SoftDeviceFixture::MakeTexture(
    int width, int height, const std::function<uint32_t(int, int)>& texel, Format format)
{
    std::shared_ptr<SoftTexture> texture;
    // Failures are recorded with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    EXPECT_EQ(m_Device->CreateTexture(width, height, 1, 0, format, Pool::Managed, texture), Result::Ok);
    LockedRect locked;
    EXPECT_EQ(texture->LockRect(0, locked, nullptr, 0), Result::Ok);
    for (int y = 0; y < height; ++y) {
        // Rows are found through the pitch, which may be larger than width * 4. Texels are written
        // as 32-bit words, so the format must have four bytes per pixel.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(locked.bits) + y * locked.pitch);
        for (int x = 0; x < width; ++x)
            row[x] = texel(x, y);
    }
    EXPECT_EQ(texture->UnlockRect(0), Result::Ok);
    return texture;
}

// Maps x to x * 2 / width - 1 and y to 1 - y * 2 / height. For 64 by 48, x = 0, 32, 64 becomes -1,
// 0, 1, and y = 0, 48 becomes 1, -1, so y grows downwards as in the pixel rows. World and view are
// reset so that nothing else moves the vertices.
void SoftDeviceFixture::UseProjection(int width, int height)
{
    Matrix projection;
    projection.m[0][0] = 2.0f / float(width);
    projection.m[1][1] = -2.0f / float(height);
    projection.m[2][2] = 1.0f;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = 1.0f;
    projection.m[3][3] = 1.0f;
    m_Device->SetTransform(TransformState::World, Matrix::Identity());
    m_Device->SetTransform(TransformState::View, Matrix::Identity());
    m_Device->SetTransform(TransformState::Projection, projection);
}

void SoftDeviceFixture::Draw(
    PrimitiveType type, const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices)
{
    void* data = nullptr;
    // Discard gives up the old contents, which suits a buffer that every draw fills again from
    // offset 0.
    ASSERT_EQ(m_Vertices->Lock(0, 0, data, LockFlags::Discard), Result::Ok);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
    ASSERT_EQ(m_Vertices->Unlock(), Result::Ok);
    // Primitives are counted from the indices when there are any, otherwise from the vertices. Six
    // indices make two triangles as a list, while four vertices make two as a strip or fan and
    // three lines as a line strip.
    int count = int(indices.empty() ? vertices.size() : indices.size());
    int primitives = 0;
    switch (type) {
    case PrimitiveType::TriangleList:
        primitives = count / 3;
        break;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        primitives = count - 2;
        break;
    case PrimitiveType::LineList:
        primitives = count / 2;
        break;
    case PrimitiveType::LineStrip:
        primitives = count - 1;
        break;
    }
    if (indices.empty()) {
        ASSERT_EQ(m_Device->DrawPrimitive(type, 0, primitives), Result::Ok);
        return;
    }
    ASSERT_EQ(m_Indices->Lock(0, 0, data, LockFlags::Discard), Result::Ok);
    std::memcpy(data, indices.data(), indices.size() * sizeof(uint16_t));
    ASSERT_EQ(m_Indices->Unlock(), Result::Ok);
    ASSERT_EQ(m_Device->DrawIndexedPrimitive(type, 0, 0, int(vertices.size()), 0, primitives), Result::Ok);
}

void SoftDeviceFixture::DrawQuad(
    float left, float top, float right, float bottom, uint32_t color, float u0, float v0, float u1, float v1)
{
    // With pixel centres at whole coordinates, as in Direct3D 9, the half-pixel shift puts the
    // edges between pixels: 8 to 40 becomes 7.5 to 39.5 and covers pixels 8 to 39. It also lines
    // texels up with pixels when the sizes match.
    left -= 0.5f;
    top -= 0.5f;
    right -= 0.5f;
    bottom -= 0.5f;
    Draw(PrimitiveType::TriangleList,
        { { left, top, 0, color, u0, v0 }, { right, top, 0, color, u1, v0 }, { right, bottom, 0, color, u1, v1 },
            { left, bottom, 0, color, u0, v1 } },
        { 0, 1, 2, 0, 2, 3 });
}

// Mode 1 adds the source weighted by its alpha, 2 adds it in full, 3 multiplies it with the
// target, and 4 and 5 overwrite. Any other value, 0 and 6 included, gives ordinary alpha blending.
void SoftDeviceFixture::ApplyBlendMode(int mode)
{
    BlendFactor source = BlendFactor::SourceAlpha;
    BlendFactor dest = BlendFactor::InvSourceAlpha;
    switch (mode) {
    case 1:
        dest = BlendFactor::One;
        break;
    case 2:
        source = BlendFactor::One;
        dest = BlendFactor::One;
        break;
    case 3:
        source = BlendFactor::DestColor;
        dest = BlendFactor::Zero;
        break;
    case 4:
    case 5:
        source = BlendFactor::One;
        dest = BlendFactor::Zero;
        break;
    default:
        break;
    }
    m_Device->SetRenderState(RenderState::SrcBlend, source);
    m_Device->SetRenderState(RenderState::DestBlend, dest);
    // Written for every mode, because otherwise the setting would outlast mode 6. That mode blends
    // colour like mode 0 but keeps the larger of the two alphas; the alpha states below matter
    // only while this one is on.
    m_Device->SetRenderState(RenderState::SeparateAlphaBlendEnable, mode == 6 ? 1u : 0u);
    m_Device->SetRenderState(RenderState::SrcBlendAlpha, BlendFactor::SourceAlpha);
    m_Device->SetRenderState(RenderState::BlendOpAlpha, BlendOp::Max);
}

// Set-up 0 takes the vertex colour and multiplies the alphas, so texture alpha 128 under vertex
// alpha 255 leaves 128. Set-up 1 multiplies colour and alpha alike, and 2 passes both through from
// the vertex.
void SoftDeviceFixture::UseStageSetup(int setup)
{
    TextureOp colorOp = setup == 0 ? TextureOp::SelectArg1 : setup == 1 ? TextureOp::Modulate : TextureOp::SelectArg1;
    TextureArg colorArg1 = setup == 1 ? TextureArg::Texture : TextureArg::Diffuse;
    TextureOp alphaOp = setup == 2 ? TextureOp::SelectArg1 : TextureOp::Modulate;
    TextureArg alphaArg1 = setup == 2 ? TextureArg::Diffuse : TextureArg::Texture;
    m_Device->SetTextureStageState(0, TextureStageState::ColorOp, colorOp);
    m_Device->SetTextureStageState(0, TextureStageState::ColorArg1, colorArg1);
    // The second argument can be the vertex colour in all set-ups, since SelectArg1 ignores it.
    m_Device->SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
    m_Device->SetTextureStageState(0, TextureStageState::AlphaOp, alphaOp);
    m_Device->SetTextureStageState(0, TextureStageState::AlphaArg1, alphaArg1);
    m_Device->SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
}

void SoftDeviceFixture::ClearTarget(uint32_t color)
{
    // Only the target is flagged, so the depth and stencil values have no effect.
    ASSERT_EQ(m_Device->Clear(0, nullptr, ClearFlags::Target, color, 1.0f, 0), Result::Ok);
}

// Asks the device instead of using kWidth, because a test may have set another target; Pixel needs
// the real width to find its row.
int SoftDeviceFixture::TargetWidth()
{
    std::shared_ptr<SoftSurface> target;
    m_Device->GetRenderTarget(0, target);
    return target->Width();
}

std::vector<uint32_t> SoftDeviceFixture::ReadTarget()
{
    std::shared_ptr<SoftSurface> target;
    EXPECT_EQ(m_Device->GetRenderTarget(0, target), Result::Ok);
    std::shared_ptr<SoftSurface> copy;
    // The copy takes the target's own size and format, which GetRenderTargetData requires of its
    // destination.
    EXPECT_EQ(m_Device->CreateOffscreenPlainSurface(
                  target->Width(), target->Height(), target->GetDescription().format, Pool::SystemMemory, copy),
        Result::Ok);
    EXPECT_EQ(m_Device->GetRenderTargetData(*target, *copy), Result::Ok);
    LockedRect locked;
    EXPECT_EQ(copy->LockRect(locked, nullptr, LockFlags::ReadOnly), Result::Ok);
    std::vector<uint32_t> pixels(size_t(target->Width()) * size_t(target->Height()));
    // Copying row by row drops the padding of the pitch, so pixel (x, y) ends up at y * width + x.
    // Four bytes per pixel are assumed.
    for (int y = 0; y < target->Height(); ++y)
        std::memcpy(&pixels[size_t(y) * size_t(target->Width())],
            static_cast<unsigned char*>(locked.bits) + y * locked.pitch, size_t(target->Width()) * 4);
    copy->UnlockRect();
    return pixels;
}

} // namespace SoftDeviceTesting
