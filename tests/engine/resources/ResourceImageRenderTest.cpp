/*
 * Draws one frame of a padded strip with the Direct3D renderer and reads the back buffer to see
 * that no neighbouring frame shows at its edges. The fixture writes a strip of four plain colours
 * and a description of it, then loads the section through a resource manager and waits for the
 * end. The test enlarges the second frame and samples its corners, its middle and the background
 * beside it.
 */
#include "engine/core/ObjectFactory.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/engine/graphics/RenderTestSupport.h"
#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"
#include "tools/sample_images/PictureWriter.h"

#include <boost/make_shared.hpp>

namespace {

using RenderTesting::NearPixel;
using RenderTesting::Picture;

// The index is the frame's number, so frame 1 must come out green.
constexpr uint32_t kFrameColors[] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF };

// Pictures loaded on the loader thread into the Direct3D back end's
// textures, then drawn.
class ResourceImageRender : public RenderTesting::RendererD3DFixture {
protected:
    void SetUp() override
    {
        RendererD3DFixture::SetUp();
        Start();
        m_Folder = TestSupport::MakeTempFolder("render");
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        // The description and the picture are named by relative paths, so the temporary folder has
        // to be the current one while they load.
        Qor2::Platform::SetCurrentFolder(m_Folder);
        std::vector<uint32_t> strip;
        for (int y = 0; y < 8; ++y) {
            // x / 8 runs from 0 to 3, which makes four 8 by 8 cells, the ones that columncount 4
            // cuts out.
            for (int x = 0; x < 32; ++x)
                strip.push_back(kFrameColors[x / 8]);
        }
        const std::vector<uint8_t> png = SampleImages::EncodePng(SampleImages::MakeRgbaPicture(32, 8, strip));
        TestSupport::WriteTextFile(m_Folder + "/strip.png", std::string(png.begin(), png.end()));
        TestSupport::WriteTextFile(m_Folder + "/res.xml",
            "<root><Vector id=\"Sections\"><Section name=\"s\">"
            "<Image id=\"PADDED\" file=\"strip.png\" columncount=\"4\" padding=\"true\"/>"
            "</Section></Vector></root>");
        const auto factory = boost::make_shared<Qor2::ObjectFactory>();
        factory->RegisterSharedFactory("Image", boost::make_shared<Qor2::ResourceImage::_Factory>(m_Renderer));
        m_Manager = boost::make_shared<Qor2::ResourceManager>(factory);
        m_Manager->AddDescriptionFile("res.xml");
        m_Manager->LoadDescriptions();
        m_Manager->LoadSection("s");
        // Without the wait the test could ask for the image while the loader thread is still at
        // work.
        m_Manager->WaitForLoading();
    }
    void TearDown() override
    {
        // The manager goes first, so the pictures it holds are let go before the base tears down.
        m_Manager.reset();
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        RendererD3DFixture::TearDown();
    }

    std::string m_Folder;
    std::string m_StartFolder;
    boost::shared_ptr<Qor2::ResourceManager> m_Manager;
};

TEST_F(ResourceImageRender, ScaledPaddedFrameShowsOnlyItsOwnColour)
{
    const auto image = m_Manager->GetImage("PADDED", "s");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetFrameCount(), 4);
    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) {
        // Eight pixels at scale 4 make 32, so the frame covers 8 to 39 in both directions; 7 and
        // 40 are the first pixels outside and must be exact background.
        GraphicsTesting::Drawable green(image->GetFrame(1), 8.0f, 8.0f);
        green.SetScale(4.0f);
        Draw(graphics, green);
    }));
    const Picture picture = BackBuffer();
    // Linear filtering at the rim reads the border, which repeats the
    // frame's own edge instead of the neighbouring frames.
    for (const auto& [x, y] :
        { std::pair(8, 8), std::pair(8, 39), std::pair(39, 8), std::pair(39, 39), std::pair(24, 24) })
        EXPECT_TRUE(NearPixel(picture.At(x, y), kFrameColors[1], 2)) << x << ", " << y;
    EXPECT_TRUE(NearPixel(picture.At(7, 24), kBackground, 0));
    EXPECT_TRUE(NearPixel(picture.At(40, 24), kBackground, 0));
}

} // namespace
