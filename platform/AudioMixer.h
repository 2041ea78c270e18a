#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The software mixer behind every sound of the game: short samples held in
// memory and music streamed from Ogg Vorbis files (AudioStream.h), played on
// a fixed set of channels and mixed into 16-bit stereo. The sound device
// (Audio.h) pulls its output on its own thread; tests call Render themselves.
namespace Qor2::Platform {

struct AudioSample;
class AudioStream;

using AudioSampleHandle = std::shared_ptr<AudioSample>;
using AudioStreamHandle = std::shared_ptr<AudioStream>;
// Called at each sync point a playing stream passes, on the thread that
// mixes; offset in frames from the start of the music.
using AudioSyncCallback = std::function<void(uint32_t offset)>;

constexpr int32_t kAudioFullVolume = 255;
constexpr int32_t kAudioPanLeft = 0;
constexpr int32_t kAudioPanCentre = 128;
constexpr int32_t kAudioPanRight = 255;

// What a channel does now; for tests and debugging.
struct AudioChannelState {
    bool playing = false;
    bool paused = false;
    bool isStream = false;
    int32_t volume = 0;
    // Streams are not scaled by the effects master volume.
    bool absoluteVolume = false;
    int32_t pan = kAudioPanCentre;
    int32_t frequency = 0;
};

class AudioMixer {
public:
    AudioMixer(int32_t outputRate, int32_t channelCount);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int32_t GetOutputRate() const { return m_OutputRate; }
    int32_t GetChannelCount() const;

    // Samples: WAV or Ogg Vorbis, held as 16-bit mono. Empty on failure.
    static AudioSampleHandle LoadSample(const uint8_t* data, size_t size);
    static AudioSampleHandle LoadSampleFile(const std::string& path);
    // Stops every channel that plays the sample.
    void FreeSample(const AudioSampleHandle& sample);
    static uint32_t GetSampleLength(const AudioSampleHandle& sample);
    static int32_t GetSampleFrequency(const AudioSampleHandle& sample);
    // Whether the next plays of the sample loop.
    void SetSampleLooped(const AudioSampleHandle& sample, bool looped);

    // A free channel plays the sample at full volume, centred, at its own
    // rate. The result is the channel's handle, -1 when none is free. A
    // handle stays tied to that one play: once the channel plays something
    // else, the old handle is refused.
    int32_t PlaySample(const AudioSampleHandle& sample, bool paused);
    // 0..255, scaled by the effects master volume.
    bool SetChannelVolume(int32_t channel, int32_t volume);
    // 0..255, not scaled.
    bool SetChannelVolumeAbsolute(int32_t channel, int32_t volume);
    // 0 left, 128 centre, 255 right; clamped.
    bool SetChannelPan(int32_t channel, int32_t pan);
    bool SetChannelFrequency(int32_t channel, int32_t frequency);
    bool SetChannelPaused(int32_t channel, bool paused);
    // True when the handle named a channel still playing.
    bool StopChannel(int32_t channel);
    AudioChannelState GetChannelState(int32_t channel) const;
    // 0..255, applied to every sample channel.
    void SetEffectsMasterVolume(int32_t volume);
    int32_t GetEffectsMasterVolume() const;

    // Music. Empty when the file cannot be opened as Ogg Vorbis.
    AudioStreamHandle OpenStream(const std::string& path, bool looped);
    // Refused (false) at or past the end of the music.
    bool AddSyncPoint(const AudioStreamHandle& stream, uint32_t frameOffset);
    void SetSyncCallback(const AudioStreamHandle& stream, AudioSyncCallback callback);
    // Positions are bytes of decoded 16-bit PCM, as the stream's channel
    // count makes them.
    bool SetStreamPosition(const AudioStreamHandle& stream, uint32_t bytePosition);
    uint32_t GetStreamPosition(const AudioStreamHandle& stream) const;
    // Starts the stream on a free channel from its position; a stream that
    // already plays keeps playing and answers its channel.
    int32_t PlayStream(const AudioStreamHandle& stream);
    // Frees its channel and keeps the position. False when closed.
    bool StopStream(const AudioStreamHandle& stream);
    bool CloseStream(const AudioStreamHandle& stream);
    bool IsStreamOpen(const AudioStreamHandle& stream) const;

    // Sizes the mix buffer for renders of up to frameCount frames, so that
    // Render allocates nothing on the device's thread; the device calls it
    // when it opens. Longer renders are mixed in parts.
    void ReserveRenderFrames(int32_t frameCount);
    // Mixes the next frames into interleaved stereo; sync callbacks run
    // afterwards on the calling thread, with the mixer unlocked. One thread
    // renders at a time.
    void Render(int16_t* out, int32_t frameCount);

private:
    struct Channel;

    Channel* FindChannel(int32_t handle);
    const Channel* FindChannel(int32_t handle) const;
    void RenderPart(int16_t* out, int32_t frameCount);
    int32_t StartChannel(Channel& channel, int32_t index);
    int32_t FindFreeChannel() const;
    void StopChannelLocked(Channel& channel);
    bool NextFrame(
        Channel& channel, float& left, float& right, std::vector<std::pair<AudioStreamHandle, uint32_t>>& syncs);
    static size_t DirectFrames(const Channel& channel);
    int32_t MixDirect(Channel& channel, size_t first, int32_t frameCount, float leftGain, float rightGain);

    const int32_t m_OutputRate;
    mutable std::mutex m_Mutex;
    std::vector<Channel> m_Channels;
    int32_t m_EffectsMasterVolume = kAudioFullVolume;
    // Kept between renders, so that mixing allocates nothing.
    std::vector<float> m_Mix;
    std::vector<std::pair<AudioStreamHandle, uint32_t>> m_Syncs;
    std::vector<std::pair<std::shared_ptr<const AudioSyncCallback>, uint32_t>> m_Callbacks;
};

} // namespace Qor2::Platform
