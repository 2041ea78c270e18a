/*
 * Renders real frames through the software device and compares the results with stored pictures.
 * The fixture creates a window and a renderer, Start initialises the renderer, Frame draws and
 * presents one picture, and BackBuffer copies the pixels out. MatchesGolden then checks such a
 * copy against a PNG with a tolerance per channel. Pictures hold one 32-bit ARGB word per pixel,
 * in rows without padding. SavedFrames and WindowPixel look at the other end, at what reached the
 * window.
 */
#include "tests/engine/graphics/RenderTestSupport.h"

#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/Color.h"
#include "platform/SoftSdl.h"
#include "platform/SoftSurface.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace RenderTesting {
namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

std::string GoldenPath(const std::string& name)
{
    return TestSupport::SourceFolder() + "/tests/engine/graphics/golden/" + name + ".png";
}

int ChannelDistance(uint32_t a, uint32_t b, int shift)
{
    // The channels become signed before the subtraction; unsigned values would wrap when b is the
    // larger. For 0x10 and 0x20 the difference is -16 and the distance 16.
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

// The distance is that of the worst channel, alpha included, not a sum. 0xFF102030 and 0xFF122530
// differ by 0, 2, 5 and 0, so the result is 5.
int PixelDistance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, ChannelDistance(a, b, shift));
    return worst;
}

} // namespace

bool ReadPng(const std::string& path, Picture& picture)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    // On this early return the picture is left as it was. If decoding fails later, it already has
    // its new size, so callers must look at the result first.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA; // bytes of a little-endian ARGB word
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.assign(size_t(image.width) * image.height, 0);
    // A row stride of 0 tells libpng that rows follow each other without padding, which matches
    // the vector sized above.
    const bool read = png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

bool WritePng(const std::string& path, const Picture& picture)
{
    // The pixel vector must hold width * height words, as libpng reads that many without knowing
    // its length.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_BGRA;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

::testing::AssertionResult NearPixel(uint32_t actual, uint32_t expected, int tolerance)
{
    if (PixelDistance(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    char text[96];
    std::snprintf(text, sizeof text, "pixel %08X, expected %08X (tolerance %d)", actual, expected, tolerance);
    return ::testing::AssertionFailure() << text;
}

::testing::AssertionResult MatchesGolden(const std::string& name, const Picture& actual, int tolerance)
{
    const std::string path = GoldenPath(name);
    // With this variable set, whatever its value, the picture replaces the golden file and the
    // check succeeds without comparing anything.
    if (std::getenv("BRUNCHLEY_UPDATE_GOLDEN")) {
        if (!WritePng(path, actual))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    Picture golden;
    if (!ReadPng(path, golden))
        return ::testing::AssertionFailure() << "cannot read " << path;
    // The sizes must agree first, because the loop below reads both pictures at the same
    // coordinates.
    if (golden.width != actual.width || golden.height != actual.height)
        return ::testing::AssertionFailure() << name << ": " << actual.width << "x" << actual.height << ", golden "
                                             << golden.width << "x" << golden.height;
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (PixelDistance(actual.At(x, y), golden.At(x, y)) <= tolerance)
                continue;
            // Only the first mismatch is described, the leftmost one in the topmost differing row;
            // the others are just counted.
            if (mismatches++ == 0) {
                char text[96];
                std::snprintf(
                    text, sizeof text, "(%d, %d) is %08X, golden %08X", x, y, actual.At(x, y), golden.At(x, y));
                first = text;
            }
        }
    }
    if (mismatches == 0)
        return ::testing::AssertionSuccess();
    const std::string written = TestSupport::MakeTempFolder("render") + "/" + name + ".png";
    WritePng(written, actual);
    return ::testing::AssertionFailure() << name << ": " << mismatches << " pixels off by more than " << tolerance
                                         << ", first " << first << "; actual written to " << written;
}

// Gives an 8 by 8 picture a different colour in each 4 by 4 quadrant, so flips and swapped axes
// become visible. Texel (5, 2) falls into row 0, column 1 and is green. Coordinates must stay
// within 0 to 7.
uint32_t QuadrantTexel(int x, int y)
{
    static const uint32_t kColors[2][2] = { { 0xFFFF0000, 0xFF00FF00 }, { 0xFF0000FF, 0xFFFFFFFF } };
    return kColors[y / 4][x / 4];
}

void RendererD3DFixture::SetUp()
{
    // The video driver has to be chosen before MakeWindow opens a window.
    WindowTests::UseDummyVideoWithoutDisplay();
    m_Sender = boost::make_shared<Qor2::MessageSender>();
    m_ImageManager = boost::make_shared<Qor2::ImageManager>(boost::weak_ptr<Qor2::TaskManager>());
    MakeWindow(kWidth, kHeight);
}

void RendererD3DFixture::TearDown()
{
    // The renderer can be null when MakeWindow stopped at its assertion. Otherwise it is released
    // while its window still exists.
    if (m_Renderer)
        m_Renderer->Release();
    m_Renderer.reset();
    m_ImageManager.reset();
    m_Window.reset();
}

// Can be called again in mid-test for another size: the old renderer goes before its window is
// replaced. The new renderer is not initialised yet, so Start has to follow.
void RendererD3DFixture::MakeWindow(int width, int height)
{
    if (m_Renderer)
        m_Renderer->Release();
    m_Renderer.reset();
    m_Window = Qor2::GameWindowDesktop::Create(m_Sender, "Render test", width, height, true);
    ASSERT_TRUE(m_Window->HasNativeWindow());
    m_Renderer = boost::make_shared<Qor2::RendererD3D>(m_ImageManager, m_Window, m_Sender);
}

void RendererD3DFixture::Start(std::vector<Qor2::Platform::SoftAdapter> adapters)
{
    // An empty list leaves the renderer's own adapters in place. Others have to be set before
    // Initialize.
    if (!adapters.empty())
        m_Renderer->UseAdapters(std::make_unique<Qor2::Platform::SoftDirect>(std::move(adapters)));
    ASSERT_EQ(m_Renderer->Initialize(), 0);
}

// Draws one frame on a cleared background and presents it. A lost device is reset first; without a
// drawing context, or when End fails, the result is false and nothing is presented.
bool RendererD3DFixture::Frame(const std::function<void(Qor2::Graphics&)>& draw)
{
    if (m_Renderer->IsDeviceLost())
        m_Renderer->ResetDevice();
    const boost::shared_ptr<Qor2::Graphics> graphics = m_Renderer->GetDefaultGraphics();
    if (!graphics)
        return false;
    graphics->Begin();
    // Starts each frame from default settings, so nothing that an earlier draw callback left
    // behind affects this one.
    graphics->ResetSettings();
    graphics->SetColor(kBackground);
    graphics->Clear();
    draw(*graphics);
    if (!graphics->End())
        return false;
    m_Renderer->Present();
    return true;
}

Picture RendererD3DFixture::BackBuffer() const
{
    Picture picture;
    const auto target = boost::dynamic_pointer_cast<Qor2::BufferD3D>(m_Renderer->GetDefaultRenderTarget());
    // The picture stays empty, 0 by 0, when the default target is of another type or has no
    // surface.
    if (!target || !target->GetSurface())
        return picture;
    const Qor2::Platform::SoftSurface& surface = *target->GetSurface();
    picture.width = surface.Width();
    picture.height = surface.Height();
    picture.pixels.assign(surface.Pixels(), surface.Pixels() + size_t(surface.Width()) * surface.Height());
    return picture;
}

boost::shared_ptr<Qor2::ImageData> MakeTexture(
    Qor2::Renderer& renderer, int width, int height, const std::function<uint32_t(int, int)>& texel, bool renderImage)
{
    const boost::shared_ptr<Qor2::ImageData> texture = renderImage
        ? renderer.CreateRenderImageData("render", width, height, true, false)
        : renderer.CreateImageData("picture", width, height, false);
    // A null result covers both a failed creation and a failed lock.
    if (!texture || !texture->Lock(false))
        return {};
    // Only the image area is filled. GetPixelPointer is asked for every texel, so the loop does
    // not depend on the row pitch.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            *texture->GetPixelPointer(x, y) = texel(x, y);
    }
    texture->Unlock();
    return texture;
}

boost::shared_ptr<Qor2::ImageFrame> FrameOf(const boost::shared_ptr<Qor2::ImageData>& texture)
{
    return boost::make_shared<Qor2::ImageFrame>(texture);
}

void Draw(Qor2::Graphics& graphics, Qor2::GraphicsSettings& drawable)
{
    graphics.CopySettings(drawable);
    graphics.Draw();
}

boost::shared_ptr<Qor2::ImageData> RendererD3DFixture::MakeTexture(
    int width, int height, const std::function<uint32_t(int, int)>& texel, bool renderImage)
{
    // The namespace is needed, because inside the class the plain name finds this member and would
    // not reach the free function.
    return RenderTesting::MakeTexture(*m_Renderer, width, height, texel, renderImage);
}

void RendererD3DFixture::Draw(Qor2::Graphics& graphics, Qor2::GraphicsSettings& drawable)
{
    RenderTesting::Draw(graphics, drawable);
}

// The pixel of the window's surface, as presented.
SavedFrames::SavedFrames()
    : m_Folder(TestSupport::MakeTempFolder("saved-frames"))
    , m_PreviousFolder(std::filesystem::current_path().string())
{
    // SDL's dummy driver writes its frames into the current folder, so the whole process moves to
    // a temporary one.
    std::filesystem::current_path(m_Folder);
    ::setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
}

// Folder and variable apply to the whole process. They are undone here so that later tests neither
// save frames nor run in the wrong folder.
SavedFrames::~SavedFrames()
{
    ::unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
    std::filesystem::current_path(m_PreviousFolder);
}

// The driver names each picture after the window and a running number of
// eight digits, so the last one sorts last.
Picture SavedFrames::Last(uint32_t windowId) const
{
    // The hyphen closes the number, so window 1 does not pick up the pictures of window 12.
    const std::string prefix = "SDL_window" + std::to_string(windowId) + "-";
    std::string last;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && name > last)
            last = name;
    }
    Picture picture;
    SDL_Surface* saved = last.empty() ? nullptr : SDL_LoadBMP((m_Folder + "/" + last).c_str());
    // After the conversion a pixel is one 32-bit ARGB word, whatever format the bitmap had. Rows
    // are still stepped by pitch, which counts bytes and may include padding.
    SDL_Surface* argb = saved ? SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb) {
        picture.width = argb->w;
        picture.height = argb->h;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row
                = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            // Alpha is forced to opaque, so a bitmap without a meaningful alpha cannot cause a
            // mismatch.
            for (int x = 0; x < argb->w; ++x)
                picture.pixels.push_back(row[x] | 0xFF000000u);
        }
    }
    // SDL ignores a null surface here, so the failed cases need no branch.
    SDL_FreeSurface(argb);
    SDL_FreeSurface(saved);
    return picture;
}

uint32_t WindowPixel(uint32_t windowId, int x, int y)
{
    // Through the device's own way in: a back buffer may be drawn in the
    // window surface's memory.
    Qor2::Platform::SoftSdl::WindowPixels pixels;
    if (Qor2::Platform::SoftSdl::GetWindowPixels(windowId, pixels))
        return 0xFF000000u | pixels.pixels[size_t(y) * size_t(pixels.width) + size_t(x)];
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(windowId));
    // Zero means failure. It cannot be mistaken for a pixel, since successful results have their
    // alpha set to 0xFF.
    if (!surface || SDL_LockSurface(surface) != 0)
        return 0;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    // Copying the bytes avoids an unaligned read and allows for formats of fewer than four bytes.
    // SDL_GetRGBA then widens the channels to eight bits.
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    SDL_UnlockSurface(surface);
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

} // namespace RenderTesting
