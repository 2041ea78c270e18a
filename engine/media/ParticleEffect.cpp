/*
 * Runs one kit emitter as a sprite in the node tree. Play creates the emitter from the library,
 * Update advances it and watches for its end, and Render lends the drawing context to the particle
 * manager while the emitter draws. The emitter pointer is the real switch: without it Update does
 * only the sprite's part and Render does nothing. Time inside the effect is in seconds scaled by
 * the speed.
 */
#include "engine/media/ParticleEffect.h"

#include "engine/core/Application.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/media/ParticleKit.h"
#include "engine/media/ParticleLibrary.h"
#include "engine/media/ParticleManager.h"
#include "engine/resources/ResourceManager.h"

#include <boost/core/null_deleter.hpp>
#include <boost/pointer_cast.hpp>

namespace Qor2 {

ParticleEffect::ParticleEffect(const boost::shared_ptr<PropertyNode>& node)
    : Sprite(node)
{
    if (!node)
        return;
    if (node->HasProperty("library") && node->HasProperty("section")) {
        const boost::shared_ptr<ResourceManager> resources = AppResourceManager();
        if (resources) {
            TakeLibrary(boost::dynamic_pointer_cast<ParticleLibrary>(
                resources->GetResourceData(node->GetPropertyString("library"), node->GetPropertyString("section"))));
        }
    }
    // A "default" that the library lacks is ignored without falling back to the first emitter, so
    // Play then finds nothing to start.
    if (node->HasProperty("default"))
        SetEmitterName(node->GetPropertyString("default"));
    else
        UseDefaultEmitter();
}

ParticleEffect::ParticleEffect(const boost::shared_ptr<ParticleLibrary>& library)
    : Sprite(0.0f, 0.0f, 0.0f, 0.0f)
{
    TakeLibrary(library);
    UseDefaultEmitter();
}

ParticleEffect::ParticleEffect(const boost::shared_ptr<ParticleLibrary>& library, const std::string& emitterName)
    : Sprite(0.0f, 0.0f, 0.0f, 0.0f)
{
    TakeLibrary(library);
    SetEmitterName(emitterName);
}

ParticleEffect::~ParticleEffect()
{
    // The emitter goes before the file it came from.
    m_Emitter.reset();
}

void ParticleEffect::TakeLibrary(const boost::shared_ptr<ParticleLibrary>& library)
{
    // The library is shared, but the manager is held weakly, so an effect does not keep the
    // manager alive.
    m_Library = library;
    if (library)
        m_Manager = library->GetManager();
}

void ParticleEffect::SetEmitterName(const std::string& name)
{
    if (m_Library && m_Library->HasEmitter(name))
        m_EmitterName = name;
}

void ParticleEffect::UseDefaultEmitter()
{
    if (!m_Library)
        return;
    const std::string first = m_Library->GetFirstEmitterName();
    if (!first.empty())
        m_EmitterName = first;
}

void ParticleEffect::Play()
{
    // Stopping first clears the clock and drops the old emitter even when the checks below then
    // refuse to start a new one.
    Stop();
    if (!m_Library || !m_Library->HasEmitter(m_EmitterName))
        return;
    m_Emitter = m_Library->CreateEmitter(m_EmitterName);
    m_Playing = static_cast<bool>(m_Emitter);
}

void ParticleEffect::Stop()
{
    m_Time = 0.0f;
    m_Playing = false;
    // A negative value means that no particle has been seen since the start; Update relies on it.
    m_LastActiveTime = -1.0f;
    m_Emitter.reset();
}

void ParticleEffect::Update(int32_t elapsedMs)
{
    Sprite::Update(elapsedMs);
    if (!m_Emitter)
        return;
    // At speed 2 a 16 ms frame advances the effect by 0.032 s.
    const float dt = static_cast<float>(elapsedMs) * m_Speed / 1000.0f;
    m_Time += dt;
    // Moving comes before emitting, so particles born in this step appear at the emitter with age
    // 0 and first move in the next update.
    m_Emitter->Move(m_Time, dt);
    m_Emitter->Emit(m_Time, dt, m_EmitterOffset.x, m_EmitterOffset.y, 0.0f, m_EmitterEnabled);
    if (m_Emitter->HasParticles()) {
        m_LastActiveTime = m_Time;
        return;
    }
    // An effect that has not shown a particle yet is not finished, so one whose emission is
    // switched off at the start waits instead of ending.
    if (m_LastActiveTime < 0.0f)
        return;
    // The idle time runs at the effect's speed, so the delay is scaled too and stays in real time.
    // With 0.1 s and speed 2 the limit is 200, which passes in 100 real ms; idle must exceed it.
    const float delay = static_cast<float>(static_cast<int32_t>(m_FinishDelay * 1000.0f)) * m_Speed;
    const int32_t idle = static_cast<int32_t>((m_Time - m_LastActiveTime) * 1000.0f);
    if (!(delay < static_cast<float>(idle)))
        return;
    // Stopping comes before the callback, so a Play made there is not undone. The remove flag is
    // read afterwards, so the callback can still change it.
    Stop();
    InvokeIfSet(this);
    if (m_RemoveWhenFinished)
        SetObsolete(true);
}

void ParticleEffect::Render(Graphics& graphics)
{
    if (!m_Emitter)
        return;
    const boost::shared_ptr<ParticleManager> manager = m_Manager.lock();
    if (!manager || !manager->GetKitLibrary())
        return;
    // The sprite's settings must be in the context before the emitter draws, because the device
    // takes the colour and matrix of each batch from it.
    graphics.CopySettings(*this);
    // The render walk lends the context; the device only borrows it for
    // this one drawing.
    manager->SetGraphics(boost::shared_ptr<Graphics>(&graphics, boost::null_deleter()));
    m_Emitter->Render(*manager->GetKitLibrary());
    // The lent pointer owns nothing and would dangle once the context is gone, so it is cleared as
    // soon as the emitter has drawn.
    manager->SetGraphics(boost::shared_ptr<Graphics>());
    graphics.MarkSettingsDrawn();
}

std::string ParticleEffect::ToStringList() const
{
    return Sprite::ToStringList() + "Emitter: " + m_EmitterName + (m_Playing ? " playing; " : " stopped; ");
}

BaseObject* ParticleEffect::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new ParticleEffect(node);
}

void SetParticleEmitterPosition(GameNode* node, float x, float y, bool setX, bool setY)
{
    ParticleEffect* effect = dynamic_cast<ParticleEffect*>(node);
    if (!effect)
        return;
    // The coordinate that is not being set keeps its current value, so separate modifiers can move
    // x and y.
    const Point_t<float> offset = effect->GetEmitterOffset();
    effect->SetEmitterOffset(setX ? x : offset.x, setY ? y : offset.y);
}

} // namespace Qor2
