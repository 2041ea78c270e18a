/*
 * Opens a file by fopen mode, creating it with 0600 through open() because fopen takes no
 * permissions; modes that do not begin with w or a go to plain fopen.
 */
#include "platform/PrivateFiles.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Qor2::Platform {

FILE* OpenPrivateFile(const std::string& path, const char* mode)
{
    if (!mode || (mode[0] != 'w' && mode[0] != 'a'))
        return std::fopen(path.c_str(), mode ? mode : "");
    int flags = O_CREAT | O_CLOEXEC | (mode[0] == 'w' ? O_TRUNC : O_APPEND);
    flags |= std::strchr(mode, '+') ? O_RDWR : O_WRONLY;
    if (std::strchr(mode, 'x'))
        flags |= O_EXCL;
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, mode);
    // fdopen takes over the descriptor only on success.
    if (!file)
        ::close(fd);
    return file;
}

} // namespace Qor2::Platform
