// The sound styles: clicks, chimes, tones, noises, sweeps, seamless loops
// and music (an arpeggio over a chord sequence that loops seamlessly).
#include "tools/sample_sounds/SoundStyles.h"

#include <algorithm>
#include <cmath>

namespace SampleSounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Clamps before scaling, so a mix that is too loud flattens at full scale instead of wrapping to
// the opposite sign. The result stays within -32767 to 32767.
int16_t ToSample(double value)
{
    return static_cast<int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, value)) * 32767.0));
}

// Half a second at 22050 gives 11025 frames. The minimum of 1 keeps the buffer from being empty
// and the lengths derived from it above zero.
size_t FrameCount(const SoundEntry& entry, int rate)
{
    return std::max<size_t>(1, static_cast<size_t>(rate * entry.Number("length")));
}

// A repeatable noise in [-1, 1].
struct Noise {
    // The fixed start value gives each sound the same noise on every run, so remaking it does not
    // change its samples.
    uint32_t state = 12345;
    double Next()
    {
        // Relies on unsigned arithmetic wrapping at 32 bits.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so the lowest eight are dropped. The
        // remaining 24 bits span 0 to 16777215, which maps to -1 up to just below 1.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// The phase counts cycles, not radians; only its fraction matters, so 3.25 equals 0.25. A name
// other than square, triangle or saw gives a sine. The triangle starts at 1 and the saw at -1, so
// callers need a fade-in to avoid a click.
double Wave(const std::string& shape, double phase)
{
    const double cycle = phase - std::floor(phase);
    if (shape == "square")
        return cycle < 0.5 ? 0.7 : -0.7;
    if (shape == "triangle")
        return 4 * std::fabs(cycle - 0.5) - 1;
    if (shape == "saw")
        return 2 * cycle - 1;
    return std::sin(2 * kPi * cycle);
}

// A decaying tone with a short attack, and a burst of hiss: a button's click.
Synthesised Click(const SoundEntry& entry, int rate)
{
    Synthesised sound;
    sound.frames.resize(FrameCount(entry, rate));
    const double hz = entry.Number("hz");
    Noise noise;
    for (size_t i = 0; i < sound.frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The hiss dies much faster than the tone: after 0.01 s it is down to about 2 percent, the
        // tone to about 55 percent.
        const double hiss = noise.Next() * std::exp(-t * 400.0);
        sound.frames[i] = ToSample(0.6 * std::sin(2 * kPi * hz * t) * std::exp(-t * 60.0) + 0.3 * hiss);
    }
    return sound;
}

// Two bell partials: a dialog opening.
Synthesised Chime(const SoundEntry& entry, int rate)
{
    Synthesised sound;
    sound.frames.resize(FrameCount(entry, rate));
    const double hz = entry.Number("hz");
    for (size_t i = 0; i < sound.frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Reaches 1 after 1/200 s, that is 5 ms.
        const double attack = std::fmin(1.0, t * 200.0);
        sound.frames[i] = ToSample(attack * std::exp(-t * 8.0)
            * (0.45 * std::sin(2 * kPi * hz * t) + 0.25 * std::sin(2 * kPi * hz * 1.5 * t)));
    }
    return sound;
}

Synthesised Tone(const SoundEntry& entry, int rate)
{
    Synthesised sound;
    sound.frames.resize(FrameCount(entry, rate));
    const double hz = entry.Number("hz");
    const double decay = entry.Number("decay");
    const std::string shape = entry.Text("wave", "sine");
    // Taken from the frames really made, not from the option, so that the fade-out meets the last
    // frame even when the frame count was rounded down.
    const double length = static_cast<double>(sound.frames.size()) / rate;
    for (size_t i = 0; i < sound.frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A 5 ms fade-in, the decay and a 5 ms fade-out multiplied together. At the shortest
        // allowed length, 0.01 s, the two fades just meet.
        const double envelope = std::fmin(1.0, t * 200.0) * std::exp(-t * decay) * std::fmin(1.0, (length - t) * 200.0);
        sound.frames[i] = ToSample(0.5 * envelope * Wave(shape, hz * t));
    }
    return sound;
}

// Hiss through a simple low-pass: brighter lets more of the top through.
Synthesised NoiseBurst(const SoundEntry& entry, int rate)
{
    Synthesised sound;
    sound.frames.resize(FrameCount(entry, rate));
    const double decay = entry.Number("decay");
    // Brightness 1 gives a smoothing of 0 and leaves the noise unfiltered. The floor of 0.02
    // matters at brightness 0, where a smoothing of 1 would let no noise in and leave silence.
    const double smoothing = 1.0 - std::fmax(0.02, entry.Number("brightness"));
    Noise noise;
    double filtered = 0;
    const double length = static_cast<double>(sound.frames.size()) / rate;
    for (size_t i = 0; i < sound.frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Each value is a weighted mean of the previous output and new noise, so filtered must
        // carry over from frame to frame.
        filtered = filtered * smoothing + noise.Next() * (1 - smoothing);
        const double envelope = std::fmin(1.0, t * 300.0) * std::exp(-t * decay) * std::fmin(1.0, (length - t) * 300.0);
        // Filtering makes the noise quieter, so the gain rises as brightness falls: about 0.8 at
        // 1, 1.12 at 0.5 and 4.6 at 0. ToSample clamps what still overshoots.
        sound.frames[i] = ToSample(envelope * filtered * (0.8 / std::sqrt(1 - smoothing + 0.01)));
    }
    return sound;
}

// A tone gliding from hz to to: whooshes, pops and rising signals.
Synthesised Sweep(const SoundEntry& entry, int rate)
{
    Synthesised sound;
    sound.frames.resize(FrameCount(entry, rate));
    const double from = entry.Number("hz");
    const double to = entry.Number("to");
    const double length = static_cast<double>(sound.frames.size()) / rate;
    const std::string shape = entry.Text("wave", "sine");
    double phase = 0;
    for (size_t i = 0; i < sound.frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Adds up the cycles frame by frame, because multiplying a changing frequency by t would
        // glide too far: from 300 to 1200 Hz it would end at 2100 Hz.
        phase += (from + (to - from) * t / length) / rate;
        const double envelope = std::fmin(1.0, t * 200.0) * std::fmin(1.0, (length - t) * 40.0);
        sound.frames[i] = ToSample(0.5 * envelope * Wave(shape, phase));
    }
    return sound;
}

// Two quick notes, the second a fifth up: money, a reward.
Synthesised Coin(const SoundEntry& entry, int rate)
{
    Synthesised sound;
    sound.frames.resize(FrameCount(entry, rate));
    const double hz = entry.Number("hz");
    const double length = static_cast<double>(sound.frames.size()) / rate;
    // The first note lasts 0.08 s, or a third of a sound shorter than 0.24 s, so the second note
    // always has the larger share.
    const double split = std::fmin(0.08, length / 3);
    for (size_t i = 0; i < sound.frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double note = t < split ? hz : hz * 1.5;
        // Time since the current note began; it restarts at the split so that the second note gets
        // its own attack and decay.
        const double local = t < split ? t : t - split;
        const double envelope
            = std::fmin(1.0, local * 400.0) * std::exp(-local * 10.0) * std::fmin(1.0, (length - t) * 100.0);
        sound.frames[i] = ToSample(0.45 * envelope * Wave("square", note * t));
    }
    return sound;
}

// A sound that repeats without a seam: whole cycles of the tone and of the
// pulse fit its length, and the noise under it fades in and out with the
// pulse (eating, sizzling, humming machines).
Synthesised Loop(const SoundEntry& entry, int rate)
{
    Synthesised sound;
    sound.frames.resize(FrameCount(entry, rate));
    const double length = static_cast<double>(sound.frames.size()) / rate;
    // Rounds to whole cycles over the real length. At 180 Hz and length=0.33, 59.4 cycles become
    // 59 and the tone is played at about 178.8 Hz.
    const double hz = std::max(1.0, std::round(entry.Number("hz") * length)) / length;
    const double beats = std::max(1.0, std::round(entry.Number("beats")));
    const double grit = entry.Number("noise");
    Noise noise;
    for (size_t i = 0; i < sound.frames.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Runs from 0 up to 1 and back once per beat. With whole beats it is 0 at both ends of the
        // loop, which hides that the noise itself does not repeat.
        const double pulse = 0.5 - 0.5 * std::cos(2 * kPi * beats * t / length);
        sound.frames[i]
            = ToSample(pulse * (0.35 * (1 - grit) * std::sin(2 * kPi * hz * t) + 0.35 * grit * noise.Next()));
    }
    return sound;
}

// A soft arpeggio over the chords, stereo, meant to loop seamlessly: every
// note ends at 0 before the sequence starts over.
Synthesised Music(const SoundEntry& entry, int rate)
{
    std::vector<std::vector<double>> chords;
    for (const std::string& name : ArtLists::SplitList(entry.Text("chords", "C,Am,F,G"))) {
        // F is about 349 Hz and stays, while F# is about 370 Hz and drops to 185. The whole chord
        // moves together, so its intervals are kept.
        std::vector<double> notes = ChordNotes(name);
        // Roots above F sound better an octave down.
        if (!notes.empty() && notes[0] > 360)
            for (double& note : notes)
                note /= 2;
        chords.push_back(notes);
    }
    // The length covers the whole sequence: 8 s over four chords is 2 s each, and with notes=4
    // each note lasts 0.5 s.
    const double secondsPerChord = entry.Number("length") / chords.size();
    const size_t framesPerChord = static_cast<size_t>(rate * secondsPerChord);
    const double noteLength = secondsPerChord / entry.Number("notes");
    Synthesised sound;
    sound.channels = 2;
    sound.frames.resize(framesPerChord * chords.size() * 2);
    for (size_t c = 0; c < chords.size(); ++c) {
        for (size_t i = 0; i < framesPerChord; ++i) {
            // Time restarts with each chord, so the notes and the pad begin afresh at every chord
            // change.
            const double t = static_cast<double>(i) / rate;
            const size_t step = static_cast<size_t>(t / noteLength);
            const double noteTime = t - step * noteLength;
            // Wraps around when there are more notes than the chord has: notes=8 plays its four
            // notes twice.
            const double note = chords[c][step % chords[c].size()];
            const double envelope = std::fmin(1.0, noteTime * 80.0) * std::exp(-noteTime * 5.0)
                * std::fmin(1.0, (noteLength - noteTime) * 80.0);
            // The pad is the root an octave lower. It fades over 1/8 s at both ends of the chord,
            // so neither a chord change nor the loop's seam cuts it off.
            const double pad = 0.12 * std::fmin(1.0, t * 8.0) * std::fmin(1.0, (secondsPerChord - t) * 8.0)
                * std::sin(2 * kPi * chords[c][0] / 2 * t);
            const double lead = 0.35 * envelope * std::sin(2 * kPi * note * t);
            // Left and right samples alternate, so a frame's index is doubled.
            const size_t at = (c * framesPerChord + i) * 2;
            // The lead leans left and the pad right, so the two channels differ.
            sound.frames[at] = ToSample(lead * 0.9 + pad * 0.6);
            sound.frames[at + 1] = ToSample(lead * 0.6 + pad * 0.9);
        }
    }
    return sound;
}

} // namespace

// FindNumber returns pointers into this table, so it has to outlive its callers. Being static, it
// is built once and not changed afterwards.
const std::vector<NumberRule>& CommonSoundNumbers()
{
    static const std::vector<NumberRule> numbers = {
        { "length", 0.3, 0.01, 600, "seconds" },
        { "rate", 22050, 8000, 48000, "samples per second" },
        { "volume", 1, 0, 1, "the resource's volume" },
        { "pitch", 1, 0.1, 10, "the resource's playback speed" },
        { "panning", 0, -1, 1, "the resource's panning" },
    };
    return numbers;
}

// Entries keep pointers to these rows. A row's default is used without a range check, so it must
// itself lie within the row's limits. A style that leaves out length or rate takes the common
// rule.
const std::vector<SoundStyle>& AllSoundStyles()
{
    static const std::vector<SoundStyle> styles = {
        { "click", "a short click: a decaying tone with a burst of hiss",
            { { "hz", 1200, 20, 20000, "" }, { "length", 0.06, 0.01, 5, "" } }, false, Click },
        { "chime", "two bell partials (hz and 1.5 hz)",
            { { "hz", 880, 20, 20000, "" }, { "length", 0.4, 0.01, 10, "" } }, false, Chime },
        { "tone", "a tone of a wave shape (wave=sine|square|triangle|saw) that decays",
            { { "hz", 440, 20, 20000, "" }, { "decay", 6, 0, 1000, "fade per second" } }, false, Tone },
        { "noise", "a burst of filtered noise",
            { { "brightness", 0.5, 0, 1, "0 dull to 1 sharp" }, { "decay", 6, 0, 1000, "fade per second" } }, false,
            NoiseBurst },
        { "sweep", "a tone gliding from hz to to", { { "hz", 300, 20, 20000, "" }, { "to", 1200, 20, 20000, "" } },
            false, Sweep },
        { "coin", "two quick notes, the second a fifth up", { { "hz", 988, 20, 20000, "" } }, false, Coin },
        { "loop", "a seamless loop: a tone and noise pulsing beats times per length",
            { { "hz", 180, 20, 20000, "" }, { "beats", 4, 1, 100, "pulses per loop" },
                { "noise", 0.5, 0, 1, "share of noise" }, { "length", 1, 0.1, 60, "" } },
            false, Loop },
        { "music", "stereo music streamed from Ogg Vorbis: an arpeggio over chords=C,Am,F,G, looping seamlessly",
            { { "length", 8, 1, 600, "seconds" }, { "notes", 4, 1, 16, "notes per chord" },
                { "rate", 44100, 8000, 48000, "" } },
            true, Music },
    };
    return styles;
}

} // namespace SampleSounds
