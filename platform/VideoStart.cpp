#include "platform/VideoStart.h"

#include "platform/DisplayLoss.h"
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

bool g_KeepVideo = false;
bool g_VideoKept = false;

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
    // The software device's frames go to the window surface as they are;
    // SDL would otherwise put them through an OpenGL texture, converting
    // every pixel on the way.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A display server may refuse a connection now and then (one made right
    // after another closed); SDL then falls to a stand-in, so a few more
    // tries are made before there counts as no display.
    constexpr int kTries = 4;
    constexpr Uint32 kPauseMs = 10;
    std::string driver;
    IgnoreBrokenPipes();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0)
            SDL_Delay(kPauseMs);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            WriteLog(std::string("No display: ") + SDL_GetError() + "\n");
            return false;
        }
        const char* current = SDL_GetCurrentVideoDriver();
        driver = current ? current : "";
        if (!IsDisplayStandIn(driver) || AskedForByName(driver)) {
            if (g_KeepVideo && !g_VideoKept)
                g_VideoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            WatchDisplayConnection();
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    WriteLog("No display: SDL reached none and offered its \"" + driver + "\" driver, which shows nothing.\n");
    return false;
}

void StopVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void KeepVideoStarted(bool keep)
{
    g_KeepVideo = keep;
    if (!keep && g_VideoKept) {
        g_VideoKept = false;
        StopVideo();
    }
}

} // namespace Qor2::Platform
