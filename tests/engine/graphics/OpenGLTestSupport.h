/*
 * Reports a display whenever DISPLAY is set, even if empty.
 */
#pragma once
#include <cstdlib>

namespace OpenGLTesting {

inline bool HasDisplay()
{
    return std::getenv("DISPLAY") != nullptr;
}

} // namespace OpenGLTesting
