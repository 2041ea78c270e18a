#pragma once
#include "engine/core/AbstractPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/HighScoreTable.h"
#include "engine/core/PropertyStore.h"

#include <gtest/gtest.h>

#include <string>

namespace PlayerDataTest {

// A small profile: a score kept in its index element and a note kept in its
// own player file (none while the note is empty).
class TestPlayer : public Qor2::AbstractPlayer {
public:
    explicit TestPlayer(const std::string& name, int score = 0, const std::string& note = std::string());
    explicit TestPlayer(const boost::shared_ptr<Qor2::PropertyNode>& node);

    void WriteIndexEntry(const boost::shared_ptr<Qor2::PropertyNode>& node) override;
    void Save(const boost::shared_ptr<Qor2::PropertyNode>& node) override;
    void Load(const boost::shared_ptr<Qor2::PropertyNode>& node) override;
    void Unload() override { ++m_Unloads; }

    int m_Score = 0;
    std::string m_Note;
    int m_Loads = 0;
    int m_Unloads = 0;
};

class TestScoreEntry : public Qor2::HighScoreEntry {
public:
    explicit TestScoreEntry(const boost::shared_ptr<Qor2::PropertyNode>& node);
    void Write(const boost::shared_ptr<Qor2::PropertyNode>& node) override;

    std::string m_Who;
    int m_Points = 0;
};

// An application whose object factory knows the test types.
class TestApplication : public Qor2::Application {
public:
    TestApplication();
    void RegisterFactories() override;
};

// Each test runs with its own application as g_Application, an empty shared
// data folder and the log captured.
class PlayerDataFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The players folder of the shared data folder.
    std::string PlayersFolder() const;
    // A store loaded from a file in the given mode (4: scrambled).
    static boost::shared_ptr<Qor2::PropertyStore> LoadStore(const std::string& path, int32_t mode = 4);
    static std::string ReadFile(const std::string& path);

    std::string m_Log;
};

} // namespace PlayerDataTest
