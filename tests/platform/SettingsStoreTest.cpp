/*
 * Checks SettingsKey against real files. Most tests write through one key object and then open the
 * same path again, so the values they check come from the file and not from the writer's memory.
 * Two tests write the file's text themselves to see how unreadable content is treated, and the
 * last one has writers killed during their saves. FreshKey's counter is the only state the tests
 * here share, and it keeps their keys apart.
 */
#include "platform/SettingsStore.h"

#include "platform/FileSystem.h"
#include "platform/Folders.h"
#include "tests/support/KillDuringSaves.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qor2::Platform;

namespace {

// The counter rises with each call, so two calls with the same name still give different paths. It
// starts again at 1 in a new process, so a check that no key exists yet needs a store without keys
// from an earlier run.
std::vector<std::string> FreshKey(const std::string& name)
{
    static int counter = 0;
    return { "Larkspire", "Games", name + std::to_string(++counter) };
}

// Lists the names in index order, so one comparison checks the count, the names and their order
// together.
std::vector<std::string> ValueNames(const SettingsKey& key)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < key.GetValueCount(); ++i)
        names.push_back(key.GetValue(i)->name);
    return names;
}

} // namespace

TEST(SettingsStore, ValuesComeBackTypedInWrittenOrder)
{
    const auto path = FreshKey("order");
    EXPECT_FALSE(SettingsKey::Open(path)) << "no key before the first write";
    {
        auto key = SettingsKey::Create(path);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->SetString("fullscreen", "true"));
        // Spelled as a subtraction because 2147483648 does not fit an int; this way the whole
        // expression stays an int and equals INT32_MIN.
        ASSERT_TRUE(key->SetInteger("count", -2147483647 - 1));
        ASSERT_TRUE(key->SetString("musicvolume", "0.2"));
        ASSERT_TRUE(key->SetString("fullscreen", "false")) << "replacing keeps the place";
    }
    // The writing key went out of scope above, so this one has to read everything from the file.
    auto key = SettingsKey::Open(path);
    ASSERT_TRUE(key);
    EXPECT_EQ(ValueNames(*key), (std::vector<std::string> { "fullscreen", "count", "musicvolume" }));
    EXPECT_EQ(key->Query("fullscreen")->text, "false");
    EXPECT_EQ(key->Query("count")->type, SettingType::Integer);
    EXPECT_EQ(key->Query("count")->number, INT32_MIN);
    EXPECT_EQ(key->Query("musicvolume")->type, SettingType::String);
    EXPECT_FALSE(key->Query("missing"));
    // Three values take the indexes 0 to 2, so 3 is the first index past the end and must give an
    // empty result.
    EXPECT_FALSE(key->GetValue(3));

    struct stat info { };
    ASSERT_EQ(::stat(key->GetFile().c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(key->GetFile(), GetConfigHome() + "/Larkspire/Games/" + path.back() + "/settings.conf");
}

TEST(SettingsStore, NamesAndTextsWithAnyBytesSurvive)
{
    const auto path = FreshKey("bytes");
    // The name holds the separator, the escape character and a line end, each of which would break
    // its line if written as it is.
    const std::string oddName = "a=b\\c\nd";
    // The explicit length keeps the zero byte in the middle, where a plain literal would end the
    // string. It counts 22 written characters and the literal's own terminator, so the text ends
    // in a zero byte too.
    const std::string oddText = std::string("line1\nline2\r\\=end\0zero", 23);
    {
        auto key = SettingsKey::Create(path);
        ASSERT_TRUE(key->SetString(oddName, oddText));
        ASSERT_TRUE(key->SetString("", "default value"));
    }
    auto key = SettingsKey::Open(path);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->Query(oddName));
    EXPECT_EQ(key->Query(oddName)->text, oddText);
    EXPECT_EQ(key->Query("")->text, "default value");
}

TEST(SettingsStore, KeyPathsThatLeaveTheStoreAreRefused)
{
    // The explicit length in the last path keeps its zero byte; without it the part would be a
    // plain "a".
    for (const std::vector<std::string>& path : std::vector<std::vector<std::string>> {
             {}, { "" }, { "." }, { "Games", ".." }, { "a/b" }, { std::string("a\0b", 3) } }) {
        EXPECT_EQ(GetSettingsKeyFile(path), "") << testing::PrintToString(path);
        EXPECT_FALSE(SettingsKey::Create(path)) << testing::PrintToString(path);
    }
}

TEST(SettingsStore, DamagedLinesAreLeftOutOfTheValuesAndWrittenBackInTheirPlaces)
{
    const auto path = FreshKey("damaged");
    // 2147483648 is one more than an int32 can hold, and the dangling line ends in a backslash
    // with nothing left to escape.
    TestSupport::WriteTextFile(GetSettingsKeyFile(path),
        "string good=yes\n"
        "garbage without a type\n"
        "integer toolarge=2147483648\n"
        "integer notanumber=12abc\n"
        "string dangling=\\\n"
        "string noequals\n"
        "\n"
        "integer fine=-7\n"
        "string truncated=no newline at the end");
    auto key = SettingsKey::Open(path);
    ASSERT_TRUE(key);
    EXPECT_EQ(ValueNames(*key), (std::vector<std::string> { "good", "fine", "truncated" }));
    EXPECT_EQ(key->Query("fine")->number, -7);
    EXPECT_EQ(key->Query("truncated")->text, "no newline at the end");

    ASSERT_TRUE(key->SetString("good", "again"));
    ASSERT_TRUE(key->SetString("added", "last"));
    auto reread = SettingsKey::Open(path);
    EXPECT_EQ(ValueNames(*reread), (std::vector<std::string> { "good", "fine", "truncated", "added" }));
    std::string written;
    ASSERT_TRUE(ReadWholeFile(GetSettingsKeyFile(path), written));
    // Lines that give no value stay where they were, but the blank line is gone. The last old line
    // gains the newline it lacked, so the added value starts on a line of its own.
    EXPECT_EQ(written,
        "string good=again\n"
        "garbage without a type\n"
        "integer toolarge=2147483648\n"
        "integer notanumber=12abc\n"
        "string dangling=\\\n"
        "string noequals\n"
        "integer fine=-7\n"
        "string truncated=no newline at the end\n"
        "string added=last\n");
}

TEST(SettingsStore, ValuesSetTogetherReplaceTheirNamesAndAppendTheRest)
{
    const auto path = FreshKey("together");
    auto key = SettingsKey::Create(path);
    ASSERT_TRUE(key->SetString("volume", "old"));
    SettingValue count;
    count.name = "count";
    count.type = SettingType::Integer;
    count.number = 3;
    SettingValue volume;
    volume.name = "volume";
    volume.text = "new";
    // The list puts count first, yet volume already has a place in the file and keeps it, so count
    // comes second.
    ASSERT_TRUE(key->SetValues({ count, volume }));
    const auto reread = SettingsKey::Open(path);
    EXPECT_EQ(ValueNames(*reread), (std::vector<std::string> { "volume", "count" }));
    EXPECT_EQ(reread->Query("volume")->text, "new");
    EXPECT_EQ(reread->Query("count")->number, 3);
}

TEST(SettingsStore, BinaryGarbageReadsAsAnEmptyKey)
{
    const auto path = FreshKey("garbage");
    std::string garbage;
    // 7919 is odd, so its multiples run through all 256 byte values before repeating: 0, 239, 222
    // and so on, sixteen rounds in 4096 bytes.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) & 0xFF);
    TestSupport::WriteTextFile(GetSettingsKeyFile(path), garbage);
    auto key = SettingsKey::Open(path);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetString("after", "ok"));
    EXPECT_EQ(SettingsKey::Open(path)->Query("after")->text, "ok");
}

TEST(SettingsStore, KilledWriterLeavesACompleteVersion)
{
    const auto path = FreshKey("killed");
    auto key = SettingsKey::Create(path);
    // Version 0 is saved before any writer can be killed, so the reader has a complete value to
    // find even if no later save finishes.
    ASSERT_TRUE(key->SetString("payload", TestSupport::SavePayload(0)));

    TestSupport::KillDuringSaves(
        GetSettingsKeyFile(path),
        [&](int version) {
            auto writer = SettingsKey::Create(path);
            writer->SetString("payload", TestSupport::SavePayload(version));
        },
        [&]() -> int {
            // A missing key, an extra value or a lost payload gives -1; otherwise the version is
            // worked out from the text itself.
            auto reader = SettingsKey::Open(path);
            if (!reader || reader->GetValueCount() != 1 || !reader->Query("payload"))
                return -1;
            return TestSupport::PayloadVersion(reader->Query("payload")->text);
        });
}
