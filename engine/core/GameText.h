#pragma once
#include <string>

namespace Qor2 {

// The text constant of the key from the global constants. A text of exactly
// "_" stands for an en space (U+2002), so data can ask for a visible blank.
// Empty while the application has no global constants.
std::string GetText(const std::string& key);

} // namespace Qor2
