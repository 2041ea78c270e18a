/*
 * Builds scroll panels from property trees through the object factory and checks how view size,
 * content size, bar values and content position depend on one another. The helpers write a
 * definition with a panel, one component and optional bars. Make turns it into a live panel, which
 * the tests then drive by bar callback, ScrollX and ScrollY, or the wheel. Bars must be in the
 * definition before Make is called. The global g_Application is filled by SetUp and emptied by
 * TearDown.
 */
#include "tests/engine/gui/ButtonTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Polygon.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/ScrollPanel.h"
#include "engine/gui/Slider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Qor2::PropertyNode;
using Qor2::ScrollPanel;
using Qor2::SmartPtr;

void AddValue(PropertyNode& node, const std::string& key, const std::string& value)
{
    // Nothing here deletes the new value; it is left to the node it is added to.
    node.AddValue(new Qor2::PropertyValue(key, value, true));
}

void AddButton(PropertyNode& parent, const std::string& name, float width, float height)
{
    const auto node = parent.AddNode(name, "Button");
    AddValue(*node, "width", std::to_string(width));
    AddValue(*node, "height", std::to_string(height));
}

// A bar as a data file gives it: 16 thick, with a 16 x 16 knob and, on
// request, 16 x 16 step buttons.
void AddBar(PropertyNode& panel, bool horizontal, float length, bool steps)
{
    // The node name picks the bar's role. Length runs along x for a horizontal bar and along y for
    // a vertical one, so width and height swap below.
    const auto bar = panel.AddNode(horizontal ? "scrollbar_horizontal" : "scrollbar_vertical", "Slider");
    AddValue(*bar, "width", std::to_string(horizontal ? length : 16.0f));
    AddValue(*bar, "height", std::to_string(horizontal ? 16.0f : length));
    AddValue(*bar, "vertical", horizontal ? "false" : "true");
    AddButton(*bar, "button", 16.0f, 16.0f);
    // Step buttons come on top of the given length: a bar of 60 with both takes up 16 + 60 + 16 =
    // 92.
    if (steps) {
        AddButton(*bar, "incbutton", 16.0f, 16.0f);
        AddButton(*bar, "decbutton", 16.0f, 16.0f);
    }
}

class ScrollPanelFixture : public GuiTesting::NodeLeakFixture {
protected:
    void SetUp() override
    {
        g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
        g_Application->CreateObjectFactory();
    }
    void TearDown() override
    {
        // The panel is let go while the application that made it still exists.
        m_Panel = nullptr;
        g_Application.reset();
    }

    // Each call replaces the panel in m_Panel, so a test may make several in turn. The returned
    // reference is good until the next Make or TearDown.
    ScrollPanel& Make(const boost::shared_ptr<PropertyNode>& definition)
    {
        m_Panel = dynamic_cast<ScrollPanel*>(g_Application->GetObjectFactory()->Create(definition));
        EXPECT_NE(m_Panel.Get(), nullptr);
        return *m_Panel;
    }

    // A panel of 200 x 100 holding one 50-wide component that reaches the
    // given depth.
    static boost::shared_ptr<PropertyNode> Definition(float contentBottom, float panelWidth = 200.0f)
    {
        auto definition = SceneTesting::MakeDefinition(
            "ScrollPanel", { { "width", std::to_string(panelWidth) }, { "height", "100" } });
        auto components = boost::make_shared<Qor2::PropertyVector>("components");
        auto component = boost::make_shared<PropertyNode>("picture", "Button");
        // The bottom edge is y plus the height of 40, so a depth of 300 puts the component at y =
        // 260.
        AddValue(*component, "y", std::to_string(contentBottom - 40.0f));
        AddValue(*component, "width", "50");
        AddValue(*component, "height", "40");
        components->Add(component);
        definition->Add(components);
        return definition;
    }

    // The result tells whether the panel used the wheel or lets it pass on.
    bool Wheel(float delta)
    {
        const Qor2::ScrollMessageData data(delta);
        return m_Panel->OnMouseWheel(&data);
    }

    SmartPtr<ScrollPanel> m_Panel;
};

TEST_F(ScrollPanelFixture, ContentGrowsAndTheVerticalBarScrollsIt)
{
    auto definition = Definition(300.0f);
    AddBar(*definition, false, 100.0f, false);
    ScrollPanel& panel = Make(definition);
    // The vertical bar takes its 16 off the width, 200 - 16 = 184, and stands at that x. The
    // content fills the view's width and grows down to the component's bottom edge at 300.
    EXPECT_FLOAT_EQ(panel.GetViewWidth(), 184.0f);
    EXPECT_FLOAT_EQ(panel.GetViewHeight(), 100.0f);
    EXPECT_FLOAT_EQ(panel.GetContent()->GetWidth(), 184.0f);
    EXPECT_FLOAT_EQ(panel.GetContent()->GetHeight(), 300.0f);
    EXPECT_EQ(panel.GetContent()->GetName(), "Scroll Area");
    EXPECT_FLOAT_EQ(panel.GetVScrollBar()->GetX(), 184.0f);

    const Qor2::RectF clip = panel.GetContent()->GetClipPolygon()->GetBounds();
    EXPECT_FLOAT_EQ(clip.x, 0.0f);
    EXPECT_FLOAT_EQ(clip.width, 184.0f);
    EXPECT_FLOAT_EQ(clip.height, 100.0f);

    Qor2::Slider* bar = panel.GetVScrollBar();
    bar->SetValue(0.5f);
    // The callback is run by hand, as no mouse input does it here. Half of the hidden 300 - 100 =
    // 200 moves the content up to y = -100.
    bar->InvokeIfSet(bar);
    EXPECT_FLOAT_EQ(panel.GetContent()->GetY(), -100.0f);
    EXPECT_FLOAT_EQ(panel.GetContent()->GetX(), 0.0f);
}

TEST_F(ScrollPanelFixture, ContentThatFitsStaysAtTheStart)
{
    auto definition = Definition(80.0f);
    AddBar(*definition, false, 100.0f, false);
    ScrollPanel& panel = Make(definition);
    // Content 80 deep in a view 100 high leaves nothing to scroll, so y must not turn positive.
    // The bar still takes the value 0.7. ScrollX is called although the panel has no horizontal
    // bar.
    panel.ScrollY(0.7f);
    panel.ScrollX(1.0f);
    EXPECT_FLOAT_EQ(panel.GetContent()->GetY(), 0.0f);
    EXPECT_FLOAT_EQ(panel.GetContent()->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(panel.GetVScrollBar()->GetValue(), 0.7f);
}

TEST_F(ScrollPanelFixture, WheelStepsTheVerticalBarATenthAtATime)
{
    auto definition = Definition(300.0f);
    AddBar(*definition, false, 60.0f, true);
    ScrollPanel& panel = Make(definition);
    EXPECT_FLOAT_EQ(panel.GetVScrollBar()->GetY(), 16.0f) << "room for the decrement button";
    EXPECT_TRUE(Wheel(-3.0f)) << "one step whatever the delta";
    EXPECT_NEAR(panel.GetVScrollBar()->GetValue(), 0.1f, 1e-5f);
    // A negative delta steps forward: 0.1 x (300 - 100) = 20 upwards.
    EXPECT_NEAR(panel.GetContent()->GetY(), -20.0f, 1e-3f);
    // Twelve more steps would add up to 1.3, but the value stops at 1, where the content's bottom
    // edge meets the view's.
    for (int i = 0; i < 12; ++i)
        Wheel(-1.0f);
    EXPECT_FLOAT_EQ(panel.GetVScrollBar()->GetValue(), 1.0f);
    EXPECT_NEAR(panel.GetContent()->GetY(), -200.0f, 1e-3f);
    Wheel(1.0f);
    EXPECT_NEAR(panel.GetVScrollBar()->GetValue(), 0.9f, 1e-5f);
}

TEST_F(ScrollPanelFixture, HorizontalBarWithStepsTakesTheWheelFirst)
{
    struct Case {
        const char* name;
        bool horizontalSteps;
        bool horizontalMoves;
    };
    // Step buttons on the horizontal bar decide which bar the wheel drives, and exactly one bar
    // leaves 0 in either case. The horizontal bar moves even though the 50 wide component fits the
    // view.
    for (const Case& c : { Case { "horizontal_steps", true, true }, Case { "horizontal_plain", false, false } }) {
        auto definition = Definition(300.0f);
        AddBar(*definition, true, 150.0f, c.horizontalSteps);
        AddBar(*definition, false, 60.0f, true);
        ScrollPanel& panel = Make(definition);
        EXPECT_TRUE(Wheel(-1.0f)) << c.name;
        EXPECT_EQ(panel.GetHScrollBar()->GetValue() > 0.0f, c.horizontalMoves) << c.name;
        EXPECT_EQ(panel.GetVScrollBar()->GetValue() > 0.0f, !c.horizontalMoves) << c.name;
    }
}

TEST_F(ScrollPanelFixture, WithoutBarsTheWheelPassesOn)
{
    ScrollPanel& panel = Make(Definition(300.0f));
    // The wheel is refused even though 200 of the content's 300 is hidden.
    EXPECT_FALSE(Wheel(-1.0f));
    EXPECT_FLOAT_EQ(panel.GetViewWidth(), 200.0f);
    EXPECT_FLOAT_EQ(panel.GetContent()->GetHeight(), 300.0f);
}

TEST_F(ScrollPanelFixture, PanelIsNeverNarrowerThanItsHorizontalBar)
{
    auto definition = Definition(50.0f, 100.0f);
    AddBar(*definition, true, 150.0f, true);
    ScrollPanel& panel = Make(definition);
    // The least width is 16 + 150 + 16 = 182, both when built at 100 and when set to 20 later. The
    // bar lies at 100 - 16 = 84, which is also the height left for the view.
    EXPECT_FLOAT_EQ(panel.GetWidth(), 182.0f);
    panel.SetWidth(20.0f);
    EXPECT_FLOAT_EQ(panel.GetWidth(), 182.0f);
    EXPECT_FLOAT_EQ(panel.GetHScrollBar()->GetY(), 84.0f);
    EXPECT_FLOAT_EQ(panel.GetViewHeight(), 84.0f);
}

TEST_F(ScrollPanelFixture, ComponentsThatAreNotSpritesDoNotGrowTheContent)
{
    ScrollPanel& panel = Make(Definition(50.0f));
    // The marker does not count towards the size but still becomes a child of the content. The
    // sprite reaches 300 + 20 = 320, past the view's 200, and so sets the width.
    panel.AddComponent(new Qor2::GameNode("marker"));
    Qor2::Sprite* wide = new Qor2::Sprite(300.0f, 0.0f, 20.0f, 10.0f);
    panel.AddComponent(wide);
    EXPECT_FLOAT_EQ(panel.GetContent()->GetWidth(), 320.0f);
    EXPECT_EQ(wide->GetParent(), panel.GetContent());
    EXPECT_NE(panel.GetContent()->FindChild("marker", false), nullptr);
}

} // namespace
