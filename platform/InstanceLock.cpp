#include "platform/InstanceLock.h"

#include <cerrno>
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
    Release();
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Result::Failed;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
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
