// Synthesises the sample sounds and music into the folder named on the
// command line.
#include "tools/sample_sounds/SoundWriter.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

int16_t ToSample(double value)
{
    return static_cast<int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, value)) * 32767.0));
}

// A decaying tone with a short attack; a button's click.
std::vector<int16_t> Click(int rate)
{
    std::vector<int16_t> frames(static_cast<size_t>(rate * 0.06));
    uint32_t noise = 12345;
    for (size_t i = 0; i < frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * std::exp(-t * 400.0);
        frames[i] = ToSample(0.6 * std::sin(2 * kPi * 1200 * t) * std::exp(-t * 60.0) + 0.3 * hiss);
    }
    return frames;
}

// Two bell partials; a dialog opening.
std::vector<int16_t> Chime(int rate)
{
    std::vector<int16_t> frames(static_cast<size_t>(rate * 0.4));
    for (size_t i = 0; i < frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = std::fmin(1.0, t * 200.0);
        frames[i] = ToSample(
            attack * std::exp(-t * 8.0) * (0.45 * std::sin(2 * kPi * 880 * t) + 0.25 * std::sin(2 * kPi * 1320 * t)));
    }
    return frames;
}

// A soft arpeggio over a chord sequence, stereo, meant to loop seamlessly:
// every note ends at 0 before the sequence starts over.
std::vector<int16_t> Music(int rate, const std::vector<std::vector<double>>& chords, double secondsPerChord)
{
    const size_t framesPerChord = static_cast<size_t>(rate * secondsPerChord);
    std::vector<int16_t> frames(framesPerChord * chords.size() * 2);
    const double noteLength = secondsPerChord / 4.0;
    for (size_t c = 0; c < chords.size(); ++c) {
        for (size_t i = 0; i < framesPerChord; ++i) {
            const double t = static_cast<double>(i) / rate;
            const size_t step = static_cast<size_t>(t / noteLength);
            const double noteTime = t - step * noteLength;
            const double note = chords[c][step % chords[c].size()];
            const double envelope = std::fmin(1.0, noteTime * 80.0) * std::exp(-noteTime * 5.0)
                * std::fmin(1.0, (noteLength - noteTime) * 80.0);
            const double pad = 0.12 * std::fmin(1.0, t * 8.0) * std::fmin(1.0, (secondsPerChord - t) * 8.0)
                * std::sin(2 * kPi * chords[c][0] / 2 * t);
            const double lead = 0.35 * envelope * std::sin(2 * kPi * note * t);
            const size_t at = (c * framesPerChord + i) * 2;
            // The lead leans left and the pad right, so the two channels differ.
            frames[at] = ToSample(lead * 0.9 + pad * 0.6);
            frames[at + 1] = ToSample(lead * 0.6 + pad * 0.9);
        }
    }
    return frames;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_sounds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<std::vector<double>> mainChords {
        { 261.63, 329.63, 392.00, 523.25 },
        { 220.00, 261.63, 329.63, 440.00 },
        { 174.61, 220.00, 261.63, 349.23 },
        { 196.00, 246.94, 293.66, 392.00 },
    };
    const std::vector<std::vector<double>> otherChords {
        { 293.66, 369.99, 440.00 },
        { 246.94, 293.66, 369.99 },
        { 196.00, 246.94, 293.66 },
    };
    bool ok = SoundWriter::WriteWav(folder + "/click.wav", Click(22050), 1, 22050);
    ok = SoundWriter::WriteOggVorbis(folder + "/chime.ogg", Chime(44100), 1, 44100) && ok;
    ok = SoundWriter::WriteOggVorbis(folder + "/music_main.ogg", Music(44100, mainChords, 2.0), 2, 44100) && ok;
    ok = SoundWriter::WriteOggVorbis(folder + "/music_other.ogg", Music(44100, otherChords, 1.5), 2, 44100) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_sample_sounds: could not write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
