/*
 * Tests the device through which a particle kit draws with the engine: it turns the kit's bitmaps,
 * blend pairs and quads into engine frames, blend modes and triangle slices. The fixture connects
 * a device to a graphics context and makes one vertex buffer. Most drawing tests choose a texture,
 * write quads into the buffer and draw a pass, then read the slices that the renderer recorded.
 * The kit keeps red and blue the other way round from the engine, so both bytes change places in
 * texture pixels and in vertex colours.
 */
#include "tests/engine/graphics/GraphicsTestSupport.h"

#include "engine/media/ParticleDevice.h"
#include "engine/media/ParticleManager.h"

#include <boost/make_shared.hpp>

#include <memory>
#include <vector>

namespace {

using GraphicsTesting::DrawnSlice;
using GraphicsTesting::GraphicsFixture;
using GraphicsTesting::MemoryTexture;
using Qor2::ParticleDevice;
namespace Kit = Qor2::ParticleKit;

// Kit colours: alpha, blue, green, red from the top byte down.
constexpr uint32_t kKitOrange = 0xFF0080FFu; // red 255, green 128, blue 0
// The same orange as an engine word, with alpha, red, green and blue from the top byte down:
// 0xFF0080FF turns into 0xFFFF8000.
constexpr uint32_t kEngineOrange = 0xFFFF8000u;

class ParticleDeviceTest : public GraphicsFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it supplies the renderer and the graphics context
        // used below.
        GraphicsFixture::SetUp();
        manager = boost::make_shared<Qor2::ParticleManager>();
        device = std::make_unique<ParticleDevice>(manager, renderer);
        Kit::IVertexBuffer* made = nullptr;
        // Eight vertices are room for two quads, so the tests write only quads 0 and 1. An answer
        // of 1 means success, and the caller owns the buffer it gets.
        ASSERT_EQ(device->CreateVertexBuffer(&made, 8, sizeof(Kit::Vertex)), 1);
        buffer.reset(made);
        device->SetGraphics(graphics);
    }

    void TearDown() override
    {
        // The device lets go of the graphics context before the base fixture takes it down.
        device->SetGraphics(nullptr);
        GraphicsFixture::TearDown();
    }

    // A 10 x 10 quad at (x, y) in the kit's order.
    void WriteQuad(int32_t index, float x, float y, uint32_t color)
    {
        const Kit::Vertex quad[4]
            = { { x, y, 0.0f, 0, color, 0.0f, 0.0f }, { x + 10.0f, y, 0.0f, 0, color, 1.0f, 0.0f },
                  { x + 10.0f, y + 10.0f, 0.0f, 0, color, 1.0f, 1.0f }, { x, y + 10.0f, 0.0f, 0, color, 0.0f, 1.0f } };
        // The offset is in bytes and moves by whole quads: quad 1 starts behind the four vertices
        // of quad 0. The corners run round the square from (x, y), which the index order of the
        // triangles relies on.
        buffer->Write(quad, static_cast<uint32_t>(index * sizeof(quad)), sizeof(quad));
    }

    // The caller owns the texture, so it goes into the list and the returned pointer is good until
    // that list is cleared. The pixels are copied during the call, which is why a temporary vector
    // may be passed.
    Kit::ITexture* MakeTexture(const std::vector<uint32_t>& pixels, int32_t width, int32_t height)
    {
        Kit::Bitmap bitmap { pixels.data(), width, height };
        Kit::ITexture* texture = nullptr;
        EXPECT_EQ(device->CreateTexture(&texture, &bitmap), 1);
        textures.emplace_back(texture);
        return texture;
    }

    // Draws one pass with the given number of quads and answers the slices.
    std::vector<DrawnSlice> Draw(int32_t quads, int32_t expectedAnswer = 1)
    {
        // Clearing first leaves only the slices of this pass, and they are read after End has
        // closed it. expectedAnswer is what RenderQuads must return, 1 unless the test says
        // otherwise.
        renderer->drawnSlices.clear();
        graphics->Begin();
        EXPECT_EQ(device->RenderQuads(buffer.get(), quads), expectedAnswer);
        graphics->End();
        return renderer->drawnSlices;
    }

    // Members are destroyed in reverse order: textures and buffer go before the device that made
    // them, and the device before the manager.
    boost::shared_ptr<Qor2::ParticleManager> manager;
    std::unique_ptr<ParticleDevice> device;
    std::unique_ptr<Kit::IVertexBuffer> buffer;
    std::vector<std::unique_ptr<Kit::ITexture>> textures;
};

// One row: the pair given by the kit and the engine mode it must select.
struct BlendCase {
    int32_t operation;
    int32_t factor;
    Qor2::eBlendMode expected;
};

TEST_F(ParticleDeviceTest, BlendPairsSelectTheEngineModes)
{
    // The result depends on both numbers: factor 1 is additive with operation 4 but multiply with
    // 1, and factor 0 copies colour with 1 but copies all with 2. The last three rows are pairs
    // that end in plain blending.
    const BlendCase cases[] = {
        { 4, 1, Qor2::BLEND_MODE_ADDITIVE },
        { 1, 1, Qor2::BLEND_MODE_MULTIPLY },
        { 1, 0, Qor2::BLEND_MODE_COPY_COLOR },
        { 2, 0, Qor2::BLEND_MODE_COPY },
        { 4, 0, Qor2::BLEND_MODE_BLEND },
        { 3, 1, Qor2::BLEND_MODE_BLEND },
        { 0, 1, Qor2::BLEND_MODE_BLEND },
    };
    for (const BlendCase& blend : cases) {
        // No row expects this mode, so a call that changes nothing cannot pass on what the row
        // before left behind.
        graphics->SetBlendMode(Qor2::BLEND_MODE_BUFFER);
        EXPECT_EQ(device->SetBlendMode(blend.operation, blend.factor), 1);
        EXPECT_EQ(graphics->GetBlendMode(), blend.expected)
            << "pair (" << blend.operation << ", " << blend.factor << ")";
    }
}

TEST_F(ParticleDeviceTest, RenderFlagZeroSwitchesTheAlphaChannelFlagOnly)
{
    const uint32_t before = graphics->GetRenderFlags();
    // Value 0 clears the alpha-channel flag and 7 sets it, so the value need not be 1. Flag number
    // 5 is also answered with 1 but leaves the render flags as they were.
    EXPECT_EQ(device->SetRenderFlag(0, 0), 1);
    EXPECT_EQ(graphics->GetRenderFlags(), before & ~Qor2::RENDER_FLAG_USE_ALPHA_CHANNEL);
    EXPECT_EQ(device->SetRenderFlag(5, 0), 1);
    EXPECT_EQ(graphics->GetRenderFlags(), before & ~Qor2::RENDER_FLAG_USE_ALPHA_CHANNEL);
    EXPECT_EQ(device->SetRenderFlag(0, 7), 1);
    EXPECT_EQ(graphics->GetRenderFlags(), before | Qor2::RENDER_FLAG_USE_ALPHA_CHANNEL);
}

TEST_F(ParticleDeviceTest, TextureCopiesTheBitmapWithRedAndBlueExchanged)
{
    // 3 x 2 packed rows.
    const std::vector<uint32_t> pixels { kKitOrange, 0x80FF0000u, 0, 0, 0, 0x11223344u };
    // Index 5 is column 2 of row 1, as 1 x 3 + 2 = 5. There 0x11223344 becomes 0x11443322: alpha
    // 11 and green 33 stay, while 22 and 44 change places.
    Kit::ITexture* texture = MakeTexture(pixels, 3, 2);
    const auto* image = dynamic_cast<Qor2::ParticleImageData*>(texture);
    ASSERT_NE(image, nullptr);
    const boost::shared_ptr<Qor2::ImageFrame> frame = image->GetFrame();
    ASSERT_TRUE(frame);
    auto* memory = dynamic_cast<MemoryTexture*>(frame->GetData().get());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->GetName(), ParticleDevice::kTextureName);
    EXPECT_EQ(memory->At(0, 0), kEngineOrange) << "red stays red";
    EXPECT_EQ(memory->At(1, 0), 0x800000FFu) << "kit blue becomes engine blue";
    EXPECT_EQ(memory->At(2, 1), 0x11443322u);
    EXPECT_FALSE(memory->IsLocked());

    // The kit may drop its texture object; the device keeps the frame.
    textures.clear();
    EXPECT_EQ(device->GetFrameCount(), 1);
    EXPECT_TRUE(frame->GetData());
}

TEST_F(ParticleDeviceTest, CreationFailsWithoutWhatItNeeds)
{
    Kit::IVertexBuffer* vertices = nullptr;
    // A buffer for 0 vertices is refused with 0, and so is a texture without a bitmap.
    EXPECT_EQ(device->CreateVertexBuffer(&vertices, 0, 28), 0);
    Kit::ITexture* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(&texture, nullptr), 0);

    const std::vector<uint32_t> pixels(4, kKitOrange);
    Kit::Bitmap bitmap { pixels.data(), 2, 2 };
    // The device takes manager and renderer as weak pointers, so either may be gone. Creating a
    // texture then answers 0 and leaves the caller's pointer null.
    ParticleDevice orphan(boost::weak_ptr<Qor2::ParticleManager>(), renderer);
    EXPECT_EQ(orphan.CreateTexture(&texture, &bitmap), 0) << "no manager";
    ParticleDevice blind(manager, boost::weak_ptr<Qor2::Renderer>());
    EXPECT_EQ(blind.CreateTexture(&texture, &bitmap), 0) << "no renderer";
    EXPECT_EQ(texture, nullptr);

    device->SetGraphics(nullptr);
    EXPECT_EQ(device->SetTexture(nullptr), 0) << "nothing to draw into";
}

TEST_F(ParticleDeviceTest, QuadsBecomeOneSliceInTheKitsOrder)
{
    Kit::ITexture* texture = MakeTexture(std::vector<uint32_t>(16, 0xFFFFFFFFu), 4, 4);
    ASSERT_EQ(device->SetTexture(texture), 1);
    device->SetBlendMode(4, 1);
    WriteQuad(0, 0.0f, 0.0f, kKitOrange);
    WriteQuad(1, 20.0f, 0.0f, kKitOrange);

    const std::vector<DrawnSlice> slices = Draw(2);
    ASSERT_EQ(slices.size(), 1u);
    const DrawnSlice& drawn = slices[0];
    EXPECT_EQ(drawn.slice.kind, Qor2::SLICE_TRIANGLES);
    EXPECT_EQ(drawn.slice.blendMode, Qor2::BLEND_MODE_ADDITIVE);
    EXPECT_TRUE(drawn.slice.blending) << "additive follows the alpha-channel flag, on by default";
    ASSERT_TRUE(drawn.slice.GetTexture());
    EXPECT_EQ(drawn.slice.GetTexture()->GetName(), ParticleDevice::kTextureName);
    // Each quad becomes two triangles over its four vertices, 0 1 2 and 0 2 3. The second quad
    // adds 4 to each index, which gives 4 5 6 and 4 6 7. Both use the same texture and blend mode
    // and share one slice.
    EXPECT_EQ(drawn.indices, (std::vector<uint16_t> { 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7 }));
    ASSERT_EQ(drawn.vertices.size(), 8u);
    ExpectVertex(drawn.vertices[2], 10.0f, 10.0f, 1.0f, 1.0f);
    ExpectVertex(drawn.vertices[4], 20.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(drawn.vertices[5].color, kEngineOrange);
}

TEST_F(ParticleDeviceTest, TheContextsPlacementMovesTheQuads)
{
    GraphicsTesting::Drawable placed(nullptr, 100.0f, 50.0f);
    placed.SetScale(2.0f);
    graphics->CopySettings(placed);
    device->SetTexture(nullptr);
    WriteQuad(0, 1.0f, 2.0f, kKitOrange);

    const std::vector<DrawnSlice> slices = Draw(1);
    ASSERT_EQ(slices.size(), 1u);
    // The scale applies before the move: x is 1 x 2 + 100 = 102 and y is 2 x 2 + 50 = 54. The
    // opposite corner (11, 12) goes to (122, 74) in the same way.
    ExpectVertex(slices[0].vertices[0], 102.0f, 54.0f, 0.0f, 0.0f);
    ExpectVertex(slices[0].vertices[2], 122.0f, 74.0f, 1.0f, 1.0f);
}

TEST_F(ParticleDeviceTest, HalfAlphaBlendsAndTintsEveryChannel)
{
    device->SetTexture(nullptr);
    graphics->SetBlendMode(Qor2::BLEND_MODE_BUFFER);
    graphics->SetColorValue(Qor2::Color(0.5f, 1.0f, 1.0f, 1.0f));
    // As a kit word this is alpha 200, blue 100, green 10 and red 50. After the exchange each
    // channel is multiplied and cut, not rounded: red gives 50 x 255 / 256 = 49.8 and ends as 49,
    // alpha gives 200 x 128 / 256 = 100.
    WriteQuad(0, 0.0f, 0.0f, 0xC8640A32u);

    const std::vector<DrawnSlice> slices = Draw(1);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_TRUE(slices[0].slice.blending) << "translucent drawing blends in every mode";
    EXPECT_FALSE(slices[0].slice.GetTexture());
    // Engine word 0xC8320A64 channel by channel times (128, 255, 255, 255) / 256.
    EXPECT_EQ(slices[0].vertices[0].color, (100u << 24) | (49u << 16) | (9u << 8) | 99u);
    ExpectVertex(slices[0].vertices[2], 10.0f, 10.0f, 1.0f, 1.0f);
}

TEST_F(ParticleDeviceTest, NothingIsDrawnThatCannotBeSeen)
{
    // Draw expects the answer 1 in all three cases below: having nothing to show is not a failure,
    // it only leaves no slice.
    WriteQuad(0, 0.0f, 0.0f, kKitOrange);
    device->SetTexture(nullptr);
    graphics->SetAlpha(0.0f);
    EXPECT_TRUE(Draw(1).empty()) << "alpha 0";

    // Alpha goes back to full so that the next empty results come from their own cause.
    graphics->SetAlpha(1.0f);
    EXPECT_TRUE(Draw(0).empty()) << "no quads";

    // A texture set to none makes the next batch untextured; a textured
    // drawing kind without a frame draws nothing.
    graphics->SetDrawMode(0);
    EXPECT_TRUE(Draw(1).empty()) << "textured kind without a frame";
}

TEST_F(ParticleDeviceTest, ACountBeyondTheKitsBufferIsCut)
{
    device->SetTexture(nullptr);
    WriteQuad(0, 0.0f, 0.0f, kKitOrange);
    WriteQuad(1, 20.0f, 0.0f, kKitOrange);
    // 1000 quads would need 4000 vertices, but the buffer has 8. The count is cut to the two quads
    // it holds, and the call still answers 1.
    const std::vector<DrawnSlice> slices = Draw(1000);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].vertices.size(), 8u) << "the buffer holds two quads";
}

TEST_F(ParticleDeviceTest, AFullBatchAnswersZero)
{
    device->SetTexture(nullptr);
    WriteQuad(0, 0.0f, 0.0f, kKitOrange);
    renderer->drawnSlices.clear();
    // RenderQuads is called directly because Draw would open a pass with Begin. An answer of 0
    // tells the caller that the quads were not taken.
    EXPECT_EQ(device->RenderQuads(buffer.get(), 1), 0) << "no pass is open, so there is no room";
}

} // namespace
