/*
 * Keeps a key's values in memory and mirrors them in a text file. Open and Create find the file
 * from the key path and Parse fills the values from its lines; the setters all go through
 * SetValues, which changes memory first, writes the whole file with Save and takes the change back
 * if that fails. Values sit in a vector in written order, with a map from name to position beside
 * it, and the two must change together. Escape and Unescape must stay exact inverses for values to
 * survive a round trip.
 */
#include "platform/SettingsStore.h"

#include "platform/FileSystem.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Qor2::Platform {
namespace {

// One line per value: "string NAME=TEXT" or "integer NAME=NUMBER". A backslash
// escapes itself, line breaks, zero bytes and, in the name, the "=".
const char* const kStringTag = "string ";
const char* const kIntegerTag = "integer ";

// Line breaks must not stay raw, because Parse cuts the file into lines before anything is
// unescaped. The "=" is escaped in names alone, since the first bare one ends the name: the name
// "a=b" with the text "c=d" becomes "a\=b=c=d".
std::string Escape(const std::string& text, bool isName)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            out += "\\0";
            break;
        case '=':
            out += isName ? "\\=" : "=";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reads escaped text from position `at` up to an unescaped `stop` (or the end
// when stop is 0). Returns false for a dangling or unknown escape.
bool Unescape(const std::string& line, size_t& at, char stop, std::string& out)
{
    while (at < line.size()) {
        const char c = line[at];
        // Leaves the position on the stop character, not past it. An escaped "=" never gets here,
        // as the switch below consumes it together with its backslash.
        if (stop && c == stop)
            return true;
        ++at;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at >= line.size())
            return false;
        switch (line[at++]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '0':
            out += '\0';
            break;
        case '=':
            out += '=';
            break;
        default:
            return false;
        }
    }
    // The text ran out: right for a value, but a name that never met its "=" is an error.
    return stop == 0;
}

// Accepts a decimal number that fits 32 bits and leaves the output alone otherwise: "2147483648"
// is one too large and "12x" has a tail, so both are refused.
bool ParseNumber(const std::string& text, int32_t& number)
{
    // strtoll turns empty text into 0 without an error, so it is refused beforehand.
    if (text.empty())
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    number = static_cast<int32_t>(value);
    return true;
}

// Takes the line apart from left to right with one moving position: for "integer a\=b=5" it passes
// the tag, reads the name "a=b" up to the bare "=", then the number 5. On failure the value may be
// partly filled and must be dropped.
bool ParseLine(const std::string& line, SettingValue& value)
{
    size_t at = 0;
    if (line.rfind(kStringTag, 0) == 0) {
        value.type = SettingType::String;
        at = std::char_traits<char>::length(kStringTag);
    } else if (line.rfind(kIntegerTag, 0) == 0) {
        value.type = SettingType::Integer;
        at = std::char_traits<char>::length(kIntegerTag);
    } else {
        return false;
    }
    if (!Unescape(line, at, '=', value.name))
        return false;
    ++at; // the "="
    std::string text;
    if (!Unescape(line, at, 0, text))
        return false;
    if (value.type == SettingType::String) {
        value.text = std::move(text);
        return true;
    }
    return ParseNumber(text, value.number);
}

bool IsPlainName(const std::string& component)
{
    // The length is given because a plain literal would end at its zero byte and leave that byte
    // out of the search.
    return !component.empty() && component != "." && component != ".."
        && component.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

} // namespace

// Checks each component before joining it, so a key path cannot climb out of the config home. The
// path {"A", "B"} gives "A/B/settings.conf" beneath it.
std::string GetSettingsKeyFile(const std::vector<std::string>& keyPath)
{
    if (keyPath.empty())
        return std::string();
    std::string file = GetConfigHome();
    for (const std::string& component : keyPath) {
        if (!IsPlainName(component))
            return std::string();
        file = JoinPath(file, component);
    }
    return JoinPath(file, "settings.conf");
}

std::optional<SettingsKey> SettingsKey::Open(const std::vector<std::string>& keyPath)
{
    const std::string file = GetSettingsKeyFile(keyPath);
    std::string contents;
    if (file.empty() || !FileExists(file) || !ReadWholeFile(file, contents))
        return std::nullopt;
    SettingsKey key(file);
    key.Parse(contents);
    return key;
}

std::optional<SettingsKey> SettingsKey::Create(const std::vector<std::string>& keyPath)
{
    const std::string file = GetSettingsKeyFile(keyPath);
    if (file.empty())
        return std::nullopt;
    // Existing values have to be loaded first: Save writes the whole file, so a key begun empty
    // would wipe them.
    if (std::optional<SettingsKey> existing = Open(keyPath))
        return existing;
    if (FileExists(file)) {
        // Writing now would replace values that are there but cannot be read.
        WriteLog("Cannot read the settings file " + file + "\n");
        return std::nullopt;
    }
    const std::string folder = file.substr(0, file.rfind('/'));
    if (!CreateFolders(folder, 0700)) {
        WriteLog("Cannot create the settings folder " + folder + "\n");
        return std::nullopt;
    }
    // Nothing is written yet, so until a value is set Open still finds no such key.
    return SettingsKey(file);
}

bool SettingsKey::SetString(const std::string& name, const std::string& text)
{
    SettingValue value;
    value.name = name;
    value.type = SettingType::String;
    value.text = text;
    // Goes through the list form to share its single save and its rollback.
    return SetValues({ value });
}

bool SettingsKey::SetInteger(const std::string& name, int32_t number)
{
    SettingValue value;
    value.name = name;
    value.type = SettingType::Integer;
    value.number = number;
    return SetValues({ value });
}

std::optional<SettingValue> SettingsKey::Query(const std::string& name) const
{
    const auto found = m_IndexByName.find(name);
    if (found == m_IndexByName.end())
        return std::nullopt;
    // Positions in the map stay valid because values are replaced or appended but never removed.
    return m_Values[found->second];
}

std::optional<SettingValue> SettingsKey::GetValue(size_t index) const
{
    if (index >= m_Values.size())
        return std::nullopt;
    return m_Values[index];
}

bool SettingsKey::SetValues(const std::vector<SettingValue>& values)
{
    // Save writes what is in memory, so memory changes first and these copies undo it on failure.
    // Both are restored, since an index left behind could point past the end of the shortened
    // vector. When a name comes twice in the list, the later value wins.
    const std::vector<SettingValue> previous = m_Values;
    const std::unordered_map<std::string, size_t> previousIndex = m_IndexByName;
    for (const SettingValue& value : values)
        Store(value);
    if (Save())
        return true;
    m_Values = previous;
    m_IndexByName = previousIndex;
    return false;
}

void SettingsKey::Store(SettingValue value)
{
    // One lookup does both jobs: a new name gets the position the value is about to take, while a
    // known name keeps its old one. With two values stored, a third name is mapped to 2 and then
    // appended there.
    const auto [found, added] = m_IndexByName.emplace(value.name, m_Values.size());
    if (added)
        m_Values.push_back(std::move(value));
    else
        m_Values[found->second] = std::move(value);
}

bool SettingsKey::Save() const
{
    std::string contents;
    auto unread = m_UnreadLines.begin();
    // Runs one round past the last value to write the unread lines that followed it. With two
    // values read and an unread line after them, that line goes out in round 2, ahead of a third
    // value added since. One pass over the unread lines is enough, as Parse recorded them in
    // rising order.
    for (size_t index = 0; index <= m_Values.size(); ++index) {
        for (; unread != m_UnreadLines.end() && unread->valuesBefore == index; ++unread)
            contents += unread->text + '\n';
        if (index == m_Values.size())
            break;
        const SettingValue& value = m_Values[index];
        const bool isString = value.type == SettingType::String;
        contents += isString ? kStringTag : kIntegerTag;
        contents += Escape(value.name, true);
        contents += '=';
        contents += isString ? Escape(value.text, false) : std::to_string(value.number);
        contents += '\n';
    }
    if (WriteFileAtomically(m_File, contents, 0600))
        return true;
    WriteLog("Cannot save the settings file " + m_File + "\n");
    return false;
}

// Rebuilds the values in file order. When a name occurs twice, the later line's value takes the
// earlier line's place, and the next save writes it once.
void SettingsKey::Parse(const std::string& contents)
{
    size_t start = 0;
    while (start < contents.size()) {
        size_t end = contents.find('\n', start);
        // The last line may lack its line break.
        if (end == std::string::npos)
            end = contents.size();
        std::string line = contents.substr(start, end - start);
        start = end + 1;
        // Empty lines are not recorded, so the next save drops them.
        if (line.empty())
            continue;
        SettingValue value;
        if (!ParseLine(line, value)) {
            // Kept for the next save: a newer version of the game may read it.
            m_UnreadLines.push_back({ m_Values.size(), std::move(line) });
            continue;
        }
        Store(std::move(value));
    }
    if (!m_UnreadLines.empty())
        WriteLog("Settings file " + m_File + ": " + std::to_string(m_UnreadLines.size())
            + " lines are not understood; they are kept as they are\n");
}

} // namespace Qor2::Platform
