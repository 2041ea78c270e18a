#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Turning sound files into 16-bit PCM for the mixer. Used inside the
// platform layer only.
namespace Qor2::Platform {

// A sound effect held whole in memory: mono, 16-bit, at its own rate.
struct AudioSample {
    std::vector<int16_t> frames;
    int32_t frequency = 0;
    bool looped = false;
};

// Decodes a WAV or an Ogg Vorbis file held in memory; several channels are
// mixed down to one. False, with a reason, when the data are neither.
bool DecodeSample(const uint8_t* data, size_t size, AudioSample& sample, std::string& error);

// Music read from an Ogg Vorbis file a piece at a time.
class VorbisStreamDecoder {
public:
    VorbisStreamDecoder();
    ~VorbisStreamDecoder();
    VorbisStreamDecoder(const VorbisStreamDecoder&) = delete;
    VorbisStreamDecoder& operator=(const VorbisStreamDecoder&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;

    // Interleaved frames into out (room for frameCount frames); the number
    // read, 0 at the end of the music or on a decoding error.
    int32_t Read(int16_t* out, int32_t frameCount);
    bool Seek(uint64_t frame);

    int32_t GetChannelCount() const { return m_ChannelCount; }
    int32_t GetFrequency() const { return m_Frequency; }
    uint64_t GetTotalFrames() const { return m_TotalFrames; }

private:
    struct State;
    std::unique_ptr<State> m_State;
    int32_t m_ChannelCount = 0;
    int32_t m_Frequency = 0;
    uint64_t m_TotalFrames = 0;
};

} // namespace Qor2::Platform
