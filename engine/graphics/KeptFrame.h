#pragma once
#include "engine/graphics/TileHashes.h"

#include <vector>

namespace Qor2 {

// A frame drawn whole, kept as it was recorded so that its tiles are hashed
// only when a later frame is compared with them: a run of whole frames
// never hashes its triangles. The batch buffers are copied, as the next
// frame fills them anew.
class KeptFrame {
public:
    void Keep(const std::vector<SliceShape>& shapes, const BatchVertex* vertices, const uint16_t* indices);
    void HashInto(TileHashes& tiles, int32_t width, int32_t height) const;

private:
    std::vector<SliceShape> m_Shapes;
    std::vector<BatchVertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
    bool m_HasVertices = false;
    bool m_HasIndices = false;
};

} // namespace Qor2
