#pragma once
#include "platform/AudioDecoding.h"
#include "platform/AudioMixer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One piece of music as the mixer plays it: decoded a chunk at a time, its
// sync points, and where it stands. Used by the mixer only, under its lock.
namespace Qor2::Platform {

class AudioStream {
public:
    // False when the file cannot be read as Ogg Vorbis.
    bool Open(const std::string& path, bool looped);
    void Close();
    bool IsOpen() const { return decoder.IsOpen(); }

    uint32_t FrameBytes() const { return static_cast<uint32_t>(decoder.GetChannelCount()) * sizeof(int16_t); }
    size_t ChannelCount() const { return static_cast<size_t>(decoder.GetChannelCount()); }

    // Makes the next frames readable at chunk (from chunkIndex 0 to
    // chunkFrames); at the end of looped music, from its start again. False
    // once the music has ended.
    bool Refill();
    // The next frame handed out will be this one.
    void Rewind(uint64_t frame);

    VorbisStreamDecoder decoder;
    std::vector<uint32_t> syncPoints;
    // Shared, so the mixing thread holds on to it without copying the call.
    std::shared_ptr<const AudioSyncCallback> callback;
    // Frames handed to the mixer since the start of the music.
    uint64_t position = 0;
    const int16_t* chunk = nullptr;
    size_t chunkFrames = 0;
    size_t chunkIndex = 0;
    int32_t channel = -1;

private:
    size_t Decode();
    void Keep(size_t frames);
    bool ServeKept();
    size_t KeptFrames() const { return m_Kept.size() / ChannelCount(); }

    bool m_Looped = false;
    std::vector<int16_t> m_Buffer;
    // Looped music short enough to hold (a few seconds, as background
    // loops are) is kept from its start as it decodes; once its first pass
    // is kept whole, later passes play from memory instead of decoding the
    // same frames again. Reserved when opened: the mixing thread never
    // allocates.
    std::vector<int16_t> m_Kept;
    bool m_WholeKept = false;
    // The frame the decoder reads next; unknown after a failed seek.
    uint64_t m_DecodedTo = 0;
};

} // namespace Qor2::Platform
