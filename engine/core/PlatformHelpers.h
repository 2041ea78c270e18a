#pragma once
#include <string>

// Free functions that keep the platform out of the engine: the debug log and
// the warning message box.
namespace Qor2 {

// Result codes of ShowMessageBox.
enum eMessageBoxResult { MESSAGEBOX_OK = 0, MESSAGEBOX_OTHER = 1, MESSAGEBOX_YES = 2, MESSAGEBOX_NO = 3 };

// A modal warning box with one OK button; see eMessageBoxResult.
int ShowMessageBox(const std::string& text, const std::string& caption);

// Formats like printf into 1024 bytes (longer text is cut) and logs it.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the header and "\n\t" when the header is not empty, then the text.
void LogOutput(const std::string& header, const std::string& text);

} // namespace Qor2
