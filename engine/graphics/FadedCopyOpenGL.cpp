/*
 * Keeps a copy of a picture's device texels with the fade already worked into their alpha. Bind
 * first finds the copy's place, then refills it only when the place is new or the fade or the
 * picture's version has changed.
 */
#include "engine/graphics/FadedCopyOpenGL.h"

#include "engine/graphics/ImageDataOpenGL.h"

#include <GL/glew.h>

#include <vector>

namespace Qor2 {

FadedCopyOpenGL::~FadedCopyOpenGL()
{
    DeletePictureTexture(m_Name, m_Context);
}

// Adding 127 before the division rounds to the nearest step: alpha 200 and fade 100 give 20127 /
// 255 = 78, where the exact value is 78.43.
uint32_t FadeTexel(uint32_t texel, uint8_t fade)
{
    // No product of two bytes lies halfway between steps of 255.
    const uint32_t alpha = ((texel >> 24) * fade + 127) / 255;
    return alpha << 24 | (texel & 0x00FFFFFFu);
}

TexelFrame FadedCopyOpenGL::Bind(ImageDataOpenGL& picture, uint8_t fade, bool nearest,
    const boost::weak_ptr<void>& context, PictureAtlasOpenGL* atlas)
{
    const int32_t width = picture.GetDeviceWidth();
    const int32_t height = picture.GetDeviceHeight();
    bool fresh = false;
    // A copy that once got its own texture keeps to it: with m_Name set, the atlas is not asked
    // again.
    const bool inAtlas = m_Name == 0 && atlas && atlas->Bind(m_Place, width, height, nearest, fresh);
    if (!inAtlas)
        fresh = BindOwnTexture(nearest, context);
    if (fresh || m_Fade != fade || m_Version != picture.GetVersion()) {
        // Made only now and then, so the faded texels live only for the
        // upload.
        std::vector<uint32_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int32_t y = 0; y < height; ++y) {
            const uint32_t* row = picture.GetPixelPointer(0, y);
            uint32_t* out = &texels[static_cast<size_t>(y) * static_cast<size_t>(width)];
            for (int32_t x = 0; x < width; ++x)
                out[x] = FadeTexel(row[x], fade);
        }
        if (inAtlas)
            atlas->Write(m_Place, texels.data(), width);
        else
            DefinePictureTexture(width, height, texels.data());
        m_Fade = fade;
        m_Version = picture.GetVersion();
    }
    if (inAtlas)
        return atlas->FrameOf(m_Place);
    return WholeTextureFrame(width, height);
}

bool FadedCopyOpenGL::BindOwnTexture(bool nearest, const boost::weak_ptr<void>& context)
{
    // An expired context took its textures with it, so the old name must not be bound and a new
    // one is made.
    const bool created = m_Name == 0 || m_Context.expired();
    if (created) {
        m_Name = NewPictureTexture();
        m_Context = context;
        m_Nearest = false;
    } else {
        glBindTexture(GL_TEXTURE_2D, m_Name);
    }
    SampleBoundTexture(nearest, m_Nearest);
    return created;
}

} // namespace Qor2
