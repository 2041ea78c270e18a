#pragma once
#include "platform/Window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {

// Input given to the game, each event with the frame before which it was
// posted: what a scripted player did, to be given again in a later run.
struct ReplayStep {
    int32_t frame = 0;
    Platform::WindowEvent event;
};

// One line per step: the frame, the kind ("move", "down", "up", "keydown",
// "keyup", "text", "close"), the place, the button (0 left, 1 middle, 2 right), the
// virtual key and its extended flag, and typed text in hexadecimal (or
// "-"). Other kinds of events are not written. False when the file cannot
// be written.
bool WriteInputReplay(const std::string& path, const std::vector<ReplayStep>& steps);
// The steps of a replay file; false (and no steps) when it cannot be read or
// a line is not a step, with the line named in the log.
bool ReadInputReplay(const std::string& path, std::vector<ReplayStep>& steps);

} // namespace Qor2
