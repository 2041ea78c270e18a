/*
 * Most public calls only set up state, such as a fade on a stream, a delay or a pending flag, and
 * Update carries it forward tick by tick: it moves the volumes, sends them to the mixer, and
 * finishes a pause or cross-fade once the volumes reach their targets. Streams are opened and
 * started through StartStream, closed through StopStream and moved between the slots by
 * SwapMusicSlots. Sync points arrive on the mixer's thread and reach Update through one atomic
 * flag. Mixer() yields null while sound is off, which is how the calls that need the mixer know to
 * return early.
 */
#include "engine/sound/SoundManager.h"

#include "engine/core/Message.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/sound/SoundStream.h"
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Qor2 {

bool g_SoundEnabled = false;

namespace {

constexpr int32_t kOutputRate = 44100;
constexpr int32_t kChannelCount = 32;
constexpr int32_t kCrossFadeOutMs = 1000;

Platform::AudioMixer* Mixer()
{
    return g_SoundEnabled ? Platform::GetAudioMixer() : nullptr;
}

bool IsLoopedMode(int32_t mode)
{
    // Bit 1 decides: kMusicModeLooped (0x132) has it set, kMusicModeOnce (1) does not.
    return (mode & 2) != 0;
}

} // namespace

SoundManager::SoundManager()
{
    g_SoundEnabled = Platform::StartAudio(kOutputRate, kChannelCount);
}

SoundManager::~SoundManager()
{
    // The streams are closed while g_SoundEnabled is still true, because StopStream gets no mixer
    // afterwards. Clearing the flag before StopAudio keeps a SoundStream that outlives the manager
    // from calling the mixer in its destructor.
    StopStream(m_SlotA);
    StopStream(m_SlotB);
    g_SoundEnabled = false;
    Platform::StopAudio();
}

void SoundManager::SetSoundVolume(float volume)
{
    m_SoundVolume = std::clamp(volume, 0.0f, 1.0f);
    Platform::AudioMixer* mixer = Mixer();
    // The mixer takes an integer up to 255, so 0.5 gives 127.5, cut to 127. Under mute only the
    // stored value changes; ApplyMute calls back here to send it when the silence ends.
    if (mixer && !m_Mute)
        mixer->SetEffectsMasterVolume(static_cast<int32_t>(m_SoundVolume * 255.0f));
}

void SoundManager::SetMusicVolume(float volume)
{
    // Nothing is sent to the mixer here; the next Update picks the value up through
    // ApplyStreamVolume.
    m_MusicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SoundManager::ApplyStreamVolume(const boost::shared_ptr<SoundStream>& stream, float volume)
{
    if (!stream)
        return;
    // Stored before the silence test, so a fade goes on unheard and ApplyMute can bring the stream
    // back at the level it has reached by then.
    stream->m_CurrentVolume = std::clamp(volume, 0.0f, 1.0f);
    Platform::AudioMixer* mixer = Mixer();
    if (!mixer || m_Mute || m_WindowInactive || !stream->IsOpen())
        return;
    // Fade position 0.5, stream volume 0.8 and music volume 1.0 give 0.5 * 0.8 * 1.0 * 255 = 102.
    const float level = stream->m_CurrentVolume * stream->m_Volume * m_MusicVolume * 255.0f;
    mixer->SetChannelVolumeAbsolute(stream->m_Channel, static_cast<int32_t>(level));
}

void SoundManager::ApplyMute()
{
    Platform::AudioMixer* mixer = Mixer();
    if (!mixer)
        return;
    if (m_Mute || m_WindowInactive) {
        mixer->SetEffectsMasterVolume(0);
        for (const boost::shared_ptr<SoundStream>& slot : { m_SlotA, m_SlotB }) {
            if (slot && slot->IsOpen())
                mixer->SetChannelVolumeAbsolute(slot->m_Channel, 0);
        }
        return;
    }
    SetSoundVolume(m_SoundVolume);
    if (m_SlotA)
        ApplyStreamVolume(m_SlotA, m_SlotA->m_CurrentVolume);
    if (m_SlotB)
        ApplyStreamVolume(m_SlotB, m_SlotB->m_CurrentVolume);
}

void SoundManager::OnMessage(const Message& message)
{
    const auto* state = dynamic_cast<const TemplateMessageData<bool>*>(message.GetData().get());
    // The two messages carry opposite meanings: true means inactive for the minimised one and
    // active for the other. Without a bool payload the message is ignored.
    if (message.GetId() == kMessageMinimized && state)
        m_WindowInactive = state->GetValue();
    else if (message.GetId() == kMessageActivated && state)
        m_WindowInactive = !state->GetValue();
    else
        return;
    ApplyMute();
}

void SoundManager::SetFade(float from, float to, int32_t ms, const boost::shared_ptr<SoundStream>& stream)
{
    if (!stream)
        return;
    stream->m_CurrentVolume = from;
    stream->m_TargetVolume = to;
    // The step is volume per millisecond: 0.0 to 0.8 over 400 ms gives 0.002. A time of 0 or less
    // counts as 1 ms, so the whole change lands in the next update of at least 1 ms.
    stream->m_FadeStep = std::fabs(to - from) / static_cast<float>(ms > 0 ? ms : 1);
}

void SoundManager::FadeMusic(int32_t ms, float fromVolume, float toVolume)
{
    // During a cross-fade slot A is already on its way out, so the fade goes to the incoming
    // stream.
    SetFade(fromVolume, toVolume, ms, m_CrossFading ? m_SlotB : m_SlotA);
}

void SoundManager::StepFade(SoundStream& stream, int32_t elapsedMs)
{
    // With a step of 0.002, a 16 ms update moves the volume by 0.032. Stopping at the target makes
    // the two values exactly equal, which Update relies on to see that a fade has ended.
    const float change = stream.m_FadeStep * static_cast<float>(elapsedMs);
    if (stream.m_CurrentVolume < stream.m_TargetVolume)
        stream.m_CurrentVolume = std::min(stream.m_CurrentVolume + change, stream.m_TargetVolume);
    else if (stream.m_CurrentVolume > stream.m_TargetVolume)
        stream.m_CurrentVolume = std::max(stream.m_CurrentVolume - change, stream.m_TargetVolume);
}

void SoundManager::Update(int32_t elapsedMs)
{
    Platform::AudioMixer* mixer = Mixer();
    if (!mixer)
        return;
    // Reading and clearing in one step loses no point noted by the mixer's thread in between;
    // several points since the last update count as one.
    if (m_SyncPointReached.exchange(false))
        PerformSyncPoint();
    // Slot B is walked even without a current music, so a cross-fade that
    // starts from silence still fades in.
    for (const boost::shared_ptr<SoundStream>& slot : { m_SlotA, m_SlotB }) {
        if (!slot)
            continue;
        // During the delay the incoming stream already plays, but its fade stands still at volume
        // 0. A delay of 100 with 40 ms updates goes 60, 20, -20: the third update rewinds the
        // stream to its beginning, and the fade starts moving with the fourth.
        if (slot == m_SlotB && m_CrossFading && m_CrossFadeDelay != 0) {
            m_CrossFadeDelay -= elapsedMs;
            if (m_CrossFadeDelay <= 0) {
                if (slot->IsOpen())
                    mixer->SetStreamPosition(slot->m_Handle, 0);
                m_CrossFadeDelay = 0;
            }
        } else {
            StepFade(*slot, elapsedMs);
        }
        ApplyStreamVolume(slot, slot->m_CurrentVolume);
    }
    const bool currentSettled = !m_SlotA || m_SlotA->m_CurrentVolume == m_SlotA->m_TargetVolume;
    if (m_SlotA && currentSettled && m_PausePending) {
        // Cleared first, because PauseMusic refuses to act while a pause is pending.
        m_PausePending = false;
        PauseMusic(0);
    }
    if (currentSettled && m_CrossFading && m_SlotB && m_CrossFadeDelay == 0
        && m_SlotB->m_CurrentVolume == m_SlotB->m_TargetVolume) {
        SwapMusicSlots();
        m_CrossFading = false;
    }
}

bool SoundManager::IsStreamPlaying(const boost::shared_ptr<SoundStream>& stream) const
{
    Platform::AudioMixer* mixer = Mixer();
    // A position of 0 counts as not playing, so PlayMusic then switches at once instead of waiting
    // for a sync point.
    return mixer && stream && stream->IsOpen() && mixer->GetStreamPosition(stream->m_Handle) != 0;
}

bool SoundManager::PlayMusic(const boost::shared_ptr<SoundStream>& stream, bool waitForSyncPoint, int32_t mode)
{
    if (!Mixer())
        return false;
    if (stream == m_SlotA)
        return true;
    if (m_CrossFading) {
        StopAllMusic();
        m_CrossFading = false;
    }
    if (waitForSyncPoint && IsStreamPlaying(m_SlotA)) {
        // The new stream is opened into slot B but not played; PerformSyncPoint starts it.
        m_SwitchPending = true;
        SetSyncCallback(m_SlotA);
        return OpenStream(stream, mode);
    }
    m_SwitchPending = false;
    if (stream)
        return StartStream(mode, m_SlotA, stream);
    // Passing slot A as the next stream makes StartStream reopen it if it was closed, or continue
    // from the saved position if it was paused.
    return StartStream(mode, nullptr, m_SlotA);
}

bool SoundManager::OpenStream(const boost::shared_ptr<SoundStream>& stream, int32_t mode)
{
    Platform::AudioMixer* mixer = Mixer();
    m_SlotB = stream;
    if (mixer && stream)
        OpenInMixer(*stream, mode);
    if (!stream || !stream->IsOpen()) {
        m_SlotB.reset();
        return false;
    }
    return true;
}

void SoundManager::OpenInMixer(SoundStream& stream, int32_t mode)
{
    Platform::AudioMixer* mixer = Mixer();
    if (!mixer)
        return;
    stream.m_Handle = mixer->OpenStream(stream.m_FileName, IsLoopedMode(mode));
    if (!stream.IsOpen() && m_UnreadableMusic.insert(stream.m_FileName).second)
        DebugPrintf(
            "The music %s cannot be played: it is no Ogg Vorbis file that can be read\n", stream.m_FileName.c_str());
}

bool SoundManager::StartStream(
    int32_t mode, const boost::shared_ptr<SoundStream>& current, const boost::shared_ptr<SoundStream>& next)
{
    if (current == next)
        return true;
    m_PausePending = false;
    m_Paused = false;
    Platform::AudioMixer* mixer = Mixer();
    if (!next || !mixer)
        return false;
    // Held here: stopping slot A may drop the last other owner of next.
    const boost::shared_ptr<SoundStream> incoming = next;
    // In a cross-fade the incoming stream already sits in slot B, so only its own earlier playback
    // is closed and slot A keeps sounding. Otherwise it replaces slot A.
    if (incoming != m_SlotA) {
        if (m_CrossFading) {
            StopStream(incoming);
        } else {
            StopStream(m_SlotA);
            m_SlotA = incoming;
        }
    }
    if (!incoming->IsOpen()) {
        OpenInMixer(*incoming, mode);
        if (!incoming->IsOpen())
            return false;
        for (uint32_t point : incoming->m_SyncPoints)
            mixer->AddSyncPoint(incoming->m_Handle, point);
    }
    if (incoming->m_SavedPosition != 0) {
        mixer->SetStreamPosition(incoming->m_Handle, incoming->m_SavedPosition);
        incoming->m_SavedPosition = 0;
    }
    incoming->m_Channel = mixer->PlayStream(incoming->m_Handle);
    ApplyStreamVolume(incoming, incoming->m_CurrentVolume);
    return incoming->m_Channel >= 0;
}

void SoundManager::CrossFadeMusic(
    float volume, int32_t fadeInMs, int32_t delayMs, int32_t mode, const boost::shared_ptr<SoundStream>& stream)
{
    if (!Mixer() || !stream)
        return;
    // The same file is already current, so the new stream object is dropped and the current one
    // fades to the asked volume.
    if (!m_CrossFading && m_SlotA && stream->m_FileName == m_SlotA->m_FileName) {
        SetFade(m_SlotA->m_CurrentVolume, volume, kCrossFadeOutMs, m_SlotA);
        PlayMusic(nullptr, false, kMusicModeLooped);
        return;
    }
    // A cross-fade still under way is cut short: its incoming stream becomes slot A and fades out
    // from the volume it has reached.
    if (m_CrossFading)
        SwapMusicSlots();
    m_CrossFading = true;
    m_SlotB = stream;
    m_CrossFadeDelay = delayMs;
    if (m_SlotA)
        SetFade(m_SlotA->m_CurrentVolume, 0.0f, kCrossFadeOutMs, m_SlotA);
    // Set before StartStream, which sends the current volume to the new channel; the music
    // therefore enters silent.
    SetFade(0.0f, volume, fadeInMs, m_SlotB);
    StartStream(mode, m_SlotA, m_SlotB);
}

bool SoundManager::StopStream(const boost::shared_ptr<SoundStream>& stream)
{
    Platform::AudioMixer* mixer = Mixer();
    if (!stream || !stream->IsOpen())
        return false;
    bool done = false;
    if (mixer && mixer->StopStream(stream->m_Handle))
        done = mixer->CloseStream(stream->m_Handle);
    // The handle is dropped even when the mixer fails to stop or close the stream, so IsOpen is
    // false from here on.
    stream->m_Channel = -1;
    stream->m_Handle.reset();
    return done;
}

void SoundManager::StopAllMusic()
{
    StopStream(m_SlotA);
    StopStream(m_SlotB);
}

void SoundManager::SwapMusicSlots()
{
    StopStream(m_SlotA);
    std::swap(m_SlotA, m_SlotB);
}

bool SoundManager::PauseMusic(int32_t ms)
{
    Platform::AudioMixer* mixer = Mixer();
    if (!mixer || !m_SlotA || m_Paused || m_PausePending)
        return false;
    if (ms != 0) {
        m_PausePending = true;
        SetFade(m_SlotA->m_CurrentVolume, 0.0f, ms, m_SlotA);
        if (m_CrossFading) {
            SetFade(m_SlotB ? m_SlotB->m_CurrentVolume : 0.0f, 0.0f, ms, m_SlotB);
            m_CrossFadeDelay = 0;
        }
        return false;
    }
    if (!m_SlotA->IsOpen()) {
        m_PausePending = false;
        return false;
    }
    // The outgoing music is given up and the incoming one becomes the music that is paused and
    // later resumed.
    if (m_CrossFading) {
        mixer->StopStream(m_SlotA->m_Handle);
        SwapMusicSlots();
        m_CrossFading = false;
        if (!m_SlotA || !m_SlotA->IsOpen())
            return false;
    }
    m_SlotA->m_SavedPosition = mixer->GetStreamPosition(m_SlotA->m_Handle);
    // Only the mixer's playback stops; the handle stays open, so StartStream can seek to the saved
    // position without reopening the file.
    const bool stopped = mixer->StopStream(m_SlotA->m_Handle);
    m_PausePending = false;
    if (stopped)
        m_Paused = true;
    return stopped;
}

void SoundManager::SetSyncCallback(const boost::shared_ptr<SoundStream>& stream)
{
    Platform::AudioMixer* mixer = Mixer();
    const boost::shared_ptr<SoundStream>& target = stream ? stream : m_SlotA;
    if (mixer && target && target->IsOpen())
        mixer->SetSyncCallback(target->m_Handle, [this](uint32_t) { OnSyncPoint(); });
}

void SoundManager::OnSyncPoint()
{
    if (g_SoundEnabled)
        m_SyncPointReached = true;
}

void SoundManager::PerformSyncPoint()
{
    if (m_SwitchPending) {
        StopStream(m_SlotA);
        const boost::shared_ptr<SoundStream> queued = m_SlotB;
        // This starts the stream opened earlier, so looping follows the mode given to OpenStream,
        // not the one passed here. PlayMusic also clears m_SwitchPending.
        PlayMusic(queued, false, kMusicModeLooped);
        // The queued music is now the current one; it no longer waits in B.
        if (m_SlotB == m_SlotA)
            m_SlotB.reset();
    }
    m_SyncPointMethod.InvokeIfSet(m_SlotA.get());
}

} // namespace Qor2
