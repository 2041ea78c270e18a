#pragma once
// The program over the sample data with the career scenes made, a player
// "Tester" in memory and saved to the test's folder, and frames on a fake
// clock: the scenes are entered and run as the game runs them.
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/PlayerManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scenes/SceneGameIntro.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameScenes.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace CareerRunTesting {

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

} // namespace CareerRunTesting
