/*
 * Reserves room in the renderer's shared vertex and index buffers and turns the recorded slices
 * into draw calls. NewSlice checks the request with FitsBatch, flushes all open passes if only an
 * empty batch can take it, and advances the fill marks of the buffers. DrawSlices later walks the
 * slots in recording order and joins neighbours that CanMerge accepts. The fill marks are shared
 * by nested passes, while each context has its own slots and count.
 */
#include "engine/graphics/Graphics.h"

#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/Renderer.h"

namespace Qor2 {
namespace {

// 16-bit indices number the vertices 0 to 65535.
constexpr int32_t kIndexableVertices = 65536;

// Whether `next` can be drawn in one call with `merged`: the same state, and
// ranges that continue where the merged ones end (a nested pass may have
// put its own vertices in between).
bool CanMerge(const VertexBufferSlice& merged, const VertexBufferSlice& next)
{
    if (merged.GetVertexBuffer() != next.GetVertexBuffer() || merged.GetIndexBuffer() != next.GetIndexBuffer()
        || merged.kind != next.kind)
        return false;
    // Clears carry no geometry to compare: a run of them in the same colour gives the same result
    // as one.
    if (merged.kind == SLICE_CLEAR)
        return merged.color == next.color;
    // Only lists can be joined, since in a strip or fan the vertices of the second slice would
    // connect to those of the first.
    if (merged.GetTexture() != next.GetTexture() || merged.blendMode != next.blendMode
        || merged.blending != next.blending || merged.primitive != PRIMITIVE_LIST || next.primitive != PRIMITIVE_LIST)
        return false;
    // A slice of vertices 0 to 3 can be followed only by one starting at 4. A gap means that
    // vertices of another pass lie between and would be drawn along.
    if (next.firstVertex != merged.firstVertex + merged.vertexCount)
        return false;
    // An indexed slice and a plain one need different draw calls, so both must be of the same
    // sort.
    if ((merged.indexCount == 0) != (next.indexCount == 0))
        return false;
    return merged.indexCount == 0 || next.firstIndex == merged.firstIndex + merged.indexCount;
}

void ResetSlice(VertexBufferSlice& slice)
{
    // Slots are reused, so every state a former slice may have changed is set back. The buffers
    // are left alone here, because NewSlice settles them right after.
    slice.kind = SLICE_TRIANGLES;
    slice.primitive = PRIMITIVE_LIST;
    slice.blendMode = BLEND_MODE_BLEND;
    slice.blending = true;
    slice.color = Color();
    slice.firstVertex = 0;
    slice.vertexCount = 0;
    slice.firstIndex = 0;
    slice.indexCount = 0;
    if (slice.GetTexture())
        slice.SetTexture(boost::shared_ptr<ImageData>());
}

void AssignBuffer(VertexBufferSlice& slice, const boost::shared_ptr<VertexBuffer>& buffer)
{
    if (slice.GetVertexBuffer() != buffer)
        slice.SetVertexBuffer(buffer);
}

void AssignBuffer(VertexBufferSlice& slice, const boost::shared_ptr<IndexBuffer>& buffer)
{
    if (slice.GetIndexBuffer() != buffer)
        slice.SetIndexBuffer(buffer);
}

} // namespace

bool Graphics::FitsBatch(int32_t vertexCount, int32_t indexCount, bool empty) const
{
    const boost::shared_ptr<VertexBuffer>& vertices = m_Renderer->GetVertexBuffer();
    const boost::shared_ptr<IndexBuffer>& indices = m_Renderer->GetIndexBuffer();
    // With `empty` set the fill counts as 0, which asks whether the request could fit after a
    // flush.
    const int32_t vertexFill = empty || !vertices ? 0 : vertices->GetFill();
    const int32_t indexFill = empty || !indices ? 0 : indices->GetFill();
    if (vertexCount > 0 && (!vertices || !vertices->IsLocked() || vertexFill + vertexCount > vertices->GetCapacity()))
        return false;
    if (indexCount > 0) {
        return indices && indices->IsLocked() && indexFill + indexCount < indices->GetCapacity()
            && vertexFill + vertexCount <= kIndexableVertices;
    }
    return true;
}

// The passes nest, each drawing into its own target, so each draws what it
// recorded so far; the innermost pass then records on into the new batch.
void Graphics::FlushOpenPasses()
{
    // The buffers are released before the first pass draws and locked again with discard after the
    // last one, as all passes have their vertices in the same buffers.
    UnlockBuffers();
    for (int32_t i = 0; i < g_ActiveGraphics.Size(); ++i) {
        Graphics* pass = g_ActiveGraphics[i];
        bool drawn = false;
        pass->DrawRecordedSlices(true, drawn);
        // The mark stays until the pass ends. It keeps End from treating the rest as a whole
        // unchanged frame and makes it finish the frame even without new slices.
        pass->m_Flushed = pass->m_Flushed || drawn;
    }
    if (!LockBuffers(true))
        m_Renderer->SetDeviceLost();
}

// Slots are reused frame after frame; the batch buffers are reassigned only
// when they differ, which spares two reference counts per slice.
VertexBufferSlice& Graphics::NewSlice(int32_t vertexCount, int32_t indexCount)
{
    if (m_UsedSlices >= m_Slices.Size()) {
        // The slots grow in blocks: with the first 20 used, the next slice extends them to 120.
        // Growing may move them, so a returned reference should not be kept across another
        // NewSlice.
        const int32_t wanted = m_UsedSlices + kSliceGrowth;
        m_Slices.Reserve(wanted);
        while (m_Slices.Size() < wanted)
            m_Slices.PushBack(VertexBufferSlice());
    }
    bool fits = m_InPass && m_Renderer && vertexCount >= 0 && indexCount >= 0;
    if (fits && !FitsBatch(vertexCount, indexCount, false)) {
        // Asking about an empty batch first means that a request too large for any batch does not
        // force a flush that could not help it.
        fits = FitsBatch(vertexCount, indexCount, true);
        if (fits) {
            FlushOpenPasses();
            // The check is repeated because locking again may have failed, which leaves no buffer
            // to record into.
            fits = FitsBatch(vertexCount, indexCount, false);
        }
    }
    // The slot is picked only now, since a flush sets m_UsedSlices back to 0.
    VertexBufferSlice& slice = m_Slices[m_UsedSlices];
    ResetSlice(slice);
    const boost::shared_ptr<VertexBuffer> noVertices;
    const boost::shared_ptr<IndexBuffer> noIndices;
    const boost::shared_ptr<VertexBuffer>& vertices = m_Renderer ? m_Renderer->GetVertexBuffer() : noVertices;
    const boost::shared_ptr<IndexBuffer>& indices = m_Renderer ? m_Renderer->GetIndexBuffer() : noIndices;
    AssignBuffer(slice, fits && vertexCount > 0 ? vertices : noVertices);
    AssignBuffer(slice, fits && indexCount > 0 ? indices : noIndices);
    // The count is not raised, so the next call hands out this same slot again and DrawSlices does
    // not see it.
    if (!fits)
        return slice;
    if (vertexCount > 0) {
        // The range starts at the present fill, and moving the fill on reserves it: a fill of 8
        // and 4 vertices give firstVertex 8 and a new fill of 12.
        slice.firstVertex = vertices->GetFill();
        slice.vertexCount = vertexCount;
        vertices->SetFill(vertices->GetFill() + vertexCount);
    }
    if (indexCount > 0) {
        slice.firstIndex = indices->GetFill();
        slice.indexCount = indexCount;
        indices->SetFill(indices->GetFill() + indexCount);
    }
    ++m_UsedSlices;
    return slice;
}

void Graphics::DrawSlices()
{
    int32_t next = 0;
    while (next < m_UsedSlices) {
        // Merging works on a copy, so the recorded slots keep their own ranges. Only direct
        // neighbours are joined, which preserves the drawing order: textures A, A, B, A with
        // adjoining ranges and otherwise equal state give three calls.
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
