#pragma once
#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/ImageDataD3D.h"
#include "platform/SoftDeviceTypes.h"

namespace Qor2 {

// A render image of the Direct3D back end: a texture that is also a render
// target. Its picture lives in a system-memory copy, so the device texture
// may be released at any time (the image manager does so when the image is
// not drawn) and is rebuilt from the copy when it is next needed. Locks reach
// the copy; a writable unlock uploads it, and every finished pass into the
// texture is read back into it.
class ImageDataBufferD3D : public BufferD3D, public ImageDataD3D {
public:
    // texture may be empty (the back buffer seen as an image: its target is
    // the back buffer surface and its texture is made from the copy on demand).
    ImageDataBufferD3D(const boost::weak_ptr<RendererD3D>& renderer, const std::string& name, int32_t width,
        int32_t height, int32_t textureWidth, int32_t textureHeight,
        const boost::shared_ptr<ImageManager>& imageManager, std::shared_ptr<Platform::SoftTexture> texture,
        std::shared_ptr<Platform::SoftSurface> target, std::shared_ptr<Platform::SoftSurface> systemCopy,
        Platform::Format format);
    ~ImageDataBufferD3D() override;

    // Reads the pass back into the copy, so the picture outlives the device texture.
    void EndRender() override;
    void ReleaseDeviceSurface() override { ReleaseDeviceTexture(); }
    void RestoreDeviceSurface() override { RestoreDeviceTexture(); }

    void ReleaseDeviceTexture() override;
    // Makes the device texture again and uploads the copy into it.
    void RestoreDeviceTexture() override;
    std::shared_ptr<Platform::SoftTexture> GetTexture() override;

    Platform::Format GetFormat() const { return m_Format; }
    const std::shared_ptr<Platform::SoftSurface>& GetSystemCopy() const { return m_SystemCopy; }

protected:
    bool DoLock(bool readOnly) override;
    bool DoUnlock() override;

private:
    bool Upload();

    std::shared_ptr<Platform::SoftSurface> m_SystemCopy;
    Platform::Format m_Format;
    bool m_LastLockReadOnly = false;
};

} // namespace Qor2
