#pragma once
#include "engine/core/QorVector.h"
#include "engine/core/ResourceData.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace Qor2 {

// The record of the current archive entry.
struct FileArchiveEntryInfo {
    uint32_t versionMadeBy = 0;
    uint32_t versionNeeded = 0;
    uint32_t flags = 0;
    uint32_t compressionMethod = 0;
    uint32_t dosDate = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    std::string name;
    std::string extraField;
    std::string comment;
};

// The application's zip archive ("data.dat" by default). It is opened on the
// first lookup and holds one current entry. Entry names are matched without
// regard to ASCII case. The loader thread and the main thread both read, so
// each whole locate/open/read/close sequence runs under the archive's lock
// (LoadEntry does that; direct callers hold GetLock()).
class FileArchive {
public:
    // With an empty name, a "data.dat" in the current folder is taken and the
    // zip bit added to the mode. The archive is not opened here.
    FileArchive(int32_t archiveMode, const std::string& fileName);
    virtual ~FileArchive();
    FileArchive(const FileArchive&) = delete;
    FileArchive& operator=(const FileArchive&) = delete;

    virtual void AddArchive(const std::string& name);
    virtual void SetArchive(const std::string& name);
    virtual std::string GetArchiveName() const;
    // Opens the zip file once; a file that fails to open is not tried again
    // until Close.
    virtual void Open();
    virtual void Close();
    virtual bool FirstEntry();
    virtual bool NextEntry();
    // Makes the named entry current; the name is normalised first.
    virtual bool LocateEntry(const std::string& name);
    // Locates and opens the entry; false (and nothing opened) when the entry
    // is not there.
    virtual bool OpenEntry(const std::string& name);
    // Opens the current entry for reading; a failure closes the archive.
    virtual bool OpenCurrentEntry();
    virtual bool ReadEntryInfo();
    // False when the entry reported an error (a CRC mismatch among others);
    // the archive is then closed.
    virtual bool CloseCurrentEntry();
    virtual const FileArchiveEntryInfo& GetEntryInfo() const;
    // One byte, or a negative error.
    virtual int32_t ReadByte();
    // The count read, or a negative error (the archive is then closed).
    virtual int64_t Read(void* buffer, int64_t count);
    // Reads the whole current entry into the buffer; the count read, or a
    // negative error when it could not be read in full (buffer untouched).
    virtual int64_t ReadAll(MemoryBuffer& buffer);
    virtual bool AtEnd() const;
    virtual bool IsOpen() const;
    virtual bool IsEntryOpen() const;

    // Locate, open, read and close one entry under the lock. False when the
    // entry is missing, unreadable or fails its check.
    bool LoadEntry(const std::string& name, MemoryBuffer& buffer);

    std::recursive_mutex& GetLock() const { return m_Lock; }
    const QorVector<std::string>& GetArchiveNames() const { return m_ArchiveNames; }
    int32_t GetArchiveMode() const { return m_ArchiveMode; }

private:
    QorVector<std::string> m_ArchiveNames;
    void* m_Zip = nullptr;
    std::string m_FileName;
    bool m_Open = false;
    bool m_EntryOpen = false;
    FileArchiveEntryInfo m_EntryInfo;
    int32_t m_ArchiveMode = 0;
    mutable std::recursive_mutex m_Lock;
};

// Sets g_DefaultArchiveMode, but only once the application holds a file
// archive.
void SetDefaultArchiveMode(int32_t archiveMode);

// The mode word of the data files: "file" 0, "zip" 2, "encryptfile" 4,
// "encryptzip" 6; anything else gives 0.
int32_t ArchiveModeFromWord(const std::string& word);

} // namespace Qor2
