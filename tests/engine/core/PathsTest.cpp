/*
 * Pins what the Qor2 path functions return and what they do on disk. The text functions are driven
 * by tables of input and expected output, run through one helper. The file and folder functions
 * work in folders made by the test environment, and the outcome is mostly checked through
 * std::filesystem and stat. A last parameterised suite pins how an over-long file name is cut and
 * given a hash.
 */
#include "engine/core/Paths.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct TextCase {
    std::string input;
    std::string output;
};

// EXPECT rather than ASSERT lets the rows after a failing one still run, and the quotes make an
// empty or space-led input visible in the message.
void ExpectAll(std::string (*function)(const std::string&), const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(function(c.input), c.output) << '"' << c.input << '"';
}

// A failed stat gives 0xFFFF, which masking with 0777 (at most 0x1FF) cannot yield, so a missing
// path fails a comparison with real permission bits. Being stat and not lstat, it reports the
// target of a link.
unsigned PermissionBits(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0xFFFF;
}

TEST(NormalizePath, CollapsesSeparatorsAndCurrentFolderSteps)
{
    ExpectAll(Qor2::NormalizePath,
        {
            { "", "" },
            { "./images/a.png", "images/a.png" },
            { "a/./b", "a/b" },
            { "data\\x.xml", "data/x.xml" },
            { "a///b", "a/b" },
            { "a\\\\b", "a/b" },
            { "./x", "x" },
            { "././x", "x" },
            { ".//x", "x" },
            { "/abs//path/", "/abs/path/" },
            // Parent steps stay intact.
            { "../data", "../data" },
            { "a/../b", "a/../b" },
            { "..\\..\\data/./x", "../../data/x" },
            { "a/.././b", "a/../b" },
        });
}

TEST(NormalizePath, RelativeFolderAndExtension)
{
    ExpectAll(Qor2::NormalizeRelativePath,
        { { "/data/x.xml", "data/x.xml" }, { "\\data\\x.xml", "data/x.xml" }, { "//x", "x" }, { "", "" } });
    ExpectAll(Qor2::GetFolderOfPath,
        { { "images/sprites/a.png", "images/sprites" }, { "a.png", "" }, { "", "" }, { "a\\\\b\\c.png", "a/b" },
            { "/top", "" } });
    // The text after the last dot is lower-cased, so a.tar.GZ gives gz. A name without a dot comes
    // back whole with its case kept, while a name ending in a dot gives an empty extension.
    ExpectAll(Qor2::GetFileExtension,
        { { "Sheet.XML", "xml" }, { "name.", "" }, { "README", "README" }, { "", "" }, { "a.tar.GZ", "gz" } });
}

TEST(SanitizeFileName, EscapesUnsafeBytesAndDeviceNames)
{
    // An unsafe byte becomes # and two upper-case hex digits, and # itself is escaped as #23, so
    // "#1" turns into "#231" and cannot be mistaken for an escape. A device name counts in upper
    // case and up to the first dot; escaping its first letter is enough, C being 0x43: "COM0.a.b"
    // gives "#43OM0.a.b". A space or dot is escaped at the start but kept further on.
    ExpectAll(Qor2::SanitizeFileName,
        {
            { "Anna", "Anna" },
            { "a/b", "a#2Fb" },
            { "CON", "#43ON" },
            { "CON.txt", "#43ON.txt" },
            { "CONSOLE", "CONSOLE" },
            { "con", "con" },
            { "LPT1", "#4CPT1" },
            { "lpt1", "lpt1" },
            { "COM0.a.b", "#43OM0.a.b" },
            { "CLOCK$", "#43LOCK$" },
            { "NUL.", "#4EUL." },
            { ".x", "#2Ex" },
            { " lead", "#20lead" },
            { "mid dle.", "mid dle." },
            { "Bob:1", "Bob#3A1" },
            { "#1", "#231" },
            { "*+#:?[]|<>/\\\"", "#2A#2B#23#3A#3F#5B#5D#7C#3C#3E#2F#5C#22" },
            { "tab\there", "tab#09here" },
            { "del\x7F", "del#7F" },
            { "\xC3\xA9t\xC3\xA9", "\xC3#A9t\xC3#A9" }, // first byte of a two-byte letter kept, second escaped
            { "", "" },
        });
}

TEST(Paths, FilesOpenPrivateAndExist)
{
    const std::string folder = TestSupport::MakeTempFolder("files");
    const std::string path = folder + "/made.txt";
    EXPECT_FALSE(Qor2::FileExists(path));
    FILE* file = Qor2::OpenFile(path, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("hello", file);
    std::fclose(file);
    EXPECT_EQ(PermissionBits(path), 0600u);
    EXPECT_TRUE(Qor2::FileExists(path));
    EXPECT_FALSE(Qor2::FileExists(folder)); // a folder is not a file

    // The backslash path must reach the same file, so the append makes it "hello!", six bytes.
    FILE* appended = Qor2::OpenFile(folder + "\\made.txt", "a");
    ASSERT_NE(appended, nullptr);
    std::fputs("!", appended);
    std::fclose(appended);
    FILE* read = Qor2::OpenFile(path, "rb");
    ASSERT_NE(read, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, read), 6u);
    std::fclose(read);
    EXPECT_STREQ(buffer, "hello!");

    EXPECT_EQ(Qor2::OpenFile(folder + "/missing.txt", "rb"), nullptr);
    EXPECT_TRUE(Qor2::DeleteFile(path));
    EXPECT_FALSE(Qor2::DeleteFile(path));
}

TEST(Paths, CreateFoldersMakesEveryParent)
{
    const std::string folder = TestSupport::MakeTempFolder("create");
    Qor2::CreateFolders(folder + "/a\\b/c");
    EXPECT_TRUE(fs::is_directory(folder + "/a/b/c"));
    // The mode is read from a folder made on the way, not from the last one, for parents must be
    // as private as the folder asked for.
    EXPECT_EQ(PermissionBits(folder + "/a/b"), 0700u);
    Qor2::CreateFolders(folder + "/a/b/c"); // an existing folder is no error
    EXPECT_TRUE(fs::is_directory(folder + "/a/b/c"));
    TestSupport::WriteTextFile(folder + "/file", "x");
    Qor2::CreateFolders(folder + "/file");
    EXPECT_TRUE(fs::is_regular_file(folder + "/file"));
}

TEST(DeleteFolder, RemovesATreeWithoutFollowingLinks)
{
    const std::string root = TestSupport::MakeTempFolder("delete");
    // The link targets sit beside the folder to delete, so a deletion that went through a link
    // would take the two kept files with it.
    const std::string outside = root + "/outside";
    TestSupport::WriteTextFile(outside + "/keep.txt", "precious");
    TestSupport::WriteTextFile(outside + "/sub/keep2.txt", "precious");

    const std::string target = root + "/save";
    TestSupport::WriteTextFile(target + "/a.txt", "1");
    TestSupport::WriteTextFile(target + "/nested/deeper/b.txt", "2");
    fs::create_directories(target + "/empty");
    fs::create_directory_symlink(outside, target + "/nested/link-to-folder");
    fs::create_symlink(outside + "/keep.txt", target + "/link-to-file");
    fs::create_symlink(root + "/nowhere", target + "/dangling");

    EXPECT_TRUE(Qor2::DeleteFolder(target));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_TRUE(fs::is_regular_file(outside + "/keep.txt"));
    EXPECT_TRUE(fs::is_regular_file(outside + "/sub/keep2.txt"));

    EXPECT_FALSE(Qor2::DeleteFolder(root + "/missing"));
}

TEST(DeleteFolder, RefusesLinksAndDotNames)
{
    const std::string root = TestSupport::MakeTempFolder("refuse");
    TestSupport::WriteTextFile(root + "/real/keep.txt", "x");
    fs::create_directory_symlink(root + "/real", root + "/alias");
    TestSupport::WriteTextFile(root + "/plain.txt", "x");

    // These rows are a link, paths ending in a slash or a dot step, a regular file, and paths
    // without a folder name of their own. root/real/ is refused though the folder exists; the same
    // folder without the slash is deleted below.
    const std::string refused[] = { root + "/alias", root + "/real/", root + "/real/.", root + "/real/sub/..",
        root + "/plain.txt", "", "/", "." };
    for (const std::string& path : refused)
        EXPECT_FALSE(Qor2::DeleteFolder(path)) << path;
    EXPECT_TRUE(fs::is_regular_file(root + "/real/keep.txt"));
    EXPECT_TRUE(fs::is_symlink(root + "/alias"));
    EXPECT_TRUE(fs::is_regular_file(root + "/plain.txt"));

    EXPECT_TRUE(Qor2::DeleteFolder(root + "\\real"));
    EXPECT_FALSE(fs::exists(root + "/real"));
}

TEST(SharedData, LivesPrivatelyUnderTheUsersDataHome)
{
    const std::string dataHome = TestSupport::TestRoot() + "/XDG_DATA_HOME";
    const std::string root = Qor2::GetSharedDataRoot();
    EXPECT_EQ(root, dataHome + "/Larkspire/Games");
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_EQ(PermissionBits(root), 0700u);
    EXPECT_EQ(PermissionBits(dataHome + "/Larkspire"), 0700u);

    // The slash becomes #2F (its byte is 0x2F), so the game name makes one folder below the root
    // and not two nested ones.
    const std::string folder = Qor2::GetSharedDataFolder("My/Game");
    EXPECT_EQ(folder, root + "/My#2FGame");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(PermissionBits(folder), 0700u);
    // The call reports success yet leaves the mode at 0700.
    EXPECT_TRUE(Qor2::GrantEveryoneAccess(folder));
    EXPECT_EQ(PermissionBits(folder), 0700u);
}

TEST(Paths, ProgramAndCurrentFolders)
{
    const std::string module = Qor2::GetModulePath();
    ASSERT_FALSE(module.empty());
    EXPECT_TRUE(fs::is_regular_file(module));
    EXPECT_EQ(Qor2::GetModuleFolder(), fs::path(module).parent_path().string());
    EXPECT_EQ(Qor2::GetCurrentFolder(), fs::current_path().string());
}

struct FitCase {
    const char* name;
    std::string sanitised;
    std::string extension;
    std::string fitted;
};

class FitFileName : public ::testing::TestWithParam<FitCase> { };

// A limit of 20 bytes keeps the cases readable; the hash is pinned, for a
// changed hash would lose every saved file whose name was cut.
TEST_P(FitFileName, CutsLongNamesToFitWithTheirExtension)
{
    const FitCase& c = GetParam();
    const std::string fitted = Qor2::FitFileName(c.sanitised, c.extension, 20);
    EXPECT_EQ(fitted, c.fitted);
    EXPECT_LE(fitted.size(), 20u);
}

// The tail is ~ and eight hex digits, nine bytes. Without an extension 20 - 9 leaves 11 letters,
// as in OneByteOver; with .plr 20 - 9 - 4 leaves 7. The cut moves back where it would split an
// escape or end on a lead byte: "abcdef#" shrinks to "abcdef" and "abcde#2" to "abcde".
INSTANTIATE_TEST_SUITE_P(Names, FitFileName,
    ::testing::Values(FitCase { "Short", "Anna", ".plr", "Anna.plr" },
        FitCase { "ExactlyFull", "abcdefghijklmnopqrst", "", "abcdefghijklmnopqrst" },
        FitCase { "OneByteOver", "abcdefghijklmnopqrstu", "", "abcdefghijk~09683b88" },
        FitCase { "Long", "abcdefghijklmnopqrstuvwxyz", ".plr", "abcdefg~b0bc0c82.plr" },
        FitCase { "CutBeforeAnEscape", "abcdefg#2Fhijklmnop", ".plr", "abcdefg~cd6b740c.plr" },
        FitCase { "CutAfterTheNumberSign", "abcdef#2Fghijklmnop", ".plr", "abcdef~2c5123a0.plr" },
        FitCase { "CutInsideTheDigits", "abcde#2Fghijklmnop", ".plr", "abcde~041bac32.plr" },
        FitCase { "CutAfterALeadByte", "abcdef\xC3#A9ghijklm", ".plr", "abcdef~f6555974.plr" }),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
