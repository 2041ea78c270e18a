#pragma once
#include <cstdint>

namespace Qor2 {

// Where and how a data file is stored. The bit 2 means "in the archive", the
// bit 4 "scrambled"; the bit 1 asks for the process-wide default.
enum eArchiveMode : int32_t {
    ARCHIVE_FILE = 0,
    ARCHIVE_DEFAULT = 1,
    ARCHIVE_ZIP = 2,
    ARCHIVE_ENCRYPT_FILE = 4,
    ARCHIVE_ENCRYPT_ZIP = 6,
};

} // namespace Qor2

// The mode that ARCHIVE_DEFAULT stands for; 0 at program start.
extern int32_t g_DefaultArchiveMode;
