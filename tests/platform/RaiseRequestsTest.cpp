/*
 * Plays both the listening instance and a later one in a single process: a request sent to the
 * socket path must reach the listener, and must fail once it stops.
 */
#include "platform/RaiseRequests.h"

#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(RaiseRequests, ALaterInstanceReachesTheListeningOne)
{
    const std::string path = Qor2::Platform::JoinPath(TestSupport::MakeTempFolder("raise"), "game.raise");
    EXPECT_FALSE(Qor2::Platform::SendRaiseRequest(path)) << "nobody listens yet";

    // What a crashed run left behind does not stop the next one.
    TestSupport::WriteTextFile(path, "stale");
    ASSERT_TRUE(Qor2::Platform::ListenForRaiseRequests(path));
    // Listening alone must not count as a request.
    EXPECT_FALSE(Qor2::Platform::TakeRaiseRequest());
    EXPECT_TRUE(Qor2::Platform::SendRaiseRequest(path));
    // The second send comes before the first is taken. Requests do not add up: one take clears
    // both.
    EXPECT_TRUE(Qor2::Platform::SendRaiseRequest(path));
    EXPECT_TRUE(Qor2::Platform::TakeRaiseRequest());
    EXPECT_FALSE(Qor2::Platform::TakeRaiseRequest()) << "both requests are taken at once";

    Qor2::Platform::StopListeningForRaiseRequests();
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "the socket is removed";
    EXPECT_FALSE(Qor2::Platform::SendRaiseRequest(path));
    EXPECT_FALSE(Qor2::Platform::TakeRaiseRequest());
}

TEST(RaiseRequests, APathTooLongForASocketIsRefused)
{
    // The path has 205 characters, while a Unix socket address on Linux has room for 108 bytes.
    EXPECT_FALSE(Qor2::Platform::ListenForRaiseRequests("/tmp/" + std::string(200, 'x')));
    EXPECT_FALSE(Qor2::Platform::SendRaiseRequest("/tmp/" + std::string(200, 'x')));
}

} // namespace
