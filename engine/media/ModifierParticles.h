#pragma once
#include "engine/graphics/Point.h"
#include "engine/scene/Modifier.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class ParticleLibrary;

// Spawns a playing particle effect as the client's last child at every
// cycle end: a duration of 0 spawns one at once, loops n spawn n effects one
// duration apart.
class ModifierParticles : public ModifierFraction {
public:
    // The library's first emitter, placed at (x, y) in the client's
    // coordinates; linear easing.
    ModifierParticles(
        const boost::shared_ptr<ParticleLibrary>& library, float x, float y, int32_t duration, int32_t loops);
    ~ModifierParticles() override;

    void OnCycleEnd(bool last) override;
    std::string ToStringList() const override;

    const std::string& GetEmitterName() const { return m_EmitterName; }

private:
    Point_t<float> m_Offset;
    boost::shared_ptr<ParticleLibrary> m_Library;
    std::string m_EmitterName;
};

} // namespace Qor2
