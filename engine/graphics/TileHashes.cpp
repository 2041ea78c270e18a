/*
 * Gives each tile of the target a hash of what is drawn over it, so that two frames can be
 * compared tile by tile. ShapeOf copies what matters of a slice while the frame is recorded, and
 * ReachOf tells how much of the batch buffers must be kept for hashing. Hash then takes the shapes
 * in drawing order, splits each into lines or triangles and mixes each primitive into the tiles
 * near its bounds. What cannot be placed is mixed into every tile.
 */
#include "engine/graphics/TileHashes.h"

#include "engine/graphics/ImageData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Qor2 {
namespace {

// Depends on order as well as on values: mixing A and then B gives another hash than B and then A,
// just as drawing them in another order may give another picture.
uint64_t Mix(uint64_t hash, uint64_t value)
{
    uint64_t x = hash ^ (value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2));
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Takes the float's exact bit pattern, in the low 32 bits, so that two floats fit side by side in
// one word. 0.0 and -0.0 hash differently, which at worst marks an equal tile as changed.
uint64_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint64_t Mix(uint64_t hash, const BatchVertex& vertex)
{
    // Copying three words takes in the whole vertex only while it is 24 bytes long; a new field
    // must stop the build here rather than go unhashed.
    static_assert(sizeof(BatchVertex) == 3 * sizeof(uint64_t), "vertices hash as three words");
    uint64_t words[3];
    std::memcpy(words, &vertex, sizeof words);
    for (uint64_t word : words)
        hash = Mix(hash, word);
    return hash;
}

bool HasVertices(const SliceShape& shape)
{
    return shape.kind != SLICE_CLEAR && shape.vertexCount > 0 && shape.firstVertex >= 0;
}

// Any kind but clears and lines draws triangles.
bool HasIndices(const SliceShape& shape)
{
    return shape.kind != SLICE_LINES && shape.primitive == PRIMITIVE_LIST && shape.firstIndex >= 0;
}

uint64_t HashOf(const SliceShape& shape)
{
    const SliceLook& look = shape.look;
    uint64_t hash = Mix(0, static_cast<uint64_t>(shape.kind));
    hash = Mix(hash, static_cast<uint64_t>(shape.primitive));
    // The blending flag takes the lowest bit: mode 3 gives 7 with blending and 6 without.
    hash = Mix(hash, static_cast<uint64_t>(look.blendMode) << 1 | (look.blending ? 1u : 0u));
    hash = Mix(hash, Bits(look.color.alpha) << 32 | Bits(look.color.red));
    hash = Mix(hash, Bits(look.color.green) << 32 | Bits(look.color.blue));
    if (look.texture) {
        // The address tells one texture from another and the stamp tells when the same texture's
        // content changed. Both are needed, since a repainted texture keeps its address.
        hash = Mix(hash, look.texture);
        hash = Mix(hash, look.textureStamp);
        hash = Mix(hash, (look.alphaOnly ? 2u : 0u) | (look.hasAlpha ? 1u : 0u));
    }
    return hash;
}

} // namespace

SliceShape ShapeOf(const VertexBufferSlice& slice)
{
    SliceShape shape { slice.kind, slice.primitive, slice.firstVertex, slice.vertexCount, slice.firstIndex,
        slice.indexCount, SliceLook { slice.blendMode, slice.blending, slice.color } };
    // Without a texture the look's address stays 0, which HashOf reads as untextured. The address
    // is kept only as a number and does not hold the texture alive.
    if (const ImageData* texture = slice.GetTexture().get()) {
        shape.look.texture = reinterpret_cast<uintptr_t>(texture);
        shape.look.textureStamp = texture->GetChangeStamp();
        shape.look.alphaOnly = texture->IsAlphaOnly();
        shape.look.hasAlpha = texture->HasAlpha();
    }
    return shape;
}

SliceReach ReachOf(const SliceShape& shape)
{
    SliceReach reach;
    if (!HasVertices(shape))
        return reach;
    // Added in 64 bits, so a large first vertex and count cannot overflow. First vertex 100 with 4
    // vertices gives the end 104.
    reach.vertexEnd = int64_t { shape.firstVertex } + shape.vertexCount;
    if (HasIndices(shape))
        reach.indexEnd = int64_t { shape.firstIndex } + std::max(shape.indexCount, 0);
    return reach;
}

void TileHashes::Hash(int32_t width, int32_t height, const SliceShape* shapes, int32_t count,
    const BatchVertex* vertices, const uint16_t* indices)
{
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
    m_Columns = TilesOver(m_Width);
    // Every tile starts again from 0, so nothing of an earlier frame remains. A target of 100 by
    // 50 pixels gets 4 columns and 2 rows.
    m_Tiles.assign(static_cast<size_t>(m_Columns) * static_cast<size_t>(TilesOver(m_Height)), 0);
    for (int32_t i = 0; i < count; ++i)
        CoverSlice(shapes[i], vertices, indices);
}

// Every pixel whose centre the primitive could cover lies within a pixel of
// its vertices' bounds.
void TileHashes::Cover(float left, float top, float right, float bottom, uint64_t hash)
{
    // NaN or infinite bounds cannot be placed, so the primitive counts for every tile.
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom))) {
        CoverAll(hash);
        return;
    }
    // Clamped while still a float, because converting one beyond int32_t's range is undefined. The
    // limits lie one pixel outside the target on both sides, so a primitive wholly off it ends
    // with x0 > x1 or y0 > y1 and touches no tile.
    auto pixel = [](float value, int32_t limit) {
        return static_cast<int32_t>(std::clamp(value, -1.0f, static_cast<float>(limit)));
    };
    // With a width of 100, bounds from 40.2 to 70.5 become pixels 39 to 72, which lie in columns 1
    // and 2.
    const int32_t x0 = std::max(pixel(std::floor(left) - 1.0f, m_Width), 0);
    const int32_t y0 = std::max(pixel(std::floor(top) - 1.0f, m_Height), 0);
    const int32_t x1 = std::min(pixel(std::ceil(right) + 1.0f, m_Width), m_Width - 1);
    const int32_t y1 = std::min(pixel(std::ceil(bottom) + 1.0f, m_Height), m_Height - 1);
    if (x0 > x1 || y0 > y1)
        return;
    for (int32_t row = y0 / kTile; row <= y1 / kTile; ++row) {
        uint64_t* tile = &m_Tiles[static_cast<size_t>(row) * static_cast<size_t>(m_Columns)];
        for (int32_t column = x0 / kTile; column <= x1 / kTile; ++column)
            tile[column] = Mix(tile[column], hash);
    }
}

void TileHashes::CoverAll(uint64_t hash)
{
    for (uint64_t& tile : m_Tiles)
        tile = Mix(tile, hash);
}

void TileHashes::CoverTriangle(uint64_t slice, const BatchVertex& a, const BatchVertex& b, const BatchVertex& c)
{
    // The slice's hash comes first, so the same triangle drawn with another texture or blend mode
    // hashes differently. Tiles in its bounding box that the triangle itself misses get the hash
    // too.
    const uint64_t hash = Mix(Mix(Mix(slice, a), b), c);
    Cover(std::min({ a.x, b.x, c.x }), std::min({ a.y, b.y, c.y }), std::max({ a.x, b.x, c.x }),
        std::max({ a.y, b.y, c.y }), hash);
}

void TileHashes::CoverSlice(const SliceShape& shape, const BatchVertex* vertices, const uint16_t* indices)
{
    const uint64_t hash = HashOf(shape);
    // A clear ends here, as it has no bounds and touches the whole target.
    if (!vertices || !HasVertices(shape)) {
        CoverAll(hash);
        return;
    }
    const BatchVertex* first = vertices + shape.firstVertex;
    const int32_t n = shape.vertexCount;
    if (shape.kind == SLICE_LINES) {
        const int32_t step = shape.primitive == PRIMITIVE_LIST ? 2 : 1;
        for (int32_t i = 0; i + 1 < n; i += step) {
            const BatchVertex& a = first[i];
            const BatchVertex& b = first[i + 1];
            Cover(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), Mix(Mix(hash, a), b));
        }
        return;
    }
    if (shape.primitive == PRIMITIVE_LIST) {
        if (!indices || !HasIndices(shape)) {
            CoverAll(hash);
            return;
        }
        const uint16_t* index = indices + shape.firstIndex;
        for (int32_t i = 0; i + 2 < shape.indexCount; i += 3) {
            // Indices count from the start of the vertex buffer, while first points at the slice's
            // own vertices: with first vertex 100, index 102 means first[2].
            const int32_t a = index[i] - shape.firstVertex;
            const int32_t b = index[i + 1] - shape.firstVertex;
            const int32_t c = index[i + 2] - shape.firstVertex;
            // Indices outside the slice's vertices draw who knows what.
            if (std::min({ a, b, c }) < 0 || std::max({ a, b, c }) >= n) {
                CoverAll(hash);
                return;
            }
            CoverTriangle(hash, first[a], first[b], first[c]);
        }
        return;
    }
    // Strips and fans are read straight from the vertices. Five vertices give 0-1-2, 0-2-3 and
    // 0-3-4 as a fan, and 0-1-2, 1-2-3 and 2-3-4 as a strip; fewer than three give nothing.
    for (int32_t i = 0; i + 2 < n; ++i)
        CoverTriangle(hash, shape.primitive == PRIMITIVE_FAN ? first[0] : first[i], first[i + 1], first[i + 2]);
}

} // namespace Qor2
