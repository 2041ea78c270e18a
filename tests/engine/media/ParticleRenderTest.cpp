/*
 * Draws two particle effects through the real renderer and checks the pixels of the back buffer.
 * The manager is set up on the renderer, the library is loaded through the manager, and the
 * effects hang under one root node that is rendered in a single frame. One particle is born per
 * effect and has no speed, so chosen pixels can be worked out from position, size and scale before
 * the whole picture is compared with a stored one.
 */
#include "tests/engine/graphics/RenderTestSupport.h"

#include "engine/scene/TaskRender.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/ParticleLibrary.h"
#include "engine/media/ParticleManager.h"
#include "engine/scene/GameNode.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>

namespace {

using Qor2::ParticleEffect;
using Qor2::SmartPtr;
using RenderTesting::NearPixel;
using RenderTesting::Picture;

// Filtering and 8-bit blending leave a step or two between runs.
constexpr int kTolerance = 2;

// Still particles, so the picture depends on nothing but the drawing: a red
// textured disc, and a blue untextured square drawn additively.
const char* const kEffectFile = R"(<root>
  <Vector id="textures"><Texture name="dot" shape="disc" size="8"/></Vector>
  <Vector id="emitters">
    <Emitter name="disc" texture="dot" burst="1" life="10" sizestart="12" colorstart="#FFFF0000"/>
    <Emitter name="square" blend="additive" burst="1" life="10" sizestart="10" colorstart="#FF0000FF"/>
  </Vector>
</root>)";

class ParticleRender : public RenderTesting::RendererD3DFixture {
protected:
    // Lets go in the reverse order of setup: the node tree with its effects, then the library,
    // then the manager, all while the renderer they draw with still exists.
    void TearDown() override
    {
        root = nullptr;
        library.reset();
        manager.reset();
        RendererD3DFixture::TearDown();
    }

    SmartPtr<ParticleEffect> AddEffect(const std::string& emitter, float x, float y)
    {
        SmartPtr<ParticleEffect> effect(new ParticleEffect(library, emitter));
        effect->SetPosition(x, y);
        effect->Play();
        // One update is needed for the burst to be born; without it the frame would have no
        // particle to show.
        effect->Update(16);
        root->AddChild(effect.Get());
        return effect;
    }

    SmartPtr<Qor2::GameNode> root = new Qor2::GameNode("root");
    boost::shared_ptr<Qor2::ParticleManager> manager;
    boost::shared_ptr<Qor2::ParticleLibrary> library;
};

TEST_F(ParticleRender, EffectsDrawThroughTheSoftwareDevice)
{
    Start();
    manager = boost::make_shared<Qor2::ParticleManager>();
    ASSERT_TRUE(manager->Init(m_Renderer));
    const std::string path = TestSupport::MakeTempFolder("particle_render") + "/effect.xml";
    TestSupport::WriteTextFile(path, kEffectFile);
    library = boost::make_shared<Qor2::ParticleLibrary>(manager);
    ASSERT_EQ(library->Load(path, 0), Qor2::PARTICLE_LOAD_OK);

    AddEffect("disc", 16.0f, 24.0f);
    // Half transparent and doubled: the square covers 30..50.
    SmartPtr<ParticleEffect> square = AddEffect("square", 40.0f, 24.0f);
    square->SetAlpha(0.5f);
    square->SetScale(2.0f);

    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) { Qor2::TaskRender::RenderTree(root.Get(), graphics); }));
    const Picture picture = BackBuffer();
    ASSERT_EQ(picture.width, kWidth);
    EXPECT_TRUE(NearPixel(picture.At(16, 24), 0xFFFF0000, kTolerance)) << "the disc's middle";
    // The 12-pixel disc around 16, 24 has a quad starting at 10, 18, so this pixel is in the quad
    // but transparent in the texture.
    EXPECT_TRUE(NearPixel(picture.At(10, 18), kBackground, kTolerance)) << "the corner of its quad, outside the disc";
    // The square is 10 * 2 = 20 pixels wide around 40, so it starts at 30. Nothing is drawn at 28,
    // hence no tolerance.
    EXPECT_TRUE(NearPixel(picture.At(28, 24), kBackground, 0)) << "left of the square";
    const uint32_t middle = picture.At(40, 24);
    // Half alpha adds about 0x7F of blue, so 0x60 leaves room below.
    EXPECT_GT(middle & 0xFFu, 0x60u) << "blue added to the background";
    EXPECT_TRUE(NearPixel(middle & 0xFFFFFF00u, kBackground & 0xFFFFFF00u, kTolerance)) << "red and green kept";
    EXPECT_TRUE(RenderTesting::MatchesGolden("particle_effects", picture, kTolerance));
}

} // namespace
