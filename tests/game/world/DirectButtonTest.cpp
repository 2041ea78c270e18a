// Direct buttons: the frame of each state, presses that are not captured,
// and the hand cursor.
#include "tests/game/world/SpriteKitTestSupport.h"

#include "engine/graphics/WindowMessages.h"
#include "game/world/DirectButton.h"

namespace {

using SpriteKitTesting::SpriteKitFixture;

// Drives a DirectButton through hand-made mouse messages and checks its state flags, frame, cursor
// request and click count after each step. The fixture builds a fresh button for each test and
// hands it a pointer to its own counter, which the callback below increments, so a click is
// observed as a changed number. One parameterised test sets state flags directly and reads the
// frame. The other tests go through the mouse handlers, where the order of move, press and release
// decides the outcome.
int32_t CountClick(void* counter, void*)
{
    ++*static_cast<int*>(counter);
    return 0;
}

// A button of the 2-frame picture (10 x 10, its right column transparent)
// at (100, 50), counting its clicks.
class DirectButtonTest : public SpriteKitFixture {
protected:
    void SetUp() override
    {
        SpriteKitFixture::SetUp();
        button = new DirectButton(100.0f, 50.0f, &clicks, &CountClick, Picture("BUTTON_TWO", "restaurant_0"));
    }

    void TearDown() override
    {
        // Drops the button before the base fixture is torn down, the reverse of the order in
        // SetUp.
        button = nullptr;
        SpriteKitFixture::TearDown();
    }

    static Qor2::MouseMessageData At(float x, float y, bool held)
    {
        return Qor2::MouseMessageData(held ? Qor2::MouseMessageData::LeftButton : 0, x, y, false);
    }

    Qor2::SmartPtr<DirectButton> button;
    int clicks = 0;
};

struct StateCase {
    // Becomes the test name's suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* label;
    int32_t flags;
    int32_t frame;
};

class DirectButtonFrames : public DirectButtonTest, public ::testing::WithParamInterface<StateCase> { };

TEST_P(DirectButtonFrames, ShowTheStateWithinThePicturesFrames)
{
    // Flags missing from the case are cleared explicitly. HoveredAndPressed still expects frame 1,
    // the last of the two frames.
    for (int32_t flag : { DirectButton::StateHovered, DirectButton::StatePressed, DirectButton::StateDisabled })
        button->SetStateFlag(flag, (GetParam().flags & flag) != 0);
    EXPECT_EQ(button->GetCurrentFrame(), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(DirectButton, DirectButtonFrames,
    ::testing::Values(StateCase { "Normal", 0, 0 }, StateCase { "Hovered", DirectButton::StateHovered, 1 },
        StateCase { "Pressed", DirectButton::StatePressed, 1 },
        StateCase { "HoveredAndPressed", DirectButton::StateHovered | DirectButton::StatePressed, 1 },
        StateCase { "Disabled", DirectButton::StateDisabled, 1 },
        StateCase { "DisabledAndHovered", DirectButton::StateDisabled | DirectButton::StateHovered, 1 }),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.label); });

TEST_F(DirectButtonTest, APressMovedOutAndReleasedOutsideStillClicks)
{
    const auto hover = At(104.0f, 55.0f, false);
    const auto press = At(104.0f, 55.0f, true);
    const auto dragOut = At(200.0f, 55.0f, true);
    const auto releaseOut = At(200.0f, 55.0f, false);
    EXPECT_FALSE(button->OnMouseMove(&hover));
    EXPECT_TRUE(button->HasState(DirectButton::StateHovered));
    EXPECT_TRUE(button->GetCursorRequest().IsActive());
    EXPECT_TRUE(button->OnMouseDown(&press));
    EXPECT_TRUE(button->HasState(DirectButton::StatePressed));
    EXPECT_FALSE(button->OnMouseMove(&dragOut));
    EXPECT_TRUE(button->HasState(DirectButton::StatePressed)) << "a press is not captured, nor dropped";
    // The release lies 100 units right of the button's left edge, yet it is handled and clicks,
    // because the pressed flag outlived the drag.
    EXPECT_TRUE(button->OnMouseUp(&releaseOut));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetStateFlags(), 0);
    EXPECT_FALSE(button->GetCursorRequest().IsActive());

    // Released inside after all: the click fires and the button is left as new.
    const auto releaseIn = At(104.0f, 55.0f, false);
    button->OnMouseDown(&press);
    EXPECT_TRUE(button->OnMouseUp(&releaseIn));
    EXPECT_EQ(clicks, 2);
    // Hover is cleared along with the press, even though the pointer is still over the button.
    EXPECT_EQ(button->GetStateFlags(), 0);
}

TEST_F(DirectButtonTest, ADisabledButtonOrATransparentPixelTakesNoPress)
{
    const auto press = At(104.0f, 55.0f, true);
    const auto release = At(104.0f, 55.0f, false);
    button->SetEnabled(false);
    EXPECT_FALSE(button->OnMouseDown(&press));
    EXPECT_FALSE(button->OnMouseUp(&release));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->GetCursorRequest().IsActive()) << "no hand over a disabled button";

    // Enabled again, so that the next refusal can only come from the pixel.
    button->SetEnabled(true);
    // 109.5 - 100 = 9.5 falls in column 9, the transparent one; 108.5 below falls in column 8,
    // which is opaque.
    const auto transparent = At(109.5f, 55.0f, true);
    EXPECT_FALSE(button->IsInside(109.5f, 55.0f));
    EXPECT_FALSE(button->OnMouseDown(&transparent));
    EXPECT_TRUE(button->IsInside(108.5f, 55.0f));
}

TEST_F(DirectButtonTest, SwitchingTheInputOffDropsHoverPressAndTheCursor)
{
    const auto press = At(104.0f, 55.0f, true);
    button->OnMouseDown(&press);
    // No move came first, so the press alone must raise the cursor request. Without it the check
    // after switching off would prove nothing.
    ASSERT_TRUE(button->GetCursorRequest().IsActive());
    EXPECT_TRUE(button->IsClickable());
    button->SetClickable(false);
    EXPECT_FALSE(button->IsClickable());
    EXPECT_EQ(button->GetStateFlags(), 0);
    EXPECT_FALSE(button->GetCursorRequest().IsActive());
    EXPECT_EQ(button->GetCurrentFrame(), 0);
}

} // namespace
