/*
 * Opens files through OpenPrivateFile in the various fopen modes and compares whether they open,
 * what they hold afterwards and, for new files, their permissions.
 */
#include "platform/PrivateFiles.h"

#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

unsigned PermissionBits(const std::string& path)
{
    struct stat info { };
    // A failed stat gives 0xFFFF, which no value masked with 0777 can equal, so a missing file
    // never passes for one with the right mode.
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0xFFFF;
}

std::string ReadAll(const std::string& path)
{
    std::string contents;
    // A file that cannot be read gives a marker instead of an empty string, which keeps it apart
    // from an empty file.
    return Qor2::Platform::ReadWholeFile(path, contents) ? contents : "<missing>";
}

// Opens the file with the mode, writes the text when it opened, and reports
// whether it opened.
bool OpenAndWrite(const std::string& path, const char* mode, const char* text)
{
    FILE* file = Qor2::Platform::OpenPrivateFile(path, mode);
    if (!file)
        return false;
    std::fputs(text, file);
    std::fclose(file);
    return true;
}

TEST(OpenPrivateFile, FollowsFopenModesAndCreatesFilesForTheUserOnly)
{
    struct Case {
        const char* mode;
        bool existsBefore;
        bool opens;
        const char* contentsAfter;
    };
    const Case cases[] = {
        { "w", false, true, "new" },
        { "wb", true, true, "new" }, // truncates
        { "a", true, true, "oldnew" },
        { "ab+", false, true, "new" },
        { "r+", true, true, "new" }, // overwrites from the start
        { "r+b", false, false, "<missing>" }, // never creates
        { "r", false, false, "<missing>" },
        { "wx", true, false, "old" },
        { "wx", false, true, "new" },
    };
    int number = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name, so nothing an earlier case wrote can count as
        // existing.
        const std::string path = TestSupport::MakeTempFolder("private") + "/file" + std::to_string(++number);
        if (c.existsBefore)
            TestSupport::WriteTextFile(path, "old");
        EXPECT_EQ(OpenAndWrite(path, c.mode, "new"), c.opens) << c.mode;
        EXPECT_EQ(ReadAll(path), c.contentsAfter) << c.mode;
        // Files that existed before were made by the test helper, so their mode says nothing about
        // OpenPrivateFile.
        if (c.opens && !c.existsBefore) {
            EXPECT_EQ(PermissionBits(path), 0600u) << c.mode;
        }
    }
}

} // namespace
