/*
 * Checks an address and hands it to a replaceable opener, or to SDL when none is set.
 * OpenWebAddress refuses whatever IsWebAddress rejects before it looks at the opener, so a
 * replacement sees only addresses that passed. The opener is shared between threads under
 * g_OpenerLock.
 */
#include "platform/WebAddress.h"

#include "platform/Log.h"

#include <SDL.h>

#include <cctype>
#include <mutex>
#include <utility>

namespace Qor2::Platform {
namespace {

bool OpenWithDesktop(const std::string& address)
{
    if (SDL_OpenURL(address.c_str()) == 0)
        return true;
    WriteLog(std::string("Could not open the address ") + address + ": " + SDL_GetError() + "\n");
    return false;
}

std::mutex g_OpenerLock;
WebAddressOpener g_Opener;

// Lowers only the text, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size()
            || std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

// The address as it may go into the log: one line, nothing that a terminal
// would act on.
std::string Printable(const std::string& address)
{
    std::string text = address;
    for (char& c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return text;
}

} // namespace

bool IsWebAddress(const std::string& address)
{
    const bool http = StartsWithNoCase(address, "http://");
    const bool https = StartsWithNoCase(address, "https://");
    if (!http && !https)
        return false;
    const size_t hostStart = http ? 7 : 8;
    if (address.size() <= hostStart)
        return false;
    for (const char c : address) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Bytes above 0x7F pass, so an address may hold UTF-8.
        if (byte <= 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

bool OpenWebAddress(const std::string& address)
{
    if (!IsWebAddress(address)) {
        WriteLog("Refused to open an address that is not http or https: " + Printable(address) + "\n");
        return false;
    }
    WebAddressOpener opener;
    {
        std::lock_guard<std::mutex> lock(g_OpenerLock);
        // Copied so that the call runs outside the lock; an opener may then call
        // SetWebAddressOpener without a deadlock.
        opener = g_Opener;
    }
    return opener ? opener(address) : OpenWithDesktop(address);
}

WebAddressOpener SetWebAddressOpener(WebAddressOpener opener)
{
    std::lock_guard<std::mutex> lock(g_OpenerLock);
    std::swap(g_Opener, opener);
    return opener;
}

} // namespace Qor2::Platform
