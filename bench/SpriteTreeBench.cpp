// A node tree of 1000 animated sprites, updated and drawn once per frame as
// the update and render tasks do: every sprite steps its frames, every second
// one turns and every third one moves along a line and back. Three ways of
// putting the frame on screen, each in its own 800x600 window under the same
// display: the software device with one drawing thread, our OpenGL back end
// (on Mesa's llvmpipe with one thread, here), and SDL's own OpenGL renderer
// drawing the same sprites.
#include "PairTiming.h"
#include "engine/core/MessageSender.h"
#include "engine/scene/TaskRender.h"
#include "engine/scene/TaskTickUpdate.h"
#include "engine/graphics/GameWindowDesktop.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/graphics/ImageManager.h"
#include "engine/graphics/RendererOpenGL.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/Sprite.h"
#include "platform/SoftDevice.h"

#include <SDL.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kFrameSize = 32;
constexpr int kFrames = 4;
constexpr int kFrameMs = 16;
constexpr int kSprites = 1000;
constexpr uint32_t kColors[kFrames] = { 0xE08040, 0x40E080, 0x4080E0, 0xE0E040 };

// The strip's pixel: a soft disc per frame, each in its own colour, so
// blending does real work.
uint32_t StripPixel(int x, int y)
{
    const float dx = static_cast<float>(x % kFrameSize) - 15.5f;
    const float dy = static_cast<float>(y) - 15.5f;
    const float inside = 15.0f - std::sqrt(dx * dx + dy * dy);
    const float alpha = inside <= 0.0f ? 0.0f : (inside >= 3.0f ? 1.0f : inside / 3.0f);
    return uint32_t(alpha * 255.0f) << 24 | kColors[x / kFrameSize];
}

// Where the sprites start, the same for every side.
struct Placement {
    float x;
    float y;
};

std::vector<Placement> Placements()
{
    std::mt19937 random(15);
    std::uniform_real_distribution<float> x(0.0f, kWidth - kFrameSize);
    std::uniform_real_distribution<float> y(0.0f, kHeight - kFrameSize);
    std::vector<Placement> placements(kSprites);
    for (Placement& placement : placements)
        placement = Placement { x(random), y(random) };
    return placements;
}

boost::shared_ptr<Qor2::Image> MakeStrip(Qor2::Renderer& renderer)
{
    const boost::shared_ptr<Qor2::ImageData> texture
        = renderer.CreateImageData("strip", kFrameSize * kFrames, kFrameSize, false);
    if (!texture || !texture->Lock(false))
        return {};
    for (int y = 0; y < kFrameSize; ++y) {
        for (int x = 0; x < kFrameSize * kFrames; ++x)
            *texture->GetPixelPointer(x, y) = StripPixel(x, y);
    }
    texture->Unlock();
    return Qor2::Image::MakeShared(new Qor2::Image(kFrames, kFrames, texture));
}

// Our node tree on one of our back ends, in a window of its own.
class EngineSide {
public:
    explicit EngineSide(bool openGL)
    {
        m_Sender = boost::make_shared<Qor2::MessageSender>();
        m_Images = boost::make_shared<Qor2::ImageManager>(boost::weak_ptr<Qor2::TaskManager>());
        m_Window = Qor2::GameWindowDesktop::Create(m_Sender, "Sprite tree", kWidth, kHeight, true);
        if (openGL)
            m_Renderer = boost::make_shared<Qor2::RendererOpenGL>(m_Images, m_Window);
        else
            m_Renderer = boost::make_shared<Qor2::RendererD3D>(m_Images, m_Window, m_Sender);
        // Frames as fast as they come, as SDL's renderer draws them.
        m_Renderer->SetVerticalSync(false);
        if (!m_Window->HasNativeWindow() || m_Renderer->Initialize() != 0)
            return;
        if (!openGL)
            boost::static_pointer_cast<Qor2::RendererD3D>(m_Renderer)->GetDevice()->SetDrawingThreads(1);
        const boost::shared_ptr<Qor2::Image> strip = MakeStrip(*m_Renderer);
        m_Root = new Qor2::GameNode("root");
        const std::vector<Placement> placements = Placements();
        for (int i = 0; i < kSprites; ++i) {
            auto* sprite = new Qor2::Sprite(placements[i].x, placements[i].y, strip);
            sprite->SetAnchorPointType(Qor2::ANCHOR_CENTER);
            sprite->AddModifier(new Qor2::ModifierFrame(80 + i % 5 * 10, 0, Qor2::FRAME_FORWARD, i % 4 == 0), true);
            if (i % 2 == 0)
                sprite->AddModifier(new Qor2::ModifierRotation(1.0f, 2000 + i % 7 * 100, true), true);
            if (i % 3 == 0) {
                auto* line = new Qor2::ModifierLocationLine(1500, 40.0f, 20.0f, true, Qor2::EASING_EASE_IN_OUT);
                line->SetLoops(0);
                sprite->AddModifier(line, true);
            }
            m_Root->AddChild(sprite);
        }
        m_Ready = true;
    }

    ~EngineSide()
    {
        m_Root = nullptr;
        m_Renderer->Release();
    }

    bool IsReady() const { return m_Ready; }

    void Frame()
    {
        Qor2::TaskTickUpdate::UpdateTree(m_Root.Get(), kFrameMs);
        const boost::shared_ptr<Qor2::Graphics> graphics = m_Renderer->GetDefaultGraphics();
        graphics->Begin();
        graphics->ResetSettings();
        graphics->SetColor(0xFF203040);
        graphics->Clear();
        Qor2::TaskRender::RenderTree(m_Root.Get(), *graphics);
        if (graphics->End())
            m_Renderer->Present();
    }

private:
    boost::shared_ptr<Qor2::MessageSender> m_Sender;
    boost::shared_ptr<Qor2::ImageManager> m_Images;
    boost::shared_ptr<Qor2::GameWindowDesktop> m_Window;
    boost::shared_ptr<Qor2::Renderer> m_Renderer;
    Qor2::SmartPtr<Qor2::GameNode> m_Root;
    bool m_Ready = false;
};

// SDL's own OpenGL renderer drawing the same sprites, stepped the same way:
// frames, a continuous turn for every second sprite, a line there and back
// for every third.
class SdlSide {
public:
    SdlSide()
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        m_Window = SDL_CreateWindow(
            "Sprite tree (SDL)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (m_Window)
            m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info {};
        if (!m_Renderer || SDL_GetRendererInfo(m_Renderer, &info) != 0 || SDL_strcmp(info.name, "opengl") != 0)
            return;
        std::vector<uint32_t> pixels(static_cast<size_t>(kFrameSize) * kFrames * kFrameSize);
        for (int y = 0; y < kFrameSize; ++y) {
            for (int x = 0; x < kFrameSize * kFrames; ++x)
                pixels[static_cast<size_t>(y) * kFrameSize * kFrames + x] = StripPixel(x, y);
        }
        m_Strip = SDL_CreateTexture(
            m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kFrameSize * kFrames, kFrameSize);
        SDL_UpdateTexture(m_Strip, nullptr, pixels.data(), kFrameSize * kFrames * 4);
        SDL_SetTextureBlendMode(m_Strip, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_Strip, SDL_ScaleModeLinear);
        m_Placements = Placements();
    }

    ~SdlSide()
    {
        if (m_Strip)
            SDL_DestroyTexture(m_Strip);
        if (m_Renderer)
            SDL_DestroyRenderer(m_Renderer);
        if (m_Window)
            SDL_DestroyWindow(m_Window);
    }

    bool IsReady() const { return m_Strip != nullptr; }

    void Frame()
    {
        m_Time += kFrameMs;
        SDL_SetRenderDrawColor(m_Renderer, 0x20, 0x30, 0x40, 0xFF);
        SDL_RenderClear(m_Renderer);
        for (int i = 0; i < kSprites; ++i) {
            const int frame = static_cast<int>(m_Time / (80 + i % 5 * 10)) % kFrames;
            double angle = 0;
            if (i % 2 == 0) {
                const int turn = 2000 + i % 7 * 100;
                angle = 360.0 * static_cast<double>(m_Time % turn) / turn;
            }
            float x = m_Placements[i].x;
            float y = m_Placements[i].y;
            if (i % 3 == 0) {
                const double leg = static_cast<double>(m_Time % 3000) / 1500.0;
                const double t = leg <= 1.0 ? leg : 2.0 - leg;
                const double eased = t * t * (3.0 - 2.0 * t);
                x += static_cast<float>(40.0 * eased);
                y += static_cast<float>(20.0 * eased);
            }
            const SDL_Rect source { frame * kFrameSize, 0, kFrameSize, kFrameSize };
            const SDL_FRect place { x - kFrameSize / 2.0f, y - kFrameSize / 2.0f, kFrameSize, kFrameSize };
            SDL_RenderCopyExF(m_Renderer, m_Strip, &source, &place, angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(m_Renderer);
    }

private:
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Strip = nullptr;
    std::vector<Placement> m_Placements;
    int64_t m_Time = 0;
};

} // namespace

int main()
{
    // Mesa reads this when the first OpenGL context is made.
    ::setenv("LP_NUM_THREADS", "1", 1);
    // llvmpipe's rasterizer thread and the software device's drawing work on
    // the core of the main thread.
    PairTiming::KeepToOneCore();
    if (!std::getenv("DISPLAY")) {
        std::printf("The sprite tree needs a display for its OpenGL sides: run it under xvfb-run.\n");
        return 1;
    }
    EngineSide soft(false);
    EngineSide openGL(true);
    SdlSide sdl;
    if (!soft.IsReady() || !openGL.IsReady()) {
        std::printf("A back end of ours could not start on this display.\n");
        return 1;
    }
    PairTiming::Options options;
    options.rounds = 9;
    const PairTiming::Result softAgainstOpenGL
        = PairTiming::Measure([&] { soft.Frame(); }, [&] { openGL.Frame(); }, options);
    PairTiming::Print("software device, 1 thread", "our OpenGL back end on llvmpipe, 1 thread", softAgainstOpenGL);
    if (!sdl.IsReady()) {
        std::printf("SDL's own OpenGL renderer is not available here: %s\n", SDL_GetError());
        return 0;
    }
    const PairTiming::Result openGLAgainstSdl
        = PairTiming::Measure([&] { openGL.Frame(); }, [&] { sdl.Frame(); }, options);
    PairTiming::Print("our OpenGL back end", "SDL's OpenGL renderer", openGLAgainstSdl);
    return 0;
}
