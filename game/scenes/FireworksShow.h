#pragma once
#include "engine/core/GuiMethod.h"
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Qor2 {
class Label;
class Modifier;
class ParticleEffect;
class PropertyNode;
class Sprite;
} // namespace Qor2

// The firework show of the player's awarded trophies: over a full-screen
// background each awarded trophy of the constant "ROCKET_ORDER" flies as one
// rocket, a series of sub-rockets whose trails fly to their burst points and
// explode with a flash, a bang and, the first of a rocket, its shape. The
// trophy's title and icon show meanwhile. All shapes, times and places come
// from the constant node "ROCKETS"; every step is a modifier on the show's
// nodes, so the node tree's clock drives it. At the end the show fades out
// and calls its handler (the show as argument), or hands over to the credits,
// which call the handler when they end.
class FireworksShow : public Qor2::GameNode, public Qor2::iGuiMethod {
public:
    // Built invisible and appended as the parent's last child.
    explicit FireworksShow(Qor2::GameNode* parent);
    ~FireworksShow() override;

    // Plays the show from the start; again once it has ended. Without the
    // blueprint "CREDITS" the show ends as one without credits.
    void Start(bool withCredits);
    // Ends the show once the rocket in flight is done; only while fully
    // faded in. The crowd stops at once either way.
    void Stop();

    // The place of the trophy at the current position of the order; -1 for
    // an item that names no place.
    int32_t GetOrderedTrophy() const;

    // A trail's or explosion's tag: trophy place in bits 16 to 23, sub-rocket
    // index in bits 0 to 7.
    static int32_t MakeTag(int32_t trophy, int32_t subRocket);
    static int32_t TagTrophy(int32_t tag) { return (tag >> 16) & 255; }
    static int32_t TagSubRocket(int32_t tag) { return tag & 255; }
    // "ROCKET_<n>" and "ROCKET_<n>_<m>" of a place and a sub-rocket index.
    static std::string RocketKey(int32_t trophy);
    static std::string SubRocketKey(int32_t trophy, int32_t subRocket);

    Qor2::Sprite* GetBackground() const { return m_Background.Get(); }
    Qor2::Label* GetTitle() const { return m_Title.Get(); }
    Qor2::Sprite* GetIcon() const { return m_Icon.Get(); }
    int32_t GetCurrentTrophy() const { return m_CurrentTrophy; }
    int32_t GetOrderPosition() const { return m_OrderPosition; }
    bool IsStopRequested() const { return m_StopRequested; }
    // The credits waiting to start; empty once they run.
    Qor2::GameNode* GetCredits() const { return m_Credits.Get(); }
    const std::map<std::string, Qor2::SmartPtr<Qor2::ParticleEffect>>& GetTrailEffects() const
    {
        return m_TrailEffects;
    }
    const std::map<std::string, Qor2::SmartPtr<Qor2::ParticleEffect>>& GetExplosionEffects() const
    {
        return m_ExplosionEffects;
    }
    const std::map<std::string, Qor2::SmartPtr<Qor2::Sprite>>& GetFlashSprites() const { return m_FlashSprites; }

    static constexpr const char* kSection = "fireworks";
    static constexpr const char* kSoundSection = "sound";
    static constexpr const char* kCrowdSound = "SOUND_FIREWORK_CROWD";
    // A tag holds 8 bits of sub-rocket index.
    static constexpr int32_t kMaxSubRockets = 256;

private:
    static int32_t NextRocketStep(void* show, void* modifier);
    static int32_t LaunchSubRocketStep(void* show, void* modifier);
    static int32_t ExplodeSubRocketStep(void* show, void* modifier);
    static int32_t EndExplosionStep(void* show, void* modifier);
    static int32_t FinishStep(void* show, void* modifier);

    void NextRocket();
    void LaunchSubRocket();
    void ExplodeSubRocket(const Qor2::Modifier& finished);
    void EndExplosion(const Qor2::Modifier& finished);
    void Finish();

    void BeginRocket();
    void BeginFinish();
    // Launches the current sub-rocket; false, after a log line, when its
    // keys or its trail are missing.
    bool FlySubRocket(const std::string& key);
    void Explode(int32_t trophy, int32_t subRocket);
    void ShowShape(int32_t trophy, float x, float y);
    void QueueStep(const char* name, Function step);
    void StopCrowd();

    std::map<std::string, Qor2::SmartPtr<Qor2::ParticleEffect>> m_TrailEffects;
    std::map<std::string, Qor2::SmartPtr<Qor2::ParticleEffect>> m_ExplosionEffects;
    std::map<std::string, Qor2::SmartPtr<Qor2::Sprite>> m_FlashSprites;
    int32_t m_CurrentTrophy = 0;
    int32_t m_OrderPosition = 0;
    int32_t m_SubRocketCount = 0;
    int32_t m_SubRocketIndex = 0;
    Qor2::SmartPtr<Qor2::GameNode> m_Credits;
    Qor2::SmartPtr<Qor2::Sprite> m_Background;
    Qor2::SmartPtr<Qor2::Label> m_Title;
    Qor2::SmartPtr<Qor2::Sprite> m_Icon;
    bool m_StopRequested = false;
    bool m_WithCredits = false;
    boost::shared_ptr<Qor2::PropertyNode> m_RocketsNode;
};
