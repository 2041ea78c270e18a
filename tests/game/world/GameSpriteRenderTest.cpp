// A walking person as the software device draws it: the left-facing picture
// mirrored from the right-facing one, its shadow beneath it, and its
// highlight added over it at 175/255.
#include "tests/game/shell/GameRenderTestSupport.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceManager.h"
#include "game/world/B2Sprite.h"
#include "game/world/HLObject.h"
#include "tests/support/TestEnvironment.h"
#include "tools/sample_images/PictureWriter.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using RenderTesting::Picture;

constexpr uint32_t kLeftHalf = 0xFFC03030;
constexpr uint32_t kRightHalf = 0xFF3050C0;
constexpr int kWalkWidth = 16;
constexpr int kWalkHeight = 20;

class GameSpriteRender : public GameRenderTesting::GameRenderFixture {
protected:
    void SetUp() override
    {
        GameRenderFixture::SetUp();
        const std::string folder = TestSupport::MakeTempFolder("sprite_render");
        ASSERT_NO_FATAL_FAILURE(StartIn(folder));
        // Two walking frames, each red on its left half and blue on its right.
        std::vector<uint32_t> walk;
        for (int y = 0; y < kWalkHeight; ++y) {
            for (int x = 0; x < 2 * kWalkWidth; ++x)
                walk.push_back(x % kWalkWidth < kWalkWidth / 2 ? kLeftHalf : kRightHalf);
        }
        WritePicture(folder + "/walk.png", 2 * kWalkWidth, kWalkHeight, walk);
        WritePicture(folder + "/shadow.png", 24, 8, std::vector<uint32_t>(24 * 8, 0xFF000000));
        TestSupport::WriteTextFile(folder + "/resources.xml",
            "<root><Vector id=\"Sections\">"
            "<Section name=\"characters\">"
            "<Image id=\"WALK_RIGHT\" file=\"walk.png\" columncount=\"2\" padding=\"false\"/></Section>"
            "<Section name=\"ingame\"><Image id=\"SHADOW\" file=\"shadow.png\" padding=\"false\"/></Section>"
            "</Vector></root>");
        m_Application->CreateBareServices();
        m_Application->GetResourceManager()->AddDescriptionFile("resources.xml");
        m_Application->GetResourceManager()->LoadDescriptions();
        m_Application->GetBasicProperties()->Store(
            boost::make_shared<Qor2::PropertyValue>("SHADOW_ALPHA", "Float", "0.5"));
    }

    static void WritePicture(const std::string& path, int width, int height, const std::vector<uint32_t>& argb)
    {
        const std::vector<uint8_t> bytes = SampleImages::EncodePng(SampleImages::MakeRgbaPicture(width, height, argb));
        TestSupport::WriteTextFile(path, std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(GameSpriteRender, AMirroredWalkerItsShadowAndItsHighlight)
{
    // Standing on (32, 36) by the middle of its bottom edge.
    auto* walker = new B2Sprite();
    walker->SetDefaultSection("characters");
    walker->Animate("WALK_LEFT", -1, false, 10);
    walker->SetAnchorBotY(0.0f);
    walker->SetPosition(32.0f, 36.0f);
    walker->SetShadow("SHADOW");
    walker->CreateHighlight();
    walker->GetHighlight()->SetAlpha(HLObject::kHighlightAlpha);
    Qor2::GameNode::SetParent(walker, root.Get());
    const Picture drawn = Draw();

    // Mirrored: blue on the left, red on the right, brightened by the
    // additive highlight.
    EXPECT_TRUE(RenderTesting::NearPixel(drawn.At(27, 26), 0xFF5289FF, 3));
    EXPECT_TRUE(RenderTesting::NearPixel(drawn.At(36, 26), 0xFFFF5252, 3));
    // The shadow reaches half its height below the feet, at half strength.
    EXPECT_TRUE(RenderTesting::NearPixel(drawn.At(22, 38), 0xFF101010, 3));
    EXPECT_TRUE(RenderTesting::NearPixel(drawn.At(22, 41), RendererD3DFixture::kBackground, 0));
    EXPECT_TRUE(RenderTesting::MatchesGolden("game_sprite_walker", drawn, 3));
}

} // namespace
