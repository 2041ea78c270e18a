/*
 * Passes a request to the installed handler, or to SDL's box when none is set. Without a display,
 * or when SDL fails to show the box, UnseenAnswer replies at once, so the caller still gets a
 * result. The handler is shared state behind its own mutex.
 */
#include "platform/MessageBox.h"

#include "platform/DisplayLoss.h"
#include "platform/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>

namespace Qor2::Platform {
namespace {

std::mutex g_HandlerMutex;
MessageBoxHandler g_Handler;

// SDL's dummy driver counts as no display even when DISPLAY is set; otherwise one of the two
// variables has to exist, whatever its value.
bool HasDisplay()
{
    if (IsDisplayLost())
        return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "dummy")
        return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// What a box nobody can see answers.
MessageBoxResult UnseenAnswer(const MessageBoxRequest& request)
{
    return request.buttons == MessageBoxButtons::YesNo ? MessageBoxResult::No : MessageBoxResult::Ok;
}

MessageBoxResult ShowWithSdl(const MessageBoxRequest& request)
{
    // Every box goes to the log once, whether a person sees it or not.
    WriteLog("[message box] " + request.caption + ": " + request.text + "\n");
    if (!HasDisplay())
        return UnseenAnswer(request);

    // The second field is the id that SDL hands back in pressed; the switch below relies on 0, 1
    // and 2 as given here.
    const SDL_MessageBoxButtonData okButtons[]
        = { { SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK" } };
    const SDL_MessageBoxButtonData yesNoButtons[] = { { SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No" },
        { SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes" } };
    const bool question = request.buttons == MessageBoxButtons::YesNo;

    SDL_MessageBoxData data {};
    data.flags = SDL_MESSAGEBOX_WARNING;
    data.title = request.caption.c_str();
    data.message = request.text.c_str();
    data.numbuttons = question ? 2 : 1;
    data.buttons = question ? yesNoButtons : okButtons;

    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        return UnseenAnswer(request);
    switch (pressed) {
    case 0:
        return MessageBoxResult::Ok;
    case 1:
        return MessageBoxResult::Yes;
    case 2:
        return MessageBoxResult::No;
    // An id outside 0 to 2, such as -1 for no button, ends here.
    default:
        return MessageBoxResult::Other;
    }
}

} // namespace

MessageBoxResult ShowMessageBox(const MessageBoxRequest& request)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_HandlerMutex);
        // Copied so that the call runs without the lock: a handler may then show a box or replace
        // the handler without a deadlock.
        handler = g_Handler;
    }
    return handler ? handler(request) : ShowWithSdl(request);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(g_HandlerMutex);
    MessageBoxHandler previous = std::move(g_Handler);
    g_Handler = std::move(handler);
    return previous;
}

} // namespace Qor2::Platform
