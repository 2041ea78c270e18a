/*
 * Drives a label from scripts and checks its text methods, their argument errors and the text key
 * of an animation step. The fixture builds on the scripted sprite tests: it adds a global text,
 * then puts one label into the scene tree and exposes it to scripts as title. Run returns an empty
 * string when a script succeeds and the error message otherwise, so the tests compare with "" or
 * search for a fragment.
 */
#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "tests/engine/gui/LabelTestSupport.h"
#include "tests/engine/scene/SpriteScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Qor2::Label;

class LabelScripts : public SceneTesting::ScriptedSprites {
protected:
    void SetUp() override
    {
        ScriptedSprites::SetUp();
        auto command = boost::make_shared<Qor2::PropertyNode>("", "Command");
        command->AddValue(new Qor2::PropertyValue("name", "basicproperties", true));
        g_Application->ExecuteCommand(command);
        ASSERT_TRUE(g_Application->GetBasicProperties());
        // The doubled backslash stores a backslash and an n, not a line break. The label turns the
        // pair into a break, which is why setTextID ends up with two lines.
        g_Application->GetBasicProperties()->Store(
            boost::make_shared<Qor2::PropertyValue>("TEXT_GREETING", "String", "good\\nmorning"));
        label = new Label(0.0f, 0.0f, 0.0f, 0.0f, Qor2::LABEL_WRAP_AUTOWIDTH, LabelTesting::MakeGridFont());
        label->SetName("title");
        root->AddChild(label);
        Expose("title", label);
    }

    Label* label = nullptr;
};

TEST_F(LabelScripts, ScriptsReadAndSetTheText)
{
    EXPECT_EQ(Run(R"(
        assert(getmetatable(title) == getmetatable(gameTree:child("title")))
        assert(title:text() == "")
        title:setText("ab")
        assert(title:text() == "ab")
        title:setText(42)
        assert(title:text() == "42")
        assert(title:x() == 0, "the sprite's and node's methods stay")
    )"),
        "");
    // The number 42 arrives as two characters, each 10 wide in the grid font, hence the width of
    // 20.
    EXPECT_EQ(label->GetText().GetString(), "42");
    EXPECT_FLOAT_EQ(label->GetWidth(), 20.0f);
    EXPECT_EQ(Run("title:setTextID('TEXT_GREETING')"), "");
    EXPECT_EQ(label->GetLines().lines.Size(), 2) << "the global text's line break";
}

TEST_F(LabelScripts, WrongArgumentsRaiseScriptErrors)
{
    struct Case {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        // Called as functions: a method call would count self out.
        { "title.text(title, 1)", "bad argument #2 to 'text' (too many arguments)" },
        { "title.setText(title, 'a', 'b')", "bad argument #3 to 'setText' (too many arguments)" },
        { "title:setText()", "string expected" },
        { "title:setText({})", "string expected" },
        { "title:setTextID('A', 1)", "too many arguments" },
        { "title.setText({}, 'a')", "not a C++ object" },
    };
    for (const Case& c : cases) {
        const std::string error = Run(c.code);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << ": [" << error << "]";
    }
    // None of the failing calls changed the text, not even setText(title, 'a', 'b'), whose first
    // text alone would be valid: the extra argument is noticed before the label is touched.
    EXPECT_EQ(label->GetText().GetString(), "");
}

// The "text" key of an animation table sets the text when its step starts.
TEST_F(LabelScripts, AnAnimationStepSetsTheText)
{
    ASSERT_EQ(Run("title:beginAnimation()"), "");
    ASSERT_EQ(Run("title:addSequentialAnimation(nil, {x = 10, duration = 100})"), "");
    ASSERT_EQ(Run("title:addSequentialAnimation(nil, {text = 'done', duration = 0})"), "");
    // Time 50 lies inside the first step of 100. The 180 added by the later frames pass its end,
    // so the second step starts and sets its text although its own duration is 0.
    Frame(50);
    EXPECT_EQ(label->GetText().GetString(), "") << "waits for the step before";
    Frames(3, 60);
    EXPECT_EQ(label->GetText().GetString(), "done");
}

} // namespace
