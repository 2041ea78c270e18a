#pragma once
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/VertexBufferSlice.h"
#include "platform/SoftDeviceTypes.h"

#include <cstdint>
#include <vector>

namespace Qor2 {

// Which parts of the target a frame changes, for a back end that keeps its
// pixels from one frame to the next. The target is cut into tiles; each tile
// keeps a hash of everything the frame draws over it, in order (the step's
// texture with its change stamp, blend and colours, and the primitive's
// vertices). A tile whose hash equals the last frame's would come out as it
// is, so only the other tiles need drawing; a primitive's pixels do not
// depend on which of its tiles are drawn.
class FrameDamage {
public:
    static constexpr int32_t kTile = 32;

    // Works out the frame's tiles and the rectangles to draw: the tiles that
    // differ from the last planned frame, or the whole target when there is
    // none (or it had another size).
    void Plan(int32_t width, int32_t height, const VertexBufferSlice* slices, int32_t count,
        const BatchVertex* vertices, const uint16_t* indices);
    // The pixels no longer show the last planned frame: the next plan draws all.
    void Forget() { m_Valid = false; }
    // Rectangles of target pixels, right and bottom excluded.
    const std::vector<Platform::Rect>& GetRects() const { return m_Rects; }

private:
    void Cover(float left, float top, float right, float bottom, uint64_t hash);
    void CoverAll(uint64_t hash);
    void CoverTriangle(uint64_t slice, const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
    void CoverSlice(const VertexBufferSlice& slice, const BatchVertex* vertices, const uint16_t* indices);
    void CollectRects(bool all);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Columns = 0;
    int32_t m_Rows = 0;
    bool m_Valid = false;
    std::vector<uint64_t> m_Tiles;
    std::vector<uint64_t> m_LastTiles;
    std::vector<Platform::Rect> m_Rects;
};

} // namespace Qor2
