#pragma once
#include <cstdint>

namespace Qor2 {

// Rows of a code point followed by up to four code points of its full
// lower-case form (0 in free places), sorted by code point and ended by a row
// of zeros. Generated from the Unicode 5.0 data by tools/lowercase_table.
extern const uint32_t kLowerCaseTable[][5];
extern const int32_t kLowerCaseTableRows;

} // namespace Qor2
