/*
 * Builds a small game in the test's folder and starts the real application over it. SetUp writes
 * the definitions, resources and trophies; StartGame then writes the manifest and runs its
 * commands, so files have to be changed before it. Helpers that ask the player manager for
 * something need a started application. TearDown also copes with a test that never started one.
 */
#include "tests/game/shell/GameDataFixture.h"

#include "engine/core/ArchiveMode.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyStore.h"
#include "game/shell/BrunchleyPlayer.h"

#include <boost/make_shared.hpp>

#include <filesystem>

namespace GameTesting {
namespace {

// The definitions are split in two so that StartGameWithConstants can put a test's elements before
// the closing tag.
const char* const kDefinitionsHead = R"(<Definitions>
    <String id="PLAYERS_VERSION" value="1"/>
    <String id="TROPHY_DESCRIPTION_PATH">properties/trophies.xml</String>
)";
const char* const kDefinitionsTail = "</Definitions>\n";

// The entries differ in completeness: one has every attribute used here, one only a name, and one
// a name and a tId.
const char* const kTrophies = R"(<root>
    <Integer id="POPUP_TIME" value="2500"/>
    <Vector id="TROPHIES">
        <Trophy name="ALLDAYSEXPERT" tId="3" text="TEXT_EXPERT" header="TEXT_EXPERT_HEAD" stats="TEXT_EXPERT_COUNT"
                image="ROCKET_EXPERT" has_stats="true"/>
        <Trophy name="CLEANTABLES"/>
        <Trophy name="PAYMENTCOMBO" tId="11"/>
    </Vector>
</root>
)";

const char* const kResources = R"(<root>
    <Vector id="Sections">
        <Section name="restaurant_1"><Script id="SCRIPT_1" file="restaurant_1.lua"/></Section>
        <Section name="restaurant_2"><Script id="SCRIPT_2" file="restaurant_2.lua"/></Section>
    </Vector>
</root>
)";

} // namespace

void GameDataFixture::SetUp()
{
    ManifestFixture::SetUp();
    TestSupport::WriteTextFile(
        m_Folder + "/properties/definitions.xml", std::string(kDefinitionsHead) + kDefinitionsTail);
    TestSupport::WriteTextFile(m_Folder + "/properties/resources.xml", kResources);
    WriteTrophyDescription(kTrophies);
}

void GameDataFixture::TearDown()
{
    if (m_Application)
        m_Application->Shutdown();
    // The global and the fixture's pointer both hold the application, so both are released before
    // the base cleans up.
    g_Application.reset();
    m_Application.reset();
    ManifestFixture::TearDown();
}

void GameDataFixture::StartGame(const std::string& dataFolder, const std::string& definitionsFile)
{
    WriteManifest(R"(<Command name="basicproperties"/>
        <Command name="datamanager"><Vector id="files"><File file=")"
        + definitionsFile + R"("/></Vector></Command>
        <Command name="lua"/>
        <Command name="resourcemanager"><Vector id="files"><File file="properties/resources.xml"/></Vector></Command>
        <Command name="playermanager"/>
        <Command name="taskmanager"/>)");
    if (!dataFolder.empty())
        Qor2::Platform::SetCurrentFolder(dataFolder);
    // The manifest is named by its full path in the test folder, so a different data folder set
    // above doesn't affect it.
    m_Application = boost::make_shared<BrunchleyHardwareMain>(m_Folder + "/" + kManifestPath);
    g_Application = m_Application;
    // Players of an earlier test are removed before the commands run, or the player manager could
    // meet them.
    std::filesystem::remove_all(Qor2::GetSharedDataFolder());
    m_Application->CreateObjectFactory();
    ASSERT_TRUE(m_Application->ExecuteCommands()) << m_Log;
}

void GameDataFixture::StartGameWithConstants(const std::string& constants)
{
    // Replaces the file from SetUp, which works only before the start reads it.
    TestSupport::WriteTextFile(
        m_Folder + "/properties/definitions.xml", std::string(kDefinitionsHead) + constants + kDefinitionsTail);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    m_Application->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
    m_Application->GetPlayerManager()->SetCurrentPlayer("Tester");
}

BrunchleyPlayer& GameDataFixture::CurrentPlayer()
{
    // Needs a current player: without one this dereferences null.
    return *GetCurrentPlayer();
}

void GameDataFixture::WriteTrophyDescription(const std::string& text)
{
    TestSupport::WriteTextFile(m_Folder + "/properties/trophies.xml", text);
}

void GameDataFixture::WritePlayerIndex(const std::string& players, const std::string& currentPlayer)
{
    Qor2::PropertyStore store;
    store.SetArchiveMode(Qor2::ARCHIVE_ENCRYPT_FILE);
    // Both arguments go into the XML as they are, so they must already be well formed and escaped.
    ASSERT_TRUE(store.ParseText(R"(<root><Players id="players" version="1" currentplayer=")" + currentPlayer
        + R"("><Vector id="playernames">)" + players + "</Vector></Players></root>"));
    store.SetFileName(m_Application->GetPlayerManager()->GetIndexFileName());
    ASSERT_TRUE(store.Save());
}

} // namespace GameTesting
