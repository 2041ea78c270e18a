/*
 * Turns list lines into checked SoundEntry objects and resolves their options for the synthesis.
 * ReadSoundEntries sends each line through ReadEntry, which finds the style first because the
 * rules for its options depend on it. Number and Text later read the same options again and fill
 * in defaults for those not given. Faults are added to the shared Problems, so one run can report
 * many of them.
 */
#include "tools/sample_sounds/SoundStyles.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace SampleSounds {
namespace {

using ArtLists::Line;
using ArtLists::Problems;

const char* const kFields = "NAME SECTION STYLE [key=value ...]";
// Options every style takes that are no numbers of the synthesis.
const char* const kTextOptions[] = { "format", "wave", "chords", "syncpointsfile" };

// The style's own rules are searched first, so they override common ones of the same key: length
// is 0.06 by default and at most 5 for a click, but 0.3 and at most 600 for a coin. Returns null
// for an unknown key.
const NumberRule* FindNumber(const SoundStyle& style, const std::string& key)
{
    for (const NumberRule& rule : style.numbers) {
        if (key == rule.key)
            return &rule;
    }
    for (const NumberRule& rule : CommonSoundNumbers()) {
        if (key == rule.key)
            return &rule;
    }
    return nullptr;
}

bool IsTextOption(const std::string& key)
{
    for (const char* text : kTextOptions) {
        if (key == text)
            return true;
    }
    return false;
}

// Needs entry.style to be set. The wave and chords values are checked whatever the style, while
// the stream decides which format and syncpointsfile are allowed.
bool CheckTextOption(const SoundEntry& entry, const std::string& key, const std::string& value, Problems& problems)
{
    if (key == "format" && value != "wav" && value != "ogg") {
        problems.Add(entry.line, "\"format\" is wav or ogg");
        return false;
    }
    if (key == "format" && entry.style->stream && value != "ogg") {
        problems.Add(entry.line, "music is streamed from Ogg Vorbis: format=ogg");
        return false;
    }
    if (key == "wave" && value != "sine" && value != "square" && value != "triangle" && value != "saw") {
        problems.Add(entry.line, "\"wave\" is sine, square, triangle or saw");
        return false;
    }
    if (key == "chords") {
        const std::vector<std::string> chords = ArtLists::SplitList(value);
        if (chords.empty()) {
            problems.Add(entry.line, "\"chords\" names no chord");
            return false;
        }
        // Music takes a remainder by the number of notes in a chord, so a name that yields no
        // notes has to be refused here.
        for (const std::string& chord : chords) {
            if (ChordNotes(chord).empty()) {
                problems.Add(entry.line, "\"" + chord + "\" is no chord (such as C, Am, F#, Bb7)");
                return false;
            }
        }
    }
    if (key == "syncpointsfile" && !entry.style->stream) {
        problems.Add(entry.line, "only music (a stream) has sync points");
        return false;
    }
    return true;
}

bool ReadEntry(const Line& line, SoundEntry& entry, Problems& problems)
{
    if (!ArtLists::CheckNameAndSection(line, 3, kFields, problems))
        return false;
    entry.line = line;
    entry.name = line.fields[0];
    entry.section = line.fields[1];
    // Keeps a pointer into the static style table, which stays valid when the entry is copied.
    for (const SoundStyle& style : AllSoundStyles()) {
        if (line.fields[2] == style.name)
            entry.style = &style;
    }
    if (!entry.style) {
        std::string names;
        for (const SoundStyle& style : AllSoundStyles())
            names += (names.empty() ? "" : ", ") + std::string(style.name);
        problems.Add(line, "unknown style \"" + line.fields[2] + "\" (styles: " + names + ")");
        return false;
    }
    bool good = true;
    for (const auto& option : line.options) {
        if (IsTextOption(option.first)) {
            // The check stands before "&& good" so that it still runs after an earlier option
            // failed; the other way round, only the first fault would be reported.
            good = CheckTextOption(entry, option.first, option.second, problems) && good;
            continue;
        }
        const NumberRule* rule = FindNumber(*entry.style, option.first);
        if (!rule) {
            std::string keys;
            for (const NumberRule& own : entry.style->numbers)
                keys += std::string(keys.empty() ? "" : ", ") + own.key;
            for (const NumberRule& common : CommonSoundNumbers())
                keys += std::string(", ") + common.key;
            for (const char* text : kTextOptions)
                keys += std::string(", ") + text;
            problems.Add(line,
                "unknown option \"" + option.first + "\" for the style " + entry.style->name + " (options: " + keys
                    + ")");
            good = false;
            continue;
        }
        double value = 0;
        // Both limits are allowed values: brightness=0 and brightness=1 pass, 1.1 does not.
        if (!ArtLists::ParseNumber(option.second, value) || value < rule->lowest || value > rule->highest) {
            char range[96];
            std::snprintf(range, sizeof(range), "%g to %g", rule->lowest, rule->highest);
            problems.Add(line, "\"" + option.first + "\" must be a number from " + range);
            good = false;
        }
    }
    return good;
}

} // namespace

// A key that neither the line nor a rule knows gives 0, so a misspelt key in a style goes
// unnoticed.
double SoundEntry::Number(const std::string& key) const
{
    const auto given = line.options.find(key);
    double value = 0;
    if (given != line.options.end() && ArtLists::ParseNumber(given->second, value))
        return value;
    const NumberRule* rule = style ? FindNumber(*style, key) : nullptr;
    return rule ? rule->fallback : 0;
}

std::string SoundEntry::Text(const std::string& key, const std::string& fallback) const
{
    const auto given = line.options.find(key);
    return given == line.options.end() ? fallback : given->second;
}

// Also decides the file's extension and which writer is used, so the three cannot disagree.
std::string SoundEntry::Format() const
{
    return Text("format", style && style->stream ? "ogg" : "wav");
}

int SoundEntry::Rate() const
{
    // Drops a fraction: rate=22050.5 becomes 22050.
    return static_cast<int>(Number("rate"));
}

std::string SoundEntry::RelativePath() const
{
    return section + "/" + name + "." + Format();
}

// Holds only what the line says, such as "click|press|ui|hz=900". Defaults are absent, so a
// changed default has to reach the fingerprint through the tool's source folders.
std::string SoundEntry::Signature() const
{
    std::string text = std::string(style ? style->name : "") + "|" + name + "|" + section;
    for (const auto& option : line.options)
        text += "|" + option.first + "=" + option.second;
    return text;
}

std::vector<SoundEntry> ReadSoundEntries(const std::vector<Line>& lines, Problems& problems)
{
    std::vector<SoundEntry> entries;
    ArtLists::UniqueNames names;
    for (const Line& line : lines) {
        SoundEntry entry;
        // Claim runs only for a line that passed its checks, so a faulty line does not take a name
        // away from a good one.
        if (ReadEntry(line, entry, problems) && names.Claim(line, entry.section, entry.name, problems))
            entries.push_back(entry);
    }
    return entries;
}

std::vector<double> ChordNotes(const std::string& name)
{
    static const char* const kLetters = "C D EF G A B";
    if (name.empty())
        return {};
    // A letter's position in kLetters is its number of semitones above C, with spaces standing for
    // the black keys: D is 2, F is 5, A is 9. A space would be found too, hence the extra test
    // below.
    const char* letter = std::strchr(kLetters, name[0]);
    if (name[0] == ' ' || !letter)
        return {};
    int root = static_cast<int>(letter - kLetters);
    size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        // The root may leave 0 to 11: Cb is -1 and B# is 12, which the power below handles without
        // wrapping.
        root += name[at] == '#' ? 1 : -1;
        ++at;
    }
    const std::string kind = name.substr(at);
    // Semitones above the root. Each kind has four notes; plain and minor chords end on the
    // octave, sevenths on the minor seventh.
    std::vector<int> steps;
    if (kind.empty())
        steps = { 0, 4, 7, 12 };
    else if (kind == "m")
        steps = { 0, 3, 7, 12 };
    else if (kind == "7")
        steps = { 0, 4, 7, 10 };
    else if (kind == "m7")
        steps = { 0, 3, 7, 10 };
    else
        return {};
    // Roots from middle C up.
    std::vector<double> notes;
    // Twelve semitones double the frequency. For Am the root is 9, so the first note is 261.63 *
    // 2^(9/12), about 440 Hz.
    for (int step : steps)
        notes.push_back(261.63 * std::pow(2.0, (root + step) / 12.0));
    return notes;
}

} // namespace SampleSounds
