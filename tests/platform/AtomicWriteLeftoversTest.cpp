/*
 * Checks that writing a file atomically also clears away what earlier writes of the same target
 * left behind, and nothing else in its folder.
 */
#include "platform/FileSystem.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qor2::Platform;

TEST(AtomicWriteLeftovers, OnlyTheTargetsOwnTemporariesAreRemoved)
{
    const std::string folder = TestSupport::MakeTempFolder("leftovers");
    // The first two names have six characters after ".tmp" and go; three or seven characters, or
    // another target's name, keep a file.
    for (const char* name : { "save.plr.tmpAb12Cd", "save.plr.tmpZZZZZZ", "save.plr.tmp123", "save.plr.tmp1234567",
             "other.plr.tmpAb12Cd", "save.plr" })
        TestSupport::WriteTextFile(folder + "/" + name, "old");
    ASSERT_TRUE(WriteFileAtomically(folder + "/save.plr", "new"));

    std::set<std::string> names;
    WalkFolder(folder, [&](const FolderEntry& entry) {
        names.insert(entry.name);
        return true;
    });
    EXPECT_EQ(
        names, (std::set<std::string> { "save.plr", "save.plr.tmp123", "save.plr.tmp1234567", "other.plr.tmpAb12Cd" }));
}
