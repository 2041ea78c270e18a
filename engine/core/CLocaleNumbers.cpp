#include "engine/core/CLocaleNumbers.h"

#include <charconv>
#include <cmath>

namespace Qor2 {

double ScanDouble(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || (*begin >= '\t' && *begin <= '\r')))
        ++begin;
    // from_chars takes a minus sign but no plus sign.
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && *begin == '-')
            return 0.0;
    }
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // "%lf" saturates to infinity or flushes to zero; from_chars leaves
        // the value untouched, so tell the two apart by the exponent's sign.
        const std::string digits(begin, result.ptr);
        const bool negative = !digits.empty() && digits[0] == '-';
        const size_t exponent = digits.find_first_of("eE");
        const bool tiny = exponent != std::string::npos && digits.find('-', exponent) != std::string::npos;
        if (tiny)
            return negative ? -0.0 : 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return result.ec == std::errc() ? value : 0.0;
}

std::string FormatFixed(double value, int decimals)
{
    // Large enough for any double printed in fixed notation (309 digits).
    char buffer[400];
    const std::to_chars_result result
        = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer, result.ptr);
}

} // namespace Qor2
