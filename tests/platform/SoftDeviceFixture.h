#pragma once
#include "platform/SoftDirect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace SoftDeviceTesting {

using namespace Qor2::Platform;

// The engine's batch vertex: position, packed ARGB colour, texture coordinate.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}
inline uint32_t ChannelOf(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

SoftAdapter MakeAdapter(int width = 1024, int height = 768);

// Matches a pixel against an expected value channel by channel, allowing the
// rounding difference of one step that 8-bit blending may leave.
::testing::AssertionResult NearPixel(uint32_t actual, uint32_t expected, int tolerance = 1);

// A device without a window over a small back buffer, with the vertex layout,
// projection (one unit per pixel) and stage set-up the renderer uses.
class SoftDeviceFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override;

    std::shared_ptr<SoftTexture> MakeTexture(
        int width, int height, const std::function<uint32_t(int, int)>& texel, Format format = Format::A8R8G8B8);
    // Orthographic projection of a width x height target, one unit per pixel.
    void UseProjection(int width, int height);
    void Draw(PrimitiveType type, const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices = {});
    // A sprite as the drawing context sends it: corners shifted by -0.5, two
    // triangles of one fan.
    void DrawQuad(float left, float top, float right, float bottom, uint32_t color, float u0 = 0, float v0 = 0,
        float u1 = 1, float v1 = 1);
    void ApplyBlendMode(int mode);
    // Texture stage set-ups 0 (alpha only), 1 (modulate) and 2 (no texture).
    void UseStageSetup(int setup);
    void ClearTarget(uint32_t color);
    // The current render target read back through system memory.
    std::vector<uint32_t> ReadTarget();
    uint32_t Pixel(int x, int y) { return ReadTarget()[size_t(y) * size_t(TargetWidth()) + size_t(x)]; }
    int TargetWidth();

    std::unique_ptr<SoftDirect> m_Direct;
    std::shared_ptr<SoftDevice> m_Device;
    std::shared_ptr<SoftVertexBuffer> m_Vertices;
    std::shared_ptr<SoftIndexBuffer> m_Indices;
    std::shared_ptr<SoftVertexDeclaration> m_Declaration;
};

} // namespace SoftDeviceTesting
