#pragma once
#include "platform/SoftDeviceTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Qor2::Platform {

// The device's lost state, shared with its resources: default-pool resources
// refuse locks while the device is lost.
struct SoftDeviceStatus {
    std::atomic<Result> state { Result::Ok };
    bool IsLost() const { return state.load() != Result::Ok; }
};

// A rectangle of 32-bit pixels: a texture level, a render target, the back
// buffer or an off-screen surface. Locks may come from any thread.
class SoftSurface {
public:
    SoftSurface(const SurfaceDescription& description, std::shared_ptr<const SoftDeviceStatus> status);
    // A surface over pixels that belong to someone else (rows of exactly
    // the width, the memory of a window's own surface), until KeepOwnCopy.
    SoftSurface(const SurfaceDescription& description, std::shared_ptr<const SoftDeviceStatus> status,
        uint32_t* borrowedPixels);

    const SurfaceDescription& GetDescription() const { return m_Description; }
    int Width() const { return m_Description.width; }
    int Height() const { return m_Description.height; }
    bool IsRenderTarget() const { return (m_Description.usage & Usage::RenderTarget) != 0; }

    // A null rect locks the whole surface. A second lock fails until Unlock.
    Result LockRect(LockedRect& locked, const Rect* rect, uint32_t flags);
    Result UnlockRect();
    bool IsLocked() const;

    // Straight access for the device's own drawing and copies. Reaching the
    // pixels for writing forgets the row extents.
    uint32_t* Pixels()
    {
        // Read first: drawing threads reach a target's rows all the time.
        if (m_ExtentsFound.load(std::memory_order_relaxed))
            m_ExtentsFound.store(false, std::memory_order_relaxed);
        return m_Pixels.get();
    }
    const uint32_t* Pixels() const { return m_Pixels.get(); }
    uint32_t* Row(int y) { return Pixels() + static_cast<size_t>(y) * m_Description.width; }
    const uint32_t* Row(int y) const { return m_Pixels.get() + static_cast<size_t>(y) * m_Description.width; }

    // For each row of a surface with alpha (not a render target), the
    // texels from `first` up to (not including) `end` hold every texel whose
    // alpha is not zero; an empty row has first == end. Found by
    // FindRowExtents after the pixels last changed, else null; a draw may
    // leave out what lies outside.
    struct RowExtent {
        int16_t first;
        int16_t end;
    };
    const RowExtent* GetRowExtents() const;
    // On the thread that draws, before a draw that reads the extents.
    void FindRowExtents() const;
    int PitchBytes() const { return m_Description.width * 4; }
    bool HasAlpha() const { return m_Description.format == Format::A8R8G8B8; }

    bool IsBorrowed() const { return !m_Pixels.get_deleter().owned; }
    // Copies borrowed pixels into memory of the surface's own, before their
    // owner frees them; nothing for a surface that owns its pixels.
    void KeepOwnCopy();

private:
    SurfaceDescription m_Description;
    std::shared_ptr<const SoftDeviceStatus> m_Status;
    struct FreePixels {
        size_t bytes;
        bool owned;
        void operator()(uint32_t* pixels) const;
    };
    std::unique_ptr<uint32_t[], FreePixels> m_Pixels;
    mutable std::mutex m_LockMutex;
    bool m_Locked = false;
    mutable std::vector<RowExtent> m_Extents;
    mutable std::atomic<bool> m_ExtentsFound { false };
};

// A texture: a chain of surfaces, level 0 the largest.
class SoftTexture {
public:
    SoftTexture(const SurfaceDescription& level0, int levels, std::shared_ptr<const SoftDeviceStatus> status);

    int GetLevelCount() const { return static_cast<int>(m_Levels.size()); }
    Result GetLevelDescription(int level, SurfaceDescription& description) const;
    Result GetSurfaceLevel(int level, std::shared_ptr<SoftSurface>& surface) const;
    Result LockRect(int level, LockedRect& locked, const Rect* rect, uint32_t flags);
    Result UnlockRect(int level);
    // The device samples straight from memory, so a dirty region needs no upload.
    Result AddDirtyRect(const Rect* rect);

    const SoftSurface& Level0() const { return *m_Levels.front(); }

private:
    std::vector<std::shared_ptr<SoftSurface>> m_Levels;
};

// Levels of a full chain for the size (levels 0 asks for all of them).
int FullLevelCount(int width, int height);

} // namespace Qor2::Platform
