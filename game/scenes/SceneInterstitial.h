#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/SceneBrunchley.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

class EndLevelInfo;
class EndLevelOverlay;

// The map screen between the career's days ("SCENE_INTERSTITIAL"). So far
// it shows the last day's result in its end-of-day overlay, starts the
// current day, and opens the shop; the calendar, the restaurant selection,
// the scripted background and the trophy room join it later. The object
// factory's type "SceneInterstitial".
class SceneInterstitial : public SceneBrunchley {
public:
    SceneInterstitial(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneInterstitial() override;

    void CreateComponents() override;
    bool Activate() override;
    // Drops the record; unloads "interstitial".
    void Deactivate() override;
    // The shop button's sparkles.
    void Update(int32_t elapsedMs) override;

    // The record of the day that just ended, shown at the next activation.
    void SetEndLevelInfo(const boost::shared_ptr<EndLevelInfo>& record) { m_EndLevelInfo = record; }
    const boost::shared_ptr<EndLevelInfo>& GetEndLevelInfo() const { return m_EndLevelInfo; }
    EndLevelOverlay* GetOverlay() const { return m_Overlay; }
    int32_t GetHighlightFlags() const { return m_HighlightFlags; }

    // The overlay, the start button's picture and the places of the buttons:
    // off screen below while a record is shown (the map's script brings them
    // in once the panel is done).
    void Refresh();
    void LayoutButtons();
    // The shop button sparkles for a while when an upgrade of the current
    // restaurant that is not bought is affordable.
    void UpdateButtonHighlights();

    static int32_t OnStart(void* scene, void* sender);
    static int32_t OnShop(void* scene, void* sender);

    static constexpr int32_t kShopHighlight = 1;
    static constexpr int32_t kHighlightTime = 4000;
    static constexpr int32_t kSparkleInterval = 20;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    // The shop opens once two days of the first restaurant are done.
    static bool IsShopOpen();

    boost::shared_ptr<EndLevelInfo> m_EndLevelInfo;
    EndLevelOverlay* m_Overlay = nullptr;
    int32_t m_HighlightFlags = 0;
    int32_t m_SparkleTimer = 0;
    int32_t m_HighlightTimer = 0;
};
