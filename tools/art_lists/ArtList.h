#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The committed list files the placeholder-art tools read (see
// tools/README.md): one entry per line, positional fields first, then
// key=value options; '#' at the start of a word begins a comment.
namespace ArtLists {

struct Line {
    std::string file;
    int number = 0;
    std::vector<std::string> fields;
    std::map<std::string, std::string> options;

    // "file:line", the prefix of every message about this line.
    std::string Where() const { return file + ":" + std::to_string(number); }
};

// Problems found in the lists, each "file:line: message".
class Problems {
public:
    void Add(const Line& line, const std::string& message) { m_Messages.push_back(line.Where() + ": " + message); }
    void Add(const std::string& message) { m_Messages.push_back(message); }
    bool Empty() const { return m_Messages.empty(); }
    const std::vector<std::string>& Messages() const { return m_Messages; }
    // Every message on standard error under the tool's name.
    void Print(const std::string& tool) const;

private:
    std::vector<std::string> m_Messages;
};

// The entries of one list text; a malformed line is reported and left out.
std::vector<Line> ParseList(const std::string& fileName, const std::string& text, Problems& problems);

// The files of the folder whose names end in the ending (".pictures"),
// sorted, as full paths; hidden files are left out.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& ending);

// Every entry of every list of that extension in the folder, in file order.
std::vector<Line> ReadLists(const std::string& folder, const std::string& extension, Problems& problems);

bool ReadFile(const std::string& path, std::string& text);

// "96x40" -> 96, 40; false unless both are whole numbers from 1 to the limit.
bool ParsePair(const std::string& text, int limit, int& first, int& second);
// A whole or decimal number; false for anything else.
bool ParseNumber(const std::string& text, double& value);
// "#RRGGBB" or "#AARRGGBB" or one of the named colours -> ARGB.
bool ParseColor(const std::string& text, uint32_t& argb);
// A comma-separated list; empty items are dropped.
std::vector<std::string> SplitList(const std::string& text, char separator = ',');
// Letters, digits, '_', '-' and '.', not starting with '.': safe as a file name.
bool IsPlainName(const std::string& name);

// The option keys the line gives that are not in the known set, reported.
void CheckOptions(const Line& line, const std::vector<std::string>& known, Problems& problems);

// Claims resource names section by section: a second claim of a name in
// the same section is reported with the line of the first.
class UniqueNames {
public:
    bool Claim(const Line& line, const std::string& section, const std::string& name, Problems& problems);

private:
    std::map<std::pair<std::string, std::string>, std::string> m_Claimed;
};

// The first fields of a line, checked: a plain name and section. False
// (reported) when the line has not `count` fields or they are not plain.
bool CheckNameAndSection(const Line& line, size_t count, const std::string& format, Problems& problems);

// 64-bit FNV-1a of a text, for telling whether an output is still current.
uint64_t Fingerprint(const std::string& text, uint64_t seed = 14695981039346656037ull);
// The fingerprint of each file of a tool's source folders by file name:
// what a tool makes depends on its code, and builds of the same code (a
// release and a test build) agree.
std::map<std::string, uint64_t> CodeFingerprints(const std::vector<std::string>& folders);
// All of them in one.
uint64_t CodeFingerprint(const std::vector<std::string>& folders);

} // namespace ArtLists
