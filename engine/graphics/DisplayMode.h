#pragma once
#include "engine/core/QorVector.h"

#include <cstdint>

namespace Qor2 {

// A display mode of one adapter, with what the mode choice compares: its
// orientation and its aspect class (0: up to 1.5, so 4:3 and 5:4; 1: up to
// 1.65, 16:10; 2: up to 1.9, 16:9).
struct DisplayMode {
    static constexpr int32_t kAnyFormat = -1;
    static constexpr int32_t kNoAdapter = -1;
    static constexpr int32_t kNoAspectClass = 255;

    DisplayMode() = default;
    DisplayMode(int32_t format, int32_t width, int32_t height, int32_t adapter);

    static int32_t AspectClassOf(int32_t width, int32_t height);

    // Width over height.
    float GetAspect() const;
    bool HasSize() const { return width >= 1 && height >= 1; }
    bool IsWideClass() const { return aspectClass == 1 || aspectClass == 2; }

    int32_t width = 0;
    int32_t height = 0;
    int32_t format = kAnyFormat;
    bool portrait = false;
    int32_t adapter = kNoAdapter;
    int32_t aspectClass = kNoAspectClass;
};

class DisplayModeVector : public QorVector<DisplayMode> {
public:
    // Modes that differ only in refresh rate count once: the first one stays.
    void AddUnique(int32_t adapter, int32_t width, int32_t height, int32_t format);
};

// The best of the modes for the wanted one (false when none qualifies). With
// a reference (an adapter's desktop mode) only modes of its format,
// orientation and aspect class count (16:10 and 16:9 pass for each other),
// and modes close to the reference are preferred.
bool SelectBestMode(
    const DisplayModeVector& modes, const DisplayMode& wanted, const DisplayMode* reference, DisplayMode& best);

} // namespace Qor2
