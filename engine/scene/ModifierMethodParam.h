#pragma once
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"

#include <string>

namespace Qor2 {

// Calls one operation of a target with a fixed argument at its point of an
// animation: in its first step, or when completed early. The target is its
// client and is not counted; once the node is gone (and has cut its
// animations loose) nothing is called.
template <typename Target, typename Param> class ModifierMethodParam : public Modifier {
public:
    using Operation = void (Target::*)(Param);
    // A plain function in place of a member operation: it reaches a setter
    // of one of the target's bases through the right part of the target.
    using Function = void (*)(Target& target, Param argument);

    static ModifierMethodParam* Create(Target* target, Param argument, Operation operation)
    {
        return new ModifierMethodParam(target, argument, operation, nullptr);
    }

    static ModifierMethodParam* Create(Target* target, Param argument, Function function)
    {
        return new ModifierMethodParam(target, argument, nullptr, function);
    }

    void Finish() override
    {
        if (HasFinishedBit())
            return;
        SetFinishedBit();
        if (Target* target = LiveTarget()) {
            if (m_Function)
                m_Function(*target, m_Argument);
            else if (m_Operation)
                (target->*m_Operation)(m_Argument);
        }
    }

    void Update(int32_t) override { Finish(); }

    std::string ToStringList() const override
    {
        std::string text = Modifier::ToStringList();
        if (!IsCancelled()) {
            if (const Target* target = LiveTarget())
                text += "on <" + target->ToString() + "> ";
        }
        return text;
    }

    Target* GetTarget() const { return m_Target; }
    Param GetArgument() const { return m_Argument; }

private:
    ModifierMethodParam(Target* target, Param argument, Operation operation, Function function)
        : m_Target(target)
        , m_Operation(operation)
        , m_Function(function)
        , m_Argument(argument)
    {
        if (target)
            SetClient(target);
    }

    Target* LiveTarget() const
    {
        return m_Target && GetClient() == static_cast<GameNode*>(m_Target) ? m_Target : nullptr;
    }

    Target* m_Target;
    Operation m_Operation;
    Function m_Function;
    Param m_Argument;
};

} // namespace Qor2
