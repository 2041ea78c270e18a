/*
 * Turns the raw characters of styled text into tags, integers and colours, without keeping any
 * state between calls. Callers work with code point indices while the tag search works with byte
 * offsets, so ReadStyleTag converts on the way in and back on the way out. Malformed input raises
 * no error: an unclosed tag runs to the end, numbers are limited to their range and colours fall
 * back to black.
 */
#include "engine/gui/StyleMarkup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Qor2 {

StyleTag ReadStyleTag(const UTF8String& text, int32_t openIndex)
{
    // The tag's delimiters are ASCII, and no byte of a longer UTF-8 sequence
    // can be mistaken for one, so the search runs on bytes.
    const std::string& bytes = text.GetString();
    const size_t nameStart = static_cast<size_t>(text.ByteOffset(openIndex)) + 1;
    StyleTag tag;
    // For "[color=ffff0000]" opened at 0, the name starts at byte 1 and stops at the "=" at 6; the
    // value then runs from 7 to the "]" at 15, and nextIndex is 16.
    size_t stop = bytes.find_first_of("]=", nameStart);
    tag.name = bytes.substr(nameStart, stop == std::string::npos ? std::string::npos : stop - nameStart);
    if (stop != std::string::npos && bytes[stop] == '=') {
        const size_t valueStart = stop + 1;
        // Only "]" ends the value, so a further "=" belongs to it.
        stop = bytes.find(']', valueStart);
        tag.value = bytes.substr(valueStart, stop == std::string::npos ? std::string::npos : stop - valueStart);
    }
    tag.nextIndex = stop == std::string::npos ? text.Length() : text.CharIndex(static_cast<int32_t>(stop)) + 1;
    return tag;
}

bool IsEscapedTagOpening(const UTF8String& text, int32_t index)
{
    if (index <= 0)
        return false;
    return text.CodePointAt(text.ByteOffset(index - 1)) == '\\';
}

bool ReadStyleInteger(const std::string& text, int32_t& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(start, &end, 0);
    // On failure value is left untouched, so a caller's default survives.
    if (end == start)
        return false;
    // strtoll itself stops at the limits of long long, so even longer numbers end up limited here
    // and do not wrap.
    if (read > INT32_MAX)
        value = INT32_MAX;
    else if (read < INT32_MIN)
        value = INT32_MIN;
    else
        value = static_cast<int32_t>(read);
    return true;
}

void ReadStyleColor(const std::string& value, Color& color, int32_t& layer)
{
    // This colour survives only when the hexadecimal part is empty: ",2" gives opaque black on
    // layer 2.
    color = Color(1.0f, 0.0f, 0.0f, 0.0f);
    layer = 0;
    std::string hex = value;
    const size_t comma = value.find(',');
    if (comma != std::string::npos) {
        hex = value.substr(0, comma);
        const long read = std::strtol(value.c_str() + comma + 1, nullptr, 10);
        // A layer outside the font's list would colour nothing the font has.
        layer = read > 0 && read <= INT32_MAX ? static_cast<int32_t>(read) : 0;
    }
    if (hex.empty())
        return;
    if (hex[0] == '#')
        hex.erase(0, 1);
    else if (hex.size() >= 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X'))
        hex.erase(0, 2);
    const char* start = hex.c_str();
    char* end = nullptr;
    const unsigned long long read = std::strtoull(start, &end, 16);
    // The alpha byte comes first and is not filled in: "ffff0000" is opaque red, while "ff0000"
    // reads as 00ff0000 with an alpha of 0. Of nine to sixteen digits the cast keeps the last
    // eight.
    color.SetARGB(end == start ? 0u : static_cast<uint32_t>(read));
}

} // namespace Qor2
