#include "engine/graphics/FrameDamage.h"

#include "engine/graphics/ImageData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Qor2 {
namespace {

uint64_t Mix(uint64_t hash, uint64_t value)
{
    uint64_t x = hash ^ (value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2));
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

uint64_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint64_t HashOf(const VertexBufferSlice& slice)
{
    uint64_t hash = Mix(0, static_cast<uint64_t>(slice.kind));
    hash = Mix(hash, static_cast<uint64_t>(slice.primitive));
    hash = Mix(hash, static_cast<uint64_t>(slice.blendMode) << 1 | (slice.blending ? 1u : 0u));
    hash = Mix(hash, Bits(slice.color.alpha) << 32 | Bits(slice.color.red));
    hash = Mix(hash, Bits(slice.color.green) << 32 | Bits(slice.color.blue));
    if (const ImageData* texture = slice.GetTexture().get()) {
        hash = Mix(hash, reinterpret_cast<uintptr_t>(texture));
        hash = Mix(hash, texture->GetChangeStamp());
        hash = Mix(hash, (texture->IsAlphaOnly() ? 2u : 0u) | (texture->HasAlpha() ? 1u : 0u));
    }
    return hash;
}

uint64_t Mix(uint64_t hash, const BatchVertex& vertex)
{
    static_assert(sizeof(BatchVertex) == 3 * sizeof(uint64_t), "vertices hash as three words");
    uint64_t words[3];
    std::memcpy(words, &vertex, sizeof words);
    for (uint64_t word : words)
        hash = Mix(hash, word);
    return hash;
}

} // namespace

void FrameDamage::Plan(int32_t width, int32_t height, const VertexBufferSlice* slices, int32_t count,
    const BatchVertex* vertices, const uint16_t* indices)
{
    const bool sameSize = width == m_Width && height == m_Height;
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
    m_Columns = (m_Width + kTile - 1) / kTile;
    m_Rows = (m_Height + kTile - 1) / kTile;
    m_Tiles.assign(static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows), 0);
    for (int32_t i = 0; i < count; ++i)
        CoverSlice(slices[i], vertices, indices);
    CollectRects(!m_Valid || !sameSize || m_LastTiles.size() != m_Tiles.size());
    m_LastTiles.swap(m_Tiles);
    m_Valid = true;
}

// Every pixel whose centre the primitive could cover lies within a pixel of
// its vertices' bounds.
void FrameDamage::Cover(float left, float top, float right, float bottom, uint64_t hash)
{
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom))) {
        CoverAll(hash);
        return;
    }
    auto pixel = [](float value, int32_t limit) {
        return static_cast<int32_t>(std::clamp(value, -1.0f, static_cast<float>(limit)));
    };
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

void FrameDamage::CoverAll(uint64_t hash)
{
    for (uint64_t& tile : m_Tiles)
        tile = Mix(tile, hash);
}

void FrameDamage::CoverTriangle(uint64_t slice, const BatchVertex& a, const BatchVertex& b, const BatchVertex& c)
{
    const uint64_t hash = Mix(Mix(Mix(slice, a), b), c);
    Cover(std::min({ a.x, b.x, c.x }), std::min({ a.y, b.y, c.y }), std::max({ a.x, b.x, c.x }),
        std::max({ a.y, b.y, c.y }), hash);
}

void FrameDamage::CoverSlice(const VertexBufferSlice& slice, const BatchVertex* vertices, const uint16_t* indices)
{
    const uint64_t hash = HashOf(slice);
    if (slice.kind == SLICE_CLEAR || !vertices || slice.vertexCount <= 0 || slice.firstVertex < 0) {
        CoverAll(hash);
        return;
    }
    const BatchVertex* first = vertices + slice.firstVertex;
    const int32_t n = slice.vertexCount;
    if (slice.kind == SLICE_LINES) {
        const int32_t step = slice.primitive == PRIMITIVE_LIST ? 2 : 1;
        for (int32_t i = 0; i + 1 < n; i += step) {
            const BatchVertex& a = first[i];
            const BatchVertex& b = first[i + 1];
            Cover(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), Mix(Mix(hash, a), b));
        }
        return;
    }
    if (slice.primitive == PRIMITIVE_LIST) {
        if (!indices || slice.firstIndex < 0) {
            CoverAll(hash);
            return;
        }
        const uint16_t* index = indices + slice.firstIndex;
        for (int32_t i = 0; i + 2 < slice.indexCount; i += 3) {
            const int32_t a = index[i] - slice.firstVertex;
            const int32_t b = index[i + 1] - slice.firstVertex;
            const int32_t c = index[i + 2] - slice.firstVertex;
            // Indices outside the slice's vertices draw who knows what.
            if (std::min({ a, b, c }) < 0 || std::max({ a, b, c }) >= n) {
                CoverAll(hash);
                return;
            }
            CoverTriangle(hash, first[a], first[b], first[c]);
        }
        return;
    }
    for (int32_t i = 0; i + 2 < n; ++i)
        CoverTriangle(hash, slice.primitive == PRIMITIVE_FAN ? first[0] : first[i], first[i + 1], first[i + 2]);
}

// Runs of changed tiles along each row of tiles; a run with the same columns
// as one ending on the row above makes that one taller.
void FrameDamage::CollectRects(bool all)
{
    m_Rects.clear();
    for (int32_t row = 0; row < m_Rows; ++row) {
        const size_t rowStart = m_Rects.size();
        const size_t base = static_cast<size_t>(row) * static_cast<size_t>(m_Columns);
        auto changed = [&](int32_t column) { return all || m_Tiles[base + column] != m_LastTiles[base + column]; };
        const int32_t top = row * kTile;
        const int32_t bottom = std::min(top + kTile, m_Height);
        for (int32_t column = 0; column < m_Columns;) {
            if (!changed(column)) {
                ++column;
                continue;
            }
            int32_t end = column + 1;
            while (end < m_Columns && changed(end))
                ++end;
            const int32_t left = column * kTile;
            const int32_t right = std::min(end * kTile, m_Width);
            const auto rowBegin = m_Rects.begin() + static_cast<std::ptrdiff_t>(rowStart);
            auto above = std::find_if(m_Rects.begin(), rowBegin, [&](const Platform::Rect& rect) {
                return rect.left == left && rect.right == right && rect.bottom == top;
            });
            if (above != rowBegin)
                above->bottom = bottom;
            else
                m_Rects.push_back(Platform::Rect { left, top, right, bottom });
            column = end;
        }
    }
}

} // namespace Qor2
