#pragma once
#include "engine/core/ArchiveMode.h"

#include <cstdint>
#include <string>

// Scrambled files are stored under their name plus ".!", every byte combined
// with a fixed 256-byte pad. This hides text from a casual look and protects
// nothing: the pad is built into the program, so the content of such a file is
// untrusted input like any other.
namespace Qor2 {

// Resolves a default mode to g_DefaultArchiveMode (written back to the
// caller's mode), then gives the name followed by ".!" when the mode scrambles.
std::string MakeStoredFileName(int32_t& mode, const std::string& name);

// Scrambles or unscrambles in place (the same operation). Only the low seven
// bits of each byte change. A length of 0 or less changes nothing.
void ScrambleBuffer(uint8_t* bytes, int64_t length);

} // namespace Qor2
