#include "engine/graphics/RendererD3D.h"

#include "engine/graphics/CustomCursor.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "platform/SoftDevice.h"

#include <cstring>

namespace Qor2 {
namespace {

// The frame alone, cut out of its texture: the frames of an animated cursor
// share one texture, and the device takes a whole surface as the cursor.
std::shared_ptr<Platform::SoftSurface> CopyFrame(Platform::SoftDevice& device, const ImageFrame& frame)
{
    ImageData* texture = frame.GetData().get();
    std::shared_ptr<Platform::SoftSurface> picture;
    if (!texture || frame.GetWidth() < 1 || frame.GetHeight() < 1
        || !Platform::Succeeded(device.CreateOffscreenPlainSurface(
            frame.GetWidth(), frame.GetHeight(), Platform::Format::A8R8G8B8, Platform::Pool::SystemMemory, picture)))
        return nullptr;
    if (!texture->Lock(true))
        return nullptr;
    const size_t rowBytes = static_cast<size_t>(frame.GetWidth()) * sizeof(uint32_t);
    for (int32_t y = 0; y < frame.GetHeight(); ++y)
        std::memcpy(picture->Row(y), frame.GetPixelAddress(0, y), rowBytes);
    texture->Unlock();
    return picture;
}

} // namespace

void RendererD3D::ApplyCustomCursor()
{
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    if (!m_Device || !window)
        return;
    const boost::shared_ptr<CustomCursor> cursor = window->GetActiveCursor();
    if (!cursor)
        return;
    const boost::shared_ptr<ImageFrame> frame = cursor->GetCurrentFrame();
    if (!frame)
        return;
    if (const std::shared_ptr<Platform::SoftSurface> picture = CopyFrame(*m_Device, *frame))
        m_Device->SetCursorProperties(cursor->GetHotSpot().x, cursor->GetHotSpot().y, *picture);
}

// The device draws its cursor over each presented frame while the window has
// an active custom cursor, and stops when the window goes back to a system one.
void RendererD3D::ShowCustomCursor()
{
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    if (m_Device)
        m_Device->ShowCursor(window && window->GetActiveCursor());
}

} // namespace Qor2
