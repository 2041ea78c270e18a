/*
 * Turns SDL's displays into a list of adapters and answers questions about them: identity, desktop
 * mode, listed modes, capabilities and usable formats. CreateFromDisplays starts video, reads the
 * displays once and hands the list to the constructor; later calls read that copy, so a display
 * plugged in afterwards does not appear. An adapter's number is its place in the list, which Find
 * checks for the query methods. CreateDevice passes the stored capabilities and desktop mode on to
 * a new SoftDevice.
 */
#include "platform/SoftDirect.h"

#include "platform/VideoStart.h"

#include <SDL.h>

namespace Qor2::Platform {
namespace {

// SDL reports 32-bit desktop formats as 24 bits in 4 bytes; what matters for
// a mode is the memory a pixel takes.
Format FormatOfSdl(uint32_t sdlFormat)
{
    switch (SDL_BYTESPERPIXEL(sdlFormat)) {
    case 4:
        return Format::X8R8G8B8;
    case 2:
        return Format::R5G6B5;
    default:
        // Palette modes of one byte and packed modes of three end here, and AdapterOfDisplay
        // leaves them out of the mode list.
        return Format::Unknown;
    }
}

DisplayMode ModeOfSdl(const SDL_DisplayMode& mode)
{
    return DisplayMode { mode.w, mode.h, mode.refresh_rate, FormatOfSdl(mode.format) };
}

bool SameMode(const DisplayMode& a, const DisplayMode& b)
{
    return a.width == b.width && a.height == b.height && a.refreshRate == b.refreshRate && a.format == b.format;
}

SoftAdapter AdapterOfDisplay(int display)
{
    SoftAdapter adapter;
    const char* name = SDL_GetDisplayName(display);
    // SDL returns null when no driver is running, and a std::string must not be built from null.
    adapter.identifier.driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    adapter.identifier.description = name ? name : "";
    adapter.identifier.deviceName = "display" + std::to_string(display);
    SDL_DisplayMode desktop;
    adapter.hasDesktopMode = SDL_GetDesktopDisplayMode(display, &desktop) == 0;
    if (adapter.hasDesktopMode)
        adapter.desktop = ModeOfSdl(desktop);
    // On failure the count is negative, so the loop below does not run.
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0)
            continue;
        DisplayMode ours = ModeOfSdl(mode);
        // Modes are compared after conversion, because SDL may list one size and rate in several
        // pixel layouts. 1920 x 1080 at 60 Hz in RGB888 and in ARGB8888 both become X8R8G8B8, and
        // only the first is kept.
        bool known = false;
        for (const DisplayMode& seen : adapter.modes)
            known = known || SameMode(seen, ours);
        if (!known && ours.format != Format::Unknown)
            adapter.modes.push_back(ours);
    }
    // A display that lists no usable mode still offers its desktop mode, here without the check
    // for an Unknown format.
    if (adapter.hasDesktopMode && adapter.modes.empty())
        adapter.modes.push_back(adapter.desktop);
    return adapter;
}

} // namespace

std::unique_ptr<SoftDirect> SoftDirect::CreateFromDisplays()
{
    if (!StartVideo())
        return nullptr;
    std::vector<SoftAdapter> adapters;
    int displays = SDL_GetNumVideoDisplays();
    for (int display = 0; display < displays; ++display)
        adapters.push_back(AdapterOfDisplay(display));
    auto direct = std::make_unique<SoftDirect>(std::move(adapters));
    // Set only here, so the destructor stops video only for an object whose creation started it,
    // not for one built from fixed adapters.
    direct->m_OwnsVideo = true;
    return direct;
}

SoftDirect::SoftDirect(std::vector<SoftAdapter> adapters)
    : m_Adapters(std::move(adapters))
{
}

SoftDirect::~SoftDirect()
{
    if (m_OwnsVideo)
        StopVideo();
}

const SoftAdapter* SoftDirect::Find(int adapter) const
{
    if (adapter < 0 || adapter >= GetAdapterCount())
        return nullptr;
    // The pointer stays valid as long as this object, since no method changes m_Adapters after
    // construction.
    return &m_Adapters[size_t(adapter)];
}

Result SoftDirect::GetAdapterIdentifier(int adapter, uint32_t, AdapterIdentifier& identifier) const
{
    const SoftAdapter* found = Find(adapter);
    if (!found)
        return Result::InvalidCall;
    identifier = found->identifier;
    return Result::Ok;
}

Result SoftDirect::GetAdapterDisplayMode(int adapter, DisplayMode& mode) const
{
    const SoftAdapter* found = Find(adapter);
    if (!found)
        return Result::InvalidCall;
    if (!found->hasDesktopMode)
        return Result::NotAvailable;
    mode = found->desktop;
    return Result::Ok;
}

int SoftDirect::GetAdapterModeCount(int adapter, Format format) const
{
    const SoftAdapter* found = Find(adapter);
    if (!found)
        return 0;
    int count = 0;
    for (const DisplayMode& mode : found->modes)
        count += mode.format == format ? 1 : 0;
    return count;
}

Result SoftDirect::EnumAdapterModes(int adapter, Format format, int mode, DisplayMode& result) const
{
    const SoftAdapter* found = Find(adapter);
    if (!found || mode < 0)
        return Result::InvalidCall;
    for (const DisplayMode& candidate : found->modes) {
        if (candidate.format != format)
            continue;
        // `mode` counts only modes of the asked format. With X8R8G8B8, R5G6B5, X8R8G8B8 listed and
        // mode 1 of X8R8G8B8 asked for, the first match lowers it to 0, the second entry is
        // skipped and the third is returned.
        if (mode-- == 0) {
            result = candidate;
            return Result::Ok;
        }
    }
    return Result::InvalidCall;
}

Result SoftDirect::GetDeviceCaps(int adapter, Capabilities& caps) const
{
    const SoftAdapter* found = Find(adapter);
    if (!found)
        return Result::InvalidCall;
    if (!found->hasCaps)
        return Result::NotAvailable;
    caps = found->caps;
    return Result::Ok;
}

int SoftDirect::GetAdapterOfWindow(uint32_t windowId) const
{
    // Fixed adapters can be used without SDL video running, so that is checked before SDL is asked
    // for a window.
    if (windowId == 0 || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return -1;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return -1;
    int display = SDL_GetWindowDisplayIndex(window);
    // SDL's display index serves as the adapter number because CreateFromDisplays adds displays in
    // that order. An index beyond a fixed list gives -1.
    return display < GetAdapterCount() ? display : -1;
}

Result SoftDirect::CheckDeviceFormat(
    int adapter, Format adapterFormat, uint32_t usage, ResourceType type, Format format) const
{
    if (!Find(adapter))
        return Result::InvalidCall;
    // Only 32-bit display modes are supported, though R5G6B5 modes may be listed.
    if (adapterFormat != Format::X8R8G8B8)
        return Result::NotAvailable;
    bool pixels = format == Format::A8R8G8B8 || format == Format::X8R8G8B8;
    switch (type) {
    case ResourceType::Surface:
    case ResourceType::Texture:
        return pixels ? Result::Ok : Result::NotAvailable;
    case ResourceType::IndexBuffer:
        return (format == Format::Index16 || format == Format::Index32) && !(usage & Usage::RenderTarget)
            ? Result::Ok
            : Result::NotAvailable;
    case ResourceType::VertexBuffer:
        return usage & Usage::RenderTarget ? Result::NotAvailable : Result::Ok;
    }
    return Result::NotAvailable;
}

Result SoftDirect::CreateDevice(
    int adapter, uint32_t, uint32_t, PresentParameters& parameters, std::shared_ptr<SoftDevice>& device) const
{
    // Cleared first, so a failed call leaves the caller with null rather than an earlier device.
    device.reset();
    const SoftAdapter* found = Find(adapter);
    if (!found)
        return Result::InvalidCall;
    if (!found->hasCaps || !found->hasDesktopMode)
        return Result::NotAvailable;
    device = std::make_shared<SoftDevice>(found->caps, found->desktop, parameters);
    return Result::Ok;
}

} // namespace Qor2::Platform
