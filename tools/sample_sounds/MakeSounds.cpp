/*
 * Brings a folder of generated sounds up to date with its lists and describes the result.
 * MakeSounds first reads and checks every entry and stops before touching the sound folder if
 * there is a problem. It then remakes the sounds whose fingerprint is not current, while the
 * description is rebuilt from all entries, made or skipped. Later problems are collected, so one
 * failure does not keep the remaining sounds from being tried.
 */
#include "tools/sample_sounds/MakeSounds.h"

#include "tools/art_lists/Outputs.h"
#include "tools/sample_sounds/SoundStyles.h"
#include "tools/sample_sounds/SoundWriter.h"

#include <cstdio>

namespace SampleSounds {
namespace {

const char* const kTool = "make_sample_sounds";

// The same rate goes to the style and to the writer; if they differed, the sound would play at the
// wrong speed and pitch.
bool Write(const SoundEntry& entry, const std::string& path)
{
    const int rate = entry.Rate();
    const Synthesised sound = entry.style->make(entry, rate);
    if (entry.Format() == "ogg")
        return SoundWriter::WriteOggVorbis(path, sound.frames, sound.channels, rate);
    return SoundWriter::WriteWav(path, sound.frames, sound.channels, rate);
}

void Declare(const SoundEntry& entry, const std::string& prefix, ArtLists::Description& description)
{
    ArtLists::Description::Attributes attributes { { "file", prefix + "/" + entry.RelativePath() } };
    // Text gives an empty string for an option the line leaves out, so defaults are not written to
    // the description.
    for (const char* key : { "volume", "pitch", "panning", "syncpointsfile" }) {
        const std::string value = entry.Text(key);
        if (!value.empty())
            attributes.push_back({ key, value });
    }
    description.Add(entry.section, entry.style->stream ? "Stream" : "Sound", entry.name, attributes);
}

} // namespace

bool MakeSounds(const SoundJob& job)
{
    ArtLists::Problems problems;
    const std::vector<SoundEntry> entries
        = ReadSoundEntries(ArtLists::ReadLists(job.listFolder, ".sounds", problems), problems);
    if (!problems.Empty()) {
        problems.Print(kTool);
        return false;
    }
    ArtLists::MadeFiles made(job.soundFolder);
    const uint64_t tool = ArtLists::CodeFingerprint(job.codeFolders);
    ArtLists::Description description;
    size_t written = 0;
    for (const SoundEntry& entry : entries) {
        // Mixing in the code's fingerprint makes a sound stale when the synthesis changes, even if
        // its list line did not.
        const uint64_t fingerprint = ArtLists::Fingerprint(entry.Signature(), tool);
        const std::string relative = entry.RelativePath();
        if (!made.IsCurrent(relative, fingerprint)) {
            const std::string path = job.soundFolder + "/" + relative;
            if (!ArtLists::MakeFolders(job.soundFolder + "/" + entry.section) || !Write(entry, path))
                problems.Add(entry.line, entry.name + ": cannot write " + path);
            ++written;
        }
        made.Keep(relative, fingerprint);
        Declare(entry, job.soundPrefix, description);
    }
    // Runs even when all sounds were current, since an entry removed from the lists still changes
    // the description.
    if (!ArtLists::WriteTextIfChanged(job.descriptionFile, description.Text(kTool)))
        problems.Add("cannot write " + job.descriptionFile);
    if (!made.Save())
        problems.Add("cannot write the record of made files in " + job.soundFolder);
    if (!problems.Empty()) {
        problems.Print(kTool);
        return false;
    }
    if (written > 0)
        std::printf("%s: wrote %zu of %zu sounds\n", kTool, written, entries.size());
    return true;
}

std::string DescribeSoundStyles()
{
    std::string text;
    char line[256];
    // Captures the shared line buffer by reference. A rule without help text gets no separator:
    // click's hz prints as "hz=1200  (20 to 20000)".
    const auto numbers = [&](const std::vector<NumberRule>& rules) {
        for (const NumberRule& rule : rules) {
            std::snprintf(line, sizeof(line), "    %s=%g  (%g to %g%s%s)\n", rule.key, rule.fallback, rule.lowest,
                rule.highest, *rule.help ? "; " : "", rule.help);
            text += line;
        }
    };
    for (const SoundStyle& style : AllSoundStyles()) {
        text += std::string(style.name) + ": " + style.summary + "\n";
        numbers(style.numbers);
    }
    text += "every style:\n";
    numbers(CommonSoundNumbers());
    text += "    format=wav|ogg  (default wav; music is always ogg)\n    wave=sine|square|triangle|saw  (tone, "
            "sweep)\n    chords=C,Am,F,G  (music)\n    syncpointsfile=...  (music: the stream's sync points)\n";
    return text;
}

} // namespace SampleSounds
