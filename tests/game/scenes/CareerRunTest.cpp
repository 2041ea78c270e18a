// A new player's first days as the program runs them over the sample data:
// the introductory day into the career, and a career day from its sign to
// the map.
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/PlayerManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scenes/SceneGameIntro.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/script/ScriptManager.h"
#include "game/service/PeopleManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameScenes.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

class CareerRun : public GameDialogTesting::GameDialogFixture {
protected:
    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = GameDialogTesting::DialogCommands();
        commands.insert({ "lua", "createscenes" });
        return commands;
    }

    void SetUp() override
    {
        GameDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        career = g_SceneGameCareer;
        intro = dynamic_cast<SceneGameIntro*>(g_SceneGameIntro);
        map = dynamic_cast<SceneInterstitial*>(g_SceneInterstitial);
        ASSERT_TRUE(career && intro && map) << m_Log;
    }

    void TearDown() override
    {
        // The next test starts without the saved players.
        if (game)
            std::filesystem::remove_all(
                std::filesystem::path(game->GetPlayerManager()->GetIndexFileName()).parent_path());
        UpgradeManager::ReleaseInstance();
        GameDialogFixture::TearDown();
    }

    Qor2::Scene* Current() const { return game->GetSceneManager()->GetShownScene(); }

    bool RunUntil(const std::function<bool()>& condition, int32_t maxMs = 60000)
    {
        for (int32_t elapsed = 0; elapsed < maxMs; elapsed += 50) {
            if (condition())
                return true;
            Frame(50);
        }
        return condition();
    }

    void Enter(Qor2::Scene* scene)
    {
        game->GetSceneManager()->SetNextScene(scene);
        ASSERT_TRUE(RunUntil([this, scene] { return Current() == scene; })) << m_Log;
    }

    int32_t SignsShown(const SceneGame& scene) const
    {
        int32_t count = 0;
        for (Qor2::GameNode* child = scene.GetOverlayNode()->GetFirstChild(); child; child = child->GetNextSibling())
            count += !child->IsObsolete() && child->FindChild(SceneGameCareer::kStartsSign, false) ? 1 : 0;
        return count;
    }

    boost::shared_ptr<BrunchleyPlayer> SavedPlayer() const
    {
        Qor2::PlayerManager reader(game->GetPlayerManager()->GetVersion());
        reader.LoadIndex();
        const int32_t index = reader.FindPlayer("Tester");
        return index < 0 ? nullptr : boost::dynamic_pointer_cast<BrunchleyPlayer>(reader.GetPlayers()[index]);
    }

    SceneGameCareer* career = nullptr;
    SceneGameIntro* intro = nullptr;
    SceneInterstitial* map = nullptr;
};

TEST_F(CareerRun, AFreshPlayersFirstDayOpensRunsClosesAndIsSavedOnTheWayToTheMap)
{
    ASSERT_NO_FATAL_FAILURE(Enter(career));
    ASSERT_NE(career->GetLevel(), nullptr) << m_Log;
    EXPECT_EQ(1, SignsShown(*career)) << "the day-start sign";
    EXPECT_FALSE(career->IsPlaying());
    ASSERT_TRUE(RunUntil([this] { return career->IsPlaying(); }, 5000)) << "the sign opens the restaurant";
    ASSERT_TRUE(RunUntil([] { return g_PeopleManager && !g_PeopleManager->GetGroups().empty(); }, 10000))
        << "guests come";
    EXPECT_GT(career->GetHud().GetClockHand()->GetRotation(), 0.0f) << "the clock runs";

    // The day's takings, through the script API, past the expert target
    // whatever the unserved guests cost.
    ASSERT_TRUE(g_ScriptManager->CallHook("addScore", 1000)) << m_Log;
    const int32_t closing = career->GetLevel()->GetSpawnInterval() + 5000;
    ASSERT_TRUE(RunUntil([this] { return career->IsClosed(); }, closing + 1000)) << m_Log;
    EXPECT_GE(career->GetDayTime(), closing);
    EXPECT_EQ(1, SignsShown(*career)) << "the closed sign";

    ASSERT_TRUE(RunUntil([this] { return Current() == map; }, 240000)) << "the day ends: " << m_Log;
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_GE(saved->m_CareerScores[0][0], 400) << m_Log;
    EXPECT_EQ(2, saved->m_DecorationCredits);
    EXPECT_EQ(0, saved->GetCurrentRestaurantIndex());
    EXPECT_EQ(1, saved->GetCurrentDayIndex());
}

TEST_F(CareerRun, TheIntroductoryDayPlaysItsMovieOpensAndLeadsToTheCareersFirstDay)
{
    BrunchleyPlayer& player = *GetCurrentPlayer();
    player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    player.SetCurrentDayIndex(0);
    ASSERT_NO_FATAL_FAILURE(Enter(intro));
    ASSERT_NE(intro->GetLevel(), nullptr) << m_Log;
    EXPECT_FALSE(intro->GetMenuButton()->IsEnabled());
    ASSERT_TRUE(RunUntil([this] { return intro->IsPlayingMovie(); }, 5000)) << m_Log;
    ASSERT_TRUE(RunUntil([this] { return intro->IsPlaying() && !intro->IsPlayingMovie(); }, 20000)) << m_Log;
    EXPECT_EQ(0, intro->GetDayTime()) << "no clock";
    EXPECT_FALSE(intro->GetMenuButton()->IsEnabled());

    // Money never below 0, and the targets pass without a word.
    intro->AddMoney(-50, false);
    EXPECT_EQ(0, intro->GetLevel()->GetStatistics().m_Score);
    intro->AddMoney(30, true);
    EXPECT_EQ(30, intro->GetLevel()->GetStatistics().m_TipsEarned);
    for (Qor2::GameNode* child = intro->GetFirstChild(); child; child = child->GetNextSibling())
        EXPECT_EQ(dynamic_cast<Qor2::Label*>(child), nullptr) << "no floater";

    // The script finishes the day when the heroine has shown the player round.
    ASSERT_TRUE(RunUntil([this] { return Current() == career; }, 20000)) << m_Log;
    EXPECT_EQ(0, player.GetCurrentRestaurantIndex());
    EXPECT_EQ(0, player.GetCurrentDayIndex());
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_EQ(0, saved->GetCurrentRestaurantIndex());
    EXPECT_EQ(0, saved->GetCurrentDayIndex());
    const boost::shared_ptr<Qor2::ResourceSection> section = game->GetResourceManager()->GetSection("restaurant_intro");
    EXPECT_TRUE(!section || !section->IsLoaded()) << "the introductory restaurant's pictures are let go";
    EXPECT_NE(career->GetLevel(), nullptr) << "day 0 of restaurant 0: " << m_Log;
}

} // namespace
