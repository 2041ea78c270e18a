/*
 * Stands in for a graphics device, so that drawing code can run in memory and be checked
 * afterwards. The renderer puts its batch buffers into the base class, and calls on it or its
 * targets append text entries to one log in the order they happen. DrawSlice also copies the
 * geometry it covers, and projections go to a list of their own. Targets hold a plain reference to
 * the renderer, so it must outlive them, and it must be owned by a shared pointer before a target
 * creates its drawing context.
 */
#pragma once
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/VertexBufferSlice.h"
#include "engine/graphics/ImageManager.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace GraphicsTesting {

// A texture in plain memory. Its locks can be made to fail.
class MemoryTexture : public Qor2::ImageData {
public:
    // The pixel store has the size of the texture, which can differ from that of the image, and
    // starts out as zeros. The pitch is in bytes, four per pixel.
    MemoryTexture(const std::string& name, int32_t width, int32_t height, int32_t textureWidth, int32_t textureHeight,
        const boost::shared_ptr<Qor2::ImageManager>& imageManager = nullptr)
        : Qor2::ImageData(name, width, height, textureWidth, textureHeight, imageManager)
        , pixels(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight), 0u)
    {
        SetPitch(textureWidth * 4);
    }

    // Pixels are handed out only while the texture is locked, so code that forgets to lock gets a
    // null pointer.
    uint8_t* GetData() override { return IsLocked() ? reinterpret_cast<uint8_t*>(pixels.data()) : nullptr; }

    // Lets a test reach a texel without a lock. Rows are as long as the texture is wide, not the
    // image, and the coordinates must lie inside the texture.
    uint32_t& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * GetTextureWidth() + x)]; }

    std::vector<uint32_t> pixels;
    bool failLocks = false;
    int32_t deviceLocks = 0;
    int32_t deviceUnlocks = 0;

protected:
    bool DoLock(bool) override
    {
        // A refused lock is not counted, so deviceLocks tells how many locks succeeded.
        if (failLocks)
            return false;
        ++deviceLocks;
        return true;
    }
    bool DoUnlock() override
    {
        ++deviceUnlocks;
        return true;
    }
};

// Targets need the renderer's name here and its members only in the functions at the end of the
// header, where the class is complete.
class RecordingRenderer;

// A render target that reports its BeginRender and EndRender to the renderer's log.
class RecordingTarget : public Qor2::iRenderTarget, public boost::enable_shared_from_this<RecordingTarget> {
public:
    RecordingTarget(RecordingRenderer& renderer, const std::string& name, int32_t width, int32_t height)
        : Qor2::iRenderTarget(width, height)
        , m_Renderer(renderer)
        , m_Name(name)
    {
    }

    void BeginRender() override;
    void EndRender() override;
    void ReleaseDeviceSurface() override { }
    bool IsReady() override { return ready; }
    boost::shared_ptr<Qor2::Graphics> CreateGraphics() override;
    void MoveOrigin(int32_t x, int32_t y) { SetOrigin(Qor2::Point_t<int32_t>(x, y)); }
    const std::string& GetName() const { return m_Name; }

    // A test clears this to make the target report that it is not ready.
    bool ready = true;

private:
    RecordingRenderer& m_Renderer;
    std::string m_Name;
};

// A render texture: pixels in memory, and a target whose passes are recorded.
class RecordingRenderTexture : public MemoryTexture, public RecordingTarget {
public:
    // The texture size equals the image size here, whereas CreateImageData lets AdjustTextureSize
    // change it first.
    RecordingRenderTexture(RecordingRenderer& renderer, const std::string& name, int32_t width, int32_t height,
        const boost::shared_ptr<Qor2::ImageManager>& imageManager)
        : MemoryTexture(name, width, height, width, height, imageManager)
        , RecordingTarget(renderer, name, width, height)
    {
    }
};

// One DrawSlice call with the vertices and indices it covered at that moment.
struct DrawnSlice {
    Qor2::VertexBufferSlice slice;
    // Copies, so a recorded slice keeps its content when the batch buffers are filled again later.
    std::vector<Qor2::BatchVertex> vertices;
    std::vector<uint16_t> indices;
};

// The renderer interface as a test double: batch buffers in memory, and a
// log of every call a drawing context makes, with the slices it draws.
class RecordingRenderer : public Qor2::Renderer {
public:
    explicit RecordingRenderer(const boost::shared_ptr<Qor2::ImageManager>& imageManager = nullptr,
        const boost::weak_ptr<Qor2::GameWindow>& window = boost::weak_ptr<Qor2::GameWindow>(),
        int32_t vertexCapacity = Qor2::Renderer::kDefaultVertexCapacity, int32_t indexCapacity = 60000)
        : Qor2::Renderer(imageManager, window)
        , vertices(boost::make_shared<Qor2::MemoryVertexBuffer>(vertexCapacity))
        , indices(boost::make_shared<Qor2::MemoryIndexBuffer>(indexCapacity))
    {
        // The base class and this one share the same two buffers. That is how DrawSlice can read
        // back what was batched.
        SetBatchBuffers(vertices, indices);
    }

    // The back buffer with its drawing context; called once the renderer is
    // held by a shared pointer.
    boost::shared_ptr<RecordingTarget> MakeBackBuffer(int32_t width, int32_t height)
    {
        const auto target = boost::make_shared<RecordingTarget>(*this, "back", width, height);
        SetDefaultRenderTarget(target);
        return target;
    }

    int32_t Initialize() override { return Qor2::RENDERER_ERROR_NONE; }
    int32_t ResetDevice() override
    {
        Log("ResetDevice");
        return Qor2::RENDERER_ERROR_NONE;
    }
    void SetProjectionSize(float width, float height) override
    {
        // Sizes are cut to whole numbers, so 640.0 by 480.0 becomes "640x480". The entry does not
        // go to the log, so its order relative to other calls is not recorded.
        projections.push_back(std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height)));
    }
    void ResetProjection() override { projections.push_back("default"); }
    void BeginFrame() override { Log("BeginFrame"); }
    bool EndFrame() override
    {
        // The ending tells a frame that will be continued from a final one. Calls("EndFrame")
        // finds both, because it compares only the start of an entry.
        Log(IsFrameContinuing() ? "EndFrame:partial" : "EndFrame");
        return endFrameResult;
    }
    // Shows up in the log as "ResetDevice", since it goes through that method.
    void RestoreDevice() override { ResetDevice(); }
    bool IsDeviceLost() override { return deviceLost; }
    bool CheckDeviceLost() override { return deviceLost; }
    // Only logs. The deviceLost flag belongs to the test, which sets it to choose what the two
    // queries above answer.
    void SetDeviceLost() override { Log("SetDeviceLost"); }
    void ApplyBlendMode(int32_t mode) override { Log("ApplyBlendMode:" + std::to_string(mode)); }
    void SetBlendingEnabled(bool enabled) override { Log(enabled ? "Blending:on" : "Blending:off"); }
    void SetRenderTarget(const boost::shared_ptr<Qor2::iRenderTarget>& target) override
    {
        // A null target or one of another type is logged as "none". The entry is written before
        // the base class runs, so it precedes anything logged from there.
        const auto* recording = dynamic_cast<const RecordingTarget*>(target.get());
        Log("SetRenderTarget:" + (recording ? recording->GetName() : std::string("none")));
        Qor2::Renderer::SetRenderTarget(target);
    }
    void Clear(const Qor2::Color&) override { Log("Clear"); }
    void DrawSlice(const Qor2::VertexBufferSlice& slice) override
    {
        Log("DrawSlice");
        DrawnSlice drawn { slice, {}, {} };
        // The slice's ranges are positions in the whole buffers: firstVertex 8 with vertexCount 4
        // copies the vertices 8 to 11. Index values are copied as stored, without being rebased.
        for (int32_t i = 0; i < slice.vertexCount; ++i)
            drawn.vertices.push_back(vertices->GetStorage()[slice.firstVertex + i]);
        for (int32_t i = 0; i < slice.indexCount; ++i)
            drawn.indices.push_back(indices->GetStorage()[slice.firstIndex + i]);
        drawnSlices.push_back(drawn);
    }
    boost::shared_ptr<Qor2::ImageData> CreateImageData(
        const std::string& name, int32_t width, int32_t height, bool) override
    {
        if (!FitsMaxTextureSize(width, height))
            return nullptr;
        int32_t textureWidth = width;
        int32_t textureHeight = height;
        // Both values are passed by reference and may change, while the image keeps the width and
        // height that were asked for.
        AdjustTextureSize(textureWidth, textureHeight);
        const auto texture
            = boost::make_shared<MemoryTexture>(name, width, height, textureWidth, textureHeight, GetImageManager());
        // Without an image manager the texture is still created and simply not registered.
        if (GetImageManager())
            GetImageManager()->AddTexture(texture);
        return texture;
    }
    boost::shared_ptr<Qor2::ImageData> CreateRenderImageData(
        const std::string& name, int32_t width, int32_t height, bool, bool) override
    {
        if (!FitsMaxTextureSize(width, height))
            return nullptr;
        const auto texture = boost::make_shared<RecordingRenderTexture>(*this, name, width, height, GetImageManager());
        if (GetImageManager())
            GetImageManager()->AddRenderTexture(texture);
        return boost::static_pointer_cast<MemoryTexture>(texture);
    }
    boost::shared_ptr<Qor2::iRenderTarget> CreateBackBufferTarget() override { return nullptr; }
    void ApplyCustomCursor() override { Log("ApplyCustomCursor"); }

    void Log(const std::string& entry) { log.push_back(entry); }
    // Log entries that name a call, in order.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& entry : log) {
            // An entry shorter than the prefix compares as different, so it is skipped without a
            // length check.
            if (entry.compare(0, prefix.size(), prefix) == 0)
                found.push_back(entry);
        }
        return found;
    }

    boost::shared_ptr<Qor2::MemoryVertexBuffer> vertices;
    boost::shared_ptr<Qor2::MemoryIndexBuffer> indices;
    std::vector<std::string> log;
    std::vector<DrawnSlice> drawnSlices;
    // What EndFrame returns; a test sets it to false to play a frame that fails to end.
    bool endFrameResult = true;
    bool deviceLost = false;
    // The projections set, by target size, "default" for the default target.
    std::vector<std::string> projections;
};

// These three bodies use members of RecordingRenderer and so have to follow its definition. They
// are inline because the header may be included by several sources.
inline void RecordingTarget::BeginRender()
{
    m_Renderer.Log("BeginRender:" + m_Name);
}

inline void RecordingTarget::EndRender()
{
    m_Renderer.Log("EndRender:" + m_Name);
}

inline boost::shared_ptr<Qor2::Graphics> RecordingTarget::CreateGraphics()
{
    // The context receives shared pointers to both renderer and target, and shared_from_this works
    // only when each is already owned by one. A target on the stack cannot be used here.
    return boost::make_shared<Qor2::Graphics>(
        boost::static_pointer_cast<Qor2::Renderer>(m_Renderer.shared_from_this()), shared_from_this());
}

} // namespace GraphicsTesting
