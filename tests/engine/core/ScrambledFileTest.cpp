/*
 * Pins the byte scrambling used for saved files and the naming of the files that use it.
 * Scrambling works in place and undoes itself when applied twice, so one helper serves both
 * directions. Scrambling zeros exposes the repeating pad, which several tests then inspect.
 */
#include "engine/core/ScrambledFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Takes its argument by value, so the caller's bytes stay as they were for comparison.
std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes)
{
    Qor2::ScrambleBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return bytes;
}

TEST(ScrambleBuffer, KnownAnswerKeepsSavedFilesReadable)
{
    // Scrambling zeros shows the pad itself. If this changes, every scrambled
    // file saved so far can no longer be read.
    const std::vector<uint8_t> pad = Scrambled(std::vector<uint8_t>(16, 0));
    const std::vector<uint8_t> expected
        = { 0x6A, 0x78, 0x4C, 0x55, 0x51, 0x13, 0x46, 0x37, 0x2F, 0x34, 0x25, 0x3F, 0x75, 0x10, 0x7E, 0x28 };
    EXPECT_EQ(pad, expected);
}

TEST(ScrambleBuffer, RoundTripsAndWrapsThePadEvery256Bytes)
{
    // 300 bytes run past the 256-byte pad, so the last 44 use its start again.
    std::vector<uint8_t> original(300);
    for (size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<uint8_t> once = Scrambled(original);
    EXPECT_NE(once, original);
    EXPECT_EQ(Scrambled(once), original);

    const std::vector<uint8_t> pad = Scrambled(std::vector<uint8_t>(300, 0));
    for (size_t i = 256; i < 300; ++i)
        EXPECT_EQ(pad[i], pad[i - 256]) << i;
}

TEST(ScrambleBuffer, KeepsTheHighBitOfEveryByte)
{
    std::vector<uint8_t> everyValue(256 * 4);
    for (size_t i = 0; i < everyValue.size(); ++i)
        everyValue[i] = static_cast<uint8_t>(i / 4 + i);
    const std::vector<uint8_t> scrambled = Scrambled(everyValue);
    for (size_t i = 0; i < everyValue.size(); ++i)
        ASSERT_EQ(scrambled[i] & 0x80, everyValue[i] & 0x80) << i;

    const std::vector<uint8_t> zeros = Scrambled(std::vector<uint8_t>(256, 0));
    // A scrambled zero keeps its high bit clear, so each value fits the 128 slots.
    std::vector<bool> seen(128, false);
    for (uint8_t value : zeros)
        seen[value] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 128) << "the pad is a permutation, seven bits of it";
}

TEST(ScrambleBuffer, NonPositiveLengthChangesNothing)
{
    uint8_t bytes[3] = { 1, 2, 3 };
    Qor2::ScrambleBuffer(bytes, 0);
    Qor2::ScrambleBuffer(bytes, -5);
    // A null buffer has to be turned away even when the length is positive.
    Qor2::ScrambleBuffer(nullptr, 10);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 3);
}

TEST(ScrambleBuffer, ThreadsSeeTheSameTable)
{
    std::vector<std::vector<uint8_t>> results(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and the vector is not resized while they run, so
    // the references stay valid.
    for (auto& result : results)
        threads.emplace_back([&result] { result = Scrambled(std::vector<uint8_t>(256, 0x41)); });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, results[0]);
}

TEST(MakeStoredFileName, AddsTheSuffixForScrambledModes)
{
    struct Case {
        int32_t mode;
        int32_t resolved;
        const char* stored;
    };
    const Case cases[] = {
        { Qor2::ARCHIVE_FILE, 0, "players.xml" },
        { Qor2::ARCHIVE_ZIP, 2, "players.xml" },
        { Qor2::ARCHIVE_ENCRYPT_FILE, 4, "players.xml.!" },
        { Qor2::ARCHIVE_ENCRYPT_ZIP, 6, "players.xml.!" },
        { Qor2::ARCHIVE_DEFAULT, 0, "players.xml" },
    };
    for (const Case& c : cases) {
        // MakeStoredFileName writes the resolved mode back through its argument, so it gets a copy
        // of the table entry.
        int32_t mode = c.mode;
        EXPECT_EQ(Qor2::MakeStoredFileName(mode, "players.xml"), c.stored) << c.mode;
        EXPECT_EQ(mode, c.resolved) << c.mode;
    }

    g_DefaultArchiveMode = Qor2::ARCHIVE_ENCRYPT_ZIP;
    int32_t mode = Qor2::ARCHIVE_DEFAULT | Qor2::ARCHIVE_ZIP;
    EXPECT_EQ(Qor2::MakeStoredFileName(mode, "x"), "x.!");
    EXPECT_EQ(mode, Qor2::ARCHIVE_ENCRYPT_ZIP);
    // The default mode is global, and the ARCHIVE_DEFAULT row above expects it to be 0.
    g_DefaultArchiveMode = 0;
}

} // namespace
