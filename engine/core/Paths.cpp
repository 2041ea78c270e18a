/*
 * Turns path texts from the data into the form the platform layer takes, and free names into names
 * a file may have. Calls that reach the disk by a given path convert backslashes first and then
 * hand over to Platform, so callers may use either separator. Building a file name takes two
 * steps: SanitizeFileName escapes what a name may not hold, and FitFileName shortens the escaped
 * text, relying on the fixed shape of the escapes. Nothing is remembered between calls; the shared
 * data folders are created, when missing, as they are asked for.
 */
#include "engine/core/Paths.h"

#include "engine/core/Application.h"
#include "engine/core/NumberText.h"
#include "platform/FileSystem.h"
#include "platform/FolderRemoval.h"
#include "platform/Folders.h"
#include "platform/PrivateFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace Qor2 {
namespace {

// Paths in data files may use backslashes.
std::string ToSystemPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool IsReservedDeviceName(const std::string& name)
{
    static const char* const kDevices[]
        = { "CON", "PRN", "AUX", "CLOCK$", "NUL", "COM0", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
              "COM8", "COM9", "LPT0", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };
    for (const char* device : kDevices) {
        const std::string text = device;
        // The name matches alone or with a "." after it: "COM1" and "COM1.plr" are reserved,
        // because the device is meant whatever the extension, while "COM10" and "CONSOLE" pass.
        if (name == text || name.compare(0, text.size() + 1, text + ".") == 0)
            return true;
    }
    return false;
}

bool IsSafeFileNameByte(unsigned char byte)
{
    static const std::string kUnsafe = "*+#:?[]|<>/\\\"";
    // Bytes 127 to 191 fail, which takes in the UTF-8 continuation bytes, while lead bytes from
    // 192 up pass. The bytes C3 A9 of one accented letter therefore become C3 followed by "#A9";
    // FitFileName counts on this when it cuts.
    const bool printable = (byte >= 32 && byte <= 126) || byte >= 192;
    return printable && kUnsafe.find(static_cast<char>(byte)) == std::string::npos;
}

// Removes "./" wherever it stands, except as the end of a ".." segment.
void RemoveCurrentFolderSteps(std::string& path)
{
    size_t position = 0;
    while ((position = path.find("./", position)) != std::string::npos) {
        // In "a/../b" the "./" is found at 3 with a "." before it and a "/" before that, so it
        // closes a ".." and is stepped over. In "a/./b" it stands at 2 after a "/" and is erased;
        // the search resumes at the same position, since another "./" may have moved there.
        const bool endsParentStep
            = position > 0 && path[position - 1] == '.' && (position == 1 || path[position - 2] == '/');
        if (endsParentStep)
            position += 2;
        else
            path.erase(position, 2);
    }
}

} // namespace

bool FileExists(const std::string& path)
{
    return Platform::FileExists(ToSystemPath(path));
}

bool DeleteFile(const std::string& path)
{
    return Platform::DeleteFile(ToSystemPath(path));
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    return Platform::OpenPrivateFile(ToSystemPath(path), mode);
}

bool ReadWholeFile(const std::string& path, std::string& contents)
{
    return Platform::ReadWholeFile(ToSystemPath(path), contents);
}

void CreateFolders(const std::string& path)
{
    if (path.empty())
        return;
    const std::string folder = ToSystemPath(path);
    if (Platform::FileExists(folder))
        return;
    Platform::CreateFolders(folder);
}

bool DeleteFolder(const std::string& path)
{
    if (path.size() <= 1)
        return false;
    const std::string folder = ToSystemPath(path);
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole text is the last part.
    // "saves/" has an empty last part and is refused.
    const std::string last = folder.substr(folder.rfind('/') + 1);
    if (last.empty() || last == "." || last == "..")
        return false;
    return Platform::DeleteFolderTree(folder);
}

std::string GetCurrentFolder()
{
    return Platform::GetCurrentFolder();
}

std::string GetModulePath()
{
    return Platform::GetProgramPath();
}

std::string GetModuleFolder()
{
    const std::string path = GetModulePath();
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string GetSharedDataRoot()
{
    const std::string dataHome = Platform::GetDataHome();
    if (dataHome.empty())
        return std::string();
    const std::string root = NormalizePath(dataHome + "/Larkspire/Games");
    if (!Platform::CreateFolders(root))
        return std::string();
    return root;
}

std::string GetSharedDataFolder()
{
    return GetSharedDataFolder(AppName());
}

std::string GetSharedDataFolder(const std::string& applicationName)
{
    const std::string root = GetSharedDataRoot();
    const std::string name = SanitizeFileName(applicationName);
    if (root.empty() || name.empty())
        return root;
    const std::string folder = root + "/" + name;
    if (!Platform::CreateFolders(folder))
        return std::string();
    return folder;
}

bool GrantEveryoneAccess(const std::string&)
{
    return true;
}

std::string NormalizePath(const std::string& path)
{
    if (path.empty())
        return path;
    std::string result = ToSystemPath(path);
    ReplaceAll("//", result, "/");
    RemoveCurrentFolderSteps(result);
    return result;
}

std::string NormalizeRelativePath(const std::string& path)
{
    std::string result = NormalizePath(path);
    if (!result.empty() && result[0] == '/')
        result.erase(0, 1);
    return result;
}

std::string GetFolderOfPath(const std::string& path)
{
    const std::string normal = NormalizePath(path);
    const size_t slash = normal.rfind('/');
    return slash == std::string::npos ? std::string() : normal.substr(0, slash);
}

std::string GetFileExtension(const std::string& fileName)
{
    const size_t point = fileName.rfind('.');
    if (point == std::string::npos)
        return fileName;
    std::string extension = fileName.substr(point + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// Escaping the "#" itself keeps results apart: ":" becomes "#3A", while a name that already reads
// "#3A" becomes "#233A". For the same reason a name may pass through here only once; a second pass
// would escape the escapes. An empty name stays empty.
std::string SanitizeFileName(const std::string& name)
{
    const bool reserved = IsReservedDeviceName(name);
    std::string result;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // Changing the first byte is enough to break the match with a device: "CON.txt" becomes
        // "#43ON.txt".
        const bool unsafeFirst = i == 0 && (byte == '.' || byte == ' ' || reserved);
        if (IsSafeFileNameByte(byte) && !unsafeFirst) {
            result += static_cast<char>(byte);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "#%02X", byte);
            result += escape;
        }
    }
    return result;
}

std::string FitFileName(const std::string& sanitised, const std::string& extension, size_t maxBytes)
{
    if (sanitised.size() + extension.size() <= maxBytes)
        return sanitised + extension;
    // FNV-1a: stable across runs and builds, so the file is found again.
    uint32_t hash = 2166136261u;
    // The unsigned cast keeps bytes from 128 up from being sign-extended, which would make the
    // hash depend on the platform's char type. The product wraps modulo 2^32.
    for (const char byte : sanitised)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
    char tail[10];
    std::snprintf(tail, sizeof tail, "~%08x", hash);
    // Nine bytes for "~" and the digits, plus the extension: with maxBytes 239 and ".plr" the tail
    // takes 13, and up to 226 bytes of the name remain.
    const size_t tailBytes = sizeof tail - 1 + extension.size();
    size_t cut = maxBytes > tailBytes ? maxBytes - tailBytes : 0;
    // Every "#" of a sanitised name starts an escape of three bytes.
    if (cut >= 1 && sanitised[cut - 1] == '#')
        cut -= 1;
    else if (cut >= 2 && sanitised[cut - 2] == '#')
        cut -= 2;
    // Continuation bytes are always escaped, so a lead byte at the end of the
    // cut has lost its character.
    while (cut > 0 && static_cast<unsigned char>(sanitised[cut - 1]) >= 0xC0)
        --cut;
    return sanitised.substr(0, cut) + tail + extension;
}

} // namespace Qor2
