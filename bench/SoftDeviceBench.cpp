// The software device against SDL's own software renderer, on the game's kind
// of frame: a full-screen background and 300 blended 64x64 sprites, once at
// 1024x768 and once scaled by 1.8 with linear filtering, into a target in the
// window surface's own pixel format.
#include "PairTiming.h"
#include "platform/SoftDirect.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Qor2::Platform;

namespace {

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;
constexpr int kSprite = 64;
// With the background this makes 301 quads, or 1204 vertices, so the highest index is 1203. The
// indices are 16 bits wide, which sets the ceiling at 16384 quads.
constexpr int kSprites = 300;
// Both sides draw in the pixel format of a window surface on a 24-bit X
// display (and on SDL's dummy driver): 32-bit words without alpha, which is
// also the software device's back buffer.
constexpr Uint32 kWindowFormat = SDL_PIXELFORMAT_RGB888;

// The vertex declaration in DeviceScene spells out this layout by hand: position at byte 0, colour
// at 12, texture coordinates at 16, 24 bytes in all. A change here must be made there too.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// An opaque gradient that repeats every 256 pixels: red follows x, green follows y. Pixel (300,
// 10) becomes 0xFF2C0A5A, since 300 & 255 is 44.
std::vector<uint32_t> BackgroundPixels()
{
    std::vector<uint32_t> pixels(size_t(kGameWidth) * kGameHeight);
    for (int y = 0; y < kGameHeight; ++y) {
        for (int x = 0; x < kGameWidth; ++x)
            pixels[size_t(y) * kGameWidth + x] = 0xFF000000u | uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8 | 90u;
    }
    return pixels;
}

// A soft-edged disc: transparent corners, a blended rim and an opaque middle.
std::vector<uint32_t> SpritePixels()
{
    std::vector<uint32_t> pixels(size_t(kSprite) * kSprite);
    for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) {
            // 31.5 is the middle of the pixel range 0 to 63, so the disc is symmetrical.
            double distance = std::hypot(x - 31.5, y - 31.5);
            // Alpha is full up to a distance of 25 and zero from 31 on; at 28 it is 0.5, stored as
            // 127.
            double alpha = std::clamp((31.0 - distance) / 6.0, 0.0, 1.0);
            // Transparent pixels keep the disc's colour as well, so linear filtering across the
            // rim changes only the alpha and brings in no dark fringe.
            pixels[size_t(y) * kSprite + x] = uint32_t(alpha * 255) << 24 | 0x00E08040u;
        }
    }
    return pixels;
}

// The fixed seed gives both scenes the same positions. Up to half a sprite may hang over an edge,
// so clipping is part of the load. Whole-number positions keep texels on pixels at scale 1.
std::vector<SDL_FPoint> SpritePositions()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-32.0f, kGameWidth - 32.0f);
    std::uniform_real_distribution<float> y(-32.0f, kGameHeight - 32.0f);
    std::vector<SDL_FPoint> positions(kSprites);
    for (SDL_FPoint& p : positions)
        p = SDL_FPoint { std::round(x(random)), std::round(y(random)) };
    return positions;
}

// The constructor does all the one-time work and leaves its states set on the device; DrawFrame
// changes only the texture and the blend switch, so set-up stays out of the measured time.
class DeviceScene {
public:
    // threads 0 keeps the device's own choice.
    DeviceScene(float scale, int threads)
    {
        SoftAdapter adapter;
        adapter.desktop = DisplayMode { 2048, 1536, 60, Format::X8R8G8B8 };
        adapter.modes = { adapter.desktop };
        m_Direct = std::make_unique<SoftDirect>(std::vector<SoftAdapter> { adapter });
        PresentParameters parameters;
        // Rounded exactly as SdlScene rounds its surface, so both sides fill equally many pixels:
        // 1843 x 1382 at scale 1.8.
        parameters.backBufferWidth = int(std::lround(kGameWidth * scale));
        parameters.backBufferHeight = int(std::lround(kGameHeight * scale));
        parameters.backBufferFormat = Format::X8R8G8B8;
        m_Direct->CreateDevice(0, 0, CreateFlags::HardwareVertexProcessing, parameters, m_Device);
        if (threads > 0)
            m_Device->SetDrawingThreads(threads);
        m_Background = MakeTexture(kGameWidth, kGameHeight, BackgroundPixels());
        m_Sprite = MakeTexture(kSprite, kSprite, SpritePixels());

        // Room for the background and all the sprites: 1204 vertices of 24 bytes, and below it
        // 1806 indices of 2 bytes.
        m_Device->CreateVertexBuffer(
            4 * (kSprites + 1) * int(sizeof(Vertex)), Usage::Dynamic | Usage::WriteOnly, 0, Pool::Default, m_Vertices);
        m_Device->CreateIndexBuffer(
            6 * (kSprites + 1) * 2, Usage::Dynamic | Usage::WriteOnly, Format::Index16, Pool::Default, m_Indices);
        m_Device->CreateVertexDeclaration(
            { { 0, 0, DeclType::Float3, DeclMethod::Default, DeclUsage::Position, 0 },
                { 0, 12, DeclType::Color, DeclMethod::Default, DeclUsage::Color, 0 },
                { 0, 16, DeclType::Float2, DeclMethod::Default, DeclUsage::TexCoord, 0 } },
            m_Declaration);
        m_Device->SetVertexDeclaration(m_Declaration);
        m_Device->SetStreamSource(0, m_Vertices, 0, sizeof(Vertex));
        m_Device->SetIndices(m_Indices);
        // Maps game coordinates to clip space: x from 0..1024 to -1..1, y from 0..768 to 1..-1,
        // because y runs downwards in the game. The scale is left out here; it comes from the
        // larger back buffer alone.
        Matrix projection;
        projection.m[0][0] = 2.0f / kGameWidth;
        projection.m[1][1] = -2.0f / kGameHeight;
        projection.m[2][2] = 1;
        projection.m[3][0] = -1;
        projection.m[3][1] = 1;
        projection.m[3][3] = 1;
        m_Device->SetTransform(TransformState::Projection, projection);
        m_Device->SetSamplerState(0, SamplerState::MinFilter, TextureFilter::Linear);
        m_Device->SetSamplerState(0, SamplerState::MagFilter, TextureFilter::Linear);
        // The vertices are opaque white, so multiplying by the diffuse colour leaves the texture's
        // values as they are.
        m_Device->SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
        m_Device->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
        m_Device->SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
        m_Device->SetRenderState(RenderState::SrcBlend, BlendFactor::SourceAlpha);
        m_Device->SetRenderState(RenderState::DestBlend, BlendFactor::InvSourceAlpha);
        m_Positions = SpritePositions();
    }

    // Fills the batch as the drawing context does each frame, then draws it.
    void DrawFrame()
    {
        void* data = nullptr;
        // Every vertex is written again below, so the old contents can be discarded.
        m_Vertices->Lock(0, 0, data, LockFlags::Discard);
        auto* vertex = static_cast<Vertex*>(data);
        AddQuad(vertex, 0, 0, kGameWidth, kGameHeight);
        // The pointer advances before each write, which keeps the background in vertices 0 to 3
        // and starts the sprites at vertex 4.
        for (const SDL_FPoint& p : m_Positions)
            AddQuad(vertex += 4, p.x, p.y, kSprite, kSprite);
        m_Vertices->Unlock();
        m_Indices->Lock(0, 0, data, LockFlags::Discard);
        auto* index = static_cast<uint16_t*>(data);
        // The bound is inclusive because quad 0 is the background and quads 1 to 300 are the
        // sprites.
        for (int quad = 0; quad <= kSprites; ++quad) {
            uint16_t first = uint16_t(quad * 4);
            // Two triangles share the diagonal from the first corner to the third: quad 2 gives 8,
            // 9, 10 and 8, 10, 11.
            const uint16_t fan[6]
                = { first, uint16_t(first + 1), uint16_t(first + 2), first, uint16_t(first + 2), uint16_t(first + 3) };
            std::memcpy(index + quad * 6, fan, sizeof fan);
        }
        m_Indices->Unlock();

        m_Device->BeginScene();
        // The background is copied without blending, like the SDL side's SDL_BLENDMODE_NONE, and
        // must come first because the sprites blend over it.
        m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
        m_Device->SetTexture(0, m_Background);
        m_Device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2);
        m_Device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
        m_Device->SetTexture(0, m_Sprite);
        // One call draws all the sprites: 600 triangles, starting at index 6, just past the
        // background's six.
        m_Device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, kSprites * 4, 6, kSprites * 2);
        m_Device->EndScene();
    }

private:
    std::shared_ptr<SoftTexture> MakeTexture(int width, int height, const std::vector<uint32_t>& pixels)
    {
        std::shared_ptr<SoftTexture> texture;
        m_Device->CreateTexture(width, height, 1, 0, Format::A8R8G8B8, Pool::Managed, texture);
        LockedRect locked;
        texture->LockRect(0, locked, nullptr, 0);
        // Copied row by row, since the locked pitch may be larger than width * 4.
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<char*>(locked.bits) + y * locked.pitch, &pixels[size_t(y) * width], width * 4u);
        texture->UnlockRect(0);
        return texture;
    }

    static void AddQuad(Vertex* out, float x, float y, float width, float height)
    {
        // Direct3D 9 puts pixel centres on whole coordinates, so edges lie half a pixel lower. At
        // scale 1, x = 10 with width 64 spans 9.5 to 73.5 and covers pixels 10 to 73.
        float l = x - 0.5f, t = y - 0.5f, r = x + width - 0.5f, b = y + height - 0.5f;
        // The corners run clockwise from the top left; the index pattern in DrawFrame relies on
        // this order.
        out[0] = { l, t, 0, 0xFFFFFFFF, 0, 0 };
        out[1] = { r, t, 0, 0xFFFFFFFF, 1, 0 };
        out[2] = { r, b, 0, 0xFFFFFFFF, 1, 1 };
        out[3] = { l, b, 0, 0xFFFFFFFF, 0, 1 };
    }

    // Declared first, so it is destroyed after the members below have dropped their references.
    std::unique_ptr<SoftDirect> m_Direct;
    std::shared_ptr<SoftDevice> m_Device;
    std::shared_ptr<SoftTexture> m_Background, m_Sprite;
    std::shared_ptr<SoftVertexBuffer> m_Vertices;
    std::shared_ptr<SoftIndexBuffer> m_Indices;
    std::shared_ptr<SoftVertexDeclaration> m_Declaration;
    std::vector<SDL_FPoint> m_Positions;
};

// The same picture through SDL, drawn into a surface in memory, so no window or presenting is
// involved.
class SdlScene {
public:
    explicit SdlScene(float scale)
        : m_Scale(scale)
    {
        m_Target = SDL_CreateRGBSurfaceWithFormat(
            0, int(std::lround(kGameWidth * scale)), int(std::lround(kGameHeight * scale)), 32, kWindowFormat);
        m_Renderer = SDL_CreateSoftwareRenderer(m_Target);
        m_Background = MakeTexture(kGameWidth, kGameHeight, BackgroundPixels(), SDL_BLENDMODE_NONE);
        m_Sprite = MakeTexture(kSprite, kSprite, SpritePixels(), SDL_BLENDMODE_BLEND);
        m_Positions = SpritePositions();
    }

    ~SdlScene()
    {
        // Textures belong to the renderer and the renderer draws into the surface, so they are
        // released in that order.
        SDL_DestroyTexture(m_Sprite);
        SDL_DestroyTexture(m_Background);
        SDL_DestroyRenderer(m_Renderer);
        SDL_FreeSurface(m_Target);
    }

    void DrawFrame()
    {
        SDL_FRect whole { 0, 0, kGameWidth * m_Scale, kGameHeight * m_Scale };
        SDL_RenderCopyF(m_Renderer, m_Background, nullptr, &whole);
        for (const SDL_FPoint& p : m_Positions) {
            // SDL has no projection here, so each rectangle is scaled by hand: at 1.8, x = 100
            // becomes 180 and the side 115.2.
            SDL_FRect place { p.x * m_Scale, p.y * m_Scale, kSprite * m_Scale, kSprite * m_Scale };
            SDL_RenderCopyF(m_Renderer, m_Sprite, nullptr, &place);
        }
        // SDL queues its render commands; without the flush the drawing could fall outside the
        // measured call.
        SDL_RenderFlush(m_Renderer);
    }

private:
    SDL_Texture* MakeTexture(int width, int height, const std::vector<uint32_t>& pixels, SDL_BlendMode blend)
    {
        SDL_Texture* texture
            = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

    float m_Scale;
    SDL_Surface* m_Target = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Background = nullptr;
    SDL_Texture* m_Sprite = nullptr;
    std::vector<SDL_FPoint> m_Positions;
};

} // namespace

int main()
{
    struct Load {
        const char* name;
        float scale;
    };
    for (const Load& load : { Load { "unscaled", 1.0f }, Load { "scaled by 1.8", 1.8f } }) {
        // Both thread settings of a load are compared with this one SDL scene, while the device
        // scene is built anew for each.
        SdlScene sdl(load.scale);
        for (int threads : { 1, 0 }) {
            DeviceScene device(load.scale, threads);
            PairTiming::Options options;
            // Bands drawn on several threads are timed by the clock on the wall.
            options.wallClock = threads != 1;
            // The device goes first and SDL second, the same order as the names given to Print.
            const PairTiming::Result result
                = PairTiming::Measure([&] { device.DrawFrame(); }, [&] { sdl.DrawFrame(); }, options);
            const std::string ours
                = std::string("software device, ") + (threads == 1 ? "1 thread" : "own threads") + ", " + load.name;
            PairTiming::Print(ours, std::string("SDL software renderer, ") + load.name, result);
        }
    }
    return 0;
}
