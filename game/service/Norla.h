#pragma once
#include "game/service/B2Person.h"

#include <string>

// The heroine: the one worker the player commands. She takes every task
// nobody owns and her own.
class Norla : public B2Person {
public:
    Norla();

    bool AcceptTask(B2Task* task) const override;
    // Walking off to anything but an ingredient that belongs in the open
    // balloon closes that balloon.
    bool StartTask(B2Task* task, B2Task* next) override;
    using B2Person::StartTask;
    // The plate pictures show while the tray carries a ready product, never
    // during a cut-scene.
    void Update(int32_t elapsedMs) override;
    std::string CalcImageName(const std::string& name) override;

    bool IsCarryingPlate() const { return m_CarriesPlate; }
    // The plate pictures on or off; they show at once.
    void SetCarryingPlate(bool carries);

private:
    bool m_CarriesPlate = false;
};
