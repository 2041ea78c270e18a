// The day's spawn schedule: the records read from the day, and their
// release on the day clock.
#include "tests/game/service/CustomerTestSupport.h"

#include "game/service/ObjectManager.h"
#include "tests/support/RowNames.h"

namespace {

using namespace CustomerTesting;

// The restaurant's least interval between groups is 5000 ms.
const std::string kRestaurant = R"(<Integer id="spawn_min_customer_interval" value="5000"/>)";

// A level whose largest table has four chairs.
class FourChairs : public ObjectManager {
public:
    // Group sizes are cut to the largest table while the day is read. Overriding this one answer
    // gives the reader tables of four without building any.
    int32_t GetMaxTableSize() const override { return 4; }
};

// Puts a record on one line: place, type, time, men and women. "1 T @5000 2+2" is a table group of
// type T due at 5000 with two of each. A notification has no type, which leaves two spaces in "2
// @12000 0+1".
std::string Record(const SpawnDescription& record)
{
    return std::to_string(record.place) + " " + record.type + " @" + std::to_string(record.time) + " "
        + std::to_string(record.male) + "+" + std::to_string(record.female);
}

std::vector<std::string> Records()
{
    std::vector<std::string> records;
    for (const SpawnDescription& record : g_PeopleManager->GetSpawnDescriptions())
        records.push_back(Record(record));
    return records;
}

struct ReaderCase {
    const char* name;
    const char* entries;
    bool tables;
    std::vector<std::string> records;
};

class SpawnReader : public CustomerFixture, public ::testing::WithParamInterface<ReaderCase> { };

TEST_P(SpawnReader, RecordsOfTheDay)
{
    Level* level = MakeLevel();
    // The manager with four chairs must be in place before the descriptions are read, because the
    // records are already cut to size when they are stored.
    if (GetParam().tables)
        ObjectManager::SetInstance(new FourChairs());
    ReadDescriptions(*level, std::string(R"(<Vector id="spawn_description">)") + GetParam().entries + "</Vector>",
        PlainRestaurant(kRestaurant));
    EXPECT_EQ(Records(), GetParam().records);
}

// Times add up, and an interval below the restaurant's 5000 is raised to it: none, 0 and 7000 give
// 5000, 10000 and 17000. A skipped record adds no time, so after 6000 and a skipped telephone the
// notification comes at 12000. At four chairs a size of 5 becomes 2+2, a size of 3 becomes 1+2,
// and 3+3 is shared out as 2+2, while a single man stays 1+0. Without tables every table group is
// one woman.
const ReaderCase kReaderCases[] = {
    { "ZeroIntervalsTakeTheFloor",
        R"(<S place="counter" type="T"/><S place="counter" interval="0" type="T"/>)"
        R"(<S place="counter" interval="7000" type="T"/>)",
        false, { "0 T @5000 0+1", "0 T @10000 0+1", "0 T @17000 0+1" } },
    { "TelephoneSkippedWithoutTime",
        R"(<S place="counter" interval="6000" type="T"/><S place="telephone" interval="9000" type="T"/>)"
        R"(<S place="notification" interval="6000" notification="hello"/>)",
        false, { "0 T @6000 0+1", "2  @12000 0+1" } },
    { "UnknownPlaceSkipped", R"(<S place="kitchen" interval="6000" type="T"/><S place="counter" type="T"/>)", false,
        { "0 T @5000 0+1" } },
    { "TableSizesAtFourChairs",
        R"(<S place="table" size="5" type="T"/><S place="table" size="3" type="T"/>)"
        R"(<S place="table" male="3" female="3" type="T"/><S place="table" male="1" type="T"/>)",
        true, { "1 T @5000 2+2", "1 T @10000 1+2", "1 T @15000 2+2", "1 T @20000 1+0" } },
    { "ACounterRecordIsOneWoman", R"(<S place="counter" size="3" type="T"/><S place="counter" male="2" type="T"/>)",
        true, { "0 T @5000 0+1", "0 T @10000 0+1" } },
    { "TablesWithoutTablesAreOfOne", R"(<S place="table" type="T"/><S place="table" size="4" type="T"/>)", false,
        { "1 T @5000 0+1", "1 T @10000 0+1" } },
    // Sums of times and counts from the file stay at the int range's end.
    { "TimesPastTheLongestDayStayAtItsEnd",
        R"(<S place="counter" interval="2380" type="T"/><S place="counter" interval="2147483647" type="T"/>)"
        R"(<S place="counter" interval="2147483647" type="T"/>)",
        false, { "0 T @5000 0+1", "0 T @2147483647 0+1", "0 T @2147483647 0+1" } },
    { "HugeGroupsShareOutTheLargestTable", R"(<S place="table" male="2147483647" female="2147483647" type="T"/>)", true,
        { "1 T @5000 2+2" } },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, SpawnReader, ::testing::ValuesIn(kReaderCases), TestSupport::RowsNamedBy(&ReaderCase::name));

class SpawnScheduleTest : public CustomerFixture {
protected:
    // The day's script writes every notification into the log; the career
    // clock closes the restaurant long after the schedule's end.
    Level* StartScheduledDay(const std::string& entries, const std::string& more = "")
    {
        // The constant goes in before the level is made and the day is read, and the clock starts
        // only after both, so the schedule counts from 0.
        AddConstants(R"(<Integer id="CAREER_RESTAURANT_CLOSED_DELAY" value="60000"/>)");
        Level* level = MakeLevel();
        LoadScript("function onNotify(text) record('notify ' .. text) end");
        ReadDescriptions(
            *level, R"(<Vector id="spawn_description">)" + entries + "</Vector>" + more, PlainRestaurant(kRestaurant));
        scene->SetPlaying(true);
        return level;
    }

    // The day clock moves on, then the manager and the level take their frame.
    void Play(Level* level, int32_t ms)
    {
        // The order matters: the manager compares its records with the day clock, so the clock
        // must have moved first. The two frames of 0 ms let the notifications reach the script
        // without any more time passing.
        scene->Update(ms);
        g_PeopleManager->Update(ms);
        Frame({ level }, 0);
        Frame({ level }, 0);
    }

    // A group's number shows the order in which it was made, so the list proves both who came and
    // in which sequence.
    static std::vector<std::string> GroupsMade()
    {
        std::vector<std::string> groups;
        for (const auto& group : g_PeopleManager->GetGroups())
            groups.push_back(std::to_string(group->GetNumber()) + " " + group->GetSpawn().type);
        return groups;
    }
};

TEST_F(SpawnScheduleTest, RandomTypesAreDrawnByChanceAndNeedSome)
{
    Level* level = MakeLevel();
    // A fixed seed makes the draws the same in every run, so the count below can't fail by chance.
    Qor2::SetRandomSeed(11, 0);
    ReadDescriptions(*level,
        R"(<Vector id="random_customer_types"><T type="RARE" chance="1" color="#FF00FF00"/>)"
        R"(<T type="NEVER" chance="0"/><T type="OFTEN" chance="9"/></Vector>)"
        R"(<Vector id="spawn_description"><S place="counter"/><S place="counter"/><S place="counter"/></Vector>)",
        PlainRestaurant(kRestaurant));
    // The chances 1, 0 and 9 add up to 10. A type with chance 0 is never drawn, and OFTEN should
    // come about 45 times in 50; the bound of 30 leaves wide room.
    EXPECT_EQ(g_PeopleManager->GetRandomChanceSum(), 10);
    int32_t often = 0;
    for (int i = 0; i < 50; ++i) {
        const std::string type = g_PeopleManager->PickRandomCustomerType();
        EXPECT_NE(type, "NEVER");
        often += type == "OFTEN" ? 1 : 0;
    }
    EXPECT_GT(often, 30);
    EXPECT_EQ(g_PeopleManager->GetSpawnDescriptions().size(), 3u);

    // The old level is taken out of the scene before the second one is made. This day lists no
    // random types, so its record without a type can't be filled in: it is dropped, with a line in
    // the log.
    scene->SetLevel(nullptr);
    level = MakeLevel();
    log.clear();
    ReadDescriptions(
        *level, R"(<Vector id="spawn_description"><S place="counter"/></Vector>)", PlainRestaurant(kRestaurant));
    EXPECT_TRUE(g_PeopleManager->GetSpawnDescriptions().empty());
    EXPECT_TRUE(LogContains("names no customer type")) << log;
}

// Groups are announced 5000 ms ahead. The first is due at 8000 and announced at 3000; the second
// is due at 8000 + 6000 = 14000 and announced at 9000. Each moment is tried one millisecond early
// and then exactly, so a limit that is off by one shows up.
TEST_F(SpawnScheduleTest, EachGroupIsAnnouncedOnceAndComesOnTime)
{
    Level* level = StartScheduledDay(R"(<S place="counter" interval="8000" type="STUDENT"/>)"
                                     R"(<S place="table" interval="6000" type="GRANNY" male="1" female="1"/>)");
    Play(level, 2999);
    EXPECT_TRUE(TakeEvents().empty());
    Play(level, 1);
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "notify CustomerGroupAboutToEnter" }));
    Play(level, 4999);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(g_PeopleManager->GetGroups().empty());
    Play(level, 1);
    EXPECT_EQ(GroupsMade(), (WorldTesting::Names { "0 STUDENT" }));
    EXPECT_TRUE(TakeEvents().empty()) << "the next record is announced in a later frame";
    Play(level, 999);
    EXPECT_TRUE(TakeEvents().empty());
    Play(level, 1);
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "notify CustomerGroupAboutToEnter" }));
    Play(level, 5000);
    EXPECT_EQ(GroupsMade(), (WorldTesting::Names { "0 STUDENT", "1 GRANNY" }));
    EXPECT_TRUE(TakeEvents().empty());
    const CustomerGroup* granny = g_PeopleManager->GetGroups().back().Get();
    EXPECT_TRUE(granny->IsTableGroup());
    EXPECT_EQ(granny->GetMembers().size(), 1u) << "a day without tables has tables of one";
    EXPECT_EQ(granny->GetState(), GROUP_STATE_NEW);
}

// The records are due at 5000, 10000 and 15000, and a single step reaches them all. They are
// worked off in order within one manager update. Only one announcement is heard: the second group
// comes without its own, as its time has already passed.
TEST_F(SpawnScheduleTest, SeveralDueRecordsComeInOneFrameInOrder)
{
    Level* level = StartScheduledDay(R"(<S place="counter" type="STUDENT"/>)"
                                     R"(<S place="notification" notification="rush"/>)"
                                     R"(<S place="counter" type="GRANNY"/>)");
    EXPECT_TRUE(g_PeopleManager->HasNotification("rush"));
    EXPECT_FALSE(g_PeopleManager->HasNotification("calm"));
    Play(level, 15000);
    EXPECT_EQ(GroupsMade(), (WorldTesting::Names { "0 STUDENT", "1 GRANNY" }));
    // HasNotification looks only at records still to come, so "rush" is gone from it once it has
    // been sent.
    EXPECT_FALSE(g_PeopleManager->HasNotification("rush"));
    EXPECT_EQ(TakeEvents(), (WorldTesting::Names { "notify CustomerGroupAboutToEnter", "notify rush" }));
}

TEST_F(SpawnScheduleTest, NothingComesWhileACutSceneRunsOrTheDayStands)
{
    Level* level = StartScheduledDay(R"(<S place="counter" type="STUDENT"/>)");
    // With the day stopped the clock stays at 0, however much time is played, so nothing can
    // become due.
    scene->SetPlaying(false);
    Play(level, 6000);
    EXPECT_EQ(scene->GetDayTime(), 0);
    EXPECT_TRUE(g_PeopleManager->GetGroups().empty());
    // Due, but a cut-scene is starting, then playing.
    scene->SetPlaying(true);
    scene->SetStartingMovie(true);
    // The day is running now, so the clock passes the due time of 5000 although the group is held
    // back. From here on only the manager is updated, which shows that the record waits and is
    // released as soon as the cut-scene is over, not lost.
    Play(level, 6000);
    EXPECT_TRUE(g_PeopleManager->GetGroups().empty());
    scene->SetStartingMovie(false);
    scene->SetPlayingMovie(true);
    g_PeopleManager->Update(16);
    EXPECT_TRUE(g_PeopleManager->GetGroups().empty());
    scene->SetPlayingMovie(false);
    g_PeopleManager->Update(16);
    EXPECT_EQ(GroupsMade(), (WorldTesting::Names { "0 STUDENT" }));
}

TEST_F(SpawnScheduleTest, TheClosingTimeFollowsTheScaledSchedule)
{
    Level* level = StartScheduledDay(R"(<S place="counter" interval="6000" type="STUDENT"/>)"
                                     R"(<S place="counter" interval="7001" type="STUDENT"/>)");
    // The total is the time of the last record, 6000 + 7001 = 13001, and the level is given the
    // same number. The odd millisecond would reveal any rounding on the way.
    EXPECT_EQ(g_PeopleManager->GetTotalSpawnTime(), 13001);
    EXPECT_EQ(level->GetSpawnInterval(), 13001);
}

} // namespace
