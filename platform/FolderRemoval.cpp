#include "platform/FolderRemoval.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Qor2::Platform {
namespace {

constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::vector<std::string> ListNames(int folder)
{
    std::vector<std::string> names;
    // The listing gets its own handle: closedir closes it, while the caller
    // keeps using its own for the removals.
    const int listing = ::dup(folder);
    if (listing < 0)
        return names;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Empties the open folder; the handle stays open.
bool DeleteContents(int folder)
{
    bool ok = true;
    for (const std::string& name : ListNames(folder)) {
        struct stat info { };
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            ok = ::unlinkat(folder, name.c_str(), 0) == 0 && ok;
            continue;
        }
        const int child = ::openat(folder, name.c_str(), kFolderOpenFlags);
        if (child < 0) {
            ok = false;
            continue;
        }
        ok = DeleteContents(child) && ok;
        ::close(child);
        ok = ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 && ok;
    }
    return ok;
}

} // namespace

bool DeleteFolderTree(const std::string& path)
{
    const int folder = ::open(path.c_str(), kFolderOpenFlags);
    if (folder < 0)
        return false;
    bool ok = DeleteContents(folder);
    ::close(folder);
    // rmdir does not follow a link either, so a swapped path fails here.
    ok = ::rmdir(path.c_str()) == 0 && ok;
    return ok;
}

} // namespace Qor2::Platform
