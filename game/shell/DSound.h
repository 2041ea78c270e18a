#pragma once
#include "engine/sound/ResourceSound.h"
#include "engine/sound/Sound.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

// The game's sound effect: a sound that remembers the channel and the loop
// flag of its last play, so that a looping effect can be stopped later.
class DSound : public Qor2::Sound {
public:
    using Qor2::Sound::Sound;

    // The channel, -1 when nothing plays (always so while sound is off).
    int32_t Play(bool looped, float volume, float pan, float pitch);
    // Stops the channel of the last play; afterwards nothing is remembered.
    void Stop();

    int32_t GetChannel() const { return m_Channel; }
    bool IsLooped() const { return m_Looped; }

private:
    int32_t m_Channel = -1;
    bool m_Looped = false;
};

// The game's resource kind "Sound": the engine's sound resource, holding a
// DSound.
class ResourceDSound : public Qor2::ResourceSound {
public:
    using Qor2::ResourceSound::ResourceSound;

    bool Load() override;

    class _Factory : public Qor2::SharedFactory {
    public:
        boost::shared_ptr<Qor2::BaseObject> Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };
};

// The game sound of that name in the section; empty when there is none.
boost::shared_ptr<DSound> FindGameSound(const std::string& name, const std::string& section);
// Plays the sound once, unchanged; an empty or unknown name plays nothing.
void PlayGameSound(const std::string& name, const std::string& section);
