/*
 * Calls a function on a target object as a step among other modifiers. The first Update goes
 * straight to Finish, so finishing it early makes the call too.
 */
#include "engine/scene/ModifierFunction.h"

#include "engine/core/NumberText.h"

namespace Qor2 {

ModifierFunction::ModifierFunction(const std::string& name, BaseObject* target, Function function)
    : iGuiMethod(target, function)
    , m_TargetObject(target)
{
    SetName(name);
}

ModifierFunction::~ModifierFunction() = default;

void ModifierFunction::Update(int32_t)
{
    Finish();
}

void ModifierFunction::Finish()
{
    if (HasFinishedBit())
        return;
    // Set before the call, so a callback that finishes this modifier again returns at the check
    // above and does not recurse.
    SetFinishedBit();
    InvokeIfSet(static_cast<Modifier*>(this));
}

std::string ModifierFunction::ToStringList() const
{
    std::string text = Modifier::ToStringList();
    if (GetFunction())
        text += "[" + PointerToString(reinterpret_cast<const void*>(GetFunction())) + "] ";
    if (const ToStringable* target = dynamic_cast<const ToStringable*>(m_TargetObject)) {
        if (!IsCancelled())
            text += "on <" + target->ToString() + "> ";
    }
    return text;
}

} // namespace Qor2
