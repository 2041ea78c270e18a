/*
 * Finishes after a time, or once an awaited node or modifier is done. The constructors pick the
 * kind of wait and set the blocking option; Update checks the node first, then the modifier, and
 * counts time only when neither is set.
 */
#include "engine/scene/ModifierDelay.h"

#include "engine/core/NumberText.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {
namespace {

// The remaining time of a delay that waits for something else.
constexpr int32_t kWaitingRemaining = -100;

} // namespace

ModifierDelay::ModifierDelay(int32_t milliseconds)
    : m_Remaining(milliseconds)
{
    SetOptions(MODIFIER_BLOCKING);
}

// A null node leaves nothing to wait for: Update takes the timed branch, where the negative
// remainder ends the delay on the first step.
ModifierDelay::ModifierDelay(GameNode* node)
    : m_Remaining(kWaitingRemaining)
    , m_AwaitedNode(node)
{
    SetOptions(MODIFIER_BLOCKING);
}

ModifierDelay::ModifierDelay(Modifier* modifier)
    : m_Remaining(kWaitingRemaining)
    , m_AwaitedModifier(modifier)
{
    SetOptions(MODIFIER_BLOCKING);
}

ModifierDelay::~ModifierDelay() = default;

void ModifierDelay::MarkEndOfSimultaneousGroup(ModifierDelay* delay)
{
    if (delay)
        delay->SetName("endSimultaneousAnimation");
}

void ModifierDelay::Update(int32_t elapsedMs)
{
    bool done = false;
    if (m_AwaitedNode) {
        done = m_AwaitedNode->GetModifiers().empty();
    } else if (m_AwaitedModifier) {
        // This reads the state bit and not IsFinished, which containers answer by their own rule.
        done = m_AwaitedModifier->HasFinishedBit();
    } else {
        m_Remaining -= elapsedMs;
        // A 100 ms delay with 16 ms steps ends on the seventh, at -12.
        done = m_Remaining < 1;
    }
    if (done)
        Finish();
}

std::string ModifierDelay::ToStringList() const
{
    std::string text = ToStringable::ToStringList();
    if (!GetName().empty())
        text += "\"" + GetName() + "\"; ";
    text += "for ";
    if (m_AwaitedNode) {
        if (!IsCancelled())
            text += "<" + m_AwaitedNode->ToString() + ">";
    } else if (m_AwaitedModifier) {
        if (!IsCancelled())
            text += "<" + m_AwaitedModifier->ToString() + ">";
    } else {
        text += IntToString(m_Remaining) + "ms";
    }
    return text + "; ";
}

} // namespace Qor2
