/*
 * Checks how a slider turns mouse positions, steps and set values into a value and a knob
 * position. Make builds the slider and hooks CountChange to it; Down, Move and Up send input in
 * screen coordinates, and the first two refresh the matrices afterwards. Holder gives the knob's
 * place in the slider's own coordinates, so with the slider at x = 50 a screen x of 150 is 100
 * there. m_Changes counts the callbacks.
 */
#include "tests/engine/gui/ButtonTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GuiTesting::Keys;
using GuiTesting::Mouse;
using Qor2::Button;
using Qor2::Slider;
using Qor2::SmartPtr;

int32_t CountChange(void* target, void*)
{
    // The target is the address of m_Changes given to SetMethod, so the cast must match that
    // member's type.
    ++*static_cast<int32_t*>(target);
    return 0;
}

void AddButtonNode(Qor2::PropertyNode& parent, const std::string& name, float width, float height)
{
    const auto node = parent.AddNode(name, "Button");
    node->AddValue(new Qor2::PropertyValue("width", std::to_string(width), true));
    node->AddValue(new Qor2::PropertyValue("height", std::to_string(height), true));
}

// A slider made by the object factory, 200 x 20 at (50, 100) with a 20 x 20
// knob unless the keys say otherwise.
class SliderFixture : public GuiTesting::NodeLeakFixture {
protected:
    void SetUp() override
    {
        g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
        g_Application->CreateObjectFactory();
    }
    void TearDown() override
    {
        m_Slider = nullptr;
        g_Application.reset();
    }

    Slider* Make(Keys keys = {}, bool knob = true, bool steps = false)
    {
        // The defaults go in front, so a test's own keys follow them in the definition.
        keys.insert(keys.begin(), { { "x", "50" }, { "y", "100" }, { "width", "200" }, { "height", "20" } });
        auto definition = SceneTesting::MakeDefinition("Slider", keys);
        if (knob)
            AddButtonNode(*definition, "button", 20.0f, 20.0f);
        if (steps) {
            AddButtonNode(*definition, "incbutton", 16.0f, 12.0f);
            AddButtonNode(*definition, "decbutton", 14.0f, 12.0f);
        }
        m_Slider = dynamic_cast<Slider*>(g_Application->GetObjectFactory()->Create(definition));
        EXPECT_NE(m_Slider.Get(), nullptr);
        // Attached after creation, so calls made while building are not counted. m_Changes is not
        // reset here and runs on when a test makes a second slider.
        m_Slider->SetMethod(&m_Changes, CountChange);
        UpdateTree();
        return m_Slider.Get();
    }

    // Brings the slider's matrices up to date before those of the knob inside it. A test that
    // moves the knob without Down or Move calls this itself before it reads the knob's screen
    // position.
    void UpdateTree()
    {
        m_Slider->UpdateMatrices();
        m_Slider->GetKnobHolder();
        if (m_Slider->GetKnob())
            m_Slider->GetKnob()->UpdateMatrices();
    }

    bool Down(float x, float y)
    {
        const auto data = Mouse(x, y, true);
        const bool consumed = m_Slider->OnMouseDown(&data);
        UpdateTree();
        return consumed;
    }
    bool Move(float x, float y)
    {
        const auto data = Mouse(x, y, true);
        const bool consumed = m_Slider->OnMouseMove(&data);
        UpdateTree();
        return consumed;
    }
    bool Up(float x, float y)
    {
        const auto data = Mouse(x, y);
        return m_Slider->OnMouseUp(&data);
    }

    Qor2::Point_t<float> Holder() const { return m_Slider->GetKnobHolder()->GetPosition(); }

    SmartPtr<Slider> m_Slider;
    int32_t m_Changes = 0;
};

TEST_F(SliderFixture, TrackComesFromTheSizesAndTheValuePlacesTheKnob)
{
    Make();
    // The ends lie half a knob in from the edges, at 20 / 2 = 10 and 200 - 10 = 190, so a value of
    // 0.5 gives 10 + 0.5 x 180 = 100.
    EXPECT_FLOAT_EQ(m_Slider->GetMinPos().x, 10.0f);
    EXPECT_FLOAT_EQ(m_Slider->GetMinPos().y, 10.0f);
    EXPECT_FLOAT_EQ(m_Slider->GetMaxPos().x, 190.0f);
    EXPECT_FLOAT_EQ(m_Slider->GetMaxPos().y, 10.0f);
    m_Slider->SetValue(0.5f);
    m_Slider->UpdateKnob();
    EXPECT_FLOAT_EQ(Holder().x, 100.0f);
    EXPECT_FLOAT_EQ(Holder().y, 10.0f);
    EXPECT_FALSE(m_Slider->GetKnob()->IsClickable()) << "the knob takes no input of its own";
    EXPECT_EQ(m_Slider->GetKnob()->GetParent(), m_Slider->GetKnobHolder());

    Make({ { "vertical", "true" } });
    // A vertical track runs down the middle of the width, 200 / 2 = 100. In a height of 20 its
    // ends are 10 and 20 - 10 = 10, so it has no length.
    EXPECT_FLOAT_EQ(m_Slider->GetMinPos().x, 100.0f);
    EXPECT_FLOAT_EQ(m_Slider->GetMinPos().y, 10.0f);
    EXPECT_FLOAT_EQ(m_Slider->GetMaxPos().y, 10.0f) << "a 20-high track for a 20-high knob";
}

TEST_F(SliderFixture, PressesAndDragsProjectOntoTheTrackAndReleasesStayQuiet)
{
    Make();
    // Screen x 249 is 199 in the slider, past the track's end at 190, so the value is held at 1.
    EXPECT_TRUE(Down(249.0f, 110.0f)) << "the far right of the slider";
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 1.0f);
    EXPECT_TRUE(m_Slider->GetKnob()->HasState(Button::StatePressed));
    // The value stays 1, yet this move still reports. Its false result does not mean that it was
    // ignored.
    EXPECT_FALSE(Move(400.0f, 300.0f));
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 1.0f) << "beyond the end the knob stays at the end";
    EXPECT_FLOAT_EQ(Holder().x, 190.0f);
    EXPECT_FALSE(Up(400.0f, 300.0f));
    EXPECT_EQ(m_Changes, 2) << "the press and the move report, the release does not";
    EXPECT_FALSE(m_Slider->GetKnob()->HasState(Button::StatePressed));

    // The local point (100, 19) projects onto the track at (100, 10), which gives (100 - 10) / 180
    // = 0.5.
    EXPECT_TRUE(Down(150.0f, 119.0f)) << "below the track, at its middle";
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.5f);
    Up(150.0f, 119.0f);
    EXPECT_FALSE(Down(150.0f, 200.0f)) << "outside the slider and the knob";
}

TEST_F(SliderFixture, KnobKeepsThePointWhereItWasGrabbed)
{
    // A range of 180 over a track 180 long makes one unit one pixel.
    Make({ { "minvalue", "0" }, { "maxvalue", "180" } });
    m_Slider->SetValue(90.0f);
    m_Slider->UpdateKnob();
    UpdateTree();
    const float knobX = m_Slider->GetKnob()->GetScreenX();
    // The knob's left edge is at screen x 140 and its middle at 150. The press at 155 is 5 off the
    // middle and would read 95 if that offset were not kept. Moving on by 30 gives 90 + 30 = 120.
    EXPECT_TRUE(Down(knobX + 15.0f, 115.0f));
    EXPECT_NEAR(m_Slider->GetValue(), 90.0f, 0.01f) << "grabbing does not jump";
    Move(knobX + 45.0f, 115.0f);
    EXPECT_NEAR(m_Slider->GetValue(), 120.0f, 0.01f);
}

TEST_F(SliderFixture, StepButtonsMoveByATenthAndStopAtTheEnds)
{
    Make({ { "minvalue", "0" }, { "maxvalue", "100" } }, true, true);
    Button* increment = m_Slider->GetIncButton();
    ASSERT_NE(increment, nullptr);
    // A tenth of the range is 10, so ten steps reach 100. The last two change nothing but still
    // call back, hence the count of 12.
    for (int i = 0; i < 12; ++i)
        increment->InvokeIfSet(increment);
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 100.0f);
    EXPECT_EQ(m_Changes, 12);
    m_Slider->SetValue(95.0f);
    // Steps are cut at the ends: 95 goes to 100, not 105, and 3 goes to 0, not -7. The knob
    // follows without a call to UpdateKnob.
    Slider::Increment(m_Slider.Get(), nullptr);
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 100.0f);
    m_Slider->SetValue(3.0f);
    m_Slider->GetDecButton()->InvokeIfSet(nullptr);
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(Holder().x, 10.0f);

    EXPECT_FLOAT_EQ(increment->GetX(), 200.0f);
    EXPECT_EQ(increment->GetAnchor().kind, Qor2::ANCHOR_LEFT);
    EXPECT_FLOAT_EQ(m_Slider->GetDecButton()->GetX(), 0.0f);
    EXPECT_EQ(m_Slider->GetDecButton()->GetAnchor().kind, Qor2::ANCHOR_RIGHT);
    // The step buttons stand outside the slider's own width: 14 + 200 + 16 = 230. They are lower
    // than the slider, so the height stays 20.
    EXPECT_FLOAT_EQ(m_Slider->GetTotalWidth(), 230.0f);
    EXPECT_FLOAT_EQ(m_Slider->GetTotalHeight(), 20.0f);
}

TEST_F(SliderFixture, DisabledSliderIgnoresTheMouseButAReleaseStillLetsGo)
{
    Make({ { "enabled", "false" } }, true, true);
    EXPECT_FALSE(m_Slider->GetKnob()->IsEnabled()) << "parts made after the key take its state";
    EXPECT_FALSE(m_Slider->GetIncButton()->IsEnabled());
    // Set by hand, since a disabled slider takes no press. The release must clear it all the same,
    // or a knob held while the slider is disabled would stay pressed.
    m_Slider->GetKnob()->SetStateFlag(Button::StatePressed, true);
    EXPECT_FALSE(Down(150.0f, 110.0f));
    EXPECT_FALSE(Move(200.0f, 110.0f));
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.0f);
    Up(200.0f, 110.0f);
    EXPECT_FALSE(m_Slider->GetKnob()->HasState(Button::StatePressed));
    EXPECT_EQ(m_Changes, 0);
    m_Slider->SetEnabled(true);
    EXPECT_TRUE(m_Slider->GetIncButton()->IsEnabled());
}

TEST_F(SliderFixture, OddRangesAndTracksStayOnTheTrack)
{
    Make({ { "minvalue", "1" }, { "maxvalue", "0" } });
    // The share is measured from minvalue: (1 - 1) / (0 - 1) = 0, the start of the track.
    m_Slider->SetValue(1.0f);
    m_Slider->UpdateKnob();
    EXPECT_FLOAT_EQ(Holder().x, 10.0f) << "a reversed range has its minimum value at the left";

    // Here the share would divide by 0.5 - 0.5 = 0, so the knob must come to rest without that
    // division.
    Make({ { "minvalue", "0.5" }, { "maxvalue", "0.5" } });
    m_Slider->SetValue(3.0f);
    m_Slider->UpdateKnob();
    EXPECT_FLOAT_EQ(Holder().x, 10.0f) << "an empty range rests at the start";

    // Both ends are at (40, 10), so projecting the press would divide by a length of zero; hence
    // the check for NaN below.
    Make({ { "minx", "40" }, { "miny", "10" }, { "maxx", "40" }, { "maxy", "10" }, { "minvalue", "2" } });
    EXPECT_TRUE(Down(150.0f, 110.0f));
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 2.0f) << "a track without length holds the minimum";
    EXPECT_FALSE(std::isnan(Holder().x));
}

TEST_F(SliderFixture, SliderWithoutKnobTakesNoInput)
{
    Make({}, false);
    EXPECT_EQ(m_Slider->GetKnob(), nullptr);
    // The point lies inside the slider, so it is the lack of a knob that makes the press pass on.
    EXPECT_FALSE(Down(150.0f, 110.0f));
    EXPECT_FALSE(Move(150.0f, 110.0f));
    EXPECT_FALSE(Up(150.0f, 110.0f));
    EXPECT_EQ(m_Changes, 0);
}

} // namespace
