#pragma once
#include "engine/graphics/PictureAtlasOpenGL.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class ImageDataOpenGL;

// A picture whose vertices fade it (white, one alpha below opaque: the
// guests' shadows) would be drawn through a texture environment that
// multiplies by the vertex colour, between plain pictures drawn through the
// plain picture program; each change of program costs llvmpipe about as
// much as a draw. Such a picture is drawn instead from this copy, its
// texels' alpha already faded, through the plain picture program.
class FadedCopyOpenGL {
public:
    FadedCopyOpenGL() = default;
    FadedCopyOpenGL(const FadedCopyOpenGL&) = delete;
    FadedCopyOpenGL& operator=(const FadedCopyOpenGL&) = delete;
    // The texture object goes with its context, if that is gone first.
    ~FadedCopyOpenGL();

    // Binds the copy of the picture's device texels faded by fade as the 2D
    // texture, made again where the fade or the picture's writes
    // (GetVersion) changed since; context: the renderer's token. The copy
    // lives in the atlas where that has room, else in a texture of its own.
    TexelFrame Bind(ImageDataOpenGL& picture, uint8_t fade, bool nearest, const boost::weak_ptr<void>& context,
        PictureAtlasOpenGL* atlas);

private:
    // Binds the copy's own texture; true where it was made now.
    bool BindOwnTexture(bool nearest, const boost::weak_ptr<void>& context);

    AtlasPlaceOpenGL m_Place;
    uint32_t m_Name = 0;
    boost::weak_ptr<void> m_Context;
    int32_t m_Fade = -1;
    uint64_t m_Version = 0;
    bool m_Nearest = false;
};

// A BGRA texel with its alpha times fade over 255, to the nearest step, and
// its colour kept: what the multiplying environment gives a white vertex.
uint32_t FadeTexel(uint32_t texel, uint8_t fade);

} // namespace Qor2
