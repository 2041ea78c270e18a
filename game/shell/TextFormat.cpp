#include "game/shell/TextFormat.h"

namespace {

// The length of the longest start of text within limit bytes that does not
// end inside a UTF-8 sequence.
size_t CharacterBoundary(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    size_t end = limit;
    // Continuation bytes (10xxxxxx) belong to the character before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

std::string FillBlank(const std::string& format, char kind, const std::string& value)
{
    std::string result;
    result.reserve(format.size() + value.size());
    bool filled = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (c == '%' && next == '%') {
            result += '%';
            ++i;
        } else if (c == '%' && next == kind && !filled) {
            result += value;
            filled = true;
            ++i;
        } else {
            result += c;
        }
    }
    result.resize(CharacterBoundary(result, kFormattedTextLimit));
    return result;
}

} // namespace

std::string FormatTextWithNumber(const std::string& format, int32_t number)
{
    return FillBlank(format, 'd', std::to_string(number));
}

std::string FormatTextWithName(const std::string& format, const std::string& name)
{
    return FillBlank(format, 's', name);
}
