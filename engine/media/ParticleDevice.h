#pragma once
#include "engine/core/QorVector.h"
#include "engine/media/ParticleKit.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Qor2 {

class Graphics;
class ImageFrame;
class ParticleManager;
class Renderer;

// The storage the kit writes its quads into before each batch.
class ParticleVertexBuffer : public ParticleKit::IVertexBuffer {
public:
    explicit ParticleVertexBuffer(size_t byteCount);

    // Bytes beyond the storage are not copied.
    int32_t Write(const void* source, uint32_t offset, uint32_t count) override;
    const uint8_t* GetStorage() const { return m_Storage.data(); }
    size_t GetSizeInBytes() const { return m_Storage.size(); }

private:
    std::vector<uint8_t> m_Storage;
};

// A kit texture: an engine texture filled from the kit's bitmap. The frame
// itself belongs to the device.
class ParticleImageData : public ParticleKit::ITexture {
public:
    ParticleImageData(const boost::shared_ptr<ImageFrame>& frame, const ParticleKit::Bitmap& bitmap);

    boost::shared_ptr<ImageFrame> GetFrame() const { return m_Frame.lock(); }

private:
    boost::weak_ptr<ImageFrame> m_Frame;
};

// The engine's drawing device for the particle kit: kit textures become
// engine textures, and each batch of kit quads one slice of the drawing
// context of the effect being drawn, so particles are transformed, tinted,
// blended and batched like every other drawable.
class ParticleDevice : public ParticleKit::IDevice {
public:
    ParticleDevice(const boost::weak_ptr<ParticleManager>& manager, const boost::weak_ptr<Renderer>& renderer);
    ~ParticleDevice() override;
    ParticleDevice(const ParticleDevice&) = delete;
    ParticleDevice& operator=(const ParticleDevice&) = delete;

    // State 0 switches the context's use-alpha-channel flag; other states
    // are ignored.
    int32_t SetRenderFlag(int32_t state, int32_t value) override;
    // (add, alpha) additive, (modulate, alpha) multiply, (modulate, colour)
    // copy_color, (replace, colour) copy, anything else blend.
    int32_t SetBlendMode(int32_t operation, int32_t factor) override;
    int32_t CreateVertexBuffer(ParticleKit::IVertexBuffer** out, uint32_t vertexCount, uint32_t vertexSize) override;
    // A texture "Particle texture" of the bitmap's size; its frame stays
    // with the device until the device goes.
    int32_t CreateTexture(ParticleKit::ITexture** out, const ParticleKit::Bitmap* bitmap) override;
    int32_t CreateBitmap(ParticleKit::Bitmap** out, const uint32_t* pixels, int32_t width, int32_t height) override;
    // 0 without a drawing context.
    int32_t SetTexture(ParticleKit::ITexture* texture) override;
    // 0 when the context has no room for the batch.
    int32_t RenderQuads(ParticleKit::IVertexBuffer* vertices, int32_t quadCount) override;

    // The context the following batches draw into; none outside an effect's
    // drawing. The device keeps a share of it until the next call.
    void SetGraphics(const boost::shared_ptr<Graphics>& graphics) { m_Graphics = graphics; }
    const boost::shared_ptr<Graphics>& GetGraphics() const { return m_Graphics; }
    const boost::shared_ptr<ImageFrame>& GetCurrentFrame() const { return m_CurrentFrame; }
    int32_t GetFrameCount() const { return m_Frames.Size(); }

    static constexpr const char* kTextureName = "Particle texture";

private:
    boost::weak_ptr<ParticleManager> m_Manager;
    boost::weak_ptr<Renderer> m_Renderer;
    boost::shared_ptr<Graphics> m_Graphics;
    boost::shared_ptr<ImageFrame> m_CurrentFrame;
    QorVector<boost::shared_ptr<ImageFrame>> m_Frames;
};

} // namespace Qor2
