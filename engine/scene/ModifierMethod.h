#pragma once
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"

#include <string>

namespace Qor2 {

// Calls one operation of a target when reached in an animation: in its first
// step, or when completed early. The target is its client and is not
// counted; once the node is gone (and has cut its animations loose) nothing
// is called.
template <typename Target> class ModifierMethod : public Modifier {
public:
    using Operation = void (Target::*)();

    ModifierMethod(Target* target, Operation operation)
        : m_Target(target)
        , m_Operation(operation)
    {
        if (target)
            SetClient(target);
    }

    void Finish() override
    {
        if (HasFinishedBit())
            return;
        SetFinishedBit();
        if (Target* target = LiveTarget(); target && m_Operation)
            (target->*m_Operation)();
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

private:
    Target* LiveTarget() const
    {
        return m_Target && GetClient() == static_cast<GameNode*>(m_Target) ? m_Target : nullptr;
    }

    Target* m_Target;
    Operation m_Operation;
};

} // namespace Qor2
