#include "platform/SoftSdl.h"

#include "platform/SoftRects.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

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

void GetPointerPosition(int& x, int& y)
{
    SDL_GetMouseState(&x, &y);
}

namespace {

// The surfaces over each window surface's memory; main thread only.
std::vector<std::pair<uint32_t, std::weak_ptr<SoftSurface>>> g_Borrowers;

} // namespace

void LendWindowPixels(uint32_t windowId, const std::shared_ptr<SoftSurface>& surface)
{
    g_Borrowers.erase(std::remove_if(g_Borrowers.begin(), g_Borrowers.end(),
                          [](const auto& borrower) { return borrower.second.expired(); }),
        g_Borrowers.end());
    g_Borrowers.emplace_back(windowId, surface);
}

void ReturnWindowPixels(uint32_t windowId)
{
    for (auto it = g_Borrowers.begin(); it != g_Borrowers.end();) {
        if (it->first != windowId) {
            ++it;
            continue;
        }
        if (const std::shared_ptr<SoftSurface> surface = it->second.lock())
            surface->KeepOwnCopy();
        it = g_Borrowers.erase(it);
    }
}

namespace {

// SDL_GetWindowSurface makes the surface anew after a change of the window's
// size, freeing the old one's memory: its borrowers take their own copy
// first. An update of no rectangles fails exactly in that case.
SDL_Surface* GetWindowSurface(SDL_Window* window, uint32_t windowId)
{
    const bool lent = std::any_of(g_Borrowers.begin(), g_Borrowers.end(),
        [windowId](const auto& borrower) { return borrower.first == windowId; });
    if (lent && SDL_UpdateWindowSurfaceRects(window, nullptr, 0) != 0)
        ReturnWindowPixels(windowId);
    return SDL_GetWindowSurface(window);
}

} // namespace

bool GetWindowPixels(uint32_t windowId, WindowPixels& pixels)
{
    SDL_Window* window = FindWindow(windowId);
    if (!window)
        return false;
    SDL_Surface* surface = GetWindowSurface(window, windowId);
    if (!surface || !surface->pixels || surface->pitch != surface->w * 4
        || (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    // SDL leaves a surface's user data to the program, so a surface it made
    // anew has none.
    static char s_Seen;
    pixels = WindowPixels { static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
        surface->userdata == &s_Seen };
    surface->userdata = &s_Seen;
    return true;
}

bool UpdateWindow(uint32_t windowId, const std::vector<Rect>* rects)
{
    SDL_Window* window = FindWindow(windowId);
    if (!window)
        return false;
    if (!rects)
        return SDL_UpdateWindowSurface(window) == 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    std::vector<SDL_Rect> parts;
    parts.reserve(rects->size());
    for (const Rect& rect : *rects) {
        const Rect part = Intersect(rect, Rect { 0, 0, width, height });
        if (!IsEmpty(part))
            parts.push_back(SDL_Rect { part.left, part.top, part.right - part.left, part.bottom - part.top });
    }
    return SDL_UpdateWindowSurfaceRects(window, parts.data(), static_cast<int>(parts.size())) == 0;
}

bool PresentFrame(uint32_t windowId, const SoftSurface& frame, const CursorOverlay* cursor)
{
    SDL_Window* window = FindWindow(windowId);
    if (!window)
        return false;
    SDL_Surface* windowSurface = GetWindowSurface(window, windowId);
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
