/*
 * Holds the pixels of surfaces and builds textures as chains of ever smaller surfaces. A surface
 * either owns its memory or borrows it, and its deleter carries that choice along with the size in
 * bytes. Each pixel takes four bytes whatever format the description names. Callers write between
 * LockRect and UnlockRect; unlocking discards the row extents, which FindRowExtents must then
 * search again before GetRowExtents gives them.
 */
#include "platform/SoftSurface.h"

#include "platform/LargeBlocks.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Qor2::Platform {

int BitsPerPixel(Format format)
{
    switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::Index32:
        return 32;
    case Format::R5G6B5:
    case Format::Index16:
        return 16;
    case Format::Unknown:
        break;
    }
    return 0;
}

Matrix Matrix::Identity()
{
    Matrix identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1.0f;
    return identity;
}

// A new surface is black and transparent. Its memory comes zeroed from the
// system: a large surface costs no pass over its pixels, pages that are
// never written are never faulted in, and large ones fault in 2 MB at once.
SoftSurface::SoftSurface(const SurfaceDescription& description, std::shared_ptr<const SoftDeviceStatus> status)
    : m_Description(description)
    , m_Status(std::move(status))
    , m_Pixels(nullptr,
          FreePixels { std::max<size_t>(1, static_cast<size_t>(description.width) * description.height) * 4, true })
{
    // The deleter already holds the size, so allocating and freeing use the same count: 640 by 480
    // gives 1228800 bytes, and an empty surface still gets one pixel.
    m_Pixels.reset(static_cast<uint32_t*>(AllocateZeroedBlock(m_Pixels.get_deleter().bytes)));
    if (!m_Pixels)
        throw std::bad_alloc();
}

// The borrowed memory must hold width * height words without gaps between rows, and stay valid
// until the surface is gone or KeepOwnCopy has run.
SoftSurface::SoftSurface(
    const SurfaceDescription& description, std::shared_ptr<const SoftDeviceStatus> status, uint32_t* borrowedPixels)
    : m_Description(description)
    , m_Status(std::move(status))
    , m_Pixels(borrowedPixels,
          FreePixels { std::max<size_t>(1, static_cast<size_t>(description.width) * description.height) * 4, false })
{
}

void SoftSurface::KeepOwnCopy()
{
    if (!IsBorrowed())
        return;
    const size_t bytes = m_Pixels.get_deleter().bytes;
    // Allocated before anything changes, so a failure leaves the surface still borrowing.
    auto* own = static_cast<uint32_t*>(AllocateZeroedBlock(bytes));
    if (!own)
        throw std::bad_alloc();
    std::memcpy(own, m_Pixels.get(), bytes);
    m_Pixels.release();
    // The assignment replaces the deleter too, so the copy will be freed. Pixel pointers taken
    // earlier still point into the borrowed memory.
    m_Pixels = std::unique_ptr<uint32_t[], FreePixels>(own, FreePixels { bytes, true });
}

void SoftSurface::FreePixels::operator()(uint32_t* pixels) const
{
    if (owned)
        FreeZeroedBlock(pixels, bytes);
}

// Null means that nothing is known about the rows, not that they are empty.
const SoftSurface::RowExtent* SoftSurface::GetRowExtents() const
{
    return HasAlpha() && m_ExtentsFound.load(std::memory_order_relaxed) ? m_Extents.data() : nullptr;
}

// Finds, per row, the span outside which alpha is zero, end excluded. The width limit is there
// because extents are stored in 16 bits. In a row of 8 with alpha at 2 to 5 the extent is 2 to 6;
// a wholly transparent row gives 8 to 8.
void SoftSurface::FindRowExtents() const
{
    // A render target changes with every pass drawn into it: the search
    // would cost as much as it saves.
    if (!HasAlpha() || IsRenderTarget() || Width() > INT16_MAX || m_ExtentsFound.load(std::memory_order_relaxed))
        return;
    const int width = Width();
    m_Extents.resize(static_cast<size_t>(Height()));
    for (int y = 0; y < Height(); ++y) {
        const uint32_t* row = Row(y);
        int first = 0;
        while (first < width && (row[first] >> 24) == 0)
            ++first;
        int end = width;
        while (end > first && (row[end - 1] >> 24) == 0)
            --end;
        m_Extents[static_cast<size_t>(y)] = RowExtent { static_cast<int16_t>(first), static_cast<int16_t>(end) };
    }
    m_ExtentsFound.store(true, std::memory_order_relaxed);
}

// Gives the address of the area's first pixel with the pitch of the whole surface. A null
// rectangle means the whole surface; an empty or overhanging one is refused, not clipped. Only one
// lock can be held at a time, even for separate areas.
Result SoftSurface::LockRect(LockedRect& locked, const Rect* rect, uint32_t)
{
    Rect area { 0, 0, Width(), Height() };
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > Width() || rect->bottom > Height()
            || rect->left >= rect->right || rect->top >= rect->bottom)
            return Result::InvalidCall;
        area = *rect;
    }
    // The mutex guards the flag for the length of the call, not the pixels while they are locked.
    std::lock_guard<std::mutex> guard(m_LockMutex);
    if (m_Locked)
        return Result::InvalidCall;
    // Tested before the flag is set, so a refused lock needs no unlock.
    if (m_Description.pool == Pool::Default && m_Status && m_Status->IsLost())
        return Result::DeviceLost;
    m_Locked = true;
    locked.pitch = PitchBytes();
    locked.bits = Row(area.top) + area.left;
    return Result::Ok;
}

Result SoftSurface::UnlockRect()
{
    std::lock_guard<std::mutex> guard(m_LockMutex);
    if (!m_Locked)
        return Result::InvalidCall;
    m_Locked = false;
    // What was written under the lock may change the row extents.
    m_ExtentsFound.store(false, std::memory_order_relaxed);
    return Result::Ok;
}

bool SoftSurface::IsLocked() const
{
    std::lock_guard<std::mutex> guard(m_LockMutex);
    return m_Locked;
}

// Halves both sides, rounding down, until each is 1: 8 by 2 goes to 4 by 1, 2 by 1 and 1 by 1,
// four levels.
int FullLevelCount(int width, int height)
{
    int levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++levels;
    }
    return levels;
}

// Zero or fewer levels asks for the full chain. A count beyond it adds further 1 by 1 surfaces.
SoftTexture::SoftTexture(const SurfaceDescription& level0, int levels, std::shared_ptr<const SoftDeviceStatus> status)
{
    if (levels <= 0)
        levels = FullLevelCount(level0.width, level0.height);
    SurfaceDescription description = level0;
    for (int level = 0; level < levels; ++level) {
        m_Levels.push_back(std::make_shared<SoftSurface>(description, status));
        description.width = std::max(1, description.width / 2);
        description.height = std::max(1, description.height / 2);
    }
}

Result SoftTexture::GetLevelDescription(int level, SurfaceDescription& description) const
{
    if (level < 0 || level >= GetLevelCount())
        return Result::InvalidCall;
    description = m_Levels[level]->GetDescription();
    return Result::Ok;
}

Result SoftTexture::GetSurfaceLevel(int level, std::shared_ptr<SoftSurface>& surface) const
{
    if (level < 0 || level >= GetLevelCount())
        return Result::InvalidCall;
    // The caller shares ownership, so the level can outlive the texture.
    surface = m_Levels[level];
    return Result::Ok;
}

Result SoftTexture::LockRect(int level, LockedRect& locked, const Rect* rect, uint32_t flags)
{
    if (level < 0 || level >= GetLevelCount())
        return Result::InvalidCall;
    return m_Levels[level]->LockRect(locked, rect, flags);
}

Result SoftTexture::UnlockRect(int level)
{
    if (level < 0 || level >= GetLevelCount())
        return Result::InvalidCall;
    return m_Levels[level]->UnlockRect();
}

// Accepts any rectangle, null included, and records nothing.
Result SoftTexture::AddDirtyRect(const Rect*)
{
    return Result::Ok;
}

} // namespace Qor2::Platform
