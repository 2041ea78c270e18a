/*
 * Plays short samples and music streams on a fixed set of channels and mixes them into interleaved
 * 16-bit stereo. A play claims an inactive channel and hands out a handle, which the control calls
 * turn back into a channel through FindChannel. Render cuts a request into parts that fit the mix
 * buffer; for each part RenderPart pulls source frames through NextFrame, or in bulk through
 * MixDirect, sums them as floats and clamps the result to 16 bits. Channels and streams are shared
 * between the calling threads and the mixing thread under one mutex. The private helpers for
 * finding, starting, stopping and reading channels do not lock and expect their caller to hold it.
 */
#include "platform/AudioMixer.h"

#include "platform/AudioDecoding.h"
#include "platform/AudioStream.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <algorithm>
#include <array>

namespace Qor2::Platform {
namespace {

// A handle carries the channel index in its low 8 bits and the generation above them, which is why
// the constructor allows at most 256 channels.
constexpr int32_t kHandleIndexBits = 8;
constexpr int32_t kHandleIndexMask = (1 << kHandleIndexBits) - 1;
// 23 bits of generation and 8 of index leave the sign bit clear, so a real handle is never
// negative and -1 stays free to mean failure.
constexpr uint32_t kGenerationMask = 0x7FFFFF;
// Maps 16-bit values onto -1 up to just below 1. A power of two, so scaling down here and back up
// in RenderPart loses nothing: 16384 becomes 0.5 and then 16384 again.
constexpr float kSampleScale = 1.0f / 32768.0f;
// What a mixer mixes in one part until the device tells its own size.
constexpr int32_t kDefaultRenderFrames = 1024;
// Sync points passed within one render that fit without a new allocation.
constexpr size_t kReservedSyncs = 64;

int32_t ClampByte(int32_t value)
{
    return std::clamp(value, 0, 255);
}

// What the interpolating loop adds for a frame when the fraction is 0:
// a + (b - a) * 0 is a itself, as source frames are finite and never -0.
void MixFrame(float* mix, const std::array<float, 2>& frame, float leftGain, float rightGain)
{
    mix[0] += frame[0] * leftGain;
    mix[1] += frame[1] * rightGain;
}

} // namespace

// One voice. While it is active exactly one of sample and stream is set, and the reading code
// picks its branch by testing sample first. Only generation outlives a play; StartChannel resets
// the rest.
struct AudioMixer::Channel {
    bool active = false;
    bool paused = false;
    uint32_t generation = 0;
    AudioSampleHandle sample;
    bool looped = false;
    size_t sampleIndex = 0;
    AudioStreamHandle stream;
    int32_t volume = kAudioFullVolume;
    bool absoluteVolume = false;
    int32_t pan = kAudioPanCentre;
    int32_t frequency = 0;
    // Linear interpolation between the source frames a and b.
    bool primed = false;
    // Set when no frame was left to fill b. The channel still plays a, fading towards a silent b,
    // and stops when it would have to move past a.
    bool sourceEnded = false;
    double fraction = 0.0;
    std::array<float, 2> a {};
    std::array<float, 2> b {};
};

// A rate of 0 or less falls back to 44100, which also keeps the division in RenderPart away from
// zero. The channels are never resized afterwards, so references to them stay valid and their
// count can be read without the lock.
AudioMixer::AudioMixer(int32_t outputRate, int32_t channelCount)
    : m_OutputRate(outputRate > 0 ? outputRate : 44100)
    , m_Channels(static_cast<size_t>(std::clamp(channelCount, 1, kHandleIndexMask + 1)))
{
    ReserveRenderFrames(kDefaultRenderFrames);
}

// Two floats per frame, and at least one frame, since Render advances by the buffer's size and
// would not move on with an empty one. Render reads that size and RenderPart clears the buffer
// before locking, so this must not run during a render.
void AudioMixer::ReserveRenderFrames(int32_t frameCount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Mix.assign(static_cast<size_t>(std::max(frameCount, 1)) * 2, 0.0f);
    m_Syncs.reserve(kReservedSyncs);
    m_Callbacks.reserve(kReservedSyncs);
}

// Defined here because destroying the vector of channels needs the complete Channel type, which
// the header only declares.
AudioMixer::~AudioMixer() = default;

int32_t AudioMixer::GetChannelCount() const
{
    return static_cast<int32_t>(m_Channels.size());
}

// Needs no lock, as the mixer does not know the sample until it is played. A failed decode is
// logged and answered with an empty handle.
AudioSampleHandle AudioMixer::LoadSample(const uint8_t* data, size_t size)
{
    auto sample = std::make_shared<AudioSample>();
    std::string error;
    if (!DecodeSample(data, size, *sample, error)) {
        WriteLog("Sound not loaded: " + error + ".\n");
        return nullptr;
    }
    return sample;
}

AudioSampleHandle AudioMixer::LoadSampleFile(const std::string& path)
{
    std::string contents;
    if (!ReadWholeFile(path, contents))
        return nullptr;
    return LoadSample(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
}

// Only the channels' references are dropped here; the frames stay in memory until the last handle
// to the sample is gone.
void AudioMixer::FreeSample(const AudioSampleHandle& sample)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (Channel& channel : m_Channels) {
        if (channel.active && channel.sample == sample)
            StopChannelLocked(channel);
    }
}

uint32_t AudioMixer::GetSampleLength(const AudioSampleHandle& sample)
{
    return sample ? static_cast<uint32_t>(sample->frames.size()) : 0;
}

int32_t AudioMixer::GetSampleFrequency(const AudioSampleHandle& sample)
{
    return sample ? sample->frequency : 0;
}

// Locked because PlaySample reads the flag under the same mutex. It copies the flag into the
// channel, so plays already running keep the setting they started with.
void AudioMixer::SetSampleLooped(const AudioSampleHandle& sample, bool looped)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (sample)
        sample->looped = looped;
}

int32_t AudioMixer::FindFreeChannel() const
{
    for (size_t i = 0; i < m_Channels.size(); ++i) {
        if (!m_Channels[i].active)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Wipes what the last play left behind but carries its generation on, raised by one, so that
// handles to that play no longer match. Channel 3 gives 1 * 256 + 3 = 259 on its first play and
// 515 on its second, after which 259 is refused. Past the mask the generation wraps to 0.
int32_t AudioMixer::StartChannel(Channel& channel, int32_t index)
{
    const uint32_t generation = (channel.generation + 1) & kGenerationMask;
    channel = Channel();
    channel.generation = generation;
    channel.active = true;
    return static_cast<int32_t>(generation << kHandleIndexBits) | index;
}

int32_t AudioMixer::PlaySample(const AudioSampleHandle& sample, bool paused)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A null sample takes the same way out as a full mixer: index -1, with no channel touched.
    const int32_t index = sample ? FindFreeChannel() : -1;
    if (index < 0)
        return -1;
    Channel& channel = m_Channels[static_cast<size_t>(index)];
    const int32_t handle = StartChannel(channel, index);
    channel.sample = sample;
    channel.looped = sample->looped;
    channel.paused = paused;
    channel.frequency = sample->frequency;
    return handle;
}

AudioMixer::Channel* AudioMixer::FindChannel(int32_t handle)
{
    return const_cast<Channel*>(static_cast<const AudioMixer*>(this)->FindChannel(handle));
}

// Resolves a handle in steps: negative ones are refused first, then an index beyond the channels,
// then a channel that is idle or has moved on to another generation. The pointer is good only
// while the caller holds the lock.
const AudioMixer::Channel* AudioMixer::FindChannel(int32_t handle) const
{
    if (handle < 0)
        return nullptr;
    const size_t index = static_cast<size_t>(handle & kHandleIndexMask);
    const uint32_t generation = static_cast<uint32_t>(handle) >> kHandleIndexBits;
    if (index >= m_Channels.size())
        return nullptr;
    const Channel& channel = m_Channels[index];
    return channel.active && channel.generation == generation ? &channel : nullptr;
}

// This and SetChannelVolumeAbsolute write the same volume field and differ in the flag, so the
// later call decides whether the effects master volume applies. That holds for a stream's channel
// too: calling this one makes it follow the master.
bool AudioMixer::SetChannelVolume(int32_t handle, int32_t volume)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    channel->volume = ClampByte(volume);
    channel->absoluteVolume = false;
    return true;
}

bool AudioMixer::SetChannelVolumeAbsolute(int32_t handle, int32_t volume)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    channel->volume = ClampByte(volume);
    channel->absoluteVolume = true;
    return true;
}

bool AudioMixer::SetChannelPan(int32_t handle, int32_t pan)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    channel->pan = ClampByte(pan);
    return true;
}

bool AudioMixer::SetChannelFrequency(int32_t handle, int32_t frequency)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Channel* channel = FindChannel(handle);
    // A rate of 0 would give a step of 0 and the channel would never reach its end. RenderPart
    // works out the step once per part, so a new rate is heard from the next part on.
    if (!channel || frequency <= 0)
        return false;
    channel->frequency = frequency;
    return true;
}

bool AudioMixer::SetChannelPaused(int32_t handle, bool paused)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    channel->paused = paused;
    return true;
}

// The stream's link back to the channel is cut before the reference to it is dropped. The position
// of the stream is left alone, which StopStream relies on.
void AudioMixer::StopChannelLocked(Channel& channel)
{
    if (channel.stream)
        channel.stream->channel = -1;
    channel.active = false;
    channel.sample.reset();
    channel.stream.reset();
}

bool AudioMixer::StopChannel(int32_t handle)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    StopChannelLocked(*channel);
    return true;
}

AudioChannelState AudioMixer::GetChannelState(int32_t handle) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    AudioChannelState state;
    const Channel* channel = FindChannel(handle);
    if (!channel)
        return state;
    state.playing = true;
    state.paused = channel->paused;
    state.isStream = channel->stream != nullptr;
    state.volume = channel->volume;
    state.absoluteVolume = channel->absoluteVolume;
    state.pan = channel->pan;
    state.frequency = channel->frequency;
    return state;
}

void AudioMixer::SetEffectsMasterVolume(int32_t volume)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EffectsMasterVolume = ClampByte(volume);
}

int32_t AudioMixer::GetEffectsMasterVolume() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_EffectsMasterVolume;
}

AudioStreamHandle AudioMixer::OpenStream(const std::string& path, bool looped)
{
    auto stream = std::make_shared<AudioStream>();
    if (!stream->Open(path, looped))
        return nullptr;
    return stream;
}

// Points are kept in the order they are added and duplicates are not filtered, so a point added
// twice calls back twice.
bool AudioMixer::AddSyncPoint(const AudioStreamHandle& stream, uint32_t frameOffset)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!stream || !stream->IsOpen() || frameOffset >= stream->decoder.GetTotalFrames())
        return false;
    stream->syncPoints.push_back(frameOffset);
    return true;
}

void AudioMixer::SetSyncCallback(const AudioStreamHandle& stream, AudioSyncCallback callback)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Held through a shared pointer so that a render which has already collected the old callback
    // can still run it after it is replaced here. An empty function clears it.
    if (stream)
        stream->callback = callback ? std::make_shared<const AudioSyncCallback>(std::move(callback)) : nullptr;
}

bool AudioMixer::SetStreamPosition(const AudioStreamHandle& stream, uint32_t bytePosition)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!stream || !stream->IsOpen())
        return false;
    // Rounds down to a whole frame: with 4 bytes per stereo frame, byte 4003 means frame 1000.
    const uint64_t frame = bytePosition / stream->FrameBytes();
    if (frame > stream->decoder.GetTotalFrames())
        return false;
    stream->Rewind(frame);
    // The frames held for interpolation belong to the old place; unpriming makes the next render
    // fetch both anew from the new position.
    if (Channel* channel = FindChannel(stream->channel))
        channel->primed = false;
    return true;
}

uint32_t AudioMixer::GetStreamPosition(const AudioStreamHandle& stream) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!stream || !stream->IsOpen())
        return 0;
    // Position counts frames fetched, including the one held in b, so during play it runs slightly
    // ahead of what has been mixed.
    return static_cast<uint32_t>(stream->position * stream->FrameBytes());
}

int32_t AudioMixer::PlayStream(const AudioStreamHandle& stream)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!stream || !stream->IsOpen())
        return -1;
    // A stale handle left in the stream does no harm, because FindChannel checks its generation. A
    // paused stream still owns its channel and also answers here.
    if (FindChannel(stream->channel))
        return stream->channel;
    const int32_t index = FindFreeChannel();
    if (index < 0)
        return -1;
    Channel& channel = m_Channels[static_cast<size_t>(index)];
    const int32_t handle = StartChannel(channel, index);
    channel.stream = stream;
    channel.absoluteVolume = true;
    channel.frequency = stream->decoder.GetFrequency();
    stream->channel = handle;
    return handle;
}

bool AudioMixer::StopStream(const AudioStreamHandle& stream)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!stream || !stream->IsOpen())
        return false;
    if (Channel* channel = FindChannel(stream->channel)) {
        // The frames it had fetched ahead are given back to the stream.
        const uint64_t position = stream->position;
        StopChannelLocked(*channel);
        stream->Rewind(position);
    }
    stream->channel = -1;
    return true;
}

bool AudioMixer::CloseStream(const AudioStreamHandle& stream)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!stream || !stream->IsOpen())
        return false;
    // The channel goes first, so that no active channel is left pointing at a stream whose decoder
    // is closed.
    if (Channel* channel = FindChannel(stream->channel))
        StopChannelLocked(*channel);
    stream->Close();
    stream->channel = -1;
    return true;
}

bool AudioMixer::IsStreamOpen(const AudioStreamHandle& stream) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return stream && stream->IsOpen();
}

// Fetches one source frame as floats and moves the source on; false means the end. Samples loop
// here by resetting their index, while streams loop inside Refill, which also sets the position
// back. A mono source feeds both sides.
bool AudioMixer::NextFrame(
    Channel& channel, float& left, float& right, std::vector<std::pair<AudioStreamHandle, uint32_t>>& syncs)
{
    if (channel.sample) {
        const std::vector<int16_t>& frames = channel.sample->frames;
        if (channel.sampleIndex >= frames.size()) {
            if (!channel.looped || frames.empty())
                return false;
            channel.sampleIndex = 0;
        }
        left = right = frames[channel.sampleIndex++] * kSampleScale;
        return true;
    }
    AudioStream& stream = *channel.stream;
    if (stream.chunkIndex >= stream.chunkFrames && !stream.Refill())
        return false;
    const size_t count = stream.ChannelCount();
    const int16_t* frame = stream.chunk + stream.chunkIndex * count;
    left = frame[0] * kSampleScale;
    right = (count > 1 ? frame[1] : frame[0]) * kSampleScale;
    ++stream.chunkIndex;
    // Compared before the position moves on, so a point at frame 1000 is recorded when frame 1000
    // itself is fetched.
    for (uint32_t point : stream.syncPoints) {
        if (point == stream.position)
            syncs.emplace_back(channel.stream, point);
    }
    ++stream.position;
    return true;
}

// How many frames NextFrame would take straight from the sample's data or
// the stream's chunk, before an end, a loop, a refill or a sync point.
size_t AudioMixer::DirectFrames(const Channel& channel)
{
    if (channel.sample) {
        const size_t size = channel.sample->frames.size();
        return channel.sampleIndex < size ? size - channel.sampleIndex : 0;
    }
    const AudioStream& stream = *channel.stream;
    uint64_t frames = stream.chunkIndex < stream.chunkFrames ? stream.chunkFrames - stream.chunkIndex : 0;
    // Stops the run short of the nearest point still ahead: at position 1000 with a point at 1010,
    // 10 frames are direct. With the position on a point the answer is 0, which leaves that frame
    // to NextFrame, the one place that records it.
    for (uint32_t point : stream.syncPoints) {
        if (point >= stream.position)
            frames = std::min<uint64_t>(frames, point - stream.position);
    }
    return static_cast<size_t>(frames);
}

// A channel at the output rate mixes a and moves on one source frame per
// output frame. Mixes up to frameCount such frames from the mix frame first
// on, reading the source as NextFrame would but without its per-frame
// checks, and answers how many; NextFrame takes over at the boundaries.
int32_t AudioMixer::MixDirect(Channel& channel, size_t first, int32_t frameCount, float leftGain, float rightGain)
{
    // The run is bounded by the frames that can be read into b, not by those already held. With a
    // = 10, b = 20 and 30, 40 next, a run of 2 mixes 10 and 20 and leaves a = 30, b = 40, just as
    // the interpolating loop would.
    const size_t run = std::min(static_cast<size_t>(frameCount), DirectFrames(channel));
    float* mix = m_Mix.data() + first * 2;
    // Locals, which the stores into the mix cannot alias.
    std::array<float, 2> a = channel.a;
    std::array<float, 2> b = channel.b;
    if (channel.sample) {
        const int16_t* next = channel.sample->frames.data() + channel.sampleIndex;
        for (size_t i = 0; i < run; ++i) {
            MixFrame(mix + i * 2, a, leftGain, rightGain);
            a = b;
            b[0] = b[1] = next[i] * kSampleScale;
        }
        channel.sampleIndex += run;
    } else {
        AudioStream& stream = *channel.stream;
        const size_t count = stream.ChannelCount();
        const int16_t* next = stream.chunk + stream.chunkIndex * count;
        for (size_t i = 0; i < run; ++i, next += count) {
            MixFrame(mix + i * 2, a, leftGain, rightGain);
            a = b;
            b[0] = next[0] * kSampleScale;
            b[1] = (count > 1 ? next[1] : next[0]) * kSampleScale;
        }
        // Both counters move together, as in NextFrame; sync points and reported positions depend
        // on position, reading on chunkIndex.
        stream.chunkIndex += run;
        stream.position += run;
    }
    channel.a = a;
    channel.b = b;
    return static_cast<int32_t>(run);
}

void AudioMixer::Render(int16_t* out, int32_t frameCount)
{
    if (!out || frameCount <= 0)
        return;
    // With room for 1024 frames, a request for 2500 is mixed as 1024, 1024 and 452. Sync callbacks
    // run after each part, so what they change can already be heard in the next one.
    const int32_t partFrames = static_cast<int32_t>(m_Mix.size() / 2);
    for (int32_t done = 0; done < frameCount; done += partFrames)
        RenderPart(out + static_cast<size_t>(done) * 2, std::min(partFrames, frameCount - done));
}

void AudioMixer::RenderPart(int16_t* out, int32_t frameCount)
{
    const size_t sampleCount = static_cast<size_t>(frameCount) * 2;
    std::fill(m_Mix.begin(), m_Mix.begin() + static_cast<std::ptrdiff_t>(sampleCount), 0.0f);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Syncs.clear();
        for (Channel& channel : m_Channels) {
            if (!channel.active || channel.paused)
                continue;
            float gain = channel.volume / 255.0f;
            if (!channel.absoluteVolume)
                gain *= m_EffectsMasterVolume / 255.0f;
            // Panning only turns down the far side; at 128 both gains are full. Pan 64 leaves left
            // at 1 and halves right, and 255 silences left. The divisors differ because there are
            // 128 steps to the left of centre and 127 to the right.
            const float leftGain = gain * (channel.pan <= kAudioPanCentre ? 1.0f : (255 - channel.pan) / 127.0f);
            const float rightGain = gain * (channel.pan >= kAudioPanCentre ? 1.0f : channel.pan / 128.0f);
            // Source frames per output frame: a 22050 Hz source on a 44100 Hz output gives 0.5, so
            // each source frame spans two output frames.
            const double step = static_cast<double>(channel.frequency) / m_OutputRate;
            // Nearly every channel plays at the output rate, where the
            // fraction stays 0 once primed and interpolating changes nothing.
            const bool oneToOne = step == 1.0;
            for (int32_t i = 0; i < frameCount && channel.active; ++i) {
                if (oneToOne && channel.primed && channel.fraction == 0.0 && !channel.sourceEnded) {
                    // Adds the frames mixed in bulk to i, then falls through so that the general
                    // path mixes the next frame and meets the boundary. With 100 frames wanted and
                    // 40 direct, it fills 0 to 39 and the code below does frame 40. A run of 0
                    // simply leaves the current frame to that code.
                    i += MixDirect(channel, static_cast<size_t>(i), frameCount - i, leftGain, rightGain);
                    if (i == frameCount)
                        break;
                }
                // Priming needs two frames. If there is no first one the source is empty or
                // finished and the channel stops without a sound; if only the second is missing,
                // the single frame is still played.
                if (!channel.primed) {
                    if (!NextFrame(channel, channel.a[0], channel.a[1], m_Syncs)) {
                        StopChannelLocked(channel);
                        break;
                    }
                    channel.sourceEnded = !NextFrame(channel, channel.b[0], channel.b[1], m_Syncs);
                    if (channel.sourceEnded)
                        channel.b = {};
                    channel.fraction = 0.0;
                    channel.primed = true;
                }
                const float f = static_cast<float>(channel.fraction);
                m_Mix[static_cast<size_t>(i) * 2] += (channel.a[0] + (channel.b[0] - channel.a[0]) * f) * leftGain;
                m_Mix[static_cast<size_t>(i) * 2 + 1] += (channel.a[1] + (channel.b[1] - channel.a[1]) * f) * rightGain;
                channel.fraction += step;
                // A step above 1 may cross several source frames for one output frame, and they
                // are all fetched, not skipped, so that sync points among them are recorded.
                while (channel.fraction >= 1.0 && channel.active) {
                    channel.fraction -= 1.0;
                    if (channel.sourceEnded) {
                        StopChannelLocked(channel);
                        break;
                    }
                    channel.a = channel.b;
                    channel.sourceEnded = !NextFrame(channel, channel.b[0], channel.b[1], m_Syncs);
                    if (channel.sourceEnded)
                        channel.b = {};
                }
            }
        }
        // Callbacks are copied out under the lock and called after it is released, so they may
        // call the mixer's control methods; the mutex is not recursive and would not allow that
        // while held.
        m_Callbacks.clear();
        for (const auto& sync : m_Syncs) {
            if (sync.first->callback)
                m_Callbacks.emplace_back(sync.first->callback, sync.second);
        }
        // The streams go back to their owners' hands only.
        m_Syncs.clear();
    }
    // Several loud channels can add up beyond the 16-bit range; clamping holds them at the limits,
    // where a plain conversion could not represent them.
    for (size_t i = 0; i < sampleCount; ++i)
        out[i] = static_cast<int16_t>(std::clamp(m_Mix[i] * 32768.0f, -32768.0f, 32767.0f));
    // Only this thread renders; the list stays as it is while the calls run
    // without the lock.
    for (const auto& callback : m_Callbacks)
        (*callback.first)(callback.second);
    m_Callbacks.clear();
}

} // namespace Qor2::Platform
