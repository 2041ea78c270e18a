#pragma once
#include "engine/core/Factory.h"
#include "engine/core/GuiMethod.h"
#include "engine/core/RefCount.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

struct lua_State;

class EndLevelInfo;
class SpecialSwitch;

// The map screen's calendar ("CALENDER", spelled so in data and scripts):
// the ten days of the shown restaurant ("DAY1".."DAY10", day switches), a
// background per done day ("BG1".."BG10") carrying the expert mark, and the
// indicator "MOUSE" of the selected day's caught mouse. A pick is reported
// through its handler (the map screen). Script class "kora.Calender". The
// object factory's type "Calender".
class Calender : public Qor2::Sprite, public Qor2::iGuiMethod {
public:
    explicit Calender(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~Calender() override;

    // Shows restaurant r (-1: the current one) with day d selected; a
    // record whose expert target was reached for the first time animates
    // that day's mark.
    void Refresh(int32_t restaurant, int32_t day, const boost::shared_ptr<EndLevelInfo>& record);
    // The open days' input follows the flag.
    void SetEnabled(bool enabled);
    // The handler of every day switch.
    static int32_t OnDaySelected(void* calender, void* daySwitch);

    int32_t GetRestaurant() const { return m_Restaurant; }
    int32_t GetSelectedDay() const { return m_SelectedDay; }
    bool IsEnabled() const { return m_Enabled; }
    SpecialSwitch* GetDaySwitch(int32_t day) const;
    Qor2::Sprite* GetDayBackground(int32_t day) const;
    Qor2::Sprite* GetMouseIndicator() const { return m_MouseIndicator.Get(); }

    static constexpr const char* kExpertMark = "CALENDER_EXPERT";
    static constexpr int32_t kMarkDelay = 3500;
    static constexpr int32_t kMarkFade = 400;
    static constexpr int32_t kMouseFrameTime = 70;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    // The last open day of the restaurant: the furthest day in the furthest
    // restaurant, every day (10) in an earlier one.
    static int32_t LastOpenDay(int32_t restaurant);
    void UpdateExpertMarks(const boost::shared_ptr<EndLevelInfo>& record);
    Qor2::Sprite* AddExpertMark(int32_t day);
    void UpdateMouseIndicator(int32_t day);
    void AnimateMouseIndicator(bool wasVisible);

    static int ScriptEnabled(lua_State* raw);
    static int ScriptSetEnabled(lua_State* raw);

    // Held, so a script that takes one out of the calendar leaves no
    // dangling pointer here.
    std::vector<Qor2::SmartPtr<SpecialSwitch>> m_DaySwitches;
    std::vector<Qor2::SmartPtr<Qor2::Sprite>> m_DayBackgrounds;
    Qor2::SmartPtr<Qor2::Sprite> m_MouseIndicator;
    bool m_Enabled = true;
    int32_t m_Restaurant = -1;
    int32_t m_SelectedDay = -1;
};
