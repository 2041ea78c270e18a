#include "platform/VideoStart.h"

#include "platform/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace Qor2::Platform {
namespace {

// SDL_VIDEODRIVER may list several drivers, separated by commas.
bool AskedForByName(const std::string& driver)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked)
        return false;
    std::istringstream list(asked);
    std::string name;
    while (std::getline(list, name, ','))
        if (SDL_strcasecmp(name.c_str(), driver.c_str()) == 0)
            return true;
    return false;
}

bool IsDisplayStandIn(const std::string& driver)
{
    return driver == "dummy" || driver == "offscreen";
}

} // namespace

bool StartVideo()
{
    // The application handles SIGINT and SIGTERM itself, and closing the one
    // window is a close request the game may refuse, not a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        WriteLog(std::string("No display: ") + SDL_GetError() + "\n");
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (IsDisplayStandIn(driver) && !AskedForByName(driver)) {
        WriteLog("No display: neither DISPLAY nor WAYLAND_DISPLAY names one, and SDL's \"" + driver
            + "\" driver shows nothing.\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void StopVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace Qor2::Platform
