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
