#pragma once
#include "engine/core/Task.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Qor2 {

class HighScoreTable;
class PropertyNode;

// The named score tables in "players/scores.xml" of the shared data folder (a
// scrambled property file), and an identifier of the installation that stays
// while the file is readable and of the manager's version.
class HighScoreManager : public iTask {
public:
    using TableMap = std::map<std::string, boost::shared_ptr<HighScoreTable>>;

    // No tables yet, and a random uid (0 up to 2147483647 exclusive).
    HighScoreManager(const std::string& version, const std::string& name);
    ~HighScoreManager() override = default;

    // Reads the file when its version matches, then writes it at once (so a
    // file of another version is replaced, after a copy of it is kept). A
    // missing or unreadable file is left for the save after the main loop.
    void Load();
    void Save();
    void ReadTables(const boost::shared_ptr<PropertyNode>& node);
    void WriteTables(const boost::shared_ptr<PropertyNode>& node) const;

    // The file name; creates the folder.
    std::string GetFileName() const;

    const TableMap& GetTables() const { return m_Tables; }
    boost::shared_ptr<HighScoreTable> GetTable(const std::string& name) const;
    int32_t GetUid() const { return m_Uid; }
    const std::string& GetVersion() const { return m_Version; }
    const std::string& GetName() const { return m_Name; }
    bool IsScrambled() const { return m_Scrambled; }

private:
    int32_t GetArchiveMode() const;

    std::string m_Version;
    std::string m_Name;
    TableMap m_Tables;
    // Tables and entries the last read could not make; the save that follows
    // would drop them, so the file is kept as a backup first.
    int32_t m_UnreadItems = 0;
    bool m_Scrambled = true;
    int32_t m_Uid = 0;
};

} // namespace Qor2
