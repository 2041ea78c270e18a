/*
 * Sends each text to one shared sink, or to stderr while none is set.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace Qor2::Platform {
namespace {
std::mutex g_LogMutex;
LogSink g_LogSink;
} // namespace

void WriteLog(const std::string& text)
{
    std::lock_guard<std::mutex> lock(g_LogMutex);
    if (g_LogSink) {
        // The sink runs under the lock, so it must not call WriteLog or SetLogSink itself.
        g_LogSink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

LogSink SetLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(g_LogMutex);
    LogSink previous = std::move(g_LogSink);
    g_LogSink = std::move(sink);
    return previous;
}

} // namespace Qor2::Platform
