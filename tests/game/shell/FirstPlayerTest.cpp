/*
 * Runs the application's start twice over, without players and with a stored index, to see when a
 * default player is made. The fixture's StartGame only builds the application and runs its
 * manifest; the application's own StartGame is the step being tested.
 */
#include "engine/core/PlayerManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "tests/game/shell/GameDataFixture.h"

#include <boost/make_shared.hpp>

#include <filesystem>

namespace {

using FirstPlayer = GameTesting::GameDataFixture;

// The player index as a later run reads it.
boost::shared_ptr<Qor2::PlayerManager> ReadBack(const Qor2::PlayerManager& written)
{
    // A second manager of the same version has nothing in memory, so what it returns must have
    // come from the disk.
    auto reader = boost::make_shared<Qor2::PlayerManager>(written.GetVersion());
    reader->LoadIndex();
    return reader;
}

TEST_F(FirstPlayer, AFirstRunStartsAsStartNameAtNormalDifficultyAndSavesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto players = m_Application->GetPlayerManager();
    ASSERT_EQ(players->GetPlayerCount(), 0);
    m_Application->StartGame();

    BrunchleyPlayer* current = GetCurrentPlayer();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->GetName(), "StartName");
    EXPECT_EQ(current->m_Difficulty, 1);
    // Saved before the main loop, so a crash in the first frame keeps it.
    const auto reader = ReadBack(*players);
    ASSERT_EQ(reader->GetPlayerCount(), 1) << m_Log;
    auto* stored = dynamic_cast<BrunchleyPlayer*>(reader->GetCurrentPlayer().get());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetName(), "StartName");
    EXPECT_EQ(stored->m_Difficulty, 1);
}

TEST_F(FirstPlayer, StoredPlayersAreLeftAsTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // The index is written after the fixture's start, which empties the players folder, and is
    // therefore loaded by hand.
    ASSERT_NO_FATAL_FAILURE(WritePlayerIndex(R"(<BrunchleyPlayer name="Norla"><Integer id="difficulty">2</Integer>
        </BrunchleyPlayer><BrunchleyPlayer name="Tom"/>)",
        "Tom"));
    const auto players = m_Application->GetPlayerManager();
    players->LoadIndex();
    // An unchanged write time shows that the index wasn't saved again, even with equal content.
    const auto indexTime = std::filesystem::last_write_time(players->GetIndexFileName() + ".!");
    m_Application->StartGame();

    ASSERT_EQ(players->GetPlayerCount(), 2);
    EXPECT_FALSE(players->PlayerExists("StartName"));
    ASSERT_TRUE(GetCurrentPlayer());
    EXPECT_EQ(GetCurrentPlayer()->GetName(), "Tom");
    EXPECT_EQ(std::filesystem::last_write_time(players->GetIndexFileName() + ".!"), indexTime);
}

} // namespace
