/*
 * Converts text between encodings, shows the warning box and writes the log. The two Unicode
 * conversions work one code point at a time: they decode it from the source, put U+FFFD where the
 * input is malformed and append it in the target encoding. DebugPrintf formats its text and passes
 * it on to LogOutput, which does the writing.
 */
#include "engine/core/PlatformHelpers.h"

#include "engine/core/ScriptWatchdog.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace Qor2 {
namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

void AppendUtf16(std::u16string& out, uint32_t codePoint)
{
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give
    // DE00.
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

// Decodes one well-formed sequence at the position and moves past it. A
// malformed one gives U+FFFD and moves past its longest valid beginning (at
// least one byte), as the strict decoders of the platforms do.
uint32_t DecodeStrict(const std::string& text, size_t& position)
{
    // Reading past the end gives 0, which lies below the continuation ranges, so a cut-off
    // sequence ends as U+FFFD without a bounds check of its own.
    auto byteAt = [&](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
    const unsigned lead = byteAt(position++);
    if (lead < 0x80)
        return lead;
    int needed;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    uint32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        value = lead & 0x0F;
        // Some leads narrow the range of the second byte. E0 needs at least A0, and F0 below at
        // least 90, to shut out overlong forms; ED stops at 9F to shut out surrogates, and F4 at
        // 8F to stay within U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return kReplacementCharacter;
    }
    for (int i = 0; i < needed; ++i) {
        const unsigned next = byteAt(position);
        // The failing byte is not consumed and starts the next sequence: E2 41 gives U+FFFD and
        // then "A".
        if (next < low || next > high)
            return kReplacementCharacter;
        // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
        ++position;
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

std::string UpToFirstZero(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

} // namespace

std::string GetPlatformName()
{
    return "WIN";
}

std::u16string Utf8ToWide(const std::string& text)
{
    const std::string bytes = UpToFirstZero(text);
    std::u16string wide;
    for (size_t position = 0; position < bytes.size();)
        AppendUtf16(wide, DecodeStrict(bytes, position));
    return wide;
}

UTF8String WideToUtf8(const std::u16string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        const uint32_t unit = text[i];
        uint32_t codePoint = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++i consumes the low half,
            // which the next round would otherwise take for an unpaired one.
            codePoint = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            codePoint = kReplacementCharacter;
        }
        bytes += CodePointToUtf8(codePoint);
    }
    return UTF8String(std::move(bytes));
}

UTF8String AnsiToUtf8(const std::string& text)
{
    std::string bytes;
    for (const char c : UpToFirstZero(text))
        bytes += CodePointToUtf8(static_cast<unsigned char>(c));
    return UTF8String(std::move(bytes));
}

int ShowMessageBox(const std::string& text, const std::string& caption)
{
    // The time the player takes to read it is no running script's time.
    const ScriptClocksPaused paused;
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
    // No line end is added here, so the caller's format has to bring its own "\n".
    LogOutput(std::string(), buffer);
}

void LogOutput(const std::string& header, const std::string& text)
{
    if (!header.empty())
        Platform::WriteLog(header + "\n\t");
    Platform::WriteLog(text);
}

} // namespace Qor2
