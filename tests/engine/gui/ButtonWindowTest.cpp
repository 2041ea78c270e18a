/*
 * Pushes SDL mouse and key events into a game window and checks that they reach a button in its
 * node tree as hover, cursor request and click. A frame has to run between pushing an event and
 * checking its effect.
 */
#include "tests/engine/graphics/InputTestSupport.h"
#include "tests/engine/gui/ButtonTestSupport.h"

#include "engine/graphics/GameWindow.h"

namespace {

using GuiTesting::Recorder;
using Qor2::Button;
using Qor2::SmartPtr;

// A button in the handler's tree driven by the window's own events.
class ButtonInWindow : public InputTesting::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        m_Button = GuiTesting::MakeWidget<Button>(&m_Recorder, 4, { { "firekey", "#d" } });
        m_Root->AddChild(m_Button);
        // MakeWidget worked out the matrices before the button had a parent, so they are updated
        // again.
        m_Button->UpdateMatrices();
    }

    Recorder m_Recorder;
    Button* m_Button = nullptr;
};

TEST_F(ButtonInWindow, HoverAsksForTheHandAndAClickReachesTheHandler)
{
    PushMotion(105, 55);
    Frame();
    EXPECT_EQ(m_Button->GetCurrentFrame(), 1);
    EXPECT_EQ(m_Window->GetCursorRequests(Button::kCursorId).Size(), 1);

    Click(105, 55);
    Frame();
    EXPECT_EQ(m_Recorder.clicks, 1);

    // No mouse move follows, so the hover must end without one.
    m_Button->SetVisible(false);
    Frame();
    EXPECT_EQ(m_Window->GetCursorRequests(Button::kCursorId).Size(), 0) << "a hidden button lets go of the hand";
    EXPECT_EQ(m_Button->GetState(), 0);
}

TEST_F(ButtonInWindow, EnterKeyClicksOnce)
{
    // The fire key #d is character 13, the Return key.
    PushKey(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
    PushKey(false, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frame();
    EXPECT_EQ(m_Recorder.clicks, 1);
}

} // namespace
