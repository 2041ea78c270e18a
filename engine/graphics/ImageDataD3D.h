#pragma once
#include "engine/graphics/ImageData.h"

#include <memory>

namespace Qor2 {

namespace Platform {
class SoftTexture;
} // namespace Platform

// A texture of the Direct3D back end: one level of 32-bit ARGB pixels on the
// device, reached through the device's lock.
class ImageDataD3D : public ImageData {
public:
    ImageDataD3D(const std::string& name, int32_t width, int32_t height, int32_t textureWidth, int32_t textureHeight,
        const boost::shared_ptr<ImageManager>& imageManager, std::shared_ptr<Platform::SoftTexture> texture);
    ~ImageDataD3D() override;

    // Drops the device texture; the texture is lost and its locks are gone.
    void ReleaseDeviceTexture() override;
    uint8_t* GetData() override { return m_LockedBits; }
    // The device texture to draw with; empty once released.
    virtual std::shared_ptr<Platform::SoftTexture> GetTexture() { return m_Texture; }

protected:
    bool DoLock(bool readOnly) override;
    bool DoUnlock() override;

    void SetLockedBits(uint8_t* bits) { m_LockedBits = bits; }
    const std::shared_ptr<Platform::SoftTexture>& DeviceTexture() const { return m_Texture; }
    void SetDeviceTexture(std::shared_ptr<Platform::SoftTexture> texture);

private:
    uint8_t* m_LockedBits = nullptr;
    std::shared_ptr<Platform::SoftTexture> m_Texture;
};

} // namespace Qor2
