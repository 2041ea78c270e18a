#pragma once
#include <cstdio>
#include <string>

namespace Qor2::Platform {

// fopen with its mode text ("r", "wb", "a+", ...), except that a file it
// creates is readable and writable by the user only (0600). Null on failure.
FILE* OpenPrivateFile(const std::string& path, const char* mode);

} // namespace Qor2::Platform
