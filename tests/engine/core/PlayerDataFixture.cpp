/*
 * Supplies the small player and score types, the application and the test fixture that the player
 * data tests share. SetUp installs a log sink, makes an application whose factory can build the
 * test types from stored nodes, and empties the shared data folder. A player's data travels in two
 * parts: its score goes through WriteIndexEntry and the node constructor, its note through Save
 * and Load. Load and Unload also count their calls, which lets a test see when a manager uses
 * them.
 */
#include "tests/engine/core/PlayerDataFixture.h"

#include "engine/core/NumberText.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Paths.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>

namespace PlayerDataTest {

TestPlayer::TestPlayer(const std::string& name, int score, const std::string& note)
    : Qor2::AbstractPlayer(name)
    , m_Score(score)
    , m_Note(note)
{
}

// The note stays empty here, for it comes with Load; a player built from the index alone has just
// its name and score.
TestPlayer::TestPlayer(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::AbstractPlayer(node)
    , m_Score(Qor2::StringToInt(node->GetPropertyString("score")))
{
}

void TestPlayer::WriteIndexEntry(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    Qor2::AbstractPlayer::WriteIndexEntry(node);
    node->SetTypeName("TestPlayer");
    node->AddValue(new Qor2::PropertyValue("score", m_Score, true));
}

void TestPlayer::Save(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    if (!m_Note.empty())
        node->AddValue(new Qor2::PropertyValue("note", "String", m_Note));
}

void TestPlayer::Load(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    ++m_Loads;
    m_Note = node->GetPropertyString("note");
}

TestScoreEntry::TestScoreEntry(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : m_Who(node->GetPropertyString("who"))
    , m_Points(Qor2::StringToInt(node->GetPropertyString("points")))
{
}

void TestScoreEntry::Write(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    node->SetTypeName("TestScoreEntry");
    node->AddValue(new Qor2::PropertyValue("who", m_Who, true));
    node->AddValue(new Qor2::PropertyValue("points", m_Points, true));
}

namespace {

template <typename T> class SharedFactoryOf : public Qor2::SharedFactory {
public:
    boost::shared_ptr<Qor2::BaseObject> Create(boost::shared_ptr<Qor2::PropertyNode> node) override
    {
        return boost::shared_ptr<Qor2::BaseObject>(new T(node));
    }
};

} // namespace

TestApplication::TestApplication()
    : Qor2::Application("properties/application.xml")
{
}

// The registered names must equal the type names that WriteIndexEntry and Write set, since a
// stored element is turned back into an object by that name.
void TestApplication::RegisterFactories()
{
    Qor2::Application::RegisterFactories();
    m_ObjectFactory->RegisterSharedFactory(
        "TestPlayer", boost::shared_ptr<SharedFactoryOf<TestPlayer>>(new SharedFactoryOf<TestPlayer>));
    m_ObjectFactory->RegisterSharedFactory(
        "TestScoreEntry", boost::shared_ptr<SharedFactoryOf<TestScoreEntry>>(new SharedFactoryOf<TestScoreEntry>));
}

void PlayerDataFixture::SetUp()
{
    // The sink holds this fixture's address, so TearDown has to remove it before the fixture goes.
    Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
    auto application = boost::shared_ptr<TestApplication>(new TestApplication);
    application->CreateObjectFactory();
    g_Application = application;
    // Files outlive a test, so players saved by an earlier one would otherwise turn up in the
    // next.
    std::filesystem::remove_all(Qor2::GetSharedDataFolder());
    TestSupport::ClearShownMessageBoxes();
}

void PlayerDataFixture::TearDown()
{
    g_Application.reset();
    Qor2::Platform::SetLogSink(nullptr);
}

std::string PlayerDataFixture::PlayersFolder() const
{
    return Qor2::GetSharedDataFolder() + "/players";
}

boost::shared_ptr<Qor2::PropertyStore> PlayerDataFixture::LoadStore(const std::string& path, int32_t mode)
{
    boost::shared_ptr<Qor2::PropertyStore> store(new Qor2::PropertyStore);
    store->SetArchiveMode(mode);
    EXPECT_TRUE(store->IsValidFile(path)) << path;
    store->LoadFile(path, mode);
    return store;
}

std::string PlayerDataFixture::ReadFile(const std::string& path)
{
    std::string contents;
    Qor2::Platform::ReadWholeFile(path, contents);
    return contents;
}

} // namespace PlayerDataTest
