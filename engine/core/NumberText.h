#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Turning numbers into text and text into numbers.
namespace Qor2 {

// Decimal text (clamped to the int range), or "#..." / "0x..." / "0X..."
// hexadecimal read as a 32-bit pattern (colours are ARGB words); 0 when
// nothing can be read.
int32_t StringToInt(const std::string& text);
// Strict: true when the whole text (blanks around it aside) is a decimal
// whole number within the int range, which then goes to value; otherwise
// value is left as it was.
bool ReadWholeNumber(const std::string& text, int32_t& value);

// Sums of counts and times that come from files: at the int range's ends
// they stay there instead of overflowing.
int32_t AddSaturated(int32_t a, int32_t b);
int32_t MultiplySaturated(int32_t a, int32_t b);
// A product or quotient of floats as an int (truncated), likewise; NaN is 0.
int32_t ToIntSaturated(double value);

std::string IntToString(int32_t value);
// Upper-case hexadecimal, zero-padded to the digit count when it is above 0.
std::string IntToHexString(uint32_t value, int32_t digits);
// Two decimals.
std::string FloatToString(double value);
// "0x" and the address in upper-case hexadecimal.
std::string PointerToString(const void* address);

// Decimal digits with the separator between groups of three.
std::string FormatThousands(uint32_t value, const std::string& separator);
// "h:m:ss", the hours only when not 0.
std::string FormatTime(uint32_t milliseconds);

// Appends the non-empty pieces between separators.
void SplitString(const std::string& text, std::vector<std::string>& pieces, const std::string& separator);

// Replaces every occurrence of the pattern in the text; true when anything was
// replaced. An empty pattern replaces nothing.
bool ReplaceAll(const std::string& pattern, std::string& text, const std::string& replacement);

// True when the two differ by at most 0.001.
bool FloatEquals(float a, float b);

} // namespace Qor2
