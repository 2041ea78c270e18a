/*
 * Turns a row's index and text into a test name, shrinking each run of other characters to one
 * '_': 3 and "a, b!" give "3_a_b".
 */
#include "tests/support/RowNames.h"

#include <cctype>

namespace TestSupport {

std::string RowName(size_t index, const std::string& text)
{
    std::string name = std::to_string(index);
    bool gap = true;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap)
                name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return text.empty() ? name + "_empty" : name;
}

} // namespace TestSupport
