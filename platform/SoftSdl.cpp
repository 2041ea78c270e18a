#include "platform/SoftSdl.h"

#include <SDL.h>

namespace Qor2::Platform {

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

namespace {

// Blends the cursor picture over the window's surface at the pointer's last
// place in the window; the blit clips it. The renderer stops showing the
// cursor once the pointer has left the game.
void DrawCursor(SDL_Surface* windowSurface, const CursorOverlay& cursor)
{
    int pointerX = 0;
    int pointerY = 0;
    SDL_GetMouseState(&pointerX, &pointerY);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(cursor.pixels), cursor.width,
        cursor.height, 32, cursor.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_Rect place { pointerX - cursor.hotSpotX, pointerY - cursor.hotSpotY, cursor.width, cursor.height };
    SDL_BlitSurface(picture, nullptr, windowSurface, &place);
    SDL_FreeSurface(picture);
}

// The frame's words are opaque ARGB. A window surface of 32-bit RGB with
// or without alpha holds the same words, and the frame described in its
// format is copied without a conversion.
Uint32 FrameFormatFor(Uint32 windowFormat)
{
    if (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888)
        return windowFormat;
    return SDL_PIXELFORMAT_ARGB8888;
}

} // namespace

bool PresentFrame(uint32_t windowId, const SoftSurface& frame, const CursorOverlay* cursor)
{
    SDL_Window* window = FindWindow(windowId);
    if (!window)
        return false;
    SDL_Surface* windowSurface = SDL_GetWindowSurface(window);
    if (!windowSurface)
        return false;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.Pixels()), frame.Width(),
        frame.Height(), 32, frame.PitchBytes(), FrameFormatFor(windowSurface->format->format));
    if (!source)
        return false;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    int result = 0;
    if (source->w == windowSurface->w && source->h == windowSurface->h)
        result = SDL_BlitSurface(source, nullptr, windowSurface, nullptr);
    else
        result = SDL_BlitScaled(source, nullptr, windowSurface, nullptr);
    SDL_FreeSurface(source);
    if (result == 0 && cursor)
        DrawCursor(windowSurface, *cursor);
    return result == 0 && SDL_UpdateWindowSurface(window) == 0;
}

} // namespace SoftSdl
} // namespace Qor2::Platform
