// Whole days of the sample restaurant played through the game's own input,
// served and unserved, from the first frame to the day's record.
#include "tests/game/scenes/WholeDayTestSupport.h"

#include "game/shell/GameConstants.h"

namespace {

using WholeDayTesting::DayDriver;
using WholeDayTesting::DayRecord;
using WholeDayTesting::SampleDay;

constexpr uint32_t kSeed = 20061;
// The shop's upgrade of restaurant 0 that brings the jukebox.
constexpr size_t kJukeboxUpgrade = 1;

// Nobody is left in the restaurant and the record was made once.
void ExpectEveryoneOut()
{
    ASSERT_TRUE(g_PeopleManager);
    EXPECT_TRUE(g_PeopleManager->GetGroups().empty());
    EXPECT_EQ(g_PeopleManager->GetNorla(), nullptr) << "the heroine walked out";
}

using ServedSampleDay = SampleDay;

// Served, the day is won and everybody leaves; a second run with the same
// seed plays the same day.
TEST_F(ServedSampleDay, EndsWonWithEveryoneOutAndTheSameSeedPlaysItAgain)
{
    std::vector<DayRecord> days;
    for (int run = 0; run < 2; ++run) {
        ASSERT_NO_FATAL_FAILURE(Boot(0, kSeed));
        const int32_t target = GetLevel()->GetTargetScore();
        DayDriver driver(*GetLevel());
        days.push_back(PlayDay(&driver));
        const DayRecord& day = days.back();
        ASSERT_TRUE(day.ended);
        EXPECT_TRUE(day.won) << "money " << day.money << " of " << target;
        EXPECT_GE(day.money, target);
        EXPECT_EQ(GetLevel()->GetStatistics().m_NumAngryCustomersLeft, 0);
        ExpectEveryoneOut();
        EXPECT_TRUE(LogContains("Day 0 of restaurant 0 is over: money " + std::to_string(day.money))) << m_Log;
        EXPECT_FALSE(LogContains("Script error")) << m_Log;
        Stop();
    }
    EXPECT_EQ(days[0].money, days[1].money);
    EXPECT_EQ(days[0].frames, days[1].frames);
    EXPECT_EQ(days[0].groupStates, days[1].groupStates);
    EXPECT_EQ(days[0].clicks, days[1].clicks);
}

using UnservedSampleDay = SampleDay;

// Nobody serves: every group waits until its patience is spent and walks
// out angry, each taking the walk-out amount off the day's money.
TEST_F(UnservedSampleDay, GroupsWaitLoseTheirMoodAndLeaveAngryAndTheDayIsLost)
{
    ASSERT_NO_FATAL_FAILURE(Boot(0, kSeed));
    constexpr int32_t kStartMoney = 200;
    m_Scene->AddMoney(kStartMoney, false);
    const int32_t walkOut = GetConstantInteger("MONEY_ANGRY_CUSTOMER_WALKS_OUT");
    ASSERT_LT(walkOut, 0);

    std::map<int32_t, std::vector<int32_t>> moods;
    int32_t angry = 0;
    int32_t money = Money();
    const DayRecord day = PlayDay(nullptr, [&] {
        for (const auto& group : g_PeopleManager->GetGroups()) {
            std::vector<int32_t>& seen = moods[group->GetNumber()];
            if (seen.empty() || seen.back() != group->GetMood())
                seen.push_back(group->GetMood());
        }
        // Money moves only when groups walk out angry, by their amount.
        const int32_t nowAngry = GetLevel()->GetStatistics().m_NumAngryCustomersLeft;
        EXPECT_EQ(Money() - money, (nowAngry - angry) * walkOut) << Describe();
        angry = nowAngry;
        money = Money();
    });
    ASSERT_TRUE(day.ended);
    EXPECT_FALSE(day.won);
    EXPECT_EQ(day.money, kStartMoney + angry * walkOut);
    EXPECT_GE(angry, 2);
    ExpectEveryoneOut();

    const auto path = [&day](int32_t number) {
        std::vector<std::string> states;
        for (const std::string& entry : day.groupStates) {
            if (entry.rfind(std::to_string(number) + ":", 0) == 0)
                states.push_back(entry.substr(entry.find(':') + 1));
        }
        return states;
    };
    // The first group queues at the counter, thinks, shows its order and
    // goes; the second sits at a table, reads, orders and goes.
    EXPECT_EQ(path(0), (std::vector<std::string> { "1", "2", "3", "4", "5" }));
    EXPECT_EQ(path(1), (std::vector<std::string> { "6", "7", "8", "15" }));
    for (int32_t number : { 0, 1 }) {
        ASSERT_FALSE(moods[number].empty());
        EXPECT_EQ(moods[number].front(), GetLevel()->GetDaySettings().startMood) << "group " << number;
        EXPECT_EQ(moods[number].back(), 0) << "group " << number << " left angry";
    }
}

using ServedSampleDayOne = SampleDay;

// Day 1 with the jukebox bought: the driver also answers the heroine's
// lines, sends the entertainer to seated groups, catches the mouse and
// starts the jukebox; the day is won.
TEST_F(ServedSampleDayOne, UsesTheEntertainerCatchesTheMouseAndPlaysTheBoughtJukebox)
{
    ASSERT_NO_FATAL_FAILURE(
        Boot(1, kSeed, [](BrunchleyPlayer& player) { player.m_Upgrades[0][kJukeboxUpgrade].unlocked = true; }));
    const Jukebox* jukebox = WholeDayTesting::FindInWorld<Jukebox>(*GetLevel());
    ASSERT_NE(jukebox, nullptr);
    EXPECT_TRUE(jukebox->IsUpgraded());
    ASSERT_NE(WholeDayTesting::FindInWorld<Mouse>(*GetLevel()), nullptr);
    ASSERT_NE(g_PeopleManager->GetEntertainer(), nullptr);
    const int32_t target = GetLevel()->GetTargetScore();

    bool entertained = false;
    bool played = false;
    bool caught = false;
    DayDriver driver(*GetLevel());
    const DayRecord day = PlayDay(&driver, [&] {
        const Entertainer* entertainer = g_PeopleManager->GetEntertainer();
        const B2Task* task = entertainer ? entertainer->GetCurrentTask() : nullptr;
        entertained = entertained || (task && task->GetType() == "EntertainTask");
        played = played || jukebox->IsPlaying();
        const Mouse* mouse = WholeDayTesting::FindInWorld<Mouse>(*GetLevel());
        caught = caught || (mouse && mouse->GetMouseState() == Mouse::STATE_HIT);
    });
    ASSERT_TRUE(day.ended);
    EXPECT_TRUE(entertained);
    EXPECT_TRUE(played);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(day.won) << "money " << day.money << " of " << target;
    EXPECT_GE(day.money, target);
    ExpectEveryoneOut();
    EXPECT_FALSE(LogContains("Script error")) << m_Log;
}

using SampleDayCollection = SampleDay;

// A counter group and a table group pay at one press of the register. Both
// wait at the front places of the register's two lines: a table group's
// payer standing there is held (the register is not clicked) while a
// counter group at the other front is being served, and collected with it.
// The money rises by what each payer of that press owes plus the bonus for
// their number, and the table is cleaned after.
TEST_F(SampleDayCollection, ACounterAndATableGroupPayAtOneCollectionAndTheTableIsCleaned)
{
    ASSERT_NO_FATAL_FAILURE(Boot(0, kSeed));
    DayDriver driver(*GetLevel());
    driver.collects = [] {
        bool tablePays = false;
        bool counterDone = false;
        bool counterOrdered = false;
        for (const auto& group : g_PeopleManager->GetGroups()) {
            tablePays = tablePays || (group->IsTableGroup() && group->GetState() == GROUP_STATE_PAYING);
            counterDone = counterDone || (!group->IsTableGroup() && group->IsDone());
            counterOrdered = counterOrdered || WholeDayTesting::IsWaitingForService(*group);
        }
        return !(tablePays && counterOrdered && !counterDone);
    };

    const auto owed = [](const CustomerGroup& group) {
        int32_t tip = 0;
        if (group.GetMood() >= 2 && group.GetTips()[static_cast<size_t>(group.GetMood() - 2)] > 0) {
            tip = group.GetTips()[static_cast<size_t>(group.GetMood() - 2)]
                * GetConstantInteger("MONEY_TIPS_MP_NORMAL");
            tip = static_cast<int32_t>(static_cast<float>(tip)
                * (group.IsTableGroup() ? g_UpgradeManager->m_TableTipMultiplier
                                        : g_UpgradeManager->m_CounterTipMultiplier));
        }
        return GetConstantInteger("MONEY_PER_PRODUCT") * group.GetOrder()->GetTimedOrdered()
            * group.GetOrder()->GetOriginalOrderSize()
            + tip;
    };
    const auto atRegister = [] {
        const B2Person* heroine = g_PeopleManager->GetNorla();
        const B2Task* task = heroine ? heroine->GetCurrentTask() : nullptr;
        return task && task->GetType() == "RegisterTask";
    };

    // Each press: what its payers owe, figured in the frames before it
    // ends; the first press of a table and a counter group is checked.
    int32_t expected = 0;
    int32_t payers = 0;
    bool mixed = false;
    Table* place = nullptr;
    TablePlateState plates = TABLE_PLATES_NONE;
    int32_t before = 0;
    int32_t angryBefore = 0;
    bool pressing = false;
    int32_t frames = 0;
    for (; frames < kMaxFrames && g_PeopleManager && !m_Scene->GetEndLevelInfo(); ++frames) {
        if (atRegister()) {
            if (!pressing) {
                before = Money();
                angryBefore = GetLevel()->GetStatistics().m_NumAngryCustomersLeft;
            }
            pressing = true;
            expected = 0;
            payers = 0;
            bool table = false;
            bool counter = false;
            for (const auto& group : g_PeopleManager->GetGroups()) {
                if (!group->IsDone())
                    continue;
                ++payers;
                expected += owed(*group);
                table = table || group->IsTableGroup();
                counter = counter || !group->IsTableGroup();
                if (group->IsTableGroup() && group->GetTable()) {
                    place = group->GetTable();
                    plates = place->GetPlateState();
                }
            }
            mixed = table && counter;
        } else if (pressing) {
            pressing = false;
            if (mixed)
                break;
        }
        if (const std::optional<WholeDayTesting::Click> click = driver.Next())
            SendClick(click->at);
        Frame();
    }
    ASSERT_TRUE(mixed) << "no press of the register found a counter and a table group paying\n" << Describe();
    ASSERT_GE(payers, 2);
    expected += GetConstantInteger(payers == 2 ? "MONEY_PAY_COMBO_2"
            : payers == 3                      ? "MONEY_PAY_COMBO_3"
                                               : "MONEY_PAY_COMBO_4");
    // Groups left unserved may walk out meanwhile.
    const int32_t walkOuts = (GetLevel()->GetStatistics().m_NumAngryCustomersLeft - angryBefore)
        * GetConstantInteger("MONEY_ANGRY_CUSTOMER_WALKS_OUT");
    EXPECT_EQ(Money() - before - walkOuts, expected) << payers << " payers";

    ASSERT_NE(place, nullptr);
    EXPECT_EQ(plates, TABLE_PLATES_EMPTY) << "the table group left its empty plates";
    for (int32_t more = 0; more < 1000 && place->GetPlateState() != TABLE_PLATES_NONE; ++more) {
        if (const std::optional<WholeDayTesting::Click> click = driver.Next())
            SendClick(click->at);
        Frame();
    }
    EXPECT_EQ(place->GetPlateState(), TABLE_PLATES_NONE) << "the table was cleaned\n" << Describe();
}

} // namespace
