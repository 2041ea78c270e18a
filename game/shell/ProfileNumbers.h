#pragma once
#include <cstdint>
#include <string>

namespace Qor2 {
class PropertyNode;
} // namespace Qor2

// Whole numbers of a stored profile (position, credits, scores, counters).
// A stored text that is no whole number in the int range ("1e99", "abc")
// leaves the value as it was, and the log names the file, the key, the text
// and the value kept.
void ReadProfileNumber(const Qor2::PropertyNode& node, const std::string& key, int32_t& value);
// One stored text read the same way; the fallback when it is no whole number.
int32_t ProfileNumber(const std::string& text, const std::string& key, int32_t fallback);
