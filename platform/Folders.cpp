/*
 * Finds folders through /proc, the environment and the user database. Each lookup reads its source
 * afresh, so a changed variable takes effect on the next call, and none of them creates the folder
 * it returns.
 */
#include "platform/Folders.h"

#include "platform/FileSystem.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace Qor2::Platform {
namespace {

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // The user database serves when HOME is unset or empty.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

std::string FromVariable(const char* name, const char* defaultBelowHome)
{
    const char* value = std::getenv(name);
    // A relative value is ignored, as the XDG rules ask: "data" in XDG_DATA_HOME still yields the
    // default below home.
    if (value && value[0] == '/')
        return value;
    return JoinPath(HomeFolder(), defaultBelowHome);
}

} // namespace

std::string GetProgramFolder()
{
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the returned length alone bounds the text.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return GetCurrentFolder();
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string GetProgramPath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string GetDataHome()
{
    return FromVariable("XDG_DATA_HOME", ".local/share");
}

std::string GetConfigHome()
{
    return FromVariable("XDG_CONFIG_HOME", ".config");
}

std::string GetRuntimeFolder()
{
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    if (value && value[0] == '/')
        return value;
    return GetDataHome();
}

} // namespace Qor2::Platform
