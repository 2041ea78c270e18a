// The drawing context batching sprites: every frame draws N sprites of one
// texture (one merged call) or of two alternating textures (a call per
// sprite) into a renderer whose device does nothing, so the figure is the
// cost of the drawing context itself, in vertices per second.
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/VertexBufferSlice.h"

#include <benchmark/benchmark.h>
#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <vector>

namespace {

// Backs a picture with plain memory, so sprites have a texture without any device behind it. Both
// lock hooks succeed at once, and the pixels stay zero because nothing here writes them.
class IdleTexture : public Qor2::ImageData {
public:
    IdleTexture()
        : Qor2::ImageData("sprite", 32, 32, 32, 32, nullptr)
        , m_Pixels(32 * 32)
    {
        // The pitch is in bytes: 32 pixels of 4 bytes make 128 per row, which matches the 32 * 32
        // elements of m_Pixels.
        SetPitch(32 * 4);
    }
    // The pixels can be reached only between lock and unlock; at other times the caller gets null.
    uint8_t* GetData() override { return IsLocked() ? reinterpret_cast<uint8_t*>(m_Pixels.data()) : nullptr; }

protected:
    bool DoLock(bool) override { return true; }
    bool DoUnlock() override { return true; }

private:
    std::vector<uint32_t> m_Pixels;
};

class IdleRenderer;

// Holds the renderer weakly, because the renderer is handed this target as its default and a
// shared pointer back could keep both alive.
class IdleTarget : public Qor2::iRenderTarget, public boost::enable_shared_from_this<IdleTarget> {
public:
    explicit IdleTarget(const boost::shared_ptr<Qor2::Renderer>& renderer)
        : Qor2::iRenderTarget(800, 600)
        , m_Renderer(renderer)
    {
    }
    void BeginRender() override { }
    void EndRender() override { }
    void ReleaseDeviceSurface() override { }
    boost::shared_ptr<Qor2::Graphics> CreateGraphics() override
    {
        // shared_from_this needs a shared pointer that already owns the target, so this must not
        // run from the constructor. Once the renderer is gone, lock() passes on an empty pointer.
        return boost::make_shared<Qor2::Graphics>(m_Renderer.lock(), shared_from_this());
    }

private:
    boost::weak_ptr<Qor2::Renderer> m_Renderer;
};

// Counts the draw calls it is handed and draws nothing.
class IdleRenderer : public Qor2::Renderer {
public:
    IdleRenderer()
        : Qor2::Renderer(nullptr, boost::weak_ptr<Qor2::GameWindow>())
    {
        SetBatchBuffers(boost::make_shared<Qor2::MemoryVertexBuffer>(kDefaultVertexCapacity),
            boost::make_shared<Qor2::MemoryIndexBuffer>(60000));
    }
    int32_t Initialize() override { return 0; }
    int32_t ResetDevice() override { return 0; }
    void SetProjectionSize(float, float) override { }
    void ResetProjection() override { }
    void BeginFrame() override { }
    bool EndFrame() override { return true; }
    void RestoreDevice() override { }
    bool IsDeviceLost() override { return false; }
    bool CheckDeviceLost() override { return false; }
    void SetDeviceLost() override { }
    void ApplyBlendMode(int32_t) override { }
    void SetBlendingEnabled(bool) override { }
    void Clear(const Qor2::Color&) override { }
    void DrawSlice(const Qor2::VertexBufferSlice&) override { ++drawCalls; }
    boost::shared_ptr<Qor2::ImageData> CreateImageData(const std::string&, int32_t, int32_t, bool) override
    {
        // DrawSprites builds its own IdleTexture objects, so it needs no images from the renderer.
        return nullptr;
    }
    boost::shared_ptr<Qor2::ImageData> CreateRenderImageData(const std::string&, int32_t, int32_t, bool, bool) override
    {
        return nullptr;
    }
    boost::shared_ptr<Qor2::iRenderTarget> CreateBackBufferTarget() override { return nullptr; }

    // Runs on over all frames of one renderer and is never reset; DrawSprites divides it by the
    // iterations.
    int64_t drawCalls = 0;
};

// A sprite's drawing state at its place on the screen.
class Sprite : public Qor2::GraphicsSettings {
public:
    Sprite(const boost::shared_ptr<Qor2::ImageFrame>& frame, float x, float y)
        : m_X(x)
        , m_Y(y)
    {
        SetImageAndSize(frame);
    }
    float GetOwnerX() const override { return m_X; }
    float GetOwnerY() const override { return m_Y; }

private:
    float m_X;
    float m_Y;
};

void DrawSprites(benchmark::State& state)
{
    const int spriteCount = static_cast<int>(state.range(0));
    const int textureCount = static_cast<int>(state.range(1));
    const auto renderer = boost::make_shared<IdleRenderer>();
    // The target is set before the default graphics are fetched, since CreateBackBufferTarget has
    // none to offer.
    renderer->SetDefaultRenderTarget(boost::make_shared<IdleTarget>(renderer));
    const boost::shared_ptr<Qor2::Graphics> graphics = renderer->GetDefaultGraphics();
    std::vector<boost::shared_ptr<Qor2::ImageFrame>> frames;
    // Each frame gets its own texture object; equal names and sizes do not make them one texture.
    for (int i = 0; i < textureCount; ++i)
        frames.push_back(boost::make_shared<Qor2::ImageFrame>(boost::make_shared<IdleTexture>()));
    std::vector<Sprite> sprites;
    sprites.reserve(static_cast<size_t>(spriteCount));
    // Neighbours take different textures when there are two. Sprite 1000 lands at x 240, y 8. With
    // x at most 759 and y at most 552, a 32-pixel sprite stays inside the 800 by 600 target.
    for (int i = 0; i < spriteCount; ++i)
        sprites.emplace_back(frames[static_cast<size_t>(i % textureCount)], static_cast<float>(i % 760),
            static_cast<float>((i / 760) * 8 % 560));

    for (auto _ : state) {
        graphics->Begin();
        for (const Sprite& sprite : sprites) {
            graphics->CopySettings(sprite);
            graphics->Draw();
        }
        benchmark::DoNotOptimize(graphics->End());
    }
    // Four corners per sprite: 1000 sprites give 4000 vertices per iteration, and kIsRate divides
    // the total by the measured time.
    const double vertices = 4.0 * spriteCount * static_cast<double>(state.iterations());
    state.counters["vertices/s"] = benchmark::Counter(vertices, benchmark::Counter::kIsRate);
    // Shows whether merging took place: a value near the sprite count means a call for nearly
    // every sprite.
    state.counters["calls/frame"] = static_cast<double>(renderer->drawCalls) / static_cast<double>(state.iterations());
    renderer->Release();
}

// The two runs of 1000 sprites submit the same number of vertices, so their difference is the
// price of switching textures.
BENCHMARK(DrawSprites)
    ->ArgNames({ "sprites", "textures" })
    ->Args({ 100, 1 })
    ->Args({ 1000, 1 })
    ->Args({ 9000, 1 })
    ->Args({ 1000, 2 })
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
