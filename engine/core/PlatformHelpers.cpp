#include "engine/core/PlatformHelpers.h"

#include "platform/Log.h"
#include "platform/MessageBox.h"

#include <cstdarg>
#include <cstdio>

namespace Qor2 {

int ShowMessageBox(const std::string& text, const std::string& caption)
{
    switch (Platform::ShowMessageBox({ caption, text, Platform::MessageBoxButtons::Ok })) {
    case Platform::MessageBoxResult::Ok:
        return MESSAGEBOX_OK;
    case Platform::MessageBoxResult::Yes:
        return MESSAGEBOX_YES;
    case Platform::MessageBoxResult::No:
        return MESSAGEBOX_NO;
    default:
        return MESSAGEBOX_OTHER;
    }
}

void DebugPrintf(const char* format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    LogOutput(std::string(), buffer);
}

void LogOutput(const std::string& header, const std::string& text)
{
    if (!header.empty())
        Platform::WriteLog(header + "\n\t");
    Platform::WriteLog(text);
}

} // namespace Qor2
