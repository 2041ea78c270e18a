#pragma once
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

namespace OpenGLTesting {

inline bool HasDisplay()
{
    return std::getenv("DISPLAY") != nullptr;
}

// The OpenGL driver's libraries are unloaded with the last window; what they
// leave behind would then be reported from unnamed code that no leak
// suppression can name. Pinned, they stay loaded until the process ends.
inline void PinLoadedLibraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace OpenGLTesting
