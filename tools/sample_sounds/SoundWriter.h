#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes synthesised sound for the sample data and the tests: interleaved
// 16-bit frames as a WAV file or as an Ogg Vorbis file.
namespace SoundWriter {

bool WriteWav(const std::string& path, const std::vector<int16_t>& frames, int channels, int rate);
bool WriteOggVorbis(const std::string& path, const std::vector<int16_t>& frames, int channels, int rate);

} // namespace SoundWriter
