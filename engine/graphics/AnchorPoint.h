#pragma once
#include "engine/graphics/Point.h"

#include <cstdint>
#include <string>

namespace Qor2 {

// The named points of a rectangle; the value is the index in g_AnchorNames.
enum eAnchorPoint : int32_t {
    ANCHOR_TOPLEFT = 0,
    ANCHOR_TOP = 1,
    ANCHOR_TOPRIGHT = 2,
    ANCHOR_LEFT = 3,
    ANCHOR_CENTER = 4,
    ANCHOR_RIGHT = 5,
    ANCHOR_BOTTOMLEFT = 6,
    ANCHOR_BOTTOM = 7,
    ANCHOR_BOTTOMRIGHT = 8,
    // The offset is set directly and never recomputed.
    ANCHOR_CUSTOM = 9,
};

// The names of anchors 0..8 in data files and scripts.
inline constexpr int32_t kAnchorNameCount = 9;
inline constexpr const char* g_AnchorNames[kAnchorNameCount]
    = { "topleft", "top", "topright", "left", "center", "right", "bottomleft", "bottom", "bottomright" };
// The same names ending with a null entry, for option lookups in scripts.
inline constexpr const char* g_AnchorNameList[kAnchorNameCount + 1]
    = { "topleft", "top", "topright", "left", "center", "right", "bottomleft", "bottom", "bottomright", nullptr };

// The anchor kind a name stands for, or -1 for a text that is no anchor name.
int32_t FindAnchorName(const std::string& name);

// A point of a rectangle: a kind, and its offset in pixels from the top-left
// corner of the thing it anchors.
class AnchorPoint {
public:
    AnchorPoint() = default;
    AnchorPoint(eAnchorPoint kind, const Point_t<float>& offset, bool roundToPixels = true)
        : kind(kind)
        , offset(offset)
        , roundToPixels(roundToPixels)
    {
    }
    AnchorPoint(const AnchorPoint&) = default;
    AnchorPoint& operator=(const AnchorPoint&) = default;
    virtual ~AnchorPoint() = default;

    // Places the offset by the kind inside a width and height, rounded down
    // to whole pixels when asked. A custom anchor keeps its offset untouched.
    void ComputeOffset(float width, float height);

    eAnchorPoint kind = ANCHOR_TOPLEFT;
    Point_t<float> offset;
    bool roundToPixels = true;
};

} // namespace Qor2
