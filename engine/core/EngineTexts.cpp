/*
 * Defines the engine's shared texts for frame directions, line breaks and ellipses.
 */
#include "engine/core/EngineTexts.h"

namespace Qor2 {

const char* const g_FrameDirectionNames[2] = { "forward", "backward" };

const UTF8String g_LineBreakText("\n");
const UTF8String g_EllipsisText("...");
const UTF8String g_EllipsisChar("\xE2\x80\xA6");

} // namespace Qor2
