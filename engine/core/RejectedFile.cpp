/*
 * Copies an unusable saved file through memory to a backup beside it, so the stored file itself is
 * only read, then logs the outcome.
 */
#include "engine/core/RejectedFile.h"

#include "engine/core/PlatformHelpers.h"
#include "platform/FileSystem.h"

namespace Qor2 {

void KeepRejectedFile(const std::string& storedPath, const std::string& reason)
{
    std::string contents;
    // An unreadable file ends here without a log line too.
    if (!Platform::FileExists(storedPath) || !Platform::ReadWholeFile(storedPath, contents))
        return;
    const std::string backup = storedPath + ".bak";
    if (Platform::WriteFileAtomically(backup, contents, 0600))
        DebugPrintf("%s: %s; it is kept as %s\n", storedPath.c_str(), reason.c_str(), backup.c_str());
    else
        DebugPrintf("%s: %s; no copy could be kept\n", storedPath.c_str(), reason.c_str());
}

} // namespace Qor2
