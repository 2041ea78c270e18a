#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The user's settings store. A key is one file under $XDG_CONFIG_HOME holding
// typed named values in the order they were first written; every change is
// saved atomically, so a crash never leaves a half-written key behind, and a
// set of values changed together is saved together.
namespace Qor2::Platform {

enum class SettingType { String, Integer };

struct SettingValue {
    std::string name;
    SettingType type = SettingType::String;
    std::string text; // the value of a String
    int32_t number = 0; // the value of an Integer
};

// The file of a key: the config home joined with the key's path components,
// then "settings.conf". Empty when the path is empty or a component is not a
// plain name (empty, ".", "..", or holding "/" or a zero byte).
std::string GetSettingsKeyFile(const std::vector<std::string>& keyPath);

class SettingsKey {
public:
    // An existing key, read from its file; none when the file is missing or
    // cannot be read. Lines that cannot be understood are logged, left out of
    // the values and written back as they were at the next save.
    static std::optional<SettingsKey> Open(const std::vector<std::string>& keyPath);

    // The key, created when missing: its folders are made (0700) at once, its
    // file (0600) with the first value set. None for a bad path, or when the
    // file is there but cannot be read (writing would lose its values).
    static std::optional<SettingsKey> Create(const std::vector<std::string>& keyPath);

    // Store a value under its name, replacing a value of that name in its
    // place, and save the key. On failure the key keeps its previous value.
    bool SetString(const std::string& name, const std::string& text);
    bool SetInteger(const std::string& name, int32_t number);
    // Stores every value as above and saves the key once: after a crash the
    // file holds either all of them or none.
    bool SetValues(const std::vector<SettingValue>& values);

    std::optional<SettingValue> Query(const std::string& name) const;

    size_t GetValueCount() const { return m_Values.size(); }
    // The value at a position of the written order; none past the end.
    std::optional<SettingValue> GetValue(size_t index) const;

    const std::string& GetFile() const { return m_File; }

private:
    explicit SettingsKey(std::string file)
        : m_File(std::move(file))
    {
    }

    // A line that could not be read, with the number of values read before
    // it, so that it is written back in its place.
    struct UnreadLine {
        size_t valuesBefore;
        std::string text;
    };

    // Replaces the value of the same name in its place, or appends it.
    void Store(SettingValue value);
    bool Save() const;
    void Parse(const std::string& contents);

    std::string m_File;
    std::vector<SettingValue> m_Values;
    std::unordered_map<std::string, size_t> m_IndexByName;
    std::vector<UnreadLine> m_UnreadLines;
};

} // namespace Qor2::Platform
