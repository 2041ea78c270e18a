/*
 * Carries raise requests as one-byte datagrams over a Unix socket named by a path. The listener
 * keeps its descriptor and path in g_Socket and g_SocketPath, set together after bind succeeds and
 * cleared together on stopping. TakeRaiseRequest suits polling: the socket does not block, and
 * without a listener the answer is false.
 */
#include "platform/RaiseRequests.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Qor2::Platform {
namespace {

int g_Socket = -1;
std::string g_SocketPath;

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero: with a sun_path of 108 bytes, 107 characters fit
    // and 108 are refused.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

bool ListenForRaiseRequests(const std::string& socketPath)
{
    // An earlier socket is closed first, or its descriptor would be lost when g_Socket is set
    // again.
    StopListeningForRaiseRequests();
    sockaddr_un address;
    if (!MakeAddress(socketPath, address)) {
        WriteLog("The path for raise requests is too long: " + socketPath + "\n");
        return false;
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // Whatever is there was left by a run that no longer holds the lock.
    ::unlink(socketPath.c_str());
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        WriteLog("Cannot listen for raise requests at " + socketPath + ": " + std::strerror(errno) + "\n");
        ::close(descriptor);
        return false;
    }
    ::chmod(socketPath.c_str(), 0600);
    g_Socket = descriptor;
    g_SocketPath = socketPath;
    return true;
}

void StopListeningForRaiseRequests()
{
    if (g_Socket < 0)
        return;
    ::close(g_Socket);
    ::unlink(g_SocketPath.c_str());
    g_Socket = -1;
    g_SocketPath.clear();
}

bool TakeRaiseRequest()
{
    if (g_Socket < 0)
        return false;
    // Each recv takes one datagram until the empty queue answers -1, so three waiting requests
    // give one true and the next call gives false.
    bool requested = false;
    char byte;
    while (::recv(g_Socket, &byte, sizeof byte, 0) >= 0)
        requested = true;
    return requested;
}

bool SendRaiseRequest(const std::string& socketPath)
{
    sockaddr_un address;
    if (!MakeAddress(socketPath, address))
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    const char request = 'R';
    // With MSG_DONTWAIT a full queue at the listener gives false at once instead of blocking the
    // sender.
    const bool sent = ::sendto(descriptor, &request, sizeof request, MSG_DONTWAIT,
                          reinterpret_cast<const sockaddr*>(&address), sizeof address)
        == static_cast<ssize_t>(sizeof request);
    ::close(descriptor);
    return sent;
}

} // namespace Qor2::Platform
