#pragma once
#include "engine/core/MessageSender.h"
#include "engine/graphics/GameWindowDesktop.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/graphics/ImageManager.h"
#include "platform/SoftDirect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace RenderTesting {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // ARGB, row by row
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

bool ReadPng(const std::string& path, Picture& picture);
bool WritePng(const std::string& path, const Picture& picture);

// Matches the picture with the committed golden PNG of that name: every
// channel of every pixel within the tolerance. With BRUNCHLEY_UPDATE_GOLDEN
// set in the environment the golden is written instead. On a mismatch the
// actual picture is written beside the test's temporary files.
::testing::AssertionResult MatchesGolden(const std::string& name, const Picture& actual, int tolerance);

// A pixel of the window's surface as last presented (opaque).
uint32_t WindowPixel(uint32_t windowId, int x, int y);

// While one lives, SDL's dummy video driver writes every picture it is
// given to show into a file of a temporary folder (the current folder for
// the while), so that a test sees what reached the screen.
class SavedFrames {
public:
    SavedFrames();
    ~SavedFrames();
    SavedFrames(const SavedFrames&) = delete;
    SavedFrames& operator=(const SavedFrames&) = delete;

    // The last picture shown in the window; empty when none was.
    Picture Last(uint32_t windowId) const;

private:
    std::string m_Folder;
    std::string m_PreviousFolder;
};

// Each channel within the tolerance.
::testing::AssertionResult NearPixel(uint32_t actual, uint32_t expected, int tolerance);

// A texture of the renderer filled by texel(x, y); empty when the renderer
// refuses it.
boost::shared_ptr<Qor2::ImageData> MakeTexture(Qor2::Renderer& renderer, int width, int height,
    const std::function<uint32_t(int, int)>& texel, bool renderImage = false);
boost::shared_ptr<Qor2::ImageFrame> FrameOf(const boost::shared_ptr<Qor2::ImageData>& texture);
// Draws the drawable's state as a sprite would.
void Draw(Qor2::Graphics& graphics, Qor2::GraphicsSettings& drawable);

// A Direct3D renderer over a 64 x 48 game window on SDL's dummy video driver
// (no display needed), with its own bus and image manager.
class RendererD3DFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    static constexpr uint32_t kBackground = 0xFF202020;

    void SetUp() override;
    void TearDown() override;

    void MakeWindow(int width, int height);
    // Initializes over the desktop's displays, or over the given adapters.
    void Start(std::vector<Qor2::Platform::SoftAdapter> adapters = {});

    // One frame as the render task draws it: a lost device is reset first,
    // the background is cleared, draw fills the pass, a finished frame is
    // presented. True when it was.
    bool Frame(const std::function<void(Qor2::Graphics&)>& draw);
    // The back buffer as it stands.
    Picture BackBuffer() const;

    // A texture of the renderer filled by texel(x, y).
    boost::shared_ptr<Qor2::ImageData> MakeTexture(
        int width, int height, const std::function<uint32_t(int, int)>& texel, bool renderImage = false);
    static void Draw(Qor2::Graphics& graphics, Qor2::GraphicsSettings& drawable);

    boost::shared_ptr<Qor2::MessageSender> m_Sender;
    boost::shared_ptr<Qor2::GameWindowDesktop> m_Window;
    boost::shared_ptr<Qor2::ImageManager> m_ImageManager;
    boost::shared_ptr<Qor2::RendererD3D> m_Renderer;
};

// Four 4 x 4 quadrants: red, green / blue, white (top-left is red).
uint32_t QuadrantTexel(int x, int y);

} // namespace RenderTesting
