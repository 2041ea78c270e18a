/*
 * Runs PlayerManager against real files to pin how players, their index and their own files
 * survive saving, loading, deletion and damage. A fresh manager that calls LoadIndex stands for a
 * new run of the game, so most tests save with one manager and look with another. The index file
 * names the players, their order and the current one, while each player's own file holds its note
 * and a copy of its index element. Tests for damage write bytes straight to the stored files,
 * scrambled where the content should be readable, then check the players, the log and the backup.
 * The fixture empties the shared folder before each test.
 */
#include "engine/core/PlayerManager.h"

#include "engine/core/Paths.h"
#include "engine/core/ScrambledFile.h"
#include "platform/FileSystem.h"
#include "tests/engine/core/PlayerDataFixture.h"
#include "tests/support/KillDuringSaves.h"
#include "tests/support/RowNames.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

using namespace Qor2;
using PlayerDataTest::TestPlayer;

namespace {

const char* const kVersion = "7";

class PlayerManagerTest : public PlayerDataTest::PlayerDataFixture {
protected:
    // A new manager, as a new run makes it.
    std::unique_ptr<PlayerManager> NewRun(const std::string& version = kVersion) const
    {
        auto manager = std::make_unique<PlayerManager>(version);
        manager->LoadIndex();
        return manager;
    }

    // The pointer stays owned by the manager, so it must not be used after the manager is gone or
    // the player deleted. The index is not checked, and a player of another type gives null.
    static TestPlayer* Player(const PlayerManager& manager, int index)
    {
        return dynamic_cast<TestPlayer*>(manager.GetPlayers()[index].get());
    }

    static std::vector<std::string> Names(const PlayerManager& manager)
    {
        std::vector<std::string> names;
        for (const auto& player : manager.GetPlayers())
            names.push_back(player->GetName());
        return names;
    }

    // The trailing ".!" marks the scrambled file as it lies on disk. LoadStore is given the path
    // without it, while tests that read or replace raw bytes need this full name.
    std::string IndexFile() const { return PlayersFolder() + "/players.plrs.!"; }

    static std::string Current(const PlayerManager& manager)
    {
        return manager.GetCurrentPlayer() ? manager.GetCurrentPlayer()->GetName() : "<none>";
    }
};

// Three runs follow one another: the first adds and saves, the second reads back and deletes, the
// third sees what the deletion left on disk.
TEST_F(PlayerManagerTest, PlayersLiveAcrossRuns)
{
    {
        auto run = NewRun();
        EXPECT_EQ(run->GetPlayerCount(), 0);
        auto anna = boost::shared_ptr<TestPlayer>(new TestPlayer("Anna", 120));
        run->AddPlayer(anna);
        EXPECT_EQ(Current(*run), "Anna");
        EXPECT_EQ(anna->m_Loads, 0) << "the first player becomes current without being loaded";
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Bob", 5, "likes pancakes")));
        EXPECT_EQ(Current(*run), "Anna");
        // Switching unloads the player who was current and writes the file of the one left behind;
        // SaveIndex below then writes Bob's.
        run->SetCurrentPlayer("Bob");
        EXPECT_EQ(anna->m_Unloads, 1);
        run->SaveIndex();
    }
    {
        auto run = NewRun();
        EXPECT_EQ(Names(*run), (std::vector<std::string> { "Anna", "Bob" }));
        EXPECT_EQ(Current(*run), "Bob");
        EXPECT_EQ(Player(*run, 0)->m_Score, 120);
        EXPECT_EQ(Player(*run, 1)->m_Note, "likes pancakes") << "read from Bob's own file";
        // Loading the index reads the own file of the current player alone, so Anna has her score
        // from the index but no Load call.
        EXPECT_EQ(Player(*run, 1)->m_Loads, 1);
        EXPECT_EQ(Player(*run, 0)->m_Loads, 0);
        // No SaveIndex follows, so the third run can see Bob alone only if DeletePlayer writes the
        // index itself.
        run->DeletePlayer("Anna");
    }
    auto run = NewRun();
    EXPECT_EQ(Names(*run), (std::vector<std::string> { "Bob" }));
    EXPECT_EQ(Current(*run), "Bob");

    EXPECT_TRUE(Platform::FileExists(IndexFile()));
    EXPECT_FALSE(Platform::FileExists(PlayersFolder() + "/players.plrs")) << "only the scrambled file is written";
    EXPECT_FALSE(IsParsableXml(ReadFile(IndexFile())));
    EXPECT_TRUE(Platform::FileExists(PlayersFolder() + "/Bob.plr.!"));
    EXPECT_FALSE(Platform::FileExists(PlayersFolder() + "/Anna.plr.!")) << "Anna's file went with her";
}

TEST_F(PlayerManagerTest, TheIndexHoldsVersionCurrentPlayerAndElementsInOrder)
{
    {
        // This manager skips LoadIndex, so it starts without players and saves an index with
        // nothing in it but the version and an empty vector.
        PlayerManager manager(kVersion);
        manager.SaveIndex();
    }
    auto empty = LoadStore(PlayersFolder() + "/players.plrs")->GetPropertyNode("players");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetTypeName(), "Players");
    EXPECT_EQ(empty->GetPropertyString("version"), kVersion);
    EXPECT_FALSE(empty->HasProperty("currentplayer"));
    ASSERT_TRUE(empty->GetPropertyVector("playernames")) << "written even when empty";
    EXPECT_EQ(empty->GetPropertyVector("playernames")->GetCount(), 0);

    PlayerManager manager(kVersion);
    manager.AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Zoe", 3)));
    manager.AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Al", 4)));
    manager.SaveIndex();
    auto players = LoadStore(PlayersFolder() + "/players.plrs")->GetPropertyNode("players");
    EXPECT_EQ(players->GetPropertyString("currentplayer"), "Zoe");
    auto names = players->GetPropertyVector("playernames");
    ASSERT_EQ(names->GetCount(), 2);
    EXPECT_EQ(names->GetItemNode(0)->GetTypeName(), "TestPlayer");
    EXPECT_EQ(names->GetItemNode(0)->GetPropertyString("name"), "Zoe");
    EXPECT_EQ(names->GetItemNode(1)->GetPropertyString("score"), "4");

    // Zoe was added first and so is current; the empty name deletes her. Al does not move up to
    // current, and the index written by the deletion carries no currentplayer at all.
    manager.DeletePlayer("");
    EXPECT_EQ(Current(manager), "<none>") << "the empty name meant the current player";
    EXPECT_EQ(Names(manager), (std::vector<std::string> { "Al" }));
    EXPECT_FALSE(
        LoadStore(PlayersFolder() + "/players.plrs")->GetPropertyNode("players")->HasProperty("currentplayer"));
}

// Two names are the same player when SanitizeFileName makes the same text of them. "a/b" gives
// "a#2Fb" and "a\b" gives "a#5Cb", so these differ, and so do "Anna" and "anna", as case is kept.
TEST_F(PlayerManagerTest, NamesMatchBySanitisedFormWithCase)
{
    PlayerManager manager(kVersion);
    manager.AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Anna")));
    manager.AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("a/b")));
    EXPECT_TRUE(manager.PlayerExists("Anna")) << "a second player with the same name is refused by the game";
    EXPECT_FALSE(manager.PlayerExists("anna"));
    EXPECT_TRUE(manager.PlayerExists("a/b"));
    EXPECT_FALSE(manager.PlayerExists("a\\b"));
    EXPECT_FALSE(manager.PlayerExists("")) << "an empty name is looked for as it is";
    // FindPlayer and GetPlayerFileName read an empty name as the current player, while
    // PlayerExists above does not; code that mixes them must not pass an empty name on blindly.
    EXPECT_EQ(manager.FindPlayer(""), 0) << "an empty name is the current player";
    EXPECT_EQ(manager.FindPlayer("a/b"), 1);
    EXPECT_EQ(manager.FindPlayer("nobody"), -1);
    EXPECT_EQ(manager.GetPlayerFileName("a/b"), PlayersFolder() + "/a#2Fb.plr");
    EXPECT_EQ(manager.GetPlayerFileName(""), PlayersFolder() + "/Anna.plr");

    // An unknown name still ends the current player's turn: nobody is current afterwards, and the
    // empty name then finds no one.
    manager.SetCurrentPlayer("nobody");
    EXPECT_EQ(Current(manager), "<none>");
    EXPECT_EQ(manager.FindPlayer(""), -1);
}

TEST_F(PlayerManagerTest, LongNamesOfEscapedLettersKeepTheirOwnFiles)
{
    // 250 bytes of two-byte letters sanitise to 500; the two names differ
    // only past the point where their file names are cut.
    std::string letters;
    // 124 letters of two bytes make 248, and either ending brings a name to 250. Each letter
    // sanitises to four bytes, the lead byte and "#A9", so the file names would be 500 and 498
    // bytes long before the cut.
    for (int i = 0; i < 124; ++i)
        letters += "\xC3\xA9";
    const std::string first = letters + "\xC3\xA9";
    const std::string second = letters + "ab";
    {
        auto run = NewRun();
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer(first, 1, "first note")));
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer(second, 2, "second note")));
        // A switch writes the file of the player being left, so going to the second and back gives
        // both players a file before the index is saved.
        run->SetCurrentPlayer(second);
        run->SetCurrentPlayer(first);
        run->SaveIndex();
        for (const std::string& name : { first, second }) {
            const std::string file = run->GetPlayerFileName(name);
            // Taking off the folder and its slash leaves the bare file name. It has to stay below
            // the full limit, because the stored file adds a suffix such as ".!" or ".!.bak" to
            // it.
            EXPECT_LE(file.size() - PlayersFolder().size() - 1, kMaxFileNameBytes - kStoredNameRoomBytes);
            EXPECT_TRUE(Platform::FileExists(file + ".!")) << file;
        }
        // The kept beginnings are equal, so the hash in the tail is what tells the two files
        // apart. If it covered just the kept part, one player would overwrite the other.
        EXPECT_NE(run->GetPlayerFileName(first), run->GetPlayerFileName(second));
    }
    auto run = NewRun();
    EXPECT_EQ(Names(*run), (std::vector<std::string> { first, second }));
    EXPECT_EQ(Current(*run), first);
    EXPECT_EQ(Player(*run, 0)->m_Note, "first note");
    run->SetCurrentPlayer(second);
    EXPECT_EQ(Player(*run, 1)->m_Note, "second note");
}

TEST_F(PlayerManagerTest, SwitchingToTheCurrentPlayerSavesUnloadsAndReloads)
{
    PlayerManager manager(kVersion);
    auto anna = boost::shared_ptr<TestPlayer>(new TestPlayer("Anna", 0, "first note"));
    manager.AddPlayer(anna);
    // Naming the player who is already current is not skipped. The note would be lost if Unload or
    // Load came before the save, since Load replaces it with what the file holds.
    manager.SetCurrentPlayer("Anna");
    EXPECT_EQ(anna->m_Unloads, 1);
    EXPECT_EQ(anna->m_Loads, 1);
    EXPECT_EQ(anna->m_Note, "first note") << "saved before it was read back";
}

TEST_F(PlayerManagerTest, DeletingRemovesTheSaveFolderAndNothingElse)
{
    const std::string saves = GetSharedDataFolder() + "/savegames";
    const std::string outside = TestSupport::MakeTempFolder("outside");
    TestSupport::WriteTextFile(saves + "/Bob/day1.sav", "bob's day");
    TestSupport::WriteTextFile(saves + "/Bob/deep/day2.sav", "bob's day");
    TestSupport::WriteTextFile(saves + "/Anna/day1.sav", "anna's day");
    TestSupport::WriteTextFile(saves + "/x/keep.sav", "not a player's");
    TestSupport::WriteTextFile(outside + "/precious.txt", "outside the save folder");
    // ASSERT, because without the link the check on precious.txt would pass and prove nothing.
    ASSERT_EQ(::symlink(outside.c_str(), (saves + "/Bob/link").c_str()), 0);

    PlayerManager manager(kVersion);
    manager.AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Anna")));
    manager.AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Bob", 0, "note")));
    // Bob is made current so that SaveIndex writes his own file; the ASSERT below makes sure there
    // is a file for the deletion to remove.
    manager.SetCurrentPlayer("Bob");
    manager.SaveIndex();
    ASSERT_TRUE(Platform::FileExists(PlayersFolder() + "/Bob.plr.!"));

    // Bob was current, so after this nobody is, which the empty-name calls below depend on.
    manager.DeletePlayer("Bob");
    EXPECT_FALSE(Platform::DirectoryExists(saves + "/Bob"));
    EXPECT_FALSE(Platform::FileExists(PlayersFolder() + "/Bob.plr.!"));
    EXPECT_TRUE(Platform::FileExists(outside + "/precious.txt")) << "links are not followed";
    EXPECT_TRUE(Platform::FileExists(saves + "/Anna/day1.sav"));

    // With no current player an empty name names nobody: nothing goes.
    manager.DeletePlayer("");
    // Joined to the saves path, an empty name would mean the folder that holds the saves of all
    // players.
    manager.DeleteSaveFolder("");
    EXPECT_TRUE(Platform::FileExists(saves + "/Anna/day1.sav"));
    EXPECT_TRUE(Platform::FileExists(saves + "/x/keep.sav"));

    // Path characters in a name stay inside its own sanitised folder.
    for (const char* name : { "..", "../x", "x/..", "/", "." }) {
        // Taken as a path, "x/.." would lead back to the saves folder itself. Sanitised it is the
        // single name "x#2F..", which matches no folder here, and none of the five names is a
        // player's.
        manager.DeleteSaveFolder(name);
        manager.DeletePlayer(name);
    }
    EXPECT_TRUE(Platform::FileExists(saves + "/Anna/day1.sav"));
    EXPECT_TRUE(Platform::FileExists(saves + "/x/keep.sav"));
    EXPECT_EQ(Names(manager), (std::vector<std::string> { "Anna" }));
}

struct BadIndex {
    const char* what;
    std::string bytes; // stored as they are under "players.plrs.!"
};

// Works on its own copy and keeps the length, so a test can write index text by hand and store it
// as the manager expects to find it.
std::string Scrambled(std::string text)
{
    ScrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), static_cast<int64_t>(text.size()));
    return text;
}

// Version 7 here has to equal kVersion, as in the other hand-written stores; with a new kVersion
// this text would count as another version and the closing check on it would fail.
const char* const kGoodIndex
    = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><root><Players id=\"players\" version=\"7\""
      " currentplayer=\"Anna\"><Vector id=\"playernames\"><TestPlayer name=\"Anna\" score=\"9\"/>"
      "</Vector></Players></root>";

std::vector<BadIndex> BadIndexes()
{
    const std::string good = kGoodIndex;
    std::string garbage;
    // A fixed formula gives the same bytes on each run: 7, 138, then 269 & 0xFF = 13. As 131 is
    // odd, all 256 byte values turn up before the sequence repeats.
    for (int i = 0; i < 777; ++i)
        garbage += static_cast<char>((i * 131 + 7) & 0xFF);
    // The rows fail at different stages: some do not unscramble to XML, some parse but lack the
    // node, its type or the right version. "wrong version" swaps the three characters "7", quotes
    // included, so the 1.0 of the XML header stays. "plain text" is the good index itself, refused
    // because it was stored without scrambling.
    return {
        { "empty", "" },
        { "truncated", Scrambled(good.substr(0, good.size() / 2)) },
        { "wrong version", Scrambled(std::string(kGoodIndex).replace(good.find("\"7\""), 3, "\"6\"")) },
        { "unparsable", Scrambled("<root><Players id=\"players\" version=\"7\"><<<</root>") },
        { "garbage", garbage },
        { "plain text", good },
        { "no players node", Scrambled("<root><Other id=\"players\"/></root>") },
        { "players is a value", Scrambled("<root><String id=\"players\">7</String></root>") },
        { "no version", Scrambled("<root><Players id=\"players\"/></root>") },
        { "deeply nested", Scrambled(std::string(100000, '<')) },
    };
}

TEST_F(PlayerManagerTest, BadIndexFilesLoadNothingAndAreKeptAsBackup)
{
    for (const BadIndex& bad : BadIndexes()) {
        SCOPED_TRACE(bad.what);
        // The backup of the row before must go first, or the comparison below could be made with
        // the wrong bytes.
        Platform::DeleteFile(IndexFile() + ".bak");
        // No player file to make the index again from.
        Platform::DeleteFile(PlayersFolder() + "/New.plr.!");
        TestSupport::WriteTextFile(IndexFile(), bad.bytes);
        auto run = NewRun();
        EXPECT_EQ(run->GetPlayerCount(), 0);
        // The empty row is left out, since an empty file holds nothing worth a backup.
        if (!bad.bytes.empty()) {
            EXPECT_EQ(ReadFile(IndexFile() + ".bak"), bad.bytes);
        }
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("New")));
        run->SaveIndex();
        EXPECT_EQ(Names(*NewRun()), (std::vector<std::string> { "New" })) << "the next save writes a good index";
        if (!bad.bytes.empty()) {
            EXPECT_EQ(ReadFile(IndexFile() + ".bak"), bad.bytes) << "the save kept the backup";
        }
    }
    // If the hand-written index were itself at fault, the rows made from it would fail for the
    // wrong reason; loading it unchanged rules that out.
    TestSupport::WriteTextFile(IndexFile(), Scrambled(kGoodIndex));
    EXPECT_EQ(Names(*NewRun()), (std::vector<std::string> { "Anna" })) << "the fixture itself is good";
}

// Every player that has been current keeps a copy of its index element in
// its own file; a lost index is made again from them, the player whose file
// was written last current again.
TEST_F(PlayerManagerTest, AnIndexThatCannotBeReadIsMadeAgainFromThePlayersFiles)
{
    {
        auto run = NewRun();
        // The order of steps decides the result. Bob's file is written by the first save, Anna's
        // after she becomes current, and Bob's once more by the last save, which makes his the
        // newest.
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Bob", 5, "likes pancakes")));
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Anna", 120)));
        run->SaveIndex();
        run->SetCurrentPlayer("Anna");
        run->SaveIndex();
        run->SetCurrentPlayer("Bob");
        run->SaveIndex();
    }
    // This file cannot be read as a player, so it counts in the "3" of the logged "2 of 3 read"
    // and gets a line of its own.
    TestSupport::WriteTextFile(PlayersFolder() + "/Stray.plr.!", "not a player file");
    const std::string good = ReadFile(IndexFile());
    for (const BadIndex& bad : { BadIndex { "truncated", good.substr(0, good.size() / 2) }, BadIndex { "empty", "" },
             BadIndex { "another version",
                 Scrambled(R"(<root><Players id="players" )"
                           R"(version="6"/></root>)") } }) {
        SCOPED_TRACE(bad.what);
        TestSupport::WriteTextFile(IndexFile(), bad.bytes);
        m_Log.clear();
        auto run = NewRun();
        // Bob was added first, yet Anna comes first here: the order of the lost index is not kept
        // when it is made again.
        EXPECT_EQ(Names(*run), (std::vector<std::string> { "Anna", "Bob" }));
        EXPECT_EQ(Current(*run), "Bob") << "his file was written last";
        EXPECT_EQ(Player(*run, 0)->m_Score, 120);
        EXPECT_EQ(Player(*run, 1)->m_Score, 5);
        EXPECT_EQ(Player(*run, 1)->m_Note, "likes pancakes") << "the current player's file is read as ever";
        EXPECT_NE(
            m_Log.find("players.plrs.! is made again from the players' own files: 2 of 3 read"), std::string::npos)
            << m_Log;
        EXPECT_NE(m_Log.find("Stray.plr.! holds no player of version \"7\""), std::string::npos) << m_Log;
    }
    // One save after the repair is enough; the next load must read the index itself and log
    // nothing about making it again.
    NewRun()->SaveIndex();
    m_Log.clear();
    EXPECT_EQ(Names(*NewRun()), (std::vector<std::string> { "Anna", "Bob" })) << "the index is whole again";
    EXPECT_EQ(m_Log.find("made again"), std::string::npos) << m_Log;
}

// Counts matches that do not overlap, as each search starts behind the last match: "aa" is found
// twice in "aaaa". The part must not be empty, for the search would then never move on.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A row gives the damage, the log text that must appear exactly once, and the names the next run
// must hold, in order.
struct PlayerFileRepair {
    const char* what;
    // Changes the stored files of Anna (current) and Bob.
    std::function<void(const std::string& folder)> tamper;
    std::string logged;
    std::vector<std::string> names;
};

// What the manager mends on its own it says once in the log, and then does
// as before.
TEST_F(PlayerManagerTest, PlayerFilesMendedOnLoadingAreLoggedOnce)
{
    // The last two rows put the same wrong content into Anna's file and differ in whether the
    // index survives. With the index its name wins and she stays Anna; without it the copy inside
    // the file is all there is, so Bob appears twice.
    const std::vector<PlayerFileRepair> repairs = {
        { "the index names a player whose file is missing",
            [](const std::string& folder) { Platform::DeleteFile(folder + "/Bob.plr.!"); },
            "players.plrs.! names a player whose file " + PlayersFolder()
                + "/Bob.plr.! is missing; the player keeps what the index holds\n",
            { "Bob", "Anna" } },
        { "the current player's file holds Bob's copy of his index element",
            [](const std::string& folder) {
                TestSupport::WriteTextFile(folder + "/Anna.plr.!", ReadFile(folder + "/Bob.plr.!"));
            },
            "/Anna.plr.! holds a copy of the index element of another player, whose file would be " + PlayersFolder()
                + "/Bob.plr.!; it is read as the file of the player the index names, whose next save writes the copy"
                  " anew\n",
            { "Bob", "Anna" } },
        { "the index is made again from a file holding Bob's copy of his index element",
            [](const std::string& folder) {
                TestSupport::WriteTextFile(folder + "/Anna.plr.!", ReadFile(folder + "/Bob.plr.!"));
                Platform::DeleteFile(folder + "/players.plrs.!");
            },
            "/Anna.plr.! holds a copy of the index element of another player, whose file would be " + PlayersFolder()
                + "/Bob.plr.!; the player is made again under the name the copy gives\n",
            { "Bob", "Bob" } },
    };
    for (const PlayerFileRepair& repair : repairs) {
        SCOPED_TRACE(repair.what);
        // Each row needs untouched files, as the damage done by the row before would add log lines
        // of its own.
        std::filesystem::remove_all(PlayersFolder());
        {
            auto run = NewRun();
            run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Bob", 5)));
            run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Anna", 120)));
            run->SaveIndex();
            // Bob's file was written by the save above, while he was current. This switch and the
            // save after it give Anna hers, so both files exist when tamper runs.
            run->SetCurrentPlayer("Anna");
            run->SaveIndex();
        }
        repair.tamper(PlayersFolder());
        m_Log.clear();
        auto run = NewRun();
        // Saving after loading shows whether the message comes a second time; the count below
        // covers both steps, as the log was cleared just before.
        run->SaveIndex();
        EXPECT_EQ(Names(*run), repair.names);
        EXPECT_EQ(CountOf(m_Log, repair.logged), 1u) << m_Log;
    }
}

TEST_F(PlayerManagerTest, ANameChangedToMakeASafeFileNameIsLoggedOnceWithItsFile)
{
    struct UnsafeName {
        std::string name;
        std::string logged;
    };
    const std::string tooLong(300, 'x');
    // A leading dot and a slash are escaped while the second dot stays, so "../up" becomes
    // "#2E.#2Fup". The long name needs no escapes but is cut: 226 letters, ~, eight hash digits
    // and .plr make 239 bytes. Its expected text stops at the ~, so the hash is not pinned here.
    const UnsafeName names[] = {
        { "../up",
            "it holds bytes no file name may have (written there as #XX); its file is " + PlayersFolder()
                + "/#2E.#2Fup.plr.!\n" },
        { "a/b\x01",
            "it holds bytes no file name may have (written there as #XX); its file is " + PlayersFolder()
                + "/a#2Fb#01.plr.!\n" },
        { tooLong,
            "it makes too long a file name (cut to fit, ending in a hash); its file is " + PlayersFolder() + "/"
                + std::string(226, 'x') + "~" },
    };
    auto run = NewRun();
    for (const UnsafeName& unsafe : names) {
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer(unsafe.name, 1, "note")));
        run->SetCurrentPlayer(unsafe.name);
        run->SaveIndex();
    }
    // One more save with nothing changed, to show that the names already reported are not reported
    // again.
    run->SaveIndex();
    for (const UnsafeName& unsafe : names)
        EXPECT_EQ(CountOf(m_Log, "A player's name is not safe as a file name: " + unsafe.logged), 1u) << m_Log;
    // The total catches what the counts above cannot: a further message with some other ending.
    EXPECT_EQ(CountOf(m_Log, "A player's name is not safe as a file name"), 3u) << m_Log;
}

TEST_F(PlayerManagerTest, AnUnknownProfileTypeIsSkippedAndTheOthersLoad)
{
    // Two entries cannot become players: Stranger has no factory, and the String is a value, not a
    // node. Just the first brings up a message box, hence the expected count of one.
    const std::string index
        = Scrambled("<root><Players id=\"players\" version=\"7\" currentplayer=\"Bob\"><Vector id=\"playernames\">"
                    "<Stranger name=\"Eve\"/><TestPlayer name=\"Bob\"/><String>not a node</String>"
                    "<TestPlayer name=\"Cy\"/></Vector></Players></root>");
    TestSupport::WriteTextFile(IndexFile(), index);
    auto run = NewRun();
    EXPECT_EQ(Names(*run), (std::vector<std::string> { "Bob", "Cy" }));
    EXPECT_EQ(Current(*run), "Bob");
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("Type not found: Stranger"), std::string::npos);
    // This save drops Eve for good from the index, so the old bytes must have been put aside
    // before they are replaced.
    run->SaveIndex();
    EXPECT_EQ(ReadFile(IndexFile() + ".bak"), index) << "Eve is gone from the new index but not from the backup";
}

TEST_F(PlayerManagerTest, ADamagedPlayerFileIsReportedAndSkipped)
{
    {
        auto run = NewRun();
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Anna", 1, "anna's note")));
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Bob", 2)));
        run->SaveIndex();
    }
    const std::string annaFile = PlayersFolder() + "/Anna.plr.!";
    // Anna was added first and is current, so her file is the one the next run tries to read.
    // Forty bytes are too few to hold the whole store.
    const std::string damaged = ReadFile(annaFile).substr(0, 40);
    TestSupport::WriteTextFile(annaFile, damaged);
    m_Log.clear();
    auto run = NewRun();
    EXPECT_EQ(Names(*run), (std::vector<std::string> { "Anna", "Bob" }));
    EXPECT_EQ(Player(*run, 0)->m_Loads, 0);
    EXPECT_EQ(Player(*run, 0)->m_Score, 1) << "the index part of the profile is still there";
    EXPECT_NE(m_Log.find("Anna.plr.!"), std::string::npos) << m_Log;
    EXPECT_EQ(ReadFile(annaFile + ".bak"), damaged);

    // This file is well formed and scrambled properly; its version 6 against the manager's 7 is
    // the sole reason to refuse it.
    TestSupport::WriteTextFile(annaFile,
        Scrambled("<root><String id=\"version\">6</String><AbstractPlayer id=\"player\" note=\"old\"/></root>"));
    EXPECT_EQ(Player(*NewRun(), 0)->m_Loads, 0) << "a player file of another version is not read";
}

// The first save puts a complete index in place before any interrupted one. The payload is kept in
// the player's name, so reading the name back tells which save the index came from; anything but
// exactly one player counts as a broken index and gives -1.
TEST_F(PlayerManagerTest, KilledSavesLeaveACompleteIndex)
{
    {
        PlayerManager manager(kVersion);
        manager.AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer(TestSupport::SavePayload(0))));
        manager.SaveIndex();
    }
    TestSupport::KillDuringSaves(
        IndexFile(),
        [](int version) {
            // A manager that has not loaded the index starts empty, so each save writes one player
            // and not a growing list.
            PlayerManager manager(kVersion);
            manager.AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer(TestSupport::SavePayload(version))));
            manager.SaveIndex();
        },
        [this]() {
            auto run = NewRun();
            return run->GetPlayerCount() == 1 ? TestSupport::PayloadVersion(run->GetPlayers()[0]->GetName()) : -1;
        });
}

// A player that notes, as the index is written, whether its own file is
// already on disk.
class OrderWatchingPlayer : public TestPlayer {
public:
    OrderWatchingPlayer(const std::string& name, std::string file)
        : TestPlayer(name, 1, "has a file")
        , m_File(std::move(file))
    {
    }
    // The look at the disk comes before the element is written. Each call replaces the flag, so it
    // tells of the latest writing of the element.
    void WriteIndexEntry(const boost::shared_ptr<PropertyNode>& node) override
    {
        m_FileBeforeIndex = Platform::FileExists(m_File);
        TestPlayer::WriteIndexEntry(node);
    }

    std::string m_File;
    bool m_FileBeforeIndex = false;
};

// A run that stops between the two writes then leaves at worst a file no index names, not an index
// naming a player whose file is missing.
TEST_F(PlayerManagerTest, APlayersFileIsWrittenBeforeTheIndexThatNamesIt)
{
    PlayerManager manager(kVersion);
    const auto player = boost::shared_ptr<OrderWatchingPlayer>(
        new OrderWatchingPlayer("Newcomer", PlayersFolder() + "/Newcomer.plr.!"));
    manager.AddPlayer(player);
    manager.SaveIndex();
    EXPECT_TRUE(player->m_FileBeforeIndex);
}

struct StoredText {
    const char* what;
    std::string name;
    std::string note;
    std::string nameAfter; // the name as the game holds it from the start
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredText. Without it a failure would print the raw members, some of which are long or not
// valid UTF-8.
void PrintTo(const StoredText& text, std::ostream* out)
{
    *out << text.what;
}

// PlayerManagerTest already derives from ::testing::Test, so just the parameter interface is
// added; TestWithParam would bring in a second Test base.
class StoredTexts : public PlayerManagerTest, public ::testing::WithParamInterface<StoredText> { };

// Saved next to a plain player, whom a bad name must not take down with it.
TEST_P(StoredTexts, SurviveASaveAndAReloadAsTheyWere)
{
    const StoredText& text = GetParam();
    {
        auto run = NewRun();
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer(text.name, 3, text.note)));
        run->AddPlayer(boost::shared_ptr<TestPlayer>(new TestPlayer("Bob", 5)));
        // Checked before any save, for a name must be put right when the player is made; otherwise
        // it would change between two runs and no longer match its file.
        EXPECT_EQ(Current(*run), text.nameAfter);
        run->SaveIndex();
    }
    auto run = NewRun();
    EXPECT_EQ(Names(*run), (std::vector<std::string> { text.nameAfter, "Bob" }));
    EXPECT_EQ(Current(*run), text.nameAfter);
    EXPECT_EQ(Player(*run, 0)->m_Note, text.note);
    EXPECT_EQ(Player(*run, 0)->m_Score, 3);
}

// 250 bytes, most of them letters that sanitise to escapes, so that the
// player's file name is cut to fit.
std::string LongName()
{
    // "Anna  " is 6 bytes, 121 letters bring it to 248 and the two closing spaces to 250. The
    // spaces inside and at the end must survive as well as the letters.
    std::string name = "Anna  ";
    while (name.size() < 248)
        name += "\xC3\xA9";
    return name + "  ";
}

// A byte that is not valid UTF-8 is replaced by EF BF BD, the replacement character U+FFFD: the
// lone F0 at the end and the E9 inside "Ren". Valid letters such as C3 AB stay. The literal is
// split after \xE9 because a hex escape takes in all hex digits that follow, and the next letter
// is an e.
INSTANTIATE_TEST_SUITE_P(PlayerManager, StoredTexts,
    ::testing::Values(StoredText { "250 bytes", LongName(), "a  long  note", LongName() },
        StoredText { "double spaces", "Anna  Lee", "two  spaces,\ta tab", "Anna  Lee" },
        StoredText { "spaces at both ends", " Anna ", "  indented\nsecond line  ", " Anna " },
        StoredText { "name ending in a lone lead byte", "Zo\xC3\xAB\xF0", "note", "Zo\xC3\xAB\xEF\xBF\xBD" },
        StoredText { "Latin-1 letter inside a name",
            "Ren\xE9"
            "e",
            "caf\xC3\xA9",
            "Ren\xEF\xBF\xBD"
            "e" }),
    TestSupport::RowsNamedBy(&StoredText::what));

} // namespace
