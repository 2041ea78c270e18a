/*
 * Decodes sound in two ways: DecodeSample turns a whole WAV or Ogg Vorbis file in memory into mono
 * 16-bit frames, and VorbisStreamDecoder reads a Vorbis file from disk piece by piece with its
 * channels kept. DecodeSample chooses the decoder by the first four bytes; both paths end in
 * MixDown and report failure through the error text. WAV headers are checked before SDL sees the
 * data, while Vorbis data reaches the library through read, seek and tell callbacks over the
 * memory block. The stream decoder must be opened before Read or Seek yields anything.
 */
#include "platform/AudioDecoding.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace Qor2::Platform {
namespace {

// Samples longer than this are refused: effects are short, and a bad header
// must not make us allocate without bound.
constexpr uint64_t kMaxSampleFrames = 44100ull * 60 * 10;

// Averages the channels of each frame, with the division cutting towards zero: 100 and -51 give 49
// / 2 = 24. The sum is 32 bits wide because two loud 16-bit values already overflow 16 bits. The
// channel count must not be zero.
void MixDown(const int16_t* interleaved, size_t frameCount, int32_t channelCount, std::vector<int16_t>& out)
{
    out.resize(frameCount);
    for (size_t i = 0; i < frameCount; ++i) {
        int32_t sum = 0;
        for (int32_t c = 0; c < channelCount; ++c)
            sum += interleaved[i * static_cast<size_t>(channelCount) + static_cast<size_t>(c)];
        out[i] = static_cast<int16_t>(sum / channelCount);
    }
}

// Builds the value byte by byte, so it works on any host byte order and at unaligned addresses: 44
// AC 00 00 in hex gives 0xAC44, which is 44100. The casts come before the shifts because a byte
// would otherwise be promoted to a signed int.
uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
        | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// What the chunk headers of a RIFF WAVE file say, checked against the bytes
// that are really there.
struct WavLayout {
    bool hasData = false;
    uint32_t dataSize = 0;
    int32_t frequency = 0; // from the "fmt " chunk
};

// Walks the chunks up to "data". SDL allocates a chunk's declared size
// before it reads it, so a chunk that claims more bytes than the file holds
// is refused here, before anything is allocated.
bool ReadWavLayout(const uint8_t* data, size_t size, WavLayout& layout, std::string& error)
{
    if (size < 12 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "WAV data without a WAVE header";
        return false;
    }
    // Starts after the 12 bytes of RIFF tag, size and WAVE tag, and goes on only while a full
    // 8-byte chunk header is left. The subtraction below therefore cannot wrap.
    for (size_t at = 12; at + 8 <= size;) {
        const uint8_t* header = data + at;
        const uint64_t chunkSize = ReadLittleEndian32(header + 4);
        const size_t body = at + 8;
        if (chunkSize > size - body) {
            error = "WAV chunk declares more bytes than the file holds";
            return false;
        }
        // The sample rate is in bytes 4 to 7 of the chunk body, hence the minimum of 8. A "fmt "
        // chunk that comes after "data" is not reached and leaves the frequency at 0.
        if (std::memcmp(header, "fmt ", 4) == 0 && chunkSize >= 8)
            layout.frequency = static_cast<int32_t>(std::min<uint32_t>(ReadLittleEndian32(data + body + 4), INT32_MAX));
        if (std::memcmp(header, "data", 4) == 0) {
            layout.hasData = true;
            layout.dataSize = static_cast<uint32_t>(chunkSize);
            return true;
        }
        // Chunks are padded to an even size.
        at = body + static_cast<size_t>(chunkSize) + static_cast<size_t>(chunkSize & 1);
    }
    // Running out of chunks is no error here: hasData stays false and the caller leaves the
    // verdict to SDL.
    return true;
}

bool DecodeWav(const uint8_t* data, size_t size, AudioSample& sample, std::string& error)
{
    WavLayout layout;
    if (!ReadWavLayout(data, size, layout, error))
        return false;
    // An empty sample still needs a rate, so without a positive one the data goes on to SDL like
    // any other.
    if (layout.hasData && layout.dataSize == 0 && layout.frequency > 0) {
        // No sound at all is still a sound: it plays and ends at once.
        sample.frames.clear();
        sample.frequency = layout.frequency;
        return true;
    }
    // SDL_RWFromConstMem takes the size as an int, so a larger value would not survive the cast.
    if (size > static_cast<size_t>(INT32_MAX)) {
        error = "WAV data too large";
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the source itself, also when loading fails, so no path here
    // has to free it.
    if (!source || !SDL_LoadWAV_RW(source, 1, &wavFormat, &buffer, &length)) {
        error = std::string("WAV data not readable: ") + SDL_GetError();
        return false;
    }
    SDL_AudioCVT conversion;
    // Rate and channel count are the same on both sides: only the sample format is converted to 16
    // bits, and the channels are left for MixDown.
    if (SDL_BuildAudioCVT(&conversion, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
            wavFormat.channels, wavFormat.freq)
        < 0) {
        SDL_FreeWAV(buffer);
        error = std::string("WAV format not supported: ") + SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size, which
    // is the length times len_mult. 8-bit sound, for instance, at least doubles.
    std::vector<uint8_t> converted(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, conversion.len_mult)));
    if (length > 0)
        std::memcpy(converted.data(), buffer, length);
    // The sound has been copied, so SDL's buffer can go now and the later error returns have
    // nothing to free.
    SDL_FreeWAV(buffer);
    conversion.buf = converted.data();
    conversion.len = static_cast<int>(length);
    if (conversion.needed && SDL_ConvertAudio(&conversion) < 0) {
        error = std::string("WAV conversion failed: ") + SDL_GetError();
        return false;
    }
    // len_cvt is set only by a conversion; otherwise the original length counts. 8820 bytes of
    // stereo are 8820 / 4 = 2205 frames.
    const size_t bytes = conversion.needed ? static_cast<size_t>(conversion.len_cvt) : length;
    const size_t frameCount = bytes / (sizeof(int16_t) * wavFormat.channels);
    // The limit counts frames, not time: 26,460,000 frames last ten minutes at 44100 Hz but twenty
    // at 22050.
    if (frameCount > kMaxSampleFrames) {
        error = "WAV sample too long";
        return false;
    }
    MixDown(reinterpret_cast<const int16_t*>(converted.data()), frameCount, wavFormat.channels, sample.frames);
    sample.frequency = wavFormat.freq;
    return true;
}

// A read cursor over memory that the caller owns. The position stays between 0 and size, which
// ReadMemory relies on when it subtracts.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

size_t ReadMemory(void* out, size_t elementSize, size_t count, void* source)
{
    auto* reader = static_cast<MemoryReader*>(source);
    const size_t wanted = elementSize * count;
    const size_t available = reader->size - reader->position;
    // Near the end a request is cut to what is left; at the end it returns 0, which the library
    // takes as end of file.
    const size_t taken = std::min(wanted, available);
    std::memcpy(out, reader->data + reader->position, taken);
    reader->position += taken;
    return elementSize ? taken / elementSize : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* reader = static_cast<MemoryReader*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(reader->position);
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(reader->size);
    const int64_t target = base + offset;
    // The end itself is a valid target, since the library seeks there to learn the length. With
    // 100 bytes, SEEK_END and -20 lead to 80; a refused seek leaves the position unchanged.
    if (target < 0 || target > static_cast<int64_t>(reader->size))
        return -1;
    reader->position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source)
{
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

// Reads every frame of an open Vorbis file, interleaved.
bool ReadAllFrames(OggVorbis_File& file, std::vector<int16_t>& interleaved, int32_t& channelCount, int32_t& rate)
{
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1)
        return false;
    channelCount = info->channels;
    rate = static_cast<int32_t>(info->rate);
    char chunk[8192];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the host's byte order. The result is a byte count:
        // 4096 bytes of stereo are 2048 values, or 1024 frames.
        const long got = ov_read(&file, chunk, sizeof(chunk), SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == 0)
            return true;
        // A gap in the data (OV_HOLE) is negative too, so it fails the whole sample here, whereas
        // the stream decoder reads on past it.
        if (got < 0)
            return false;
        const size_t old = interleaved.size();
        interleaved.resize(old + static_cast<size_t>(got) / sizeof(int16_t));
        std::memcpy(interleaved.data() + old, chunk, static_cast<size_t>(got));
        // Checked after each chunk, so the buffer passes the limit by one chunk at most before
        // decoding stops.
        if (interleaved.size() / static_cast<size_t>(channelCount) > kMaxSampleFrames)
            return false;
    }
}

bool DecodeVorbis(const uint8_t* data, size_t size, AudioSample& sample, std::string& error)
{
    MemoryReader reader { data, size, 0 };
    // No close callback is given because the memory belongs to the caller.
    const ov_callbacks callbacks { ReadMemory, SeekMemory, nullptr, TellMemory };
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        error = "Ogg Vorbis data not readable";
        return false;
    }
    std::vector<int16_t> interleaved;
    int32_t channelCount = 0;
    int32_t rate = 0;
    const bool read = ReadAllFrames(file, interleaved, channelCount, rate);
    // Comes before the result is checked so that the decoder's memory is freed on failure as well.
    ov_clear(&file);
    if (!read) {
        error = "Ogg Vorbis data broken or too long";
        return false;
    }
    MixDown(interleaved.data(), interleaved.size() / static_cast<size_t>(channelCount), channelCount, sample.frames);
    sample.frequency = rate;
    return true;
}

} // namespace

bool DecodeSample(const uint8_t* data, size_t size, AudioSample& sample, std::string& error)
{
    // Four bytes are the least that the two tag comparisons below read.
    if (!data || size < 4) {
        error = "sound data empty";
        return false;
    }
    if (std::memcmp(data, "RIFF", 4) == 0)
        return DecodeWav(data, size, sample, error);
    if (std::memcmp(data, "OggS", 4) == 0)
        return DecodeVorbis(data, size, sample, error);
    error = "sound data neither WAV nor Ogg Vorbis";
    return false;
}

// The file structure holds nothing usable until an open succeeds, so the flag must be checked
// before any library call on it.
struct VorbisStreamDecoder::State {
    OggVorbis_File file;
    bool open = false;
};

VorbisStreamDecoder::VorbisStreamDecoder()
    : m_State(new State)
{
}

VorbisStreamDecoder::~VorbisStreamDecoder()
{
    Close();
}

bool VorbisStreamDecoder::Open(const std::string& path)
{
    Close();
    if (ov_fopen(path.c_str(), &m_State->file) != 0)
        return false;
    // Set before the checks below so that Close really clears the file when they fail.
    m_State->open = true;
    const vorbis_info* info = ov_info(&m_State->file, -1);
    // The total is negative when the file cannot be seeked, and such a file is refused.
    const ogg_int64_t total = ov_pcm_total(&m_State->file, -1);
    if (!info || info->channels < 1 || info->rate <= 0 || total < 0) {
        Close();
        return false;
    }
    m_ChannelCount = info->channels;
    m_Frequency = static_cast<int32_t>(info->rate);
    m_TotalFrames = static_cast<uint64_t>(total);
    return true;
}

void VorbisStreamDecoder::Close()
{
    if (m_State->open)
        ov_clear(&m_State->file);
    m_State->open = false;
}

bool VorbisStreamDecoder::IsOpen() const
{
    return m_State->open;
}

int32_t VorbisStreamDecoder::Read(int16_t* out, int32_t frameCount)
{
    if (!m_State->open || frameCount <= 0)
        return 0;
    const int32_t frameBytes = m_ChannelCount * static_cast<int32_t>(sizeof(int16_t));
    char* target = reinterpret_cast<char*>(out);
    // Counts in bytes, as ov_read does: 512 stereo frames are 512 * 4 = 2048. The caller's buffer
    // must hold frameCount times the channel count in samples.
    int32_t wanted = frameCount * frameBytes;
    int32_t done = 0;
    int section = 0;
    // One ov_read call often returns less than asked, so the loop goes on until the request is
    // filled, the file ends or an error occurs.
    while (done < wanted) {
        const long got
            = ov_read(&m_State->file, target + done, wanted - done, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == OV_HOLE)
            continue;
        if (got <= 0)
            break;
        // A chained file whose later part has another channel count is cut off there.
        const vorbis_info* info = ov_info(&m_State->file, section);
        if (!info || info->channels != m_ChannelCount)
            break;
        // Advanced only after the channel check, so data from a mismatched part may lie in the
        // buffer but is not counted in the result.
        done += static_cast<int32_t>(got);
    }
    return done / frameBytes;
}

bool VorbisStreamDecoder::Seek(uint64_t frame)
{
    // The position counts frames, not samples or bytes. A closed decoder and a failed seek both
    // give false.
    return m_State->open && ov_pcm_seek(&m_State->file, static_cast<ogg_int64_t>(frame)) == 0;
}

} // namespace Qor2::Platform
