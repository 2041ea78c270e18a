/*
 * Drives Graphics passes against a recording renderer and inspects what reaches it: the log of
 * calls and, for each slice drawn, copies of its vertices and indices. Drawings go in between
 * Begin and End, are collected as slices, and are merged where neighbours are compatible before
 * the renderer draws them. The first tests cover geometry, texture coordinates, merging and
 * blending of small passes. The later ones cover batches that overflow, nested passes, frames left
 * out because nothing changed, and a lost device. Unless a test builds its own, the renderer,
 * context, texture and frame come from the fixture.
 */
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/support/RowNames.h"

#include "engine/core/TaskManager.h"
#include "engine/graphics/WindowMessages.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

using GraphicsTesting::Drawable;
using GraphicsTesting::GraphicsFixture;
using GraphicsTesting::MemoryTexture;
using Qor2::BatchVertex;

using GraphicsDraw = GraphicsFixture;
using Corner = std::pair<float, float>;

// Sprites of 4 x 4 pixels side by side, 200 to a row of the 800 x 600 target.
constexpr int kManySprites = 12000;

// Integer arithmetic wraps the column before scaling: sprite 201 stands at x 4 in the second row.
// The 12,000 sprites fill 60 rows, down to y 240, so none is dropped for lying off the target.
float SpriteX(int i)
{
    return static_cast<float>(i % 200 * 4);
}

float SpriteY(int i)
{
    return static_cast<float>(i / 200 * 4);
}

// The first corner of every quad the renderer drew, found through its indices.
std::vector<Corner> DrawnQuadCorners(const GraphicsTesting::RecordingRenderer& renderer)
{
    std::vector<Corner> corners;
    for (const GraphicsTesting::DrawnSlice& drawn : renderer.drawnSlices) {
        // A quad takes six indices, the first of which names its first corner. Slices without
        // indices, such as clears and line strips, contribute nothing.
        for (size_t k = 0; k + 5 < drawn.indices.size(); k += 6) {
            // Indices count from the start of the vertex buffer, whereas the recorded copy starts
            // at the slice's first vertex, hence the subtraction. The checked access throws if an
            // index points outside the slice.
            const BatchVertex& corner = drawn.vertices.at(drawn.indices[k] - drawn.slice.firstVertex);
            corners.emplace_back(corner.x, corner.y);
        }
    }
    return corners;
}

// Every sprite drawn once, each at its own place.
void ExpectEverySpriteDrawnOnce(const GraphicsTesting::RecordingRenderer& renderer)
{
    // Both checks are needed: the count alone would miss one sprite drawn twice in place of
    // another, and the set alone would hide duplicates. Comparing floats exactly works because
    // halves and small integers are represented exactly.
    const std::vector<Corner> drawn = DrawnQuadCorners(renderer);
    EXPECT_EQ(drawn.size(), static_cast<size_t>(kManySprites));
    const std::set<Corner> distinct(drawn.begin(), drawn.end());
    std::set<Corner> expected;
    for (int i = 0; i < kManySprites; ++i)
        expected.emplace(SpriteX(i) - 0.5f, SpriteY(i) - 0.5f);
    EXPECT_TRUE(distinct == expected);
}

// The frame is not begun until there is something to draw, so an empty pass leaves just one render
// target call in the log.
TEST_F(GraphicsDraw, PassWithoutDrawingCallsNoDrawingAndAnswersFalse)
{
    graphics->Begin();
    EXPECT_FALSE(graphics->End());
    EXPECT_TRUE(renderer->Calls("BeginFrame").empty());
    EXPECT_TRUE(renderer->drawnSlices.empty());
    EXPECT_EQ(renderer->log, std::vector<std::string> { "SetRenderTarget:back" });
}

TEST_F(GraphicsDraw, QuadBecomesOneIndexedSliceDrawnInOrder)
{
    graphics->Begin();
    Draw(Drawable(frame, 5.0f, 5.0f));
    EXPECT_TRUE(graphics->End());

    // The order matters as much as the calls: the slice is drawn inside both the frame and the
    // render bracket, and the back buffer is selected again at the end.
    const std::vector<std::string> expected { "SetRenderTarget:back", "BeginFrame", "BeginRender:back", "DrawSlice",
        "EndFrame", "EndRender:back", "SetRenderTarget:back" };
    EXPECT_EQ(renderer->log, expected);
    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    const GraphicsTesting::DrawnSlice& drawn = renderer->drawnSlices[0];
    EXPECT_EQ(drawn.slice.kind, Qor2::SLICE_TRIANGLES);
    EXPECT_EQ(drawn.slice.primitive, Qor2::PRIMITIVE_LIST);
    EXPECT_EQ(drawn.slice.GetTexture(), texture);
    EXPECT_EQ(drawn.slice.blendMode, Qor2::BLEND_MODE_BLEND);
    ASSERT_EQ(drawn.vertices.size(), 4u);
    // Half a pixel up and left, so that texels land on pixels.
    ExpectVertex(drawn.vertices[0], 4.5f, 4.5f, 0.0f, 0.0f);
    ExpectVertex(drawn.vertices[1], 14.5f, 4.5f, 1.0f, 0.0f);
    ExpectVertex(drawn.vertices[2], 14.5f, 24.5f, 1.0f, 1.0f);
    ExpectVertex(drawn.vertices[3], 4.5f, 24.5f, 0.0f, 1.0f);
    EXPECT_EQ(drawn.vertices[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(drawn.vertices[0].z, 0.0f);
    // Two triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(drawn.indices, (std::vector<uint16_t> { 0, 1, 2, 0, 2, 3 }));
}

// With y pointing down, a quarter turn takes an offset (dx, dy) to (-dy, dx). The far corner (10,
// 20) becomes (-20, 10), which is (30, 60) from the pivot at (50, 50). The half-pixel shift comes
// after the rotation, giving (29.5, 59.5).
TEST_F(GraphicsDraw, RotatedQuadTurnsClockwiseAboutItsPivot)
{
    Drawable sprite(frame, 50.0f, 50.0f);
    sprite.SetRotation(static_cast<float>(M_PI / 2));
    graphics->Begin();
    Draw(sprite);
    graphics->End();

    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    const std::vector<BatchVertex>& v = renderer->drawnSlices[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The picture's top edge now runs down from the pivot, its left edge to the left.
    ExpectVertex(v[0], 49.5f, 49.5f, 0.0f, 0.0f);
    ExpectVertex(v[1], 49.5f, 59.5f, 1.0f, 0.0f);
    ExpectVertex(v[2], 29.5f, 59.5f, 1.0f, 1.0f);
    ExpectVertex(v[3], 29.5f, 49.5f, 0.0f, 1.0f);
}

// Flipping swaps texture coordinates and leaves the corners where they are. Checking the opposite
// corners 0 and 2 is enough to see both u and both v values.
TEST_F(GraphicsDraw, FlippedFramesMapIntoTheirPartOfTheTexture)
{
    // A 16 x 16 frame at (16, 0) of a 64 x 32 texture: u 0.25 to 0.5, v 0 to 0.5.
    const auto sheet = boost::make_shared<MemoryTexture>("sheet", 64, 32, 64, 32);
    const auto cell = boost::make_shared<Qor2::ImageFrame>(16, 0, 16, 16, Qor2::Point_t<float>(0.0f, 0.0f), sheet);
    struct Case {
        bool horizontal;
        bool vertical;
        float leftU;
        float rightU;
        float topV;
        float bottomV;
    };
    const Case cases[] = {
        { false, false, 0.25f, 0.5f, 0.0f, 0.5f },
        { true, false, 0.5f, 0.25f, 0.0f, 0.5f },
        { false, true, 0.25f, 0.5f, 0.5f, 0.0f },
        { true, true, 0.5f, 0.25f, 0.5f, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip horizontal " << c.horizontal << ", vertical " << c.vertical);
        // The recorder keeps slices across passes, so without clearing them the single-slice check
        // would fail from the second case on.
        renderer->drawnSlices.clear();
        Drawable sprite(cell, 0.0f, 0.0f);
        sprite.SetFlipHorizontal(c.horizontal);
        sprite.SetFlipVertical(c.vertical);
        graphics->Begin();
        Draw(sprite);
        graphics->End();
        ASSERT_EQ(renderer->drawnSlices.size(), 1u);
        const std::vector<BatchVertex>& v = renderer->drawnSlices[0].vertices;
        ExpectVertex(v[0], -0.5f, -0.5f, c.leftU, c.topV);
        ExpectVertex(v[2], 15.5f, 15.5f, c.rightU, c.bottomV);
    }
}

// The first two quads agree in texture and blending and become one slice of 8 vertices, the second
// quad's indices being raised by 4. The third differs by texture, the fourth by blend mode.
TEST_F(GraphicsDraw, ConsecutiveCompatibleQuadsMergeIntoOneCall)
{
    const auto other = boost::make_shared<MemoryTexture>("other", 10, 20, 10, 20);
    const auto otherFrame = boost::make_shared<Qor2::ImageFrame>(other);
    graphics->Begin();
    Draw(Drawable(frame, 0.0f, 0.0f));
    Draw(Drawable(frame, 20.0f, 0.0f));
    Draw(Drawable(otherFrame, 40.0f, 0.0f));
    Drawable additive(frame, 60.0f, 0.0f);
    additive.SetBlendMode(Qor2::BLEND_MODE_ADDITIVE);
    Draw(additive);
    // Four slices are still counted here and three are drawn, so merging happens after recording,
    // when the pass is drawn.
    EXPECT_EQ(graphics->GetSliceCount(), 4);
    graphics->End();

    ASSERT_EQ(renderer->drawnSlices.size(), 3u) << "texture and blend mode changes split the batch";
    EXPECT_EQ(renderer->drawnSlices[0].slice.vertexCount, 8);
    EXPECT_EQ(renderer->drawnSlices[0].indices, (std::vector<uint16_t> { 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7 }));
    EXPECT_EQ(renderer->drawnSlices[1].slice.GetTexture(), other);
    EXPECT_EQ(renderer->drawnSlices[1].slice.firstVertex, 8);
    EXPECT_EQ(renderer->drawnSlices[2].slice.blendMode, Qor2::BLEND_MODE_ADDITIVE);
}

// Clearing twice with the same colour has no further effect, so the repeat is folded into the
// first. A clear carries its colour in the slice and uses no vertices.
TEST_F(GraphicsDraw, ClearsOfOneColourInARowReachTheRendererOnce)
{
    graphics->Begin();
    graphics->SetColor(0x80FF0000u);
    graphics->Clear();
    graphics->Clear();
    graphics->SetColor(0xFF0000FFu);
    graphics->Clear();
    graphics->End();

    ASSERT_EQ(renderer->drawnSlices.size(), 2u);
    const Qor2::VertexBufferSlice& first = renderer->drawnSlices[0].slice;
    EXPECT_EQ(first.kind, Qor2::SLICE_CLEAR);
    EXPECT_EQ(first.vertexCount, 0);
    EXPECT_FLOAT_EQ(first.color.alpha, 128.0f / 255.0f) << "the clear keeps the colour's alpha";
    EXPECT_EQ(renderer->drawnSlices[1].slice.color.blue, 1.0f);
}

// Zero alpha, a position beyond the 800 pixel wide target and a missing image each suppress the
// drawing, the last even though a shape rectangle is set. The slice count of 0 shows that they are
// rejected while recording, not when the pass is drawn.
TEST_F(GraphicsDraw, NothingIsAddedForInvisibleOrFarAwayDrawings)
{
    Drawable transparent(frame, 5.0f, 5.0f);
    transparent.SetAlpha(0.0f);
    Drawable offTarget(frame, 900.0f, 5.0f);
    Drawable noImage(nullptr, 5.0f, 5.0f);
    noImage.SetShapeRect(Qor2::RectF(0.0f, 0.0f, 10.0f, 10.0f));
    graphics->Begin();
    Draw(transparent);
    Draw(offTarget);
    Draw(noImage);
    EXPECT_EQ(graphics->GetSliceCount(), 0);
    EXPECT_FALSE(graphics->End());
}

TEST_F(GraphicsDraw, DrawingOutsideAPassIsDropped)
{
    Draw(Drawable(frame, 5.0f, 5.0f));
    graphics->Clear();
    EXPECT_EQ(graphics->GetSliceCount(), 0);
    graphics->Begin();
    EXPECT_FALSE(graphics->End()) << "nothing recorded before the pass is drawn by it";
}

// DrawAt adds its arguments to the current offset for one drawing: 5 + 100 puts the first quad at
// 104.5 after the half-pixel shift. The following Draw is back at 4.5. Both share a texture, so
// they arrive as one slice with the second quad starting at vertex 4.
TEST_F(GraphicsDraw, DrawAtMovesOneDrawingAndLeavesTheOffset)
{
    graphics->Begin();
    graphics->CopySettings(Drawable(frame, 5.0f, 5.0f));
    graphics->DrawAt(100.0f, 0.0f);
    EXPECT_EQ(graphics->GetOwnerX(), 5.0f);
    EXPECT_EQ(graphics->GetOwnerY(), 5.0f);
    graphics->Draw();
    graphics->End();

    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    const std::vector<BatchVertex>& v = renderer->drawnSlices[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[0].x, 104.5f, 1e-3f);
    EXPECT_NEAR(v[4].x, 4.5f, 1e-3f);
}

// Draw mode 2 gives the outline. Its points lie on whole coordinates, without the half-pixel shift
// of filled quads, and the first point is repeated to close the strip.
TEST_F(GraphicsDraw, OutlineIsAnUnclippedLineStripClosingOnItsFirstPoint)
{
    Drawable outline(frame, 1.0f, 1.0f);
    outline.SetDrawMode(2);
    outline.SetColor(0xFF00FF00u);
    graphics->Begin();
    // This clip covers just a corner of the 10 x 20 outline, so any clipping would show up as
    // changed points.
    graphics->PushClipPolygon(Qor2::PolygonF(Qor2::RectF(0.0f, 0.0f, 2.0f, 2.0f)));
    Draw(outline);
    graphics->PopClipPolygon();
    graphics->End();

    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    const GraphicsTesting::DrawnSlice& drawn = renderer->drawnSlices[0];
    EXPECT_EQ(drawn.slice.kind, Qor2::SLICE_LINES);
    EXPECT_EQ(drawn.slice.primitive, Qor2::PRIMITIVE_STRIP);
    EXPECT_TRUE(drawn.slice.blending);
    EXPECT_FALSE(drawn.slice.GetTexture());
    EXPECT_EQ(drawn.slice.indexCount, 0);
    ASSERT_EQ(drawn.vertices.size(), 5u);
    const float expected[5][2] = { { 1, 1 }, { 11, 1 }, { 11, 21 }, { 1, 21 }, { 1, 1 } };
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(drawn.vertices[i].x, expected[i][0], 1e-3f) << "vertex " << i;
        EXPECT_NEAR(drawn.vertices[i].y, expected[i][1], 1e-3f) << "vertex " << i;
        EXPECT_EQ(drawn.vertices[i].color, 0xFF00FF00u);
    }
}

// Colour is stored per vertex, so a change of colour does not split the batch. Draw mode 1 drops
// the sprite's texture, which makes it compatible with the plain rectangle.
TEST_F(GraphicsDraw, SolidShapeAndRectangleFillUntexturedInTheCurrentColour)
{
    Drawable solid(frame, 0.0f, 0.0f);
    solid.SetDrawMode(1);
    solid.SetColor(0xFF0000FFu);
    graphics->Begin();
    Draw(solid);
    // The sprite's settings remain current after it is drawn; resetting them keeps its draw mode
    // and position from affecting the rectangle.
    graphics->ResetSettings();
    graphics->SetColor(0x80FFFFFFu);
    graphics->FillRect(Qor2::RectF(100.0f, 100.0f, 10.0f, 10.0f));
    graphics->End();

    ASSERT_EQ(renderer->drawnSlices.size(), 1u) << "two untextured blended fills share a call";
    const GraphicsTesting::DrawnSlice& drawn = renderer->drawnSlices[0];
    EXPECT_FALSE(drawn.slice.GetTexture());
    EXPECT_TRUE(drawn.slice.blending);
    ASSERT_EQ(drawn.vertices.size(), 8u);
    EXPECT_EQ(drawn.vertices[0].color, 0xFF0000FFu);
    EXPECT_EQ(drawn.vertices[4].color, 0x80FFFFFFu);
    EXPECT_NEAR(drawn.vertices[4].x, 99.5f, 1e-3f);
}

// One row of the blending table: the inputs, the expected state of the slice, and a description
// that both names the row and explains a failure.
struct BlendingCase {
    const char* what;
    Qor2::eBlendMode mode;
    float alpha;
    bool textureHasAlpha;
    bool useAlphaChannel;
    bool blended;
};

// The fixture is already a gtest Test, so the parameter interface is added by itself;
// TestWithParam would bring in a second Test base.
class GraphicsBlending : public GraphicsFixture, public ::testing::WithParamInterface<BlendingCase> { };

// Alpha below 1 forces blending whatever the mode. For opaque drawings the blend and copy_color
// modes follow the texture's alpha, additive and multiply follow the render flag, and buffer does
// not blend.
TEST_P(GraphicsBlending, FollowsAlphaModeAndTexture)
{
    const BlendingCase& c = GetParam();
    texture->SetHasAlpha(c.textureHasAlpha);
    Drawable sprite(frame, 0.0f, 0.0f);
    sprite.SetBlendMode(c.mode);
    sprite.SetAlpha(c.alpha);
    sprite.SetRenderFlag(Qor2::RENDER_FLAG_USE_ALPHA_CHANNEL, c.useAlphaChannel);
    graphics->Begin();
    Draw(sprite);
    graphics->End();
    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    EXPECT_EQ(renderer->drawnSlices[0].slice.blending, c.blended) << c.what;
}

// Where the texture decides, the flag is set to the opposite value, and the other way round, so a
// row fails if the wrong input is consulted.
INSTANTIATE_TEST_SUITE_P(Table, GraphicsBlending,
    ::testing::Values(BlendingCase { "blend asks the texture", Qor2::BLEND_MODE_BLEND, 1.0f, false, true, false },
        BlendingCase { "blend over an alpha texture", Qor2::BLEND_MODE_BLEND, 1.0f, true, false, true },
        BlendingCase { "copy_color asks the texture", Qor2::BLEND_MODE_COPY_COLOR, 1.0f, false, true, false },
        BlendingCase { "buffer never blends", Qor2::BLEND_MODE_BUFFER, 1.0f, true, true, false },
        BlendingCase { "additive asks the settings", Qor2::BLEND_MODE_ADDITIVE, 1.0f, false, true, true },
        BlendingCase { "multiply without the flag", Qor2::BLEND_MODE_MULTIPLY, 1.0f, true, false, false },
        BlendingCase { "translucent always blends", Qor2::BLEND_MODE_BUFFER, 0.5f, false, false, true }),
    TestSupport::RowsNamedBy(&BlendingCase::what));

// 12,000 sprites are 48,000 vertices and 72,000 indices, more than one
// batch holds (40,000 and 60,000).
TEST_F(GraphicsDraw, FullBatchIsDrawnAndStartedAgainSoEverySpriteIsDrawn)
{
    // Either limit allows at most 10,000 quads in a batch, so at least 2,000 of the sprites need a
    // second one.
    const auto tile = boost::make_shared<Qor2::ImageFrame>(boost::make_shared<MemoryTexture>("tile", 4, 4, 4, 4));
    graphics->Begin();
    for (int i = 0; i < kManySprites; ++i)
        Draw(Drawable(tile, SpriteX(i), SpriteY(i)));
    EXPECT_TRUE(graphics->End());

    // The partial end marks the batch drawn in mid-pass and the plain one the real end of the
    // frame. Two entries mean that the batch overflowed exactly once.
    EXPECT_EQ(renderer->Calls("EndFrame"), (std::vector<std::string> { "EndFrame:partial", "EndFrame" }))
        << "the cursor and the bars wait for the frame's end";
    ExpectEverySpriteDrawnOnce(*renderer);
}

// Both passes record through one renderer. When the inner pass fills the batch, the outer pass's
// waiting sprite must be drawn to its own target before the batch is started again, or it would be
// lost or end up on the label.
TEST_F(GraphicsDraw, FullBatchInANestedPassDrawsTheOuterPassFirst)
{
    const auto tile = boost::make_shared<Qor2::ImageFrame>(boost::make_shared<MemoryTexture>("tile", 4, 4, 4, 4));
    const auto label = boost::make_shared<GraphicsTesting::RecordingTarget>(*renderer, "label", 800, 600);
    const boost::shared_ptr<Qor2::Graphics> inner = label->CreateGraphics();
    graphics->Begin();
    Draw(Drawable(tile, 1.0f, 1.0f));
    inner->Begin();
    for (int i = 0; i < kManySprites; ++i) {
        // The fixture's Draw helper draws into its own context, so the inner one has to be given
        // its settings directly.
        inner->CopySettings(Drawable(tile, SpriteX(i), SpriteY(i)));
        inner->Draw();
    }
    EXPECT_TRUE(inner->End());
    Draw(Drawable(tile, 9.0f, 1.0f));
    EXPECT_TRUE(graphics->End());

    const std::vector<std::string> targets { "SetRenderTarget:back", "SetRenderTarget:label", "SetRenderTarget:label",
        "SetRenderTarget:back", "SetRenderTarget:back" };
    EXPECT_EQ(renderer->Calls("SetRenderTarget"), targets);
    // Each pass is cut short once and then finished, the inner one before the outer.
    const std::vector<std::string> ends { "EndFrame:partial", "EndFrame:partial", "EndFrame", "EndFrame" };
    EXPECT_EQ(renderer->Calls("EndFrame"), ends);
    ASSERT_GE(renderer->drawnSlices.size(), 4u);
    // The outer sprite from before the nested pass is drawn first, at 1 - 0.5, and the one added
    // after it last, at 9 - 0.5.
    ExpectVertex(renderer->drawnSlices.front().vertices[0], 0.5f, 0.5f, 0.0f, 0.0f);
    ExpectVertex(renderer->drawnSlices.back().vertices[0], 8.5f, 0.5f, 0.0f, 0.0f);
}

// A frame of the default target that would show what is on screen already
// is left out, until a drawing, a picture or a window message changes.
TEST_F(GraphicsDraw, UnchangedFramesAreLeftOutUntilSomethingChanges)
{
    // A renderer of its own is built here because skipping must be switched on and the frame time
    // controlled through the task manager. The picture is registered with the same image manager,
    // so its last use can be compared with the stamped times.
    const auto tasks = boost::make_shared<Qor2::TaskManager>();
    const auto images = boost::make_shared<Qor2::ImageManager>(tasks);
    const auto skipping = boost::make_shared<GraphicsTesting::RecordingRenderer>(images);
    skipping->MakeBackBuffer(800, 600);
    skipping->SetSkippingUnchangedFrames(true);
    const boost::shared_ptr<Qor2::Graphics> context = skipping->GetDefaultGraphics();
    const auto picture = boost::make_shared<MemoryTexture>("picture", 10, 20, 10, 20, images);
    const auto pictureFrame = boost::make_shared<Qor2::ImageFrame>(picture);
    // Shows one frame at the given time and returns whether it was really drawn.
    auto showFrame = [&](float x, int64_t now) {
        tasks->StampFrameTime(now);
        context->Begin();
        context->CopySettings(Drawable(pictureFrame, x, 5.0f));
        context->Draw();
        return context->End();
    };

    EXPECT_TRUE(showFrame(5.0f, 100)) << "the first frame";
    EXPECT_FALSE(showFrame(5.0f, 200)) << "the same frame again";
    // Leaving a frame out must still update the last use of its pictures; otherwise a picture
    // standing still on screen would look idle since time 100.
    EXPECT_EQ(picture->GetLastUse(), 200) << "a picture on screen stays in use";
    EXPECT_TRUE(showFrame(6.0f, 300)) << "a sprite moved";
    // Locking and unlocking is enough to count as a change, although no pixel is written.
    ASSERT_TRUE(picture->Lock(false));
    picture->Unlock();
    EXPECT_TRUE(showFrame(6.0f, 400)) << "a picture changed";
    // A message forces one new frame; the same drawing at time 600 is left out again.
    skipping->OnMessage(Qor2::Message(Qor2::MSG_KEY_UP));
    EXPECT_TRUE(showFrame(6.0f, 500)) << "input arrived";
    EXPECT_FALSE(showFrame(6.0f, 600));
    // The frames at 100, 300, 400 and 500 were drawn. The two left out did not reach EndFrame.
    EXPECT_EQ(skipping->Calls("EndFrame").size(), 4u);
    skipping->Release();
}

// The index buffer is filled with a marker beforehand. Finding it untouched after the pass proves
// that no indices were written, while the slice itself was still recorded and handed to the
// renderer.
TEST_F(GraphicsDraw, LostDeviceRecordsVerticesButWritesNoIndices)
{
    renderer->deviceLost = true;
    renderer->indices->Lock(true);
    // A single quad uses indices 0 to 3, so this value cannot be mistaken for a written one.
    const uint16_t marker = 0xBEEF;
    for (int i = 0; i < 6; ++i)
        renderer->indices->GetData()[i] = marker;
    renderer->indices->Unlock();
    graphics->Begin();
    Draw(Drawable(frame, 5.0f, 5.0f));
    graphics->End();
    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    EXPECT_EQ(renderer->drawnSlices[0].indices, std::vector<uint16_t>(6, marker));
}

// The test holds a lock on the vertex buffer, so the one that Begin needs for writing fails and
// the renderer is told once that the device is lost. End must still cope with the pass, and the
// lock is given back after it.
TEST_F(GraphicsDraw, FailedBufferLockMarksTheDeviceLost)
{
    ASSERT_TRUE(renderer->vertices->Lock(false)) << "a keeping lock is read-only";
    graphics->Begin();
    EXPECT_EQ(renderer->Calls("SetDeviceLost").size(), 1u);
    graphics->End();
    renderer->vertices->Unlock();
}

} // namespace
