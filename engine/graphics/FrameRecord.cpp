/*
 * Tells whether a frame equals the one before by writing what decides its pixels into one run of
 * bytes and comparing that with the last run. Each call replaces the remembered frame, whatever
 * the result.
 */
#include "engine/graphics/FrameRecord.h"

#include "engine/graphics/ImageData.h"

#include <cstring>

namespace Qor2 {
namespace {

// The fields of a slice that decide its pixels, without padding bytes.
struct SliceFields {
    int32_t kind;
    int32_t primitive;
    int32_t blendMode;
    int32_t blending;
    float color[4];
    // Only the address is recorded, not the texels behind it.
    const ImageData* texture;
    int32_t firstVertex;
    int32_t vertexCount;
    int32_t firstIndex;
    int32_t indexCount;
};

} // namespace

bool FrameRecord::RecordAndCompare(const VertexBufferSlice* slices, int32_t count, const BatchVertex* vertices,
    const uint16_t* indices, uint64_t pictureChanges)
{
    m_Current.clear();
    Append(&pictureChanges, sizeof pictureChanges);
    for (int32_t i = 0; i < count; ++i) {
        const VertexBufferSlice& slice = slices[i];
        SliceFields fields {};
        fields.kind = slice.kind;
        fields.primitive = slice.primitive;
        fields.blendMode = slice.blendMode;
        fields.blending = slice.blending ? 1 : 0;
        fields.color[0] = slice.color.alpha;
        fields.color[1] = slice.color.red;
        fields.color[2] = slice.color.green;
        fields.color[3] = slice.color.blue;
        fields.texture = slice.GetTexture().get();
        fields.firstVertex = slice.firstVertex;
        fields.vertexCount = slice.vertexCount;
        fields.firstIndex = slice.firstIndex;
        fields.indexCount = slice.indexCount;
        Append(&fields, sizeof fields);
        // The vertices themselves are recorded, because the same range can hold other vertices in
        // the next frame.
        if (slice.vertexCount > 0 && vertices)
            Append(vertices + slice.firstVertex, sizeof(BatchVertex) * static_cast<size_t>(slice.vertexCount));
        if (slice.indexCount > 0 && indices)
            Append(indices + slice.firstIndex, sizeof(uint16_t) * static_cast<size_t>(slice.indexCount));
    }
    const bool same = m_Valid && m_Current == m_Last;
    // The swap lets both buffers keep their memory; the older bytes now in m_Current are cleared
    // by the next call.
    m_Last.swap(m_Current);
    m_Valid = true;
    return same;
}

void FrameRecord::Append(const void* data, size_t size)
{
    const size_t at = m_Current.size();
    m_Current.resize(at + size);
    // The data pointer is taken after the resize, which may move the bytes.
    std::memcpy(m_Current.data() + at, data, size);
}

} // namespace Qor2
