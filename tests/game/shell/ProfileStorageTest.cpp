/*
 * Checks that a player's profile survives the trip to disk and back, and what loading makes of
 * cut, incomplete or hand-edited data. The storage tests fill a BrunchleyPlayer or write index
 * text, then read it through a second PlayerManager or through the constructor that takes a
 * property node, so the values compared come from the stored form. MakeFullProfile and
 * ExpectSameProfile belong together: a stored field is covered only if the one sets it and the
 * other compares it. StartGame has to run before the managers of m_Application are used. The last
 * two tests leave storage for the current player lookup and the switching of resource sections.
 */
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyStore.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceObject.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "tests/game/shell/GameDataFixture.h"

#include <boost/make_shared.hpp>

#include <filesystem>

namespace {

using ProfileStorage = GameTesting::GameDataFixture;

// A profile with every stored field away from its reset value.
boost::shared_ptr<BrunchleyPlayer> MakeFullProfile(const std::string& name)
{
    auto player = boost::make_shared<BrunchleyPlayer>(name);
    // The last position (3, 6) and the current one (2, 8) differ in both parts, so a loader that
    // mixed up the two pairs would be noticed.
    player->m_LastRestaurantIdx = 3;
    player->m_LastDayIdx = 6;
    player->SetCurrentRestaurantIndex(2);
    player->SetCurrentDayIndex(8);
    player->m_DecorationCredits = 17;
    // The braces fill unlocked, animated and secret in that order. The entry at [3][0] is the one
    // the XML test below finds under restaurant 3 as animated="false" secret="true".
    player->m_Upgrades[0][5] = { true, true, false };
    player->m_Upgrades[3][0] = { true, false, true };
    player->m_Upgrades[4][2] = { true, false, false };
    for (int32_t r = 0; r < kNumRestaurants; ++r) {
        for (int32_t d = 0; d < kNumDaysPerRestaurant; ++d) {
            // Each cell gets a value of its own, so swapped rows or days show up: restaurant 4,
            // day 9 holds 1000 + 40 + 9 = 1049 here and 2049 in the expert table.
            player->m_CareerScores[r][d] = 1000 + r * 10 + d;
            player->m_CareerExpertScores[r][d] = 2000 + r * 10 + d;
        }
    }
    player->m_PlayedRestaurantAnimations = { false, true, false, true, true };
    // Hint 4 is set twice and the numbers are not ascending. The comparison takes the list as the
    // player object holds it, so repeats and order have to survive storage as far as the setter
    // keeps them.
    player->SetDontShowHint(4);
    player->SetDontShowHint(4);
    player->SetDontShowHint(2);
    player->SetNeverShowHint(9);
    player->SetNeverShowHint(1);
    player->m_ShowHints = false;
    // Both values are in range and differ from what a load falls back to, which is 2 for
    // m_MetaDifficulty and 1 for m_Difficulty.
    player->m_MetaDifficulty = 0;
    player->m_Difficulty = 2;
    player->m_SeenIntro = true;
    player->m_SeenShop = true;
    // One trophy is awarded only, the other awarded and shown, so the two flags cannot stand in
    // for each other. FindTrophy gives null for an unknown name and the result is used unchecked,
    // so both names must stay in the trophy list.
    player->m_TrophyManager->FindTrophy("CLEANTABLES")->SetAwarded(true);
    player->m_TrophyManager->FindTrophy("PAYMENTCOMBO")->SetAwarded(true);
    player->m_TrophyManager->FindTrophy("PAYMENTCOMBO")->SetShown(true);
    PlayerStatistics& stats = player->m_Statistics;
    // The counters all hold different numbers; one stored under the key of another would not
    // compare equal.
    stats.m_Score = 4321;
    stats.m_Playtime = 1;
    stats.m_MoneyEarned = 2;
    stats.m_TipsEarned = 3;
    stats.m_BurnedProducts = 4;
    stats.m_NumAngryCustomersLeft = 5;
    stats.m_CustomersHappy = 6;
    stats.m_MoneySpent = 7;
    stats.m_LevelsInARowWon = 8;
    stats.m_LevelsInARowLost = 9;
    stats.m_NumHelp = 10;
    stats.SetChoice("partner", "Tom");
    stats.SetChoice("dessert", "Waffles");
    return player;
}

// Compares two profiles field by field. The EXPECT checks carry on after a mismatch, so one run
// reports every difference up to the trophies. A new stored field needs a line here and a value in
// MakeFullProfile.
void ExpectSameProfile(const BrunchleyPlayer& expected, const BrunchleyPlayer& actual)
{
    EXPECT_EQ(expected.GetName(), actual.GetName());
    EXPECT_EQ(expected.GetCurrentGameMode(), actual.GetCurrentGameMode());
    EXPECT_EQ(expected.GetCurrentRestaurantIndex(), actual.GetCurrentRestaurantIndex());
    EXPECT_EQ(expected.GetCurrentDayIndex(), actual.GetCurrentDayIndex());
    EXPECT_EQ(expected.m_LastRestaurantIdx, actual.m_LastRestaurantIdx);
    EXPECT_EQ(expected.m_LastDayIdx, actual.m_LastDayIdx);
    EXPECT_EQ(expected.m_DecorationCredits, actual.m_DecorationCredits);
    for (int32_t r = 0; r < kNumRestaurants; ++r) {
        for (int32_t u = 0; u < kNumUpgradesPerRestaurant; ++u) {
            const PlayerUpgrade& a = expected.m_Upgrades[r][u];
            const PlayerUpgrade& b = actual.m_Upgrades[r][u];
            EXPECT_TRUE(a.unlocked == b.unlocked && a.animated == b.animated && a.secret == b.secret)
                << "upgrade " << u << " of restaurant " << r;
        }
    }
    EXPECT_EQ(expected.m_CareerScores, actual.m_CareerScores);
    EXPECT_EQ(expected.m_CareerExpertScores, actual.m_CareerExpertScores);
    EXPECT_EQ(expected.m_PlayedRestaurantAnimations, actual.m_PlayedRestaurantAnimations);
    EXPECT_EQ(expected.GetDontShowHints(), actual.GetDontShowHints());
    EXPECT_EQ(expected.GetNeverShowHints(), actual.GetNeverShowHints());
    EXPECT_EQ(expected.m_ShowHints, actual.m_ShowHints);
    EXPECT_EQ(expected.m_MetaDifficulty, actual.m_MetaDifficulty);
    EXPECT_EQ(expected.m_Difficulty, actual.m_Difficulty);
    EXPECT_EQ(expected.m_SeenIntro, actual.m_SeenIntro);
    EXPECT_EQ(expected.m_SeenShop, actual.m_SeenShop);

    const BrunchleyTrophyManager& trophies = *expected.m_TrophyManager;
    // The loop below uses one index for both managers, so the counts must agree first. A failure
    // here leaves only this function: the statistics stay uncompared and the calling test goes on.
    ASSERT_EQ(trophies.GetNumTrophies(), actual.m_TrophyManager->GetNumTrophies());
    for (int32_t i = 0; i < trophies.GetNumTrophies(); ++i) {
        EXPECT_EQ(trophies.GetTrophy(i)->IsAwarded(), actual.m_TrophyManager->GetTrophy(i)->IsAwarded()) << i;
        EXPECT_EQ(trophies.GetTrophy(i)->IsShown(), actual.m_TrophyManager->GetTrophy(i)->IsShown()) << i;
    }

    const PlayerStatistics& a = expected.m_Statistics;
    const PlayerStatistics& b = actual.m_Statistics;
    // The counters are lined up in the same order in both lists, so the position of a difference
    // in the printed output tells which counter it is. A new counter has to go to the same place
    // in both.
    EXPECT_EQ((std::vector<int32_t> { a.m_Score, a.m_Playtime, a.m_MoneyEarned, a.m_TipsEarned, a.m_BurnedProducts,
                  a.m_NumAngryCustomersLeft, a.m_CustomersHappy, a.m_MoneySpent, a.m_LevelsInARowWon,
                  a.m_LevelsInARowLost, a.m_NumHelp }),
        (std::vector<int32_t> { b.m_Score, b.m_Playtime, b.m_MoneyEarned, b.m_TipsEarned, b.m_BurnedProducts,
            b.m_NumAngryCustomersLeft, b.m_CustomersHappy, b.m_MoneySpent, b.m_LevelsInARowWon, b.m_LevelsInARowLost,
            b.m_NumHelp }));
    EXPECT_EQ(a.m_Choices, b.m_Choices);
}

// Looks a profile up by name and gives null both for an unknown name, where the index is negative,
// and for a player of another class. The pointer is borrowed from the manager's list and must not
// be used after that manager is gone.
BrunchleyPlayer* FindProfile(const Qor2::PlayerManager& players, const std::string& name)
{
    const int32_t index = players.FindPlayer(name);
    return index < 0 ? nullptr : dynamic_cast<BrunchleyPlayer*>(players.GetPlayers()[index].get());
}

TEST_F(ProfileStorage, AProfileSavedInThePlayerIndexReadsBackEqual)
{
    // A fatal failure inside StartGame leaves only StartGame; the wrapper ends the test too,
    // before m_Application is used.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto players = m_Application->GetPlayerManager();
    // A profile with nothing but its reset values, stored next to the full one. It shows that
    // defaults come back as defaults and that nothing spills over from the neighbouring entry.
    const auto fresh = boost::make_shared<BrunchleyPlayer>("Fresh");
    const auto full = MakeFullProfile("Norla");
    players->AddPlayer(fresh);
    players->AddPlayer(full);
    players->SetCurrentPlayer("Norla");
    players->SaveIndex();
    // The profile keeps everything in the index; its own file holds a copy
    // of its element, from which a lost index is made again.
    EXPECT_TRUE(std::filesystem::exists(players->GetPlayerFileName("Norla") + ".!"));

    // A second manager with the same version starts without the players added above, so what it
    // returns was built by LoadIndex and is not the object that was saved.
    Qor2::PlayerManager reader(players->GetVersion());
    reader.LoadIndex();
    ASSERT_EQ(2, reader.GetPlayerCount()) << m_Log;
    BrunchleyPlayer* const readFull = FindProfile(reader, "Norla");
    BrunchleyPlayer* const readFresh = FindProfile(reader, "Fresh");
    // Both pointers are dereferenced below, so a missing profile has to end the test here.
    ASSERT_TRUE(readFull && readFresh);
    // The choice of current player is part of the index as well; the reader was never told about
    // it.
    EXPECT_EQ(readFull, reader.GetCurrentPlayer().get());
    ExpectSameProfile(*full, *readFull);
    ExpectSameProfile(*fresh, *readFresh);
}

TEST_F(ProfileStorage, AProfileComesBackWholeFromItsOwnFileWhenTheIndexIsCutShort)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto players = m_Application->GetPlayerManager();
    const auto full = MakeFullProfile("Norla");
    players->AddPlayer(full);
    players->SetCurrentPlayer("Norla");
    players->SaveIndex();
    // The name from GetIndexFileName lacks the ending of the file on disk, so ".!" is added to
    // reach the real one.
    const std::string index = players->GetIndexFileName() + ".!";
    // Keeps the first third, so an index of 3000 bytes breaks off after 1000 and its end is
    // missing. The player's own file written by SaveIndex is left whole.
    std::filesystem::resize_file(index, std::filesystem::file_size(index) / 3);

    // Emptied after saving, so the message looked for at the end can only come from the reader's
    // load.
    m_Log.clear();
    Qor2::PlayerManager reader(players->GetVersion());
    reader.LoadIndex();
    BrunchleyPlayer* const readFull = FindProfile(reader, "Norla");
    ASSERT_TRUE(readFull) << m_Log;
    EXPECT_EQ(readFull, reader.GetCurrentPlayer().get());
    ExpectSameProfile(*full, *readFull);
    EXPECT_TRUE(LogContains("is made again from the players' own files")) << m_Log;
}

TEST_F(ProfileStorage, TheStoredElementCarriesTheKeysAndKindsOfTheIndex)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto full = MakeFullProfile("Norla");
    Qor2::PropertyStore store;
    const auto element = store.AddNode(std::string(), std::string());
    // WriteIndexEntry fills the given element in place, its type name included. The element hangs
    // in the store, which is why ToXmlText further down prints the profile.
    full->WriteIndexEntry(element);

    EXPECT_EQ("BrunchleyPlayer", element->GetTypeName());
    const auto current = element->GetPropertyValue("cur_restaurant_idx_career");
    ASSERT_TRUE(current);
    EXPECT_EQ("Integer", current->GetTypeName());
    EXPECT_EQ("2", current->GetText());
    EXPECT_EQ("Boolean", element->GetPropertyValue("seen_intro")->GetTypeName());
    // The scores are nested: one vector named "restaurant" per restaurant, with one Integer node
    // per day that holds its number in the property "value".
    const auto scores = element->GetPropertyVector("career_scores");
    ASSERT_TRUE(scores);
    ASSERT_EQ(5, scores->GetCount());
    // The last row and the last day are picked, which shows that the table is written to its far
    // corner: 1000 + 4 * 10 + 9 = 1049.
    const auto row = scores->GetItemVector(4);
    ASSERT_TRUE(row);
    EXPECT_EQ("restaurant", row->GetName());
    ASSERT_EQ(10, row->GetCount());
    const auto day = row->GetItemNode(9);
    ASSERT_TRUE(day);
    EXPECT_EQ("Integer", day->GetTypeName());
    EXPECT_EQ("1049", day->GetPropertyString("value"));

    // The fragments are matched as plain text, so spacing and the order of attributes count. The
    // Stats fragment stops after numAngryCustomersLeft and leaves open what follows it.
    const std::string xml = store.ToXmlText();
    for (const char* expected : { R"(<BrunchleyPlayer name="Norla">)", R"(<Integer value="1049" />)",
             R"(<Stats id="stats" playtime="1" score="4321" moneyEarned="2" numAngryCustomersLeft="5")",
             R"(<Choice question="dessert" answer="Waffles" />)", R"(<Restaurant id="3">)",
             R"(<Upgrade id="0" animated="false" secret="true" />)",
             R"(<Trophy id="PAYMENTCOMBO" awarded="true" shown="true" />)",
             R"(<Integer id="cur_day_idx_career">8</Integer>)" })
        EXPECT_NE(std::string::npos, xml.find(expected)) << expected << "\n" << xml;
}

TEST_F(ProfileStorage, AProfileStoredWithoutTheIntroductionFlagHasSeenIt)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto element = boost::make_shared<Qor2::PropertyNode>();
    BrunchleyPlayer("Norla").WriteIndexEntry(element);
    // A new profile writes the flag as false, and it reads back as false while the key is there.
    EXPECT_FALSE(BrunchleyPlayer(element).m_SeenIntro);
    // Without the key the flag reads as true, the opposite of a new profile's value. A loader that
    // simply kept the new profile's value for a missing key would fail the next check.
    element->Remove("seen_intro");
    EXPECT_TRUE(BrunchleyPlayer(element).m_SeenIntro);
}

// Every list longer than its table, names out of range and positions that
// do not exist, as a player might edit the index by hand.
const char* const kHandEditedProfile = R"(
<BrunchleyPlayer name="Editor">
    <Vector id="played_restaurant_animations">
        <Boolean>false</Boolean><Boolean>true</Boolean><Boolean>true</Boolean><Boolean>true</Boolean>
        <Boolean>true</Boolean><Boolean>true</Boolean>
    </Vector>
    <Integer id="cur_gamemode">1</Integer>
    <Integer id="meta_difficulty">-1</Integer>
    <Integer id="difficulty">5</Integer>
    <Vector id="unlocked_upgrades">
        <Restaurant id="1">
            <Upgrade id="7" animated="true"/>
            <Upgrade id="x9" secret="true"/>
            <Upgrade id="5"/>
        </Restaurant>
        <Restaurant id="5"><Upgrade id="0"/></Restaurant>
    </Vector>
    <Vector id="career_scores">
        <Vector id="restaurant">
            <Integer value="1"/><Integer value="2"/><Integer value="3"/><Integer value="4"/><Integer value="5"/>
            <Integer value="6"/><Integer value="7"/><Integer value="8"/><Integer value="9"/><Integer value="10"/>
            <Integer value="777"/>
        </Vector>
        <Vector id="restaurant"/><Vector id="restaurant"/><Vector id="restaurant"/><Vector id="restaurant"/>
        <Vector id="restaurant"><Integer value="777"/></Vector>
    </Vector>
    <TrophyManager id="trophy_manager">
        <Vector id="trophies">
            <Trophy id="CLEANTABLES" awarded="true"/>
            <Trophy id="GONE" awarded="true" shown="true"/>
        </Vector>
    </TrophyManager>
    <Integer id="cur_restaurant_idx_career">42</Integer>
    <Integer id="cur_day_idx_career">12</Integer>
    <Integer id="last_restaurant_idx_career">5</Integer>
    <Integer id="last_day_idx_career">3</Integer>
</BrunchleyPlayer>)";

TEST_F(ProfileStorage, AHandEditedIndexLoadsWithinTheTablesAndSaysWhatItDropped)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(WritePlayerIndex(kHandEditedProfile, "Editor"));
    // Only the complaints of the load that follows are wanted; starting the game and writing the
    // index may have logged lines too.
    m_Log.clear();
    Qor2::PlayerManager reader(m_Application->GetPlayerManager()->GetVersion());
    reader.LoadIndex();
    BrunchleyPlayer* const player = FindProfile(reader, "Editor");
    ASSERT_TRUE(player) << m_Log;

    // Six flags are stored for five restaurants. The first five are taken in order and the sixth
    // is skipped, which the log reports as 1 flag past the 5.
    EXPECT_EQ((std::array<bool, 5> { false, true, true, true, true }), player->m_PlayedRestaurantAnimations);
    // Mode 1 is not known to the loader and gives way to 0. The next two lines work alike: -1
    // becomes 2 and 5 becomes 1.
    EXPECT_EQ(0, player->GetCurrentGameMode());
    EXPECT_EQ(2, player->m_MetaDifficulty);
    EXPECT_EQ(1, player->m_Difficulty);
    for (int32_t u = 0; u < kNumUpgradesPerRestaurant; ++u)
        EXPECT_EQ(u == 0 || u == 5, player->HasUpgradeByIdx(1, u)) << u;
    // Slot 0 was filled by the entry with the id "x9": an id that is no number lands at 0 and
    // brings its secret flag along. Id "7" and restaurant "5" lie outside the table and are
    // dropped with a log line.
    EXPECT_TRUE(player->m_Upgrades[1][0].secret);
    EXPECT_FALSE(player->m_Upgrades[1][0].animated);
    EXPECT_EQ(10, player->m_CareerScores[0][9]);
    // The sum over the whole table proves that neither 777, the eleventh day of row 0 or the one
    // in the sixth row, was stored anywhere: 1 + 2 + ... + 10 = 55.
    int32_t stored = 0;
    for (const auto& days : player->m_CareerScores)
        for (const int32_t score : days)
            stored += score;
    EXPECT_EQ(55, stored);
    // The text has no expert scores at all, so that table stays at zero.
    EXPECT_EQ(CareerScoreTable {}, player->m_CareerExpertScores);
    EXPECT_TRUE(player->m_TrophyManager->IsAwardedByName("CLEANTABLES"));
    // A stored trophy the manager does not know is passed over and not added to its list.
    EXPECT_FALSE(player->m_TrophyManager->FindTrophy("GONE"));
    EXPECT_EQ(0, player->GetCurrentRestaurantIndex());
    EXPECT_EQ(0, player->GetCurrentDayIndex());
    EXPECT_EQ(0, player->m_LastRestaurantIdx);
    // Day 3 would fit on its own, but the furthest position counts as a pair: with restaurant 5
    // out of range both parts go back to 0.
    EXPECT_EQ(0, player->m_LastDayIdx);
    // The text leaves out "seen_intro", which again reads as seen.
    EXPECT_TRUE(player->m_SeenIntro);

    for (const char* line : { "\"played_restaurant_animations\": 1 flags past the 5 restaurants are skipped",
             "upgrade \"7\" of restaurant \"1\" has no place", "upgrade \"0\" of restaurant \"5\" has no place",
             "\"career_scores\": 1 rows past the 5 restaurants are skipped",
             "\"career_scores\": row 0 has 1 days past the 10", "game mode 1 is unknown",
             "current restaurant 42 is out of range", "current day 12 is out of range",
             "furthest position (5, 3) is out of range", "difficulty 5 is out of range",
             "automatic difficulty -1 is out of range" })
        EXPECT_TRUE(LogContains(line)) << line << "\n" << m_Log;
}

// Numbers of another kind, as a hand edit or a damaged file leaves them:
// each keeps the value a new profile has, and the log says where.
TEST_F(ProfileStorage, AStoredNumberThatIsNoWholeNumberKeepsItsValueAndIsLogged)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Good values stand next to bad ones, such as score 12 beside moneySpent "lots", to show that
    // one bad number does not cost its neighbours.
    ASSERT_NO_FATAL_FAILURE(WritePlayerIndex(R"(
        <BrunchleyPlayer name="Typo">
            <Integer id="decoration_credits">1e99</Integer>
            <Integer id="cur_day_idx_career">abc</Integer>
            <Integer id="difficulty">2.5</Integer>
            <Vector id="never_show_hints"><Integer>7</Integer><Integer>seven</Integer></Vector>
            <Vector id="career_scores"><Vector id="restaurant"><Integer value="99999999999"/></Vector></Vector>
            <Node id="stats"><Integer id="moneySpent">lots</Integer><Integer id="score">12</Integer></Node>
            <TrophyManager id="trophy_manager"><Integer id="deliv">ten</Integer></TrophyManager>
        </BrunchleyPlayer>)",
        "Typo"));
    m_Log.clear();
    Qor2::PlayerManager reader(m_Application->GetPlayerManager()->GetVersion());
    reader.LoadIndex();
    BrunchleyPlayer* const player = FindProfile(reader, "Typo");
    ASSERT_TRUE(player) << m_Log;
    EXPECT_EQ(0, player->m_DecorationCredits);
    EXPECT_EQ(0, player->GetCurrentDayIndex());
    // The fallback is 1, the value of a new profile; a loader that cut 2.5 down to a whole number
    // would give 2.
    EXPECT_EQ(1, player->m_Difficulty);
    // In a list a bad entry is not dropped but stored as 0, so the entries around it keep their
    // places.
    EXPECT_EQ((std::vector<int32_t> { 7, 0 }), player->GetNeverShowHints());
    // 99999999999 has digits only but is beyond 2147483647, the largest int32_t, and is treated
    // like any other text that is no whole number.
    EXPECT_EQ(0, player->m_CareerScores[0][0]);
    EXPECT_EQ(0, player->m_Statistics.m_MoneySpent);
    EXPECT_EQ(12, player->m_Statistics.m_Score);

    // Each message is expected to start with the name of the file on disk, ending included, so a
    // reader of the log knows where to look.
    const std::string file = reader.GetIndexFileName() + ".!: ";
    for (const char* line : { "\"decoration_credits\" holds \"1e99\", which is no whole number; 0 is used",
             "\"cur_day_idx_career\" holds \"abc\", which is no whole number; 0 is used",
             "\"difficulty\" holds \"2.5\", which is no whole number; 1 is used",
             "\"never_show_hints\" holds \"seven\", which is no whole number; 0 is used",
             "\"career_scores\" holds \"99999999999\", which is no whole number; 0 is used",
             "\"moneySpent\" holds \"lots\", which is no whole number; 0 is used",
             "\"deliv\" holds \"ten\", which is no whole number; 0 is used" })
        EXPECT_TRUE(LogContains(file + line)) << line << "\n" << m_Log;
}

TEST_F(ProfileStorage, TheCurrentPlayerIsTheManagersAndNullWithoutOne)
{
    // Asked before the game is started, and again after it with no player added: both give null
    // and not a crash.
    EXPECT_EQ(nullptr, GetCurrentPlayer());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(nullptr, GetCurrentPlayer());
    const auto player = boost::make_shared<BrunchleyPlayer>("Norla");
    m_Application->GetPlayerManager()->AddPlayer(player);
    // AddPlayer is enough here; the first player added becomes the current one without a call to
    // SetCurrentPlayer.
    EXPECT_EQ(player.get(), GetCurrentPlayer());
}

TEST_F(ProfileStorage, SwitchingRestaurantsUnloadsTheSectionLeftBehind)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto resources = m_Application->GetResourceManager();
    const auto first = resources->GetResource("SCRIPT_1", "restaurant_1");
    const auto second = resources->GetResource("SCRIPT_2", "restaurant_2");
    ASSERT_TRUE(first && second) << m_Log;

    BrunchleyPlayer player("Norla");
    // The furthest restaurant is set to 2 first, so both restaurants chosen below lie within it.
    player.m_LastRestaurantIdx = 2;
    player.SetCurrentRestaurantIndex(1);
    player.UpdateResourceSection();
    EXPECT_TRUE(first->IsLoaded());
    // A second call for the same restaurant must leave its section loaded, not unload it as one
    // left behind.
    player.UpdateResourceSection();
    EXPECT_TRUE(first->IsLoaded());

    player.SetCurrentRestaurantIndex(2);
    // The change takes effect in this call: restaurant 1's section is unloaded and restaurant 2's
    // is loaded by the time it returns, with no frame run in between.
    player.UpdateResourceSection();
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_TRUE(second->IsLoaded());
}

} // namespace
