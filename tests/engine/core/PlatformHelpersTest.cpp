/*
 * Checks that message boxes reach the handler the test environment records from, and that both log
 * functions write to the installed sink.
 */
#include "engine/core/PlatformHelpers.h"

#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(PlatformHelpers, MessageBoxGoesToTheInstalledHandler)
{
    TestSupport::ClearShownMessageBoxes();
    EXPECT_EQ(Qor2::ShowMessageBox("Type not found: X", "Warning"), Qor2::MESSAGEBOX_OK);
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].caption, "Warning");
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].text, "Type not found: X");
}

TEST(PlatformHelpers, LogOutputAndDebugPrintf)
{
    std::string log;
    auto previous = Qor2::Platform::SetLogSink([&](const std::string& text) { log += text; });
    Qor2::LogOutput("", "only text");
    Qor2::LogOutput("head", "body");
    Qor2::DebugPrintf("%s=%d\n", "x", 5);
    Qor2::DebugPrintf("%s", std::string(5000, 'a').c_str()); // cut to the buffer, never overrun
    Qor2::Platform::SetLogSink(previous);
    // The first three calls log 9 + 10 + 4 = 23 bytes, so 28 bytes reach five letters into the
    // long text, which is cut to 1023.
    EXPECT_EQ(log.substr(0, 28), "only texthead\n\tbodyx=5\n" + std::string(5, 'a'));
    EXPECT_EQ(log.size(), 23u + 1023u);
}
