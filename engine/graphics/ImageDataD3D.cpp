/*
 * Locks level 0 of a device texture and publishes its memory through the pitch and m_LockedBits,
 * which GetPixelPointer builds on. Non-null bits also mark an open lock, which the destructor and
 * ReleaseDeviceTexture close before the texture goes.
 */
#include "engine/graphics/ImageDataD3D.h"

#include "platform/SoftSurface.h"

namespace Qor2 {

ImageDataD3D::ImageDataD3D(const std::string& name, int32_t width, int32_t height, int32_t textureWidth,
    int32_t textureHeight, const boost::shared_ptr<ImageManager>& imageManager,
    std::shared_ptr<Platform::SoftTexture> texture)
    : ImageData(name, width, height, textureWidth, textureHeight, imageManager)
    , m_Texture(std::move(texture))
{
}

ImageDataD3D::~ImageDataD3D()
{
    if (m_LockedBits && m_Texture)
        m_Texture->UnlockRect(0);
}

void ImageDataD3D::ReleaseDeviceTexture()
{
    if (m_LockedBits && m_Texture)
        m_Texture->UnlockRect(0);
    m_LockedBits = nullptr;
    m_Texture.reset();
    ImageData::ReleaseDeviceTexture();
}

bool ImageDataD3D::DoLock(bool readOnly)
{
    // A released texture cannot be locked until a new one is set.
    if (!m_Texture)
        return false;
    Platform::LockedRect locked;
    if (!Platform::Succeeded(m_Texture->LockRect(0, locked, nullptr, readOnly ? Platform::LockFlags::ReadOnly : 0)))
        return false;
    SetPitch(locked.pitch);
    m_LockedBits = static_cast<uint8_t*>(locked.bits);
    return true;
}

bool ImageDataD3D::DoUnlock()
{
    // Cleared even when the unlock fails, so GetData never returns the old address afterwards.
    m_LockedBits = nullptr;
    return m_Texture && Platform::Succeeded(m_Texture->UnlockRect(0));
}

void ImageDataD3D::SetDeviceTexture(std::shared_ptr<Platform::SoftTexture> texture)
{
    m_Texture = std::move(texture);
}

} // namespace Qor2
