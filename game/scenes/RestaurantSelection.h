#pragma once
#include "engine/core/Factory.h"
#include "engine/core/GuiMethod.h"
#include "engine/core/RefCount.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

struct lua_State;

namespace Qor2 {
class Switch;
} // namespace Qor2

// The map screen's strip of restaurants ("RESTAURANT_SELECTION"): a switch
// per restaurant ("REST1".."REST5"), open up to the furthest restaurant and
// locked ("RESTAURANT_PROGRESSION") beyond it, the career's progress in per
// cent ("LABEL_PROGRESS") and snow falling behind the switches. A pick is
// reported through its handler (the map screen). Script class
// "kora.RestaurantSelection". The object factory's type
// "RestaurantSelection".
class RestaurantSelection : public Qor2::Sprite, public Qor2::iGuiMethod {
public:
    explicit RestaurantSelection(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~RestaurantSelection() override;

    // Which restaurants are open, where they stand, which is selected, and
    // the progress label.
    void ShowProgress(int32_t selected);
    // The open switches' input follows the flag.
    void SetEnabled(bool enabled);
    // The newly opened furthest restaurant fades in from behind its lock.
    void PlayUnlockAnimation();
    // The snow.
    void Update(int32_t elapsedMs) override;
    // The handler of every restaurant switch.
    static int32_t OnSwitchClicked(void* selection, void* restaurantSwitch);

    // (furthest day + 10 x furthest restaurant) x 2, at most 100.
    static int32_t ProgressPercent(int32_t furthestRestaurant, int32_t furthestDay);

    int32_t GetSelected() const { return m_Selected; }
    bool IsEnabled() const { return m_Enabled; }
    Qor2::Switch* GetSwitch(int32_t restaurant) const;
    Qor2::Sprite* GetSnowLayer() const { return m_SnowLayer.Get(); }

    static constexpr const char* kLockPicture = "RESTAURANT_PROGRESSION";
    static constexpr const char* kSnowflake = "SNOWFLAKE";
    static constexpr float kFirstX = 80.0f;
    static constexpr float kSpacing = 160.0f;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void SpawnSnowflake(float x, float y);
    void OnUnlockDone();

    static int ScriptEnabled(lua_State* raw);
    static int ScriptSetEnabled(lua_State* raw);

    // Held, so a script that takes one out leaves no dangling pointer here.
    std::vector<Qor2::SmartPtr<Qor2::Switch>> m_Switches;
    Qor2::SmartPtr<Qor2::Sprite> m_SnowLayer;
    int32_t m_Selected = 0;
    bool m_Enabled = true;
    int32_t m_SnowTimer = 0;
};
