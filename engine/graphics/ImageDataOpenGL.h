#pragma once
#include "engine/graphics/FadedCopyOpenGL.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/RenderTarget.h"
#include "platform/LargeBlocks.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qor2 {

class RendererOpenGL;

// Picture memory in blocks that large pictures fault in 2 MB at a time.
using PixelMemoryBlock = std::vector<uint8_t, Platform::LargeBlockAllocator<uint8_t>>;

// A texture of the OpenGL back end: its pixels live in memory and are
// uploaded to the texture object before the next draw after a change.
// OpenGL textures are never lost.
class ImageDataOpenGL : public ImageData {
public:
    // Only the first writtenRows of the texture are ever written: those of
    // the picture and the one under it that filtering reads. Rows below them
    // (a wide picture in a square texture) stay zero and cost no memory.
    // The texture object holds the top-left deviceWidth x deviceHeight texels
    // only; past them the texture is zero.
    ImageDataOpenGL(const std::string& name, int32_t width, int32_t height, int32_t textureWidth, int32_t textureHeight,
        int32_t writtenRows, int32_t deviceWidth, int32_t deviceHeight,
        const boost::shared_ptr<ImageManager>& imageManager);
    ~ImageDataOpenGL() override;

    // The size of the texture object, which the driver keeps a copy of.
    int32_t GetDeviceWidth() const { return m_DeviceWidth; }
    int32_t GetDeviceHeight() const { return m_DeviceHeight; }
    // The pixel memory, also without a lock.
    uint8_t* GetData() override { return m_Pixels.data(); }

    // 0 until the texture is first drawn. The name belongs to the context
    // whose token is given; a texture that outlives it deletes nothing.
    uint32_t GetTextureName() const { return m_TextureName; }
    void SetTextureName(uint32_t name, const boost::weak_ptr<void>& context)
    {
        m_TextureName = name;
        m_Context = context;
    }
    // A new texture object for the context whose token is given, bound as
    // the 2D texture: clamped at its edges and filtered linearly, as every
    // picture's texture starts.
    void MakeTexture(const boost::weak_ptr<void>& context);
    // The memory holds changes the texture object has not seen.
    bool IsDirty() const { return m_Dirty; }
    void SetDirty(bool dirty) { m_Dirty = dirty; }
    // Its texture object, bound, samples its nearest texel or filters.
    void SampleNearest(bool nearest);
    // Counts the locks for writing: a copy made at another count is stale.
    uint64_t GetVersion() const { return m_Version; }
    // Binds a copy of the picture faded by fade (FadedCopyOpenGL), from the
    // time the picture was drawn with one fade several draws running (a
    // shadow under every guest) for good; false, and nothing bound, before
    // that. A picture whose fade changes at every draw (a particle fading
    // out) is thus not copied at every draw, and which way a slice is drawn
    // never depends on the slices drawn just before it, so that a frame
    // drawn in parts equals the frame drawn whole.
    // frame: where its texels lie in the bound texture. atlas: where the
    // copy may live.
    bool BindFadedCopy(
        uint8_t fade, bool nearest, const boost::weak_ptr<void>& context, PictureAtlasOpenGL* atlas, TexelFrame& frame);
    // Its room in the atlas, where it is drawn from while it has no texture
    // of its own.
    AtlasPlaceOpenGL& GetAtlasPlace() { return m_AtlasPlace; }
    // The texture's rows are bottom-up (a render image copied from the screen).
    bool IsFlipped() const { return m_Flipped; }
    void SetFlipped(bool flipped) { m_Flipped = flipped; }

protected:
    bool DoLock(bool readOnly) override;
    bool DoUnlock() override { return true; }
    PixelMemoryBlock& PixelMemory() { return m_Pixels; }

private:
    uint32_t m_TextureName = 0;
    boost::weak_ptr<void> m_Context;
    bool m_Dirty = true;
    bool m_Flipped = false;
    bool m_SampledNearest = false;
    uint64_t m_Version = 0;
    int32_t m_LastFadeAsked = -1;
    int32_t m_SameFadeDraws = 0;
    // Made once the fade is steady, and drawn from ever after.
    std::unique_ptr<FadedCopyOpenGL> m_FadedCopy;
    AtlasPlaceOpenGL m_AtlasPlace;
    int32_t m_DeviceWidth;
    int32_t m_DeviceHeight;
    PixelMemoryBlock m_Pixels;
};

// Deletes a texture object made in the context whose token is given, unless
// that context, and with it the texture, is gone.
void DeletePictureTexture(uint32_t name, const boost::weak_ptr<void>& context);
// A new texture object bound as the 2D texture, clamped at its edges and
// filtered linearly, as every picture's texture starts.
uint32_t NewPictureTexture();
// The bound 2D texture samples its nearest texel, or filters linearly.
void SampleBoundTexture(bool nearest);
// The same for a texture that samples as sampledNearest says, set only
// where that changes (llvmpipe copies its state after any such call).
void SampleBoundTexture(bool nearest, bool& sampledNearest);

// Define the bound 2D texture from rows of BGRA words (null: undefined
// texels). A picture's format is left unsized so that the driver may keep
// the words as they are: llvmpipe then copies them in without converting
// and samples them on its fast path for 2D drawing. A texture that passes
// draw into (a render image, the kept frame) keeps the sized format, which
// llvmpipe stores in RGBA order and draws into the general way: on its fast
// path, a blend into a BGRA render image lost the alpha and most of the
// colour.
void DefinePictureTexture(int32_t width, int32_t height, const void* pixels);
void DefineTargetTexture(int32_t width, int32_t height, const void* pixels);

// The back buffer as a render target.
class BufferOpenGL : public iRenderTarget, public boost::enable_shared_from_this<BufferOpenGL> {
public:
    BufferOpenGL(const boost::weak_ptr<RendererOpenGL>& renderer, int32_t width, int32_t height);

    void BeginRender() override { }
    void EndRender() override { }
    void ReleaseDeviceSurface() override { }
    boost::shared_ptr<Graphics> CreateGraphics() override;

    void SetTargetSize(int32_t width, int32_t height) { SetSize(width, height); }

protected:
    boost::weak_ptr<RendererOpenGL> m_Renderer;
};

// A render image: a pass draws straight into its texture through the
// renderer's framebuffer object; without one, into the bottom-left corner of
// the back buffer, which is then copied into the texture (or, while the
// picture is kept in memory, read back into it) and cleared again. Its target
// covers the whole texture, so a pass's pixels land one to one.
class ImageDataBufferOpenGL : public BufferOpenGL, public ImageDataOpenGL {
public:
    ImageDataBufferOpenGL(const boost::weak_ptr<RendererOpenGL>& renderer, const std::string& name, int32_t width,
        int32_t height, int32_t textureWidth, int32_t textureHeight,
        const boost::shared_ptr<ImageManager>& imageManager);

    // Puts the picture's current content under the pass.
    void BeginRender() override;
    void EndRender() override;
    void RestoreDeviceSurface() override { RestoreDeviceTexture(); }

    // The memory holds the current picture.
    bool ArePixelsValid() const { return m_PixelsValid; }

protected:
    // Fetches a picture that lives only in the texture first.
    bool DoLock(bool readOnly) override;
    bool DoUnlock() override;

private:
    void FetchTexture();
    void BeginTexturePass(RendererOpenGL& renderer);
    void BeginCornerPass();
    void EndCornerPass();

    bool m_PixelsValid = false;
    // The framebuffer object of the pass in progress; 0 for the corner.
    uint32_t m_Framebuffer = 0;
    // Where the pass was called from: the window, or the frame texture.
    int32_t m_SavedFramebuffer = 0;
    int32_t m_SavedViewport[4] = { 0, 0, 0, 0 };
};

} // namespace Qor2
