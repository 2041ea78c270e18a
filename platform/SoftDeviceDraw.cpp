// The device's primitives: vertices transformed to the screen, triangles
// assembled, and the pixels handed to the rasterizer, in parts and bands.
#include "platform/SoftDevice.h"
#include "platform/SoftDeviceBands.h"
#include "platform/SoftRects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Qor2::Platform {
namespace {

// The pixels the vertices could cover, with a pixel to spare; everything when
// one of them lies nowhere.
Rect BoundsOf(const std::vector<Raster::ScreenVertex>& vertices)
{
    // A billion fits in a 32-bit int with room to spare, so the margins added below cannot
    // overflow it.
    static constexpr float kFar = 1.0e9f;
    float left = kFar, top = kFar, right = -kFar, bottom = -kFar;
    for (const Raster::ScreenVertex& vertex : vertices) {
        // One such vertex, as TransformVertices leaves for a point at or behind the eye, makes the
        // bounds unlimited, so DrawInParts skips no rectangle on their account.
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
            return Rect { INT_MIN, INT_MIN, INT_MAX, INT_MAX };
        left = std::min(left, vertex.x);
        top = std::min(top, vertex.y);
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
    }
    // The clamp has to come before the cast, since converting a float outside int's range is
    // undefined behaviour.
    auto pixel = [](float value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); };
    // Vertices from x 10.3 to 20.6 give a left of 10 - 1 = 9 and a right of 21 + 2 = 23.
    return Rect { pixel(std::floor(left) - 1.0f), pixel(std::floor(top) - 1.0f), pixel(std::ceil(right) + 2.0f),
        pixel(std::ceil(bottom) + 2.0f) };
}

// Row vectors are used throughout, so the product applies a first and then b; swapping the
// arguments changes the result.
Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

// Copies the bytes instead of casting the pointer, because offset and stride may put a float at an
// address that is not aligned for it.
float ReadFloat(const unsigned char* bytes)
{
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Reduces a stage operation to one of the rasterizer's combines. An argument other than Texture
// counts as diffuse, and an operation not listed ends as Disable does, with plain diffuse.
Raster::Combine StageCombine(uint32_t op, uint32_t arg1, uint32_t arg2)
{
    // On the only stage there is, "current" is the diffuse colour.
    auto from = [](uint32_t arg) {
        return arg == uint32_t(TextureArg::Texture) ? Raster::Combine::Texture : Raster::Combine::Diffuse;
    };
    switch (TextureOp(op)) {
    case TextureOp::SelectArg1:
        return from(arg1);
    case TextureOp::SelectArg2:
        return from(arg2);
    case TextureOp::Modulate:
        return from(arg1) != from(arg2) ? Raster::Combine::Modulate : from(arg1);
    case TextureOp::Disable:
        break;
    }
    return Raster::Combine::Diffuse;
}

// Vertices each primitive type needs for a number of primitives.
int VerticesFor(PrimitiveType type, int primitives)
{
    // Four triangles take 12 vertices as a list but 6 as a strip or fan, where each one after the
    // first adds a single vertex.
    switch (type) {
    case PrimitiveType::TriangleList:
        return primitives * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primitives + 2;
    case PrimitiveType::LineList:
        return primitives * 2;
    case PrimitiveType::LineStrip:
        return primitives + 1;
    }
    // Both draw calls refuse a count of zero, so an unlisted type ends there as an invalid call.
    return 0;
}

bool IsLineType(PrimitiveType type)
{
    return type == PrimitiveType::LineList || type == PrimitiveType::LineStrip;
}

bool IsFinite(const Raster::ScreenVertex& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

// Works out the clip afresh from the current states: the surface, cut to the viewport, then to the
// scissor if enabled. On a 640 wide target, a viewport at x 100 and 600 wide gives columns 100 to
// 640. The target holds a plain pointer, so m_RenderTarget must stay set while it is in use.
Raster::Target SoftDevice::MakeTarget() const
{
    Raster::Target target;
    target.surface = m_RenderTarget.get();
    Rect whole { 0, 0, m_RenderTarget->Width(), m_RenderTarget->Height() };
    Rect viewport { m_Viewport.x, m_Viewport.y, m_Viewport.x + m_Viewport.width, m_Viewport.y + m_Viewport.height };
    target.clip = Intersect(whole, viewport);
    if (m_RenderStates[size_t(RenderState::ScissorTestEnable)])
        target.clip = Intersect(target.clip, m_Scissor);
    return target;
}

// Gathers the states into one value that the whole draw shares. The texture is a plain pointer
// into m_Texture, which must therefore stay bound until the draw ends.
Raster::PixelSetup SoftDevice::MakePixelSetup() const
{
    Raster::PixelSetup setup;
    if (m_Texture)
        setup.texture = &m_Texture->Level0();
    setup.magFilter = TextureFilter(m_SamplerStates[size_t(SamplerState::MagFilter)]);
    setup.minFilter = TextureFilter(m_SamplerStates[size_t(SamplerState::MinFilter)]);
    setup.addressU = TextureAddress(m_SamplerStates[size_t(SamplerState::AddressU)]);
    setup.addressV = TextureAddress(m_SamplerStates[size_t(SamplerState::AddressV)]);
    auto stage = [this](TextureStageState state) { return m_StageStates[size_t(state)]; };
    setup.color = StageCombine(
        stage(TextureStageState::ColorOp), stage(TextureStageState::ColorArg1), stage(TextureStageState::ColorArg2));
    // Disabling colour switches off the whole stage, so the alpha operation is not consulted.
    if (stage(TextureStageState::ColorOp) == uint32_t(TextureOp::Disable))
        setup.alpha = Raster::Combine::Diffuse;
    else
        setup.alpha = StageCombine(stage(TextureStageState::AlphaOp), stage(TextureStageState::AlphaArg1),
            stage(TextureStageState::AlphaArg2));
    auto render = [this](RenderState state) { return m_RenderStates[size_t(state)]; };
    Raster::BlendSetup& blend = setup.blend;
    blend.enabled = render(RenderState::AlphaBlendEnable) != 0;
    blend.source = BlendFactor(render(RenderState::SrcBlend));
    blend.dest = BlendFactor(render(RenderState::DestBlend));
    blend.op = BlendOp(render(RenderState::BlendOp));
    // The state alone is not enough: without the capability, the separate alpha factors filled in
    // below stay switched off.
    blend.separateAlpha
        = render(RenderState::SeparateAlphaBlendEnable) != 0 && (m_Caps.miscCaps & MiscCaps::SeparateAlphaBlend) != 0;
    blend.sourceAlpha = BlendFactor(render(RenderState::SrcBlendAlpha));
    blend.destAlpha = BlendFactor(render(RenderState::DestBlendAlpha));
    blend.opAlpha = BlendOp(render(RenderState::BlendOpAlpha));
    return setup;
}

// Fills m_Transformed with count screen vertices, entry 0 being vertex "first" of the stream. The
// indices given to DrawTransformed must count from there, not from the start of the buffer.
Result SoftDevice::TransformVertices(int first, int count)
{
    // A declaration takes precedence, and the vertex format counts only while none is set.
    VertexLayout layout = m_Declaration ? m_Declaration->GetLayout() : LayoutOfVertexFormat(m_VertexFormat);
    if (!m_Stream || layout.positionOffset < 0 || m_StreamStride <= 0 || first < 0 || count < 0)
        return Result::InvalidCall;
    // Bytes read from the start of a vertex to the end of its furthest element. A 12-byte position
    // at 0, colour at 12 and texture coordinates at 16 raise this from 12 to 16 to 24.
    int needed = layout.positionOffset + layout.positionBytes;
    if (layout.colorOffset >= 0)
        needed = std::max(needed, layout.colorOffset + 4);
    if (layout.texCoordOffset >= 0)
        needed = std::max(needed, layout.texCoordOffset + 8);
    // Only the last vertex needs testing against the end, and only for the bytes it reads, not a
    // full stride. With stride 24 and four vertices from 0, it starts at 72 and needs 96 bytes.
    // The sum is in 64 bits so that large arguments cannot wrap past the test.
    int64_t lastVertex = int64_t(m_StreamOffset) + (int64_t(first) + count - 1) * m_StreamStride;
    if (count > 0 && lastVertex + needed > m_Stream->LengthBytes())
        return Result::InvalidCall;

    Matrix combined
        = Multiply(Multiply(m_Transforms[size_t(TransformState::World)], m_Transforms[size_t(TransformState::View)]),
            m_Transforms[size_t(TransformState::Projection)]);
    float halfWidth = m_Viewport.width * 0.5f;
    float halfHeight = m_Viewport.height * 0.5f;
    m_Transformed.resize(size_t(count));
    const unsigned char* base = m_Stream->Bytes() + m_StreamOffset + size_t(first) * m_StreamStride;
    for (int i = 0; i < count; ++i) {
        const unsigned char* vertex = base + size_t(i) * m_StreamStride;
        Raster::ScreenVertex& out = m_Transformed[size_t(i)];
        float x = ReadFloat(vertex + layout.positionOffset);
        float y = ReadFloat(vertex + layout.positionOffset + 4);
        // Such positions are already in pixels, so neither the matrices nor the viewport touch
        // them.
        if (layout.pretransformed) {
            out.x = x;
            out.y = y;
        } else {
            // A position of two floats lies in the plane z = 0.
            float z = layout.positionBytes >= 12 ? ReadFloat(vertex + layout.positionOffset + 8) : 0.0f;
            const auto& m = combined.m;
            // The position counts as having w = 1, which is why the fourth row is added unscaled.
            // Depth is not computed, as a screen vertex gets only x and y here.
            float cx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
            float cy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
            float cw = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
            // Dividing by a w of zero or less would give no meaningful screen position. NAN marks
            // the vertex, and a line or triangle using it is later left out whole instead of being
            // clipped.
            if (cw <= 0) {
                out.x = out.y = NAN;
            } else {
                // Clip space -1 lands on the centre of the viewport's first pixel.
                out.x = m_Viewport.x + (cx / cw + 1.0f) * halfWidth;
                // The sign turns y over, since clip space grows upwards and the screen downwards:
                // with a viewport at 0 and 480 high, clip y 1 gives 0, 0 gives 240 and -1 gives
                // 480.
                out.y = m_Viewport.y + (1.0f - cy / cw) * halfHeight;
            }
        }
        // White is the default for formats without colour, so that modulating leaves the texture
        // as it is.
        out.color = 0xFFFFFFFF;
        if (layout.colorOffset >= 0)
            std::memcpy(&out.color, vertex + layout.colorOffset, 4);
        out.u = out.v = 0;
        if (layout.texCoordOffset >= 0) {
            out.u = ReadFloat(vertex + layout.texCoordOffset);
            out.v = ReadFloat(vertex + layout.texCoordOffset + 4);
        }
    }
    return Result::Ok;
}

bool SoftDevice::IsCulled(
    const Raster::ScreenVertex& a, const Raster::ScreenVertex& b, const Raster::ScreenVertex& c) const
{
    CullMode mode = CullMode(m_RenderStates[size_t(RenderState::CullMode)]);
    if (mode == CullMode::None)
        return false;
    // Positive: clockwise as seen on the screen (y grows downwards).
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Corners (0,0), (10,0), (0,10) give 10 * 10 - 0 * 0 = 100, so they are dropped in Clockwise
    // mode and kept in the opposite one. A triangle of zero area is culled by neither.
    return mode == CullMode::Clockwise ? area > 0 : area < 0;
}

// Draws from m_Transformed, which TransformVertices must have filled for this very call. Each
// index must be below its size, as nothing here checks that again.
void SoftDevice::DrawTransformed(PrimitiveType type, const std::vector<uint32_t>& indices)
{
    Raster::Target target = MakeTarget();
    if (IsEmpty(target.clip))
        return;
    Raster::PixelSetup setup = MakePixelSetup();
    // Done on the calling thread, before the bands below start sharing the setup.
    if (setup.texture)
        setup.texture->FindRowExtents();
    const auto& v = m_Transformed;
    // Only a draw limited to a region needs its bounds.
    const Rect bounds = IsRegionLimited() ? BoundsOf(v) : Rect {};
    if (IsLineType(type)) {
        size_t step = type == PrimitiveType::LineList ? 2 : 1;
        // Lines are not split into bands and stay on the calling thread.
        DrawWithinRegion(target, bounds, [&](const Raster::Target& part) {
            for (size_t i = 0; i + 1 < indices.size(); i += step) {
                const auto& a = v[indices[i]];
                const auto& b = v[indices[i + 1]];
                if (IsFinite(a) && IsFinite(b))
                    Raster::DrawLine(part, setup, a, b);
            }
        });
        return;
    }
    // Triangles as vertex triples, strips turned so that they all wind alike.
    m_Assembled.clear();
    size_t n = indices.size();
    for (size_t i = 0; i + 2 < n;) {
        if (type == PrimitiveType::TriangleList) {
            m_Assembled.insert(m_Assembled.end(), { indices[i], indices[i + 1], indices[i + 2] });
            i += 3;
        } else if (type == PrimitiveType::TriangleStrip) {
            // Every second triangle of a strip winds the other way, so its first two corners are
            // swapped: five vertices give (0,1,2), (2,1,3), (2,3,4). Without this, culling would
            // drop every other triangle.
            if (i % 2 == 0)
                m_Assembled.insert(m_Assembled.end(), { indices[i], indices[i + 1], indices[i + 2] });
            else
                m_Assembled.insert(m_Assembled.end(), { indices[i + 1], indices[i], indices[i + 2] });
            i += 1;
        } else {
            // Every triangle of a fan shares the first vertex: (0,1,2), then (0,2,3).
            m_Assembled.insert(m_Assembled.end(), { indices[0], indices[i + 1], indices[i + 2] });
            i += 1;
        }
    }
    // Large draws are split into bands of rows drawn side by side.
    double area = 0;
    // Sums bounding boxes, a cheap estimate on the high side: a 320 by 200 rectangle made of two
    // triangles counts as 128000, above kParallelArea. A NAN vertex can make the sum NAN, and
    // DrawInBands then keeps to one thread.
    for (size_t t = 0; t + 2 < m_Assembled.size(); t += 3) {
        const auto& a = v[m_Assembled[t]];
        const auto& b = v[m_Assembled[t + 1]];
        const auto& c = v[m_Assembled[t + 2]];
        area += double(std::max({ a.x, b.x, c.x }) - std::min({ a.x, b.x, c.x }))
            * double(std::max({ a.y, b.y, c.y }) - std::min({ a.y, b.y, c.y }));
    }
    DrawWithinRegion(target, bounds, [&](const Raster::Target& part) {
        // The cap keeps a huge triangle seen through a small clip on one thread: a 200 by 200 clip
        // allows 40000 at most, below kParallelArea.
        const double partArea = double(Area(part.clip));
        DrawInBands(part, std::min(area, partArea), [&](const Raster::Target& band) { DrawTriangles(band, setup); });
    });
}

// May run on several threads at once, one per band, so it must only read m_Transformed and
// m_Assembled. Each band walks the triangles in the same order, which keeps overlapping ones
// layered alike in all bands.
void SoftDevice::DrawTriangles(const Raster::Target& target, const Raster::PixelSetup& setup) const
{
    const auto& v = m_Transformed;
    size_t triangles = m_Assembled.size() / 3;
    auto vertexOf = [&](size_t triangle, int corner) { return &v[m_Assembled[triangle * 3 + corner]]; };
    auto drawable = [&](size_t t) {
        const Raster::ScreenVertex* a = vertexOf(t, 0);
        const Raster::ScreenVertex* b = vertexOf(t, 1);
        const Raster::ScreenVertex* c = vertexOf(t, 2);
        return IsFinite(*a) && IsFinite(*b) && IsFinite(*c) && !IsCulled(*a, *b, *c);
    };
    // Drawing a part of the clip, triangles that stay clear of it are passed
    // over before any work. The two halves of a rectangle reach as far as
    // each other, so both are passed over, and the pairs drawn as rectangles
    // stay those of the whole draw.
    auto meetsClip = [&](size_t t) {
        const Raster::ScreenVertex* a = vertexOf(t, 0);
        const Raster::ScreenVertex* b = vertexOf(t, 1);
        const Raster::ScreenVertex* c = vertexOf(t, 2);
        // A pixel of slack is left on each side: with the clip's left at 100, a triangle reaching
        // to x 98 is passed over and one reaching to 99 is kept.
        return !(std::max({ a->x, b->x, c->x }) + 1.0f < float(target.clip.left)
            || std::min({ a->x, b->x, c->x }) - 1.0f >= float(target.clip.right)
            || std::max({ a->y, b->y, c->y }) + 1.0f < float(target.clip.top)
            || std::min({ a->y, b->y, c->y }) - 1.0f >= float(target.clip.bottom));
    };
    // Set by DrawInParts and copied on into its bands. Bands of an unlimited draw lack it and go
    // through every triangle.
    const bool partOnly = target.wholeLeft.has_value();
    for (size_t t = 0; t < triangles;) {
        if (partOnly && !meetsClip(t)) {
            ++t;
            continue;
        }
        bool canDraw = drawable(t);
        if (canDraw && t + 1 < triangles && drawable(t + 1)) {
            const Raster::ScreenVertex* first[3] = { vertexOf(t, 0), vertexOf(t, 1), vertexOf(t, 2) };
            const Raster::ScreenVertex* second[3] = { vertexOf(t + 1, 0), vertexOf(t + 1, 1), vertexOf(t + 1, 2) };
            // True means both triangles are drawn, so both are stepped over. Otherwise the first
            // is drawn alone below and the second gets its own chance to pair with the third.
            if (Raster::DrawAxisAlignedQuad(target, setup, first, second)) {
                t += 2;
                continue;
            }
        }
        if (canDraw)
            Raster::DrawTriangle(target, setup, *vertexOf(t, 0), *vertexOf(t, 1), *vertexOf(t, 2));
        ++t;
    }
}

Result SoftDevice::DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount)
{
    int count = VerticesFor(type, primitiveCount);
    if (primitiveCount <= 0 || count <= 0)
        return Result::InvalidCall;
    // A lost device reports success and draws nothing; the stream and layout are not checked in
    // that case.
    if (m_Status->IsLost())
        return Result::Ok;
    Result result = TransformVertices(startVertex, count);
    if (!Succeeded(result))
        return result;
    std::vector<uint32_t>& indices = m_IndexScratch;
    indices.resize(size_t(count));
    // The transformed vertices already begin at startVertex, so plain counting from zero is right:
    // with startVertex 8, index 0 means vertex 8.
    for (int i = 0; i < count; ++i)
        indices[size_t(i)] = uint32_t(i);
    DrawTransformed(type, indices);
    return Result::Ok;
}

Result SoftDevice::DrawIndexedPrimitive(
    PrimitiveType type, int baseVertexIndex, int minIndex, int vertexCount, int startIndex, int primitiveCount)
{
    int count = VerticesFor(type, primitiveCount);
    // The sum is taken in 64 bits so that a large startIndex cannot wrap and pass the test.
    if (primitiveCount <= 0 || count <= 0 || !m_Indices || startIndex < 0 || minIndex < 0 || vertexCount <= 0
        || int64_t(startIndex) + count > m_Indices->IndexCount())
        return Result::InvalidCall;
    if (m_Status->IsLost())
        return Result::Ok;
    // Only the announced range is transformed, once per vertex however many indices refer to it.
    Result result = TransformVertices(baseVertexIndex + minIndex, vertexCount);
    if (!Succeeded(result))
        return result;
    std::vector<uint32_t>& indices = m_IndexScratch;
    indices.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Base 100, minimum 4 and four vertices transform vertices 104 to 107; index 6 becomes 2,
        // which is vertex 106. The base is not added here because the transform already started
        // from it. Signed 64-bit arithmetic makes an index below the minimum negative instead of
        // wrapping.
        int64_t local = int64_t(m_Indices->IndexAt(startIndex + i)) - minIndex;
        // An index outside the announced range would read past what was
        // transformed: the call is refused as a whole.
        if (local < 0 || local >= vertexCount)
            return Result::InvalidCall;
        indices[size_t(i)] = uint32_t(local);
    }
    DrawTransformed(type, indices);
    return Result::Ok;
}

} // namespace Qor2::Platform
