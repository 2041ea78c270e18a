#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/Modifier.h"

#include <cstdint>

namespace Qor2 {

// Waits, holding back what comes after it (it blocks): a time, until another
// modifier has finished, or until a node has no modifier of its own left.
// It keeps what it waits for alive.
class ModifierDelay : public Modifier {
public:
    explicit ModifierDelay(int32_t milliseconds);
    explicit ModifierDelay(GameNode* node);
    explicit ModifierDelay(Modifier* modifier);
    ~ModifierDelay() override;

    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    int32_t GetRemaining() const { return m_Remaining; }

    // Names the delay that closes a script's side-by-side group.
    static void MarkEndOfSimultaneousGroup(ModifierDelay* delay);

private:
    int32_t m_Remaining;
    SmartPtr<Modifier> m_AwaitedModifier;
    SmartPtr<GameNode> m_AwaitedNode;
};

} // namespace Qor2
