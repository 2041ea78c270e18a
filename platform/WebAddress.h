#pragma once
#include <functional>
#include <string>

// Opening a web address in the user's browser. The address comes from data
// files, so only plain http and https addresses are ever handed on, and only
// as one argument of the desktop's opener, never through a shell.
namespace Qor2::Platform {

// True for an address that starts with "http://" or "https://" (either case)
// and holds no control characters or spaces.
bool IsWebAddress(const std::string& address);

// Opens a web address through the current opener; anything else is refused
// and logged. True when the opener reported success.
bool OpenWebAddress(const std::string& address);

using WebAddressOpener = std::function<bool(const std::string&)>;

// Replaces the opener (tests record the addresses instead of opening them);
// an empty opener restores the desktop's. Returns the previous one.
WebAddressOpener SetWebAddressOpener(WebAddressOpener opener);

} // namespace Qor2::Platform
