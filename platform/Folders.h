#pragma once
#include <string>

// Where the program and the user's files live.
namespace Qor2::Platform {

// The folder that holds the running executable (from /proc/self/exe).
std::string GetProgramFolder();
// The running executable's full path; empty when it cannot be read.
std::string GetProgramPath();

// The XDG base folders: the variable when it is set to an absolute path,
// otherwise the standard default under $HOME.
std::string GetDataHome(); // $XDG_DATA_HOME, default ~/.local/share
std::string GetConfigHome(); // $XDG_CONFIG_HOME, default ~/.config
std::string GetRuntimeFolder(); // $XDG_RUNTIME_DIR, default the data home

} // namespace Qor2::Platform
