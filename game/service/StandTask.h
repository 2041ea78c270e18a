#pragma once
#include "game/world/B2Task.h"

// A seated person stands up from its table; a person who already stands
// has its task cancelled.
class StandTask : public B2Task {
public:
    StandTask();

    bool Start() override;
    bool Update(int32_t elapsedMs) override;
};
