#pragma once
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/VertexBufferSlice.h"

#include <cstdint>
#include <vector>

namespace Qor2 {

// How a slice's step draws, read when the frame is recorded: a texture's
// change stamp may move before the tiles are hashed.
struct SliceLook {
    int32_t blendMode = BLEND_MODE_BLEND;
    bool blending = true;
    Color color;
    uintptr_t texture = 0;
    uint64_t textureStamp = 0;
    bool alphaOnly = false;
    bool hasAlpha = false;
};

// What hashing a slice's tiles needs of it.
struct SliceShape {
    int32_t kind = SLICE_TRIANGLES;
    int32_t primitive = PRIMITIVE_LIST;
    int32_t firstVertex = 0;
    int32_t vertexCount = 0;
    int32_t firstIndex = 0;
    int32_t indexCount = 0;
    SliceLook look;
};

SliceShape ShapeOf(const VertexBufferSlice& slice);

// The batch entries hashing a slice reads: vertices and indices below these
// ends (0 when it reads none).
struct SliceReach {
    int64_t vertexEnd = 0;
    int64_t indexEnd = 0;
};

SliceReach ReachOf(const SliceShape& shape);

// The target cut into tiles, each with a hash of everything a frame draws
// over it, in order (the step and the primitive's vertices). Equal hashes
// mean the tile comes out the same.
class TileHashes {
public:
    static constexpr int32_t kTile = 32;

    // How many tiles cover that many pixels along one side.
    static int32_t TilesOver(int32_t pixels) { return (pixels + kTile - 1) / kTile; }

    void Hash(int32_t width, int32_t height, const SliceShape* shapes, int32_t count, const BatchVertex* vertices,
        const uint16_t* indices);

    uint64_t At(int32_t column, int32_t row) const
    {
        return m_Tiles[static_cast<size_t>(row) * static_cast<size_t>(m_Columns) + static_cast<size_t>(column)];
    }

private:
    void Cover(float left, float top, float right, float bottom, uint64_t hash);
    void CoverAll(uint64_t hash);
    void CoverTriangle(uint64_t slice, const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
    void CoverSlice(const SliceShape& shape, const BatchVertex* vertices, const uint16_t* indices);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Columns = 0;
    std::vector<uint64_t> m_Tiles;
};

} // namespace Qor2
