#pragma once
#include "game/script/ScriptWrapped.h"
#include "game/service/B2Person.h"

#include <string>

// A person of a script class: its hooks go to the script's functions.
class B2PersonWrapper : public ScriptWrapped<B2Person> {
public:
    explicit B2PersonWrapper(const std::string& baseName)
        : ScriptWrapped<B2Person>(baseName)
    {
    }

    std::string CalcImageName(const std::string& name) override;
    void OnPlace() override;
    void OnSit() override;
    void OnStand() override;
    void OnPay() override;
    std::string CalcLegsName() override;
    // A script that answers no boolean refuses the task.
    bool AcceptTask(B2Task* task) const override;
};
