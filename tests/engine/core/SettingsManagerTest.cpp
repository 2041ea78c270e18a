/*
 * Runs the settings manager against the real settings store and checks what is written, what is
 * read back and how a crashed run is recognised. A test may seed the store first, then starts a
 * manager, which loads the values and marks the run as going; destroying the manager marks a clean
 * end. Two managers built one after the other on the same key path stand for two runs of the game.
 * The store is opened afresh for each look, so the checks see what was saved and not what the
 * manager holds in memory.
 */
#include "engine/app/SettingsManager.h"

#include "engine/core/GameSettings.h"
#include "engine/core/Message.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/Registry.h"
#include "engine/graphics/WindowMessages.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "tests/support/KillDuringSaves.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using namespace Qor2;

namespace {

// A settings class that also keeps an integer, to show how integers are stored.
class CountingSettings : public GameSettings {
public:
    void Save(const boost::shared_ptr<PropertyNode>& node) override
    {
        // The base class adds its own values first, and the extra one joins them in the same node.
        GameSettings::Save(node);
        node->AddValue(new PropertyValue("launches", m_Launches));
    }
    void Load(const boost::shared_ptr<PropertyNode>& node) override
    {
        GameSettings::Load(node);
        // On a first run nothing is stored yet, and the member keeps the value it was built with.
        if (node->HasProperty("launches"))
            m_Launches = node->GetProperty("launches")->GetNumberValue();
    }
    int32_t m_Launches = 0;
};

class SettingsManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        // The counter gives each test in this process its own key, so no test finds the values of
        // another.
        m_KeyPath = GetRegistryBasePath("Settings Test " + std::to_string(++counter));
        Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { Platform::SetLogSink(nullptr); }

    std::unique_ptr<SettingsManager> Start() const
    {
        return std::make_unique<SettingsManager>(std::make_unique<GameSettings>(), m_KeyPath);
    }

    // Empty when the key cannot be opened, so callers that dereference it directly rely on a
    // manager or Seed having created it.
    std::optional<Platform::SettingsKey> StoredKey() const
    {
        return Platform::SettingsKey::Open(RegistryKeyComponents(m_KeyPath));
    }

    std::vector<std::pair<std::string, std::string>> StoredStrings() const
    {
        std::vector<std::pair<std::string, std::string>> values;
        const auto key = StoredKey();
        for (size_t i = 0; key && i < key->GetValueCount(); ++i) {
            const Platform::SettingValue value = *key->GetValue(i);
            // Integers get a prefix, so a number stored with the wrong type does not compare
            // equal: the integer 5 reads "integer 5", the string reads "5".
            values.emplace_back(value.name,
                value.type == Platform::SettingType::String ? value.text : "integer " + std::to_string(value.number));
        }
        return values;
    }

    // Has to run before Start, because the manager reads the store when it is built. The ASSERT
    // macros need a function returning void, and a failure here leaves only Seed, not the test
    // that called it.
    void Seed(const std::vector<std::pair<std::string, std::string>>& values) const
    {
        auto key = Platform::SettingsKey::Create(RegistryKeyComponents(m_KeyPath));
        ASSERT_TRUE(key);
        for (const auto& value : values)
            ASSERT_TRUE(key->SetString(value.first, value.second));
    }

    std::string m_KeyPath;
    std::string m_Log;
};

TEST_F(SettingsManagerTest, FirstRunWritesTheDefaultsAndMarksTheRunAsGoing)
{
    auto manager = Start();
    // The order counts as well: the shutdown flag is written last, which is why the check after
    // the reset can look at the last value.
    const std::vector<std::pair<std::string, std::string>> expected { { "fullscreen", "true" }, { "usehints", "true" },
        { "customcursors", "true" }, { "soundvolume", "0.5" }, { "musicvolume", "0.2" },
        { "shutdowncorrect", "false" } };
    EXPECT_EQ(StoredStrings(), expected);
    EXPECT_TRUE(manager->GetSettings()->IsFullscreen());

    manager.reset();
    EXPECT_EQ(StoredStrings().back(), std::make_pair(std::string("shutdowncorrect"), std::string("true")))
        << "a clean end marks the run as ended well";
}

TEST_F(SettingsManagerTest, SettingsSurviveARestart)
{
    {
        auto manager = Start();
        manager->GetSettings()->SetMusicVolume(0.75f);
        manager->GetSettings()->SetUseHints(false);
        manager->Save();
    }
    auto manager = Start();
    EXPECT_FLOAT_EQ(manager->GetSettings()->GetMusicVolume(), 0.75f);
    EXPECT_FALSE(manager->GetSettings()->GetUseHints());
    EXPECT_TRUE(manager->GetSettings()->IsFullscreen());
}

TEST_F(SettingsManagerTest, ARunAfterACrashStartsWindowed)
{
    // A run that dies without its clean end: the process ends while the
    // manager still lives.
    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    // The child writes the flag as "false" on start and then leaves through _Exit, which runs no
    // destructors, so the clean end is never recorded. It also keeps the child from going on with
    // the remaining tests.
    if (run == 0) {
        auto crashing = Start();
        std::_Exit(0);
    }
    ::waitpid(run, nullptr, 0);
    // The child has been waited for, so its writes are finished by now.
    EXPECT_EQ(StoredKey()->Query("shutdowncorrect")->text, "false");

    auto manager = Start();
    EXPECT_FALSE(manager->GetSettings()->IsFullscreen()) << "the stored setting says true";
    EXPECT_EQ(StoredKey()->Query("fullscreen")->text, "true") << "nothing is saved on such a start";
    // An explicit save does write the windowed mode over the stored one.
    manager->Save();
    EXPECT_EQ(StoredKey()->Query("fullscreen")->text, "false");
    EXPECT_EQ(StoredKey()->Query("shutdowncorrect")->text, "false") << "the run is still going";
}

struct FlagCase {
    const char* text;
    bool cleanEnd;
};

class ShutdownFlagTexts : public SettingsManagerTest, public ::testing::WithParamInterface<FlagCase> { };

TEST_P(ShutdownFlagTexts, OnlyEmptyOrFalseIsAnUncleanEnd)
{
    // Fullscreen is seeded as true, so a windowed start can only come from the shutdown flag. The
    // same text goes into usehints to show that both are read by one rule.
    Seed({ { "fullscreen", "true" }, { "shutdowncorrect", GetParam().text }, { "usehints", GetParam().text } });
    auto manager = Start();
    EXPECT_EQ(manager->GetSettings()->IsFullscreen(), GetParam().cleanEnd);
    EXPECT_EQ(manager->GetSettings()->GetUseHints(), GetParam().cleanEnd) << "booleans read the same way";
}

// The comparison is exact and case-sensitive: "0", "no" and "False" all count as true.
INSTANTIATE_TEST_SUITE_P(Texts, ShutdownFlagTexts,
    ::testing::Values(FlagCase { "", false }, FlagCase { "false", false }, FlagCase { "true", true },
        FlagCase { "0", true }, FlagCase { "False", true }, FlagCase { "no", true }),
    TestSupport::RowsNamedBy(&FlagCase::text));

struct VolumeCase {
    const char* text;
    float expected;
};

class VolumeTexts : public SettingsManagerTest, public ::testing::WithParamInterface<VolumeCase> { };

TEST_P(VolumeTexts, AreClampedAndNonNumbersKeepTheDefault)
{
    Seed({ { "soundvolume", GetParam().text } });
    auto manager = Start();
    EXPECT_FLOAT_EQ(manager->GetSettings()->GetSoundVolume(), GetParam().expected) << GetParam().text;
}

// Finite numbers are clamped to 0..1, so 1.5 gives 1 and -0.3 gives 0. Text after a leading number
// is ignored. Words, nan and inf keep the default of 0.5, and so does 1e300, which is too large
// for a float and is not clamped to 1.
INSTANTIATE_TEST_SUITE_P(Texts, VolumeTexts,
    ::testing::Values(VolumeCase { "0.25", 0.25f }, VolumeCase { "1", 1.0f }, VolumeCase { "1.5", 1.0f },
        VolumeCase { "-0.3", 0.0f }, VolumeCase { "abc", 0.5f }, VolumeCase { "", 0.5f }, VolumeCase { "nan", 0.5f },
        VolumeCase { "inf", 0.5f }, VolumeCase { " 0.75 loud", 0.75f }, VolumeCase { "1e300", 0.5f }),
    TestSupport::RowsNamedBy(&VolumeCase::text));

TEST_F(SettingsManagerTest, ReadRegistryGivesTextsAndDecimalIntegersAndSkipsOversizedValues)
{
    {
        auto key = Platform::SettingsKey::Create(RegistryKeyComponents(m_KeyPath));
        key->SetInteger("launches", -5);
        key->SetInteger("biggest", 2147483647);
        key->SetString("moregamesurl", "https://example.invalid/");
        // 259 characters is the longest text that is read back. One more and the value is skipped,
        // and the same limit is tried on the name below.
        key->SetString("long", std::string(259, 'x'));
        key->SetString("toolong", std::string(260, 'x'));
        key->SetString(std::string(260, 'n'), "name too long");
        // A start after an unclean end saves nothing, and then the last check of this test would
        // prove little.
        key->SetString("shutdowncorrect", "true");
    }
    auto manager = Start();
    boost::shared_ptr<PropertyNode> node(new PropertyNode);
    // The manager has already started on this key, so finding "launches" also shows that it leaves
    // values alone that its settings class does not know.
    manager->ReadRegistry(node);
    EXPECT_EQ(node->GetPropertyString("launches"), "-5");
    EXPECT_EQ(node->GetPropertyString("biggest"), "2147483647");
    EXPECT_EQ(node->GetPropertyValue("launches")->GetTypeName(), "") << "read back untyped";
    EXPECT_EQ(node->GetPropertyString("long").size(), 259u);
    EXPECT_FALSE(node->HasProperty("toolong"));
    EXPECT_FALSE(node->HasProperty(std::string(260, 'n')));
    EXPECT_EQ(manager->GetSettings()->GetMoreGamesUrl(), "https://example.invalid/");
    EXPECT_FALSE(StoredKey()->Query("onlinescores")) << "the read-only options are never written";
}

TEST_F(SettingsManagerTest, IntegerSettingsAreStoredAsIntegers)
{
    {
        auto settings = std::make_unique<CountingSettings>();
        settings->m_Launches = 41;
        SettingsManager manager(std::move(settings), m_KeyPath);
    }
    EXPECT_EQ(StoredKey()->Query("launches")->type, Platform::SettingType::Integer);
    EXPECT_EQ(StoredKey()->Query("launches")->number, 41);
    // These settings begin at 0, so 41 can only have come from the store.
    SettingsManager manager(std::make_unique<CountingSettings>(), m_KeyPath);
    EXPECT_EQ(static_cast<CountingSettings*>(manager.GetSettings())->m_Launches, 41);
}

// Settings whose every value carries one version, so that a save cut short
// between two values would show as a mixture.
class VersionedSettings : public GameSettings {
public:
    explicit VersionedSettings(int version)
        : m_Version(version)
    {
    }
    void Save(const boost::shared_ptr<PropertyNode>& node) override
    {
        // The usual settings are saved too, so the four versioned parts are written as part of an
        // ordinary save.
        GameSettings::Save(node);
        for (const char* name : kParts)
            node->AddValue(new PropertyValue(name, TestSupport::SavePayload(m_Version), true));
    }
    static constexpr const char* kParts[] = { "first", "second", "third", "fourth" };

private:
    int m_Version;
};

TEST_F(SettingsManagerTest, AKilledSaveLeavesTheOldOrTheNewSetOfValues)
{
    // The temporary manager is built and destroyed in one statement, so each call is a whole run:
    // start, save and clean end.
    const auto save = [this](int version) { SettingsManager(std::make_unique<VersionedSettings>(version), m_KeyPath); };
    // A complete set is stored first, so even a kill during the very first save has an old version
    // to fall back on.
    save(0);
    TestSupport::KillDuringSaves(Platform::GetSettingsKeyFile(RegistryKeyComponents(m_KeyPath)), save, [this] {
        const auto key = StoredKey();
        // Reads the four parts and returns the version they share, or -1 if a part is missing,
        // unreadable or of another version. Parts of versions 3, 3, 4 and 4 give -1, the sign of a
        // torn save.
        int found = -1;
        for (const char* name : VersionedSettings::kParts) {
            const auto value = key ? key->Query(name) : std::nullopt;
            const int version = value ? TestSupport::PayloadVersion(value->text) : -1;
            // While found is still -1 there is nothing to compare with, so the first part only has
            // to be valid.
            if (version < 0 || (found >= 0 && version != found))
                return -1;
            found = version;
        }
        return found;
    });
}

TEST_F(SettingsManagerTest, TheWindowsFullscreenMessageIsSavedAtOnce)
{
    auto manager = Start();
    // Save is not called here, so the stored value can only change through the message itself.
    manager->OnMessage(Message(MSG_FULLSCREEN_CHANGED, new TemplateMessageData<bool>(false)));
    EXPECT_FALSE(manager->GetSettings()->IsFullscreen());
    EXPECT_EQ(StoredKey()->Query("fullscreen")->text, "false");

    // Fullscreen is off by now, and none of these may turn it on: a bool under another id, the
    // right id without data, and the right id with an int.
    manager->OnMessage(Message(MSG_MINIMIZED_CHANGED, new TemplateMessageData<bool>(true)));
    manager->OnMessage(Message(MSG_FULLSCREEN_CHANGED));
    manager->OnMessage(Message(MSG_FULLSCREEN_CHANGED, new TemplateMessageData<int>(1)));
    EXPECT_FALSE(manager->GetSettings()->IsFullscreen()) << "other ids and payloads change nothing";
}

TEST_F(SettingsManagerTest, CopyFromTakesTheFivePlayerSettings)
{
    GameSettings working;
    // Each value differs from the default that a new GameSettings holds, so a setting left out of
    // the copy would show.
    working.SetFullscreen(false);
    working.SetUseHints(false);
    working.SetCustomCursors(false);
    working.SetSoundVolume(0.1f);
    working.SetMusicVolume(0.9f);
    GameSettings settings;
    settings.CopyFrom(working);
    EXPECT_FALSE(settings.IsFullscreen());
    EXPECT_FALSE(settings.GetUseHints());
    EXPECT_FALSE(settings.GetCustomCursors());
    EXPECT_FLOAT_EQ(settings.GetSoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(settings.GetMusicVolume(), 0.9f);
}

TEST(RegistryPaths, TheApplicationNameIsOneSanitisedFolderOfTheStore)
{
    // A slash in the name would start another folder, so it is replaced by # and its hex code, 2F.
    EXPECT_EQ(GetRegistryBasePath("My/Game"), "Software\\Larkspire\\Games\\My#2FGame");
    // Escaping the first dot is enough to keep ".." from naming the parent folder. The leading
    // "Software" is not among the components.
    EXPECT_EQ(
        RegistryKeyComponents(GetRegistryBasePath("..")), (std::vector<std::string> { "Larkspire", "Games", "#2E." }));
    // The components become folders below the configuration home, and the values of the key share
    // one file there.
    EXPECT_EQ(Platform::GetSettingsKeyFile(RegistryKeyComponents(GetRegistryBasePath("My/Game"))),
        Platform::GetConfigHome() + "/Larkspire/Games/My#2FGame/settings.conf");

    // Both kinds of slash separate parts and a trailing one is ignored. The last part names the
    // value, and the rest becomes the key, joined with backslashes.
    RegistryString value("Software/Larkspire\\Games/App/soundvolume/");
    EXPECT_EQ(value.GetSubKey(), "Software\\Larkspire\\Games\\App");
    EXPECT_EQ(value.GetValueName(), "soundvolume");
    // Without a separator the whole text is the value name.
    RegistryInt bare("plain");
    EXPECT_EQ(bare.GetSubKey(), "");
    EXPECT_EQ(bare.GetValueName(), "plain");
}

TEST(RegistryValues, SetWritesOnlyChangesUnlessForced)
{
    const std::string path = GetRegistryBasePath("Registry Values") + "\\count";
    RegistryInt count(path);
    // A new RegistryInt holds 0, so setting 0 is no change and nothing is written.
    count.Set(0);
    EXPECT_FALSE(count.IsWritten()) << "0 is the value it already holds";
    count.Set(3);
    EXPECT_TRUE(count.IsWritten());
    // Reading through a separately opened key shows that the 3 reached the store and not just the
    // object.
    EXPECT_EQ(Platform::SettingsKey::Open(RegistryKeyComponents(count.GetSubKey()))->Query("count")->number, 3);

    RegistryString name(GetRegistryBasePath("Registry Values") + "\\name");
    name.SetForced(true);
    name.Set("");
    EXPECT_TRUE(name.IsWritten()) << "a forced value writes even when unchanged";
}

} // namespace
