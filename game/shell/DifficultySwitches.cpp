/*
 * Ties the difficulties 0 to 2 to the switches of a dialog, turning a number into switch states
 * and back. The constructor's lookup fills the one array that the other methods read, and a slot
 * left null there is skipped from then on. The pointers are plain and not owned, so the object
 * must not be used once the switches are gone.
 */
#include "game/shell/DifficultySwitches.h"

#include "engine/gui/Switch.h"

namespace {

// The position in both tables is the difficulty value, so they must keep the same order.
const char* const kSwitchNames[] = { "SWITCH_EASY", "SWITCH_NORMAL", "SWITCH_HARD" };
const char* const kCaptionNames[] = { "LABEL_EASY", "LABEL_NORMAL", "LABEL_HARD" };

} // namespace

DifficultySwitches::DifficultySwitches(const Qor2::GameNode* components)
{
    if (!components)
        return;
    for (size_t i = 0; i < m_Switches.size(); ++i)
        m_Switches[i] = dynamic_cast<Qor2::Switch*>(components->FindChild(kSwitchNames[i], true));
}

void DifficultySwitches::AttachCaptions(const Qor2::GameNode* components) const
{
    for (size_t i = 0; components && i < m_Switches.size(); ++i) {
        if (m_Switches[i])
            m_Switches[i]->SetHitArea(components->FindChild(kCaptionNames[i], true));
    }
}

void DifficultySwitches::Show(int32_t difficulty) const
{
    // Off first, so that turning the right one on never meets another on.
    for (size_t i = 0; i < m_Switches.size(); ++i) {
        if (m_Switches[i] && static_cast<int32_t>(i) != difficulty)
            m_Switches[i]->SetChecked(false);
    }
    // Get answers null outside 0 to 2, so Show(5) leaves the switches that were found off.
    if (Qor2::Switch* chosen = Get(difficulty))
        chosen->SetChecked(true);
}

int32_t DifficultySwitches::Read(int32_t whenNoneOn) const
{
    int32_t difficulty = whenNoneOn;
    for (size_t i = 0; i < m_Switches.size(); ++i) {
        if (m_Switches[i] && m_Switches[i]->IsChecked())
            difficulty = static_cast<int32_t>(i);
    }
    return difficulty;
}

Qor2::Switch* DifficultySwitches::Get(int32_t difficulty) const
{
    if (difficulty < 0 || difficulty >= static_cast<int32_t>(m_Switches.size()))
        return nullptr;
    return m_Switches[static_cast<size_t>(difficulty)];
}
