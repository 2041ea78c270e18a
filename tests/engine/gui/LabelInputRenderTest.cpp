/*
 * Renders an input field with a selection and checks single pixels of the back buffer. The fixture
 * starts the renderer and the application and owns a root node; the test hangs a field under it,
 * selects two characters, draws the tree in one frame and reads the picture back. The probes sit
 * on both sides of each border line, so a selection box that is off by a pixel shows.
 */
#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/TaskRender.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelInput.h"
#include "tests/engine/graphics/RenderTestSupport.h"
#include "tests/engine/gui/LabelTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include <boost/make_shared.hpp>

namespace {

using Qor2::SmartPtr;
using RenderTesting::NearPixel;
using RenderTesting::Picture;

// Colours are ARGB with full alpha, as the pixels read back are; they match the selbordercolor and
// selcolor keys below.
constexpr uint32_t kBorder = 0xFFFF0000;
constexpr uint32_t kFill = 0xFF0000FF;

// The grid font has no glyph pictures, so only the selection shows: a blue
// box over characters 1 and 2 of the label (10 pixels each) with a red
// one-pixel border, the label sitting at (4, 2) inside a field at (10, 10).
class LabelInputRender : public RenderTesting::RendererD3DFixture {
protected:
    void SetUp() override
    {
        RendererD3DFixture::SetUp();
        Start();
        g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
        g_Application->CreateObjectFactory();
    }
    void TearDown() override
    {
        // The nodes are released while the application and the renderer still exist.
        root = nullptr;
        g_Application.reset();
        RendererD3DFixture::TearDown();
    }

    SmartPtr<Qor2::GameNode> root = new Qor2::GameNode("root");
};

TEST_F(LabelInputRender, SelectionIsDrawnUnderTheTextWithItsBorder)
{
    // The label's top is at 10 + 2 = 12. The top offset of 1 starts the box at 13, and the bottom
    // offset of 2 ends it before 12 + 10 - 2 = 20.
    auto definition = SceneTesting::MakeDefinition("LabelInput",
        { { "x", "10" }, { "y", "10" }, { "width", "60" }, { "height", "16" }, { "text", "abcd" },
            { "selcolor", "0x0000FF" }, { "selalpha", "1" }, { "selbordercolor", "0xFF0000" }, { "topoffset", "1" },
            { "bottomoffset", "2" } });
    auto label = definition->AddNode("label", "Label");
    label->AddValue(new Qor2::PropertyValue("x", "4", true));
    label->AddValue(new Qor2::PropertyValue("y", "2", true));
    auto* field = new Qor2::LabelInput(definition);
    root->AddChild(field);
    field->GetLabel()->SetFont(LabelTesting::MakeGridFont());
    // The first call places the caret at 1 without selecting; the second extends from there to 3.
    // In pixels that is 10 + 4 + 10 = 24 up to, but not including, 44.
    field->MoveCaret(1, false, true);
    field->MoveCaret(3, true, false);

    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) { Qor2::TaskRender::RenderTree(root.Get(), graphics); }));
    const Picture picture = BackBuffer();
    // Characters 1 and 2 span x 24 to 43; rows 13 to 19 (text height 10, less
    // the offsets).
    EXPECT_TRUE(NearPixel(picture.At(30, 16), kFill, 2)) << "inside the selection";
    EXPECT_TRUE(NearPixel(picture.At(24, 16), kFill, 2)) << "its left column";
    EXPECT_TRUE(NearPixel(picture.At(23, 16), kBorder, 2)) << "the border's left column";
    EXPECT_TRUE(NearPixel(picture.At(44, 16), kBorder, 2)) << "the border's right column";
    EXPECT_TRUE(NearPixel(picture.At(30, 12), kBorder, 2)) << "the border's top row";
    EXPECT_TRUE(NearPixel(picture.At(30, 20), kBorder, 2)) << "the border's bottom row";
    // The border takes columns 23 and 44, so 21 and 46 are clear of it on either side.
    EXPECT_TRUE(NearPixel(picture.At(21, 16), kBackground, 2)) << "nothing outside";
    EXPECT_TRUE(NearPixel(picture.At(46, 16), kBackground, 2));
}

} // namespace
