#include "engine/graphics/Graphics.h"

#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/Renderer.h"

namespace Qor2 {
namespace {

// 16-bit indices number the vertices 0 to 65535.
constexpr int32_t kIndexableVertices = 65536;

bool SameClearColor(const Color& a, const Color& b)
{
    return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Whether `next` can be drawn in one call with `merged`: the same state, and
// ranges that continue where the merged ones end (a nested pass may have
// put its own vertices in between).
bool CanMerge(const VertexBufferSlice& merged, const VertexBufferSlice& next)
{
    if (merged.GetVertexBuffer() != next.GetVertexBuffer() || merged.GetIndexBuffer() != next.GetIndexBuffer()
        || merged.kind != next.kind)
        return false;
    if (merged.kind == SLICE_CLEAR)
        return SameClearColor(merged.color, next.color);
    if (merged.GetTexture() != next.GetTexture() || merged.blendMode != next.blendMode
        || merged.blending != next.blending || merged.primitive != PRIMITIVE_LIST || next.primitive != PRIMITIVE_LIST)
        return false;
    if (next.firstVertex != merged.firstVertex + merged.vertexCount)
        return false;
    if ((merged.indexCount == 0) != (next.indexCount == 0))
        return false;
    return merged.indexCount == 0 || next.firstIndex == merged.firstIndex + merged.indexCount;
}

} // namespace

VertexBufferSlice& Graphics::NewSlice(int32_t vertexCount, int32_t indexCount)
{
    if (m_UsedSlices >= m_Slices.Size()) {
        const int32_t wanted = m_UsedSlices + kSliceGrowth;
        m_Slices.Reserve(wanted);
        while (m_Slices.Size() < wanted)
            m_Slices.PushBack(VertexBufferSlice());
    }
    VertexBufferSlice& slice = m_Slices[m_UsedSlices];
    slice = VertexBufferSlice();
    if (!m_InPass || vertexCount < 0 || indexCount < 0)
        return slice;
    if (vertexCount == 0 && indexCount == 0) {
        ++m_UsedSlices;
        return slice;
    }
    const boost::shared_ptr<VertexBuffer>& vertices = m_Renderer->GetVertexBuffer();
    const boost::shared_ptr<IndexBuffer>& indices = m_Renderer->GetIndexBuffer();
    if (vertexCount > 0) {
        if (!vertices || !vertices->IsLocked() || vertices->GetFill() + vertexCount > vertices->GetCapacity())
            return slice;
    }
    if (indexCount > 0) {
        if (!indices || !indices->IsLocked() || indices->GetFill() + indexCount >= indices->GetCapacity())
            return slice;
        if (vertices && vertices->GetFill() + vertexCount > kIndexableVertices)
            return slice;
    }
    if (vertexCount > 0) {
        slice.firstVertex = vertices->GetFill();
        slice.vertexCount = vertexCount;
        slice.SetVertexBuffer(vertices);
        vertices->SetFill(vertices->GetFill() + vertexCount);
    }
    if (indexCount > 0) {
        slice.firstIndex = indices->GetFill();
        slice.indexCount = indexCount;
        slice.SetIndexBuffer(indices);
        indices->SetFill(indices->GetFill() + indexCount);
    }
    ++m_UsedSlices;
    return slice;
}

void Graphics::DrawSlices()
{
    int32_t next = 0;
    while (next < m_UsedSlices) {
        VertexBufferSlice merged = m_Slices[next++];
        while (next < m_UsedSlices && CanMerge(merged, m_Slices[next])) {
            merged.vertexCount += m_Slices[next].vertexCount;
            merged.indexCount += m_Slices[next].indexCount;
            ++next;
        }
        m_Renderer->DrawSlice(merged);
    }
}

} // namespace Qor2
