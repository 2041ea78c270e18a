#pragma once
#include "engine/core/MessageListener.h"
#include "engine/core/Task.h"
#include "engine/core/GuiMethod.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>

namespace Qor2 {

class SoundStream;

// Music plays once or loops; the numbers are those the game's data and code use.
constexpr int32_t kMusicModeLooped = 0x132;
constexpr int32_t kMusicModeOnce = 1;

// Starts the mixer, keeps the effect and music volumes, silences everything
// while the window is minimised or inactive or the game asks for silence,
// and plays music in two slots: A is the current music, B the music coming
// in by a cross-fade or waiting for the next sync point of A. A task (its
// update moves the fades) and a listener of the window's state messages.
class SoundManager : public iTask, public iMessageListener {
public:
    static constexpr int32_t kMessageMinimized = 517;
    static constexpr int32_t kMessageActivated = 518;

    SoundManager();
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    float GetSoundVolume() const { return m_SoundVolume; }
    float GetMusicVolume() const { return m_MusicVolume; }

    // An empty stream resumes or restarts the current music. With
    // waitForSyncPoint and music playing, the new stream starts at the next
    // sync point of the current one.
    bool PlayMusic(const boost::shared_ptr<SoundStream>& stream, bool waitForSyncPoint, int32_t mode);
    // The current music fades out over 1000 ms while the new one, after the
    // delay, starts from its beginning and fades in to the volume.
    void CrossFadeMusic(
        float volume, int32_t fadeInMs, int32_t delayMs, int32_t mode, const boost::shared_ptr<SoundStream>& stream);
    void FadeMusic(int32_t ms, float fromVolume, float toVolume);
    // With a time, fades out first and pauses when the fade ends (false
    // now); with 0, pauses at once and answers whether it did.
    bool PauseMusic(int32_t ms);
    void StopAllMusic();
    // Applies the mute flag and the window state to every channel.
    void ApplyMute();

    // The game's silence (its pause screens); ApplyMute makes it heard.
    void SetMute(bool mute) { m_Mute = mute; }
    bool IsMuted() const { return m_Mute; }
    bool IsWindowInactive() const { return m_WindowInactive; }
    bool IsPaused() const { return m_Paused; }
    bool IsPausePending() const { return m_PausePending; }
    bool IsCrossFading() const { return m_CrossFading; }
    bool IsSwitchPending() const { return m_SwitchPending; }
    int32_t GetCrossFadeDelay() const { return m_CrossFadeDelay; }
    const boost::shared_ptr<SoundStream>& GetCurrentMusic() const { return m_SlotA; }
    const boost::shared_ptr<SoundStream>& GetIncomingMusic() const { return m_SlotB; }
    // Called at each sync point of the current music, with it as argument.
    void SetSyncPointMethod(const iGuiMethod& method) { m_SyncPointMethod = method; }

    void Update(int32_t elapsedMs) override;
    void OnMessage(const Message& message) override;

private:
    bool StartStream(
        int32_t mode, const boost::shared_ptr<SoundStream>& current, const boost::shared_ptr<SoundStream>& next);
    bool OpenStream(const boost::shared_ptr<SoundStream>& stream, int32_t mode);
    // Opens the stream's file in the mixer; music that cannot be read is
    // logged, once per file and run.
    void OpenInMixer(SoundStream& stream, int32_t mode);
    bool StopStream(const boost::shared_ptr<SoundStream>& stream);
    void SwapMusicSlots();
    bool IsStreamPlaying(const boost::shared_ptr<SoundStream>& stream) const;
    void ApplyStreamVolume(const boost::shared_ptr<SoundStream>& stream, float volume);
    void SetFade(float from, float to, int32_t ms, const boost::shared_ptr<SoundStream>& stream);
    void StepFade(SoundStream& stream, int32_t elapsedMs);
    void SetSyncCallback(const boost::shared_ptr<SoundStream>& stream);
    // Runs on the mixer's thread: only notes the point for the next update.
    void OnSyncPoint();
    void PerformSyncPoint();

    bool m_Mute = false;
    bool m_WindowInactive = false;
    float m_SoundVolume = 1.0f;
    float m_MusicVolume = 1.0f;
    boost::shared_ptr<SoundStream> m_SlotA;
    boost::shared_ptr<SoundStream> m_SlotB;
    bool m_CrossFading = false;
    int32_t m_CrossFadeDelay = 0;
    bool m_PausePending = false;
    bool m_Paused = false;
    bool m_SwitchPending = false;
    iGuiMethod m_SyncPointMethod;
    std::atomic<bool> m_SyncPointReached { false };
    std::set<std::string> m_UnreadableMusic;
};

} // namespace Qor2
