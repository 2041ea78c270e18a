/*
 * Turns the text of list files into lines of fields and options, and supplies the parsers and
 * checks for their values. A folder's text runs from FindFiles through ReadFile to ParseList,
 * which splits each row into words before sorting them into fields and options. Faults in the
 * lists are gathered in the Problems object passed along instead of ending the run, so one pass
 * can report many lines. The fingerprint functions hash file names and contents in a fixed order,
 * so that unchanged sources give an unchanged value.
 */
#include "tools/art_lists/ArtList.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ArtLists {
namespace {

struct NamedColor {
    const char* name;
    uint32_t argb;
};

// A small palette that reads well on screen, so lists can say "red".
const NamedColor kNamedColors[] = {
    { "black", 0xFF202020 },
    { "white", 0xFFF8F8F8 },
    { "grey", 0xFF8A8A8A },
    { "red", 0xFFD94C3D },
    { "green", 0xFF3DA35D },
    { "blue", 0xFF3D6FD9 },
    { "yellow", 0xFFE0B02E },
    { "purple", 0xFF9A4FD1 },
    { "cyan", 0xFF2EC4C4 },
    { "orange", 0xFFE07A2E },
    { "brown", 0xFF8A5A32 },
    { "pink", 0xFFE58AB4 },
    { "cream", 0xFFF4E6C8 },
    { "transparent", 0x00000000 },
};

bool IsSpace(char c)
{
    // The carriage return counts as a blank because getline removes only the newline; otherwise a
    // list with Windows line endings would carry it into the last word.
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into words: blanks separate, double quotes group (and are
// dropped), '#' at the start of a word ends the line.
bool SplitWords(const std::string& text, std::vector<std::string>& words, std::string& problem)
{
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        // The '#' is tested only here, where a word begins, so the one in sky=#0000FF stays part
        // of its value.
        if (at >= text.size() || text[at] == '#')
            return true;
        std::string word;
        bool quoted = false;
        // A quote may open in the middle of a word: label="The season" comes out as the single
        // word label=The season. A pair of quotes with nothing between them still yields an empty
        // word.
        for (; at < text.size() && (quoted || !IsSpace(text[at])); ++at) {
            if (text[at] == '"')
                quoted = !quoted;
            else
                word += text[at];
        }
        if (quoted) {
            problem = "a quote is not closed";
            return false;
        }
        words.push_back(word);
    }
    return true;
}

} // namespace

void Problems::Print(const std::string& tool) const
{
    for (const std::string& message : m_Messages)
        std::fprintf(stderr, "%s: error: %s\n", tool.c_str(), message.c_str());
}

std::vector<Line> ParseList(const std::string& fileName, const std::string& text, Problems& problems)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        Line line;
        line.file = fileName;
        // Counted before anything is skipped, so blank and comment lines keep the reported numbers
        // in step with the file.
        line.number = ++number;
        std::vector<std::string> words;
        std::string problem;
        if (!SplitWords(raw, words, problem)) {
            problems.Add(line, problem);
            continue;
        }
        if (words.empty())
            continue;
        bool bad = false;
        for (const std::string& word : words) {
            // The first '=' splits the word, so a=b=c is option a with value b=c. The quotes are
            // gone by now, so a quoted word with '=' in it is an option too.
            const size_t equals = word.find('=');
            if (equals == std::string::npos) {
                // This catches a forgotten quote: label=The season leaves "season" as a bare word
                // after an option.
                if (!line.options.empty()) {
                    problems.Add(
                        line, "\"" + word + "\" follows the options; fields come first (quote a value with spaces)");
                    bad = true;
                    break;
                }
                line.fields.push_back(word);
                continue;
            }
            const std::string key = word.substr(0, equals);
            if (key.empty()) {
                problems.Add(line, "\"" + word + "\" has no option name before '='");
                bad = true;
                break;
            }
            // emplace does not overwrite an existing key, and its second result is false for a
            // repeat.
            if (!line.options.emplace(key, word.substr(equals + 1)).second) {
                problems.Add(line, "the option \"" + key + "\" is given twice");
                bad = true;
                break;
            }
        }
        if (!bad)
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> FindFiles(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> files;
    DIR* directory = ::opendir(folder.c_str());
    // A folder that cannot be opened gives the same empty result as one without matches.
    if (!directory)
        return files;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        // The name must be longer than the extension, which also keeps the subtraction from
        // wrapping round. An empty extension matches any name that is not hidden, as
        // CodeFingerprints needs.
        if (name.size() > extension.size() && name[0] != '.'
            && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            files.push_back(folder + "/" + name);
    }
    ::closedir(directory);
    // readdir promises no order; sorting keeps the entries and messages the same from one machine
    // to the next.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    // An empty file inserts nothing and sets the fail bit on content, but its text is still empty
    // and the result true.
    content << in.rdbuf();
    text = content.str();
    return true;
}

std::vector<Line> ReadLists(const std::string& folder, const std::string& extension, Problems& problems)
{
    std::vector<Line> lines;
    for (const std::string& file : FindFiles(folder, extension)) {
        std::string text;
        if (!ReadFile(file, text)) {
            problems.Add(file + ": cannot be read");
            continue;
        }
        const std::vector<Line> found = ParseList(file, text, problems);
        lines.insert(lines.end(), found.begin(), found.end());
    }
    return lines;
}

bool ParsePair(const std::string& text, int limit, int& first, int& second)
{
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != x && (text[i] < '0' || text[i] > '9'))
            return false;
    }
    // Six digits a side at most keep atoi within the range of int, whatever the limit is.
    if (x > 6 || text.size() - x - 1 > 6)
        return false;
    first = std::atoi(text.substr(0, x).c_str());
    second = std::atoi(text.substr(x + 1).c_str());
    // Both outputs are already written when the range check fails: "0x40" returns false but leaves
    // 0 and 40 behind.
    return first >= 1 && second >= 1 && first <= limit && second <= limit;
}

bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" fails the end test. Only NaN
    // differs from itself, and the bounds shut out the infinities.
    return end == text.c_str() + text.size() && value == value && value < 1e9 && value > -1e9;
}

bool ParseColor(const std::string& text, uint32_t& argb)
{
    for (const NamedColor& named : kNamedColors) {
        if (text == named.name) {
            argb = named.argb;
            return true;
        }
    }
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return false;
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        // Each digit moves the earlier ones up four bits, so eight digits exactly fill the 32
        // bits.
        value = value << 4 | digit;
    }
    // Six digits carry no alpha and are made opaque: "#0000FF" becomes 0xFF0000FF.
    argb = text.size() == 7 ? 0xFF000000u | value : value;
    return true;
}

std::vector<std::string> SplitList(const std::string& text, char separator)
{
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(text);
    // Blanks round an item are kept: "a,,b" gives "a" and "b", but "a, b" gives "a" and " b".
    while (std::getline(in, item, separator)) {
        if (!item.empty())
            items.push_back(item);
    }
    return items;
}

bool IsPlainName(const std::string& name)
{
    // Refusing a leading dot rules out "." and "..", and the loop below lets no slash through, so
    // a name cannot point to another folder.
    if (name.empty() || name[0] == '.' || name.size() > 200)
        return false;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

void CheckOptions(const Line& line, const std::vector<std::string>& known, Problems& problems)
{
    for (const auto& option : line.options) {
        if (std::find(known.begin(), known.end(), option.first) != known.end())
            continue;
        std::string list;
        for (const std::string& key : known)
            list += (list.empty() ? "" : ", ") + key;
        problems.Add(line, "unknown option \"" + option.first + "\" (known here: " + list + ")");
    }
}

bool UniqueNames::Claim(const Line& line, const std::string& section, const std::string& name, Problems& problems)
{
    // The key is the pair, so the same name may be claimed in another section. A failed emplace
    // returns the existing entry, whose value tells where the first claim was made.
    const auto claimed = m_Claimed.emplace(std::make_pair(section, name), line.Where());
    if (claimed.second)
        return true;
    problems.Add(line, "\"" + name + "\" in section \"" + section + "\" is already made at " + claimed.first->second);
    return false;
}

bool CheckNameAndSection(const Line& line, size_t count, const std::string& format, Problems& problems)
{
    // This must come before the loop, which reads fields 0 and 1; count therefore has to be at
    // least 2.
    if (line.fields.size() != count) {
        problems.Add(line,
            std::to_string(line.fields.size()) + " fields where " + std::to_string(count)
                + " belong (a line is: " + format + ")");
        return false;
    }
    // Both fields are checked even if the first is bad, so one run reports both.
    bool good = true;
    for (size_t i = 0; i < 2; ++i) {
        if (!IsPlainName(line.fields[i])) {
            problems.Add(line,
                std::string(i == 0 ? "the name" : "the section") + " \"" + line.fields[i]
                    + "\" may hold only letters, digits, _ - and .");
            good = false;
        }
    }
    return good;
}

uint64_t Fingerprint(const std::string& text, uint64_t seed)
{
    uint64_t hash = seed;
    // The unsigned type keeps bytes above 127 from being sign-extended into the upper bits of the
    // hash. Passing an earlier result as the seed continues that hash, as if the two texts were
    // joined.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::map<std::string, uint64_t> CodeFingerprints(const std::vector<std::string>& folders)
{
    std::map<std::string, uint64_t> fingerprints;
    for (const std::string& folder : folders) {
        for (const std::string& file : FindFiles(folder, "")) {
            std::string text;
            // The key drops the folder, so the place where the sources lie does not affect the
            // result. FindFiles puts a slash before each name, so rfind finds one.
            if (ReadFile(file, text))
                fingerprints[file.substr(file.rfind('/') + 1)] = Fingerprint(text);
        }
    }
    return fingerprints;
}

uint64_t CodeFingerprint(const std::vector<std::string>& folders)
{
    uint64_t hash = Fingerprint("");
    // The map is walked in name order, which matters because each hash seeds the next. The name is
    // hashed with the contents, so renaming a file changes the result too.
    for (const auto& file : CodeFingerprints(folders))
        hash = Fingerprint(file.first + std::to_string(file.second), hash);
    return hash;
}

} // namespace ArtLists
