#pragma once
#include "engine/graphics/Lockable.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <string>

namespace Qor2 {

class ImageManager;

// A texture of 32-bit ARGB pixels (blue in the lowest byte, alpha in the
// highest), reached through a lock; rows lie GetPitch bytes apart. The
// allocated texture may be larger than the picture it holds. A texture the
// image manager watches can lose its device copy (ReleaseDeviceTexture) and
// is rebuilt by its back end before it is drawn again.
class ImageData : public Lockable {
public:
    // Stamps the last use with the manager's frame time; without a manager
    // the texture is simply never watched.
    ImageData(const std::string& name, int32_t width, int32_t height, int32_t textureWidth, int32_t textureHeight,
        const boost::shared_ptr<ImageManager>& imageManager);
    // Leaves the image manager's lists.
    ~ImageData() override;

    // The end of a writable lock counts as a change of the picture.
    bool Unlock() override;
    virtual void ReleaseDeviceTexture();
    virtual void RestoreDeviceTexture();
    // The locked pixels; null while not locked.
    virtual uint8_t* GetData() = 0;

    // The pixel at texture coordinates (x, y) of the locked data; null while
    // not locked. No bounds are checked: callers keep inside the texture.
    uint32_t* GetPixelPointer(int32_t x, int32_t y);

    const std::string& GetName() const { return m_Name; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetTextureWidth() const { return m_TextureWidth; }
    int32_t GetTextureHeight() const { return m_TextureHeight; }
    int32_t GetBytesPerPixel() const { return m_BytesPerPixel; }
    int32_t GetPitch() const { return m_Pitch; }
    bool IsLost() const { return m_Lost; }
    // Whether the picture needs blending in the modes that ask the texture.
    bool HasAlpha() const { return m_HasAlpha; }
    void SetHasAlpha(bool hasAlpha) { m_HasAlpha = hasAlpha; }
    // The texture gives only alpha; colour comes from the vertices (glyphs).
    bool IsAlphaOnly() const { return m_AlphaOnly; }
    void SetAlphaOnly(bool alphaOnly) { m_AlphaOnly = alphaOnly; }
    // Set by a back end whenever someone changes the pixels, so that an image
    // resource knows its pictures are no longer only its own.
    bool HasLockedMark() const { return m_LockedMark; }
    void SetLockedMark(bool marked) { m_LockedMark = marked; }

    // Frame time (ms) of the last time the texture was set for drawing.
    int64_t GetLastUse() const { return m_LastUse.load(); }
    void SetLastUse(int64_t frameTime) { m_LastUse.store(frameTime); }
    boost::shared_ptr<ImageManager> GetImageManager() const { return m_ImageManager.lock(); }

    // Counts changes of any picture, from any thread: a frame whose slices
    // and count are those of the frame before shows the same screen.
    static uint64_t GetPictureChanges() { return s_PictureChanges.load(); }
    static void CountPictureChange() { ++s_PictureChanges; }
    // Counts a change of this picture. Its stamp then is the count at that
    // change: two sightings of one picture with the same stamp show the same
    // pixels, and a picture made later at the same address has another.
    void CountChange() { m_ChangeStamp.store(++s_PictureChanges); }
    uint64_t GetChangeStamp() const { return m_ChangeStamp.load(); }

protected:
    void SetPitch(int32_t pitch) { m_Pitch = pitch; }
    void SetLost(bool lost) { m_Lost = lost; }

private:
    static std::atomic<uint64_t> s_PictureChanges;

    int32_t m_BytesPerPixel = 4;
    int32_t m_Pitch = 0;
    bool m_Lost = false;
    std::string m_Name;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_TextureWidth;
    int32_t m_TextureHeight;
    bool m_HasAlpha = true;
    bool m_AlphaOnly = false;
    bool m_LockedMark = false;
    // Written by the renderer on the main thread, read by whoever watches.
    std::atomic<int64_t> m_LastUse { 0 };
    std::atomic<uint64_t> m_ChangeStamp { ++s_PictureChanges };
    boost::weak_ptr<ImageManager> m_ImageManager;
};

} // namespace Qor2
