/*
 * Holds one loaded sample with its base volume, pan and pitch, and plays it through the platform
 * mixer. Load fills in the sample, Play combines the base values with the caller's factors on a
 * mixer channel, and the destructor gives the sample back. With sound disabled, Load reports
 * success without loading and Play returns -1, so callers need no special case.
 */
#include "engine/sound/Sound.h"

#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/ResourceData.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Audio.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cmath>

namespace Qor2 {
namespace {

constexpr int32_t kMinFrequency = 100;
constexpr int32_t kMaxFrequency = 705600;

bool Near(float value, float target)
{
    return std::fabs(value - target) <= 0.001f;
}

} // namespace

Sound::Sound(float volume, float panning, float pitch)
    : m_Volume(volume)
    , m_Panning(panning)
    , m_Pitch(pitch)
{
}

Sound::~Sound()
{
    if (!g_SoundEnabled || !m_Sample)
        return;
    if (Platform::AudioMixer* mixer = Platform::GetAudioMixer())
        mixer->FreeSample(m_Sample);
}

boost::shared_ptr<Sound> Sound::Find(const std::string& name, const std::string& section)
{
    const boost::shared_ptr<ResourceManager> resources = AppResourceManager();
    if (!resources)
        return nullptr;
    // The cast gives null when the resource found is of another kind.
    return boost::dynamic_pointer_cast<Sound>(resources->GetResourceData(name, section));
}

int32_t Sound::Play(float volumeFactor, float panFactor, float pitchFactor, bool looped)
{
    Platform::AudioMixer* mixer = g_SoundEnabled ? Platform::GetAudioMixer() : nullptr;
    if (!mixer || !m_Sample)
        return -1;
    const float volume = std::clamp(m_Volume * volumeFactor, 0.0f, 1.0f);
    const float pan = std::clamp(m_Panning * panFactor, -1.0f, 1.0f);
    const float pitch = m_Pitch * pitchFactor;
    // Set on every play, so a looped play does not leave the next one looping.
    mixer->SetSampleLooped(m_Sample, looped);
    // Plain settings need no channel changes, so the sample starts unpaused at once.
    if (Near(volume, 1.0f) && Near(pan, 0.0f) && Near(pitch, 1.0f))
        return mixer->PlaySample(m_Sample, false);

    // Limited while still a double, before the cast to int32_t could overflow: 44100 at pitch 1.5
    // gives 66150, at pitch 20 it stops at 705600.
    const double wanted = static_cast<double>(Platform::AudioMixer::GetSampleFrequency(m_Sample)) * pitch;
    const int32_t frequency = wanted <= kMinFrequency ? kMinFrequency
        : wanted > kMaxFrequency                      ? kMaxFrequency
                                                      : static_cast<int32_t>(wanted);
    // Started paused so that volume, pan and frequency are in place before it is heard.
    const int32_t channel = mixer->PlaySample(m_Sample, true);
    if (channel < 0)
        return channel;
    mixer->SetChannelVolume(channel, static_cast<int32_t>(volume * 255.0f));
    // Maps -1, 0 and 1 to 1, 128 and 255.
    mixer->SetChannelPan(channel, static_cast<int32_t>(pan * 127.0f + 128.0f));
    mixer->SetChannelFrequency(channel, frequency);
    mixer->SetChannelPaused(channel, false);
    return channel;
}

int32_t Sound::GetLengthMs() const
{
    Platform::AudioMixer* mixer = g_SoundEnabled ? Platform::GetAudioMixer() : nullptr;
    if (!mixer || !m_Sample)
        return 0;
    // 64 bits keep the product with 1000 from overflowing; 88200 at an output rate of 44100 gives
    // 2000 ms.
    const int64_t length = Platform::AudioMixer::GetSampleLength(m_Sample);
    return static_cast<int32_t>(length * 1000 / mixer->GetOutputRate());
}

int32_t Load(const std::string& fileName, Sound& sound, int32_t sourceMode)
{
    if (!g_SoundEnabled)
        return 0;
    // The default bit replaces the whole mode, other bits included.
    if (sourceMode & ARCHIVE_DEFAULT)
        sourceMode = g_DefaultArchiveMode;
    Platform::AudioSampleHandle sample;
    if (sourceMode == ARCHIVE_FILE) {
        sample = Platform::AudioMixer::LoadSampleFile(fileName);
    } else {
        MemoryBuffer buffer;
        if (LoadResourceData(fileName, buffer, sourceMode))
            sample = Platform::AudioMixer::LoadSample(buffer.GetData(), static_cast<size_t>(buffer.GetSize()));
    }
    sound.SetSample(sample);
    return sample ? 0 : -1;
}

} // namespace Qor2
