#pragma once
#include "engine/core/UTF8String.h"

#include <cstdint>
#include <string>

// Free functions that keep the platform out of the engine: the platform's
// name, text conversions, the debug log and the warning message box.
namespace Qor2 {

// "WIN": the data files name platform-specific constants with this suffix.
std::string GetPlatformName();

// UTF-8 to UTF-16, up to the first zero byte. A malformed sequence becomes
// U+FFFD.
std::u16string Utf8ToWide(const std::string& text);
// UTF-16 to UTF-8, up to the first zero. An unpaired surrogate becomes U+FFFD.
UTF8String WideToUtf8(const std::u16string& text);
// Text in the single-byte system code page, read as Latin-1, to UTF-8.
UTF8String AnsiToUtf8(const std::string& text);

// Result codes of ShowMessageBox.
enum eMessageBoxResult { MESSAGEBOX_OK = 0, MESSAGEBOX_OTHER = 1, MESSAGEBOX_YES = 2, MESSAGEBOX_NO = 3 };

// A modal warning box with one OK button; see eMessageBoxResult.
int ShowMessageBox(const std::string& text, const std::string& caption);

// Formats like printf into 1024 bytes (longer text is cut) and logs it.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the header and "\n\t" when the header is not empty, then the text.
void LogOutput(const std::string& header, const std::string& text);

} // namespace Qor2
