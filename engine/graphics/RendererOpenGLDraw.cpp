/*
 * Draws one slice of a batch at a time with OpenGL, and the custom cursor as a picture of its own.
 * DrawSlice first works out the scissors a limited pass needs for the slice, then sets blending
 * and hands over to the triangle or the line path. Triangles are converted into m_VertexArray with
 * texture coordinates in texels; these decide the sampling and whether the atlas or a faded copy
 * may serve, and after the bind they become fractions of the bound texture. m_Scissors,
 * m_VertexArray, m_BoundFrame and m_TexturingActive carry results from one step to the next, so a
 * step run out of turn would work with the values of an earlier slice.
 */
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/CustomCursor.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/ImageDataOpenGL.h"
#include "engine/graphics/RendererOpenGL.h"
#include "engine/graphics/RendererOpenGLReach.h"
#include "engine/graphics/VertexBufferSlice.h"
#include "engine/graphics/WindowHelpers.h"
#include "platform/SoftRects.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace Qor2 {
namespace {

constexpr float kByteToFloat = 1.0f / 255.0f;
// Faded copies of small pictures only: a copy costs the picture's memory
// again.
constexpr int64_t kMostFadedTexels = 128 * 128;
// Well under the finest step of the driver's filter weights.
constexpr float kTolerance = 1.0f / 1024.0f;

// A render image (drawn into, or copied bottom-up from the screen) keeps its
// own texture: neither the atlas nor a faded copy sees what is drawn there.
bool IsRenderImage(ImageDataOpenGL& image)
{
    return image.IsFlipped() || dynamic_cast<ImageDataBufferOpenGL*>(&image);
}

// Packed colours hold alpha in the top byte, then red, green and blue, so the shifts are 24, 16, 8
// and 0. For 0x80FF0000 a shift of 24 gives 128 / 255, about 0.502.
float Channel(uint32_t packed, int shift)
{
    return static_cast<float>((packed >> shift) & 0xFFu) * kByteToFloat;
}

// Measures how far the offset is from the nearest whole number plus a half, on either side of
// zero. -9.5 becomes -10, which is whole, and passes; 3.0 becomes 2.5, half a unit from any whole
// number, and fails.
bool IsHalfWay(float offset)
{
    return std::fabs(offset - 0.5f - std::round(offset - 0.5f)) <= kTolerance;
}

// Gives the start of the whole buffer, not of the slice, so callers count from slice.firstVertex.
// Null when the slice's buffer is not one held in memory; callers must test for it.
const BatchVertex* StoredVertices(const VertexBufferSlice& slice)
{
    const auto* buffer = dynamic_cast<const MemoryVertexBuffer*>(slice.GetVertexBuffer().get());
    return buffer ? buffer->GetStorage() : nullptr;
}

// A list of triangles is drawn through its indices where it has them.
const MemoryIndexBuffer* DrawnIndices(const VertexBufferSlice& slice)
{
    // The result is null for strips, fans and lines too, and callers take null as "draw the
    // vertices in order". The storage starts at the buffer's first index, so slice.firstIndex is
    // still to be added.
    return slice.kind == SLICE_TRIANGLES && slice.primitive == PRIMITIVE_LIST && slice.indexCount > 0
        ? dynamic_cast<const MemoryIndexBuffer*>(slice.GetIndexBuffer().get())
        : nullptr;
}

} // namespace

// In a limited pass the callable runs once per rectangle in m_Scissors, and not at all when there
// is none. It must therefore give the same drawing each time it is called, and m_Scissors must be
// filled for the current slice beforehand.
template <typename Draw> void RendererOpenGL::DrawInScissors(Draw&& draw)
{
    if (!m_Limited) {
        draw();
        return;
    }
    for (const Platform::Rect& rect : m_Scissors) {
        ScissorTo(rect);
        draw();
    }
}

// llvmpipe copies its fragment state (about 33 KB) at a draw after any
// change of the scissor, even to the one it had.
void RendererOpenGL::ScissorTo(const Platform::Rect& rect)
{
    if (m_ScissorInUse && Platform::SameRect(*m_ScissorInUse, rect))
        return;
    // OpenGL counts scissor rows from the bottom, the rectangles from the top. In a game 600 high,
    // a rectangle from 100 to 150 starts at row 600 - 150 = 450 and is 50 high.
    glScissor(rect.left, m_GameHeight - rect.bottom, rect.right - rect.left, rect.bottom - rect.top);
    m_ScissorInUse = rect;
}

Platform::Rect RendererOpenGL::WholeTarget() const
{
    return Platform::Rect { 0, 0, m_GameWidth, m_GameHeight };
}

// A slice the limited pass does not reach is left out; its texture still
// counts as in use.
void RendererOpenGL::DrawSlice(const VertexBufferSlice& slice)
{
    // A clear has no vertices to bound it, so its reach is everywhere and the scissors come to
    // cover all the limit's parts.
    if (slice.kind == SLICE_CLEAR) {
        if (m_Limited)
            ScissorsFor(ReachEverywhere(), m_LimitRects, m_Scissors);
        DrawInScissors([&] { Clear(slice.color); });
        return;
    }
    SetTexture(slice.kind == SLICE_TRIANGLES ? slice.GetTexture() : boost::shared_ptr<ImageData>());
    // DrawTriangles reads this to decide whether cutting is worth trying, so what the previous
    // slice left must not carry over.
    m_ScissorsHoldSlice = false;
    if (m_Limited) {
        const MemoryIndexBuffer* indices = DrawnIndices(slice);
        // Uses the stored vertices, since m_VertexArray is not yet converted for this slice.
        // Missing vertices, positions that are not finite or indices outside the slice make the
        // reach everywhere: doubt costs extra drawing but loses no pixels.
        const Platform::Rect reach = ReachOf(slice, StoredVertices(slice),
            indices ? indices->GetStorage() + slice.firstIndex : nullptr, GetVertexCapacity());
        ScissorsFor(reach, m_LimitRects, m_Scissors);
        if (m_Scissors.empty())
            return;
        // Most slices that changed lie wholly in the parts they changed, and
        // draw unscissored one after the other.
        m_ScissorsHoldSlice = ScissorsHoldReach(reach, WholeTarget(), m_Scissors);
        // With the whole target as the one scissor, ScissorTo finds the same rectangle for the
        // next such slice and leaves the driver's state alone.
        if (m_ScissorsHoldSlice)
            m_Scissors.assign(1, WholeTarget());
    }
    SetBlendingEnabled(slice.blending);
    ApplyBlendMode(slice.blendMode);
    if (slice.kind == SLICE_TRIANGLES) {
        DrawTriangles(slice);
    } else if (slice.kind == SLICE_LINES) {
        // Without a picture the bind turns texturing off, so lines take their plain vertex colour.
        BindSliceTexture({}, false, false);
        DrawLines(slice);
    }
}

// Binds the picture from the atlas or from its own texture object, and leaves in m_BoundFrame
// where its texels lie there, which the scaling of texture coordinates needs. With no picture it
// turns texturing off and leaves m_BoundFrame as it was, so m_TexturingActive has to be checked
// before the frame is used.
void RendererOpenGL::BindSliceTexture(const boost::shared_ptr<ImageData>& texture, bool nearest, bool withinPicture)
{
    auto* image = dynamic_cast<ImageDataOpenGL*>(texture.get());
    if (!image) {
        glDisable(GL_TEXTURE_2D);
        UseFixedPipeline();
        m_TexturingActive = false;
        return;
    }
    glEnable(GL_TEXTURE_2D);
    m_TexturingActive = true;
    // In the atlas other pictures lie beyond this one's border, so coordinates that leave the
    // picture, as repeated ones do, need its own texture. That is also the way out when the atlas
    // does not take the picture.
    if (withinPicture && BindInAtlas(*image, nearest))
        return;
    m_BoundFrame = WholeTextureFrame(image->GetDeviceWidth(), image->GetDeviceHeight());
    const bool created = image->GetTextureName() == 0;
    if (created)
        image->MakeTexture(m_ContextToken);
    else
        glBindTexture(GL_TEXTURE_2D, image->GetTextureName());
    // OpenGL keeps filters per texture object and sets them on the bound one, so this has to
    // follow the bind.
    image->SampleNearest(nearest);
    // A texture just made has no pixels yet and is filled even if the picture is not marked dirty;
    // an existing one is written again only after a change.
    if (!created && !image->IsDirty())
        return;
    // The object's rows are the memory's first ones, cut to its width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image->GetTextureWidth());
    // The first upload defines the storage along with the pixels; later ones overwrite that
    // storage at the same size, without a new allocation.
    if (created) {
        DefinePictureTexture(image->GetDeviceWidth(), image->GetDeviceHeight(), image->GetData());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->GetDeviceWidth(), image->GetDeviceHeight(), GL_BGRA,
            GL_UNSIGNED_INT_8_8_8_8_REV, image->GetData());
    }
    // The row length belongs to the context, not to the texture. Left set, it would skew the next
    // upload whose rows have another width; 0 means rows as wide as the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    image->SetDirty(false);
}

// False leaves the caller to bind the picture's own texture. On success m_BoundFrame is the
// picture's place within the atlas, so the same texels get other fractions than in a texture of
// its own.
bool RendererOpenGL::BindInAtlas(ImageDataOpenGL& image, bool nearest)
{
    bool fresh = false;
    AtlasPlaceOpenGL& place = image.GetAtlasPlace();
    if (!m_Atlas || IsRenderImage(image)
        || !m_Atlas->Bind(place, image.GetDeviceWidth(), image.GetDeviceHeight(), nearest, fresh))
        return false;
    // A fresh place holds none of this picture's pixels, and a differing version means they
    // changed since they were last written here. The dirty flag stays untouched, because it tracks
    // the picture's own texture, which may still be out of date.
    if (fresh || place.GetWrittenVersion() != image.GetVersion()) {
        m_Atlas->Write(place, reinterpret_cast<const uint32_t*>(image.GetData()), image.GetTextureWidth());
        place.SetWrittenVersion(image.GetVersion());
    }
    m_BoundFrame = m_Atlas->FrameOf(place);
    return true;
}

// Binds a copy of the picture with the fade already in it, so that it can be drawn without the
// vertex colour. The tests come before the image's own BindFadedCopy, which is where the copy gets
// bound. By the size limit of 16384 texels, 256 by 64 still passes and 256 by 65 does not; the
// product is taken in 64 bits so that it cannot overflow.
bool RendererOpenGL::BindFadedCopy(const boost::shared_ptr<ImageData>& texture, uint8_t fade, bool nearest)
{
    auto* image = dynamic_cast<ImageDataOpenGL*>(texture.get());
    if (!image || m_PlainPictureShader == 0 || image->IsAlphaOnly() || IsRenderImage(*image)
        || static_cast<int64_t>(image->GetDeviceWidth()) * image->GetDeviceHeight() > kMostFadedTexels
        || !image->BindFadedCopy(fade, nearest, m_ContextToken, m_Atlas.get(), m_BoundFrame))
        return false;
    // On success the caller skips BindSliceTexture, so texturing has to be switched on here as
    // well.
    glEnable(GL_TEXTURE_2D);
    m_TexturingActive = true;
    return true;
}

void RendererOpenGL::SetTextureEnvironment(TextureEnvironment environment)
{
    // A shader bypasses the fixed texture environment without changing it. m_TextureEnvironment is
    // therefore left alone on this path and still tells what the fixed pipeline holds when it
    // comes back into use.
    if (environment == TextureEnvironment::Replace && m_PlainPictureShader != 0) {
        UseShader(m_PlainPictureShader);
        return;
    }
    UseFixedPipeline();
    if (environment == m_TextureEnvironment)
        return;
    m_TextureEnvironment = environment;
    switch (environment) {
    case TextureEnvironment::AlphaOnly:
        // The colour comes from the vertex alone, while alpha is the texel's times the vertex's:
        // 128 and 128 of 255 give about 64. On the first texture unit GL_PREVIOUS is the vertex
        // colour.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
        break;
    case TextureEnvironment::Replace:
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        break;
    case TextureEnvironment::Modulate:
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        break;
    case TextureEnvironment::Unknown:
        break;
    }
}

// Writes each vertex to the same position it has in the stored buffer, so the slice's indices and
// firstVertex apply to m_VertexArray unchanged. It also reports whether the colours allow a
// cheaper draw: all opaque white, or white with one shared alpha, given as fade (-1 when there is
// none). Without stored vertices nothing is written and neither is reported.
RendererOpenGL::VertexColoring RendererOpenGL::ConvertVertices(
    const VertexBufferSlice& slice, const ImageDataOpenGL* texture)
{
    const BatchVertex* vertices = StoredVertices(slice);
    if (!vertices)
        return VertexColoring { false, -1 };
    const float width = texture ? static_cast<float>(texture->GetTextureWidth()) : 0.0f;
    const float height = texture ? static_cast<float>(texture->GetTextureHeight()) : 0.0f;
    const bool flipped = texture && texture->IsFlipped();
    // The end is cut to the capacity, which keeps both the reads and the writes within their
    // arrays.
    const int32_t last = std::min(slice.firstVertex + slice.vertexCount, GetVertexCapacity());
    uint32_t allColors = 0xFFFFFFFFu;
    uint32_t anyColors = 0;
    for (int32_t i = slice.firstVertex; i < last; ++i) {
        const BatchVertex& vertex = vertices[i];
        allColors &= vertex.color;
        anyColors |= vertex.color;
        GLArrayVertex& out = m_VertexArray[static_cast<size_t>(i)];
        out.x = vertex.x;
        out.y = vertex.y;
        // Shifting the bytes out one by one gives red, green, blue, alpha in memory on any byte
        // order: 0x80FF4020 becomes FF, 40, 20, 80.
        out.color[0] = static_cast<uint8_t>(vertex.color >> 16);
        out.color[1] = static_cast<uint8_t>(vertex.color >> 8);
        out.color[2] = static_cast<uint8_t>(vertex.color);
        out.color[3] = static_cast<uint8_t>(vertex.color >> 24);
        if (texture) {
            out.u = vertex.u * width;
            // A flipped picture has its rows bottom-up, so v is measured from the other end: 0.25
            // of a height of 64 becomes texel row 48 instead of 16.
            out.v = (flipped ? 1.0f - vertex.v : vertex.v) * height;
        }
    }
    const bool white = allColors == 0xFFFFFFFFu;
    // The AND and the OR of a byte agree only when that byte is the same in all vertices. Alphas
    // of 0x80 throughout give 0x80 both ways, so the fade is 128; 0x80 and 0x40 give 0x00 and
    // 0xC0, so there is no single fade. Opaque white needs no faded copy and gets -1.
    const bool oneWhiteFade = (allColors & 0x00FFFFFFu) == 0x00FFFFFFu && (allColors >> 24) == (anyColors >> 24);
    return VertexColoring { white, oneWhiteFade && !white ? static_cast<int32_t>(allColors >> 24) : -1 };
}

// Overwrites the texels in place, so it may run once per conversion, after the bind has set
// m_BoundFrame and after the checks that read texels. With a frame whose left is 32 and across
// 1/256, texel 16 becomes 48 / 256 = 0.1875.
void RendererOpenGL::ScaleTexelsToTexture(const VertexBufferSlice& slice)
{
    const TexelFrame frame = m_BoundFrame;
    const int32_t last = std::min(slice.firstVertex + slice.vertexCount, GetVertexCapacity());
    for (int32_t i = slice.firstVertex; i < last; ++i) {
        GLArrayVertex& vertex = m_VertexArray[static_cast<size_t>(i)];
        vertex.u = (vertex.u + frame.left) * frame.across;
        vertex.v = (vertex.v + frame.top) * frame.down;
    }
}

// Vertex positions are shifted half a unit against the pixel grid (a
// picture's edge at a whole pixel has its vertices at the half before), so a
// pixel's centre lies on a texel's centre where the texture coordinate moves
// with the position and runs half a texel ahead of it, give or take whole
// texels.
bool RendererOpenGL::IsTexelAligned(
    const VertexBufferSlice& slice, const MemoryIndexBuffer* indices, bool flipped) const
{
    // In a flipped picture v falls as y grows, so it is their sum that stays constant; otherwise
    // it is their difference.
    const float ySign = flipped ? 1.0f : -1.0f;
    auto offset = [&](int32_t index, float& du, float& dv) {
        const GLArrayVertex& vertex = m_VertexArray[static_cast<size_t>(index)];
        du = vertex.u - vertex.x;
        dv = vertex.v + ySign * vertex.y;
        return IsHalfWay(du) && IsHalfWay(dv);
    };
    // One shared offset means the triangle is drawn unscaled. A picture at pixel 10 starts at x
    // 9.5 with u 0, an offset of -9.5. If 20 texels are squeezed into 10 pixels, the right edge is
    // at x 19.5 with u 20, an offset of 0.5: also half way, but 10 away from the first, so the
    // triangle fails.
    auto sameOffset = [&](int32_t a, int32_t b, int32_t c) {
        float du[3];
        float dv[3];
        if (!offset(a, du[0], dv[0]) || !offset(b, du[1], dv[1]) || !offset(c, du[2], dv[2]))
            return false;
        return std::fabs(du[1] - du[0]) <= kTolerance && std::fabs(du[2] - du[0]) <= kTolerance
            && std::fabs(dv[1] - dv[0]) <= kTolerance && std::fabs(dv[2] - dv[0]) <= kTolerance;
    };
    const int32_t first = slice.firstVertex;
    const int32_t last = std::min(first + slice.vertexCount, GetVertexCapacity());
    if (indices) {
        const uint16_t* index = indices->GetStorage() + slice.firstIndex;
        // Each triangle may have its own offset, since one slice can hold many pictures placed
        // apart.
        for (int32_t i = 0; i + 2 < slice.indexCount; i += 3) {
            // The largest index is tested first because sameOffset reads m_VertexArray without a
            // check of its own.
            if (std::max({ index[i], index[i + 1], index[i + 2] }) >= GetVertexCapacity()
                || !sameOffset(index[i], index[i + 1], index[i + 2]))
                return false;
        }
        return true;
    }
    // Strips, fans and lists without indices share one offset throughout.
    for (int32_t i = first; i < last; ++i) {
        if (!sameOffset(first, i, i))
            return false;
    }
    // An empty slice proves nothing and counts as not aligned.
    return last > first;
}

// Testing the vertices is enough, as coordinates inside a triangle lie between those at its
// corners. A picture 64 texels wide allows u from -0.25 to 64.25; a coordinate that is not a
// number fails the comparisons and so counts as outside.
bool RendererOpenGL::SamplesWithinPicture(
    const VertexBufferSlice& slice, const MemoryIndexBuffer* indices, const ImageDataOpenGL& texture) const
{
    // Linear filtering reads a texel either side of a coordinate half a
    // texel past the edge; a quarter leaves room for rounding.
    constexpr float kPast = 0.25f;
    const float right = static_cast<float>(texture.GetDeviceWidth()) + kPast;
    const float bottom = static_cast<float>(texture.GetDeviceHeight()) + kPast;
    auto within = [&](int32_t index) {
        const GLArrayVertex& vertex = m_VertexArray[static_cast<size_t>(index)];
        return vertex.u >= -kPast && vertex.u <= right && vertex.v >= -kPast && vertex.v <= bottom;
    };
    const int32_t first = slice.firstVertex;
    const int32_t last = std::min(first + slice.vertexCount, GetVertexCapacity());
    if (indices) {
        const uint16_t* index = indices->GetStorage() + slice.firstIndex;
        for (int32_t i = 0; i < slice.indexCount; ++i) {
            // Entries outside the slice were not converted for it and may hold fractions left by
            // an earlier slice, so an index that reaches them fails.
            if (index[i] < first || index[i] >= last || !within(index[i]))
                return false;
        }
        return true;
    }
    for (int32_t i = first; i < last; ++i) {
        if (!within(i))
            return false;
    }
    return last > first;
}

void RendererOpenGL::DrawTriangles(const VertexBufferSlice& slice)
{
    const auto* texture = dynamic_cast<const ImageDataOpenGL*>(slice.GetTexture().get());
    const VertexColoring coloring = ConvertVertices(slice, texture);
    const MemoryIndexBuffer* indices = DrawnIndices(slice);
    // Alignment is in game units and says something about pixels only while one unit is one pixel
    // of the target.
    const bool nearest = texture && m_PixelsOneToOne && IsTexelAligned(slice, indices, texture->IsFlipped());
    // A faded copy may live in the atlas, where only the picture's own texels
    // and border can be read.
    const bool withinPicture = texture && SamplesWithinPicture(slice, indices, *texture);
    // The bind comes last in the condition because it changes OpenGL's state; a slice that fails
    // an earlier test goes on to the ordinary bind with nothing to undo.
    const bool faded = coloring.fade >= 0 && withinPicture
        && BindFadedCopy(slice.GetTexture(), static_cast<uint8_t>(coloring.fade), nearest);
    if (!faded)
        BindSliceTexture(slice.GetTexture(), nearest, withinPicture);
    if (m_TexturingActive && texture) {
        // Replace ignores the vertex colour, which is right when it is opaque white or when its
        // fade is already in the copy. Alpha-only pictures are picked out first, since their
        // colour comes from the vertex.
        SetTextureEnvironment(texture->IsAlphaOnly()
                ? TextureEnvironment::AlphaOnly
                : (coloring.white || faded ? TextureEnvironment::Replace : TextureEnvironment::Modulate));
        ScaleTexelsToTexture(slice);
    }
    // Cut coordinates are within a rounding of the slice's own, which only
    // nearest sampling on texel centres, or no texture, leaves unseen.
    if (!m_ScissorsHoldSlice && (nearest || !m_TexturingActive) && DrawCutToScissors(slice, indices))
        return;
    PointArraysAt(m_VertexArray.get());
    DrawInScissors([&] {
        switch (slice.primitive) {
        case PRIMITIVE_LIST:
            if (indices)
                glDrawElements(
                    GL_TRIANGLES, slice.indexCount, GL_UNSIGNED_SHORT, indices->GetStorage() + slice.firstIndex);
            else
                glDrawArrays(GL_TRIANGLES, slice.firstVertex, slice.vertexCount);
            break;
        case PRIMITIVE_STRIP:
            glDrawArrays(GL_TRIANGLE_STRIP, slice.firstVertex, slice.vertexCount);
            break;
        case PRIMITIVE_FAN:
            glDrawArrays(GL_TRIANGLE_FAN, slice.firstVertex, slice.vertexCount);
            break;
        default:
            break;
        }
    });
}

// OpenGL reads these arrays at the draw, not here, so the vertices must stay where they are until
// then. It has to be called again after m_CutVertices is refilled, as that can move them.
// m_TexturingActive must already be settled for the slice.
void RendererOpenGL::PointArraysAt(const GLArrayVertex* vertices)
{
    const GLsizei stride = sizeof(GLArrayVertex);
    glVertexPointer(2, GL_FLOAT, stride, &vertices->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, vertices->color);
    if (m_TexturingActive) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, &vertices->u);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

// True means the slice is dealt with, false that nothing was drawn and the caller must draw it
// once per scissor. Slices without indices go the second way.
bool RendererOpenGL::DrawCutToScissors(const VertexBufferSlice& slice, const MemoryIndexBuffer* indices)
{
    if (!m_Limited || m_Scissors.empty() || !indices
        || !CutRectanglesToParts(m_VertexArray.get(), GetVertexCapacity(), indices->GetStorage() + slice.firstIndex,
            slice.indexCount, m_Scissors, m_CutVertices, m_CutIndices))
        return false;
    // The reach has a pixel to spare on each side, so a part can be chosen although no rectangle
    // covers a pixel in it. Then there is nothing to draw, and true keeps the caller from trying
    // again.
    if (m_CutIndices.empty())
        return true;
    // The pieces cover only the parts' pixels.
    ScissorTo(WholeTarget());
    PointArraysAt(m_CutVertices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_CutIndices.size()), GL_UNSIGNED_SHORT, m_CutIndices.data());
    return true;
}

// Reads the stored vertices directly, so no conversion comes before it. Primitives other than
// lists and strips draw nothing.
void RendererOpenGL::DrawLines(const VertexBufferSlice& slice)
{
    const BatchVertex* vertices = StoredVertices(slice);
    if (!vertices || (slice.primitive != PRIMITIVE_LIST && slice.primitive != PRIMITIVE_STRIP))
        return;
    const int32_t last = std::min(slice.firstVertex + slice.vertexCount, GetVertexCapacity());
    DrawInScissors([&] {
        // The scissor may not change between glBegin and glEnd, so each scissor gets a pair of its
        // own.
        glBegin(slice.primitive == PRIMITIVE_LIST ? GL_LINES : GL_LINE_STRIP);
        for (int32_t i = slice.firstVertex; i < last; ++i) {
            const BatchVertex& vertex = vertices[i];
            glColor4f(Channel(vertex.color, 16), Channel(vertex.color, 8), Channel(vertex.color, 0),
                Channel(vertex.color, 24));
            glVertex2f(vertex.x, vertex.y);
        }
        glEnd();
    });
}

// The window hides the system pointer while a custom cursor is active; the
// frame carries the cursor in its place, as the Direct3D device draws its
// own, in the window over the frame shown there. Game units reach the
// window through the fit.
std::optional<Platform::Rect> RendererOpenGL::DrawCustomCursor()
{
    // A missing window, cursor or frame passes down as null, and the single test below ends all
    // three cases with no rectangle, which tells the caller that no cursor was drawn.
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    const boost::shared_ptr<CustomCursor> cursor = window ? window->GetActiveCursor() : nullptr;
    const boost::shared_ptr<ImageFrame> frame = cursor ? cursor->GetCurrentFrame() : nullptr;
    if (!frame)
        return std::nullopt;
    const boost::shared_ptr<ImageData> texture = frame->GetData();
    auto* image = dynamic_cast<ImageDataOpenGL*>(texture.get());
    if (!image)
        return std::nullopt;
    int32_t x = 0;
    int32_t y = 0;
    GetMousePosition(window.get(), x, y);
    // The hot spot is the point of the picture that lies under the pointer. With the pointer at x
    // 100 and a hot spot at 4, the picture starts at pixel 96 and its vertices at 95.5; if it is
    // 32 wide, the returned rectangle runs from 95 to 129.
    const int32_t pictureLeft = x - cursor->GetHotSpot().x;
    const int32_t pictureTop = y - cursor->GetHotSpot().y;
    const float left = static_cast<float>(pictureLeft) - 0.5f;
    const float top = static_cast<float>(pictureTop) - 0.5f;
    const float right = left + static_cast<float>(frame->GetWidth());
    const float bottom = top + static_cast<float>(frame->GetHeight());
    const float u0 = static_cast<float>(frame->GetSourceX());
    const float u1 = u0 + static_cast<float>(frame->GetWidth());
    float v0 = static_cast<float>(frame->GetSourceY());
    float v1 = v0 + static_cast<float>(frame->GetHeight());
    // Rows are counted from the other end here too, so v runs downwards: in a texture 64 high,
    // source rows 0 to 32 become 64 to 32.
    if (image->IsFlipped()) {
        v0 = static_cast<float>(image->GetTextureHeight()) - v0;
        v1 = static_cast<float>(image->GetTextureHeight()) - v1;
    }
    SetTexture(texture);
    SetBlendingEnabled(true);
    ApplyBlendMode(0);
    // Filtered, since the fit may scale the cursor. The coordinates are passed as lying within the
    // picture without a test, so the frame's source rectangle has to be inside it.
    BindSliceTexture(texture, false, true);
    // In fractions of the texture, as 2D textures read them.
    const TexelFrame& in = m_BoundFrame;
    SetTextureEnvironment(image->IsAlphaOnly() ? TextureEnvironment::AlphaOnly : TextureEnvironment::Modulate);
    ProjectGame(m_Fit, m_ClientWidth, m_ClientHeight);
    glBegin(GL_TRIANGLE_STRIP);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexCoord2f((u0 + in.left) * in.across, (v0 + in.top) * in.down);
    glVertex2f(left, top);
    glTexCoord2f((u1 + in.left) * in.across, (v0 + in.top) * in.down);
    glVertex2f(right, top);
    glTexCoord2f((u0 + in.left) * in.across, (v1 + in.top) * in.down);
    glVertex2f(left, bottom);
    glTexCoord2f((u1 + in.left) * in.across, (v1 + in.top) * in.down);
    glVertex2f(right, bottom);
    glEnd();
    glPopMatrix();
    // In game pixels, with one to spare each way.
    return Platform::Rect { pictureLeft - 1, pictureTop - 1, pictureLeft + frame->GetWidth() + 1,
        pictureTop + frame->GetHeight() + 1 };
}

} // namespace Qor2
