#pragma once
#include <string>

namespace Qor2::Platform {

// Deletes a folder with everything below it. Symbolic links inside are removed
// as links, never followed; a path that is itself a link (or not a folder) is
// refused. Every entry is reached through its parent's open handle, so a
// folder swapped for a link during the walk cannot lead outside. The walk goes
// on after a failure; the result is false when anything stayed.
bool DeleteFolderTree(const std::string& path);

} // namespace Qor2::Platform
