#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/ToStringable.h"
#include "platform/AudioMixer.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

// One sound effect held in memory with the volume, pan and pitch factors of
// its description, which every play multiplies in.
class Sound : public BaseObject, public ToStringable {
public:
    Sound(float volume, float panning, float pitch);
    ~Sound() override;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The sound resource of that name in that section of the running
    // application's resources, loaded now when it was not; empty when there
    // is none (or no application).
    static boost::shared_ptr<Sound> Find(const std::string& name, const std::string& section);

    // Plays on a free channel; the channel, or -1.
    int32_t Play(float volumeFactor, float panFactor, float pitchFactor, bool looped);
    // Measured at the mixer's rate, whatever the sample's own rate is.
    int32_t GetLengthMs() const;

    float GetVolume() const { return m_Volume; }
    float GetPanning() const { return m_Panning; }
    float GetPitch() const { return m_Pitch; }
    bool HasSample() const { return m_Sample != nullptr; }
    void SetSample(Platform::AudioSampleHandle sample) { m_Sample = std::move(sample); }

private:
    Platform::AudioSampleHandle m_Sample;
    float m_Volume;
    float m_Panning;
    float m_Pitch;
};

// Loads the sample of a file into the sound: the plain file for mode 0, else
// the file read through the archive in that mode (a mode with bit 0 set
// means the default mode). 0 on success, -1 on failure.
int32_t Load(const std::string& fileName, Sound& sound, int32_t sourceMode);

} // namespace Qor2
