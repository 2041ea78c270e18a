/*
 * Tests how a switch reacts to the mouse, to keys and to code, alone as a check box or in a group
 * where checking one member unchecks the other. The fixtures build the switches from string keys
 * and hand each one a recorder, which the tests read afterwards for handler calls and sounds. A
 * click is a press and a release at the same point, and the answer of the release tells whether
 * the switch consumed it. The last tests check which frame shows for a mix of checked and pointer
 * state, and which frame counts are accepted.
 */
#include "tests/engine/gui/ButtonTestSupport.h"

#include "engine/gui/Switch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GuiTesting::kInX;
using GuiTesting::kInY;
using GuiTesting::kOutX;
using GuiTesting::kOutY;
using GuiTesting::MakeWidget;
using GuiTesting::Mouse;
using GuiTesting::Recorder;
using Qor2::Button;
using Qor2::SmartPtr;
using Qor2::Switch;

// The press has to come first, since a release that follows no press on the switch is not
// consumed. Only the answer of the release is returned.
bool ClickAt(Switch& widget, float x, float y)
{
    const auto down = Mouse(x, y, true);
    widget.OnMouseDown(&down);
    const auto up = Mouse(x, y);
    return widget.OnMouseUp(&up);
}

class SwitchGroup : public GuiTesting::NodeLeakFixture {
protected:
    // The members share group 2, written "#2" in the keys, so checking one affects the others. The
    // index picks the recorder and must be 0 to 2. The result is a bare pointer that the tests put
    // straight into a SmartPtr.
    Switch* Member(int32_t index, bool checked = false)
    {
        const GuiTesting::Keys keys = { { "groupid", "#2" }, { "checked", checked ? "true" : "false" },
            { "onsound", "ON" }, { "offsound", "OFF" }, { "soundsection", "ui" } };
        return MakeWidget<Switch>(&m_Recorders[index], 8, keys);
    }

    // The test bodies hold the switches in local variables, so the recorders outlive those
    // references.
    Recorder m_Recorders[3];
};

TEST_F(SwitchGroup, ClickMovesTheCheckAndACheckedMemberStaysChecked)
{
    SmartPtr<Switch> first = Member(0);
    SmartPtr<Switch> second = Member(1, true);
    SmartPtr<Switch> third = Member(2);
    // ClickAt calls this switch directly, so the point must lie on its new place: y 205 fits the
    // top edge moved to 200.
    third->SetY(200.0f);
    third->UpdateMatrices();
    EXPECT_EQ(second->GetGroupId(), 2);

    // The second switch started checked, so one click shows both effects: the third gains the
    // check with its press and on sounds, the second loses it without a handler call and without
    // its off sound.
    EXPECT_TRUE(ClickAt(*third, kInX, 205.0f));
    EXPECT_TRUE(third->IsChecked());
    EXPECT_FALSE(second->IsChecked());
    EXPECT_EQ(m_Recorders[2].clicks, 1);
    EXPECT_EQ(m_Recorders[2].sounds, (std::vector<std::string> { "click=-", "on=ON" }));
    EXPECT_TRUE(m_Recorders[1].sounds.empty()) << "an unchecked member stays silent";
    EXPECT_EQ(m_Recorders[1].clicks, 0);

    EXPECT_TRUE(ClickAt(*third, kInX, 205.0f)) << "still consumed";
    EXPECT_TRUE(third->IsChecked());
    EXPECT_EQ(m_Recorders[2].clicks, 1) << "no handler for a click that changes nothing";
    EXPECT_EQ(m_Recorders[2].sounds, (std::vector<std::string> { "click=-", "on=ON", "click=-" }))
        << "only the press sounds";
}

TEST_F(SwitchGroup, CheckingFromCodeIsQuietAndDestroyedMembersLeaveTheGroup)
{
    SmartPtr<Switch> first = Member(0, true);
    SmartPtr<Switch> second = Member(1);
    {
        // The inner block ends the life of the third switch, which has to take it off the global
        // list: 3 entries become 2.
        SmartPtr<Switch> third = Member(2);
        EXPECT_EQ(Qor2::g_SwitchList.Size(), 3);
    }
    EXPECT_EQ(Qor2::g_SwitchList.Size(), 2);
    // SetChecked moves the check within the group in both directions, yet no recorder may see a
    // click or a sound, unlike the same change made with the mouse.
    second->SetChecked(true);
    EXPECT_FALSE(first->IsChecked());
    first->SetChecked(true);
    EXPECT_FALSE(second->IsChecked());
    for (const Recorder& recorder : m_Recorders) {
        EXPECT_EQ(recorder.clicks, 0);
        EXPECT_TRUE(recorder.sounds.empty());
    }
}

TEST_F(SwitchGroup, DataCheckOnlyUnchecksMembersMadeBefore)
{
    // Both members ask for the check in their keys. The second is made later and unchecks the
    // first, so the last one made wins.
    SmartPtr<Switch> first = Member(0, true);
    SmartPtr<Switch> second = Member(1, true);
    EXPECT_FALSE(first->IsChecked());
    EXPECT_TRUE(second->IsChecked());
}

class CheckBox : public GuiTesting::NodeLeakFixture {
protected:
    // Declared before the switch so that it is built first and destroyed last; the switch is given
    // its address.
    Recorder m_Recorder;
    SmartPtr<Switch> m_Box
        = MakeWidget<Switch>(&m_Recorder, 8, { { "onsound", "ON" }, { "offsound", "OFF" }, { "soundsection", "ui" } });
};

TEST_F(CheckBox, TogglesOnEveryClickWithItsSounds)
{
    EXPECT_EQ(m_Box->GetGroupId(), Switch::kNoGroup);
    EXPECT_TRUE(ClickAt(*m_Box, kInX, kInY));
    EXPECT_TRUE(m_Box->IsChecked());
    EXPECT_TRUE(ClickAt(*m_Box, kInX, kInY));
    EXPECT_FALSE(m_Box->IsChecked());
    EXPECT_EQ(m_Recorder.clicks, 2);
    // Each click leaves two entries, the press and then the new state on release. The keys name no
    // click sound, which shows up as "-".
    EXPECT_EQ(m_Recorder.sounds, (std::vector<std::string> { "click=-", "on=ON", "click=-", "off=OFF" }));
}

TEST_F(CheckBox, PressOutsideThenReleaseOnItChangesNothing)
{
    const auto down = Mouse(kOutX, kOutY, true);
    // The press reaches the switch but lies outside it, so the release on it completes no click.
    // The release still moves the pointer state to over.
    EXPECT_FALSE(m_Box->OnMouseDown(&down));
    const auto up = Mouse(kInX, kInY);
    EXPECT_FALSE(m_Box->OnMouseUp(&up));
    EXPECT_FALSE(m_Box->IsChecked());
    EXPECT_EQ(m_Box->GetState(), Button::StateOver);
    EXPECT_EQ(m_Recorder.clicks, 0);
}

TEST_F(CheckBox, FireKeyRunsTheHandlerWithoutToggling)
{
    m_Box->SetFireKeys("x");
    const auto typed = GuiTesting::Key('x');
    // A typed fire key counts as one click for the handler but leaves the check alone, so code
    // that relies on the check must not expect both to go together.
    EXPECT_TRUE(m_Box->OnChar(&typed));
    EXPECT_EQ(m_Recorder.clicks, 1);
    EXPECT_FALSE(m_Box->IsChecked());
}

TEST_F(CheckBox, HitAreaCountsAsTheSwitch)
{
    // The caption covers x 200 to 280 and y 50 to 60, so (250, 55) hits it but not the switch
    // itself. The last click proves this: once the hit area is taken away, the same point is no
    // longer consumed.
    SmartPtr<Qor2::Sprite> caption = new Qor2::Sprite(200.0f, 50.0f, 80.0f, 10.0f);
    caption->UpdateMatrices();
    m_Box->SetHitArea(caption.Get());
    EXPECT_TRUE(ClickAt(*m_Box, 250.0f, 55.0f));
    EXPECT_TRUE(m_Box->IsChecked());
    m_Box->SetHitArea(nullptr);
    EXPECT_FALSE(ClickAt(*m_Box, 250.0f, 55.0f));
}

using GuiTesting::FrameCase;

class SwitchFrames : public GuiTesting::FrameFixture { };

TEST_P(SwitchFrames, CheckedFramesFollowTheUncheckedOnes)
{
    Recorder recorder;
    SmartPtr<Switch> widget = MakeWidget<Switch>(&recorder, GetParam().frames);
    // A row's state mixes the checked bit with pointer bits. SetChecked takes care of the checked
    // bit here, and the helper is given the state for the pointer part.
    widget->SetChecked((GetParam().state & Switch::StateChecked) != 0);
    GuiTesting::SetPointerState(*widget, GetParam().state);
    EXPECT_EQ(widget->GetCurrentFrame(), GetParam().expected)
        << GetParam().frames << " frames, state " << GetParam().state;
}

// With 8 frames the checked set begins at 4 and repeats the order of the first four: checked and
// over is 4 + 1 = 5, checked and disabled is 4 + 3 = 7. With 6 frames it begins at 3, and disabled
// is its third frame, 3 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(Switch, SwitchFrames,
    ::testing::Values(FrameCase { 8, Switch::StateChecked, 4 },
        FrameCase { 8, Switch::StateChecked | Button::StateOver, 5 },
        FrameCase { 8, Switch::StateChecked | Button::StateDisabled, 7 }, FrameCase { 8, Button::StateDisabled, 3 },
        FrameCase { 6, Switch::StateChecked, 3 }, FrameCase { 6, Switch::StateChecked | Button::StateOver, 4 },
        FrameCase { 6, Switch::StateChecked | Button::StateDisabled, 5 }),
    GuiTesting::FrameRowName);

TEST(SwitchFrameCounts, SixOrEightAndMore)
{
    Recorder recorder;
    SmartPtr<Switch> widget = MakeWidget<Switch>(&recorder, 8);
    // The answers differ on one and the same switch, so the argument decides and not the 8 frames
    // it was made with. 7 is refused although 6 is enough.
    EXPECT_TRUE(widget->HasEnoughFrames(6));
    EXPECT_FALSE(widget->HasEnoughFrames(7));
    EXPECT_TRUE(widget->HasEnoughFrames(8));
    EXPECT_FALSE(widget->HasEnoughFrames(4));
}

} // namespace
