/*
 * Checks how the trophy list is built from properties/trophies.xml and how the flags of each
 * trophy are kept. The manager reads the description in its constructor, so a test first puts the
 * wanted file in place, then starts the game, and then creates the manager. Lookups hand out the
 * manager's own trophies, so flags set through them show up in its answers and are cleared by its
 * reset. Trophies are also tested alone, made from property nodes built by hand, and a last test
 * runs over the data shipped with the game.
 */
#include "game/shell/BrunchleyTrophyManager.h"

#include "engine/core/PropertyStore.h"
#include "tests/game/shell/GameDataFixture.h"

#include <boost/make_shared.hpp>

#include <set>

namespace {

using TrophyList = GameTesting::GameDataFixture;

TEST_F(TrophyList, IsMadeFromTheDescriptionInItsOrderWithDefaultsFromTheName)
{
    // A fatal assertion inside a helper leaves the helper and not the test. The macro ends the
    // test as well, so no manager is made on a game that did not start.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    BrunchleyTrophyManager trophies;
    EXPECT_EQ(2500, trophies.GetPopupTime());
    ASSERT_EQ(3, trophies.GetNumTrophies());

    const auto expert = trophies.GetTrophy(0);
    EXPECT_EQ("ALLDAYSEXPERT", expert->GetName());
    EXPECT_EQ("TEXT_EXPERT", expert->GetTextKey());
    EXPECT_EQ("TEXT_EXPERT_HEAD", expert->GetHeaderKey());
    EXPECT_EQ("TEXT_EXPERT_COUNT", expert->GetStatsKey());
    EXPECT_EQ("ROCKET_EXPERT", expert->GetImageKey());
    EXPECT_EQ(3, expert->GetTrophyId());
    EXPECT_TRUE(expert->HasStats());

    // This trophy shows the values derived from the name: "TEXT_" before it for the text,
    // "_HEADER" and "_STATS" added to that, and "_IMAGE" after the bare name. The number falls
    // back to -1 and the statistics to off.
    const auto tables = trophies.GetTrophy(1);
    EXPECT_EQ("CLEANTABLES", tables->GetName());
    EXPECT_EQ("TEXT_CLEANTABLES", tables->GetTextKey());
    EXPECT_EQ("TEXT_CLEANTABLES_HEADER", tables->GetHeaderKey());
    EXPECT_EQ("TEXT_CLEANTABLES_STATS", tables->GetStatsKey());
    EXPECT_EQ("CLEANTABLES_IMAGE", tables->GetImageKey());
    EXPECT_EQ(-1, tables->GetTrophyId());
    EXPECT_FALSE(tables->HasStats());
    EXPECT_FALSE(tables->IsAwarded() || tables->IsShown());

    // Indices outside 0 to 2 give an empty pointer, and so does an unknown name. Names are
    // compared with regard to case, as the lower-case lookup shows.
    EXPECT_FALSE(trophies.GetTrophy(-1));
    EXPECT_FALSE(trophies.GetTrophy(3));
    EXPECT_EQ(trophies.GetTrophy(2), trophies.FindTrophy("PAYMENTCOMBO"));
    EXPECT_FALSE(trophies.FindTrophy("paymentcombo"));
}

TEST_F(TrophyList, AnswersAwardsByNameAndResetClearsEveryFlag)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    BrunchleyTrophyManager trophies;
    trophies.FindTrophy("CLEANTABLES")->SetAwarded(true);
    trophies.FindTrophy("PAYMENTCOMBO")->SetAwarded(true);
    trophies.FindTrophy("PAYMENTCOMBO")->SetShown(true);
    EXPECT_TRUE(trophies.IsAwardedByName("CLEANTABLES"));
    EXPECT_FALSE(trophies.IsAwardedByName("ALLDAYSEXPERT"));
    // A name that is not in the list answers false, the same as a trophy not yet won.
    EXPECT_FALSE(trophies.IsAwardedByName("NOSUCHTROPHY"));

    trophies.Reset();
    for (int32_t i = 0; i < trophies.GetNumTrophies(); ++i) {
        EXPECT_FALSE(trophies.GetTrophy(i)->IsAwarded()) << i;
        EXPECT_FALSE(trophies.GetTrophy(i)->IsShown()) << i;
    }
}

TEST_F(TrophyList, SkipsEntriesThatCannotMakeATrophyAndKeepsTheDefaultPopupTime)
{
    // Two of the four entries cannot become trophies: one has a number but no name, the other is a
    // plain string. There is no popup time either, so the default of 10000 must hold.
    WriteTrophyDescription(R"(<root><Vector id="TROPHIES">
        <Trophy name="FIRST"/>
        <Trophy tId="4"/>
        <String>NOTANODE</String>
        <Trophy name="LAST"/>
    </Vector></root>)");
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // What the start of the game logged is dropped, so that the checks see the manager's messages
    // alone.
    m_Log.clear();
    BrunchleyTrophyManager trophies;
    EXPECT_EQ(10000, trophies.GetPopupTime());
    ASSERT_EQ(2, trophies.GetNumTrophies());
    // Skipped entries leave no gap: LAST is entry 3 of the description but trophy 1 of the list.
    // The log counts the entries of the description, from 0, which is why it names 1 and 2.
    EXPECT_EQ("LAST", trophies.GetTrophy(1)->GetName());
    EXPECT_TRUE(LogContains("Trophy 1 of properties/trophies.xml has no \"name\"")) << m_Log;
    EXPECT_TRUE(LogContains("Trophy 2 of properties/trophies.xml has no \"name\"")) << m_Log;
}

struct BrokenDescription {
    const char* name;
    const char* text; // null: no file at all
    // A part of the expected message, enough to tell an unreadable file from one without the list.
    const char* logLine;
};

class BrokenTrophyDescription : public GameTesting::GameDataFixture,
                                public ::testing::WithParamInterface<BrokenDescription> { };

TEST_P(BrokenTrophyDescription, GivesAnEmptyListAndOneLogLine)
{
    const BrokenDescription& c = GetParam();
    // The description is replaced or removed before the game starts, so the manager finds it in
    // the state the row asks for.
    if (c.text)
        WriteTrophyDescription(c.text);
    else
        std::remove((m_Folder + "/properties/trophies.xml").c_str());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    m_Log.clear();
    BrunchleyTrophyManager trophies;
    EXPECT_EQ(0, trophies.GetNumTrophies());
    EXPECT_FALSE(trophies.FindTrophy("ALLDAYSEXPERT"));
    EXPECT_TRUE(LogContains(c.logLine)) << m_Log;
    // Messages end with a newline, so counting newlines counts messages. A second complaint about
    // the same broken file would fail here.
    EXPECT_EQ(1, std::count(m_Log.begin(), m_Log.end(), '\n')) << m_Log;
}

// A file cut off before its closing tags is reported in the same words as a file that is not
// there. The last row is well-formed XML and fails later, at the lookup of the list.
INSTANTIATE_TEST_SUITE_P(Trophies, BrokenTrophyDescription,
    ::testing::Values(BrokenDescription { "Missing", nullptr, "cannot be read; there are no trophies" },
        BrokenDescription { "NotXml", "<root><Vector id=\"TROPHIES\">", "cannot be read; there are no trophies" },
        BrokenDescription {
            "NoList", "<root><Integer id=\"POPUP_TIME\" value=\"5\"/></root>", "has no list \"TROPHIES\"" }),
    [](const ::testing::TestParamInfo<BrokenDescription>& info) { return std::string(info.param.name); });

TEST(Trophy, FlagsReadBackAsWrittenAndMissingOnesReadFalse)
{
    const auto entry = boost::make_shared<Qor2::PropertyNode>();
    entry->AddValue(new Qor2::PropertyValue("name", "X", true));
    Trophy written(entry);
    written.SetAwarded(true);
    Qor2::PropertyStore store;
    written.Save(store.AddNode("X", "Trophy"));
    // The text looked for stops after the two flags and before the end of the tag, so anything
    // written behind them does not matter.
    EXPECT_NE(std::string::npos, store.ToXmlText().find(R"(<Trophy id="X" awarded="true" shown="false")"))
        << store.ToXmlText();

    Trophy read(entry);
    // The flag is set beforehand so that loading has to overwrite it; a load that only switched
    // flags on would leave it true.
    read.SetShown(true);
    read.Load(store.GetPropertyNode("X"));
    EXPECT_TRUE(read.IsAwarded());
    EXPECT_FALSE(read.IsShown());

    // The node has neither flag. Awarded was true after the load before, so a missing flag must be
    // taken as false and not as unchanged.
    read.Load(boost::make_shared<Qor2::PropertyNode>("X", "Trophy"));
    EXPECT_FALSE(read.IsAwarded());
}

TEST(Trophy, HasStatsUnlessItsTextIsEmptyOrFalse)
{
    // Just "false" and the empty text switch the statistics off. Any other text counts as true,
    // even "0".
    for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, bool>> {
             { "true", true }, { "0", true }, { "yes", true }, { "false", false }, { "", false } }) {
        const auto entry = boost::make_shared<Qor2::PropertyNode>();
        entry->AddValue(new Qor2::PropertyValue("name", "X", true));
        entry->AddValue(new Qor2::PropertyValue("has_stats", text, true));
        EXPECT_EQ(expected, Trophy(entry).HasStats()) << '"' << text << '"';
    }
}

using SampleTrophies = GameTesting::GameDataFixture;

// Every trophy the game awards by name is in the shipped description, once.
TEST_F(SampleTrophies, ListEveryTrophyOfTheGameOnceWithItsNumber)
{
    ASSERT_NO_FATAL_FAILURE(StartGame(TestSupport::SourceFolder() + "/data", "properties/gamedata.xml"));
    BrunchleyTrophyManager trophies;
    const std::set<std::string> expected = { "DELIVERIESACCEPTED", "GRILLPRODUCTSMADE", "CUSTOMERSSERVED",
        "PARTNERCHOSEN", "CLEANTABLES", "FOUNDLARKSPIREOBJECTS", "ALLDAYSEXPERT", "PREPREPAREDORDER", "EXTRASTOCK",
        "COUGHTALLMICE", "PAYMENTCOMBO", "BOUGHTALLUPGRADES", "PRODUCTSPREPARED", "LISTENEDALL", "PAYMENTCHAIN",
        "SANTASSECRET", "GOTALLOTHERTROPHIES" };
    // Sets drop duplicates, so they are compared together with the count: 17 trophies, 17 expected
    // names and 17 different numbers mean that neither a name nor a number occurs twice. The
    // number -1 is ruled out since it stands for a missing one.
    std::set<std::string> names;
    std::set<int32_t> numbers;
    for (int32_t i = 0; i < trophies.GetNumTrophies(); ++i) {
        names.insert(trophies.GetTrophy(i)->GetName());
        numbers.insert(trophies.GetTrophy(i)->GetTrophyId());
    }
    EXPECT_EQ(expected, names);
    EXPECT_EQ(17, trophies.GetNumTrophies());
    EXPECT_EQ(17u, numbers.size());
    EXPECT_EQ(0u, numbers.count(-1));
    EXPECT_EQ(7000, trophies.GetPopupTime());
}

} // namespace
