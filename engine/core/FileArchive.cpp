/*
 * Reads entries of a zip archive through minizip, one archive and one entry at a time. A lookup
 * opens the archive on demand, makes an entry current and fills m_EntryInfo; the entry must then
 * be opened before Read or ReadAll, and closing it checks its CRC. LoadEntry runs that whole
 * sequence under one lock. The mutex is recursive because the locking methods call each other. An
 * entry that fails to open, read or close closes the whole archive, and the next LocateEntry or
 * FirstEntry opens it again.
 */
#include "engine/core/FileArchive.h"

#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <limits>

namespace Qor2 {

namespace {

// minizip's case rule: 2 compares names without regard to ASCII case (its
// default is case-sensitive on this platform).
constexpr int kCaseInsensitive = 2;

// No data file comes near this; an entry claiming more is refused rather than
// allocated, so a damaged or hostile archive cannot exhaust memory.
constexpr uint64_t kMaxEntrySize = 256u * 1024u * 1024u;

unzFile Zip(void* handle)
{
    return static_cast<unzFile>(handle);
}

} // namespace

// Has no effect while AppFileArchive() yields no archive.
void SetDefaultArchiveMode(int32_t archiveMode)
{
    if (AppFileArchive())
        g_DefaultArchiveMode = archiveMode;
}

// The match is exact and case-sensitive; any other word, an empty one included, means plain files.
int32_t ArchiveModeFromWord(const std::string& word)
{
    if (word == "zip")
        return ARCHIVE_ZIP;
    if (word == "encryptfile")
        return ARCHIVE_ENCRYPT_FILE;
    if (word == "encryptzip")
        return ARCHIVE_ENCRYPT_ZIP;
    return ARCHIVE_FILE;
}

FileArchive::FileArchive(int32_t archiveMode, const std::string& fileName)
    : m_FileName(fileName)
    , m_ArchiveMode(archiveMode)
{
    // An empty name falls back to "data.dat" when that file exists. The zip bit is added to the
    // mode and the others are kept, so 0 becomes 2 and 4 becomes 6. The archive itself is opened
    // later, by the first lookup.
    if (m_FileName.empty() && FileExists("data.dat")) {
        m_FileName = "data.dat";
        m_ArchiveMode |= ARCHIVE_ZIP;
    }
    SetDefaultArchiveMode(m_ArchiveMode);
}

FileArchive::~FileArchive()
{
    Close();
    SetDefaultArchiveMode(ARCHIVE_FILE);
}

void FileArchive::AddArchive(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    m_ArchiveNames.PushBack(name);
}

// Closes first, so that the old file's handle is not used under the new name. The new archive is
// opened by the next lookup.
void FileArchive::SetArchive(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    Close();
    m_FileName = name;
}

// Returns a copy made under the lock, which a later SetArchive does not change.
std::string FileArchive::GetArchiveName() const
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    return m_FileName;
}

// With an empty name the archive counts as open but has no handle and logs nothing. Code that uses
// minizip therefore has to test m_Zip, not m_Open.
void FileArchive::Open()
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (m_Open)
        return;
    m_Zip = m_FileName.empty() ? nullptr : unzOpen64(m_FileName.c_str());
    if (!m_Zip && !m_FileName.empty())
        DebugPrintf("The archive '%s' could not be opened.\n", m_FileName.c_str());
    // Marked open even on failure: a missing archive is not retried on every
    // lookup, only after Close.
    m_Open = true;
}

void FileArchive::Close()
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_Open)
        return;
    if (m_Zip) {
        if (m_EntryOpen)
            unzCloseCurrentFile(Zip(m_Zip));
        unzClose(Zip(m_Zip));
    }
    m_Zip = nullptr;
    m_Open = false;
    m_EntryOpen = false;
}

bool FileArchive::FirstEntry()
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    Open();
    return m_Zip && unzGoToFirstFile(Zip(m_Zip)) == UNZ_OK && ReadEntryInfo();
}

// Does not open the archive, so a walk must begin with FirstEntry, and must begin again after
// Close. False also marks the end of the entries.
bool FileArchive::NextEntry()
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    return m_Zip && unzGoToNextFile(Zip(m_Zip)) == UNZ_OK && ReadEntryInfo();
}

// On a miss m_EntryInfo still describes the entry read before, so callers must check the result
// before using it.
bool FileArchive::LocateEntry(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    const std::string normalized = NormalizePath(name);
    Open();
    return m_Zip && unzLocateFile(Zip(m_Zip), normalized.c_str(), kCaseInsensitive) == UNZ_OK && ReadEntryInfo();
}

bool FileArchive::OpenEntry(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    // Opening whatever entry happened to be current would hand out another
    // file's bytes under this name.
    if (!LocateEntry(name))
        return false;
    return OpenCurrentEntry();
}

bool FileArchive::OpenCurrentEntry()
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    CloseCurrentEntry();
    // Tested after CloseCurrentEntry, because a CRC error there closes the whole archive and
    // clears the handle.
    if (!m_Zip)
        return false;
    if (unzOpenCurrentFile(Zip(m_Zip)) != UNZ_OK) {
        Close();
        return false;
    }
    m_EntryOpen = true;
    return true;
}

bool FileArchive::ReadEntryInfo()
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_Zip)
        return false;
    unz_file_info64 info {};
    // The buffer is zeroed and minizip is given one byte less than its size, so the name is
    // terminated even when it is cut at 255 characters.
    char name[256] = {};
    if (unzGetCurrentFileInfo64(Zip(m_Zip), &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Values too large for 32 bits stick at the maximum instead of wrapping. A size of 4294967297
    // would wrap to 1 and look harmless; clamped, it stays above kMaxEntrySize and ReadAll refuses
    // it.
    const auto clamp32 = [](uint64_t value) {
        return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
    };
    m_EntryInfo.versionMadeBy = clamp32(info.version);
    m_EntryInfo.versionNeeded = clamp32(info.version_needed);
    m_EntryInfo.flags = clamp32(info.flag);
    m_EntryInfo.compressionMethod = clamp32(info.compression_method);
    m_EntryInfo.dosDate = clamp32(info.dosDate);
    m_EntryInfo.crc = clamp32(info.crc);
    m_EntryInfo.compressedSize = clamp32(info.compressed_size);
    m_EntryInfo.uncompressedSize = clamp32(info.uncompressed_size);
    m_EntryInfo.internalAttributes = clamp32(info.internal_fa);
    m_EntryInfo.externalAttributes = clamp32(info.external_fa);
    m_EntryInfo.name = name;
    // These two are not requested from minizip, so they are emptied to keep nothing from the
    // previous entry.
    m_EntryInfo.extraField.clear();
    m_EntryInfo.comment.clear();
    return true;
}

// Closing when no entry is open counts as success.
bool FileArchive::CloseCurrentEntry()
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_EntryOpen)
        return true;
    // Cleared first, so that the Close below does not close the same entry a second time.
    m_EntryOpen = false;
    if (unzCloseCurrentFile(Zip(m_Zip)) != UNZ_OK) {
        DebugPrintf("The archive entry '%s' is damaged.\n", m_EntryInfo.name.c_str());
        Close();
        return false;
    }
    return true;
}

const FileArchiveEntryInfo& FileArchive::GetEntryInfo() const
{
    return m_EntryInfo;
}

// Returns 0 to 255 for a byte and a negative value at the end or on an error. The unsigned type
// keeps a byte of 255 distinct from -1.
int32_t FileArchive::ReadByte()
{
    unsigned char byte = 0;
    const int64_t read = Read(&byte, 1);
    if (read < 0)
        return static_cast<int32_t>(read);
    return read == 1 ? byte : -1;
}

// Returns fewer bytes than asked only when the entry ends, and 0 once it has ended.
int64_t FileArchive::Read(void* buffer, int64_t count)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_EntryOpen || count < 0)
        return -1;
    auto* bytes = static_cast<unsigned char*>(buffer);
    int64_t total = 0;
    // unzReadCurrentFile takes an unsigned count, so large reads go in pieces.
    while (total < count) {
        // A piece is at most 1 GiB, which also fits the signed int that minizip returns; a 3 GiB
        // read takes at least three calls.
        const auto piece = static_cast<unsigned>(std::min<int64_t>(count - total, 1 << 30));
        const int read = unzReadCurrentFile(Zip(m_Zip), bytes + total, piece);
        if (read < 0) {
            Close();
            return read;
        }
        if (read == 0)
            break;
        total += read;
    }
    return total;
}

// Expects a freshly opened entry: if part of it has been read already, the rest falls short of the
// full size and the result is -1. The caller's buffer changes only on success.
int64_t FileArchive::ReadAll(MemoryBuffer& buffer)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_EntryOpen)
        return -1;
    const uint64_t size = m_EntryInfo.uncompressedSize;
    if (size > kMaxEntrySize) {
        DebugPrintf("The archive entry '%s' is too large to load.\n", m_EntryInfo.name.c_str());
        return -1;
    }
    MemoryBuffer data;
    data.Allocate(static_cast<int64_t>(size));
    const int64_t read = Read(data.GetData(), static_cast<int64_t>(size));
    if (read < 0)
        return read;
    if (read != static_cast<int64_t>(size)) {
        DebugPrintf("The archive entry '%s' is shorter than it claims.\n", m_EntryInfo.name.c_str());
        return -1;
    }
    buffer.Swap(data);
    return read;
}

bool FileArchive::AtEnd() const
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    // With no open entry this is true, so a loop that reads until the end stops after an error
    // too.
    return !m_EntryOpen || unzeof(Zip(m_Zip)) == 1;
}

// Also true after a failed open, until Close, so it does not prove that there is an archive to
// read.
bool FileArchive::IsOpen() const
{
    return m_Open;
}

bool FileArchive::IsEntryOpen() const
{
    return m_EntryOpen;
}

bool FileArchive::LoadEntry(const std::string& name, MemoryBuffer& buffer)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!OpenEntry(name))
        return false;
    // Held locally until the CRC is known, so damaged data does not reach the caller's buffer.
    MemoryBuffer data;
    const int64_t read = ReadAll(data);
    // The close checks the CRC of an entry read to its end.
    const bool intact = CloseCurrentEntry();
    // Both results are needed. After a failed read the archive is already closed, and
    // CloseCurrentEntry then reports success because no entry is open.
    if (read < 0 || !intact)
        return false;
    buffer.Swap(data);
    return true;
}

} // namespace Qor2
