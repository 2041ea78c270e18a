/*
 * Kills a forked process while it saves, over and over, and checks in the parent what is left on
 * disk. Each round gives its writer a version range of its own and ends with a save by the parent,
 * whose version is the one the next round may still find.
 */
#include "tests/support/KillDuringSaves.h"

#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {
namespace {

const int kRounds = 25;
const int kVersionsPerRound = 100000;

std::string Body(int version)
{
    std::string body;
    // Version 5 starts "5,6,7," and wraps after 96; versions 97 apart share a body, and the "v"
    // prefix tells them apart.
    for (int i = 0; i < 2000; ++i)
        body += std::to_string((version + i) % 97) + ",";
    return body;
}

int CountTemporaries(const std::string& file)
{
    // The path needs a '/': the folder before it is walked, and a/save.dat counts names that begin
    // with "save.dat.tmp".
    const size_t slash = file.rfind('/');
    const std::string prefix = file.substr(slash + 1) + ".tmp";
    int count = 0;
    Qor2::Platform::WalkFolder(file.substr(0, slash), [&](const Qor2::Platform::FolderEntry& entry) {
        if (entry.name.compare(0, prefix.size(), prefix) == 0)
            ++count;
        return true;
    });
    return count;
}

} // namespace

std::string SavePayload(int version)
{
    return "v" + std::to_string(version) + ":" + Body(version) + ":end";
}

int PayloadVersion(const std::string& payload)
{
    const size_t colon = payload.find(':');
    if (payload.empty() || payload[0] != 'v' || colon == std::string::npos)
        return -1;
    const int version = std::atoi(payload.substr(1, colon - 1).c_str());
    // The number alone proves nothing about the rest, so the whole payload is built again and
    // compared.
    return payload == SavePayload(version) ? version : -1;
}

void KillDuringSaves(
    const std::string& file, const std::function<void(int version)>& save, const std::function<int()>& readVersion)
{
    int lastVersion = readVersion();
    ASSERT_GE(lastVersion, 0) << "the test starts from a complete file";
    int killsWithLeftovers = 0;
    for (int round = 1; round <= kRounds; ++round) {
        // Round 1 owns 100000 to 199999 and round 2 starts at 200000, so a found version tells
        // which round wrote it.
        const int first = round * kVersionsPerRound;
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The loop has no exit: the child saves until SIGKILL and does not return into the
            // test program.
            for (int version = first;; ++version)
                save(version);
        }
        ::usleep(static_cast<useconds_t>(1000 + (round * 3137) % 20000));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);

        const int found = readVersion();
        // The old version is a good answer too, as the kill can come before the first save is
        // finished.
        EXPECT_TRUE(found == lastVersion || (found >= first && found < first + kVersionsPerRound))
            << "round " << round << ": found version " << found << " after version " << lastVersion;
        if (CountTemporaries(file) > 0)
            ++killsWithLeftovers;

        lastVersion = first + kVersionsPerRound - 1;
        save(lastVersion);
        EXPECT_EQ(readVersion(), lastVersion) << "round " << round;
        EXPECT_EQ(CountTemporaries(file), 0) << "round " << round << ": the next save removes leftovers";
    }
    ::testing::Test::RecordProperty("KillsWithLeftovers", killsWithLeftovers);
}

} // namespace TestSupport
