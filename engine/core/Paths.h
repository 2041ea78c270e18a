#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// Files, folders and data paths. Paths are UTF-8 with "/" as separator; a
// backslash in a path from the data is read as a separator too.
namespace Qor2 {

// True for an existing regular file.
bool FileExists(const std::string& path);
bool DeleteFile(const std::string& path);
// fopen with its mode text; a file it creates is private to the user (0600).
FILE* OpenFile(const std::string& path, const char* mode);
// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& contents);
// Creates the folder and every missing parent (0700).
void CreateFolders(const std::string& path);
// Deletes the folder with everything in it, never following a symbolic link
// and never touching anything outside it. Refuses a path whose last part is
// empty, "." or "..", and a path that is itself a symbolic link.
bool DeleteFolder(const std::string& path);

std::string GetCurrentFolder();
// The program file's full path, and the folder that holds it.
std::string GetModulePath();
std::string GetModuleFolder();

// The user's data folder of the maker, "$XDG_DATA_HOME/Larkspire/Games",
// created (0700) when missing; empty when it cannot be made.
std::string GetSharedDataRoot();
// The root plus the sanitised application name, created when missing. The
// first form takes the name of the running application. An empty name (or
// no application) gives the root itself; an empty root gives an empty text.
std::string GetSharedDataFolder();
std::string GetSharedDataFolder(const std::string& applicationName);

// Saved files stay private to the user: this opens nothing to others and
// answers true.
bool GrantEveryoneAccess(const std::string& path);

// Backslashes become "/", runs of "/" become one and "./" segments go;
// ".." segments stay as they are.
std::string NormalizePath(const std::string& path);
// The normalised path without one leading "/".
std::string NormalizeRelativePath(const std::string& path);
// The normalised path up to its last "/"; empty when it has none.
std::string GetFolderOfPath(const std::string& path);
// The text after the last "." in lower case; the name itself when it has no
// "."; empty when the "." is last.
std::string GetFileExtension(const std::string& fileName);
// A name safe as a file name on every platform: unsafe bytes, a leading "."
// or blank and the first byte of a reserved device name become "#XX".
std::string SanitizeFileName(const std::string& name);

// The longest name one file or folder may have, in bytes.
constexpr size_t kMaxFileNameBytes = 255;
// What storage may add to the name of a saved file: the scrambled form's
// ".!", a rejected file's ".bak" and an atomic write's ".tmpXXXXXX".
constexpr size_t kStoredNameRoomBytes = 16;
// A sanitised name followed by its extension, in at most maxBytes. A longer
// name is cut, never inside a "#XX" escape nor after the first byte of a
// character, and ends in "~" and eight hexadecimal digits of a hash of the
// whole sanitised name, then the extension.
std::string FitFileName(const std::string& sanitised, const std::string& extension, size_t maxBytes);

} // namespace Qor2
