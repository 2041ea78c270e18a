#pragma once
#include "engine/core/Factory.h"
#include "engine/scene/GameNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class Sound;

// A node of the scene graph that plays one sound. It counts its users, so
// that several quick requests share one play and the sound stops when the
// last user stops it; it can loop, and its pan can follow its parent
// across the screen.
class SoundNode : public GameNode {
public:
    explicit SoundNode(const boost::shared_ptr<PropertyNode>& node);
    SoundNode(const boost::shared_ptr<Sound>& sound, const std::string& name);
    ~SoundNode() override;

    // The channel, or -1. Once played looped, the node stays looped.
    int32_t Play(float volume, float pan, float pitch, bool looped);
    // Play with the node's own volume, pan and pitch.
    int32_t PlayDefault(bool looped);
    // One user less, or all of them with force; the channel stops when none
    // is left. True when it stopped.
    bool Stop(bool force);
    void SetVolume(float volume);
    void SetPan(float pan);
    int32_t GetLengthMs() const;
    void Update(int32_t elapsedMs) override;
    // x as a part of the game's width: 0 at the left edge, 1 at the right.
    static bool ScreenFraction(float x, float& fraction);

    const boost::shared_ptr<Sound>& GetSound() const { return m_Sound; }
    int32_t GetChannel() const { return m_Channel; }
    bool IsLooped() const { return m_Looped; }
    bool IsPaused() const { return m_Paused; }
    int32_t GetUsers() const { return m_Users; }
    int32_t GetRemaining() const { return m_Remaining; }
    float GetVolume() const { return m_Volume; }
    float GetPanning() const { return m_Panning; }
    float GetPitch() const { return m_Pitch; }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

    // The node's keys; the sound only changes when "sound" and "section" are both given.
    void ReadProperties(const PropertyNode& node);

private:
    boost::shared_ptr<Sound> m_Sound;
    int32_t m_Channel = -1;
    bool m_Looped = false;
    bool m_Paused = false;
    int32_t m_Users = 0;
    float m_Volume = 1.0f;
    float m_Panning = 0.0f;
    float m_Pitch = 1.0f;
    bool m_ScreenPosPanning = false;
    int32_t m_PanMinX = -1;
    int32_t m_PanMaxX = -1;
    float m_PanMinValue = -1.0f;
    float m_PanMaxValue = 1.0f;
    bool m_ForcedRestart = false;
    bool m_ForcedStop = false;
    int32_t m_MaxUsers = 1;
    int32_t m_Remaining = 0;
    int32_t m_MinStartInterval = 200;
};

} // namespace Qor2
