// A section of pictures loaded on the resource manager's loader thread, next
// to libpng's classic reader decoding the same files into the same pixels
// with the same checks in the same run, in decoded megapixels per second.
// The loader's figure includes everything a load does besides decoding: the
// file read, the conversion to ARGB with padding and colour spreading, and
// the copy into the software device's textures, made and cleared as the
// game makes them (on SDL's dummy video driver). Both sides run again and
// again: libpng into one buffer, the loader into textures of a section
// loaded and unloaded, as a game loads one day's section after another.
#include "PairTiming.h"
#include "engine/core/MessageSender.h"
#include "engine/core/ObjectFactory.h"
#include "engine/graphics/GameWindowDesktop.h"
#include "engine/graphics/ImageManager.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/resources/PictureDecoding.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "platform/FileSystem.h"
#include "platform/FreedMemory.h"
#include "tools/sample_images/PictureWriter.h"

#include <boost/make_shared.hpp>
#include <png.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPictures = 16;
constexpr int kSide = 512;

// Pictures like the game's: soft-edged shapes with transparent corners.
std::vector<uint32_t> ShapePixels(int seed)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2;
            const int dy = y - kSide / 2;
            const int distance = dx * dx + dy * dy;
            const uint32_t alpha = distance < 200 * 200 ? 255u : (distance < 240 * 240 ? 128u : 0u);
            pixels[static_cast<size_t>(y) * kSide + x] = alpha << 24 | static_cast<uint32_t>((x + seed) & 255) << 16
                | static_cast<uint32_t>((y * 3) & 255) << 8 | static_cast<uint32_t>(seed * 40 & 255);
        }
    }
    return pixels;
}

// Writes the pictures and their description once, into a private folder
// that becomes the current folder.
class PictureSet {
public:
    PictureSet()
    {
        char pattern[] = "/tmp/resource-load-bench-XXXXXX";
        m_Folder = ::mkdtemp(pattern);
        std::string description = "<root><Vector id=\"Sections\"><Section name=\"pictures\">";
        for (int i = 0; i < kPictures; ++i) {
            const std::string name = "p" + std::to_string(i) + ".png";
            SampleImages::WriteFileBytes(m_Folder + "/" + name,
                SampleImages::EncodePng(SampleImages::MakeRgbaPicture(kSide, kSide, ShapePixels(i))));
            description += "<Image id=\"" + name + "\" file=\"" + name + "\" columncount=\"2\" padding=\"true\"/>";
            m_Files.push_back(m_Folder + "/" + name);
        }
        description += "</Section></Vector></root>";
        Qor2::Platform::WriteFileAtomically(m_Folder + "/resources.xml", description);
        Qor2::Platform::SetCurrentFolder(m_Folder);
    }
    ~PictureSet()
    {
        for (const std::string& file : m_Files)
            ::unlink(file.c_str());
        ::unlink((m_Folder + "/resources.xml").c_str());
        ::rmdir(m_Folder.c_str());
    }
    const std::vector<std::string>& GetFiles() const { return m_Files; }

private:
    std::string m_Folder;
    std::vector<std::string> m_Files;
};

const PictureSet& Pictures()
{
    static const PictureSet set;
    return set;
}

// Our loader thread: the section loaded until the manager says it is done.
class LoaderSide {
public:
    LoaderSide()
    {
        Pictures();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_Sender = boost::make_shared<Qor2::MessageSender>();
        m_Images = boost::make_shared<Qor2::ImageManager>(boost::weak_ptr<Qor2::TaskManager>());
        m_Window = Qor2::GameWindowDesktop::Create(m_Sender, "resource_load_bench", 64, 48, false);
        m_Renderer = boost::make_shared<Qor2::RendererD3D>(m_Images, m_Window, m_Sender);
        m_Started = m_Renderer->Initialize() == 0;
        const auto factory = boost::make_shared<Qor2::ObjectFactory>();
        factory->RegisterSharedFactory("Image", boost::make_shared<Qor2::ResourceImage::_Factory>(m_Renderer));
        m_Manager = boost::make_shared<Qor2::ResourceManager>(factory);
        m_Manager->AddDescriptionFile("resources.xml");
        m_Manager->LoadDescriptions();
    }

    bool IsStarted() const { return m_Started; }

    void Load()
    {
        m_Manager->LoadSection("pictures");
        // Finer than WaitForLoading's 10 ms polls, which would count as
        // loading time.
        while (!m_Manager->IsLoadingDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoaderSide()
    {
        m_Manager.reset();
        m_Renderer->Release();
    }

    void Unload()
    {
        m_Manager->UnloadSection("pictures");
        m_Manager->ClearLoadQueue();
    }

private:
    boost::shared_ptr<Qor2::MessageSender> m_Sender;
    boost::shared_ptr<Qor2::ImageManager> m_Images;
    boost::shared_ptr<Qor2::GameWindowDesktop> m_Window;
    boost::shared_ptr<Qor2::RendererD3D> m_Renderer;
    boost::shared_ptr<Qor2::ResourceManager> m_Manager;
    bool m_Started = false;
};

[[noreturn]] void PeerError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PeerWarning(png_structp, png_const_charp)
{
}

// One file through libpng's classic reader, set up as the loader sets up
// its own: the same size limits, the inflated rows' checksum not checked
// (every chunk's CRC still is), the rows into one buffer. RGBA is decoded in
// blue, green, red, alpha order, the engine's, which the loader gets by
// swapping red and blue in its own copy into the textures.
bool DecodeOneWithLibpng(const std::string& file, std::vector<uint8_t>& pixels, std::vector<png_bytep>& rows)
{
    FILE* input = std::fopen(file.c_str(), "rb");
    if (!input)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PeerError, PeerWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool decoded = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, input);
        png_set_user_limits(png, Qor2::kMaxPictureSide, Qor2::kMaxPictureSide);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_read_info(png, info);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA)
            png_set_bgr(png);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const size_t rowBytes = png_get_rowbytes(png, info);
        const uint32_t height = png_get_image_height(png, info);
        if (pixels.size() >= rowBytes * height) {
            rows.resize(height);
            for (uint32_t y = 0; y < height; ++y)
                rows[y] = pixels.data() + y * rowBytes;
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
            decoded = true;
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(input);
    return decoded;
}

bool DecodeWithLibpng(std::vector<uint8_t>& pixels)
{
    static std::vector<png_bytep> rows;
    for (const std::string& file : Pictures().GetFiles()) {
        if (!DecodeOneWithLibpng(file, pixels, rows))
            return false;
    }
    return true;
}

} // namespace

int main()
{
    // The loader thread decodes on the core of libpng's side.
    PairTiming::KeepToOneCore();
    // As the application's run does first: sections loaded after the first
    // reuse the memory that unloaded ones freed.
    Qor2::Platform::KeepFreedMemoryForReuse();
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
    if (!DecodeWithLibpng(pixels)) {
        std::printf("libpng could not read a picture\n");
        return 1;
    }
    LoaderSide loader;
    if (!loader.IsStarted()) {
        std::printf("the software device did not start\n");
        return 1;
    }
    PairTiming::Options options;
    options.rounds = 9;
    options.secondsPerSide = 0.3;
    options.resetOurs = [&] { loader.Unload(); };
    const PairTiming::Result result
        = PairTiming::Measure([&] { loader.Load(); }, [&] { DecodeWithLibpng(pixels); }, options);
    const double megapixels = double(kPictures) * kSide * kSide / 1e6;
    std::printf("  loader thread: %.0f Mpx/s, libpng alone: %.0f Mpx/s\n", megapixels / (result.oursMs / 1e3),
        megapixels / (result.peerMs / 1e3));
    PairTiming::Print("picture loading", "libpng classic reader", result);
    return 0;
}
