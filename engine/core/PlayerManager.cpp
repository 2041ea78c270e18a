/*
 * Keeps the list of players and the current one, and stores them as an index file plus a file for
 * each player. Loading reads the index, makes a player from each element and then loads the
 * current player's own file; when the index is unreadable or of another version, the list is
 * rebuilt from the copies of index elements that the player files carry. Saving writes the current
 * player's file first and the index last. In many methods an empty name stands for the current
 * player, so it has to be resolved before that player changes.
 */
#include "engine/core/PlayerManager.h"

#include "engine/core/AbstractPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/FileBeingRead.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/RejectedFile.h"
#include "engine/core/ScrambledFile.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace Qor2 {
namespace {

std::string JoinDataPath(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

// A profile that names no registered type could never be made again, and an
// element without a tag would spoil the whole index.
const char* const kUnregisteredPlayerType = "AbstractPlayer";

} // namespace

PlayerManager::PlayerManager(const std::string& version)
    : m_Version(version)
{
}

int32_t PlayerManager::GetArchiveMode() const
{
    return m_Scrambled ? ARCHIVE_ENCRYPT_FILE : ARCHIVE_FILE;
}

std::string PlayerManager::GetStoredName(const std::string& fileName) const
{
    int32_t mode = GetArchiveMode();
    return MakeStoredFileName(mode, fileName);
}

std::string PlayerManager::GetPlayersFolder() const
{
    const std::string folder = JoinDataPath(GetSharedDataFolder(), m_PlayersFolderName);
    CreateFolders(folder);
    return folder;
}

std::string PlayerManager::GetIndexFileName() const
{
    // The extra "s" keeps the index out of FindPlayerFiles, which looks for names ending in the
    // stored form of ".plr".
    return GetPlayersFolder() + "/" + m_PlayersFolderName + ".plrs";
}

// Gives the path without what storage adds: PropertyStore is handed this form, while direct file
// calls wrap it in GetStoredName. A player "Ann?" gets "Ann#3F.plr".
std::string PlayerManager::GetPlayerFileName(const std::string& name) const
{
    const std::string resolved = ResolveName(name);
    const std::string sanitised = SanitizeFileName(resolved);
    const std::string fileName = PlayerFileNameOf(resolved);
    const std::string path = GetPlayersFolder() + "/" + fileName;
    const bool escaped = sanitised != resolved;
    const bool cut = fileName != sanitised + ".plr";
    // The insert reports true only the first time, so a changed name is logged once however often
    // its path is asked for.
    if ((escaped || cut) && m_ChangedNamesLogged.insert(resolved).second) {
        std::string what = escaped ? "holds bytes no file name may have (written there as #XX)" : "";
        if (cut)
            what += std::string(escaped ? " and " : "") + "makes too long a file name (cut to fit, ending in a hash)";
        DebugPrintf("A player's name is not safe as a file name: it %s; its file is %s\n", what.c_str(),
            GetStoredName(path).c_str());
    }
    return path;
}

// The limit is 255 - 16 = 239 bytes, so a sanitised name of up to 235 bytes stays whole before
// ".plr". An empty name is taken as it stands here, whereas GetPlayerFileName puts the current
// player's name in its place.
std::string PlayerManager::PlayerFileNameOf(const std::string& name)
{
    // Room is left for what storage adds to the name.
    return FitFileName(SanitizeFileName(name), ".plr", kMaxFileNameBytes - kStoredNameRoomBytes);
}

std::string PlayerManager::ResolveName(const std::string& name) const
{
    if (!name.empty() || !m_CurrentPlayer)
        return name;
    return m_CurrentPlayer->GetName();
}

void PlayerManager::SetUpStore(PropertyStore& store) const
{
    store.SetArchiveMode(GetArchiveMode());
    // Names and notes come back with their white space as it was typed.
    store.SetCondenseWhiteSpace(false);
}

// Players are appended to a list that is not cleared first, so this expects an empty one. After a
// rejected index the list comes from RebuildIndex, and stays empty when there are no player files
// either.
void PlayerManager::LoadIndex()
{
    PropertyStore store;
    SetUpStore(store);
    const std::string fileName = GetIndexFileName();
    if (!store.LoadValidFile(fileName)) {
        KeepRejectedFile(GetStoredName(fileName), "the player index cannot be read");
        RebuildIndex();
        return;
    }
    const boost::shared_ptr<PropertyNode> players = store.GetPropertyNode("players");
    if (!players || !players->HasProperty("version") || players->GetPropertyString("version") != m_Version) {
        KeepRejectedFile(GetStoredName(fileName), "the player index is not of version \"" + m_Version + "\"");
        RebuildIndex();
        return;
    }
    m_UnreadPlayers = 0;
    {
        const FileBeingRead reading(GetStoredName(fileName));
        ReadIndex(players);
    }
    LogMissingPlayerFiles();
    // The players that could be read stay in use. WriteIndex writes only those, so the next save
    // drops the unread elements from the index; the file therefore goes to KeepRejectedFile now.
    if (m_UnreadPlayers > 0)
        KeepRejectedFile(GetStoredName(fileName), std::to_string(m_UnreadPlayers) + " players in it cannot be read");
    if (!m_Players.IsEmpty())
        LoadPlayer();
}

void PlayerManager::ReadIndex(const boost::shared_ptr<PropertyNode>& node)
{
    const boost::shared_ptr<PropertyVector> names = node->GetPropertyVector("playernames");
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (names && !factory) {
        DebugPrintf("The players cannot be read without an object factory\n");
        return;
    }
    for (int32_t i = 0; names && i < names->GetCount(); ++i) {
        const boost::shared_ptr<PropertyNode> element = names->GetItemNode(i);
        const boost::shared_ptr<AbstractPlayer> player
            = element ? MakePlayer(*factory, element, "Player " + std::to_string(i) + " of the index") : nullptr;
        if (player)
            m_Players.PushBack(player);
        else
            ++m_UnreadPlayers;
    }
    if (m_Players.IsEmpty() || !node->HasProperty("currentplayer"))
        return;
    const std::string current = node->GetPropertyString("currentplayer");
    // An empty name is caught here because FindPlayer would take it to mean the current player. A
    // name that matches nobody leaves m_CurrentPlayer as it was.
    const int32_t index = current.empty() ? -1 : FindPlayer(current);
    if (index >= 0)
        m_CurrentPlayer = m_Players[index];
}

void PlayerManager::LogMissingPlayerFiles() const
{
    for (const boost::shared_ptr<AbstractPlayer>& player : m_Players) {
        // An empty name would stand for the current player's file.
        if (player->GetName().empty())
            continue;
        const std::string file = GetStoredName(GetPlayerFileName(player->GetName()));
        if (!Platform::FileExists(file)) {
            DebugPrintf("%s names a player whose file %s is missing; the player keeps what the index holds\n",
                GetStoredName(GetIndexFileName()).c_str(), file.c_str());
        }
    }
}

// Compares file names, because the file is what ties a copy to its player. PlayerFileNameOf is
// used so that an empty entryName is not replaced by the current player's name.
void PlayerManager::LogAnotherPlayersEntry(
    const std::string& file, const std::string& entryName, const std::string& whatIsDone) const
{
    const std::string entryFile = GetStoredName(GetPlayersFolder() + "/" + PlayerFileNameOf(entryName));
    if (entryFile == GetStoredName(file))
        return;
    DebugPrintf("%s holds a copy of the index element of another player, whose file would be %s; %s\n",
        GetStoredName(file).c_str(), entryFile.c_str(), whatIsDone.c_str());
}

// Returns null when the factory gives nothing, gives an object of another class or throws a
// std::exception. Each case is logged and none is passed on, so one bad element does not stop the
// rest. The element must not be null, since its type name goes into the log.
boost::shared_ptr<AbstractPlayer> PlayerManager::MakePlayer(
    ObjectFactory& factory, const boost::shared_ptr<PropertyNode>& element, const std::string& what)
{
    boost::shared_ptr<AbstractPlayer> player;
    try {
        player = boost::dynamic_pointer_cast<AbstractPlayer>(factory.CreateShared(element));
    } catch (const std::exception& error) {
        DebugPrintf("%s could not be made: %s\n", what.c_str(), error.what());
    }
    if (!player)
        DebugPrintf("%s (type \"%s\") is skipped\n", what.c_str(), element->GetTypeName().c_str());
    return player;
}

std::vector<std::string> PlayerManager::FindPlayerFiles() const
{
    const std::string folder = GetPlayersFolder();
    const std::string extension = ".plr";
    const std::string stored = GetStoredName(extension);
    // If ".plr" is stored as ".plr.!", this is 2, and "Ann.plr.!" is returned as "Ann.plr", the
    // form that LoadValidFile and GetStoredName are given.
    const size_t added = stored.size() - extension.size();
    std::vector<std::string> files;
    Platform::WalkFolder(folder, [&](const Platform::FolderEntry& entry) {
        const bool inFolder = entry.path == Platform::JoinPath(folder, entry.name);
        if (inFolder && !entry.isFolder && entry.name.size() > stored.size()
            && entry.name.compare(entry.name.size() - stored.size(), stored.size(), stored) == 0)
            files.push_back(entry.path.substr(0, entry.path.size() - added));
        return true;
    });
    // Gives the rebuilt list an order that does not depend on the folder walk.
    std::sort(files.begin(), files.end());
    return files;
}

// Makes the list from the "entry" copies that SavePlayer writes. No index file is written here;
// that waits for the next SaveIndex.
void PlayerManager::RebuildIndex()
{
    const std::vector<std::string> files = FindPlayerFiles();
    if (files.empty())
        return;
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    int64_t newest = 0;
    for (const std::string& file : files) {
        const boost::shared_ptr<AbstractPlayer> player = ReadPlayerFileEntry(factory.get(), file);
        if (!player)
            continue;
        m_Players.PushBack(player);
        // The player whose file was written last was the current one.
        const int64_t written = Platform::GetModificationTime(GetStoredName(file));
        // With times 100, 300 and 200 the second player ends up current; on a tie the one earlier
        // in the sorted list stays. The null test lets the first readable player in whatever its
        // time is.
        if (!m_CurrentPlayer || written > newest) {
            m_CurrentPlayer = player;
            newest = written;
        }
    }
    DebugPrintf("The player index %s is made again from the players' own files: %d of %d read\n",
        GetStoredName(GetIndexFileName()).c_str(), m_Players.Size(), static_cast<int32_t>(files.size()));
    if (m_CurrentPlayer)
        LoadPlayer();
}

// Reads only the version and the "entry" node; the "player" node is left to LoadPlayer, which runs
// for the current player alone. The factory may be null, and then no file yields a player.
boost::shared_ptr<AbstractPlayer> PlayerManager::ReadPlayerFileEntry(ObjectFactory* factory, const std::string& file)
{
    PropertyStore store;
    SetUpStore(store);
    const boost::shared_ptr<PropertyNode> entry
        = store.LoadValidFile(file) && store.GetPropertyString("version") == m_Version ? store.GetPropertyNode("entry")
                                                                                       : nullptr;
    const std::string stored = GetStoredName(file);
    if (!entry || !factory) {
        DebugPrintf("%s holds no player of version \"%s\"; it is left as it is\n", stored.c_str(), m_Version.c_str());
        return nullptr;
    }
    const FileBeingRead reading(stored);
    const boost::shared_ptr<AbstractPlayer> player = MakePlayer(*factory, entry, "The player of " + stored);
    if (player)
        LogAnotherPlayersEntry(file, player->GetName(), "the player is made again under the name the copy gives");
    return player;
}

void PlayerManager::SaveIndex()
{
    // The player's file first: an index never names a player whose newest
    // file a crash could still lose.
    if (!m_Players.IsEmpty())
        SavePlayer();
    PropertyStore store;
    SetUpStore(store);
    WriteIndex(store.AddNode("players", "Players"));
    store.SetFileName(GetIndexFileName());
    store.Save();
}

void PlayerManager::WriteIndex(const boost::shared_ptr<PropertyNode>& node)
{
    node->AddValue(new PropertyValue("version", m_Version, true));
    if (m_CurrentPlayer)
        node->AddValue(new PropertyValue("currentplayer", m_CurrentPlayer->GetName(), true));
    const boost::shared_ptr<PropertyVector> names = node->AddVector("playernames");
    for (const boost::shared_ptr<AbstractPlayer>& player : m_Players)
        WriteEntry(*player, names->AddNode("", ""));
}

void PlayerManager::WriteEntry(AbstractPlayer& player, const boost::shared_ptr<PropertyNode>& element)
{
    player.WriteIndexEntry(element);
    // Both callers hand in an element made with an empty type, so one that is still empty after
    // WriteIndexEntry means the player supplied none.
    if (element->GetTypeName().empty()) {
        DebugPrintf("Player \"%s\" names no registered type; it cannot be read back\n", player.GetName().c_str());
        element->SetTypeName(kUnregisteredPlayerType);
    }
}

// The first player added to an empty list becomes current, without its file being loaded.
// Duplicate names are not refused here: PlayerExists can answer that beforehand, and FindPlayer
// returns the first match.
void PlayerManager::AddPlayer(const boost::shared_ptr<AbstractPlayer>& player)
{
    if (!player)
        return;
    if (m_Players.IsEmpty())
        m_CurrentPlayer = player;
    m_Players.PushBack(player);
}

int32_t PlayerManager::FindPlayer(const std::string& name) const
{
    if (name.empty() && !m_CurrentPlayer)
        return -1;
    const std::string wanted = SanitizeFileName(ResolveName(name));
    for (int32_t i = 0; i < m_Players.Size(); ++i) {
        if (SanitizeFileName(m_Players[i]->GetName()) == wanted)
            return i;
    }
    return -1;
}

// Takes an empty name literally, where FindPlayer would look for the current player.
bool PlayerManager::PlayerExists(const std::string& name) const
{
    const std::string wanted = SanitizeFileName(name);
    for (const boost::shared_ptr<AbstractPlayer>& player : m_Players) {
        if (SanitizeFileName(player->GetName()) == wanted)
            return true;
    }
    return false;
}

void PlayerManager::SetCurrentPlayer(const std::string& name)
{
    // Resolved before the switch, while an empty name can still stand for the old player.
    const std::string wanted = ResolveName(name);
    if (m_CurrentPlayer) {
        SavePlayer();
        m_CurrentPlayer->Unload();
    }
    const int32_t index = wanted.empty() ? -1 : FindPlayer(wanted);
    // An unknown name leaves no current player, and LoadPlayer then does nothing. Naming the
    // current player again saves, unloads and reloads it.
    m_CurrentPlayer = index >= 0 ? m_Players[index] : nullptr;
    LoadPlayer();
}

// When the file is unreadable or of another version, the player stays current with what its index
// element gave it; only Load is skipped.
void PlayerManager::LoadPlayer()
{
    if (!m_CurrentPlayer)
        return;
    PropertyStore store;
    SetUpStore(store);
    const std::string fileName = GetPlayerFileName(std::string());
    if (!store.LoadValidFile(fileName)) {
        KeepRejectedFile(GetStoredName(fileName), "the player file cannot be read");
        return;
    }
    const boost::shared_ptr<PropertyNode> player = store.GetPropertyNode("player");
    if (!store.HasProperty("version") || store.GetPropertyString("version") != m_Version || !player) {
        KeepRejectedFile(GetStoredName(fileName), "the player file is not of version \"" + m_Version + "\"");
        return;
    }
    const boost::shared_ptr<PropertyNode> entry = store.GetPropertyNode("entry");
    if (entry && entry->HasProperty("name")) {
        LogAnotherPlayersEntry(fileName, entry->GetPropertyString("name"),
            "it is read as the file of the player the index names, whose next save writes the copy anew");
    }
    const FileBeingRead reading(GetStoredName(fileName));
    m_CurrentPlayer->Load(player);
}

void PlayerManager::SavePlayer()
{
    if (!m_CurrentPlayer)
        return;
    const boost::shared_ptr<PropertyNode> player(new PropertyNode("player", "AbstractPlayer"));
    m_CurrentPlayer->Save(player);
    PropertyStore store;
    SetUpStore(store);
    store.AddValue(new PropertyValue("version", "String", m_Version));
    store.Add(player);
    // A copy of the player's element of the index: a lost index is made
    // again from the players' files.
    const boost::shared_ptr<PropertyNode> entry(new PropertyNode("entry", ""));
    WriteEntry(*m_CurrentPlayer, entry);
    store.Add(entry);
    store.SetFileName(GetPlayerFileName(std::string()));
    store.Save();
}

// Expects the current player to bear its new name already, with oldName the former one. The new
// file is written before the old one goes, so an interruption between the two leaves both files.
void PlayerManager::MovePlayerFile(const std::string& oldName)
{
    if (!m_CurrentPlayer)
        return;
    SavePlayer();
    const std::string oldFile = GetStoredName(GetPlayerFileName(oldName));
    // Both names can lead to one file, as when oldName is empty and resolves to the current
    // player; deleting it would then remove what was just saved.
    if (oldFile != GetStoredName(GetPlayerFileName(std::string())))
        DeleteFile(oldFile);
}

void PlayerManager::DeletePlayer(const std::string& name)
{
    // Resolved first, because an empty name can no longer be traced to the current player once
    // m_CurrentPlayer is reset.
    const std::string target = ResolveName(name);
    const int32_t index = target.empty() ? -1 : FindPlayer(target);
    if (index >= 0 && m_Players[index] == m_CurrentPlayer) {
        m_CurrentPlayer->Unload();
        m_CurrentPlayer.reset();
    }
    // The save folder and file are deleted even when the list holds no player of that name.
    if (!SanitizeFileName(target).empty()) {
        DeleteSaveFolder(target);
        DeleteFile(GetStoredName(GetPlayerFileName(target)));
    }
    if (index >= 0)
        m_Players.EraseAt(index);
    // A deleted current player has been reset by now, so the SavePlayer call inside SaveIndex does
    // not write its file again.
    SaveIndex();
}

void PlayerManager::DeleteSaveFolder(const std::string& name)
{
    const std::string sanitised = SanitizeFileName(ResolveName(name));
    // An empty name would leave a path that ends at the folder holding the saved games as a whole.
    if (sanitised.empty()) {
        DebugPrintf("No player is named; no save folder is deleted\n");
        return;
    }
    // The folder name may use all 255 bytes, so a sanitised name of 250 bytes stays whole here
    // although it is cut in the player's file name.
    const std::string folder = JoinDataPath(
        JoinDataPath(GetSharedDataFolder(), m_SaveGamesFolderName), FitFileName(sanitised, "", kMaxFileNameBytes));
    if (Platform::DirectoryExists(folder))
        DeleteFolder(folder);
}

} // namespace Qor2
