#include "platform/SoftSdl.h"

#include <SDL.h>

namespace Qor2::Platform {

SoftCursorSdl::~SoftCursorSdl()
{
    if (m_Cursor)
        SDL_FreeCursor(static_cast<SDL_Cursor*>(m_Cursor));
}

namespace SoftSdl {
namespace {

SDL_Window* FindWindow(uint32_t windowId)
{
    if (windowId == 0 || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return nullptr;
    return SDL_GetWindowFromID(windowId);
}

} // namespace

bool GetWindowClientSize(uint32_t windowId, int& width, int& height)
{
    SDL_Window* window = FindWindow(windowId);
    if (!window)
        return false;
    SDL_GetWindowSize(window, &width, &height);
    return true;
}

bool PresentFrame(uint32_t windowId, const SoftSurface& frame)
{
    SDL_Window* window = FindWindow(windowId);
    if (!window)
        return false;
    SDL_Surface* windowSurface = SDL_GetWindowSurface(window);
    if (!windowSurface)
        return false;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.Pixels()), frame.Width(),
        frame.Height(), 32, frame.PitchBytes(), SDL_PIXELFORMAT_ARGB8888);
    if (!source)
        return false;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    int result = 0;
    if (source->w == windowSurface->w && source->h == windowSurface->h)
        result = SDL_BlitSurface(source, nullptr, windowSurface, nullptr);
    else
        result = SDL_BlitScaled(source, nullptr, windowSurface, nullptr);
    SDL_FreeSurface(source);
    return result == 0 && SDL_UpdateWindowSurface(window) == 0;
}

std::unique_ptr<SoftCursorSdl> SetWindowCursor(
    uint32_t windowId, const uint32_t* pixels, int width, int height, int hotSpotX, int hotSpotY)
{
    if (!FindWindow(windowId))
        return nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(picture, hotSpotX, hotSpotY);
    SDL_FreeSurface(picture);
    if (!cursor)
        return nullptr;
    SDL_SetCursor(cursor);
    return std::make_unique<SoftCursorSdl>(cursor);
}

void ShowWindowCursor(uint32_t windowId, bool show)
{
    if (FindWindow(windowId))
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace SoftSdl
} // namespace Qor2::Platform
