#pragma once
#include "engine/core/QorVector.h"
#include "engine/core/RefCount.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class Font;

// A colour opened by a "color" tag and the font layer it colours.
struct StyleColor {
    Color color;
    int32_t layer = 0;
};

// What the tags of styled text change while a styled label lays its text out.
// It belongs to the label and outlives a layout, so a tag left open stays in
// force for the next text. The colour stack holds the colours in force (its
// top is current); the other stacks hold the values to restore, the current
// value being kept beside them.
struct StyleState {
    QorVector<StyleColor> colors;
    QorVector<int32_t> wrapStyles;
    QorVector<int32_t> alignsV;
    QorVector<int32_t> alignsH;
    // Pixels from the label's left edge, in the order written.
    QorVector<int32_t> tabStops;
    QorVector<boost::shared_ptr<Font>> fonts;
    // Placed by "image" tags, in the label's coordinates.
    QorVector<SmartPtr<Sprite>> pictures;
    boost::shared_ptr<Font> font;
    float cursorX = 0.0f;
    float cursorY = 0.0f;
    // Height of the line being filled so far.
    float lineHeight = 0.0f;
    // 0 top, 1 center, 2 baseline, 3 bottom.
    int32_t alignV = 0;
    // 0 left, 1 center, 2 right; other values leave lines as placed.
    int32_t alignH = 0;
    // 0 auto width, 1 word wrap, 2 truncate; other values act as auto width.
    int32_t wrapStyle = 0;
};

} // namespace Qor2
