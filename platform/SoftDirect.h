#pragma once
#include "platform/SoftDevice.h"

#include <memory>
#include <vector>

namespace Qor2::Platform {

// One display adapter as the software device sees it.
struct SoftAdapter {
    AdapterIdentifier identifier;
    bool hasDesktopMode = true;
    DisplayMode desktop;
    std::vector<DisplayMode> modes;
    bool hasCaps = true;
    Capabilities caps;
};

// The entry point of the software device: the adapters (one per display) with
// their modes and capabilities, format checks and device creation.
class SoftDirect {
public:
    // Adapters from SDL's displays; null when SDL's video cannot start.
    static std::unique_ptr<SoftDirect> CreateFromDisplays();
    // Fixed adapters, for machines without a display and for tests.
    explicit SoftDirect(std::vector<SoftAdapter> adapters);
    ~SoftDirect();
    SoftDirect(const SoftDirect&) = delete;
    SoftDirect& operator=(const SoftDirect&) = delete;

    int GetAdapterCount() const { return static_cast<int>(m_Adapters.size()); }
    Result GetAdapterIdentifier(int adapter, uint32_t flags, AdapterIdentifier& identifier) const;
    Result GetAdapterDisplayMode(int adapter, DisplayMode& mode) const;
    // Modes of one pixel format, each size and rate once.
    int GetAdapterModeCount(int adapter, Format format) const;
    Result EnumAdapterModes(int adapter, Format format, int mode, DisplayMode& result) const;
    Result GetDeviceCaps(int adapter, Capabilities& caps) const;
    // The adapter showing the window (for the monitor a window is on); -1
    // when the window or its display is unknown.
    int GetAdapterOfWindow(uint32_t windowId) const;

    Result CheckDeviceFormat(int adapter, Format adapterFormat, uint32_t usage, ResourceType type, Format format) const;
    Result CreateDevice(int adapter, uint32_t focusWindow, uint32_t behaviourFlags, PresentParameters& parameters,
        std::shared_ptr<SoftDevice>& device) const;

private:
    const SoftAdapter* Find(int adapter) const;

    std::vector<SoftAdapter> m_Adapters;
    bool m_OwnsVideo = false;
};

} // namespace Qor2::Platform
