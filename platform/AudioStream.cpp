#include "platform/AudioStream.h"

#include <limits>

namespace Qor2::Platform {
namespace {

constexpr int32_t kStreamChunkFrames = 2048;
// 8 MB holds about 47 seconds of 44.1 kHz stereo; longer music streams.
constexpr uint64_t kKeptMusicBytes = 8u << 20;
constexpr uint64_t kUnknownFrame = std::numeric_limits<uint64_t>::max();

} // namespace

bool AudioStream::Open(const std::string& path, bool loop)
{
    if (!decoder.Open(path))
        return false;
    m_Looped = loop;
    // Sized here: the mixing thread only fills them.
    m_Buffer.resize(static_cast<size_t>(kStreamChunkFrames) * ChannelCount());
    if (m_Looped && decoder.GetTotalFrames() <= kKeptMusicBytes / FrameBytes())
        m_Kept.reserve(static_cast<size_t>(decoder.GetTotalFrames()) * ChannelCount());
    return true;
}

void AudioStream::Close()
{
    decoder.Close();
    chunk = nullptr;
    chunkFrames = 0;
    chunkIndex = 0;
    m_Kept = std::vector<int16_t>();
    m_WholeKept = false;
}

bool AudioStream::Refill()
{
    chunkIndex = 0;
    if (m_WholeKept)
        return ServeKept();
    chunk = m_Buffer.data();
    chunkFrames = Decode();
    if (chunkFrames > 0 || !m_Looped)
        return chunkFrames > 0;
    // The pass just ended with the music kept whole: it loops from memory.
    if (m_WholeKept)
        return ServeKept();
    if (!decoder.Seek(0))
        return false;
    m_DecodedTo = 0;
    position = 0;
    chunkFrames = Decode();
    return chunkFrames > 0;
}

void AudioStream::Rewind(uint64_t frame)
{
    if (!m_WholeKept)
        m_DecodedTo = decoder.Seek(frame) ? frame : kUnknownFrame;
    position = frame;
    chunkFrames = 0;
    chunkIndex = 0;
}

size_t AudioStream::Decode()
{
    const size_t frames = static_cast<size_t>(decoder.Read(m_Buffer.data(), kStreamChunkFrames));
    if (m_DecodedTo == kUnknownFrame)
        return frames;
    Keep(frames);
    m_DecodedTo += frames;
    // The end (or a fault the decoder stops at) reached with every frame
    // before it kept: that is the whole music, as every later pass would
    // decode it.
    if (frames == 0 && m_DecodedTo > 0 && m_DecodedTo == KeptFrames())
        m_WholeKept = true;
    return frames;
}

// Appends what the chunk just decoded adds to the kept run from the start.
void AudioStream::Keep(size_t frames)
{
    const uint64_t keptFrames = KeptFrames();
    if (m_DecodedTo > keptFrames || m_DecodedTo + frames <= keptFrames)
        return;
    const size_t count = ChannelCount();
    const size_t skip = static_cast<size_t>(keptFrames - m_DecodedTo);
    const size_t values = (frames - skip) * count;
    // More than the file said it holds (or nothing reserved): it streams.
    if (m_Kept.size() + values > m_Kept.capacity())
        return;
    const int16_t* from = m_Buffer.data() + skip * count;
    m_Kept.insert(m_Kept.end(), from, from + values);
}

// Only looped music is kept: at the end of what is kept it starts again.
bool AudioStream::ServeKept()
{
    const uint64_t keptFrames = KeptFrames();
    if (position >= keptFrames)
        position = 0;
    chunk = m_Kept.data() + static_cast<size_t>(position) * ChannelCount();
    chunkFrames = static_cast<size_t>(keptFrames - position);
    return chunkFrames > 0;
}

} // namespace Qor2::Platform
