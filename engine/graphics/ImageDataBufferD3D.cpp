/*
 * Keeps a render image in two places, a system-memory copy and a device texture with its surface,
 * and moves pixels between them. DoLock hands out the copy's memory, and DoUnlock sends a changed
 * copy to the device through Upload. EndRender goes the other way after a pass. Because the copy
 * survives ReleaseDeviceTexture, RestoreDeviceTexture can rebuild the device side from it.
 */
#include "engine/graphics/ImageDataBufferD3D.h"

#include "engine/graphics/RendererD3D.h"
#include "platform/SoftDevice.h"

namespace Qor2 {

ImageDataBufferD3D::ImageDataBufferD3D(const boost::weak_ptr<RendererD3D>& renderer, const std::string& name,
    int32_t width, int32_t height, int32_t textureWidth, int32_t textureHeight,
    const boost::shared_ptr<ImageManager>& imageManager, std::shared_ptr<Platform::SoftTexture> texture,
    std::shared_ptr<Platform::SoftSurface> target, std::shared_ptr<Platform::SoftSurface> systemCopy,
    Platform::Format format)
    : BufferD3D(renderer, width, height, std::move(target))
    , ImageDataD3D(name, width, height, textureWidth, textureHeight, imageManager, std::move(texture))
    , m_SystemCopy(std::move(systemCopy))
    , m_Format(format)
{
    SetHasAlpha(format == Platform::Format::A8R8G8B8);
}

ImageDataBufferD3D::~ImageDataBufferD3D()
{
    if (GetData() && m_SystemCopy)
        m_SystemCopy->UnlockRect();
}

bool ImageDataBufferD3D::DoLock(bool readOnly)
{
    if (!m_SystemCopy)
        return false;
    // Remembered for DoUnlock, which uploads only after a writable lock.
    m_LastLockReadOnly = readOnly;
    Platform::LockedRect locked;
    if (!Platform::Succeeded(m_SystemCopy->LockRect(locked, nullptr, readOnly ? Platform::LockFlags::ReadOnly : 0)))
        return false;
    SetPitch(locked.pitch);
    SetLockedBits(static_cast<uint8_t*>(locked.bits));
    return true;
}

bool ImageDataBufferD3D::DoUnlock()
{
    SetLockedBits(nullptr);
    if (!m_SystemCopy || !Platform::Succeeded(m_SystemCopy->UnlockRect()))
        return false;
    // After a read-only lock the device already matches. Without a renderer there is no device to
    // update, and the change stays in the copy, so both count as success.
    if (m_LastLockReadOnly || !GetRenderer())
        return true;
    // A released surface is rebuilt first; if that fails it stays empty and the unlock answers
    // false.
    if (!GetSurface())
        RestoreDeviceTexture();
    return GetSurface() && Upload();
}

void ImageDataBufferD3D::EndRender()
{
    const boost::shared_ptr<RendererD3D> renderer = GetRenderer();
    if (!renderer || !renderer->GetDevice() || !GetSurface() || !m_SystemCopy)
        return;
    // A null rectangle marks the whole texture as changed.
    if (DeviceTexture())
        DeviceTexture()->AddDirtyRect(nullptr);
    renderer->GetDevice()->GetRenderTargetData(*GetSurface(), *m_SystemCopy);
}

void ImageDataBufferD3D::ReleaseDeviceTexture()
{
    // The locks were on the copy, which stays; they end with the texture all the same.
    if (GetData() && m_SystemCopy)
        m_SystemCopy->UnlockRect();
    // Cleared before the base call, which would otherwise take the bits for a lock on the device
    // texture and unlock that.
    SetLockedBits(nullptr);
    ImageDataD3D::ReleaseDeviceTexture();
    BufferD3D::ReleaseDeviceSurface();
}

void ImageDataBufferD3D::RestoreDeviceTexture()
{
    const boost::shared_ptr<RendererD3D> renderer = GetRenderer();
    if (!renderer || !renderer->GetDevice() || !m_SystemCopy)
        return;
    int32_t width = ImageDataD3D::GetWidth();
    int32_t height = ImageDataD3D::GetHeight();
    renderer->AdjustTextureSize(width, height);
    std::shared_ptr<Platform::SoftTexture> texture;
    if (!Platform::Succeeded(renderer->GetDevice()->CreateTexture(
            width, height, 1, Platform::Usage::RenderTarget, m_Format, Platform::Pool::Default, texture)))
        return;
    std::shared_ptr<Platform::SoftSurface> surface;
    // Level 0 of the new texture becomes the render target, so passes and uploads through the
    // surface land in the texture that is drawn.
    texture->GetSurfaceLevel(0, surface);
    SetDeviceTexture(std::move(texture));
    SetSurface(std::move(surface));
    // The lost flag is cleared only once the picture has arrived in the new texture.
    if (Upload())
        ImageDataD3D::RestoreDeviceTexture();
}

std::shared_ptr<Platform::SoftTexture> ImageDataBufferD3D::GetTexture()
{
    if (!DeviceTexture())
        RestoreDeviceTexture();
    return DeviceTexture();
}

bool ImageDataBufferD3D::Upload()
{
    const boost::shared_ptr<RendererD3D> renderer = GetRenderer();
    if (!renderer || !renderer->GetDevice() || !GetSurface() || !m_SystemCopy)
        return false;
    return Platform::Succeeded(renderer->GetDevice()->UpdateSurface(*m_SystemCopy, nullptr, *GetSurface(), nullptr));
}

} // namespace Qor2
