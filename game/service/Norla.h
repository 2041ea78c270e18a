#pragma once
#include "game/service/B2Person.h"

#include <string>

// The heroine: the one worker the player commands. She takes every task
// nobody owns and her own.
class Norla : public B2Person {
public:
    Norla();

    bool AcceptTask(B2Task* task) const override;
    std::string CalcImageName(const std::string& name) override;

    bool IsCarryingPlate() const { return m_CarriesPlate; }
    // The plate pictures on or off; they show at once.
    void SetCarryingPlate(bool carries);

private:
    bool m_CarriesPlate = false;
};
