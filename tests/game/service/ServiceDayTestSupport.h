#pragma once
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/core/PlayerManager.h"
#include "engine/gui/Label.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/world/B2Task.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"
#include "game/world/LoopingSounds.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ServiceTesting {

// Day 0 of the sample restaurant as the player plays it: the career scene
// is the current scene and has started the day from the sample data, with
// sounds that take channels when they play.
class ServiceDay : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    void SetUp() override
    {
        GameDialogWithSoundFixture::SetUp();
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        career = day.EnterScene(game->GetSceneManager(), [this] { Frame(); });
        level = career->GetLevel();
        ASSERT_NE(level, nullptr) << m_Log;
        // The day-start sign opens the restaurant once it has gone.
        day.OpenRestaurant([this] { Frame(); }, 20);
        heroine = g_PeopleManager->GetNorla();
        ASSERT_NE(heroine, nullptr);
    }

    void TearDown() override
    {
        if (career)
            career->UnloadDay();
        day.Release();
        GameDialogWithSoundFixture::TearDown();
    }

    // Frames of 20 ms until the condition holds; false when it did not
    // within the time.
    bool RunUntil(const std::function<bool()>& done, int32_t maxMs = 30000)
    {
        for (int32_t elapsed = 0; elapsed <= maxMs; elapsed += 20) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    static int32_t CountPending(const std::string& type)
    {
        int32_t count = 0;
        for (const auto& task : g_TaskManager->GetPendingTasks())
            count += task->GetType() == type ? 1 : 0;
        return count;
    }

    // The sound has played since the day began.
    static bool Played(const std::string& name)
    {
        const boost::shared_ptr<DSound> sound = FindGameSound(name, "sound");
        return sound && sound->GetChannel() >= 0;
    }

    // The texts of the labels floating on the level's floater layer.
    std::vector<std::string> FloaterTexts() const
    {
        std::vector<std::string> texts;
        for (Qor2::GameNode* child = level->GetLayer(3)->GetFirstChild(); child; child = child->GetNextSibling()) {
            if (const auto* label = dynamic_cast<const Qor2::Label*>(child))
                texts.push_back(label->GetText().GetString());
        }
        return texts;
    }

    int32_t Money() const { return level->GetStatistics().m_Score; }

    TestSupport::PlayingDay day;
    SceneGameCareer* career = nullptr;
    Level* level = nullptr;
    B2Person* heroine = nullptr;
};

} // namespace ServiceTesting
