#pragma once
#include "engine/graphics/KeptFrame.h"
#include "engine/graphics/TileHashes.h"
#include "platform/SoftDeviceTypes.h"

#include <cstdint>
#include <vector>

namespace Qor2 {

// Which parts of the target a frame changes, for a back end that keeps its
// pixels from one frame to the next. A tile whose hash (see TileHashes)
// equals the last frame's would come out as it is, so only the other tiles
// need drawing; a primitive's pixels do not depend on which of its tiles are
// drawn. A frame drawn whole is only kept: its tiles are hashed when the
// next frame needs them.
class FrameDamage {
public:
    static constexpr int32_t kTile = TileHashes::kTile;

    // Works out the rectangles to draw: the tiles that differ from the last
    // planned frame, or the whole target when there is none (or it had
    // another size).
    void Plan(int32_t width, int32_t height, const VertexBufferSlice* slices, int32_t count,
        const BatchVertex* vertices, const uint16_t* indices);
    // The pixels no longer show the last planned frame: the next plan draws all.
    void Forget() { m_Valid = false; }
    // Rectangles of target pixels, right and bottom excluded.
    const std::vector<Platform::Rect>& GetRects() const { return m_Rects; }

private:
    void CollectRects(bool all);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Columns = 0;
    int32_t m_Rows = 0;
    bool m_Valid = false;
    // The last frame was drawn whole and its tiles are not hashed yet.
    bool m_LastKept = false;
    std::vector<SliceShape> m_Shapes;
    KeptFrame m_Kept;
    TileHashes m_Tiles;
    TileHashes m_LastTiles;
    std::vector<Platform::Rect> m_Rects;
};

} // namespace Qor2
