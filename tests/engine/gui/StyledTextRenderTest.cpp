/*
 * Renders styled labels through a recording renderer and checks where text and boxes end up. The
 * font notes each text with its position and colour instead of drawing it, while the renderer
 * keeps the vertices that the tooltip's boxes are checked by. Each test sets up a label, renders
 * it between Begin and End, and reads the records after that.
 */
#include "StyledTextTestFont.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/gui/LabelStyle.h"
#include "engine/gui/ToolTipLabel.h"
#include "tests/engine/graphics/RecordingRenderer.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qor2;

namespace {

// Records where and in which colour each text is drawn.
class DrawingFont : public StyledTextTesting::CellFont {
public:
    struct Drawn {
        std::string text;
        float x, y;
        Color color;
    };

    // Keeps the first line of the list, which must therefore not be empty; further lines are not
    // recorded. m02 and m12 are the matrix's translation, so x and y tell where the text starts.
    void DrawText(Graphics& graphics, const FontLineList& lines) override
    {
        Matrix3x3 matrix;
        graphics.GetDrawMatrix(matrix);
        drawn.push_back({ lines.lines[0].text.GetString(), matrix.m02, matrix.m12, graphics.GetCurrentColor() });
    }

    std::vector<Drawn> drawn;
};

class StyledTextRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The target comes from the renderer and the graphics from the target, so this order is
        // fixed.
        m_Renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
        m_Target = m_Renderer->MakeBackBuffer(200, 100);
        m_Graphics = m_Target->CreateGraphics();
        m_Font = boost::make_shared<DrawingFont>();
    }

    // The renderer and its drawing context hold each other until Release.
    void TearDown() override
    {
        m_Graphics.reset();
        m_Renderer->Release();
    }

    boost::shared_ptr<GraphicsTesting::RecordingRenderer> m_Renderer;
    boost::shared_ptr<GraphicsTesting::RecordingTarget> m_Target;
    boost::shared_ptr<Graphics> m_Graphics;
    boost::shared_ptr<DrawingFont> m_Font;

    // Left, top, right and bottom of every drawn vertex of that colour.
    std::vector<float> BoundsOfColor(uint32_t argb) const
    {
        // Stays empty if no vertex has the colour. The match is exact, so a tinted or faded colour
        // does not count.
        std::vector<float> bounds;
        for (const GraphicsTesting::DrawnSlice& slice : m_Renderer->drawnSlices) {
            for (const BatchVertex& vertex : slice.vertices) {
                if (vertex.color != argb)
                    continue;
                // The first match sets all four sides; starting from zeros would pull left and top
                // to 0.
                if (bounds.empty()) {
                    bounds = { vertex.x, vertex.y, vertex.x, vertex.y };
                    continue;
                }
                bounds[0] = std::min(bounds[0], vertex.x);
                bounds[1] = std::min(bounds[1], vertex.y);
                bounds[2] = std::max(bounds[2], vertex.x);
                bounds[3] = std::max(bounds[3], vertex.y);
            }
        }
        return bounds;
    }
};

TEST_F(StyledTextRenderTest, RunsDrawAtTheirPlaceUnderTheLabelsPositionAndColour)
{
    SmartPtr<LabelStyle> label(new LabelStyle(boost::shared_ptr<PropertyNode>()));
    // The label has no definition to take a font from, so it is set by hand before the text.
    label->GetStyleState().font = m_Font;
    label->SetWidth(100.0f);
    label->SetText("[color=ff0000]ab[/color] cd[br]ef");
    label->SetPosition(30.0f, 20.0f);
    // Alpha comes first. Applied twice it would show up as 0.5 x 0.5 = 0.25 in the records.
    label->GetColor() = Color(0.5f, 1.0f, 1.0f, 1.0f);

    m_Graphics->Begin();
    label->Render(*m_Graphics);
    m_Graphics->End();

    ASSERT_EQ(3u, m_Font->drawn.size());
    EXPECT_EQ("ab", m_Font->drawn[0].text);
    EXPECT_EQ(30.0f, m_Font->drawn[0].x);
    EXPECT_EQ(20.0f, m_Font->drawn[0].y);
    EXPECT_EQ("cd", m_Font->drawn[1].text);
    EXPECT_EQ(60.0f, m_Font->drawn[1].x);
    EXPECT_EQ("ef", m_Font->drawn[2].text);
    EXPECT_EQ(36.0f, m_Font->drawn[2].y);
    // The label's alpha counts once for every run.
    for (const DrawingFont::Drawn& drawn : m_Font->drawn)
        EXPECT_FLOAT_EQ(0.5f, drawn.color.alpha) << drawn.text;
    // Both stacks must be back at 0, or whatever is drawn next would inherit this label's position
    // and alpha.
    EXPECT_EQ(0, m_Graphics->GetMatrixDepth());
    EXPECT_EQ(0, m_Graphics->GetColorDepth());
    EXPECT_TRUE(m_Graphics->AreSettingsDrawn());
}

TEST_F(StyledTextRenderTest, ToolTipBoxFramesTheTextWithBorderAndPadding)
{
    boost::shared_ptr<PropertyNode> node = boost::make_shared<PropertyNode>("tip", "ToolTipLabel");
    SmartPtr<ToolTipLabel> label(new ToolTipLabel(node));
    label->SetFont(m_Font);
    label->SetToolTip("abc");
    label->SetPosition(50.0f, 40.0f);

    m_Graphics->Begin();
    label->Render(*m_Graphics);
    m_Graphics->End();

    ASSERT_EQ(1u, m_Font->drawn.size());
    // The position is that of the text, so the box reaches out beyond it to the left and top.
    EXPECT_EQ(50.0f, m_Font->drawn[0].x);
    // The border box, then the background one pixel inside it: the text is
    // 30 x 16 with 3 pixels of padding on every side. Vertices land half a
    // pixel up and left, on the pixel centres.
    EXPECT_EQ((std::vector<float> { 46.5f, 36.5f, 82.5f, 58.5f }), BoundsOfColor(0xFF000000u));
    // Before the half-pixel shift the border box runs from 50 - 3 = 47 to 50 + 30 + 3 = 83 across
    // and from 37 to 59 down, and the background from 48 to 82 and from 38 to 58.
    EXPECT_EQ((std::vector<float> { 47.5f, 37.5f, 81.5f, 57.5f }), BoundsOfColor(0xFFFFFFE1u));
}

} // namespace
