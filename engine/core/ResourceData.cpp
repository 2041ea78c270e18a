/*
 * Loads a whole resource from a plain file or from the application's archive. The bytes are
 * collected in a local buffer and unscrambled there if the mode asks for it. Swapping them into
 * the caller's buffer is the last step, so a failure on the way leaves the caller's data as they
 * were.
 */
#include "engine/core/ResourceData.h"

#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/FileArchive.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/ScrambledFile.h"

#include <cstdio>

namespace Qor2 {

namespace {

bool LoadPlainFile(const std::string& path, MemoryBuffer& buffer)
{
    // A folder opens too, with a meaningless size.
    if (!FileExists(path))
        return false;
    FILE* file = OpenFile(path, "rb");
    if (!file)
        return false;
    MemoryBuffer data;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    // ftell gives -1 on failure, so this one test refuses both that and an empty file.
    ok = ok && size > 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        data.Allocate(size);
        // A short read would hand out a partly filled block as the file.
        ok = std::fread(data.GetData(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    }
    std::fclose(file);
    if (ok)
        buffer.Swap(data);
    return ok;
}

} // namespace

bool LoadResourceData(const std::string& path, MemoryBuffer& buffer, int32_t archiveMode)
{
    // Has to run before the flags are tested: it may replace archiveMode with the default mode.
    const std::string stored = MakeStoredFileName(archiveMode, NormalizePath(path));
    MemoryBuffer data;
    if (archiveMode & ARCHIVE_ZIP) {
        const auto archive = AppFileArchive();
        if (!archive) {
            DebugPrintf("No archive to load '%s' from.\n", stored.c_str());
            return false;
        }
        if (!archive->LoadEntry(stored, data) || data.GetSize() == 0)
            return false;
    } else if (!LoadPlainFile(stored, data)) {
        return false;
    }
    if (archiveMode & ARCHIVE_ENCRYPT_FILE)
        ScrambleBuffer(data.GetData(), data.GetSize());
    buffer.Swap(data);
    return true;
}

} // namespace Qor2
