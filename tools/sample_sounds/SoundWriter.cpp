/*
 * Writes interleaved 16-bit samples to disk, either as a plain WAV file or encoded as Ogg Vorbis
 * through libvorbis and libogg. Both writers replace an existing file and return false if it
 * cannot be opened. The file handle closes itself on every return, whereas the encoder's states
 * have to be cleared by hand.
 */
#include "tools/sample_sounds/SoundWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace SoundWriter {
namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// Writes the lowest byte first whatever the machine's own order: 22050 in four bytes is 22 56 00
// 00 in hexadecimal.
void PutLittle(FILE* file, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

// A page counts as written only when both its header and its body went out in full.
bool WritePage(FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file)
        == static_cast<size_t>(page.header_len)
        && std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) == static_cast<size_t>(page.body_len);
}

} // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& frames, int channels, int rate)
{
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    const uint32_t dataBytes = static_cast<uint32_t>(frames.size() * sizeof(int16_t));
    std::fputs("RIFF", file.get());
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    PutLittle(file.get(), 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", file.get());
    PutLittle(file.get(), 16, 4);
    // Format 1 is uncompressed PCM.
    PutLittle(file.get(), 1, 2);
    PutLittle(file.get(), static_cast<uint32_t>(channels), 2);
    PutLittle(file.get(), static_cast<uint32_t>(rate), 4);
    // Bytes per second: 44100 for mono at 22050.
    PutLittle(file.get(), static_cast<uint32_t>(rate * channels * 2), 4);
    PutLittle(file.get(), static_cast<uint32_t>(channels * 2), 2);
    PutLittle(file.get(), 16, 2);
    std::fputs("data", file.get());
    PutLittle(file.get(), dataBytes, 4);
    for (int16_t sample : frames)
        PutLittle(file.get(), static_cast<uint16_t>(sample), 2);
    return std::ferror(file.get()) == 0;
}

bool WriteOggVorbis(const std::string& path, const std::vector<int16_t>& frames, int channels, int rate)
{
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable bitrate at quality 0.4. The encoder refuses channel and rate combinations it has no
    // mode for.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial keeps the written files the same from build to build.
    ogg_stream_init(&stream, 0x51a7);

    bool ok = true;
    ogg_packet header, commentHeader, codeHeader;
    // A decoder needs these three packets before any audio. Flushing them below makes the audio
    // start on a fresh page, as Ogg Vorbis requires.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        ok = ok && WritePage(file.get(), page);

    const size_t frameCount = frames.size() / static_cast<size_t>(channels);
    constexpr size_t kChunk = 1024;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // Becomes 0 once all frames are handed over: 2500 frames go in as 1024, 1024, 452 and then
        // 0.
        const size_t count = std::min(kChunk, frameCount - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c)
                    buffer[c][i]
                        = frames[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
            }
        }
        // A count of 0 tells the encoder that the sound has ended, so the last, empty pass is
        // needed to get the final blocks out.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        done += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    // After a failed write ok stays false and nothing more is written, but
                    // encoding runs on so that the clean-up below is reached.
                    ok = ok && WritePage(file.get(), page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        if (count == 0 && !ended) {
            // Everything is written; flush what the stream still holds.
            while (ogg_stream_flush(&stream, &page) != 0)
                ok = ok && WritePage(file.get(), page);
            ended = true;
        }
    }
    // Cleared in reverse order of set-up, since the block depends on the dsp state and that on the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

} // namespace SoundWriter
