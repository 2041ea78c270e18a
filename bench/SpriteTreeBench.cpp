// A node tree of 1000 animated sprites, updated and drawn once per frame on
// the software device through the Direct3D back end, as the update and
// render tasks do: every sprite steps its frames, every second one turns and
// every third one moves along a line and back. Reports frames per second,
// with drawing and for the update alone.
#include "engine/core/MessageSender.h"
#include "engine/core/TaskRender.h"
#include "engine/core/TaskTickUpdate.h"
#include "engine/graphics/GameWindowDesktop.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/resources/ImageManager.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kFrameSize = 32;
constexpr int kFrames = 4;
constexpr int kFrameMs = 16;

// A soft disc per frame, each in its own colour, so blending does real work.
boost::shared_ptr<Qor2::Image> MakeStrip(Qor2::Renderer& renderer)
{
    const boost::shared_ptr<Qor2::ImageData> texture
        = renderer.CreateImageData("strip", kFrameSize * kFrames, kFrameSize, false);
    if (!texture || !texture->Lock(false))
        return {};
    static const uint32_t kColors[kFrames] = { 0xE08040, 0x40E080, 0x4080E0, 0xE0E040 };
    for (int y = 0; y < kFrameSize; ++y) {
        for (int x = 0; x < kFrameSize * kFrames; ++x) {
            const float dx = static_cast<float>(x % kFrameSize) - 15.5f;
            const float dy = static_cast<float>(y) - 15.5f;
            const float inside = 15.0f - std::sqrt(dx * dx + dy * dy);
            const float alpha = inside <= 0.0f ? 0.0f : (inside >= 3.0f ? 1.0f : inside / 3.0f);
            *texture->GetPixelPointer(x, y) = uint32_t(alpha * 255.0f) << 24 | kColors[x / kFrameSize];
        }
    }
    texture->Unlock();
    return Qor2::Image::MakeShared(new Qor2::Image(kFrames, kFrames, texture));
}

void BM_AnimatedSpriteTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool draw = state.range(1) != 0;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto sender = boost::make_shared<Qor2::MessageSender>();
    auto images = boost::make_shared<Qor2::ImageManager>(boost::weak_ptr<Qor2::TaskManager>());
    auto window = Qor2::GameWindowDesktop::Create(sender, "Sprite tree", kWidth, kHeight, true);
    auto renderer = boost::make_shared<Qor2::RendererD3D>(images, window, sender);
    if (!window->HasNativeWindow() || renderer->Initialize() != 0) {
        state.SkipWithError("no software device");
        return;
    }
    const boost::shared_ptr<Qor2::Image> strip = MakeStrip(*renderer);
    Qor2::SmartPtr<Qor2::GameNode> root = new Qor2::GameNode("root");
    std::mt19937 random(15);
    std::uniform_real_distribution<float> x(0.0f, kWidth - kFrameSize);
    std::uniform_real_distribution<float> y(0.0f, kHeight - kFrameSize);
    for (int i = 0; i < count; ++i) {
        auto* sprite = new Qor2::Sprite(x(random), y(random), strip);
        sprite->SetAnchorPointType(Qor2::ANCHOR_CENTER);
        sprite->AddModifier(new Qor2::ModifierFrame(80 + i % 5 * 10, 0, Qor2::FRAME_FORWARD, i % 4 == 0), true);
        if (i % 2 == 0)
            sprite->AddModifier(new Qor2::ModifierRotation(1.0f, 2000 + i % 7 * 100, true), true);
        if (i % 3 == 0) {
            auto* line = new Qor2::ModifierLocationLine(1500, 40.0f, 20.0f, true, Qor2::EASING_EASE_IN_OUT);
            line->SetLoops(0);
            sprite->AddModifier(line, true);
        }
        root->AddChild(sprite);
    }
    const boost::shared_ptr<Qor2::Graphics> graphics = renderer->GetDefaultGraphics();
    for (auto _ : state) {
        Qor2::TaskTickUpdate::UpdateTree(root.Get(), kFrameMs);
        if (!draw)
            continue;
        graphics->Begin();
        graphics->ResetSettings();
        graphics->SetColor(0xFF203040);
        graphics->Clear();
        Qor2::TaskRender::RenderTree(root.Get(), *graphics);
        if (graphics->End())
            renderer->Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    root = nullptr;
    renderer->Release();
}

} // namespace

BENCHMARK(BM_AnimatedSpriteTree)
    ->ArgNames({ "sprites", "draw" })
    ->Args({ 1000, 1 })
    ->Args({ 1000, 0 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
