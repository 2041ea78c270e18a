/*
 * Wraps the POSIX file calls and reports failure through return values. Saving has the strictest
 * order: leftovers of earlier saves go first, then a temporary file gets its mode and contents, is
 * synced and closed, and is renamed over the target before the folder is synced. Folder walks
 * recurse with a nested visitor that passes a stop request back up.
 */
#include "platform/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Qor2::Platform {

bool FileExists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int64_t GetModificationTime(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

bool ReadWholeFile(const std::string& path, std::string& contents)
{
    FILE* file = OpenFile(path, "rb");
    if (!file)
        return false;
    // Cleared only after the open succeeded: a file that cannot be opened leaves the caller's text
    // untouched, while a read error leaves the part read so far.
    contents.clear();
    // A file of known size is read in one call; what follows (or a stream
    // without a size) in chunks.
    long size = 0;
    if (std::fseek(file, 0, SEEK_END) == 0 && (size = std::ftell(file)) > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        contents.resize(static_cast<size_t>(size));
        // Shrinks to what was really read, in case the file got shorter after its size was taken;
        // the loop below picks up any growth.
        contents.resize(std::fread(contents.data(), 1, contents.size(), file));
    }
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        contents.append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

namespace {

bool WriteAll(int fd, const std::string& contents)
{
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than offered: when 60 of 100 are taken, the next round offers
        // the 40 from offset 60.
        written += static_cast<size_t>(n);
    }
    return true;
}

// The folder that holds the path's last entry.
std::string FolderOf(const std::string& path)
{
    // "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Removes the temporary files that an earlier save of the same target left
// when its process died between creating and renaming them.
void RemoveStaleTemporaries(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = FolderOf(path);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // mkstemp puts six characters in place of the Xs, so leftovers of slot.dat are named
        // slot.dat.tmp plus exactly six more; longer or shorter names stay.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

// The rename itself lives in the folder: until the folder is synced, a power
// loss may bring back the old file after a later file was already written.
void SyncFolderOf(const std::string& path)
{
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& contents, unsigned mode)
{
    RemoveStaleTemporaries(path);
    std::string temp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // fchmod sets the bits whatever the umask is. The sync must precede the rename, or a power
    // loss could leave the target's name on incomplete data.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failure, and its own
    // error still counts.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool CreateFolders(const std::string& path, unsigned mode)
{
    if (path.empty())
        return false;
    if (DirectoryExists(path))
        return true;
    // Starts at 1 to step over a leading slash: "/a/b" tries "/a" and then, with no slash left,
    // the whole path.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        // EEXIST is let through because another process may have made the folder since the check;
        // if a file stands there instead, the call still ends in false.
        if (!prefix.empty() && !DirectoryExists(prefix) && ::mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0
            && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return DirectoryExists(path);
}

bool DeleteFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool DeleteEmptyFolder(const std::string& path)
{
    return ::rmdir(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool WalkFolder(const std::string& folder, const std::function<bool(const FolderEntry&)>& visit)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    bool keepGoing = true;
    while (keepGoing) {
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        FolderEntry item;
        item.name = name;
        item.path = JoinPath(folder, name);
        struct stat info { };
        // lstat looks at the link itself, which keeps linked folders out of the walk; an entry
        // that cannot be examined counts as a file.
        item.isFolder = ::lstat(item.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        keepGoing = visit(item);
        // The lambda also writes this level's flag, so a false from deep below ends each loop on
        // the way up. A subfolder that cannot be opened is passed over.
        if (keepGoing && item.isFolder)
            WalkFolder(item.path, [&](const FolderEntry& inner) { return keepGoing = visit(inner); });
    }
    ::closedir(dir);
    return true;
}

std::string GetCurrentFolder()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool SetCurrentFolder(const std::string& path)
{
    return ::chdir(path.c_str()) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    // "a/" and "/b" give "a/b"; a name with a leading slash is still placed below the folder.
    const bool folderSlash = folder.back() == '/';
    const bool nameSlash = name.front() == '/';
    if (folderSlash && nameSlash)
        return folder + name.substr(1);
    if (folderSlash || nameSlash)
        return folder + name;
    return folder + "/" + name;
}

} // namespace Qor2::Platform
