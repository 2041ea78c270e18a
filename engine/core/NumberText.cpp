/*
 * Converts between numbers and text, with a few helpers for integer limits, splitting and
 * replacing. The readers differ in strictness: StringToInt takes what it can from the front of the
 * text and clamps, while ReadWholeNumber refuses text that is not entirely a number in range. The
 * number formatters mostly go through FormatText, which sizes its string by a measuring pass. The
 * functions share no state, so calls need no particular order.
 */
#include "engine/core/NumberText.h"

#include <cstdarg>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Qor2 {
namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads hexadecimal the way scanf's "%x" does (blanks, a sign, an optional
// "0x"), keeping the low 32 bits so that an ARGB word keeps its top byte.
int32_t ReadHexPattern(const char* text)
{
    while (IsBlank(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // The prefix is skipped only when a hexadecimal digit follows it; otherwise the 0 is read as a
    // digit and reading stops at the x.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && HexDigitValue(text[2]) >= 0)
        text += 2;
    uint32_t value = 0;
    // Unsigned arithmetic lets older digits fall off the top: "123456789" leaves 0x23456789.
    // "FF000000" fits whole and comes back as -16777216.
    for (int digit; (digit = HexDigitValue(*text)) >= 0; ++text)
        value = value * 16 + static_cast<uint32_t>(digit);
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

// Reading stops at the first character that is not a digit, so "12px" gives 12 and "px" gives 0.
// The comparisons matter where long is wider than 32 bits; elsewhere strtol itself stops at the
// limits.
int32_t ReadDecimalClamped(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The measuring pass consumes its argument list, so it works on a copy and the original stays
    // usable for the writing pass.
    va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    // A formatting error gives a negative length and, like empty output, leaves the text empty.
    // The size passed below counts the terminator, which lands on the string's own closing null.
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    }
    va_end(arguments);
    return text;
}

} // namespace

int32_t StringToInt(const std::string& text)
{
    if (text.empty())
        return 0;
    if (text[0] == '#')
        return ReadHexPattern(text.c_str() + 1);
    // At least one character must follow the prefix; a bare "0x" goes to the decimal reader and
    // gives 0.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ReadHexPattern(text.c_str() + 2);
    return ReadDecimalClamped(text.c_str());
}

bool ReadWholeNumber(const std::string& text, int32_t& value)
{
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    size_t end = text.size();
    while (end > start && IsBlank(text[end - 1]))
        --end;
    size_t digits = start;
    if (digits < end && (text[digits] == '+' || text[digits] == '-'))
        ++digits;
    // Empty text, blanks alone and a lone sign all end here, so text[start] below is a real
    // character.
    if (digits == end)
        return false;
    int64_t number = 0;
    for (size_t i = digits; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
        // One more than the maximum is let through because "-2147483648" needs it; without the
        // minus sign the range check below refuses it. Stopping here also keeps a long run of
        // digits from overflowing the 64-bit number.
        if (number > int64_t { INT32_MAX } + 1)
            return false;
    }
    if (text[start] == '-')
        number = -number;
    if (number > INT32_MAX || number < INT32_MIN)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

int32_t AddSaturated(int32_t a, int32_t b)
{
    int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? INT32_MAX : INT32_MIN;
}

int32_t MultiplySaturated(int32_t a, int32_t b)
{
    int32_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    // An overflowing product has no zero operand, so differing signs mean it went below the range:
    // -65536 times 65536 gives INT32_MIN.
    return (a < 0) != (b < 0) ? INT32_MIN : INT32_MAX;
}

int32_t ToIntSaturated(double value)
{
    if (std::isnan(value))
        return 0;
    // Both limits are checked before the cast, since converting a double outside the int range is
    // undefined.
    if (value >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string IntToString(int32_t value)
{
    return FormatText("%d", value);
}

std::string IntToHexString(uint32_t value, int32_t digits)
{
    // The digit count is a minimum: 255 with 4 digits gives "00FF", and a longer number is not
    // cut.
    if (digits > 0)
        return FormatText("%0*X", static_cast<int>(digits), value);
    return FormatText("%X", value);
}

std::string FloatToString(double value)
{
    return FormatText("%.2f", value);
}

std::string PointerToString(const void* address)
{
    return FormatText("0x%" PRIXPTR, reinterpret_cast<uintptr_t>(address));
}

std::string FormatThousands(uint32_t value, const std::string& separator)
{
    std::string digits = std::to_string(value);
    std::string result;
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        // A separator goes in where the digits still to come form whole groups of three. With
        // 1234567 that is before positions 1 and 4, giving 1,234,567 for a comma.
        if (i > 0 && (count - i) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

// Fractions of a second are dropped and minutes are not padded: 3725000 gives "1:2:05" and 65000
// gives "1:05".
std::string FormatTime(uint32_t milliseconds)
{
    const uint32_t hours = milliseconds / 3600000;
    const uint32_t minutes = milliseconds % 3600000 / 60000;
    const uint32_t seconds = milliseconds % 60000 / 1000;
    if (hours != 0)
        return FormatText("%u:%u:%02u", hours, minutes, seconds);
    return FormatText("%u:%02u", minutes, seconds);
}

// Pieces already in the list are kept. Splitting "a,,b" at commas adds "a" and "b", and an empty
// separator adds the whole text as one piece.
void SplitString(const std::string& text, std::vector<std::string>& pieces, const std::string& separator)
{
    if (separator.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return;
    }
    size_t position = 0;
    for (size_t found; (found = text.find(separator, position)) != std::string::npos;
         position = found + separator.size()) {
        if (found > position)
            pieces.push_back(text.substr(position, found - position));
    }
    if (position < text.size())
        pieces.push_back(text.substr(position));
}

bool ReplaceAll(const std::string& pattern, std::string& text, const std::string& replacement)
{
    if (pattern.empty())
        return false;
    // Rescanning from the start lets a replacement join with what precedes it
    // ("///" collapses to "/"); a replacement that holds the pattern would
    // never end that way, so the scan then resumes after it.
    const bool resumeAfter = replacement.find(pattern) != std::string::npos;
    bool replaced = false;
    size_t from = 0;
    for (size_t found; (found = text.find(pattern, from)) != std::string::npos;) {
        text.replace(found, pattern.size(), replacement);
        replaced = true;
        from = resumeAfter ? found + replacement.size() : 0;
    }
    return replaced;
}

bool FloatEquals(float a, float b)
{
    // The tolerance is absolute, whatever the size of the numbers, and a NaN on either side
    // compares as different.
    return std::fabs(a - b) <= 0.001f;
}

} // namespace Qor2
