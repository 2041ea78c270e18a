#include "engine/scene/SoundNode.h"

#include "engine/core/Application.h"
#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/GameWindow.h"
#include "engine/sound/ResourceSound.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundEnabled.h"
#include "platform/Audio.h"

#include <algorithm>

namespace Qor2 {
namespace {

Platform::AudioMixer* Mixer()
{
    return g_SoundEnabled ? Platform::GetAudioMixer() : nullptr;
}

} // namespace

SoundNode::SoundNode(const boost::shared_ptr<PropertyNode>& node)
    : GameNode(node)
{
    if (node)
        ReadProperties(*node);
}

SoundNode::SoundNode(const boost::shared_ptr<Sound>& sound, const std::string& name)
    : GameNode(name)
    , m_Sound(sound)
{
}

SoundNode::~SoundNode()
{
    if (Platform::AudioMixer* mixer = Mixer())
        mixer->StopChannel(m_Channel);
}

void SoundNode::ReadProperties(const PropertyNode& node)
{
    if (node.HasProperty("sound") && node.HasProperty("section"))
        m_Sound = Sound::Find(node.GetPropertyString("sound"), node.GetPropertyString("section"));
    auto readInt = [&node](const char* key, int32_t& value) {
        if (node.HasProperty(key))
            value = StringToInt(node.GetPropertyString(key));
    };
    auto readBool = [&node](const char* key, bool& value) {
        if (node.HasProperty(key))
            value = node.GetPropertyBool(key);
    };
    readBool("looped", m_Looped);
    m_Volume = ReadFloatKey(node, "volume", m_Volume);
    m_Panning = ReadFloatKey(node, "panning", m_Panning);
    m_Pitch = ReadFloatKey(node, "pitch", m_Pitch);
    readBool("screenpospanning", m_ScreenPosPanning);
    readInt("panminx", m_PanMinX);
    readInt("panmaxx", m_PanMaxX);
    m_PanMinValue = ReadFloatKey(node, "panminvalue", m_PanMinValue);
    m_PanMaxValue = ReadFloatKey(node, "panmaxvalue", m_PanMaxValue);
    readBool("forcedrestart", m_ForcedRestart);
    readBool("forcedstop", m_ForcedStop);
    readInt("maxusers", m_MaxUsers);
    readInt("minstartinterval", m_MinStartInterval);
}

int32_t SoundNode::Play(float volume, float pan, float pitch, bool looped)
{
    if (!Mixer() || !m_Sound)
        return -1;
    looped = looped || m_Looped;
    if (!m_ForcedRestart && m_Users >= m_MaxUsers) {
        if (looped || m_Sound->GetLengthMs() - m_Remaining < m_MinStartInterval) {
            ++m_Users;
            return m_Channel;
        }
    }
    // Only the newest channel can be stopped, so a loop must not be left
    // running behind it.
    if (looped && m_Channel >= 0)
        Platform::GetAudioMixer()->StopChannel(m_Channel);
    m_Channel = m_Sound->Play(volume, pan, pitch, looped);
    m_Looped = looped;
    m_Remaining = m_Sound->GetLengthMs();
    ++m_Users;
    return m_Channel;
}

int32_t SoundNode::PlayDefault(bool looped)
{
    return Play(m_Volume, m_Panning, m_Pitch, looped);
}

bool SoundNode::Stop(bool force)
{
    Platform::AudioMixer* mixer = Mixer();
    if (!mixer)
        return false;
    force = force || m_ForcedStop;
    int32_t users = 0;
    if (m_Users > 0)
        users = force ? 0 : m_Users - 1;
    else if (!force)
        return false;
    m_Users = users;
    if (users != 0)
        return false;
    const bool stopped = mixer->StopChannel(m_Channel);
    m_Channel = -1;
    m_Paused = false;
    return stopped;
}

void SoundNode::SetVolume(float volume)
{
    Platform::AudioMixer* mixer = Mixer();
    if (!mixer)
        return;
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    const float soundVolume = m_Sound ? m_Sound->GetVolume() : 1.0f;
    mixer->SetChannelVolume(m_Channel, static_cast<int32_t>(m_Volume * soundVolume * 255.0f));
}

void SoundNode::SetPan(float pan)
{
    Platform::AudioMixer* mixer = Mixer();
    if (!mixer)
        return;
    m_Panning = std::max(m_PanMinValue, std::min(pan, m_PanMaxValue));
    const float soundPanning = m_Sound ? m_Sound->GetPanning() : 1.0f;
    mixer->SetChannelPan(m_Channel, static_cast<int32_t>(m_Panning * soundPanning * 127.0f + 128.0f));
}

int32_t SoundNode::GetLengthMs() const
{
    return m_Sound ? m_Sound->GetLengthMs() : 0;
}

bool SoundNode::ScreenFraction(float x, float& fraction)
{
    const boost::shared_ptr<GameWindow> window = AppGameWindow();
    if (!window || window->GetWidth() <= 0)
        return false;
    fraction = x / static_cast<float>(window->GetWidth());
    return true;
}

void SoundNode::Update(int32_t elapsedMs)
{
    if (!Mixer())
        return;
    if (m_Remaining > 0) {
        m_Remaining -= elapsedMs;
        if (!m_Looped && m_Remaining < 1 && m_Users > 0)
            Stop(false);
    }
    float fraction = 0.0f;
    if (m_ScreenPosPanning && GetParent() && ScreenFraction(GetParent()->GetScreenX(), fraction)) {
        // The left edge is full left and the right edge full right.
        SetPan(fraction * 2.0f - 1.0f);
    }
}

BaseObject* SoundNode::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new SoundNode(node);
}

} // namespace Qor2
