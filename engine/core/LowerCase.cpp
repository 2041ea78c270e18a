/*
 * Finds the code point's row by binary search, so the table must stay sorted; without a row the
 * code point comes back unchanged.
 */
#include "engine/core/LowerCaseTable.h"
#include "engine/core/UTF8String.h"

#include <algorithm>

namespace Qor2 {

std::string ToLowerCase(uint32_t codePoint)
{
    if (codePoint == 0)
        return std::string();
    const uint32_t(*first)[5] = kLowerCaseTable;
    const uint32_t(*last)[5] = kLowerCaseTable + kLowerCaseTableRows;
    const auto row = std::lower_bound(
        first, last, codePoint, [](const uint32_t(&entry)[5], uint32_t wanted) { return entry[0] < wanted; });
    if (row == last || (*row)[0] != codePoint)
        return CodePointToUtf8(codePoint);
    std::string lower;
    // A row with four code points has no ending zero, so the bound ends it.
    for (int i = 1; i < 5 && (*row)[i] != 0; ++i)
        lower += CodePointToUtf8((*row)[i]);
    return lower;
}

} // namespace Qor2
