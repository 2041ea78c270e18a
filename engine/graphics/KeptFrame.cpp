/*
 * Copies a frame's slices with only as much of the vertex and index buffers as those slices reach,
 * and later passes the copies to TileHashes.
 */
#include "engine/graphics/KeptFrame.h"

#include <algorithm>

namespace Qor2 {
namespace {

// An empty copy of a buffer still differs from no buffer at all.
template <typename Entry> const Entry* BufferOf(const std::vector<Entry>& copy, bool kept)
{
    static const Entry none {};
    if (!kept)
        return nullptr;
    return copy.empty() ? &none : copy.data();
}

} // namespace

void KeptFrame::Keep(const std::vector<SliceShape>& shapes, const BatchVertex* vertices, const uint16_t* indices)
{
    m_Shapes = shapes;
    SliceReach reach;
    for (const SliceShape& shape : shapes) {
        const SliceReach slice = ReachOf(shape);
        // The furthest end counts: slices ending at vertices 40 and 100 make the copy 100 long.
        reach.vertexEnd = std::max(reach.vertexEnd, slice.vertexEnd);
        reach.indexEnd = std::max(reach.indexEnd, slice.indexEnd);
    }
    m_HasVertices = vertices != nullptr;
    m_HasIndices = indices != nullptr;
    // A null buffer is passed as both ends, an empty range, so no offset is added to null.
    m_Vertices.assign(vertices, m_HasVertices ? vertices + reach.vertexEnd : vertices);
    m_Indices.assign(indices, m_HasIndices ? indices + reach.indexEnd : indices);
}

void KeptFrame::HashInto(TileHashes& tiles, int32_t width, int32_t height) const
{
    tiles.Hash(width, height, m_Shapes.data(), static_cast<int32_t>(m_Shapes.size()),
        BufferOf(m_Vertices, m_HasVertices), BufferOf(m_Indices, m_HasIndices));
}

} // namespace Qor2
