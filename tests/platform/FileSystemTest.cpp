/*
 * Runs the file helpers against real temporary folders and checks the result through stat and
 * folder walks as well as through the helpers' own return values. Covered are atomic writes,
 * folder creation, walking and path joining.
 */
#include "platform/FileSystem.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>

using namespace Qor2::Platform;

TEST(FileSystem, AtomicWriteReplacesAndKeepsPrivateMode)
{
    const std::string folder = TestSupport::MakeTempFolder("atomic");
    const std::string path = folder + "/save.plr";
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    std::string contents;
    ASSERT_TRUE(ReadWholeFile(path, contents));
    EXPECT_EQ(contents, "second");

    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // This is the file as the second write left it, so the private mode must survive a replacement
    // too.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::set<std::string> names;
    WalkFolder(folder, [&](const FolderEntry& entry) {
        names.insert(entry.name);
        return true;
    });
    EXPECT_EQ(names, std::set<std::string> { "save.plr" }) << "no temporary file is left behind";
}

TEST(FileSystem, AtomicWriteIntoMissingFolderFailsCleanly)
{
    const std::string folder = TestSupport::MakeTempFolder("missing");
    EXPECT_FALSE(WriteFileAtomically(folder + "/no/such/file", "x"));
}

TEST(FileSystem, CreateFoldersMakesPrivateParents)
{
    // None of a, b and c exists yet, so one call has to create three levels.
    const std::string folder = TestSupport::MakeTempFolder("nested") + "/a/b/c";
    ASSERT_TRUE(CreateFolders(folder, 0700));
    struct stat info { };
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(FileSystem, WalkDoesNotFollowLinks)
{
    const std::string folder = TestSupport::MakeTempFolder("walk");
    TestSupport::WriteTextFile(folder + "/inner/file.txt", "x");
    ASSERT_EQ(::symlink((folder + "/inner").c_str(), (folder + "/loop").c_str()), 0);
    std::set<std::string> seen;
    ASSERT_TRUE(WalkFolder(folder, [&](const FolderEntry& entry) {
        // Cuts off the folder and its slash, so "/t/walk/inner" under "/t/walk" becomes "inner/".
        // The added slash tells folders from everything else.
        seen.insert(entry.path.substr(folder.size() + 1) + (entry.isFolder ? "/" : ""));
        return true;
    }));
    // The link appears as a plain entry without a slash, and nothing like "loop/file.txt" was
    // visited.
    EXPECT_EQ(seen, (std::set<std::string> { "inner/", "inner/file.txt", "loop" }));
}

TEST(FileSystem, JoinPathUsesOneSlash)
{
    EXPECT_EQ(JoinPath("a", "b"), "a/b");
    EXPECT_EQ(JoinPath("a/", "b"), "a/b");
    EXPECT_EQ(JoinPath("a/", "/b"), "a/b");
    // An empty first part adds no slash, which would turn a relative path into an absolute one.
    EXPECT_EQ(JoinPath("", "b"), "b");
}
