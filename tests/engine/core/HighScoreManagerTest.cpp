/*
 * Tests how HighScoreManager reads, rewrites and saves the score tables in a player's folder. A
 * test usually scrambles some XML into the stored file and then builds a manager through NewRun,
 * which loads at once. It checks the manager in memory and the file as WrittenTables reads it
 * back. The two sides meet only in that file, so calling NewRun again acts as another program
 * start. Where a load cannot keep everything it found, the tests also compare the ".bak" copy with
 * the bytes that were stored before.
 */
#include "engine/core/HighScoreManager.h"

#include "engine/core/HighScoreTable.h"
#include "engine/core/Random.h"
#include "engine/core/ScrambledFile.h"
#include "platform/FileSystem.h"
#include "tests/engine/core/PlayerDataFixture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace Qor2;

namespace {

const char* const kVersion = "3";

class HighScoreManagerTest : public PlayerDataTest::PlayerDataFixture {
protected:
    std::string ScoreFile() const { return PlayersFolder() + "/scores.xml"; }
    // The bytes on disk lie under the plain name plus ".!", while LoadStore is given the plain
    // name. Backups append ".bak" after the ".!".
    std::string StoredScoreFile() const { return ScoreFile() + ".!"; }

    void WriteScores(const std::string& xml) const
    {
        // ScrambleBuffer changes the bytes in place, so it works on a copy and the caller's XML
        // stays readable.
        std::string bytes = xml;
        ScrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size()));
        TestSupport::WriteTextFile(StoredScoreFile(), bytes);
    }

    // The manager comes back already loaded. A load can rewrite the score file, so tests that
    // compare the old bytes must read them before calling this.
    std::unique_ptr<HighScoreManager> NewRun(const std::string& version = kVersion) const
    {
        auto manager = std::make_unique<HighScoreManager>(version, "online");
        manager->Load();
        return manager;
    }

    boost::shared_ptr<PropertyNode> WrittenTables() const
    {
        return LoadStore(ScoreFile())->GetPropertyNode("highscoretables");
    }
};

// Four ScoreTable elements give three tables, because "twice" occurs two times. "bare" has no
// attributes, so what is written for it shows the defaults, and the lastscore of 500 is there to
// be dropped.
const char* const kScores = "<root><HighScoreTables id=\"highscoretables\" version=\"3\" uid=\"424242\">"
                            "<Vector id=\"scoretables\">"
                            "<ScoreTable id=\"career\" maxentries=\"10\" lastscore=\"500\" uid=\"17\">"
                            "<Vector id=\"entries\"><TestScoreEntry who=\"Anna\" points=\"900\"/>"
                            "<TestScoreEntry who=\"Bob\" points=\"300\"/></Vector></ScoreTable>"
                            "<ScoreTable id=\"bare\"/>"
                            "<ScoreTable id=\"twice\" maxentries=\"1\"/>"
                            "<ScoreTable id=\"twice\" maxentries=\"2\"/>"
                            "</Vector></HighScoreTables></root>";

TEST_F(HighScoreManagerTest, TablesAreReadAndWrittenBackAtStart)
{
    WriteScores(kScores);
    auto run = NewRun();
    EXPECT_EQ(run->GetUid(), 424242);
    ASSERT_EQ(run->GetTables().size(), 3u) << "the later table of the same name wins";
    EXPECT_EQ(run->GetTable("twice")->GetMaxEntries(), 2);
    auto career = run->GetTable("career");
    EXPECT_EQ(career->GetLastScore(), -1) << "every start forgets the last score";
    ASSERT_EQ(career->GetEntries().Size(), 2);
    EXPECT_EQ(dynamic_cast<PlayerDataTest::TestScoreEntry&>(*career->GetEntries()[1]).m_Points, 300);

    // Save has not been called in this test, so whatever differs from the input here was written
    // by the load itself.
    auto written = WrittenTables();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->GetTypeName(), "HighScoreTables");
    EXPECT_EQ(written->GetPropertyString("version"), kVersion);
    EXPECT_EQ(written->GetPropertyString("uid"), "424242");
    auto tables = written->GetPropertyVector("scoretables");
    ASSERT_EQ(tables->GetCount(), 3);
    // Looked up by name, so the test does not depend on the order in which the tables are written.
    std::map<std::string, boost::shared_ptr<PropertyNode>> byName;
    for (int i = 0; i < tables->GetCount(); ++i) {
        EXPECT_EQ(tables->GetItemNode(i)->GetTypeName(), "ScoreTable");
        byName[tables->GetItemNode(i)->GetName()] = tables->GetItemNode(i);
    }
    EXPECT_EQ(byName["career"]->GetPropertyString("lastscore"), "-1");
    EXPECT_EQ(byName["career"]->GetPropertyString("maxentries"), "10");
    EXPECT_EQ(byName["career"]->GetPropertyString("uid"), "17");
    EXPECT_EQ(byName["career"]->GetPropertyVector("entries")->GetItemNode(0)->GetPropertyString("who"), "Anna");
    EXPECT_EQ(byName["bare"]->GetPropertyString("maxentries"), "-1");
    EXPECT_EQ(byName["bare"]->GetPropertyString("uid"), "0");
    EXPECT_FALSE(byName["bare"]->HasProperty("entries")) << "no empty entries list";
    EXPECT_EQ(byName["twice"]->GetPropertyString("maxentries"), "2");

    EXPECT_EQ(NewRun()->GetUid(), 424242) << "the installation keeps its uid";
}

TEST_F(HighScoreManagerTest, WithoutAFileNothingIsWrittenUntilTheSave)
{
    // A fixed seed makes draws from the engine's random numbers repeatable from run to run.
    SetRandomSeed(12345, 0);
    auto first = NewRun();
    EXPECT_FALSE(Platform::FileExists(StoredScoreFile()));
    EXPECT_GE(first->GetUid(), 0);
    first->Save();
    // The second manager starts from the file that Save wrote, so an equal uid shows that it was
    // stored.
    EXPECT_EQ(NewRun()->GetUid(), first->GetUid());
    EXPECT_TRUE(WrittenTables()->GetPropertyVector("scoretables")) << "written even without tables";
}

TEST_F(HighScoreManagerTest, AnotherVersionIsReplacedWithANewUidAndKept)
{
    WriteScores(kScores);
    // Read before the run, because the load replaces this file. The bytes are still scrambled, and
    // the backup must match them exactly.
    const std::string original = ReadFile(StoredScoreFile());
    SetRandomSeed(99, 0);
    auto run = NewRun("4");
    EXPECT_TRUE(run->GetTables().empty());
    EXPECT_NE(run->GetUid(), 424242);
    EXPECT_EQ(WrittenTables()->GetPropertyString("version"), "4") << "overwritten at once";
    EXPECT_EQ(WrittenTables()->GetPropertyString("uid"), std::to_string(run->GetUid()));
    EXPECT_EQ(ReadFile(StoredScoreFile() + ".bak"), original);
}

TEST_F(HighScoreManagerTest, BadScoreFilesLoseNothingElseAndCrashNothing)
{
    const std::string good = kScores;
    std::string garbage;
    // 97 is odd, so the sequence 13, 110, 207, 48 and so on passes through all 256 byte values,
    // zero included, before it repeats.
    for (int i = 0; i < 1000; ++i)
        garbage += static_cast<char>((i * 97 + 13) & 0xFF);
    // The cut at 120 characters falls inside the opening tag of the career table. The last case is
    // well-formed XML whose entries and second table have unusable types.
    const std::vector<std::pair<const char*, std::string>> cases {
        { "empty", "" },
        { "truncated", good.substr(0, 120) },
        { "unparsable", "<root><HighScoreTables id=\"highscoretables\" version=\"3\"></root>" },
        { "no tables node", "<root/>" },
        { "tables is a vector", "<root><Vector id=\"highscoretables\"/></root>" },
        { "entry of unknown type",
            "<root><HighScoreTables id=\"highscoretables\" version=\"3\"><Vector id=\"scoretables\">"
            "<ScoreTable id=\"t\"><Vector id=\"entries\"><Nobody/><String>x</String>"
            "</Vector></ScoreTable><String>not a table</String></Vector></HighScoreTables></root>" },
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.first);
        WriteScores(bad.second);
        auto run = NewRun();
        // One table is the most that can come out: the "t" of the last case, which must then have
        // no entries.
        EXPECT_LE(run->GetTables().size(), 1u);
        if (run->GetTable("t")) {
            EXPECT_EQ(run->GetTable("t")->GetEntries().Size(), 0);
        }
        run->Save();
        EXPECT_TRUE(WrittenTables()) << "the next save writes a good file";
    }
    // Written without scrambling, so that the backup can be compared with the very same bytes.
    TestSupport::WriteTextFile(StoredScoreFile(), garbage);
    NewRun()->Save();
    EXPECT_EQ(ReadFile(StoredScoreFile() + ".bak"), garbage);
}

TEST_F(HighScoreManagerTest, EntriesThatCannotBeMadeAreKeptInABackup)
{
    WriteScores("<root><HighScoreTables id=\"highscoretables\" version=\"3\"><Vector id=\"scoretables\">"
                "<ScoreTable id=\"t\"><Vector id=\"entries\"><FromANewerGame points=\"5\"/>"
                "<TestScoreEntry who=\"Cy\" points=\"7\"/></Vector></ScoreTable></Vector></HighScoreTables></root>");
    const std::string original = ReadFile(StoredScoreFile());
    auto run = NewRun();
    ASSERT_EQ(run->GetTable("t")->GetEntries().Size(), 1);
    // The unknown entry is counted rather than silently dropped, and the entry after it is still
    // read.
    EXPECT_EQ(run->GetTable("t")->GetUnreadEntryCount(), 1);
    EXPECT_EQ(ReadFile(StoredScoreFile() + ".bak"), original);
    // The rewritten file holds just the entry for Cy, which leaves the backup as the place where
    // the other one survives.
    EXPECT_EQ(
        WrittenTables()->GetPropertyVector("scoretables")->GetItemNode(0)->GetPropertyVector("entries")->GetCount(), 1);
}

} // namespace
