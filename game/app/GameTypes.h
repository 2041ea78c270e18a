#pragma once

namespace Qor2 {
class ObjectFactory;
}

// Registers every type the game offers to its data files, after the engine's
// own, in the game's fixed order (a later name replaces an earlier one, so
// the order decides which class wins a shared name such as "Sound").
void RegisterGameTypes(Qor2::ObjectFactory& factory);
