/*
 * Builds animations from Lua on buttons in a scripted sprite scene, then steps the frames by hand.
 * The checks between the frames show when an enabled step takes effect, on the animated button
 * itself and on another one named as its client.
 */
#include "tests/engine/scene/SpriteScriptTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/gui/Button.h"

#include <gtest/gtest.h>

namespace {

using Qor2::Button;

class ButtonAnimation : public SceneTesting::ScriptedSprites {
protected:
    Button* AddButton(const char* name)
    {
        auto* button = new Button(SceneTesting::MakeDefinition("Button", { { "name", name } }));
        root->AddChild(button);
        Expose(name, button);
        return button;
    }
};

TEST_F(ButtonAnimation, EnabledStepTurnsTheButtonOrItsClientOffInTurn)
{
    Button* ok = AddButton("ok");
    Button* other = AddButton("other");
    ASSERT_EQ(Run(R"(
        ok:beginAnimation()
        ok:addSequentialAnimation(nil, {duration = 200, x = 40})
        ok:addSequentialAnimation(nil, {enabled = false})
        ok:addSequentialAnimation(nil, {enabled = 0, client = other})
    )"),
        "");
    // The move lasts 200, so at 100 the steps queued behind it have not run yet.
    Frame(100);
    EXPECT_TRUE(ok->IsEnabled()) << "the move comes first";
    // Turned off by hand, so that the later true can come only from the client step.
    other->SetEnabled(false);
    Frames(3, 100);
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_TRUE(other->IsEnabled()) << "any value but false and nil turns the client on";
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

} // namespace
