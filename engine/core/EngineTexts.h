#pragma once
#include "engine/core/UTF8String.h"

// Text constants of the engine that exist from program start. The anchor
// names live with the anchor types (engine/graphics/AnchorPoint.h).
namespace Qor2 {

// The frame modifier's directions, by index: 0 "forward", 1 "backward".
extern const char* const g_FrameDirectionNames[2];

// "\n", where labels break lines.
extern const UTF8String g_LineBreakText;
// "...", the ellipsis of a label cut short.
extern const UTF8String g_EllipsisText;
// U+2026, used in place of "..." when the font has that glyph.
extern const UTF8String g_EllipsisChar;

} // namespace Qor2
