// The end of a career day: the result in the profile, the record for the
// map, the save, and the finale after the career's last day.
#include "tests/game/scenes/CareerDayTestSupport.h"

#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/shell/GameScenes.h"
#include "tests/support/RowNames.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace {

using CareerDayTesting::CareerDay;

// The day's money target and expert target (day0.xml).
constexpr int32_t kTarget = 140;
// The level in these tests is day 0 of restaurant 0 wherever the player is placed, so these two
// targets hold for each row.
constexpr int32_t kExpert = 400;

// Both count from 0; with five restaurants of ten days, { 4, 9 } is the career's last day.
struct Position {
    int32_t restaurant;
    int32_t day;
};

// The profile before the day comes first, then how the day ends, then what must have changed.
struct EndCase {
    const char* name;
    Position played;
    // Decides whether winning a restaurant's last day opens the next one: only a win at the
    // furthest position does.
    Position furthest;
    // 0 stands for a day not won yet.
    int32_t previousBest;
    // The expert target kept in the profile, which may differ from the day's present one.
    int32_t storedExpert;
    int32_t money;
    bool byCheat;
    int32_t creditsEarned;
    bool expertReachedBefore;
    int32_t bestAfter;
    Position after;
    bool opensNextRestaurant;
};

// The career day's level of restaurant 0, day 0, ended as if the player
// stood at another day: the profile decides what the day was.
class EndOfDay : public CareerDay {
protected:
    // The career day, with a map screen that only keeps the record.
    void StartWithMap()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        // The map belongs to no scene manager. The smart pointer owns it and the global only
        // borrows it.
        m_Map = new SceneInterstitial(nullptr, boost::weak_ptr<Qor2::SceneManager>());
        g_SceneInterstitial = m_Map.Get();
    }

    void TearDown() override
    {
        // The global is cleared before its owner lets go, so it does not point at a deleted map
        // while the game shuts down.
        g_SceneInterstitial = nullptr;
        m_Map = nullptr;
        CareerDay::TearDown();
    }

    // Needs the player that Start creates. It starts from 3 credits, so a wrong sum cannot pass
    // for a fresh profile's.
    void PlaceAt(BrunchleyPlayer& player, const EndCase& row)
    {
        player.SetCurrentRestaurantIndex(row.played.restaurant);
        player.SetCurrentDayIndex(row.played.day);
        player.m_LastRestaurantIdx = row.furthest.restaurant;
        player.m_LastDayIdx = row.furthest.day;
        Score(player, row.played) = row.previousBest;
        Expert(player, row.played) = row.storedExpert;
        player.m_DecorationCredits = 3;
    }

    // Returns a reference, so PlaceAt writes through the same accessor that the checks read.
    static int32_t& Score(BrunchleyPlayer& player, Position at) { return player.m_CareerScores[at.restaurant][at.day]; }
    static int32_t& Expert(BrunchleyPlayer& player, Position at)
    {
        return player.m_CareerExpertScores[at.restaurant][at.day];
    }

    // The current player as the players' index on disk has it.
    boost::shared_ptr<BrunchleyPlayer> SavedPlayer() const
    {
        // A second manager reads the index afresh, so a result that is only in memory does not
        // pass for a saved one.
        Qor2::PlayerManager reader(m_Application->GetPlayerManager()->GetVersion());
        reader.LoadIndex();
        const int32_t index = reader.FindPlayer("Tester");
        return index < 0 ? nullptr : boost::dynamic_pointer_cast<BrunchleyPlayer>(reader.GetPlayers()[index]);
    }

    // Every file of the players' folder with its bytes.
    std::map<std::string, std::string> PlayersFolder() const
    {
        std::map<std::string, std::string> files;
        const std::filesystem::path folder
            = std::filesystem::path(m_Application->GetPlayerManager()->GetIndexFileName()).parent_path();
        // With the error code a missing folder gives an empty map instead of an exception.
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
            std::ostringstream bytes;
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            files[entry.path().filename().string()] = bytes.str();
        }
        return files;
    }

    Qor2::SmartPtr<SceneInterstitial> m_Map;
};

class EndDayTable : public EndOfDay, public ::testing::WithParamInterface<EndCase> { };

TEST_P(EndDayTable, RecordsTheDayAndHandsTheMapItsRecord)
{
    const EndCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithMap());
    BrunchleyPlayer& player = *GetCurrentPlayer();
    PlaceAt(player, row);
    // Both streaks start at 2, so a win must give 3 and 0 and a loss 0 and 3; a streak that was
    // not reset would show.
    player.m_Statistics.m_LevelsInARowWon = 2;
    player.m_Statistics.m_LevelsInARowLost = 2;
    // Sets the score directly instead of through AddMoney, so the result rests on the final amount
    // alone.
    m_Scene->GetLevel()->GetStatistics().m_Score = row.money;
    m_Scene->EndDay(row.byCheat);

    const bool won = row.money >= kTarget;
    const boost::shared_ptr<EndLevelInfo> record = m_Map->GetEndLevelInfo();
    ASSERT_TRUE(record) << m_Log;
    // The scene and the map share one record, not two equal ones.
    EXPECT_EQ(record, m_Scene->GetEndLevelInfo());
    EXPECT_EQ(won, record->m_Won);
    EXPECT_EQ(row.money, record->m_Money);
    EXPECT_EQ(3, record->m_CreditsBefore);
    EXPECT_EQ(row.played.restaurant, record->m_Restaurant);
    EXPECT_EQ(row.played.day, record->m_Day);
    EXPECT_EQ(row.expertReachedBefore, record->m_ExpertReachedBefore);
    EXPECT_EQ(row.opensNextRestaurant, record->m_OpensNextRestaurant);
    EXPECT_EQ(3 + row.creditsEarned, player.m_DecorationCredits);
    EXPECT_EQ(row.bestAfter, Score(player, row.played));
    // A win replaces the stored expert target with the day's own, 999 with 400 in one row; a loss
    // leaves it as it was.
    EXPECT_EQ(won ? kExpert : row.storedExpert, Expert(player, row.played)) << "the day's expert target is stored";
    EXPECT_EQ(row.after.restaurant, player.GetCurrentRestaurantIndex());
    EXPECT_EQ(row.after.day, player.GetCurrentDayIndex());
    EXPECT_EQ(won ? 3 : 0, player.m_Statistics.m_LevelsInARowWon);
    EXPECT_EQ(won ? 0 : 3, player.m_Statistics.m_LevelsInARowLost);
    EXPECT_FALSE(m_Scene->IsPlaying());
    EXPECT_EQ(m_Scene->FindChild("LABEL_CONTINUED", false), nullptr) << "no finale";

    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_EQ(player.m_DecorationCredits, saved->m_DecorationCredits);
    EXPECT_EQ(row.bestAfter, Score(*saved, row.played));
}

// A first win earns one credit and reaching the expert target for the first time another, so 450
// on a day not won before earns two. Whether the expert was reached before is judged by the stored
// target: a best of 500 against a stored 999 counts as not reached, though the day now asks 400. A
// first win has 0 for both and also counts as not reached. Winning { 2, 9 } with { 3, 4 } as the
// furthest moves on to { 3, 0 } but opens nothing.
INSTANTIATE_TEST_SUITE_P(CareerDay, EndDayTable,
    ::testing::Values(EndCase { "AFirstWinBetweenTheTargetsEarnsOne", { 0, 3 }, { 0, 3 }, 0, 0, 300, false, 1, false,
                          300, { 0, 4 }, false },
        EndCase { "AReplayAboveTheBestButBelowTheExpertEarnsNothing", { 0, 2 }, { 0, 5 }, 300, kExpert, 350, false, 0,
            false, 350, { 0, 3 }, false },
        EndCase { "AFirstWinAtTheExpertTargetEarnsTwo", { 1, 0 }, { 1, 0 }, 0, 0, 450, false, 2, false, 450, { 1, 1 },
            false },
        EndCase { "AReplayReachingTheExpertForTheFirstTimeEarnsOne", { 0, 1 }, { 0, 5 }, 300, kExpert, 420, false, 1,
            false, 420, { 0, 2 }, false },
        EndCase { "AReplayBelowTheBestKeepsTheBest", { 0, 1 }, { 0, 5 }, 500, 999, 260, false, 0, false, 500, { 0, 2 },
            false },
        EndCase { "AnExpertDayReplayedWasReachedBefore", { 0, 1 }, { 0, 5 }, 450, kExpert, 300, false, 0, true, 450,
            { 0, 2 }, false },
        EndCase { "ALostDayChangesOnlyTheStreaks", { 0, 3 }, { 0, 3 }, 0, 0, 100, false, 0, false, 0, { 0, 3 }, false },
        EndCase { "TheFurthestLastDayOpensTheNextRestaurant", { 3, 9 }, { 3, 9 }, 0, 0, 300, false, 1, false, 300,
            { 4, 0 }, true },
        EndCase {
            "AReplayedLastDayOpensNothing", { 2, 9 }, { 3, 4 }, 0, 0, 300, false, 1, false, 300, { 3, 0 }, false },
        EndCase { "ACheatOnTheCareersLastDayGoesToTheMap", { 4, 9 }, { 4, 9 }, 0, 0, 300, true, 1, false, 300, { 4, 0 },
            false }),
    TestSupport::RowsNamedBy(&EndCase::name));

TEST_F(EndOfDay, TheCareersLastDayWonSavesItsResultAndStartsTheFinale)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMap());
    BrunchleyPlayer& player = *GetCurrentPlayer();
    // PlaceAt reads just the positions, the previous best and the stored expert target; the other
    // values are fillers.
    PlaceAt(player, EndCase { "", { 4, 9 }, { 4, 9 }, 0, 0, 300, false, 0, false, 0, { 0, 0 }, false });
    // A record is put in first, so finding none afterwards shows that it was cleared and not
    // merely left unset.
    m_Map->SetEndLevelInfo(boost::make_shared<EndLevelInfo>());
    m_Scene->GetLevel()->GetStatistics().m_Score = 420;
    m_Scene->EndDay(false);

    EXPECT_FALSE(m_Map->GetEndLevelInfo()) << "the finale clears the map's record";
    EXPECT_TRUE(m_Scene->GetLevel()->IsSuspended());
    for (const char* picture : { "OUTRO_0", "OUTRO_1", "OUTRO_RAD" })
        EXPECT_NE(m_Scene->GetOverlayNode()->FindChild(picture, false), nullptr) << picture;
    EXPECT_EQ(m_Scene->FindChild("LABEL_CONTINUED", false), nullptr) << "the label comes last";
    // On disk before the finale's first frame.
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_EQ(420, saved->m_CareerScores[4][9]);
    // A first win at 420 passes the expert target of 400, so 3 credits become 5.
    EXPECT_EQ(5, saved->m_DecorationCredits);
    EXPECT_EQ(4, saved->GetCurrentRestaurantIndex());
    // There is no sixth restaurant to move to, so the player goes back to the first day of the
    // last one.
    EXPECT_EQ(0, saved->GetCurrentDayIndex());
}

TEST_F(EndOfDay, AfterTheFinalesVisitNothingIsRecordedOrSaved)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMap());
    BrunchleyPlayer& player = *GetCurrentPlayer();
    m_Scene->SetFinaleShown(true);
    // A winning score, so an EndDay that still recorded results would change the profile.
    m_Scene->GetLevel()->GetStatistics().m_Score = 420;
    // Taken after Start, so that whatever it wrote counts as the state before; comparing names and
    // bytes catches a new file as well as a changed one.
    const std::map<std::string, std::string> before = PlayersFolder();
    m_Scene->EndDay(false);
    EXPECT_FALSE(m_Map->GetEndLevelInfo());
    EXPECT_FALSE(m_Scene->GetEndLevelInfo());
    EXPECT_EQ(0, player.m_CareerScores[0][0]);
    EXPECT_EQ(0, player.m_Statistics.m_LevelsInARowWon);
    EXPECT_EQ(0, player.GetCurrentDayIndex());
    EXPECT_EQ(before, PlayersFolder()) << "nothing was written";
    // The label stands as soon as EndDay returns, whereas the finale's first showing brings it
    // last.
    EXPECT_NE(m_Scene->FindChild("LABEL_CONTINUED", false), nullptr) << m_Log;
}

} // namespace
