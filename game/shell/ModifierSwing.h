#pragma once
#include "engine/scene/Modifier.h"

#include <cstdint>

// Rocks its client sprite for ever: a random pose (a small or a large turn
// and shift, to either side), a random pause, back to rest, a random pause,
// and again. Turns, shifts and pauses are the gameplay constants "SWING_*",
// read at each use.
class ModifierSwing : public Qor2::Modifier {
public:
    enum eState : int32_t {
        STATE_SWING = 0,
        STATE_WAIT = 1,
        STATE_REST = 2,
    };

    ModifierSwing();

    void Update(int32_t elapsedMs) override;

    int32_t GetState() const { return m_State; }
    int32_t GetWaitLeft() const { return m_WaitLeft; }
    float GetRestX() const { return m_RestX; }

private:
    void Pose();
    void Wait(int32_t elapsedMs);

    int32_t m_State = STATE_SWING;
    int32_t m_NextState = STATE_SWING;
    int32_t m_WaitLeft = 0;
    // Taken from the client at the first update; the swing moves only x.
    float m_RestX = -10000.0f;
};
