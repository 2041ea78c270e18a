/*
 * Starts a sound or fades a sound node's volume as part of an animation. ModifierSound prefers its
 * own sound over its client, and Play and Finish call each other, with the played flag and the
 * finished bit ending the exchange. The fade keeps the client as a sound node and follows the
 * inherited timer.
 */
#include "engine/scene/ModifierSound.h"

#include "engine/sound/Sound.h"
#include "engine/scene/SoundNode.h"

namespace Qor2 {

ModifierSound::ModifierSound(const std::string& soundName, const std::string& sectionName, bool finishAtOnce)
    : ModifierSound(Sound::Find(soundName, sectionName), finishAtOnce)
{
}

ModifierSound::ModifierSound(const boost::shared_ptr<Sound>& sound, bool finishAtOnce)
    : m_Sound(sound)
    , m_FinishAtOnce(finishAtOnce)
{
}

ModifierSound::~ModifierSound() = default;

void ModifierSound::Play()
{
    if (m_Played)
        return;
    if (m_Sound) {
        m_Sound->Play(1.0f, 0.0f, 1.0f, false);
        m_Remaining = m_Sound->GetLengthMs();
        m_Played = true;
        return;
    }
    if (auto* node = dynamic_cast<SoundNode*>(GetClient())) {
        node->PlayDefault(false);
        m_Remaining = node->GetLengthMs();
        m_Played = true;
        return;
    }
    // Neither a sound nor a sound node: there is nothing to wait for, so it ends here without
    // counting as played.
    Finish();
}

void ModifierSound::Update(int32_t elapsedMs)
{
    Play();
    if (HasFinishedBit())
        return;
    if (!m_FinishAtOnce) {
        // The step that starts the sound counts too: a 500 ms sound has 400 ms left after a first
        // step of 100.
        m_Remaining -= elapsedMs;
        if (m_Remaining > 0)
            return;
    }
    Finish();
}

void ModifierSound::Finish()
{
    if (HasFinishedBit())
        return;
    // Must come before Play: with nothing to play, Play calls Finish again, which returns only if
    // the finished bit is set.
    Modifier::Finish();
    Play();
}

std::string ModifierSound::ToStringList() const
{
    std::string text = Modifier::ToStringList();
    if (!IsCancelled())
        text += "Sound: <" + (m_Sound ? m_Sound->ToString() : std::string("NULL")) + ">";
    return text;
}

ModifierSoundVolume::ModifierSoundVolume(float startVolume, float endVolume, int32_t duration)
    : ModifierFraction(duration)
    , m_StartVolume(startVolume)
    , m_EndVolume(endVolume)
{
}

void ModifierSoundVolume::SetClient(GameNode* client)
{
    ModifierFraction::SetClient(client);
    // Null for a client of another class; Update then finishes without a fade.
    m_SoundNode = dynamic_cast<SoundNode*>(client);
}

void ModifierSoundVolume::Update(int32_t elapsedMs)
{
    if (!m_SoundNode) {
        SetFinishedBit();
        return;
    }
    ModifierFraction::Update(elapsedMs);
    if (HasJustEnded())
        return;
    // Fading from 0.2 to 1.0, a fraction of 0.5 gives 0.6.
    m_SoundNode->SetVolume(m_StartVolume + GetFraction() * (m_EndVolume - m_StartVolume));
}

void ModifierSoundVolume::Finish()
{
    // Finishing twice must not take a second user off the node.
    if (HasFinishedBit())
        return;
    ModifierFraction::Finish();
    if (!m_SoundNode)
        return;
    m_SoundNode->SetVolume(m_EndVolume);
    if (m_StopAtEnd)
        m_SoundNode->Stop(false);
}

} // namespace Qor2
