#pragma once
#include "engine/graphics/AtlasShelves.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Qor2 {

class PictureAtlasOpenGL;

// Where a texture coordinate in texels of a picture lies in the texture
// bound for it, in the fractions 2D textures read: (texel + left) * across.
struct TexelFrame {
    float left;
    float top;
    float across;
    float down;
};

// A picture in a texture of its own, width x height texels.
inline TexelFrame WholeTextureFrame(int32_t width, int32_t height)
{
    return TexelFrame { 0.0f, 0.0f, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height) };
}

// A picture's room in the atlas, given back when the place goes, unless the
// atlas (with its context) went first.
class AtlasPlaceOpenGL {
public:
    AtlasPlaceOpenGL() = default;
    AtlasPlaceOpenGL(const AtlasPlaceOpenGL&) = delete;
    AtlasPlaceOpenGL& operator=(const AtlasPlaceOpenGL&) = delete;
    ~AtlasPlaceOpenGL() { Leave(); }

    bool IsIn(const PictureAtlasOpenGL& atlas) const;
    void Leave();
    // The picture's writes (ImageDataOpenGL::GetVersion) the room holds.
    uint64_t GetWrittenVersion() const { return m_WrittenVersion; }
    void SetWrittenVersion(uint64_t version) { m_WrittenVersion = version; }

private:
    friend class PictureAtlasOpenGL;

    boost::weak_ptr<PictureAtlasOpenGL> m_Atlas;
    size_t m_Page = 0;
    uint64_t m_WrittenVersion = 0;
    // The picture's texels and the border around them.
    AtlasShelves::Room m_Room {};
};

// Small pictures share a few large textures (pages), each picture's texels
// surrounded by a border that repeats its edge texels, so that sampling
// within half a texel of the picture reads what the picture's own texture,
// clamped at its edges, gives (further out it reads its neighbours). llvmpipe
// copies its fragment state (about 33 KB) at every change of texture, which a
// busy frame made at nearly every slice: pictures drawn one after the other
// from one page change nothing. Made and dropped with the context, whose
// current state the calls use.
class PictureAtlasOpenGL : public boost::enable_shared_from_this<PictureAtlasOpenGL> {
public:
    static constexpr int32_t kPageSize = 2048;
    static constexpr int32_t kMostPages = 2;
    // Larger pictures keep textures of their own.
    static constexpr int32_t kMostSide = 512;

    // context: the renderer's token; the pages go with the context, if that
    // is gone first.
    explicit PictureAtlasOpenGL(const boost::weak_ptr<void>& context);
    PictureAtlasOpenGL(const PictureAtlasOpenGL&) = delete;
    PictureAtlasOpenGL& operator=(const PictureAtlasOpenGL&) = delete;
    ~PictureAtlasOpenGL();

    // Binds the place's page as the 2D texture, sampled nearest or linearly,
    // after finding room for width x height texels where the place is not in
    // this atlas yet (then fresh is set: the room holds nothing written).
    // False, and nothing bound, where the picture is too large or the pages
    // are full.
    bool Bind(AtlasPlaceOpenGL& place, int32_t width, int32_t height, bool nearest, bool& fresh);
    // Writes the picture's texels (rows of rowLength words) into its bound
    // room, with the border.
    void Write(const AtlasPlaceOpenGL& place, const uint32_t* texels, int32_t rowLength);
    TexelFrame FrameOf(const AtlasPlaceOpenGL& place) const;

private:
    friend class AtlasPlaceOpenGL;

    struct Page {
        uint32_t name;
        AtlasShelves shelves;
        bool nearest;
    };

    bool FindRoom(AtlasPlaceOpenGL& place, int32_t width, int32_t height);
    void GiveBack(size_t page, const AtlasShelves::Room& room);

    boost::weak_ptr<void> m_Context;
    std::vector<Page> m_Pages;
    // The texels of a picture being written, with its border.
    std::vector<uint32_t> m_Bordered;
};

} // namespace Qor2
