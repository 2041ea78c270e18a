#include "tests/engine/graphics/RenderTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/scene/TaskRender.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "engine/scene/Sprite.h"
#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"
#include "tools/sample_images/PictureWriter.h"

namespace {

using Qor2::SmartPtr;
using Qor2::Sprite;
using RenderTesting::NearPixel;
using RenderTesting::Picture;
using SceneTesting::MakeDefinition;

// Linear filtering and 8-bit blending leave a step or two between runs.
constexpr int kTolerance = 2;
constexpr int kFrameSize = 8;
constexpr int kFrames = 4;

// Frame k of the strip: its own colour top left (red, yellow, cyan,
// magenta), then green, blue and white quadrants, so flips and frames show.
uint32_t StripTexel(int x, int y)
{
    static const uint32_t kFrameColors[kFrames] = { 0xFFFF0000, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF };
    const int frame = x / kFrameSize;
    const bool right = x % kFrameSize >= kFrameSize / 2;
    const bool bottom = y >= kFrameSize / 2;
    if (!right && !bottom)
        return kFrameColors[frame];
    if (right && !bottom)
        return 0xFF00FF00;
    return right ? 0xFFFFFFFF : 0xFF0000FF;
}

class SpriteRender : public RenderTesting::RendererD3DFixture {
protected:
    using Keys = std::vector<std::pair<std::string, std::string>>;

    void TearDown() override
    {
        root = nullptr;
        g_Application.reset();
        if (!m_StartFolder.empty())
            Qor2::Platform::SetCurrentFolder(m_StartFolder);
        RendererD3DFixture::TearDown();
    }

    boost::shared_ptr<Qor2::Image> MakeStrip()
    {
        const boost::shared_ptr<Qor2::ImageData> texture = MakeTexture(kFrameSize * kFrames, kFrameSize, StripTexel);
        return Qor2::Image::MakeShared(new Qor2::Image(kFrames, kFrames, texture));
    }

    Sprite* AddSprite(Qor2::GameNode* parent, float x, float y, const Keys& keys)
    {
        auto* sprite = new Sprite(x, y, m_Strip);
        sprite->ApplyProperties(MakeDefinition("Sprite", keys));
        parent->AddChild(sprite);
        return sprite;
    }

    Picture Draw()
    {
        EXPECT_TRUE(Frame([&](Qor2::Graphics& graphics) {
            Qor2::TaskRender::RenderTree(root.Get(), graphics);
            m_SettingsDrawn = graphics.AreSettingsDrawn();
        }));
        return BackBuffer();
    }

    SmartPtr<Qor2::GameNode> root = new Qor2::GameNode("root");
    boost::shared_ptr<Qor2::Image> m_Strip;
    bool m_SettingsDrawn = false;
    std::string m_StartFolder;
};

TEST_F(SpriteRender, ATreeOfSpritesMatchesItsPicture)
{
    Start();
    m_Strip = MakeStrip();
    // Doubled about its centre at (12, 12): 4..20 on both axes.
    AddSprite(root.Get(), 12.0f, 12.0f, { { "anchorpoint", "center" }, { "scale", "2" } });
    // Frame 2 mirrored both ways: its cyan corner ends bottom right.
    AddSprite(root.Get(), 24.0f, 4.0f, { { "currentframe", "2" }, { "flip", "both" } });
    // Half transparent and green-tinted; its child takes both through the
    // render flags (colour passing has no data key).
    Sprite* tinted = AddSprite(root.Get(), 36.0f, 4.0f, { { "currentframe", "1" }, { "alpha", "0.5" } });
    tinted->SetColor(0x8080FF80);
    tinted->SetRenderFlag(Qor2::RENDER_FLAG_PASS_COLOR, true);
    AddSprite(tinted, 8.0f, 8.0f, { { "currentframe", "3" } });
    // A quarter turn about its centre: the red corner goes top right.
    AddSprite(root.Get(), 8.0f, 32.0f, { { "pivotpoint", "center" }, { "rotation", "1.5707964" } });
    // Doubled and cut to its left 10 columns; its child, in the doubled
    // space, is cut by the same area.
    Sprite* clipped = AddSprite(root.Get(), 24.0f, 28.0f, { { "scale", "2" } });
    clipped->SetClipRect(24.0f, 28.0f, 10.0f, 16.0f);
    AddSprite(clipped, 4.0f, 0.0f, { { "currentframe", "2" } });

    const Picture picture = Draw();
    EXPECT_TRUE(m_SettingsDrawn) << "the sprites marked the context";
    ASSERT_EQ(picture.width, kWidth);
    EXPECT_TRUE(NearPixel(picture.At(5, 5), 0xFFFF0000, 0)) << "doubled red corner";
    EXPECT_TRUE(NearPixel(picture.At(18, 18), 0xFFFFFFFF, 0)) << "doubled white corner";
    EXPECT_TRUE(NearPixel(picture.At(3, 3), kBackground, 0)) << "the anchor moved it up and left";
    EXPECT_TRUE(NearPixel(picture.At(31, 11), 0xFF00FFFF, 0)) << "cyan corner flipped to bottom right";
    EXPECT_TRUE(NearPixel(picture.At(24, 4), 0xFFFFFFFF, 0)) << "white corner flipped to top left";
    EXPECT_TRUE(NearPixel(picture.At(14, 33), 0xFFFF0000, kTolerance)) << "red corner turned top right";
    EXPECT_TRUE(NearPixel(picture.At(25, 29), 0xFFFF0000, 0)) << "doubled and clipped";
    EXPECT_TRUE(NearPixel(picture.At(33, 40), 0xFF0000FF, 0)) << "the child's blue corner, inside the clip";
    EXPECT_TRUE(NearPixel(picture.At(38, 40), kBackground, 0)) << "outside the clip";
    EXPECT_TRUE(NearPixel(picture.At(45, 30), kBackground, 0)) << "the child is clipped too";
    EXPECT_TRUE(RenderTesting::MatchesGolden("sprite_tree", picture, kTolerance));
}

// The render task starts every frame black, so a sprite moving where no
// picture lies (a background that did not load) leaves no trail.
TEST_F(SpriteRender, ASpriteMovingWhereNoPictureLiesLeavesNoTrail)
{
    Start();
    m_Strip = MakeStrip();
    Sprite* sprite = AddSprite(root.Get(), 4.0f, 4.0f, {});
    Qor2::TaskRender task(root.Get(), m_Renderer);
    task.Update(16);
    EXPECT_TRUE(NearPixel(BackBuffer().At(5, 5), 0xFFFF0000, 0));
    sprite->SetPosition(40.0f, 4.0f);
    task.Update(16);
    const Picture picture = BackBuffer();
    EXPECT_TRUE(NearPixel(picture.At(5, 5), 0xFF000000, 0)) << "where the sprite was";
    EXPECT_TRUE(NearPixel(picture.At(41, 5), 0xFFFF0000, 0));
}

// Where an opaque picture drawn without blending covers the whole frame the
// black start is left out; wherever anything could show through (no
// background, one off by a pixel or a pixel short, translucent, with an alpha
// channel, turned) the frame still starts black. The background is blue, so
// red left anywhere is the trail of the red frame before.
TEST_F(SpriteRender, BackgroundsThatDoNotHideEveryPixelLeaveNoTrail)
{
    Start();
    struct Case {
        const char* name;
        bool background;
        float x, width;
        Keys keys;
        bool pictureAlpha;
    };
    const Case cases[] = {
        { "no background", false, 0, kWidth, {}, false },
        { "over the whole frame", true, 0, kWidth, {}, false },
        { "a pixel to the right", true, 1, kWidth, {}, false },
        { "a pixel short", true, 0, kWidth - 1, {}, false },
        { "translucent", true, 0, kWidth, { { "alpha", "0.5" } }, false },
        { "with an alpha channel", true, 0, kWidth, {}, true },
        { "turned a little", true, 0, kWidth, { { "pivotpoint", "center" }, { "rotation", "0.05" } }, false },
    };
    const uint32_t blue = 0xFF0000FF;
    for (const Case& c : cases) {
        SmartPtr<Qor2::GameNode> scene = new Qor2::GameNode("scene");
        if (c.background) {
            const auto width = static_cast<int>(c.width);
            const boost::shared_ptr<Qor2::ImageData> texture
                = MakeTexture(width, kHeight, [&](int, int) { return c.pictureAlpha ? 0x800000FFu : blue; });
            texture->SetHasAlpha(c.pictureAlpha);
            auto* background = new Sprite(c.x, 0.0f, Qor2::Image::MakeShared(new Qor2::Image(1, 1, texture)));
            background->ApplyProperties(MakeDefinition("Sprite", c.keys));
            scene->AddChild(background);
        }
        const boost::shared_ptr<Qor2::ImageData> red
            = MakeTexture(kWidth, kHeight, [](int, int) { return 0xFFFF0000u; });
        auto* cover = new Sprite(0.0f, 0.0f, Qor2::Image::MakeShared(new Qor2::Image(1, 1, red)));
        scene->AddChild(cover);
        Qor2::TaskRender task(scene.Get(), m_Renderer);
        task.Update(16);
        ASSERT_TRUE(NearPixel(BackBuffer().At(kWidth - 1, kHeight - 1), 0xFFFF0000, 0)) << c.name;
        cover->SetVisible(false);
        task.Update(16);
        const Picture picture = BackBuffer();
        int trail = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                trail += (picture.At(x, y) & 0x00FF0000) != 0 ? 1 : 0;
        }
        EXPECT_EQ(trail, 0) << c.name << ": pixels still red";
        EXPECT_TRUE(NearPixel(picture.At(kWidth / 2, kHeight / 2), c.background ? blue : 0xFF000000, 128)) << c.name;
    }
    EXPECT_TRUE(NearPixel(BackBuffer().At(kWidth - 1, 0), 0xFF000000, 0)) << "above the turned background";
}

// The picture comes from an image resource by the "image" and "section"
// keys; its frame size wins over the size keys, and "frametime" animates it.
TEST_F(SpriteRender, ASpriteFromDataShowsItsResourceAndAnimates)
{
    Start();
    m_StartFolder = Qor2::Platform::GetCurrentFolder();
    const std::string folder = TestSupport::MakeTempFolder("sprite_render");
    ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(folder));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kFrameSize; ++y) {
        for (int x = 0; x < kFrameSize * kFrames; ++x)
            pixels.push_back(StripTexel(x, y));
    }
    ASSERT_TRUE(SampleImages::WriteFileBytes(
        "strip.png", SampleImages::EncodePng(SampleImages::MakeRgbaPicture(kFrameSize * kFrames, kFrameSize, pixels))));

    g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
    g_Application->CreateObjectFactory();
    g_Application->CreateResourceManager();
    auto section = boost::make_shared<Qor2::ResourceSection>("sprites", true);
    section->AddResource("STRIP",
        boost::make_shared<Qor2::ResourceImage>("strip.png", "", kFrames, kFrames, Qor2::ResourceImage::kPadNone,
            boost::weak_ptr<Qor2::Renderer>(m_Renderer)));
    g_Application->GetResourceManager()->AddSection(section);

    Sprite* sprite = dynamic_cast<Sprite*>(g_Application->GetObjectFactory()->Create(MakeDefinition("Sprite",
        { { "image", "STRIP" }, { "section", "sprites" }, { "width", "100" }, { "height", "50" }, { "frametime", "50" },
            { "anchorpoint", "center" }, { "x", "32" }, { "y", "24" } })));
    ASSERT_NE(sprite, nullptr);
    root->AddChild(sprite);
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 8.0f);
    EXPECT_FLOAT_EQ(sprite->GetHeight(), 8.0f);
    EXPECT_EQ(sprite->GetFrameCount(), kFrames);
    sprite->Tick(50);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    const Picture picture = Draw();
    EXPECT_TRUE(NearPixel(picture.At(29, 21), 0xFFFFFF00, 0)) << "frame 1's yellow corner";
    EXPECT_TRUE(NearPixel(picture.At(34, 26), 0xFFFFFFFF, 0));
}

} // namespace
