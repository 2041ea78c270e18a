/*
 * Feeds mouse and key messages straight to a button's handlers, without a window, and checks the
 * state bits, the shown frame, the clicks and the sounds that follow. The button reports to a
 * Recorder: the click function counts there and the overridden PlaySound writes down names. A
 * table of frame cases covers the way from state to picture, and a counting subclass shows when
 * the display is refreshed.
 */
#include "tests/engine/gui/ButtonTestSupport.h"

#include "engine/graphics/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using GuiTesting::Key;
using GuiTesting::kInX;
using GuiTesting::kInY;
using GuiTesting::kOutX;
using GuiTesting::kOutY;
using GuiTesting::MakeWidget;
using GuiTesting::Mouse;
using GuiTesting::Recorder;
using Qor2::Button;
using Qor2::SmartPtr;

class ButtonInput : public GuiTesting::NodeLeakFixture {
protected:
    bool Move(float x, float y, bool held = false)
    {
        const auto data = Mouse(x, y, held);
        return m_Button->OnMouseMove(&data);
    }
    bool Down(float x, float y)
    {
        const auto data = Mouse(x, y, true);
        return m_Button->OnMouseDown(&data);
    }
    bool Up(float x, float y)
    {
        const auto data = Mouse(x, y);
        return m_Button->OnMouseUp(&data);
    }

    Recorder m_Recorder;
    // Declared after the recorder, whose address it is given: members go in reverse order, so the
    // button is let go first. The leak check in the base class destructor runs after both.
    SmartPtr<Button> m_Button = MakeWidget<Button>(&m_Recorder, 4,
        { { "clicksound", "CLICK" }, { "oversound", "OVER" }, { "disabledsound", "NOPE" }, { "soundsection", "ui" } });
};

TEST_F(ButtonInput, PressDragOutAndBackThenReleaseClicksOnce)
{
    EXPECT_FALSE(Move(kInX, kInY)) << "moves are never consumed";
    EXPECT_EQ(m_Button->GetCurrentFrame(), 1);
    EXPECT_TRUE(Down(kInX, kInY));
    EXPECT_EQ(m_Button->GetCurrentFrame(), 2);
    // Leaving with the mouse button held keeps the press. Pressed without over shows frame 1, and
    // coming back restores over and with it frame 2.
    EXPECT_FALSE(Move(kOutX, kOutY, true));
    EXPECT_EQ(m_Button->GetCurrentFrame(), 1) << "pressed, pointer outside";
    EXPECT_FALSE(Move(kInX, kInY, true));
    EXPECT_EQ(m_Button->GetCurrentFrame(), 2);
    EXPECT_TRUE(Up(kInX, kInY));
    EXPECT_EQ(m_Recorder.clicks, 1);
    EXPECT_EQ(m_Recorder.lastSender, static_cast<void*>(m_Button.Get()));
    EXPECT_EQ(m_Button->GetState(), 0) << "normal look right after a click";
    EXPECT_EQ(m_Button->GetCurrentFrame(), 0);
    // The click sound stands between the two hover sounds, so it belongs to the press and not to
    // the release. The second hover sound comes from dragging back in.
    EXPECT_EQ(m_Recorder.sounds, (std::vector<std::string> { "over=OVER", "click=CLICK", "over=OVER" }));
}

TEST_F(ButtonInput, ReleaseOutsideDoesNotClickAndClearsTheState)
{
    EXPECT_TRUE(Down(kInX, kInY));
    EXPECT_FALSE(Up(kOutX, kOutY));
    EXPECT_EQ(m_Recorder.clicks, 0);
    EXPECT_EQ(m_Button->GetState(), 0);
    EXPECT_FALSE(Down(kOutX, kOutY)) << "a press outside is not the button's";
    // The release outside has already ended the press, so this one has nothing to complete. It
    // still updates the hover, which is why the over bit is set afterwards.
    EXPECT_FALSE(Up(kInX, kInY)) << "a release without a press does not click";
    EXPECT_EQ(m_Recorder.clicks, 0);
    EXPECT_EQ(m_Button->GetState(), Button::StateOver);
}

TEST_F(ButtonInput, DragStartedElsewhereDoesNotLightTheButton)
{
    // The mouse button is held but was not pressed on this button, so entering sets no over bit
    // and asks for no sound.
    EXPECT_FALSE(Move(kInX, kInY, true));
    EXPECT_EQ(m_Button->GetState(), 0);
    EXPECT_TRUE(m_Recorder.sounds.empty());
}

TEST_F(ButtonInput, DisabledButtonLetsThePressThroughAndIgnoresFireKeys)
{
    m_Button->SetFireKeys("y");
    m_Button->SetEnabled(false);
    EXPECT_EQ(m_Button->GetCurrentFrame(), 3);
    EXPECT_FALSE(Move(kInX, kInY));
    EXPECT_FALSE(Down(kInX, kInY));
    EXPECT_FALSE(Up(kInX, kInY));
    const auto y = Key('y');
    EXPECT_FALSE(m_Button->OnKeyDown(&y));
    EXPECT_FALSE(m_Button->OnChar(&y));
    EXPECT_EQ(m_Recorder.clicks, 0);
    EXPECT_EQ(m_Recorder.sounds, (std::vector<std::string> { "disabled=NOPE" })) << "no hover sound while disabled";
    EXPECT_EQ(m_Button->GetCurrentFrame(), 3);
    EXPECT_FALSE(m_Button->GetCursorRequest().IsActive());
}

TEST_F(ButtonInput, WithoutSoundSectionNothingPlays)
{
    // The sound names stay stored while the section is empty; they just resolve to nothing. With
    // the section back, "over" gives its name again below.
    m_Button->SetSoundSection("");
    EXPECT_EQ(m_Button->GetSoundName("click"), "");
    m_Button->SetSoundSection("ui");
    m_Button->SetSound("click", "");
    EXPECT_EQ(m_Button->GetSoundName("click"), "") << "an empty name drops the sound";
    EXPECT_EQ(m_Button->GetSoundName("over"), "OVER");
}

TEST_F(ButtonInput, TurningInputOffDropsTheHoverAndTheHandCursor)
{
    Move(kInX, kInY);
    EXPECT_TRUE(m_Button->GetCursorRequest().IsActive());
    // No further mouse move follows, so the call itself has to clear the hover, the frame and the
    // cursor request.
    m_Button->SetClickable(false);
    EXPECT_EQ(m_Button->GetState(), 0);
    EXPECT_EQ(m_Button->GetCurrentFrame(), 0);
    EXPECT_FALSE(m_Button->GetCursorRequest().IsActive());
}

using GuiTesting::FrameCase;

class ButtonFrames : public GuiTesting::FrameFixture { };

TEST_P(ButtonFrames, StateShowsItsFrameWithinThePicture)
{
    Recorder recorder;
    SmartPtr<Button> button = MakeWidget<Button>(&recorder, GetParam().frames);
    GuiTesting::SetPointerState(*button, GetParam().state);
    EXPECT_EQ(button->GetCurrentFrame(), GetParam().expected)
        << GetParam().frames << " frames, state " << GetParam().state;
}

// With four frames, over or pressed alone shows 1, both together 2, and disabled wins over hover
// with 3. Shorter pictures stop at their last frame: disabled gives 2 of three frames, and a
// single frame stays at 0.
INSTANTIATE_TEST_SUITE_P(Button, ButtonFrames,
    ::testing::Values(FrameCase { 4, 0, 0 }, FrameCase { 4, Button::StateOver, 1 },
        FrameCase { 4, Button::StatePressed, 1 }, FrameCase { 4, Button::StatePressed | Button::StateOver, 2 },
        FrameCase { 4, Button::StateDisabled | Button::StateOver, 3 }, FrameCase { 3, Button::StateDisabled, 2 },
        FrameCase { 1, Button::StatePressed | Button::StateOver, 0 }, FrameCase { 1, Button::StateDisabled, 0 }),
    GuiTesting::FrameRowName);

// Counts the state displays.
class CountingButton : public Button {
public:
    // While the Button base is being constructed, virtual calls cannot reach the override below,
    // so the count covers updates after construction.
    CountingButton()
        : Button(0.0f, 0.0f, nullptr, nullptr, SceneTesting::MakeFramesImage(4, 20, 10))
    {
    }
    void UpdateState() override
    {
        ++updates;
        Button::UpdateState();
    }
    int32_t updates = 0;
};

TEST_F(ButtonInput, OnlyRealChangesUpdateTheState)
{
    SmartPtr<CountingButton> button = new CountingButton();
    // Both calls ask for what a new button already is, so they must not cause an update.
    button->SetStateFlag(Button::StateOver, false);
    button->SetEnabled(true);
    EXPECT_EQ(button->updates, 0);
    button->SetStateFlag(Button::StateOver, true);
    button->SetStateFlag(Button::StateOver, true);
    EXPECT_EQ(button->updates, 1);
    button->SetResourceImage(button->GetResourceImage());
    EXPECT_EQ(button->updates, 1) << "the same picture again changes nothing";
}

TEST_F(ButtonInput, FireKeysAreLowerCasedAndHexEntriesGiveCharacters)
{
    // Commas separate the entries, blanks around them are dropped and the empty one between two
    // commas is skipped, which leaves four. #d is read as hexadecimal, 0xd = 13, while #zz is kept
    // as an entry with character 0.
    m_Button->SetFireKeys(" y , N , #d ,, #zz");
    const auto& keys = m_Button->GetFireKeys();
    ASSERT_EQ(keys.Size(), 4);
    EXPECT_EQ(keys[0].GetText().GetString(), "y");
    EXPECT_EQ(keys[1].GetText().GetString(), "n");
    EXPECT_EQ(keys[2].GetCharacter(), 13);
    EXPECT_EQ(keys[3].GetCharacter(), 0) << "an unreadable entry";
    for (const auto& key : keys)
        EXPECT_EQ(key.GetKeyCode(), 0);
    // This stroke carries character 0, just like the unreadable fourth key, so a plain comparison
    // would match the two. The lookup has to rule that out.
    const auto nothing = Key(0);
    EXPECT_EQ(m_Button->FindFireKey(nothing), nullptr) << "the empty fire key answers to nothing";
}

TEST_F(ButtonInput, LetterFireKeyClicksOncePerStroke)
{
    m_Button->SetFireKeys("y");
    // The stroke arrives as upper-case Y and the typed character as lower-case y; both must find
    // the same fire key.
    const auto down = Key('Y');
    EXPECT_TRUE(m_Button->OnKeyDown(&down));
    EXPECT_EQ(m_Button->GetCurrentFrame(), 1) << "pressed at key down";
    const auto typed = Key('y');
    EXPECT_TRUE(m_Button->OnChar(&typed));
    EXPECT_EQ(m_Recorder.clicks, 1);
    EXPECT_EQ(m_Button->GetCurrentFrame(), 0);
    EXPECT_TRUE(m_Button->OnKeyUp(&down)) << "the key-up still belongs to the button";
    EXPECT_EQ(m_Recorder.clicks, 1) << "one stroke, one click";

    // This time no OnChar comes in between, so the click is still owed when the key goes up. In
    // the stroke before, the typed character had already used it up.
    EXPECT_TRUE(m_Button->OnKeyDown(&down));
    EXPECT_TRUE(m_Button->OnKeyUp(&down));
    EXPECT_EQ(m_Recorder.clicks, 2) << "a stroke without a typed character clicks on its key-up";
    EXPECT_TRUE(m_Recorder.sounds.empty()) << "keys play no sound";
}

TEST_F(ButtonInput, ControlCharactersClickWithoutKeyDownAndSpecialKeysNever)
{
    m_Button->SetFireKeys("#d, #1b");
    const auto enterDown = Key(13, Qor2::KEY_ENTER);
    EXPECT_FALSE(m_Button->OnKeyDown(&enterDown)) << "a special key's down has a key code";
    // These have key code 0, unlike the key down above, and click without a press before them:
    // three messages, three clicks.
    const auto enter = Key(13);
    const auto escape = Key(27);
    EXPECT_TRUE(m_Button->OnChar(&enter));
    EXPECT_TRUE(m_Button->OnChar(&escape));
    EXPECT_TRUE(m_Button->OnChar(&enter));
    EXPECT_EQ(m_Recorder.clicks, 3);
    const auto other = Key('x');
    EXPECT_FALSE(m_Button->OnChar(&other));
}

} // namespace
