#pragma once
#include <cstdint>
#include <string>

namespace Qor2 {

// How a drawable is blended; the renderers give each value its effect. The
// names are the ones data files and scripts use, and stored data relies on
// each name selecting its value even where the effect differs from what the
// name suggests ("multiply" adds, "copy" multiplies by the destination).
enum eBlendMode : int32_t {
    BLEND_MODE_BLEND = 0,
    BLEND_MODE_ADDITIVE = 1,
    BLEND_MODE_MULTIPLY = 2,
    BLEND_MODE_COPY = 3,
    BLEND_MODE_COPY_COLOR = 4,
    BLEND_MODE_BUFFER = 5,
    // Set by the engine only; data files have no name for them.
    BLEND_MODE_6 = 6,
    BLEND_MODE_7 = 7,
};

// Eight names by value; the last two are empty, so an empty text selects 6.
inline constexpr int32_t kBlendModeNameCount = 8;
inline constexpr const char* g_BlendModeNames[kBlendModeNameCount]
    = { "blend", "additive", "multiply", "copy", "copy_color", "buffer", "", "" };

// The first value whose name equals the text, or -1.
int32_t FindBlendModeName(const std::string& name);

} // namespace Qor2
