#pragma once
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "game/shell/BrunchleyPlayer.h"

#include <boost/make_shared.hpp>

#include <set>
#include <string>

namespace GameDialogTesting {

// The sample data's scenes with their scripts and particles, for a new
// player named "Norla"; the day's singletons go with the game.
class SampleScenesFixture : public GameDialogFixture {
protected:
    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = SceneCommands();
        commands.insert("particlemanager");
        return commands;
    }

    void SetUp() override
    {
        GameDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Norla"));
        game->GetPlayerManager()->SetCurrentPlayer("Norla");
    }

    void TearDown() override
    {
        GameDialogFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }
};

} // namespace GameDialogTesting
