#pragma once
#include "engine/scene/InputListener.h"
#include "engine/scene/Sprite.h"
#include "game/world/Actor.h"

#include <cstdint>

// The level's full-screen input catcher on its top layer: it sees every
// released click before the playing scene does and offers it to the day's
// script ("onClick"), then to the message balloons, then to the running
// actor tasks. While the input is switched off it swallows the mouse, so
// the restaurant cannot be played; switched on, what nobody took reaches the
// scene, which hands it to the level. It is an actor, so scripts can queue
// the switch in turn with their other tasks.
class LevelInput : public Qor2::Sprite, public Qor2::iInputListener, public Actor {
public:
    LevelInput();
    ~LevelInput() override;

    // It covers the screen.
    bool IsInside(float x, float y) const override;
    void Update(int32_t elapsedMs) override;

    // Swallowed exactly while the input is off.
    bool OnMouseMove(const Qor2::MouseMessageData* data) override;
    bool OnMouseDown(const Qor2::MouseMessageData* data) override;
    bool OnRightDown(const Qor2::MouseMessageData* data) override;
    bool OnRightUp(const Qor2::MouseMessageData* data) override;
    // The click routing; true when something took the click or the input is off.
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;

    bool IsInputActive() const { return m_InputActive; }
    // Script "setInputActive".
    void SetInputActive(bool active) { m_InputActive = active; }
    // Script "qSetInputActive": the switch as a task of this actor.
    void QSetInputActive(bool active);

private:
    bool m_InputActive = true;
};
