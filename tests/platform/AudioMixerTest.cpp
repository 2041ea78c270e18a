/*
 * Plays generated sounds through the mixer and compares the rendered 16-bit values with ones
 * worked out by hand or taken from a decoder. Samples are loaded by static calls, so one can be
 * played on several mixers, while streams are opened on the mixer that plays them. Playing either
 * gives a channel number, or -1 when refused, and the channel's volume, pan, pause and frequency
 * are set through it. Playback moves on by the frames each render asks for, so the tests know
 * exactly which source frame belongs at which output index.
 */
#include "platform/AudioMixer.h"

#include "platform/AudioDecoding.h"
#include "tests/support/TestEnvironment.h"
#include "tools/sample_sounds/SoundWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

using Qor2::Platform::AudioChannelState;
using Qor2::Platform::AudioMixer;
using Qor2::Platform::AudioSampleHandle;
using Qor2::Platform::AudioStreamHandle;
using Qor2::Platform::kAudioPanLeft;
using Qor2::Platform::kAudioPanRight;

// Used both as the mixers' output rate and as the rate of most sounds, so that one source frame
// makes one output frame. It is even, so half of it, 22050, gives a step of exactly half a source
// frame.
constexpr int32_t kRate = 44100;

// A ramp that never repeats a value, so every output frame shows which
// sample frame it came from.
std::vector<int16_t> Ramp(size_t count)
{
    // The values stay within 16 bits up to 3267 frames (100 + 3266 * 10 = 32760); one frame more
    // would overflow the cast. The longest ramp here has 3000 frames and ends at 30090.
    std::vector<int16_t> frames(count);
    for (size_t i = 0; i < count; ++i)
        frames[i] = static_cast<int16_t>(100 + i * 10);
    return frames;
}

// For stereo the frames are interleaved, left first, and the vector holds two values for each
// frame. A failed write is reported without ending the test, so callers that need the sample
// assert the handle themselves.
AudioSampleHandle WavSample(const std::vector<int16_t>& frames, int channels, int rate)
{
    const std::string path = TestSupport::MakeTempFolder("mixer") + "/sample.wav";
    EXPECT_TRUE(SoundWriter::WriteWav(path, frames, channels, rate));
    return AudioMixer::LoadSampleFile(path);
}

// The result holds two values for each frame: frame i has its left side at i * 2 and its right
// side at i * 2 + 1. Each call goes on where the previous one on the same mixer stopped.
std::vector<int16_t> Render(AudioMixer& mixer, int32_t frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

// At equal rates, full volume and centre pan, output frame i must be source frame i on both sides.
// The sample has 64 frames, so frame 70 lies past its end, and by then the channel has been given
// up: stopping it reports false.
TEST(AudioMixerTest, SampleAtFullVolumeComesOutUnchangedOnBothSides)
{
    AudioMixer mixer(kRate, 32);
    const AudioSampleHandle sample = WavSample(Ramp(64), 1, kRate);
    ASSERT_TRUE(sample);
    EXPECT_EQ(AudioMixer::GetSampleLength(sample), 64u);
    EXPECT_EQ(AudioMixer::GetSampleFrequency(sample), kRate);
    const int32_t channel = mixer.PlaySample(sample, false);
    ASSERT_GE(channel, 0);
    const std::vector<int16_t> out = Render(mixer, 80);
    for (size_t i = 0; i < 63; ++i) {
        EXPECT_EQ(out[i * 2], 100 + static_cast<int>(i) * 10) << "frame " << i;
        EXPECT_EQ(out[i * 2 + 1], 100 + static_cast<int>(i) * 10) << "frame " << i;
    }
    // Over: the rest is silence and the channel is free again.
    EXPECT_EQ(out[70 * 2], 0);
    EXPECT_FALSE(mixer.GetChannelState(channel).playing);
    EXPECT_FALSE(mixer.StopChannel(channel));
}

// Pan runs from 0 (left only) to 255 (right only), and at 128 both sides are at full level rather
// than at half. Volume and master each scale by value / 255, so 128 turns 16000 into about 8031;
// the tolerance of 2 leaves room for rounding.
TEST(AudioMixerTest, VolumePanAndEffectsMasterScaleTheOutput)
{
    struct Case {
        const char* what;
        int32_t volume;
        int32_t pan;
        int32_t master;
        float left;
        float right;
    };
    const Case cases[] = {
        { "centre, full", 255, 128, 255, 1.0f, 1.0f },
        { "full left", 255, 0, 255, 1.0f, 0.0f },
        { "full right", 255, 255, 255, 0.0f, 1.0f },
        { "half volume", 128, 128, 255, 128 / 255.0f, 128 / 255.0f },
        { "half master", 255, 128, 128, 128 / 255.0f, 128 / 255.0f },
        { "master off", 255, 128, 0, 0.0f, 0.0f },
    };
    const AudioSampleHandle sample = WavSample(std::vector<int16_t>(256, 16000), 1, kRate);
    for (const Case& c : cases) {
        // A new mixer for each case keeps the master volume and the channels of one case out of
        // the next.
        AudioMixer mixer(kRate, 4);
        mixer.SetEffectsMasterVolume(c.master);
        // Started paused, so that volume and pan are in place before the first frame is mixed.
        const int32_t channel = mixer.PlaySample(sample, true);
        mixer.SetChannelVolume(channel, c.volume);
        mixer.SetChannelPan(channel, c.pan);
        mixer.SetChannelPaused(channel, false);
        const std::vector<int16_t> out = Render(mixer, 16);
        // Indexes 8 and 9 are the left and right sides of frame 4; as the sample is constant, the
        // choice of frame does not matter.
        EXPECT_NEAR(out[8], 16000 * c.left, 2.0) << c.what;
        EXPECT_NEAR(out[9], 16000 * c.right, 2.0) << c.what;
    }
}

TEST(AudioMixerTest, PausedChannelIsSilentUntilResumed)
{
    AudioMixer mixer(kRate, 4);
    const AudioSampleHandle sample = WavSample(std::vector<int16_t>(256, 1000), 1, kRate);
    const int32_t channel = mixer.PlaySample(sample, true);
    EXPECT_EQ(Render(mixer, 8)[4], 0);
    mixer.SetChannelPaused(channel, false);
    EXPECT_EQ(Render(mixer, 8)[4], 1000);
}

TEST(AudioMixerTest, FrequencyResamplesAndSampleRateIsKept)
{
    AudioMixer mixer(kRate, 4);
    // A sample recorded at half the mixer's rate lasts twice as many frames.
    const AudioSampleHandle slow = WavSample(Ramp(32), 1, kRate / 2);
    const int32_t channel = mixer.PlaySample(slow, false);
    EXPECT_EQ(mixer.GetChannelState(channel).frequency, kRate / 2);
    // At half rate the 32 source frames last 64 output frames: frame 60 still sounds and frame 66
    // is silent. The render of 70 also finishes this channel, so it adds nothing to the second
    // half of the test.
    const std::vector<int16_t> out = Render(mixer, 70);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[2], 105); // half-way between the first two frames
    EXPECT_EQ(out[4], 110);
    EXPECT_NE(out[60 * 2], 0);
    EXPECT_EQ(out[66 * 2], 0);

    const AudioSampleHandle sample = WavSample(Ramp(64), 1, kRate);
    const int32_t fast = mixer.PlaySample(sample, false);
    // Doubling the frequency skips every other source frame: output frame 1 is source frame 2,
    // which is 120, and the 64 frames are over after 32, before the frame 35 checked below.
    ASSERT_TRUE(mixer.SetChannelFrequency(fast, kRate * 2));
    const std::vector<int16_t> doubled = Render(mixer, 40);
    EXPECT_EQ(doubled[2], 120);
    EXPECT_EQ(doubled[35 * 2], 0);
}

// Matching rates alone do not allow whole source frames to be copied, because the channel may
// stand between two of them. Such a copy would give 100 or 110 as the first value here instead of
// 105.
TEST(AudioMixerTest, AChannelBetweenTwoFramesKeepsInterpolatingAtTheOutputRate)
{
    AudioMixer mixer(kRate, 4);
    const AudioSampleHandle sample = WavSample(Ramp(64), 1, kRate);
    const int32_t channel = mixer.PlaySample(sample, false);
    // Half a source frame on, then one to one: every frame stays half-way.
    mixer.SetChannelFrequency(channel, kRate / 2);
    // This one frame is mixed at source position 0 and leaves the channel at position 0.5.
    EXPECT_EQ(Render(mixer, 1)[0], 100);
    mixer.SetChannelFrequency(channel, kRate);
    const std::vector<int16_t> out = Render(mixer, 20);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(out[i * 2], 105 + static_cast<int>(i) * 10) << "frame " << i;
}

TEST(AudioMixerTest, ARenderLongerThanTheMixBufferComesOutAsInOnePiece)
{
    // Ramp values stay within 16 bits; the half rate interpolates between
    // frames across the borders of the parts.
    const AudioSampleHandle sample = WavSample(Ramp(3000), 1, kRate / 2);
    AudioMixer whole(kRate, 4);
    AudioMixer small(kRate, 4);
    // With room for 7 frames, a render of 500 has to be done in 71 full parts and one of 3, and
    // the position must carry over from each part to the next.
    small.ReserveRenderFrames(7);
    ASSERT_GE(whole.PlaySample(sample, false), 0);
    ASSERT_GE(small.PlaySample(sample, false), 0);
    const std::vector<int16_t> expected = Render(whole, 500);
    EXPECT_EQ(Render(small, 500), expected);
    // Output frame 499 stands at source position 249.5: frame 249 is 2590, and half the step to
    // the next adds 5. This shows that the reference render itself is right, not merely equal to
    // the other one.
    EXPECT_EQ(expected[499 * 2], 100 + 249 * 10 + 5);
}

// The loop length is 16, so output frame 16 is source frame 0 again (100) and frame 33 is source
// frame 1 (110), with no gap between passes. A looped sample does not end by itself, so it holds
// its channel until stopped.
TEST(AudioMixerTest, LoopedSampleKeepsPlayingAndStopsOnRequest)
{
    AudioMixer mixer(kRate, 4);
    const AudioSampleHandle sample = WavSample(Ramp(16), 1, kRate);
    mixer.SetSampleLooped(sample, true);
    const int32_t channel = mixer.PlaySample(sample, false);
    const std::vector<int16_t> out = Render(mixer, 40);
    EXPECT_EQ(out[16 * 2], 100);
    EXPECT_EQ(out[33 * 2], 110);
    EXPECT_TRUE(mixer.GetChannelState(channel).playing);
    EXPECT_TRUE(mixer.StopChannel(channel));
    EXPECT_EQ(Render(mixer, 4)[0], 0);
}

// Both plays start paused and still take up a channel, so the third is refused with -1 on this
// mixer of two. Stopping one is enough to make room again.
TEST(AudioMixerTest, ChannelsRunOutAndOldHandlesStayRefused)
{
    AudioMixer mixer(kRate, 2);
    const AudioSampleHandle sample = WavSample(Ramp(16), 1, kRate);
    const int32_t first = mixer.PlaySample(sample, true);
    const int32_t second = mixer.PlaySample(sample, true);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_EQ(mixer.PlaySample(sample, true), -1);
    EXPECT_TRUE(mixer.StopChannel(first));
    const int32_t third = mixer.PlaySample(sample, true);
    ASSERT_GE(third, 0);
    // The slot of the first play is reused, but its old handle must not
    // reach the new play.
    EXPECT_NE(third, first);
    EXPECT_FALSE(mixer.SetChannelVolume(first, 10));
    EXPECT_FALSE(mixer.StopChannel(first));
    EXPECT_FALSE(mixer.StopChannel(-1));
    EXPECT_TRUE(mixer.GetChannelState(third).playing);
    // Freeing a sample also ends the plays that still use it, so no channel goes on reading freed
    // frames.
    mixer.FreeSample(sample);
    EXPECT_FALSE(mixer.GetChannelState(third).playing);
}

TEST(AudioMixerTest, StereoWavIsMixedDownAndBrokenDataRefused)
{
    // Four values in two channels are two frames, hence the length of 2. Each frame becomes the
    // mean of its sides, so the first is (1000 + 3000) / 2 = 2000.
    const AudioSampleHandle sample = WavSample({ 1000, 3000, -2000, 0 }, 2, kRate);
    ASSERT_TRUE(sample);
    EXPECT_EQ(AudioMixer::GetSampleLength(sample), 2u);
    AudioMixer mixer(kRate, 1);
    mixer.PlaySample(sample, false);
    const std::vector<int16_t> out = Render(mixer, 2);
    EXPECT_EQ(out[0], 2000);

    // A RIFF and WAVE signature without usable chunks, data with no known signature and a missing
    // file are each answered with an empty handle.
    const uint8_t garbage[] = "RIFF....WAVEjunk";
    EXPECT_FALSE(AudioMixer::LoadSample(garbage, sizeof(garbage)));
    const uint8_t notSound[] = "hello, world";
    EXPECT_FALSE(AudioMixer::LoadSample(notSound, sizeof(notSound)));
    EXPECT_FALSE(AudioMixer::LoadSampleFile("/no/such/file.wav"));
}

// The whole WAV file as bytes, for tests that damage its header before loading it from memory.
std::string WavBytes(const std::vector<int16_t>& frames)
{
    const std::string path = TestSupport::MakeTempFolder("wav-bytes") + "/sample.wav";
    EXPECT_TRUE(SoundWriter::WriteWav(path, frames, 1, kRate));
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

AudioSampleHandle SampleOf(const std::string& bytes)
{
    return AudioMixer::LoadSample(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// No frames is not an error: the sample loads, keeps its rate and gets a channel like any other.
// The first render then writes four silent frames, eight values, and ends the play.
TEST(AudioMixerTest, AnEmptyDataChunkIsASilentSampleThatEndsAtOnce)
{
    const AudioSampleHandle sample = SampleOf(WavBytes({}));
    ASSERT_TRUE(sample);
    EXPECT_EQ(AudioMixer::GetSampleLength(sample), 0u);
    EXPECT_EQ(AudioMixer::GetSampleFrequency(sample), kRate);
    AudioMixer mixer(kRate, 1);
    const int32_t channel = mixer.PlaySample(sample, false);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Render(mixer, 4), std::vector<int16_t>(8, 0));
    EXPECT_FALSE(mixer.GetChannelState(channel).playing);
}

TEST(AudioMixerTest, AChunkClaimingMoreThanTheFileHoldsIsRefused)
{
    std::string bytes = WavBytes(Ramp(8));
    const size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    // Eight mono frames are 16 bytes, so 17 is the smallest claim that is too large. The two huge
    // sizes would slip through a check that adds them to an offset in 32 bits and overflows.
    for (const uint32_t claimed : { 17u, 0x7FFFFFFFu, 0xFFFFFFFFu }) {
        // The chunk size follows the four letters of the tag as a little-endian 32-bit number,
        // lowest byte first.
        for (int i = 0; i < 4; ++i)
            bytes[data + 4 + static_cast<size_t>(i)] = static_cast<char>((claimed >> (8 * i)) & 0xFF);
        EXPECT_FALSE(SampleOf(bytes)) << claimed;
    }
    // The same for a chunk before the data.
    std::string format = WavBytes(Ramp(8));
    // Offset 7 from the tag is the highest byte of the chunk's size, so 0x40 there claims more
    // than a gigabyte.
    format[format.find("fmt ") + 7] = '\x40';
    EXPECT_FALSE(SampleOf(format));
}

// Vorbis is lossy, so only the length and the rate are compared with what was written, not the
// values.
TEST(AudioMixerTest, OggVorbisSampleDecodes)
{
    const std::string path = TestSupport::MakeTempFolder("mixer-ogg") + "/tone.ogg";
    std::vector<int16_t> tone(4410);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(12000 * std::sin(i * 0.05));
    ASSERT_TRUE(SoundWriter::WriteOggVorbis(path, tone, 1, kRate));
    const AudioSampleHandle sample = AudioMixer::LoadSampleFile(path);
    ASSERT_TRUE(sample);
    EXPECT_EQ(AudioMixer::GetSampleLength(sample), 4410u);
    EXPECT_EQ(AudioMixer::GetSampleFrequency(sample), kRate);
}

// Gives each test its own mixer and a short stereo Ogg Vorbis file. The two sides carry different
// tones, so swapped or mixed-up sides show. As the encoding changes the values, exact comparisons
// are made with DecodeStereo's result and not with the sines written here.
class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Path = TestSupport::MakeTempFolder("stream") + "/music.ogg";
        std::vector<int16_t> frames(kFrames * 2);
        for (size_t i = 0; i < kFrames; ++i) {
            frames[i * 2] = static_cast<int16_t>(8000 * std::sin(i * 0.03));
            frames[i * 2 + 1] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
        }
        ASSERT_TRUE(SoundWriter::WriteOggVorbis(m_Path, frames, 2, kRate));
    }

    static constexpr size_t kFrames = 20000;
    AudioMixer m_Mixer { kRate, 4 };
    std::string m_Path;
};

// Stream positions are in bytes of 16-bit stereo, 4 for each frame, unlike sync points, which
// count frames. After 1000 frames the position may be up to two frames further, because the mixer
// reads ahead. It stays readable and can be set while the stream is stopped; closing makes the
// handle useless, and playing it gives -1.
TEST_F(AudioStreamTest, PositionCountsPcmBytesAndSurvivesStop)
{
    const AudioStreamHandle stream = m_Mixer.OpenStream(m_Path, false);
    ASSERT_TRUE(stream);
    const int32_t channel = m_Mixer.PlayStream(stream);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(m_Mixer.PlayStream(stream), channel) << "a playing stream keeps its channel";
    const AudioChannelState state = m_Mixer.GetChannelState(channel);
    EXPECT_TRUE(state.isStream);
    EXPECT_TRUE(state.absoluteVolume);
    EXPECT_EQ(state.frequency, kRate);

    Render(m_Mixer, 1000);
    const uint32_t position = m_Mixer.GetStreamPosition(stream);
    EXPECT_GE(position, 1000u * 4);
    EXPECT_LE(position, 1002u * 4);
    EXPECT_TRUE(m_Mixer.StopStream(stream));
    EXPECT_FALSE(m_Mixer.GetChannelState(channel).playing);
    EXPECT_EQ(m_Mixer.GetStreamPosition(stream), position);
    EXPECT_TRUE(m_Mixer.SetStreamPosition(stream, 4000 * 4));
    EXPECT_EQ(m_Mixer.GetStreamPosition(stream), 4000u * 4);
    EXPECT_TRUE(m_Mixer.CloseStream(stream));
    EXPECT_FALSE(m_Mixer.IsStreamOpen(stream));
    EXPECT_EQ(m_Mixer.PlayStream(stream), -1);
    EXPECT_FALSE(m_Mixer.OpenStream(m_Path + ".missing", false));
}

TEST_F(AudioStreamTest, MusicVolumeIsNotScaledByTheEffectsMaster)
{
    const AudioStreamHandle stream = m_Mixer.OpenStream(m_Path, false);
    const int32_t channel = m_Mixer.PlayStream(stream);
    m_Mixer.SetEffectsMasterVolume(0);
    // Frame 300 of the right side is about 8000 * sin(15), or 5200, far from a zero crossing. In
    // the second render the same index is music frame 700, again well away from zero, so silence
    // there can only come from the channel's volume.
    std::vector<int16_t> out = Render(m_Mixer, 400);
    EXPECT_NE(out[300 * 2 + 1], 0);
    m_Mixer.SetChannelVolumeAbsolute(channel, 0);
    out = Render(m_Mixer, 400);
    EXPECT_EQ(out[300 * 2 + 1], 0);
}

// Points may be added in any order and are reported in the music's order. Valid offsets are 0 to
// kFrames - 1; one at the length itself would never be reached and is refused.
TEST_F(AudioStreamTest, SyncPointsInsideTheMusicFireOnceEachPass)
{
    const AudioStreamHandle stream = m_Mixer.OpenStream(m_Path, true);
    EXPECT_TRUE(m_Mixer.AddSyncPoint(stream, 5000));
    EXPECT_TRUE(m_Mixer.AddSyncPoint(stream, 0));
    EXPECT_FALSE(m_Mixer.AddSyncPoint(stream, kFrames));
    EXPECT_FALSE(m_Mixer.AddSyncPoint(stream, kFrames + 1000));
    std::vector<uint32_t> reached;
    m_Mixer.SetSyncCallback(stream, [&reached](uint32_t offset) { reached.push_back(offset); });
    m_Mixer.PlayStream(stream);
    Render(m_Mixer, 4000);
    EXPECT_EQ(reached, std::vector<uint32_t>({ 0 }));
    Render(m_Mixer, 2000);
    EXPECT_EQ(reached, std::vector<uint32_t>({ 0, 5000 }));
    // Looping starts the music, and its points, over.
    Render(m_Mixer, static_cast<int32_t>(kFrames));
    EXPECT_EQ(reached, std::vector<uint32_t>({ 0, 5000, 0, 5000 }));
    EXPECT_TRUE(m_Mixer.GetChannelState(m_Mixer.PlayStream(stream)).playing);
}

// Everything the music decodes to, interleaved, as the mixer reads it.
std::vector<int16_t> DecodeStereo(const std::string& path)
{
    Qor2::Platform::VorbisStreamDecoder decoder;
    EXPECT_TRUE(decoder.Open(path));
    EXPECT_EQ(decoder.GetChannelCount(), 2);
    std::vector<int16_t> pcm(static_cast<size_t>(decoder.GetTotalFrames()) * 2);
    // Read takes and returns frames while the vector counts values, hence the division and the
    // factor of 2. The outer resize cuts the buffer to what was really decoded.
    pcm.resize(static_cast<size_t>(decoder.Read(pcm.data(), static_cast<int32_t>(pcm.size() / 2))) * 2);
    return pcm;
}

TEST_F(AudioStreamTest, SourcesAtTheOutputRateComeOutFrameForFrameAcrossEveryBoundary)
{
    // Renders of odd sizes cut across the samples' ends and loops, the
    // stream's refills (every 2048 frames) and its sync points, twice where
    // the music loops.
    struct Case {
        const char* what;
        std::vector<int32_t> renders; // repeated until the end
        int32_t partFrames; // 0: the mixer's own
        bool loopMusic;
    };
    const Case cases[] = {
        { "one render", { 1 << 20 }, 0, false },
        { "odd renders", { 1, 2, 3, 37, 254, 1021, 2047 }, 0, true },
        { "odd renders in parts of 7 frames", { 5, 13, 1000, 611 }, 7, false },
    };
    const std::vector<int16_t> music = DecodeStereo(m_Path);
    ASSERT_EQ(music.size(), kFrames * 2);
    const std::vector<int16_t> loopFrames = Ramp(37);
    const std::vector<int16_t> onceFrames = Ramp(1500);
    const AudioSampleHandle loop = WavSample(loopFrames, 1, kRate);
    const AudioSampleHandle once = WavSample(onceFrames, 1, kRate);
    m_Mixer.SetSampleLooped(loop, true);
    // Offset 1000 stands twice and must be reported twice. The others lie at the very start, on
    // and around the 2048-frame refills, and on the last frame.
    const std::vector<uint32_t> points = { 1, 999, 1000, 1000, 2048, 2049, 4095, static_cast<uint32_t>(kFrames) - 1 };
    for (const Case& c : cases) {
        AudioMixer mixer(kRate, 4);
        if (c.partFrames > 0)
            mixer.ReserveRenderFrames(c.partFrames);
        const AudioStreamHandle stream = mixer.OpenStream(m_Path, c.loopMusic);
        for (uint32_t point : points)
            ASSERT_TRUE(mixer.AddSyncPoint(stream, point));
        size_t renderEnd = 0;
        std::vector<std::pair<uint32_t, size_t>> reached;
        mixer.SetSyncCallback(stream, [&](uint32_t offset) { reached.emplace_back(offset, renderEnd); });
        // The looped sample only on the left, the other one only on the
        // right, the music on both with the right at half.
        const int32_t musicChannel = mixer.PlayStream(stream);
        mixer.SetChannelPan(musicChannel, 64);
        const int32_t loopChannel = mixer.PlaySample(loop, false);
        mixer.SetChannelPan(loopChannel, kAudioPanLeft);
        const int32_t onceChannel = mixer.PlaySample(once, false);
        mixer.SetChannelPan(onceChannel, kAudioPanRight);

        // The extra 100 frames run past the end of the music, or into a third pass when it loops.
        // The loudest sums stay below 20000, so clipping plays no part in the comparison.
        const size_t total = (c.loopMusic ? 2 : 1) * kFrames + 100;
        std::vector<int16_t> out;
        std::vector<size_t> renderEnds;
        for (size_t r = 0; renderEnd < total; ++r) {
            const int32_t frames = std::min(c.renders[r % c.renders.size()], static_cast<int32_t>(total - renderEnd));
            // Advanced before the render because the sync callback runs inside it and notes this
            // value as the end of the render it was called from.
            renderEnd += static_cast<size_t>(frames);
            renderEnds.push_back(renderEnd);
            const std::vector<int16_t> part = Render(mixer, frames);
            out.insert(out.end(), part.begin(), part.end());
            // Each source stops with the render that mixes its last frame.
            EXPECT_TRUE(mixer.GetChannelState(loopChannel).playing) << c.what;
            EXPECT_EQ(mixer.GetChannelState(onceChannel).playing, renderEnd < onceFrames.size()) << c.what;
            EXPECT_EQ(mixer.GetChannelState(musicChannel).playing, c.loopMusic || renderEnd < kFrames) << c.what;
        }

        // Stops after five differences, so that one shifted frame does not flood the output with
        // thousands of failures.
        int mismatches = 0;
        for (size_t i = 0; i < total && mismatches < 5; ++i) {
            const bool musicPlays = c.loopMusic || i < kFrames;
            const int musicLeft = musicPlays ? music[i % kFrames * 2] : 0;
            const int musicRight = musicPlays ? music[i % kFrames * 2 + 1] : 0;
            const int onceValue = i < onceFrames.size() ? onceFrames[i] : 0;
            const int left = loopFrames[i % loopFrames.size()] + musicLeft;
            // The half is rounded toward zero, as the mixer's conversion does.
            const int right = static_cast<int>(onceValue + musicRight * 0.5);
            if (out[i * 2] != left || out[i * 2 + 1] != right) {
                ADD_FAILURE() << c.what << ", frame " << i << ": " << out[i * 2] << ", " << out[i * 2 + 1]
                              << " instead of " << left << ", " << right;
                ++mismatches;
            }
        }

        // The mixer reads two frames ahead of the one it mixes, so a sync
        // point is reported by the render that mixes the frame two before it.
        std::vector<std::pair<uint32_t, size_t>> expected;
        // Looped music runs for 40100 frames, so a third pass starts at 40000 and its point at
        // offset 1 is still reported; the later ones fall outside and are dropped by the check
        // against the total.
        for (size_t pass = 0; pass < (c.loopMusic ? 3u : 1u); ++pass) {
            for (uint32_t point : points) {
                // Taking the maximum first keeps the unsigned subtraction from wrapping for offset
                // 1, which counts as frame 0.
                const size_t mixed = std::max<size_t>(pass * kFrames + point, 2) - 2;
                if (mixed < total)
                    expected.emplace_back(point, *std::upper_bound(renderEnds.begin(), renderEnds.end(), mixed));
            }
        }
        EXPECT_EQ(reached, expected) << c.what;
    }
}

TEST_F(AudioStreamTest, LoopedMusicPlaysAsDecodedAcrossSeeksWhileItIsKeptAndAfter)
{
    // Looped music this short is kept as its first pass decodes and played
    // from memory afterwards. The first seek lands inside what is kept
    // already, so that keeping goes on from inside a decoded chunk; the
    // second lands in music kept whole, close to its loop.
    const std::vector<int16_t> music = DecodeStereo(m_Path);
    const AudioStreamHandle stream = m_Mixer.OpenStream(m_Path, true);
    m_Mixer.PlayStream(stream);
    std::vector<int16_t> out = Render(m_Mixer, 5000);
    // Reads the latest render through its reference to out, so out must be filled again before
    // each call. Frames past the end wrap to the start of the music, and values must match
    // exactly, with nothing left over from before a seek.
    const auto expectFrom = [&](size_t start, const char* what) {
        int mismatches = 0;
        for (size_t i = 0; i < out.size() / 2 && mismatches < 5; ++i) {
            const size_t frame = (start + i) % kFrames;
            if (out[i * 2] != music[frame * 2] || out[i * 2 + 1] != music[frame * 2 + 1]) {
                ADD_FAILURE() << what << ", frame " << i << " of the render";
                ++mismatches;
            }
        }
    };
    expectFrom(0, "first pass");
    ASSERT_TRUE(m_Mixer.SetStreamPosition(stream, 1000 * 4));
    // Three times the length from frame 1000 on crosses the loop three times and ends at frame
    // 1000 again, so it covers the decoding pass as well as the passes played from memory.
    out = Render(m_Mixer, static_cast<int32_t>(3 * kFrames));
    expectFrom(1000, "after the seek back, three passes on");
    ASSERT_TRUE(m_Mixer.StopStream(stream));
    // From 300 frames before the end, the render of 2000 plays those 300 and then 1700 from the
    // start.
    ASSERT_TRUE(m_Mixer.SetStreamPosition(stream, static_cast<uint32_t>(kFrames - 300) * 4));
    m_Mixer.PlayStream(stream);
    out = Render(m_Mixer, 2000);
    expectFrom(kFrames - 300, "across the loop of the kept music");
}

TEST_F(AudioStreamTest, MusicPlayedOnceFreesItsChannelAtTheEnd)
{
    const AudioStreamHandle stream = m_Mixer.OpenStream(m_Path, false);
    const int32_t channel = m_Mixer.PlayStream(stream);
    // The 100 frames beyond the music's length make sure that its end falls inside this render.
    Render(m_Mixer, static_cast<int32_t>(kFrames) + 100);
    EXPECT_FALSE(m_Mixer.GetChannelState(channel).playing);
}

} // namespace
