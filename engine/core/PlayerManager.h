#pragma once
#include "engine/core/QorVector.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Qor2 {

class AbstractPlayer;
class ObjectFactory;
class PropertyNode;
class PropertyStore;

// The player profiles and the current one. They are kept in the shared data
// folder's "players" folder: the index "players.plrs" lists every profile
// (made again through the object factory by its element's type name) and
// every player that has been current has a file of its own,
// "<sanitised name>.plr", with what the profile saves there and a copy of
// its element of the index. Both are scrambled property files and carry the
// manager's version; a file of another version is not read. When the index
// cannot be read, the players are made again from their own files (the one
// written last becomes current). Names match when their sanitised forms are
// equal.
class PlayerManager {
public:
    using PlayerList = QorVector<boost::shared_ptr<AbstractPlayer>>;

    explicit PlayerManager(const std::string& version);
    virtual ~PlayerManager() = default;

    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    // Reads the index (or makes it again from the players' files) and then
    // the current player's file.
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
    // The current player has been renamed in place: its file is written
    // under the new name and the one under the old name goes, so that no
    // stale copy comes back when the index is made again.
    void MovePlayerFile(const std::string& oldName);
    // Removes the player with its save folder and file, then saves the index.
    // An empty name means the current player; with no name nothing is deleted.
    void DeletePlayer(const std::string& name);
    // Deletes "savegames/<sanitised name>" below the shared data folder.
    void DeleteSaveFolder(const std::string& name);

    // The file names; both create the players folder. An empty name stands
    // for the current player. A name that had to change to make a safe file
    // name is logged, once for each name.
    std::string GetIndexFileName() const;
    std::string GetPlayerFileName(const std::string& name) const;

    int32_t GetPlayerCount() const { return m_Players.Size(); }
    const PlayerList& GetPlayers() const { return m_Players; }
    boost::shared_ptr<AbstractPlayer> GetCurrentPlayer() const { return m_CurrentPlayer; }
    const std::string& GetVersion() const { return m_Version; }
    bool IsScrambled() const { return m_Scrambled; }

private:
    // The player of an element through the object factory; null, logged,
    // when it cannot be made. what names the element in the log.
    static boost::shared_ptr<AbstractPlayer> MakePlayer(
        ObjectFactory& factory, const boost::shared_ptr<PropertyNode>& element, const std::string& what);
    static void WriteEntry(AbstractPlayer& player, const boost::shared_ptr<PropertyNode>& element);
    // Each listed player whose file is missing, in the log.
    void LogMissingPlayerFiles() const;
    // A player file whose copy of its index element names a player whose
    // file is another one, in the log with what is done about it.
    void LogAnotherPlayersEntry(
        const std::string& file, const std::string& entryName, const std::string& whatIsDone) const;
    // The index cannot be read: every player file of this version in the
    // players folder gives its player back.
    void RebuildIndex();
    // The player files of the players folder, by the names a store takes,
    // in order.
    std::vector<std::string> FindPlayerFiles() const;
    // The player that the file's copy of its index element makes; null,
    // logged, when the file holds none of this version.
    boost::shared_ptr<AbstractPlayer> ReadPlayerFileEntry(ObjectFactory* factory, const std::string& file);
    int32_t GetArchiveMode() const;
    // The archive mode and white-space rule of the index and player files.
    void SetUpStore(PropertyStore& store) const;
    std::string GetStoredName(const std::string& fileName) const;
    // The name of the player file of that name, without its folder.
    static std::string PlayerFileNameOf(const std::string& name);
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
    // Names whose file name had to differ from them, logged already.
    mutable std::set<std::string> m_ChangedNamesLogged;
};

} // namespace Qor2
