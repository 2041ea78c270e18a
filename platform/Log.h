#pragma once
#include <functional>
#include <string>

// Debug output: every log line of the engine ends here.
namespace Qor2::Platform {

using LogSink = std::function<void(const std::string& text)>;

// Writes text as it is (no newline added) to the current sink, stderr by default.
void WriteLog(const std::string& text);

// Replaces the sink (tests capture the log); an empty sink restores stderr.
// Returns the previous sink.
LogSink SetLogSink(LogSink sink);

} // namespace Qor2::Platform
