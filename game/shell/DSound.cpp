/*
 * Plays the game's sound effects and looks them up by name. ResourceDSound loads a file into a
 * DSound, and FindGameSound fetches it through the resource manager. Channel and loop flag live in
 * the DSound, so code holding the same object can stop a loop started elsewhere.
 */
#include "game/shell/DSound.h"

#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Audio.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

int32_t DSound::Play(bool looped, float volume, float pan, float pitch)
{
    // A second play replaces the channel, so Stop reaches only the latest one.
    m_Channel = Qor2::Sound::Play(volume, pan, pitch, looped);
    m_Looped = looped;
    return m_Channel;
}

void DSound::Stop()
{
    if (m_Channel >= 0 && Qor2::g_SoundEnabled) {
        if (Qor2::Platform::AudioMixer* mixer = Qor2::Platform::GetAudioMixer())
            mixer->StopChannel(m_Channel);
    }
    m_Channel = -1;
    m_Looped = false;
}

bool ResourceDSound::Load()
{
    // Made before the file is checked, so the resource holds a DSound even when loading fails.
    m_Sound = boost::make_shared<DSound>(m_Volume, m_Panning, m_Pitch);
    if (!Qor2::FileExists(m_File))
        SetError(Qor2::RESOURCE_ERROR_FILE_NOT_FOUND);
    else if (Qor2::Load(m_File, *m_Sound, m_ArchiveMode) != 0)
        SetError(Qor2::RESOURCE_ERROR_UNSPECIFIED);
    SetLoaded();
    return !HasError();
}

boost::shared_ptr<Qor2::BaseObject> ResourceDSound::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return boost::make_shared<ResourceDSound>(node);
}

boost::shared_ptr<DSound> FindGameSound(const std::string& name, const std::string& section)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (name.empty() || !resources)
        return boost::shared_ptr<DSound>();
    // Data of another kind casts to an empty pointer.
    return boost::dynamic_pointer_cast<DSound>(resources->GetResourceData(name, section));
}

void PlayGameSound(const std::string& name, const std::string& section)
{
    if (const boost::shared_ptr<DSound> sound = FindGameSound(name, section))
        sound->Play(false, 1.0f, 0.0f, 1.0f);
}
