#pragma once
#include <string>

namespace Qor2 {

// A saved file that could not be used (damaged, or of another version) is
// about to be overwritten by the next save. Copies it to its name plus ".bak",
// replacing an older copy, and logs why; a missing file is left alone.
void KeepRejectedFile(const std::string& storedPath, const std::string& reason);

} // namespace Qor2
