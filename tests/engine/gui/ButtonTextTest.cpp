/*
 * Checks a button that carries a text label and can draw its own box. For the label tests, the
 * application's object factory learns a label type that notes the colour it is given, so the
 * colour chosen for a state can be read back. The drawing tests render through a recording
 * renderer and look at the vertices it received.
 */
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/engine/gui/ButtonTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/Label.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using GuiTesting::Keys;
using Qor2::Button;
using Qor2::ButtonText;
using Qor2::SmartPtr;

// A label that keeps the last colour given to its first layer.
class ColourLabel : public Qor2::Label {
public:
    explicit ColourLabel(const boost::shared_ptr<Qor2::PropertyNode>& node)
        : Label(node)
    {
    }
    void SetLayerColor(const Qor2::Color& color, int32_t index) override
    {
        // Packs the channels as 0xRRGGBB without alpha: 0x12, 0x34 and 0x56 become 0x123456.
        // Colours for other layers are passed on without being noted.
        if (index == 0)
            rgb = (Qor2::ChannelToByte(color.red) << 16) | (Qor2::ChannelToByte(color.green) << 8)
                | Qor2::ChannelToByte(color.blue);
        Label::SetLayerColor(color, index);
    }
    // Packed colours fit into 24 bits, so this start value cannot be mistaken for one that was
    // set.
    uint32_t rgb = 0xDEADBEEF;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override { return new ColourLabel(node); }
    };
};

boost::shared_ptr<Qor2::PropertyNode> TextButtonDefinition(const Keys& keys, const char* labelType = "ColourLabel")
{
    auto definition = SceneTesting::MakeDefinition("ButtonText", keys);
    // The second argument names the label's type. With one that is not registered, such as
    // "Nothing" below, the button is left without a label.
    definition->AddNode("label", labelType);
    return definition;
}

class TextButton : public GuiTesting::NodeLeakFixture {
protected:
    void SetUp() override
    {
        // The label is made through the global application's factory, so the application, the
        // factory and the extra type must exist before a test makes its button.
        g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
        g_Application->CreateObjectFactory();
        g_Application->GetObjectFactory()->RegisterFactory("ColourLabel", boost::make_shared<ColourLabel::_Factory>());
    }
    void TearDown() override { g_Application.reset(); }

    // The cast is unchecked: use it only for buttons that have a label and whose definition asked
    // for ColourLabel.
    uint32_t LabelColour(ButtonText& button) { return static_cast<ColourLabel*>(button.GetLabel())->rgb; }
};

TEST_F(TextButton, LabelColourFollowsTheStateWithTheDefaultColours)
{
    SmartPtr<ButtonText> button = new ButtonText(TextButtonDefinition({ { "width", "80" }, { "height", "20" } }));
    ASSERT_NE(button->GetLabel(), nullptr);
    EXPECT_EQ(button->GetLabel()->GetParent(), button.Get());
    EXPECT_EQ(button->GetLabel()->GetAlignH(), Qor2::LABEL_ALIGN_CENTER);
    EXPECT_EQ(button->GetLabel()->GetAnchor().kind, Qor2::ANCHOR_CENTER);
    EXPECT_FLOAT_EQ(button->GetLabel()->GetX(), 40.0f);
    EXPECT_FLOAT_EQ(button->GetLabel()->GetY(), 10.0f);

    // Over alone and pressed alone share a colour, both together give a darker one, and disabled
    // wins over hover. The rows run on one button, so the helper also clears the bits left by the
    // row before.
    const std::pair<int32_t, uint32_t> table[]
        = { { 0, 0x000000 }, { Button::StateOver, 0x004488 }, { Button::StateOver | Button::StatePressed, 0x002244 },
              { Button::StatePressed, 0x004488 }, { Button::StateDisabled | Button::StateOver, 0x888888 } };
    for (const auto& row : table) {
        GuiTesting::SetPointerState(*button, row.first);
        EXPECT_EQ(LabelColour(*button), row.second) << "state " << row.first;
    }
}

TEST_F(TextButton, ColourKeysSetRedGreenAndBlue)
{
    // The colours are spelled in different ways: hexadecimal after # or 0x, decimal, and a word
    // that is no number. Decimal 255 is 0x0000FF, pure blue, and the leading FF of #FF123456 does
    // not reach the red, green and blue compared here.
    SmartPtr<ButtonText> button = new ButtonText(TextButtonDefinition(
        { { "width", "80" }, { "height", "20" }, { "textcolor", "#FF123456" }, { "highlightcolor", "0x00ABCDEF" },
            { "disabledcolor", "255" }, { "pressedcolor", "plum" }, { "enabled", "false" } }));
    EXPECT_EQ(LabelColour(*button), 0x0000FFu) << "starts in the colour of its state";
    button->SetEnabled(true);
    EXPECT_EQ(LabelColour(*button), 0x123456u);
    button->SetStateFlag(Button::StateOver, true);
    EXPECT_EQ(LabelColour(*button), 0xABCDEFu);
    button->SetStateFlag(Button::StatePressed, true);
    EXPECT_EQ(LabelColour(*button), 0x000000u) << "unreadable text gives black";
}

TEST_F(TextButton, HitMaskKeysAreDroppedAndAMissingLabelIsSurvived)
{
    SmartPtr<ButtonText> button = new ButtonText(
        TextButtonDefinition({ { "width", "80" }, { "height", "20" }, { "hitmaskthreshold", "0.5" } }, "Nothing"));
    EXPECT_EQ(button->GetLabel(), nullptr);
    EXPECT_LT(button->GetThreshold(), 0.0f);
    // Changing the state normally colours the label; without one, the change must still get
    // through to the frame.
    button->SetStateFlag(Button::StateOver, true);
    EXPECT_EQ(button->GetCurrentFrame(), 1);
}

class TextButtonDrawing : public GraphicsTesting::GraphicsFixture { };

TEST_F(TextButtonDrawing, BoxIsWhiteWithAOnePixelBlackBorderOrNothing)
{
    SmartPtr<ButtonText> boxed = new ButtonText(SceneTesting::MakeDefinition(
        "ButtonText", { { "x", "10" }, { "y", "20" }, { "width", "40" }, { "height", "16" } }));
    boxed->UpdateMatrices();
    graphics->Begin();
    boxed->Render(*graphics);
    EXPECT_TRUE(graphics->AreSettingsDrawn());
    graphics->End();
    ASSERT_EQ(renderer->drawnSlices.size(), 1u);
    const auto& vertices = renderer->drawnSlices[0].vertices;
    // Two boxes of four vertices share one slice: the black one starts at 0 and the white one,
    // drawn over it, at 4.
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[0].color, 0xFF000000u);
    EXPECT_EQ(vertices[4].color, 0xFFFFFFFFu);
    // Edges lie half a pixel before the whole coordinate: 10 - 0.5 = 9.5, and one pixel further in
    // 10.5. The white box ends at 10 + 40 - 1 - 0.5 = 48.5 across and 20 + 16 - 1 - 0.5 = 34.5
    // down.
    EXPECT_NEAR(vertices[0].x, 9.5f, 1e-3f);
    EXPECT_NEAR(vertices[4].x, 10.5f, 1e-3f) << "the white box starts one pixel in";
    EXPECT_NEAR(vertices[6].x, 48.5f, 1e-3f);
    EXPECT_NEAR(vertices[6].y, 34.5f, 1e-3f);

    // The slices of the first button are still recorded and would hide whether the second one
    // draws anything.
    renderer->drawnSlices.clear();
    SmartPtr<ButtonText> bare = new ButtonText(
        SceneTesting::MakeDefinition("ButtonText", { { "width", "40" }, { "height", "16" }, { "drawbox", "false" } }));
    graphics->Begin();
    bare->Render(*graphics);
    graphics->End();
    EXPECT_TRUE(renderer->drawnSlices.empty());
}

} // namespace
