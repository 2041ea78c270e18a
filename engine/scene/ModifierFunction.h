#pragma once
#include "engine/core/GuiMethod.h"
#include "engine/scene/Modifier.h"

#include <string>

namespace Qor2 {

// Calls a target's function once, with itself as the argument: in its first
// step, or earlier when someone completes it.
class ModifierFunction : public Modifier, public iGuiMethod {
public:
    ModifierFunction(const std::string& name, BaseObject* target, Function function);
    ~ModifierFunction() override;

    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

private:
    BaseObject* m_TargetObject;
};

} // namespace Qor2
