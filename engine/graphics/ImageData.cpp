/*
 * Keeps what the back ends' textures have in common: the last-use stamp, the lost flag, the change
 * count and pixel addressing. The manager is held weakly, so a texture may outlive it.
 */
#include "engine/graphics/ImageData.h"

#include "engine/graphics/ImageManager.h"

namespace Qor2 {

std::atomic<uint64_t> ImageData::s_PictureChanges { 0 };

ImageData::ImageData(const std::string& name, int32_t width, int32_t height, int32_t textureWidth,
    int32_t textureHeight, const boost::shared_ptr<ImageManager>& imageManager)
    : m_Name(name)
    , m_Width(width)
    , m_Height(height)
    , m_TextureWidth(textureWidth)
    , m_TextureHeight(textureHeight)
    , m_ImageManager(imageManager)
{
    if (imageManager)
        m_LastUse.store(imageManager->GetFrameTime());
}

bool ImageData::Unlock()
{
    // Asked before the base call, since that may end the lock and with it the read-only state.
    if (IsLocked() && !IsLockedReadOnly())
        CountChange();
    return Lockable::Unlock();
}

ImageData::~ImageData()
{
    if (const boost::shared_ptr<ImageManager> manager = m_ImageManager.lock())
        manager->RemoveImageData(this);
}

void ImageData::ReleaseDeviceTexture()
{
    m_Lost = true;
    ForgetLocks();
}

void ImageData::RestoreDeviceTexture()
{
    m_Lost = false;
}

uint32_t* ImageData::GetPixelPointer(int32_t x, int32_t y)
{
    uint8_t* data = GetData();
    if (!data)
        return nullptr;
    // With a pitch of 256, pixel (3, 2) lies 2 * 256 + 3 * 4 = 524 bytes in.
    return reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * m_Pitch + static_cast<ptrdiff_t>(x) * 4);
}

} // namespace Qor2
