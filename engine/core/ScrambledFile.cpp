#include "engine/core/ScrambledFile.h"

#include "engine/core/Random.h"

#include <array>
#include <utility>

int32_t g_DefaultArchiveMode = 0;

namespace Qor2 {
namespace {

// The pad is part of the file format: changing the seed makes every saved
// scrambled file unreadable.
constexpr uint32_t kPadSeedLow = 0x4E6F726C;
constexpr uint16_t kPadSeedHigh = 0x0061;

using PadTable = std::array<uint8_t, 256>;

// The key schedule of RC4 over the identity permutation; its output stage is
// not used.
PadTable BuildPadTable()
{
    uint8_t key[256];
    Rand(kPadSeedLow, kPadSeedHigh).FillBytes(key);
    PadTable table;
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + table[i] + key[i]);
        std::swap(table[i], table[j]);
    }
    return table;
}

// Built once; the loader thread may be the first to ask, and the
// initialisation of a local static is thread-safe.
const PadTable& GetPadTable()
{
    static const PadTable table = BuildPadTable();
    return table;
}

} // namespace

std::string MakeStoredFileName(int32_t& mode, const std::string& name)
{
    if (mode & ARCHIVE_DEFAULT)
        mode = g_DefaultArchiveMode;
    if (mode & ARCHIVE_ENCRYPT_FILE)
        return name + ".!";
    return name;
}

void ScrambleBuffer(uint8_t* bytes, int64_t length)
{
    if (!bytes || length <= 0)
        return;
    const PadTable& table = GetPadTable();
    for (int64_t n = 0; n < length; ++n)
        bytes[n] ^= table[static_cast<size_t>(n & 0xFF)] & 0x7F;
}

} // namespace Qor2
