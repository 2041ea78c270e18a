// The game's trophies: their checks, their storage in the profile and their pop-ups.
#include "game/shell/BrunchleyTrophyManager.h"

#include "engine/core/Application.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/TaskManager.h"
#include "engine/scene/TaskTickUpdate.h"
#include "engine/gui/Label.h"
#include "engine/scene/Sprite.h"
#include "game/shell/BrunchleyPlayer.h"
#include "tests/game/shell/GameDataFixture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Runs the trophy manager against the shipped trophy list, which is read from the source folder
// and written out as game data before the game starts. Each check call reports that it counted,
// that it awarded its trophy, or that the trophy was already awarded. An award holds at once,
// while its pop-up may wait in a queue that the application's task manager works off frame by
// frame; RecordingTrophies notes the order in which the pop-ups are built. Other tests store the
// counters in a player's profile, load damaged data, and tick a pop-up through its whole life.
std::string ReadSourceFile(const std::string& path)
{
    std::ifstream in(TestSupport::SourceFolder() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "JUICE" lies inside "ORANGE_JUICE".
const char* const kConstants = R"(
    <Vector id="ALL_PRODUCTS"><String value="JUICE"/><String value="ORANGE_JUICE"/><String value="TEA"/></Vector>
    <Integer id="TROPHY_POPUP_DISPLAY_TIME" value="100"/>
    <String id="TROPHY_POPUP_HEADER">New trophy!</String>
    <String id="TEXT_TROPHIES_ROCKET9_TITLE">Extra stock</String>
)";

// The game's manager, writing down which pop-up it builds when.
class RecordingTrophies : public BrunchleyTrophyManager {
public:
    // Notes the name and then lets the real manager build the pop-up, so the tests see the true
    // timing and nodes.
    void ShowPopup(const TrophyPtr& trophy, Qor2::GameNode* popupNode) override
    {
        shown.push_back(trophy->GetName());
        BrunchleyTrophyManager::ShowPopup(trophy, popupNode);
    }
    // Names in the order their pop-ups were built, which can lag behind the awards: a trophy may
    // be awarded and still be absent here.
    std::vector<std::string> shown;
};

// The shipped list of seventeen trophies, 7000 ms apart.
class Trophies : public GameTesting::GameDataFixture {
protected:
    // The trophy description has to be written before the game starts and reads it, and the
    // manager is made after that, when the constants such as ALL_PRODUCTS are there. This manager
    // is separate from the one in the current player's profile.
    void SetUp() override
    {
        GameDataFixture::SetUp();
        WriteTrophyDescription(ReadSourceFile("data/properties/trophies.xml"));
        // A fatal failure inside a helper only leaves the helper; the wrapper ends SetUp as well,
        // so no manager is made for a game that did not start.
        ASSERT_NO_FATAL_FAILURE(StartGameWithConstants(kConstants));
        trophies = boost::make_shared<RecordingTrophies>();
        // Drops the messages of the start, so that LogContains finds only what the test itself
        // caused.
        m_Log.clear();
    }

    void TearDown() override
    {
        // The manager goes first, because it takes its pop-up task out of the application's task
        // manager when it is destroyed.
        trophies.reset();
        GameDataFixture::TearDown();
    }

    // One frame of the application's tasks (the pop-up task among them).
    void Frame(int32_t ms) { m_Application->GetTaskManager()->Tick(ms); }

    // Sets the flags directly and not through an award, so no pop-up is queued and the final
    // trophy is not triggered. Each name must be in the list, as the trophy found is used without
    // a check.
    void AwardAllBut(std::initializer_list<const char*> names)
    {
        for (int32_t i = 0; i < trophies->GetNumTrophies(); ++i)
            trophies->GetTrophy(i)->SetAwarded(true);
        for (const char* name : names)
            trophies->FindTrophy(name)->SetAwarded(false);
    }

    boost::shared_ptr<RecordingTrophies> trophies;
};

using Check = std::function<eTrophyAwardResult(BrunchleyTrophyManager&, BrunchleyPlayer&, int32_t call)>;
using Counter = std::function<int32_t(const BrunchleyTrophyManager&)>;

// Describes one trophy's way to its award: which call to repeat, how often it merely counts, and
// where the count can be read.
struct CheckCase {
    const char* name;
    const char* trophy;
    // Gets the number of the call, from 0, so that a row can supply a different day, object or
    // amount each time.
    Check check;
    // Calls that return TROPHY_COUNTED before the one that awards; 99 means that the hundredth
    // call awards.
    int32_t countedCalls;
    // Empty for trophies without a readable count; the comparison after the award is then left
    // out.
    Counter counter;
};

class TrophyChecks : public Trophies, public ::testing::WithParamInterface<CheckCase> { };

TEST_P(TrophyChecks, CountUntilTheConditionHoldsAwardOnceAndThenCountNoMore)
{
    const CheckCase& c = GetParam();
    for (int32_t call = 0; call < c.countedCalls; ++call)
        ASSERT_EQ(TROPHY_COUNTED, c.check(*trophies, CurrentPlayer(), call)) << "call " << call;
    EXPECT_FALSE(trophies->IsAwardedByName(c.trophy));
    EXPECT_EQ(TROPHY_AWARDED, c.check(*trophies, CurrentPlayer(), c.countedCalls));
    EXPECT_TRUE(trophies->IsAwardedByName(c.trophy));
    // No other pop-up is pending, so this one is built within the awarding call, without a frame.
    // The equality also shows that no second trophy came along.
    EXPECT_EQ(std::vector<std::string> { c.trophy }, trophies->shown);
    EXPECT_FALSE(trophies->IsAwardedByName("GOTALLOTHERTROPHIES"));

    // Read after the award and before one more call, so the comparison below shows whether that
    // call still changed the count.
    const int32_t counted = c.counter ? c.counter(*trophies) : 0;
    EXPECT_EQ(TROPHY_ALREADY_AWARDED, c.check(*trophies, CurrentPlayer(), c.countedCalls + 1));
    if (c.counter) {
        EXPECT_EQ(counted, c.counter(*trophies)) << "an awarded trophy counts no more";
    }
}

// For a trophy that its first call awards: no counted calls and no counter. The lambda copies the
// member pointer, since it outlives this function's parameters.
CheckCase Once(const char* name, const char* trophy, eTrophyAwardResult (BrunchleyTrophyManager::*check)())
{
    return { name, trophy, [check](BrunchleyTrophyManager& m, BrunchleyPlayer&, int32_t) { return (m.*check)(); }, 0,
        nullptr };
}

// For a check without arguments that needs many calls; "counted" is one less than the number
// needed.
CheckCase Repeated(const char* name, const char* trophy, eTrophyAwardResult (BrunchleyTrophyManager::*check)(),
    int32_t counted, int32_t (BrunchleyTrophyManager::*counter)() const)
{
    return { name, trophy, [check](BrunchleyTrophyManager& m, BrunchleyPlayer&, int32_t) { return (m.*check)(); },
        counted, [counter](const BrunchleyTrophyManager& m) { return (m.*counter)(); } };
}

// Rows that pass a value follow the call number. The payment combo passes 2, 3 and then 4, which
// awards. The partner is 0, which counts as none, and then 3. The grill needs 500: one call with
// 500 reaches it exactly, while steps of 200 give 200, 400 and then 600. Found objects run from 0
// to 9, and the tenth different one awards.
INSTANTIATE_TEST_SUITE_P(EveryTrophy, TrophyChecks,
    ::testing::Values(Repeated("Deliveries", "DELIVERIESACCEPTED", &BrunchleyTrophyManager::CheckDeliveriesAccepted, 99,
                          &BrunchleyTrophyManager::GetDeliveriesAccepted),
        Repeated("CustomersServed", "CUSTOMERSSERVED", &BrunchleyTrophyManager::CheckCustomersServed, 2499,
            &BrunchleyTrophyManager::GetCustomersServed),
        Repeated("CleanTables", "CLEANTABLES", &BrunchleyTrophyManager::CheckCleanTables, 499,
            &BrunchleyTrophyManager::GetCleanTables),
        Repeated("PaymentChain", "PAYMENTCHAIN", &BrunchleyTrophyManager::CheckPaymentChain, 2,
            &BrunchleyTrophyManager::GetPaymentChain),
        CheckCase { "GrillProductsAtOnce", "GRILLPRODUCTSMADE",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer&, int32_t) { return m.CheckGrillProductsMade(500); }, 0,
            [](const BrunchleyTrophyManager& m) { return m.GetGrillProductsMade(); } },
        CheckCase { "GrillProductsInSteps", "GRILLPRODUCTSMADE",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer&, int32_t) { return m.CheckGrillProductsMade(200); }, 2,
            [](const BrunchleyTrophyManager& m) { return m.GetGrillProductsMade(); } },
        CheckCase { "PaymentCombo", "PAYMENTCOMBO",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer&, int32_t call) { return m.CheckPaymentCombo(call + 2); }, 2,
            [](const BrunchleyTrophyManager& m) { return m.GetLastPaymentCombo(); } },
        CheckCase { "PartnerChosen", "PARTNERCHOSEN",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer&, int32_t call) { return m.CheckChosenPartner(call * 3); }, 1,
            [](const BrunchleyTrophyManager& m) { return m.GetChosenPartner(); } },
        CheckCase { "FoundObjects", "FOUNDLARKSPIREOBJECTS",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer&, int32_t call) { return m.CheckFoundObjects(call % 10); }, 9,
            [](const BrunchleyTrophyManager& m) { return m.GetNumFriendsFound(); } },
        CheckCase { "CaughtAllMice", "COUGHTALLMICE",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer& player, int32_t call) {
                // Turns the call number into one of 5 * 10 places. Call 23 is restaurant 2, day 3,
                // and call 49 is restaurant 4, day 9, the last missing mouse. The extra call 50
                // wraps round to restaurant 0, day 0 and stays in range.
                player.SetCurrentRestaurantIndex(call / 10 % 5);
                player.SetCurrentDayIndex(call % 10);
                return m.CheckCaughtAllMice();
            },
            49, [](const BrunchleyTrophyManager& m) { return m.GetNumMiceCaught(); } },
        CheckCase { "BoughtAllUpgrades", "BOUGHTALLUPGRADES",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer& player, int32_t call) {
                // Unlocks one of 5 * 6 upgrades per call: call 8 is [1][2] and call 29 is [4][5],
                // which completes the set. Call 30 wraps to [0][0], which is unlocked already.
                player.m_Upgrades[static_cast<size_t>(call / 6 % 5)][static_cast<size_t>(call % 6)].unlocked = true;
                return m.CheckBoughtAllUpgrades();
            },
            29, nullptr },
        CheckCase { "AllDaysExpert", "ALLDAYSEXPERT",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer& player, int32_t call) {
                const auto r = static_cast<size_t>(call / 10 % 5);
                const auto d = static_cast<size_t>(call % 10);
                // Call 0 scores exactly the expert score of 400, so the award at call 49 also
                // proves that reaching the score is enough and that it need not be beaten.
                player.m_CareerExpertScores[r][d] = 400;
                player.m_CareerScores[r][d] = 400 + call;
                return m.CheckAllDaysExpert();
            },
            49, nullptr },
        // Making the longer name marks the shorter one inside it too.
        CheckCase { "ProductsPrepared", "PRODUCTSPREPARED",
            [](BrunchleyTrophyManager& m, BrunchleyPlayer&, int32_t call) {
                // TEA marks one of the three listed products. ORANGE_JUICE then marks itself and
                // JUICE, so the second call completes the list.
                return m.CheckProductsPrepared(call == 0 ? "TEA" : "ORANGE_JUICE");
            },
            1,
            [](const BrunchleyTrophyManager& m) {
                // Counts the marked entries, not the map's size, because unmade products are in
                // the map too, with the value false.
                int32_t made = 0;
                for (const auto& entry : m.GetProductsMade())
                    made += entry.second ? 1 : 0;
                return made;
            } },
        Once("PrePreparedOrder", "PREPREPAREDORDER", &BrunchleyTrophyManager::CheckPrePreparedOrder),
        Once("ExtraStock", "EXTRASTOCK", &BrunchleyTrophyManager::CheckExtraStock),
        Once("ListenedToEveryone", "LISTENEDALL", &BrunchleyTrophyManager::CheckListenedToEveryone),
        Once("SantasSecret", "SANTASSECRET", &BrunchleyTrophyManager::CheckSantasSecret)),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(Trophies, ChecksThatCountNothingAndPlacesWithoutAFlag)
{
    // Zero products and partner 0 are valid calls that leave their counts at 0; they do not award
    // and do not fail.
    EXPECT_EQ(TROPHY_COUNTED, trophies->CheckGrillProductsMade(0));
    EXPECT_EQ(0, trophies->GetGrillProductsMade());
    EXPECT_EQ(TROPHY_COUNTED, trophies->CheckChosenPartner(0));
    EXPECT_EQ(0, trophies->GetChosenPartner());
    // Objects have the indices 0 to 9, so 10 and -1 are the nearest values outside on either side.
    // Neither may set a flag.
    EXPECT_EQ(TROPHY_COUNTED, trophies->CheckFoundObjects(10));
    EXPECT_EQ(TROPHY_COUNTED, trophies->CheckFoundObjects(-1));
    EXPECT_EQ(0, trophies->GetNumFriendsFound());

    // The same day's mouse twice is one mouse; the introduction has none.
    CurrentPlayer().SetCurrentRestaurantIndex(2);
    CurrentPlayer().SetCurrentDayIndex(7);
    // Negative indices stand for the player's current place, here restaurant 2, day 7, so this
    // asks about the same mouse as the explicit (2, 7) below.
    EXPECT_TRUE(trophies->IsMouseUncaught(-1, -1));
    trophies->CheckCaughtAllMice();
    trophies->CheckCaughtAllMice();
    EXPECT_EQ(1, trophies->GetNumMiceCaught());
    EXPECT_FALSE(trophies->IsMouseUncaught(-1, -1));
    EXPECT_FALSE(trophies->IsMouseUncaught(2, 7));
    EXPECT_FALSE(trophies->IsMouseUncaught(2, -8)) << "a negative day is the current one";
    // The introduction has no flag to set, so catching a mouse there leaves the count at 1, and
    // the current place still reads as uncaught.
    CurrentPlayer().SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    EXPECT_EQ(TROPHY_COUNTED, trophies->CheckCaughtAllMice());
    EXPECT_EQ(1, trophies->GetNumMiceCaught());
    EXPECT_TRUE(trophies->IsMouseUncaught(-1, -1));
    // A restaurant beyond the five with flags also reads as uncaught.
    EXPECT_TRUE(trophies->IsMouseUncaught(7, 0));
}

TEST_F(Trophies, AMadeProductIsLoggedAndMarksEveryListedNameItHolds)
{
    trophies->CheckProductsPrepared("JUICE");
    EXPECT_TRUE(LogContains("Made product: JUICE\n")) << m_Log;
    // The match goes one way: a listed name is marked when the made name contains it. JUICE does
    // not contain ORANGE_JUICE, so the longer entry stays false.
    EXPECT_EQ((std::map<std::string, bool> { { "JUICE", true }, { "ORANGE_JUICE", false }, { "TEA", false } }),
        trophies->GetProductsMade());
    // The made name need not be on the list itself; containing TEA is enough to mark that entry.
    trophies->CheckProductsPrepared("ICED_TEA_LARGE");
    EXPECT_TRUE(trophies->GetProductsMade().at("TEA"));
}

TEST_F(Trophies, TheLastMissingTrophyBringsTheFinalOneInTheSameCallAndPopUpsFollowInOrder)
{
    // Leaves two ordinary trophies and the final one open, so the first award must not bring the
    // final one and the second must.
    AwardAllBut({ "EXTRASTOCK", "CLEANTABLES", "GOTALLOTHERTROPHIES" });
    EXPECT_EQ(TROPHY_AWARDED, trophies->CheckExtraStock());
    EXPECT_FALSE(trophies->IsAwardedByName("GOTALLOTHERTROPHIES"));

    // The clean tables trophy needs 500 calls: 499 here and the awarding one below.
    for (int32_t i = 0; i < 499; ++i)
        trophies->CheckCleanTables();
    EXPECT_EQ(TROPHY_AWARDED, trophies->CheckCleanTables());
    EXPECT_TRUE(trophies->IsAwardedByName("GOTALLOTHERTROPHIES"));
    EXPECT_EQ(TROPHY_ALREADY_AWARDED, trophies->CheckAllOthers());
    // All three are awarded by now, but only the first pop-up has been built; the other two wait
    // their turn.
    EXPECT_EQ(std::vector<std::string> { "EXTRASTOCK" }, trophies->shown);

    // One frame of 7000 ms covers the whole gap between pop-ups, and each such frame releases just
    // one of those waiting.
    Frame(7000);
    EXPECT_EQ((std::vector<std::string> { "EXTRASTOCK", "CLEANTABLES" }), trophies->shown);
    Frame(7000);
    EXPECT_EQ((std::vector<std::string> { "EXTRASTOCK", "CLEANTABLES", "GOTALLOTHERTROPHIES" }), trophies->shown);
}

TEST_F(Trophies, TwoAwardsInOneFrameShowThePopupTimeApartWhileBothCountAsAwardedAtOnce)
{
    trophies->CheckSantasSecret();
    trophies->CheckListenedToEveryone();
    EXPECT_TRUE(trophies->IsAwardedByName("LISTENEDALL"));
    EXPECT_EQ(std::vector<std::string> { "SANTASSECRET" }, trophies->shown);
    // 233 frames of 30 ms add up to 6990 ms, just short of the 7000 ms gap. The 10 ms frame after
    // them reaches it exactly, which pins the limit down.
    for (int32_t elapsed = 0; elapsed < 6990; elapsed += 30)
        Frame(30);
    EXPECT_EQ(1u, trophies->shown.size());
    Frame(10);
    EXPECT_EQ((std::vector<std::string> { "SANTASSECRET", "LISTENEDALL" }), trophies->shown);
    // With the queue empty, more time than another gap brings no further pop-up and repeats none.
    Frame(9000);
    EXPECT_EQ(2u, trophies->shown.size());
}

TEST_F(Trophies, ThePopupTaskIsAddedOnceAndLeavesWithItsManagerEvenBeforeItsAddTookEffect)
{
    const boost::shared_ptr<Qor2::TaskManager> tasks = m_Application->GetTaskManager();
    const int32_t before = tasks->GetTaskCount();
    // The second start must see that the task is already there; a doubled task would count time
    // twice and shorten the gap between pop-ups.
    trophies->StartPopupTask();
    trophies->StartPopupTask();
    EXPECT_EQ(before + 1, tasks->GetTaskCount());
    // Dropping the last pointer destroys the manager, which has to take its task along without
    // waiting for another frame.
    trophies.reset();
    EXPECT_EQ(before, tasks->GetTaskCount());

    // A profile made and dropped inside one frame: its add is still pending.
    class SwitchPlayers : public Qor2::iTask {
    public:
        void Update(int32_t) override
        {
            // The award starts the pop-up task while the task manager is in the middle of its
            // update, so the add has to wait. The manager is destroyed at the end of this
            // function, before that add takes effect, and must withdraw it too.
            auto dropped = boost::make_shared<BrunchleyTrophyManager>();
            dropped->CheckSantasSecret();
        }
    };
    const auto switcher = boost::make_shared<SwitchPlayers>();
    tasks->AddTask(switcher);
    Frame(16);
    tasks->RemoveTask(switcher);
    // Gives pending changes another frame to take effect, so a pop-up task added late would show
    // in the count.
    Frame(16);
    EXPECT_EQ(before, tasks->GetTaskCount());
}

TEST_F(Trophies, AwardsOfUnknownNamesAndIndicesOutOfRangeAreIgnored)
{
    EXPECT_FALSE(trophies->AwardTrophy("NOSUCHTROPHY"));
    EXPECT_TRUE(LogContains("No trophy is named NOSUCHTROPHY; the award is ignored")) << m_Log;
    EXPECT_TRUE(trophies->shown.empty());
    // The pop-up node is made only when needed, so an ignored award must not leave one behind.
    EXPECT_FALSE(trophies->GetPopupNode());
    EXPECT_FALSE(trophies->IsAwarded(-1));
    // Valid indices end at the number of trophies minus one, so the number itself is the first one
    // outside.
    EXPECT_FALSE(trophies->IsAwarded(trophies->GetNumTrophies()));
    trophies->CheckExtraStock();
    // EXTRASTOCK is the ninth trophy in the shipped list, hence index 8. Changing the order in
    // that list breaks this line.
    EXPECT_TRUE(trophies->IsAwarded(8));
}

TEST_F(Trophies, CountersGoThroughTheProfileAndBack)
{
    BrunchleyPlayer& player = CurrentPlayer();
    // Uses the manager inside the player's profile, not the fixture's own, because that is the one
    // WriteIndexEntry stores.
    BrunchleyTrophyManager& saved = *player.m_TrophyManager;
    saved.CheckDeliveriesAccepted();
    saved.CheckGrillProductsMade(42);
    saved.CheckCustomersServed();
    saved.CheckChosenPartner(0);
    saved.CheckCleanTables();
    saved.CheckFoundObjects(3);
    // The last restaurant and the last day use the final mouse flag, so a list cut short in saving
    // or loading would show up here.
    player.SetCurrentRestaurantIndex(4);
    player.SetCurrentDayIndex(9);
    saved.CheckCaughtAllMice();
    saved.CheckProductsPrepared("ORANGE_JUICE");
    saved.CheckPaymentChain();
    saved.CheckExtraStock();

    // The node passes from writer to reader in memory, so the test covers what the player stores
    // and reads back without going through a file.
    const auto element = boost::make_shared<Qor2::PropertyNode>("Tester", "BrunchleyPlayer");
    player.WriteIndexEntry(element);
    const BrunchleyPlayer read(element);
    const BrunchleyTrophyManager& loaded = *read.m_TrophyManager;
    EXPECT_EQ(1, loaded.GetDeliveriesAccepted());
    EXPECT_EQ(42, loaded.GetGrillProductsMade());
    EXPECT_EQ(1, loaded.GetCustomersServed());
    EXPECT_EQ(1, loaded.GetCleanTables());
    EXPECT_EQ(1, loaded.GetNumFriendsFound());
    EXPECT_EQ(1, loaded.GetNumMiceCaught());
    EXPECT_FALSE(loaded.IsMouseUncaught(4, 9));
    // Compares the whole map, so the unmade products have to come back as well, with their value
    // false.
    EXPECT_EQ(saved.GetProductsMade(), loaded.GetProductsMade());
    EXPECT_EQ(0, loaded.GetPaymentChain()) << "a day's values are not kept";
    EXPECT_TRUE(loaded.IsAwardedByName("EXTRASTOCK"));
}

TEST_F(Trophies, AStoredNodeIsReadAsFarAsItMakesSense)
{
    // Twelve flags are two more than there are objects; the surplus must be dropped and not
    // written past the end.
    std::string twelveFriends;
    for (int32_t i = 0; i < 12; ++i)
        twelveFriends += R"(<Integer value="1"/>)";
    Qor2::PropertyStore stored;
    ASSERT_TRUE(stored.ParseText(R"(<root><TrophyManager id="trophy_manager">
        <Integer id="deliv" value="garbage"/>
        <Integer id="grill" value="12"/>
        <Vector id="mice"><Integer value="1"/><Integer value="x"/><Node/><Integer value="7"/></Vector>
        <Vector id="friends">)"
        + twelveFriends + R"(</Vector>
        <Data id="prod"><Integer id="COCOA" value="1"/><Integer id="BUN" value="no"/></Data>
    </TrophyManager></root>)"));
    // Leaves a count of 1, so the 0 expected below proves that loading overwrites old values even
    // when their key is missing.
    trophies->CheckCleanTables();
    trophies->Load(stored.GetPropertyNode("trophy_manager"));

    EXPECT_EQ(0, trophies->GetDeliveriesAccepted());
    EXPECT_EQ(12, trophies->GetGrillProductsMade());
    EXPECT_EQ(0, trophies->GetCleanTables()) << "missing keys read 0";
    // Only the entries with 1 and 7 count, as any number but 0 means caught. The text "x" and the
    // entry that is no integer read as uncaught but keep their places, so the 7 still belongs to
    // day 3.
    EXPECT_EQ(2, trophies->GetNumMiceCaught());
    EXPECT_FALSE(trophies->IsMouseUncaught(0, 0));
    EXPECT_TRUE(trophies->IsMouseUncaught(0, 1));
    EXPECT_TRUE(trophies->IsMouseUncaught(0, 2));
    EXPECT_FALSE(trophies->IsMouseUncaught(0, 3));
    EXPECT_EQ(10, trophies->GetNumFriendsFound());
    // A stored "prod" replaces the constant list completely: TEA and the juices are gone, and the
    // unreadable value of BUN becomes false.
    EXPECT_EQ((std::map<std::string, bool> { { "BUN", false }, { "COCOA", true } }), trophies->GetProductsMade());

    // Without "prod" the constant list stays.
    RecordingTrophies fresh;
    // An empty node has no "prod", so the three products that the constructor took from the
    // constants remain.
    fresh.Load(boost::make_shared<Qor2::PropertyNode>("trophy_manager", "TrophyManager"));
    EXPECT_EQ(3u, fresh.GetProductsMade().size());
}

TEST_F(Trophies, APopupSlidesInStaysAndRemovesItself)
{
    trophies->CheckExtraStock();
    Qor2::GameNode* node = trophies->GetPopupNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ("TROPHY_POPUP", node->GetName());
    // The back is the pop-up node's first child and carries the texts; it is also the part that
    // slides, pulses and finally becomes obsolete.
    Qor2::GameNode* back = node->GetFirstChild();
    ASSERT_NE(back, nullptr);
    std::vector<std::string> texts;
    for (Qor2::GameNode* child = back->GetFirstChild(); child; child = child->GetNextSibling()) {
        // Children that are no labels are skipped, so further pictures on the back do not disturb
        // the comparison. The order matters: the header comes before the trophy's title.
        if (auto* label = dynamic_cast<Qor2::Label*>(child))
            texts.push_back(label->GetText().GetString());
    }
    EXPECT_EQ((std::vector<std::string> { "New trophy!", "Extra stock" }), texts);

    // 250 + 50 ms in, 100 ms still, 50 + 250 ms out; a chain of five steps
    // may end up to four frames early.
    for (int32_t elapsed = 0; elapsed < 320; elapsed += 10)
        Qor2::TaskTickUpdate::UpdateTree(node, 10);
    // After 320 ms the slide of 300 ms is over and the stay of 100 ms has begun, so the back is at
    // its resting place.
    EXPECT_FLOAT_EQ(118.0f, back->GetX());
    EXPECT_FLOAT_EQ(0.0f, back->GetY());
    // The back gives the game's short pulse once its stay is over.
    const auto* drawn = dynamic_cast<const Qor2::Sprite*>(back);
    ASSERT_NE(drawn, nullptr);
    float narrowest = drawn->GetScaleX();
    float tallest = drawn->GetScaleY();
    // The pulse lies somewhere in this stretch, so the extremes are gathered frame by frame; a
    // single reading could miss the peak.
    for (int32_t elapsed = 320; elapsed < 650; elapsed += 10) {
        Qor2::TaskTickUpdate::UpdateTree(node, 10);
        narrowest = std::min(narrowest, drawn->GetScaleX());
        tallest = std::max(tallest, drawn->GetScaleY());
    }
    EXPECT_NEAR(narrowest, 0.8f, 0.01f);
    EXPECT_NEAR(tallest, 1.25f, 0.01f);
    // The steps add up to 250 + 50 + 100 + 50 + 250 = 700 ms. Ending four frames of 10 ms early
    // would be 660 ms, so at 650 ms the back must still be there, and at 720 ms it must be gone.
    EXPECT_FALSE(back->IsObsolete());
    for (int32_t elapsed = 650; elapsed < 720; elapsed += 10)
        Qor2::TaskTickUpdate::UpdateTree(node, 10);
    EXPECT_TRUE(back->IsObsolete());
}

} // namespace
