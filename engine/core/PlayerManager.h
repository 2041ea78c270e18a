#pragma once
#include "engine/core/QorVector.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class AbstractPlayer;
class PropertyNode;
class PropertyStore;

// The player profiles and the current one. They are kept in the shared data
// folder's "players" folder: the index "players.plrs" lists every profile
// (made again through the object factory by its element's type name) and a
// player may have a file of its own, "<sanitised name>.plr". Both are
// scrambled property files and carry the manager's version; a file of another
// version is not read. Names match when their sanitised forms are equal.
class PlayerManager {
public:
    using PlayerList = QorVector<boost::shared_ptr<AbstractPlayer>>;

    explicit PlayerManager(const std::string& version);
    virtual ~PlayerManager() = default;

    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    // Reads the index and then the current player's file.
    void LoadIndex();
    // Writes the index, then the current player's file.
    void SaveIndex();
    virtual void ReadIndex(const boost::shared_ptr<PropertyNode>& node);
    virtual void WriteIndex(const boost::shared_ptr<PropertyNode>& node);

    // Appends the player; the first one becomes current without being loaded.
    void AddPlayer(const boost::shared_ptr<AbstractPlayer>& player);
    // The position of the first player whose sanitised name equals the
    // sanitised name; an empty name stands for the current player. -1 when
    // there is none.
    int32_t FindPlayer(const std::string& name) const;
    // Whether a player's sanitised name equals the sanitised name (an empty
    // name is looked for as it is).
    bool PlayerExists(const std::string& name) const;
    // Saves and unloads the current player, then makes the named one current
    // (none when no player has the name) and loads it.
    void SetCurrentPlayer(const std::string& name);
    void LoadPlayer();
    void SavePlayer();
    // Removes the player with its save folder and file, then saves the index.
    // An empty name means the current player; with no name nothing is deleted.
    void DeletePlayer(const std::string& name);
    // Deletes "savegames/<sanitised name>" below the shared data folder.
    void DeleteSaveFolder(const std::string& name);

    // The file names; both create the players folder. An empty name stands
    // for the current player.
    std::string GetIndexFileName() const;
    std::string GetPlayerFileName(const std::string& name) const;

    int32_t GetPlayerCount() const { return m_Players.Size(); }
    const PlayerList& GetPlayers() const { return m_Players; }
    boost::shared_ptr<AbstractPlayer> GetCurrentPlayer() const { return m_CurrentPlayer; }
    const std::string& GetVersion() const { return m_Version; }
    bool IsScrambled() const { return m_Scrambled; }

private:
    int32_t GetArchiveMode() const;
    // The archive mode and white-space rule of the index and player files.
    void SetUpStore(PropertyStore& store) const;
    std::string GetStoredName(const std::string& fileName) const;
    // The name an operation means: the given one, or the current player's.
    std::string ResolveName(const std::string& name) const;
    std::string GetPlayersFolder() const;

    PlayerList m_Players;
    // Index elements the last read could not make into players; the next
    // save would drop them, so the index is kept as a backup first.
    int32_t m_UnreadPlayers = 0;
    std::string m_Version;
    std::string m_PlayersFolderName = "players";
    std::string m_SaveGamesFolderName = "savegames";
    boost::shared_ptr<AbstractPlayer> m_CurrentPlayer;
    bool m_Scrambled = true;
};

} // namespace Qor2
