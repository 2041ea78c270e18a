/*
 * Asks the game object directly whether it would run a manifest element that carries a single
 * attribute. The table pairs each of the three build marks with an empty text, "false", "true" and
 * "1", and adds one key that is no mark.
 */
#include "game/app/BrunchleyHardwareMain.h"

#include "engine/core/PropertyTree.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

struct MarkCase {
    const char* name;
    const char* key;
    const char* text;
    bool enabled;
};

class CommandMarks : public ::testing::TestWithParam<MarkCase> { };

// Any text but "false" marks a manifest element for debug, development or
// editor builds, and the game skips it; an empty text marks nothing.
TEST_P(CommandMarks, DecideWhetherTheGameRunsTheElement)
{
    const MarkCase& mark = GetParam();
    Qor2::PropertyNode element("Command", "Command");
    element.Add(boost::make_shared<Qor2::PropertyValue>(mark.key, std::string(mark.text)));
    // The game is constructed but not started, because the answer depends on the element alone.
    BrunchleyHardwareMain game(BrunchleyHardwareMain::kPropertiesPath);
    EXPECT_EQ(game.IsCommandEnabled(element), mark.enabled) << mark.key << "=\"" << mark.text << "\"";
}

// "1" disables an element just as "true" does, so the decision does not wait for one particular
// word. The last case shows that an unrelated key leaves the element enabled even with the text
// "true".
INSTANTIATE_TEST_SUITE_P(BrunchleyHardwareMain, CommandMarks,
    ::testing::Values(MarkCase { "DebugEmpty", "onlydebug", "", true },
        MarkCase { "DebugFalse", "onlydebug", "false", true }, MarkCase { "DebugTrue", "onlydebug", "true", false },
        MarkCase { "DebugOne", "onlydebug", "1", false }, MarkCase { "DevEmpty", "onlydev", "", true },
        MarkCase { "DevFalse", "onlydev", "false", true }, MarkCase { "DevTrue", "onlydev", "true", false },
        MarkCase { "DevOne", "onlydev", "1", false }, MarkCase { "EditorEmpty", "onlyeditor", "", true },
        MarkCase { "EditorFalse", "onlyeditor", "false", true }, MarkCase { "EditorTrue", "onlyeditor", "true", false },
        MarkCase { "EditorOne", "onlyeditor", "1", false }, MarkCase { "OtherKey", "onlyrelease", "true", true }),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

} // namespace
