#pragma once
#include "game/app/BrunchleyHardwareMain.h"
#include "tests/engine/core/ApplicationTestSupport.h"

#include <boost/shared_ptr.hpp>

#include <string>

class BrunchleyPlayer;

namespace GameTesting {

// The game's application started over a data folder with the services the
// profile needs: constants, definitions, script state, resources, players.
// By default the data folder is the test's private folder with small
// definitions: the player index version, a trophy description of three
// trophies and two restaurant resource sections. The players folder starts
// empty.
class GameDataFixture : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the manifest and runs its commands; the data folder becomes the
    // current folder. The definitions file is relative to the data folder.
    void StartGame(const std::string& dataFolder = std::string(),
        const std::string& definitionsFile = "properties/definitions.xml");
    // StartGame over the fixture's definitions plus the given XML elements
    // (constants of the test), with a current player "Tester".
    void StartGameWithConstants(const std::string& constants);
    BrunchleyPlayer& CurrentPlayer();
    // Replaces the test folder's trophy description.
    void WriteTrophyDescription(const std::string& text);
    // Writes a player index as the player manager would, from the XML of the
    // list of players (the elements inside "playernames").
    void WritePlayerIndex(const std::string& players, const std::string& currentPlayer);

    boost::shared_ptr<BrunchleyHardwareMain> m_Application;
};

} // namespace GameTesting
