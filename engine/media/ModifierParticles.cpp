/*
 * Turns the end of each modifier cycle into a new particle effect under the client node, using the
 * emitter name picked once at construction.
 */
#include "engine/media/ModifierParticles.h"

#include "engine/media/ParticleEffect.h"
#include "engine/media/ParticleLibrary.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {

ModifierParticles::ModifierParticles(
    const boost::shared_ptr<ParticleLibrary>& library, float x, float y, int32_t duration, int32_t loops)
    : ModifierFraction(duration)
    , m_Offset(x, y)
    , m_Library(library)
{
    SetLoops(loops);
    SetEasing(EaseLinear);
    // Without a library the name stays empty, and Play later leaves the effect stopped.
    if (library)
        m_EmitterName = library->GetFirstEmitterName();
}

ModifierParticles::~ModifierParticles() = default;

// Without a client nothing would hold the effect, so none is made.
void ModifierParticles::OnCycleEnd(bool)
{
    GameNode* client = GetClient();
    if (!client)
        return;
    // This pointer holds the effect until SetParent hands it to the client. A new effect has
    // remove-when-finished on, so it marks itself obsolete after its last particle.
    const SmartPtr<ParticleEffect> effect(new ParticleEffect(m_Library, m_EmitterName));
    effect->SetPosition(m_Offset.x, m_Offset.y);
    effect->Play();
    GameNode::SetParent(effect.Get(), client);
}

std::string ModifierParticles::ToStringList() const
{
    return ModifierFraction::ToStringList() + "Lib: " + (m_Library ? m_Library->ToString() : std::string("NULL"))
        + " Emitter: " + m_EmitterName;
}

} // namespace Qor2
