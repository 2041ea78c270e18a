/*
 * Keeps the score tables in memory and moves them to and from the scrambled score file. Load reads
 * the file through a property store, hands the "highscoretables" node to ReadTables and ends by
 * writing the file again, so what could not be read must be backed up before that Save. Save
 * builds a new store from the tables in memory, with the version that the next Load compares. The
 * uid is random at first and gives way to the one in the file.
 */
#include "engine/core/HighScoreManager.h"

#include "engine/core/HighScoreTable.h"
#include "engine/core/NumberText.h"
#include "engine/core/Paths.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/Random.h"
#include "engine/core/RejectedFile.h"
#include "engine/core/ScrambledFile.h"

#include <random>

namespace Qor2 {
namespace {

const int32_t kUidLimit = 2147483647;

int32_t MakeUid()
{
    if (g_Random)
        return g_Random->RandomInt(0, kUidLimit);
    // Without the manifest's generator the uid still has to differ between
    // installations.
    std::random_device device;
    // This distribution includes both ends, so the limit less one keeps the result below
    // 2147483647.
    return static_cast<int32_t>(std::uniform_int_distribution<int32_t>(0, kUidLimit - 1)(device));
}

} // namespace

HighScoreManager::HighScoreManager(const std::string& version, const std::string& name)
    : m_Version(version)
    , m_Name(name)
    , m_Uid(MakeUid())
{
}

int32_t HighScoreManager::GetArchiveMode() const
{
    return m_Scrambled ? ARCHIVE_ENCRYPT_FILE : ARCHIVE_FILE;
}

std::string HighScoreManager::GetFileName() const
{
    const std::string data = GetSharedDataFolder();
    const std::string folder = data.empty() ? "players" : data + "/players";
    CreateFolders(folder);
    return folder + "/scores.xml";
}

boost::shared_ptr<HighScoreTable> HighScoreManager::GetTable(const std::string& name) const
{
    const TableMap::const_iterator found = m_Tables.find(name);
    return found == m_Tables.end() ? nullptr : found->second;
}

void HighScoreManager::Load()
{
    PropertyStore store;
    store.SetArchiveMode(GetArchiveMode());
    // Names in the tables come back with their white space as it was typed.
    store.SetCondenseWhiteSpace(false);
    const std::string fileName = GetFileName();
    int32_t mode = GetArchiveMode();
    const std::string storedName = MakeStoredFileName(mode, fileName);
    if (!store.LoadValidFile(fileName)) {
        KeepRejectedFile(storedName, "the score file cannot be read");
        return;
    }
    const boost::shared_ptr<PropertyNode> tables = store.GetPropertyNode("highscoretables");
    if (tables && tables->HasProperty("version") && tables->GetPropertyString("version") == m_Version) {
        // Counted afresh for this read; ReadTables adds one for a table without a node and the
        // unread entries of each table it makes.
        m_UnreadItems = 0;
        ReadTables(tables);
        if (m_UnreadItems > 0)
            KeepRejectedFile(storedName, std::to_string(m_UnreadItems) + " tables or entries in it cannot be read");
    } else {
        KeepRejectedFile(storedName, "the score file is not of version \"" + m_Version + "\"");
    }
    // A version mismatch also ends here: no table was read, so the new file gets this manager's
    // version, its current uid and the tables already in memory.
    Save();
}

void HighScoreManager::ReadTables(const boost::shared_ptr<PropertyNode>& node)
{
    // Without the key the random uid from the constructor stays, and the next Save writes it to
    // the file.
    if (node->HasProperty("uid"))
        m_Uid = StringToInt(node->GetPropertyString("uid"));
    const boost::shared_ptr<PropertyVector> tables = node->GetPropertyVector("scoretables");
    for (int32_t i = 0; tables && i < tables->GetCount(); ++i) {
        const boost::shared_ptr<PropertyNode> element = tables->GetItemNode(i);
        if (!element) {
            ++m_UnreadItems;
            continue;
        }
        boost::shared_ptr<HighScoreTable> table(new HighScoreTable(element));
        m_UnreadItems += table->GetUnreadEntryCount();
        table->SetLastScore(-1);
        // A later table of the same name replaces the earlier one; tables in memory that the file
        // does not name stay.
        m_Tables[element->GetName()] = table;
    }
}

void HighScoreManager::Save()
{
    PropertyStore store;
    store.SetArchiveMode(GetArchiveMode());
    WriteTables(store.AddNode("highscoretables", "HighScoreTables"));
    store.SetFileName(GetFileName());
    store.Save();
}

void HighScoreManager::WriteTables(const boost::shared_ptr<PropertyNode>& node) const
{
    node->AddValue(new PropertyValue("version", m_Version, true));
    node->AddValue(new PropertyValue("uid", m_Uid, true));
    const boost::shared_ptr<PropertyVector> tables = node->AddVector("scoretables");
    for (const TableMap::value_type& table : m_Tables)
        table.second->Write(tables->AddNode(table.first, "ScoreTable"));
}

} // namespace Qor2
