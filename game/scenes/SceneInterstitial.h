#pragma once
#include "engine/core/Factory.h"
#include "engine/core/RefCount.h"
#include "game/scenes/SceneBrunchley.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class Background;
class Calender;
class EndLevelInfo;
class EndLevelOverlay;
class RestaurantSelection;

// The map screen between the career's days ("SCENE_INTERSTITIAL"): the map
// of the shown restaurant, whose animation belongs to the map scripts
// (Background), the calendar of its days, the restaurant selection with the
// career's progress, the last day's result in the end-of-day overlay, and
// the buttons that start the selected day and open the shop and the trophy
// room. The object factory's type "SceneInterstitial".
class SceneInterstitial : public SceneBrunchley {
public:
    SceneInterstitial(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneInterstitial() override;

    void CreateComponents() override;
    // Refresh, and the map's developer cheats.
    bool Activate() override;
    // Drops the record and the cheats; unloads "interstitial".
    void Deactivate() override;
    // The shop and trophy buttons' sparkles.
    void Update(int32_t elapsedMs) override;
    // The sprite's script animation, and for the map scripts: "particle"
    // (with "section", "looped") and a faded looping sound ("delSound" with
    // "section", "fadeInTime", "maxVolTime", "fadeOutTime"), on the table's
    // "target" or the map itself.
    Qor2::Modifier* Animate(const boost::shared_ptr<Qor2::LuaState>& state, int32_t durationMs) override;

    // The record of the day that just ended, shown at the next activation.
    void SetEndLevelInfo(const boost::shared_ptr<EndLevelInfo>& record) { m_EndLevelInfo = record; }
    const boost::shared_ptr<EndLevelInfo>& GetEndLevelInfo() const { return m_EndLevelInfo; }
    EndLevelOverlay* GetOverlay() const { return m_Overlay.Get(); }
    Calender* GetCalender() const { return m_Calender.Get(); }
    RestaurantSelection* GetRestaurantSelection() const { return m_RestaurantSelection.Get(); }
    Background* GetBackground() const { return m_Background.Get(); }
    int32_t GetHighlightFlags() const { return m_HighlightFlags; }
    int32_t GetSelectedRestaurant() const { return m_SelectedRestaurant; }
    // The restaurant the map scripts work on: the selected one, else the
    // current one.
    int32_t GetShownRestaurant() const;

    // Every part brought up to date with the profile and the record.
    void Refresh();
    // The start button's picture and the resting places of the selection,
    // the calendar, the buttons and the bar; off screen while a record is
    // shown (the map scripts bring them in once the panel is done).
    void LayoutButtons();
    // With false: the selected day becomes the profile's current day, the
    // map's input is off and the script "transitionAnimation" runs, which
    // ends by sending "play"; with true: over to the career day.
    void StartDay(bool now);
    // The calendar and the selection show the selected restaurant.
    void ShowSelectedRestaurant();
    // The shop button sparkles for a while when an upgrade of the current
    // restaurant that is not bought is affordable, the trophy button when a
    // trophy is awarded and not yet seen.
    void UpdateButtonHighlights();

    static int32_t OnStart(void* scene, void* sender);
    static int32_t OnShop(void* scene, void* sender);
    static int32_t OnTrophy(void* scene, void* sender);
    static int32_t OnDayChanged(void* scene, void* sender);
    static int32_t OnRestaurantChanged(void* scene, void* sender);

    enum CheatId : int32_t { CHEAT_OPEN_ALL = 1, CHEAT_NEXT_DAY = 2, CHEAT_MENU = 3, CHEAT_CUT_SCENE = 4 };
    static bool OnCheat(Qor2::GameNode* scene, int32_t id, const std::string& extra);

    // The profile's current restaurant as an index of the map's five: the
    // introductory restaurant reads as the first.
    static int32_t CurrentMapRestaurant();

    static constexpr const char* kSection = "interstitial";
    static constexpr int32_t kShopHighlight = 1;
    static constexpr int32_t kTrophyHighlight = 2;
    static constexpr int32_t kHighlightTime = 4000;
    static constexpr int32_t kSparkleInterval = 20;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    // The shop opens once two days of the first restaurant are done.
    static bool IsShopOpen();
    static bool HasUnseenTrophy();
    // The selected restaurant and day become the profile's current ones.
    void TakeSelectedDay() const;
    // The record gives way to the player's choice: the unlock animation
    // when the record opened a restaurant, the overlay fades out.
    void LeaveRecord();
    void RegisterCheats();
    // A resting place of the definition; false (logged once) without it.
    bool ReadRestingPlace(const char* name, float& x, float& y) const;

    boost::shared_ptr<EndLevelInfo> m_EndLevelInfo;
    // Held, so a script that takes one out leaves no dangling pointer here.
    Qor2::SmartPtr<EndLevelOverlay> m_Overlay;
    Qor2::SmartPtr<Calender> m_Calender;
    Qor2::SmartPtr<RestaurantSelection> m_RestaurantSelection;
    Qor2::SmartPtr<Background> m_Background;
    int32_t m_SelectedRestaurant = -1;
    int32_t m_HighlightFlags = 0;
    int32_t m_SparkleTimer = 0;
    int32_t m_HighlightTimer = 0;
};
