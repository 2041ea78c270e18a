#pragma once
#include "engine/core/Factory.h"
#include "engine/graphics/Point.h"
#include "engine/core/GuiMethod.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class ParticleLibrary;
class ParticleManager;

namespace ParticleKit {
class Emitter;
}

// A sprite that plays one emitter of a particle library in the node tree:
// it advances the emitter every frame, draws it with its own drawing state,
// and, once the effect has shown particles and then none for the finish
// delay, stops, calls its end-of-effect callback (with itself as argument)
// and marks itself obsolete unless told to stay.
class ParticleEffect : public Sprite, public iGuiMethod {
public:
    // The sprite's keys, then "library" (a "Particle" resource) in
    // "section", and "default" (the emitter; the file's first without it).
    // "library" without "section" names nothing: the effect has no library.
    explicit ParticleEffect(const boost::shared_ptr<PropertyNode>& node);
    // The library's first emitter.
    explicit ParticleEffect(const boost::shared_ptr<ParticleLibrary>& library);
    // The named emitter when the library has it, else none.
    ParticleEffect(const boost::shared_ptr<ParticleLibrary>& library, const std::string& emitterName);
    ~ParticleEffect() override;

    void Update(int32_t elapsedMs) override;
    void Render(Graphics& graphics) override;
    std::string ToStringList() const override;

    // Restarts from time 0 with the chosen emitter; stays stopped when the
    // library lacks it.
    void Play();
    void Stop();
    // Taken only when the library's file has an emitter of that name.
    void SetEmitterName(const std::string& name);
    void UseDefaultEmitter();

    bool IsPlaying() const { return m_Playing; }
    bool IsEmitterEnabled() const { return m_EmitterEnabled; }
    void SetEmitterEnabled(bool enabled) { m_EmitterEnabled = enabled; }
    bool IsRemoveWhenFinished() const { return m_RemoveWhenFinished; }
    void SetRemoveWhenFinished(bool remove) { m_RemoveWhenFinished = remove; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float GetTime() const { return m_Time; }
    float GetFinishDelay() const { return m_FinishDelay; }
    void SetFinishDelay(float seconds) { m_FinishDelay = seconds; }
    const std::string& GetEmitterName() const { return m_EmitterName; }
    const Point_t<float>& GetEmitterOffset() const { return m_EmitterOffset; }
    void SetEmitterOffset(float x, float y) { m_EmitterOffset = Point_t<float> { x, y }; }
    const boost::shared_ptr<ParticleLibrary>& GetLibrary() const { return m_Library; }
    // The running emitter; empty while stopped.
    const boost::shared_ptr<ParticleKit::Emitter>& GetEmitter() const { return m_Emitter; }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void TakeLibrary(const boost::shared_ptr<ParticleLibrary>& library);

    boost::shared_ptr<ParticleKit::Emitter> m_Emitter;
    boost::shared_ptr<ParticleLibrary> m_Library;
    boost::weak_ptr<ParticleManager> m_Manager;
    std::string m_EmitterName;
    bool m_Playing = false;
    bool m_EmitterEnabled = true;
    bool m_RemoveWhenFinished = true;
    float m_Time = 0.0f;
    float m_LastActiveTime = -1.0f;
    float m_FinishDelay = 0.1f;
    float m_Speed = 1.0f;
    Point_t<float> m_EmitterOffset { 0.0f, 0.0f };
};

// A position setter for moving modifiers: moves the emitter of a particle
// effect (x and/or y) instead of the node; other nodes are left alone.
void SetParticleEmitterPosition(GameNode* node, float x, float y, bool setX, bool setY);

} // namespace Qor2
