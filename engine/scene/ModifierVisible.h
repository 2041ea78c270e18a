#pragma once
#include "engine/scene/Modifier.h"

#include <cstdint>

namespace Qor2 {

enum eVisibleMode : int32_t {
    VISIBLE_HIDE = 0,
    VISIBLE_SHOW = 1,
    VISIBLE_FLIP = 2,
};

// Hides, shows or flips its client in its first step.
class ModifierVisible : public Modifier {
public:
    explicit ModifierVisible(int32_t mode);

    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    int32_t GetMode() const { return m_Mode; }

private:
    int32_t m_Mode;
};

} // namespace Qor2
