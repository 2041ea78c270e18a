#pragma once
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class ImageData;
class VertexBuffer;
class IndexBuffer;

enum eSliceKind : int32_t {
    SLICE_CLEAR = 0,
    SLICE_TRIANGLES = 1,
    SLICE_LINES = 2,
};

// Triangles: list, strip or fan; lines: list or strip.
enum eSlicePrimitive : int32_t {
    PRIMITIVE_LIST = 0,
    PRIMITIVE_STRIP = 1,
    PRIMITIVE_FAN = 2,
};

// One batched draw step: a range of the batch buffers drawn with one
// texture and one blend mode, or a clear of the target.
class VertexBufferSlice {
public:
    const boost::shared_ptr<ImageData>& GetTexture() const { return m_Texture; }
    void SetTexture(const boost::shared_ptr<ImageData>& texture) { m_Texture = texture; }
    const boost::shared_ptr<VertexBuffer>& GetVertexBuffer() const { return m_VertexBuffer; }
    void SetVertexBuffer(const boost::shared_ptr<VertexBuffer>& buffer) { m_VertexBuffer = buffer; }
    const boost::shared_ptr<IndexBuffer>& GetIndexBuffer() const { return m_IndexBuffer; }
    void SetIndexBuffer(const boost::shared_ptr<IndexBuffer>& buffer) { m_IndexBuffer = buffer; }

    int32_t kind = SLICE_TRIANGLES;
    int32_t primitive = PRIMITIVE_LIST;
    // A value of eBlendMode, including the renderer-only modes 6 and 7.
    int32_t blendMode = BLEND_MODE_BLEND;
    bool blending = true;
    // The colour of a clear step.
    Color color;
    int32_t firstVertex = 0;
    int32_t vertexCount = 0;
    // Indices are absolute vertex numbers of the vertex buffer.
    int32_t firstIndex = 0;
    int32_t indexCount = 0;

private:
    boost::shared_ptr<ImageData> m_Texture;
    boost::shared_ptr<VertexBuffer> m_VertexBuffer;
    boost::shared_ptr<IndexBuffer> m_IndexBuffer;
};

} // namespace Qor2
