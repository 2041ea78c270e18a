/*
 * Raises SIGTERM in its own process and checks that taking the stop request also clears it.
 */
#include "platform/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(StopSignals, TerminationSignalBecomesOneStopRequest)
{
    Qor2::Platform::InstallStopSignalHandlers();
    EXPECT_FALSE(Qor2::Platform::TakeStopRequest());
    // The handlers must already be installed, since the default action ends the process.
    std::raise(SIGTERM);
    EXPECT_TRUE(Qor2::Platform::TakeStopRequest());
    EXPECT_FALSE(Qor2::Platform::TakeStopRequest());
}

} // namespace
