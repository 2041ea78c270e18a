#pragma once
#include "engine/core/Factory.h"
#include "engine/core/RefCount.h"
#include "game/world/B2Object.h"

#include <cstdint>

namespace Qor2 {
class PolygonF;
class Sprite;
} // namespace Qor2

// The jukebox the player can buy for the restaurant. Ready, a click sends
// the heroine over to start it: music plays, notes rise from it and float
// away, and when the music stops every group there is a mood happier. Then
// it rests; its ready sign blinks out when the music stops and back in when
// it can play again. Not bought, it is invisible and takes no clicks.
class Jukebox : public B2Object {
public:
    explicit Jukebox(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~Jukebox() override;

    bool OnClick() override;
    // The object manager found the upgrade bought: it shows and takes clicks.
    void SetUpgraded();
    // The heroine reached it while it was ready.
    void StartPlaying();

    bool IsUpgraded() const { return m_Upgraded; }
    bool IsReady() const { return m_Ready; }
    bool IsPlaying() const { return m_Playing; }
    int32_t GetPlayTime() const { return m_PlayTime; }
    Qor2::Sprite* GetReadySign() const { return m_ReadySign; }
    const Qor2::PolygonF& GetNotePath() const { return *m_NotePath; }

    static constexpr const char* kUpgrade = "DECO_JUKEBOX_UPGRADE";

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void BuildNotePath();
    void StartNotes();
    void StopPlaying();
    void OnDownTimeOver();
    // The sign's blinks, from shown (out) or from hidden (in), ending there.
    void BlinkSign(bool out);

    int32_t m_PlayTime;
    bool m_Playing = false;
    bool m_Ready = true;
    bool m_Upgraded = false;
    // Shared by every note's move; built once.
    Qor2::SmartPtr<Qor2::PolygonF> m_NotePath;
    Qor2::Sprite* m_ReadySign = nullptr;
};
