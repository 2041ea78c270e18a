#pragma once
#include <string>

// Number text of the data files, always in the "C" locale ("1.5", never
// "1,5"), whatever locale the process runs in.
namespace Qor2 {

// Reads the leading number as "%lf" does (blanks and a sign allowed before
// it); 0 when the text does not begin with a number.
double ScanDouble(const std::string& text);

// Prints as "%.*f" does.
std::string FormatFixed(double value, int decimals);

} // namespace Qor2
