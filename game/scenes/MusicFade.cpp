/*
 * Starts a music fade at the current stream's own volume, once sound is on and both the manager
 * and the music are there.
 */
#include "game/scenes/MusicFade.h"

#include "engine/core/Application.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"

void FadeCurrentMusic(int32_t ms, float volume)
{
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (Qor2::g_SoundEnabled && sound && sound->GetCurrentMusic())
        sound->FadeMusic(ms, sound->GetCurrentMusic()->m_CurrentVolume, volume);
}
