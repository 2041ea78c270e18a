/*
 * Chooses and starts a day's music by way of the sound manager. A name comes from the constants'
 * nested lists through FindRestaurantMusic, FindStream turns it into a stream, and the two
 * starters play it: one from silence at the start of a day, the other as a cross-fade from what is
 * playing. When a lookup finds nothing, the starter leaves the music as it is.
 */
#include "game/scenes/DayMusic.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/DSound.h"

namespace {

constexpr const char* kMusicSection = "music";
constexpr int32_t kFadeAfterStartSoundMs = 500;
constexpr int32_t kCrossFadeInMs = 800;
constexpr int32_t kCrossFadeDelayMs = 500;

boost::shared_ptr<Qor2::SoundStream> FindStream(const std::string& name)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    const auto stream = resources
        ? boost::dynamic_pointer_cast<Qor2::SoundStream>(resources->GetResourceData(name, kMusicSection))
        : nullptr;
    // A missing stream is reported, but null still goes back, so callers have to test the result.
    if (!stream)
        ReportMissingSceneData("The music " + name + " of section music");
    return stream;
}

} // namespace

std::string FindRestaurantMusic(int32_t restaurant, int32_t index)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    // Each lookup tests the one before it, so a gap at any level ends in an empty string.
    const boost::shared_ptr<Qor2::PropertyVector> lists = constants ? constants->GetVector("GAME_MUSIC") : nullptr;
    const boost::shared_ptr<Qor2::PropertyVector> list = lists ? lists->GetItemVector(restaurant) : nullptr;
    const boost::shared_ptr<Qor2::PropertyValue> entry = list ? list->GetItemValue(index) : nullptr;
    return entry ? entry->GetText() : std::string();
}

void StartDayMusic(int32_t gameMode, int32_t restaurant)
{
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (!Qor2::g_SoundEnabled || !sound)
        return;
    if (gameMode == kCareerGameMode && restaurant == kIntroRestaurantIdx) {
        if (const boost::shared_ptr<Qor2::SoundStream> intro = FindStream("MUSIC_INTRO3"))
            sound->PlayMusic(intro, false, Qor2::kMusicModeOnce);
        return;
    }
    // Stays 0 when the start sound is missing, so the fade is then 500 ms long; with a sound of
    // 2000 ms it takes 2500.
    int32_t startSoundMs = 0;
    if (const boost::shared_ptr<DSound> start = FindGameSound("SOUND_START_GAME", "sound")) {
        start->Play(false, 1.0f, 0.0f, 1.0f);
        startSoundMs = start->GetLengthMs();
    }
    // Outside a career the index -1 finds no list, so the name is empty and the current music goes
    // on beside the start sound.
    const std::string name = FindRestaurantMusic(gameMode == kCareerGameMode ? restaurant : -1, 0);
    const boost::shared_ptr<Qor2::SoundStream> music = name.empty() ? nullptr : FindStream(name);
    if (!music)
        return;
    if (const boost::shared_ptr<Qor2::SoundStream>& current = sound->GetCurrentMusic())
        current->m_CurrentVolume = 0.0f;
    // Silent before it is played, so it is not heard at full volume ahead of the fade.
    music->m_CurrentVolume = 0.0f;
    // Started first, so the fade reaches the new restaurant's music and not
    // the stream it replaces.
    sound->PlayMusic(music, false, Qor2::kMusicModeLooped);
    if (sound->GetCurrentMusic())
        sound->FadeMusic(startSoundMs + kFadeAfterStartSoundMs, 0.0f, 1.0f);
}

void CrossFadeRestaurantMusic(int32_t restaurant, int32_t index)
{
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (!Qor2::g_SoundEnabled || !sound)
        return;
    const std::string name = FindRestaurantMusic(restaurant, index);
    const boost::shared_ptr<Qor2::SoundStream> music = name.empty() ? nullptr : FindStream(name);
    if (music)
        sound->CrossFadeMusic(1.0f, kCrossFadeInMs, kCrossFadeDelayMs, Qor2::kMusicModeLooped, music);
}
