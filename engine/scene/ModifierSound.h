#pragma once
#include "engine/scene/Modifier.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class Sound;
class SoundNode;

// Plays a sound once: at once and done, or lasting as long as the sound.
// Without a sound of its own it plays its client when that is a sound node.
class ModifierSound : public Modifier {
public:
    // The sound is looked up by name in the resource section; it may be missing.
    ModifierSound(const std::string& soundName, const std::string& sectionName, bool finishAtOnce);
    ModifierSound(const boost::shared_ptr<Sound>& sound, bool finishAtOnce);
    ~ModifierSound() override;

    void Update(int32_t elapsedMs) override;
    // A sound finished early still plays once.
    void Finish() override;
    std::string ToStringList() const override;

    void Play();
    const boost::shared_ptr<Sound>& GetSound() const { return m_Sound; }
    bool HasPlayed() const { return m_Played; }
    int32_t GetRemaining() const { return m_Remaining; }

private:
    boost::shared_ptr<Sound> m_Sound;
    bool m_Played = false;
    bool m_FinishAtOnce;
    int32_t m_Remaining = 0;
};

// Fades the volume of a sound node, its client; optionally stops it at the end.
class ModifierSoundVolume : public ModifierFraction {
public:
    ModifierSoundVolume(float startVolume, float endVolume, int32_t duration);

    void SetClient(GameNode* client) override;
    void Update(int32_t elapsedMs) override;
    void Finish() override;

    void SetStopAtEnd(bool stop) { m_StopAtEnd = stop; }
    bool GetStopAtEnd() const { return m_StopAtEnd; }
    SoundNode* GetSoundNode() const { return m_SoundNode; }

private:
    SoundNode* m_SoundNode = nullptr;
    float m_StartVolume;
    float m_EndVolume;
    bool m_StopAtEnd = false;
};

} // namespace Qor2
