/*
 * Takes a non-blocking flock on a file and keeps the descriptor as its only record, -1 meaning
 * that nothing is held; a failed Acquire leaves it at -1.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Qor2::Platform {

InstanceLock::~InstanceLock()
{
    Release();
}

InstanceLock::Result InstanceLock::Acquire(const std::string& path)
{
    // A second call gives up the first lock even if the new one then fails.
    Release();
    m_Failure.clear();
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // O_NOFOLLOW answers a link with "too many levels of symbolic links".
        m_Failure = errno == ELOOP ? std::string("it is a symbolic link, which is never followed")
                                   : "it cannot be opened: " + std::string(std::strerror(errno));
        return Result::Failed;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it. EWOULDBLOCK is an answer and not a failure, so
        // m_Failure stays empty for it.
        const bool heldElsewhere = errno == EWOULDBLOCK;
        if (!heldElsewhere)
            m_Failure = "it cannot be locked: " + std::string(std::strerror(errno));
        ::close(descriptor);
        return heldElsewhere ? Result::HeldElsewhere : Result::Failed;
    }
    m_Descriptor = descriptor;
    return Result::Acquired;
}

void InstanceLock::Release()
{
    if (m_Descriptor < 0)
        return;
    ::flock(m_Descriptor, LOCK_UN);
    ::close(m_Descriptor);
    m_Descriptor = -1;
}

} // namespace Qor2::Platform
