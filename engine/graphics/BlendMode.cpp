/*
 * Turns a blend mode's name into its value by an exact, case-sensitive search.
 */
#include "engine/graphics/BlendMode.h"

namespace Qor2 {

int32_t FindBlendModeName(const std::string& name)
{
    for (int32_t mode = 0; mode < kBlendModeNameCount; ++mode) {
        if (name == g_BlendModeNames[mode])
            return mode;
    }
    return -1;
}

} // namespace Qor2
