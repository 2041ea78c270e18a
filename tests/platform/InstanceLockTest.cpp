/*
 * Checks that one holder at a time gets the lock file, that a holder's death frees it, and that a
 * symbolic link in its place is refused.
 */
#include "platform/InstanceLock.h"

#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Qor2::Platform::InstanceLock;

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstReleases)
{
    const std::string path = TestSupport::MakeTempFolder("lock") + "/game.lock";
    InstanceLock first;
    InstanceLock second;
    EXPECT_EQ(first.Acquire(path), InstanceLock::Result::Acquired);
    // Both objects live in one process, so a lock owned per process, such as a classic fcntl
    // record lock, would wrongly let the second one in.
    EXPECT_EQ(second.Acquire(path), InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_EQ(second.Acquire(path), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, KilledHolderLeavesNoLockBehind)
{
    const std::string path = TestSupport::MakeTempFolder("lock-crash") + "/game.lock";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL runs no destructors, so only the system can free this lock. Neither way out of
        // this branch returns to the test runner.
        InstanceLock held;
        if (held.Acquire(path) != InstanceLock::Result::Acquired)
            ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that failed to get the lock exits with 1 instead of dying by a signal, and is caught
    // here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not take the lock";
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(path), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, SymbolicLinkIsNeverFollowed)
{
    const std::string folder = TestSupport::MakeTempFolder("lock-link");
    const std::string target = folder + "/elsewhere";
    ASSERT_EQ(::symlink(target.c_str(), (folder + "/game.lock").c_str()), 0);
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder + "/game.lock"), InstanceLock::Result::Failed);
    // The link points at nothing, so an open that followed it and created the file would leave the
    // target behind.
    EXPECT_FALSE(Qor2::Platform::FileExists(target));
}

} // namespace
