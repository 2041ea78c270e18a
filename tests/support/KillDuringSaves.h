#pragma once
#include <functional>
#include <string>

namespace TestSupport {

// A text that carries a version number and can tell whether it is complete.
std::string SavePayload(int version);
// The version a complete payload carries; -1 for a damaged or partial one.
int PayloadVersion(const std::string& payload);

// Forks a writer that saves ever newer versions with `save` and kills it
// (SIGKILL) at varying moments, many times. After every kill `readVersion`
// must find the last version seen before or one written by that writer,
// never a damaged file (it answers -1 for one); a save by this process then
// must leave no temporary file beside `file`.
void KillDuringSaves(
    const std::string& file, const std::function<void(int version)>& save, const std::function<int()>& readVersion);

} // namespace TestSupport
