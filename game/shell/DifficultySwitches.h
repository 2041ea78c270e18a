#pragma once
#include <array>
#include <cstdint>

namespace Qor2 {
class GameNode;
class Switch;
} // namespace Qor2

// The three difficulty switches of a dialog ("SWITCH_EASY", "SWITCH_NORMAL",
// "SWITCH_HARD" for 0, 1 and 2) with their captions ("LABEL_EASY",
// "LABEL_NORMAL", "LABEL_HARD"). A dialog without some of them goes on
// without those.
class DifficultySwitches {
public:
    // Finds the switches below the components.
    explicit DifficultySwitches(const Qor2::GameNode* components);

    // A click on each caption toggles its switch.
    void AttachCaptions(const Qor2::GameNode* components) const;

    // Each switch on exactly for its value.
    void Show(int32_t difficulty) const;
    // The value of the switch that is on, the hardest when several are;
    // whenNoneOn when none is.
    int32_t Read(int32_t whenNoneOn) const;

    Qor2::Switch* Get(int32_t difficulty) const;

private:
    std::array<Qor2::Switch*, 3> m_Switches {};
};
