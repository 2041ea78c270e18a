/*
 * Feeds one input to the engine's profile and score loaders in three roles, saves the index, then
 * loads everything again with fresh managers and compares the two results. Two small test types
 * stand in for a game's own profile and score entry, and the application registers a factory for
 * each so that the loaders can build them from file nodes. Each result is flattened into plain
 * strings, and a mismatch aborts the process. The data folder has to be redirected before its path
 * is asked for, and the application has to be in the global before the managers load.
 */
#include "engine/core/AbstractPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Factory.h"
#include "engine/core/HighScoreManager.h"
#include "engine/core/HighScoreTable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/ScrambledFile.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A profile with a text in its index element and a note in its own file.
class FuzzPlayer : public Qor2::AbstractPlayer {
public:
    // The title is read here from the node the factory passes on; the note arrives only through
    // Load.
    explicit FuzzPlayer(const boost::shared_ptr<Qor2::PropertyNode>& node)
        : Qor2::AbstractPlayer(node)
        , m_Title(node->GetPropertyString("title"))
    {
    }
    void WriteIndexEntry(const boost::shared_ptr<Qor2::PropertyNode>& node) override
    {
        Qor2::AbstractPlayer::WriteIndexEntry(node);
        // Must equal the name given to RegisterSharedFactory, or the saved entry would not come
        // back as this class.
        node->SetTypeName("FuzzPlayer");
        node->AddValue(new Qor2::PropertyValue("title", m_Title, true));
    }
    void Save(const boost::shared_ptr<Qor2::PropertyNode>& node) override
    {
        // An empty note leaves no value at all, so a missing value and an empty text have to read
        // alike for the comparison to hold.
        if (!m_Note.empty())
            node->AddValue(new Qor2::PropertyValue("note", "String", m_Note));
    }
    void Load(const boost::shared_ptr<Qor2::PropertyNode>& node) override { m_Note = node->GetPropertyString("note"); }

    std::string m_Title;
    std::string m_Note;
};

class FuzzScoreEntry : public Qor2::HighScoreEntry {
public:
    explicit FuzzScoreEntry(const boost::shared_ptr<Qor2::PropertyNode>& node)
        : m_Who(node->GetPropertyString("who"))
    {
    }
    void Write(const boost::shared_ptr<Qor2::PropertyNode>& node) override
    {
        node->SetTypeName("FuzzScoreEntry");
        node->AddValue(new Qor2::PropertyValue("who", "String", m_Who));
    }

    std::string m_Who;
};

template <typename T> class SharedFactoryOf : public Qor2::SharedFactory {
public:
    // T needs a constructor taking the node and must derive from BaseObject for the returned
    // pointer to convert.
    boost::shared_ptr<Qor2::BaseObject> Create(boost::shared_ptr<Qor2::PropertyNode> node) override
    {
        return boost::shared_ptr<T>(new T(node));
    }
};

class FuzzApplication : public Qor2::Application {
public:
    FuzzApplication()
        : Qor2::Application("properties/application.xml")
    {
    }
    void RegisterFactories() override
    {
        m_ObjectFactory->RegisterSharedFactory("FuzzPlayer", boost::make_shared<SharedFactoryOf<FuzzPlayer>>());
        m_ObjectFactory->RegisterSharedFactory("FuzzScoreEntry", boost::make_shared<SharedFactoryOf<FuzzScoreEntry>>());
    }
};

// The user's data go to a private folder of this process.
void UsePrivateDataFolder()
{
    // Runs once per process. The string is never deleted, so the exit handler can still read the
    // path.
    static const std::string* const folder = [] {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/player-files-fuzz-XXXXXX";
        // mkdtemp replaces the six X's in place, so after the call the pattern holds the real
        // folder name.
        auto* made = new std::string(::mkdtemp(pattern.data()) ? pattern : std::string());
        ::setenv("XDG_DATA_HOME", made->c_str(), 1);
        return made;
    }();
    static const bool cleanup = std::atexit([] { std::filesystem::remove_all(*folder); }) == 0;
    (void)cleanup;
}

// Takes the bytes by value because scrambling works in place; the caller writes the same input
// three times.
void WriteScrambled(const std::string& path, std::string bytes)
{
    Qor2::ScrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size()));
    Qor2::Platform::WriteFileAtomically(path + ".!", bytes, 0600);
}

struct Snapshot {
    std::vector<std::string> players; // name, title and, for the current one, note
    std::string current;
    std::vector<std::string> scores; // table name and each entry's text
};

// A player Ann titled Chef becomes "Ann|Chef", or "Ann|?" when the object is of another class. The
// current player's text stays empty when there is none.
Snapshot Take(const Qor2::PlayerManager& players, const Qor2::HighScoreManager& scores)
{
    Snapshot snapshot;
    for (const auto& player : players.GetPlayers()) {
        const auto* fuzz = dynamic_cast<const FuzzPlayer*>(player.get());
        snapshot.players.push_back(player->GetName() + "|" + (fuzz ? fuzz->m_Title : "?"));
    }
    if (const auto* current = dynamic_cast<const FuzzPlayer*>(players.GetCurrentPlayer().get()))
        snapshot.current = current->GetName() + "|" + current->m_Note;
    for (const auto& table : scores.GetTables()) {
        // The heading line keeps tables apart: an entry that moved to another table changes the
        // list.
        snapshot.scores.push_back("table " + table.first);
        for (const auto& entry : table.second->GetEntries()) {
            const auto* fuzz = dynamic_cast<const FuzzScoreEntry*>(entry.get());
            snapshot.scores.push_back(fuzz ? fuzz->m_Who : "?");
        }
    }
    return snapshot;
}

// Saved text comes back as it was written: a difference is a fault.
void ExpectSame(const Snapshot& saved, const Snapshot& read)
{
    // Vectors compare by length and order, so a reordered list counts as a difference too.
    if (saved.players == read.players && saved.current == read.current && saved.scores == read.scores)
        return;
    std::fprintf(stderr, "The player data did not read back as they were saved.\n");
    // Aborting makes the fuzzer record the input as a crash.
    std::abort();
}

} // namespace

// Arbitrary bytes as the player index, as the current player's file and as
// the score file. What is read must save and read back the same, and none may
// crash, hang or leak, whatever the bytes are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Qor2::Platform::SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    UsePrivateDataFolder();
    // Built with an explicit length, so zero bytes inside the input are kept.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto application = boost::make_shared<FuzzApplication>();
    application->CreateObjectFactory();
    g_Application = application;
    const std::string dataFolder = Qor2::GetSharedDataFolder();
    // Clears what the previous input left, as all runs of a process share one folder.
    std::filesystem::remove_all(dataFolder + "/players");

    Snapshot saved;
    {
        // This scope destroys the first managers before the second ones exist, so the comparison
        // rests on the files and not on objects still in memory.
        Qor2::PlayerManager players("1");
        WriteScrambled(players.GetIndexFileName(), bytes);
        players.LoadIndex();
        // The player's file is written only if the index produced a current player.
        if (players.GetCurrentPlayer()) {
            WriteScrambled(players.GetPlayerFileName(std::string()), bytes);
            players.LoadPlayer();
        }
        Qor2::HighScoreManager scores("1", "fuzz");
        WriteScrambled(scores.GetFileName(), bytes);
        scores.Load();
        players.SaveIndex();
        saved = Take(players, scores);
    }
    // The same arguments as above, so that both rounds use the same files.
    Qor2::PlayerManager players("1");
    players.LoadIndex();
    Qor2::HighScoreManager scores("1", "fuzz");
    scores.Load();
    ExpectSame(saved, Take(players, scores));
    // Drops the global's reference, so the application does not outlive this input through it.
    g_Application.reset();
    return 0;
}
