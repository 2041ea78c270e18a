#pragma once
#include "tools/art_lists/ArtList.h"

#include <cstdint>
#include <string>
#include <vector>

// The sound styles: each synthesises interleaved 16-bit frames from the
// options of a list line.
namespace SampleSounds {

struct NumberRule {
    const char* key;
    double fallback;
    double lowest;
    double highest;
    const char* help;
};

struct SoundEntry;

struct Synthesised {
    std::vector<int16_t> frames;
    int channels = 1;
};

struct SoundStyle {
    const char* name;
    const char* summary;
    std::vector<NumberRule> numbers;
    // Music is a "Stream", written as Ogg Vorbis; the rest are "Sound"s.
    bool stream;
    Synthesised (*make)(const SoundEntry& entry, int rate);
};

struct SoundEntry {
    ArtLists::Line line;
    const SoundStyle* style = nullptr;
    std::string name;
    std::string section;

    // The option's number, or the style's (or the common) default.
    double Number(const std::string& key) const;
    std::string Text(const std::string& key, const std::string& fallback = "") const;
    std::string Format() const;
    int Rate() const;
    // "<section>/<name>.wav" or ".ogg".
    std::string RelativePath() const;
    std::string Signature() const;
};

const std::vector<SoundStyle>& AllSoundStyles();
const std::vector<NumberRule>& CommonSoundNumbers();

// The entries of the lines, checked; problems are reported with file and line.
std::vector<SoundEntry> ReadSoundEntries(const std::vector<ArtLists::Line>& lines, ArtLists::Problems& problems);

// The frequency of a chord name ("C", "Am", "F#", "Bb7") as its notes from
// the root up; empty for a name that is no chord.
std::vector<double> ChordNotes(const std::string& name);

} // namespace SampleSounds
