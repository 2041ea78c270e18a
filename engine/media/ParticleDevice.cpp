/*
 * Turns the particle kit's device calls into engine drawing. A context has to be set first: the
 * flag, blend and texture calls store their state in it, and RenderQuads reads that state back
 * while it builds one slice per batch. CreateTexture copies a kit bitmap into an engine texture
 * and keeps the frame here, while the kit's texture object refers to it only weakly. A 0 from
 * SetTexture, RenderQuads or a create call means failure, and the kit then gives up the drawing or
 * loading it was doing.
 */
#include "engine/media/ParticleDevice.h"

#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"
#include "engine/media/ParticleManager.h"

#include <boost/make_shared.hpp>

#include <cstring>

namespace Qor2 {
namespace {

// Kit words and engine words differ only in where red and blue sit.
uint32_t SwapRedBlue(uint32_t word)
{
    // Alpha and green stay in place while the outer two colour bytes trade places: 0x80112233
    // becomes 0x80332211. Applying it twice gives the first word back.
    return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
}

uint32_t TintChannel(uint32_t color, uint32_t tint, int32_t shift)
{
    // Dividing by 256 instead of 255 makes even a full tint lose a step: 255 * 255 / 256 is 254.
    // RenderQuads therefore skips tinting for opaque white.
    return ((((color >> shift) & 0xFFu) * ((tint >> shift) & 0xFFu)) / 256u) << shift;
}

uint32_t Tint(uint32_t color, uint32_t tint)
{
    return TintChannel(color, tint, 24) | TintChannel(color, tint, 16) | TintChannel(color, tint, 8)
        | TintChannel(color, tint, 0);
}

} // namespace

ParticleVertexBuffer::ParticleVertexBuffer(size_t byteCount)
    : m_Storage(byteCount)
{
}

int32_t ParticleVertexBuffer::Write(const void* source, uint32_t offset, uint32_t count)
{
    // This check also keeps the subtraction below from wrapping around. With 100 bytes of storage,
    // offset 90 and count 20, only 10 bytes are copied.
    if (offset >= m_Storage.size())
        return 0;
    const size_t room = m_Storage.size() - offset;
    std::memcpy(m_Storage.data() + offset, source, count < room ? count : room);
    return 0;
}

ParticleImageData::ParticleImageData(const boost::shared_ptr<ImageFrame>& frame, const ParticleKit::Bitmap& bitmap)
    : m_Frame(frame)
{
    // The bitmap is read only during construction, so its pixels need not outlive this call. If
    // the texture is missing or cannot be locked, the object still exists and its texture is left
    // unfilled.
    const boost::shared_ptr<ImageData>& texture = frame->GetData();
    if (!texture || !bitmap.pixels || !texture->Lock(false))
        return;
    // The texture may be larger than the bitmap, never smaller.
    const int32_t width = frame->GetWidth() < bitmap.width ? frame->GetWidth() : bitmap.width;
    const int32_t height = frame->GetHeight() < bitmap.height ? frame->GetHeight() : bitmap.height;
    for (int32_t y = 0; y < height; ++y) {
        // The row pointer is asked for anew on each line because the texture's rows may be longer
        // than the bitmap's; the source rows are exactly the bitmap's width apart.
        uint32_t* row = texture->GetPixelPointer(0, y);
        const uint32_t* source = bitmap.pixels + static_cast<size_t>(y) * static_cast<size_t>(bitmap.width);
        for (int32_t x = 0; x < width; ++x)
            row[x] = SwapRedBlue(source[x]);
    }
    texture->Unlock();
}

ParticleDevice::ParticleDevice(
    const boost::weak_ptr<ParticleManager>& manager, const boost::weak_ptr<Renderer>& renderer)
    : m_Manager(manager)
    , m_Renderer(renderer)
{
}

ParticleDevice::~ParticleDevice() = default;

int32_t ParticleDevice::SetRenderFlag(int32_t state, int32_t value)
{
    if (state == ParticleKit::RENDER_STATE_ALPHA_CHANNEL && m_Graphics)
        m_Graphics->SetRenderFlag(RENDER_FLAG_USE_ALPHA_CHANNEL, value != 0);
    return 1;
}

int32_t ParticleDevice::SetBlendMode(int32_t operation, int32_t factor)
{
    using namespace ParticleKit;
    // Pairs not listed below keep this mode, so an unknown operation or factor still draws with
    // ordinary blending.
    eBlendMode mode = BLEND_MODE_BLEND;
    if (operation == BLEND_OPERATION_ADD && factor == BLEND_FACTOR_ALPHA)
        mode = BLEND_MODE_ADDITIVE;
    else if (operation == BLEND_OPERATION_MODULATE && factor == BLEND_FACTOR_ALPHA)
        mode = BLEND_MODE_MULTIPLY;
    else if (operation == BLEND_OPERATION_MODULATE && factor == BLEND_FACTOR_COLOR)
        mode = BLEND_MODE_COPY_COLOR;
    else if (operation == BLEND_OPERATION_REPLACE && factor == BLEND_FACTOR_COLOR)
        mode = BLEND_MODE_COPY;
    if (m_Graphics)
        m_Graphics->SetBlendMode(mode);
    return 1;
}

int32_t ParticleDevice::CreateVertexBuffer(ParticleKit::IVertexBuffer** out, uint32_t vertexCount, uint32_t vertexSize)
{
    // On success the caller owns the new buffer; the kit's library puts it into its own smart
    // pointer. The size is widened to size_t before the multiplication.
    if (!out || vertexCount == 0)
        return 0;
    *out = new ParticleVertexBuffer(static_cast<size_t>(vertexCount) * vertexSize);
    return 1;
}

int32_t ParticleDevice::CreateTexture(ParticleKit::ITexture** out, const ParticleKit::Bitmap* bitmap)
{
    if (!out || !bitmap)
        return 0;
    // Both owners are held only weakly, so a texture request after either has gone fails here. The
    // locked pointers keep them alive until the call returns.
    const boost::shared_ptr<ParticleManager> manager = m_Manager.lock();
    const boost::shared_ptr<Renderer> renderer = m_Renderer.lock();
    if (!manager || !renderer)
        return 0;
    const boost::shared_ptr<ImageData> texture
        = renderer->CreateImageData(kTextureName, bitmap->width, bitmap->height, false);
    if (!texture)
        return 0;
    const boost::shared_ptr<ImageFrame> frame = boost::make_shared<ImageFrame>(texture);
    // This shared pointer is what keeps the frame alive. Without it the weak pointer in the kit's
    // texture would expire on return, and SetTexture would find no frame.
    m_Frames.PushBack(frame);
    *out = new ParticleImageData(frame, *bitmap);
    return 1;
}

int32_t ParticleDevice::CreateBitmap(ParticleKit::Bitmap** out, const uint32_t* pixels, int32_t width, int32_t height)
{
    if (!out)
        return 0;
    // The bitmap only points at the caller's pixels, so they must stay alive until CreateTexture
    // has copied them. The caller owns the bitmap itself.
    ParticleKit::Bitmap* bitmap = new ParticleKit::Bitmap;
    bitmap->pixels = pixels;
    bitmap->width = width;
    bitmap->height = height;
    *out = bitmap;
    return 1;
}

int32_t ParticleDevice::SetTexture(ParticleKit::ITexture* texture)
{
    if (!m_Graphics)
        return 0;
    // A null or foreign texture gives no frame. Draw mode 1 is then chosen, which lets RenderQuads
    // go on without a texture instead of leaving early.
    const ParticleImageData* image = dynamic_cast<const ParticleImageData*>(texture);
    m_CurrentFrame = image ? image->GetFrame() : boost::shared_ptr<ImageFrame>();
    m_Graphics->SetImage(m_CurrentFrame);
    m_Graphics->SetDrawMode(m_CurrentFrame ? 0 : 1);
    return 1;
}

int32_t ParticleDevice::RenderQuads(ParticleKit::IVertexBuffer* vertices, int32_t quadCount)
{
    const ParticleVertexBuffer* source = dynamic_cast<const ParticleVertexBuffer*>(vertices);
    // Having nothing to draw counts as success, because the kit stops sending the remaining
    // batches when it gets 0.
    if (!m_Graphics || !source || quadCount <= 0)
        return 1;
    // Never read past what the kit's buffer holds, whatever count it names.
    const int32_t storedQuads = static_cast<int32_t>(source->GetSizeInBytes() / (4 * sizeof(ParticleKit::Vertex)));
    const int32_t count = quadCount < storedQuads ? quadCount : storedQuads;
    if (count == 0)
        return 1;
    Graphics& graphics = *m_Graphics;
    Color current = graphics.GetCurrentColor();
    if (current.alpha == 0.0f)
        return 1;
    if (!m_CurrentFrame && graphics.GetDrawMode() == 0)
        return 1;

    // Two triangles share four corners, so 10 quads take 40 vertices and 60 indices.
    VertexBufferSlice& slice = graphics.NewSlice(4 * count, 6 * count);
    if (!slice.GetVertexBuffer() || !slice.GetIndexBuffer())
        return 0;

    const boost::shared_ptr<ImageData> texture
        = m_CurrentFrame ? m_CurrentFrame->GetData() : boost::shared_ptr<ImageData>();
    // A current alpha below 1 keeps blending on whatever the mode is; only at full alpha do the
    // mode, the texture and the use-alpha-channel flag decide.
    bool blending = true;
    if (current.alpha >= 1.0f) {
        switch (graphics.GetBlendMode()) {
        case BLEND_MODE_BLEND:
        case BLEND_MODE_COPY_COLOR:
            blending = texture && texture->HasAlpha();
            break;
        case BLEND_MODE_BUFFER:
            blending = false;
            break;
        default:
            blending = (graphics.GetRenderFlags() & RENDER_FLAG_USE_ALPHA_CHANNEL) != 0;
            break;
        }
    }
    // The kit's texture coordinates run from 0 to 1 across the bitmap and are mapped onto the
    // frame's part of the texture. With rect.x 0.25 and a width of 0.5, u = 1 becomes 0.75.
    const RectF rect = m_CurrentFrame ? m_CurrentFrame->GetTexCoords() : RectF(0.0f, 0.0f, 1.0f, 1.0f);
    slice.SetTexture(texture);
    slice.blendMode = graphics.GetBlendMode();
    slice.blending = blending;
    slice.kind = SLICE_TRIANGLES;
    slice.primitive = PRIMITIVE_LIST;

    uint16_t* indices = slice.GetIndexBuffer()->GetData() + slice.firstIndex;
    for (int32_t k = 0; k < count; ++k) {
        // Indices count from the start of the shared vertex buffer, not of the slice. With
        // firstVertex 8, the second quad has b = 12 and gets 12, 13, 14, 12, 14, 15.
        const uint16_t b = static_cast<uint16_t>(slice.firstVertex + 4 * k);
        const uint16_t quad[6] = { b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
            static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3) };
        std::memcpy(indices + 6 * k, quad, sizeof(quad));
    }

    Matrix3x3 matrix;
    // The matrix is used only when the context reports a transformation; otherwise the kit's
    // positions go through unchanged.
    const bool transformed = graphics.GetDrawMatrix(matrix);
    const bool tinted = !current.IsOpaqueWhite();
    const uint32_t tint = current.GetPacked();
    BatchVertex* target = slice.GetVertexBuffer()->GetData() + slice.firstVertex;
    for (int32_t i = 0; i < 4 * count; ++i) {
        ParticleKit::Vertex kit;
        // The storage is plain bytes, so each vertex is copied out rather than read through a cast
        // pointer.
        std::memcpy(&kit, source->GetStorage() + static_cast<size_t>(i) * sizeof(kit), sizeof(kit));
        BatchVertex& vertex = target[i];
        vertex.x = transformed ? matrix.m00 * kit.x + matrix.m01 * kit.y + matrix.m02 : kit.x;
        vertex.y = transformed ? matrix.m10 * kit.x + matrix.m11 * kit.y + matrix.m12 : kit.y;
        vertex.z = kit.z;
        vertex.u = rect.x + rect.width * kit.u;
        vertex.v = rect.y + rect.height * kit.v;
        // Red and blue are swapped before tinting so that both words have the same channel order
        // when they are multiplied.
        const uint32_t color = SwapRedBlue(kit.color);
        vertex.color = tinted ? Tint(color, tint) : color;
    }
    graphics.GetRenderer()->DrawSliceVertices(slice);
    return 1;
}

} // namespace Qor2
