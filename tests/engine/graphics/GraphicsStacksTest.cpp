/*
 * Records draws under stacks of clip polygons, matrices and colours, then compares the vertices
 * that reach a recording renderer. A draw copies the settings of a drawable into the context and
 * adds slices there, and End hands them to the renderer, so the renderer's list is read after the
 * pass and the slice count during it. Contexts of one renderer share its vertex and index buffers,
 * which is why nested and abandoned passes are tested too. Expected positions lie half a pixel to
 * the left of and above the target pixel: a corner at (0, 0) is written as (-0.5, -0.5).
 */
#include "tests/engine/graphics/GraphicsTestSupport.h"

namespace {

using GraphicsTesting::Drawable;
using GraphicsTesting::GraphicsFixture;
using GraphicsTesting::MemoryTexture;
using Qor2::BatchVertex;
using Qor2::PolygonF;
using Qor2::RectF;

// The base fixture makes a new renderer for each test, so the list of drawn slices starts empty.
class GraphicsStacks : public GraphicsFixture {
protected:
    // A 10 x 10 picture over the whole of its texture.
    void SetUp() override
    {
        // The base creates the renderer and the context; without this call both would be null in
        // the tests.
        GraphicsFixture::SetUp();
        square = boost::make_shared<Qor2::ImageFrame>(boost::make_shared<MemoryTexture>("square", 10, 10, 10, 10));
    }

    boost::shared_ptr<Qor2::ImageFrame> square;
};

TEST_F(GraphicsStacks, CrossingClipCutsTheQuadAndItsTextureCoordinates)
{
    graphics->Begin();
    graphics->PushClipPolygon(PolygonF(RectF(0.0f, 0.0f, 10.0f, 10.0f)));
    // The picture covers 5 to 15 and the clip 0 to 10, so 5 to 10 is left on both axes, written as
    // 4.5 to 9.5.
    Draw(Drawable(square, 5.0f, 5.0f));
    graphics->PopClipPolygon();
    graphics->End();

    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    const std::vector<BatchVertex>& v = renderer->drawnSlices[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The extremes are collected because the test does not depend on which corner the cut polygon
    // starts with.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const BatchVertex& vertex : v) {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
        // Texture coordinates follow the cut: pixel (x, y) of the target is
        // texel ((x - 5) / 10, (y - 5) / 10).
        EXPECT_NEAR(vertex.u, (vertex.x + 0.5f - 5.0f) / 10.0f, 1e-3f);
        // Adding 0.5 undoes the half pixel shift. The edge at 4.5 gives 0 and the edge at 9.5
        // gives 0.5, half of the texture.
        EXPECT_NEAR(vertex.v, (vertex.y + 0.5f - 5.0f) / 10.0f, 1e-3f);
    }
    EXPECT_NEAR(left, 4.5f, 1e-3f);
    EXPECT_NEAR(right, 9.5f, 1e-3f);
    EXPECT_NEAR(top, 4.5f, 1e-3f);
    EXPECT_NEAR(bottom, 9.5f, 1e-3f);
}

TEST_F(GraphicsStacks, ClipInsideTheShapeDrawsTheClipWithTheShapesTexture)
{
    // A diamond clip lies inside the 10 x 10 picture at (0, 0).
    PolygonF diamond;
    diamond.AddPoint(5.0f, 2.0f);
    diamond.AddPoint(8.0f, 5.0f);
    diamond.AddPoint(5.0f, 8.0f);
    diamond.AddPoint(2.0f, 5.0f);
    graphics->Begin();
    graphics->PushClipPolygon(diamond);
    Draw(Drawable(square, 0.0f, 0.0f));
    graphics->End();
    // The clip is popped after End here, so the pass closes with the diamond still on the stack.
    graphics->PopClipPolygon();

    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    const std::vector<BatchVertex>& v = renderer->drawnSlices[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The diamond's points become the vertices, and the picture at (0, 0) supplies the texture
    // coordinates: (5, 2) is written as (4.5, 1.5) with 0.5 and 0.2.
    ExpectVertex(v[0], 4.5f, 1.5f, 0.5f, 0.2f);
    ExpectVertex(v[1], 7.5f, 4.5f, 0.8f, 0.5f);
    // Four corners make two triangles of three indices each.
    EXPECT_EQ(renderer->drawnSlices[0].indices.size(), 6u);
}

TEST_F(GraphicsStacks, ClipOutsideItsParentHidesEverythingUntilPopped)
{
    graphics->Begin();
    graphics->PushClipPolygon(PolygonF(RectF(0.0f, 0.0f, 100.0f, 100.0f)));
    // A pushed clip is cut by the one below it. These two do not overlap, so even the picture at
    // (210, 210), which lies inside the inner rectangle, is hidden.
    graphics->PushClipPolygon(PolygonF(RectF(200.0f, 200.0f, 50.0f, 50.0f)));
    Draw(Drawable(square, 10.0f, 10.0f));
    Draw(Drawable(square, 210.0f, 210.0f));
    EXPECT_EQ(graphics->GetSliceCount(), 0);
    // Popping brings back the parent clip as it was, and the same picture at (10, 10) shows again.
    graphics->PopClipPolygon();
    Draw(Drawable(square, 10.0f, 10.0f));
    EXPECT_EQ(graphics->GetSliceCount(), 1);
    graphics->PopClipPolygon();
    graphics->End();
    EXPECT_EQ(graphics->GetClipDepth(), 1) << "the target's own clip stays";
}

TEST_F(GraphicsStacks, ClipPolygonsArePlacedByTheTopMatrix)
{
    graphics->Begin();
    graphics->PushTranslation(100.0f, 0.0f);
    graphics->PushClipPolygon(PolygonF(RectF(0.0f, 0.0f, 10.0f, 10.0f)));
    // The polygon was placed when it was pushed, so it stays at x 100 to 110 after its matrix is
    // gone. The draws that follow use untranslated coordinates.
    graphics->PopMatrix();
    Draw(Drawable(square, 0.0f, 0.0f));
    EXPECT_EQ(graphics->GetSliceCount(), 0) << "the clip lies at x 100";
    Draw(Drawable(square, 100.0f, 0.0f));
    EXPECT_EQ(graphics->GetSliceCount(), 1);
    graphics->PopClipPolygon();
    graphics->End();
}

TEST_F(GraphicsStacks, MatricesComposeParentFirst)
{
    // A new matrix is the identity, so these two values make a scale by 2 without translation.
    Qor2::Matrix3x3 doubled;
    doubled.m00 = 2.0f;
    doubled.m11 = 2.0f;
    graphics->Begin();
    graphics->PushTranslation(100.0f, 50.0f);
    graphics->PushMatrix(doubled);
    Draw(Drawable(square, 5.0f, 0.0f));
    graphics->PopMatrix();
    graphics->PopMatrix();
    EXPECT_EQ(graphics->GetMatrixDepth(), 0);
    graphics->End();

    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    const std::vector<BatchVertex>& v = renderer->drawnSlices[0].vertices;
    // The inner matrix applies first: 5 * 2 + 100 = 110, less the half pixel. In the other order x
    // would be (5 + 100) * 2 = 210.
    ExpectVertex(v[0], 109.5f, 49.5f, 0.0f, 0.0f);
    ExpectVertex(v[2], 129.5f, 69.5f, 1.0f, 1.0f);
}

TEST_F(GraphicsStacks, RoundPositionDrawsAtWholePixels)
{
    Drawable sprite(square, 5.4f, 5.6f);
    sprite.SetRenderFlag(Qor2::RENDER_FLAG_ROUND_POSITION, true);
    graphics->Begin();
    Draw(sprite);
    graphics->End();
    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    // 5.4 goes to 5 and 5.6 to 6, and the half pixel is taken off after the rounding.
    ExpectVertex(renderer->drawnSlices[0].vertices[0], 4.5f, 5.5f, 0.0f, 0.0f);
}

TEST_F(GraphicsStacks, ColourStackMultipliesDownAndTintsTheVertices)
{
    // The colour stack does not depend on a pass: it is filled before Begin and emptied after End.
    graphics->PushAlpha(0.5f);
    graphics->PushColorRGB(1.0f, 0.5f, 0.0f);
    // Alpha comes first in Color, so this halves blue. Blue was already 0 from the entry below and
    // stays 0, while alpha stays 0.5.
    graphics->PushColor(Qor2::Color(1.0f, 1.0f, 1.0f, 0.5f));
    const Qor2::Color top = graphics->GetCurrentColor();
    EXPECT_FLOAT_EQ(top.alpha, 0.5f);
    EXPECT_FLOAT_EQ(top.red, 1.0f);
    EXPECT_FLOAT_EQ(top.green, 0.5f);
    EXPECT_FLOAT_EQ(top.blue, 0.0f);

    Drawable sprite(square, 0.0f, 0.0f);
    sprite.SetColor(0xFF808080u);
    graphics->Begin();
    Draw(sprite);
    graphics->End();
    graphics->PopColor();
    graphics->PopColor();
    graphics->PopColor();
    EXPECT_EQ(graphics->GetColorDepth(), 0);

    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    // Alpha 0.5, red 128/255, green 64/255, blue 0.
    EXPECT_EQ(renderer->drawnSlices[0].vertices[0].color, 0x80804000u);
    EXPECT_TRUE(renderer->drawnSlices[0].slice.blending);
}

TEST_F(GraphicsStacks, NestedPassDrawsFirstAndLeavesTheOuterVerticesIntact)
{
    const auto label = boost::make_shared<GraphicsTesting::RecordingTarget>(*renderer, "label", 64, 32);
    const boost::shared_ptr<Qor2::Graphics> inner = label->CreateGraphics();

    graphics->Begin();
    Draw(Drawable(square, 10.0f, 10.0f));
    // The inner pass opens while the outer one is still recording, and both write into the same
    // buffers.
    inner->Begin();
    inner->CopySettings(Drawable(square, 1.0f, 1.0f));
    inner->Draw();
    EXPECT_TRUE(inner->End());
    Draw(Drawable(square, 30.0f, 10.0f));
    EXPECT_TRUE(graphics->End());

    // The outer slices wait for the outer End, so the whole inner pass reaches the renderer before
    // them. The target is set back to the back buffer once the inner pass is done.
    const std::vector<std::string> expected { "SetRenderTarget:label", "BeginFrame", "BeginRender:label", "DrawSlice",
        "EndFrame", "EndRender:label", "SetRenderTarget:back", "BeginFrame", "BeginRender:back", "DrawSlice",
        "DrawSlice", "EndFrame", "EndRender:back", "SetRenderTarget:back" };
    EXPECT_EQ(renderer->log, expected);
    ASSERT_EQ(renderer->drawnSlices.size(), 3u);
    ExpectVertex(renderer->drawnSlices[0].vertices[0], 0.5f, 0.5f, 0.0f, 0.0f);
    // The outer quads lie on both sides of the inner one in the buffer, so
    // they are two calls, each with its own vertices.
    const GraphicsTesting::DrawnSlice& first = renderer->drawnSlices[1];
    const GraphicsTesting::DrawnSlice& second = renderer->drawnSlices[2];
    EXPECT_EQ(first.slice.firstVertex, 0);
    // The first outer quad takes vertices 0 to 3, the inner one 4 to 7 and the second outer one 8
    // to 11. Indices count from the start of the buffer, so the last quad's begin at 8.
    EXPECT_EQ(second.slice.firstVertex, 8);
    ExpectVertex(first.vertices[0], 9.5f, 9.5f, 0.0f, 0.0f);
    ExpectVertex(second.vertices[0], 29.5f, 9.5f, 0.0f, 0.0f);
    EXPECT_EQ(second.indices[0], 8);
}

TEST_F(GraphicsStacks, NestedTargetSetsItsOwnProjectionAndOrigin)
{
    const auto label = boost::make_shared<GraphicsTesting::RecordingTarget>(*renderer, "label", 64, 32);
    label->MoveOrigin(100, 0);
    const boost::shared_ptr<Qor2::Graphics> inner = label->CreateGraphics();
    inner->Begin();
    // Moving the origin by 100 makes the left edge of the target -100, so x -90 is ten pixels
    // inside it.
    EXPECT_EQ(inner->GetTargetRect(), RectF(-100.0f, 0.0f, 64.0f, 32.0f));
    inner->CopySettings(Drawable(square, -90.0f, 0.0f));
    inner->Draw();
    inner->End();
    EXPECT_EQ(renderer->projections, (std::vector<std::string> { "64x32", "default" }))
        << "back to the default target at the end";
    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    EXPECT_NEAR(renderer->drawnSlices[0].vertices[0].x, -90.5f, 1e-3f) << "coordinates stay the target's own";
}

TEST_F(GraphicsStacks, ContextDestroyedInsideItsPassClosesIt)
{
    const auto label = boost::make_shared<GraphicsTesting::RecordingTarget>(*renderer, "label", 64, 32);
    {
        // The context goes out of scope without End. Its destructor has to finish the pass, or the
        // buffers would stay locked and the context would remain active; the recorded quad is
        // still drawn.
        const boost::shared_ptr<Qor2::Graphics> inner = label->CreateGraphics();
        inner->Begin();
        inner->CopySettings(Drawable(square, 1.0f, 1.0f));
        inner->Draw();
    }
    EXPECT_TRUE(Qor2::g_ActiveGraphics.IsEmpty());
    EXPECT_FALSE(renderer->vertices->IsLocked());
    EXPECT_FALSE(renderer->indices->IsLocked());
    EXPECT_EQ(renderer->drawnSlices.size(), 1u);
}

TEST_F(GraphicsStacks, TargetThatIsNotReadyDrawsNothing)
{
    backBuffer->ready = false;
    graphics->Begin();
    Draw(Drawable(square, 1.0f, 1.0f));
    // The pass can be opened and recorded as usual. That the target was not ready shows in the
    // result of End.
    EXPECT_FALSE(graphics->End());
    EXPECT_TRUE(renderer->drawnSlices.empty());
}

TEST_F(GraphicsStacks, ContextWithoutTargetRecordsNothing)
{
    // With no target, Begin still returns true but does not make the context active. The draw is
    // ignored, and End returns false without a call to the renderer.
    Qor2::Graphics orphan(renderer, nullptr);
    EXPECT_TRUE(orphan.Begin());
    EXPECT_TRUE(Qor2::g_ActiveGraphics.IsEmpty());
    orphan.CopySettings(Drawable(square, 1.0f, 1.0f));
    orphan.Draw();
    EXPECT_EQ(orphan.GetSliceCount(), 0);
    EXPECT_FALSE(orphan.End());
    EXPECT_TRUE(renderer->log.empty());
}

} // namespace
