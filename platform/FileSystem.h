#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// The file system as the engine uses it. Paths are UTF-8 with "/" separators.
namespace Qor2::Platform {

bool FileExists(const std::string& path); // a regular file (links followed)
bool DirectoryExists(const std::string& path); // a folder (links followed)
// When the file was last written, in nanoseconds of the system clock; 0 when
// it cannot be told.
int64_t GetModificationTime(const std::string& path);

// Opens a file with fopen's mode text; null on failure.
FILE* OpenFile(const std::string& path, const char* mode);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& contents);

// Writes a file atomically: a temporary file in the same folder is written,
// flushed to disk and renamed over the target, so the target is either the
// old file or the complete new one. New files get the given permission bits.
// Temporary files of the same target left by a save that died are removed.
bool WriteFileAtomically(const std::string& path, const std::string& contents, unsigned mode = 0600);

// Creates the folder and every missing parent with the given permission bits.
bool CreateFolders(const std::string& path, unsigned mode = 0700);

bool DeleteFile(const std::string& path);
bool DeleteEmptyFolder(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

struct FolderEntry {
    std::string path; // the folder given to the walk joined with the entry's name
    std::string name;
    bool isFolder = false;
};

// Visits every entry below a folder, depth first, never following symbolic
// links (a link is reported as a file and not entered). The visitor returns
// false to stop the walk. Returns false when the folder cannot be opened.
bool WalkFolder(const std::string& folder, const std::function<bool(const FolderEntry&)>& visit);

std::string GetCurrentFolder();
bool SetCurrentFolder(const std::string& path);

// Joins two path pieces with exactly one "/" between them.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace Qor2::Platform
