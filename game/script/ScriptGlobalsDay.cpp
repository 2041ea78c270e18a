/*
 * Lets Lua scripts change the day's money, show floaters and manage paying customers through free
 * functions. Money and customer calls look up their target each time and do nothing when it is
 * absent. ScriptDayGlobals only describes the bindings; scripts see them once the scope is
 * registered in a state.
 */
#include "game/shell/DayInPlay.h"
#include "game/script/ScriptGlobals.h"
#include "game/service/B2Person.h"
#include "game/shell/InGameEffects.h"
#include "game/world/Level.h"
#include "game/service/QueueManager.h"

#include <luabind/luabind.hpp>

namespace {

void AddScore(int32_t amount)
{
    if (DayInPlay* scene = GetDayInPlay())
        scene->AddMoney(amount, false);
}

// The tip goes first, so the scene's target feedback sees it first.
void AddScoreIncTip(int32_t amount, int32_t tip)
{
    // addScoreIncTip(50, 10) passes on 10 with true, then 50 with false; the tip is not taken out
    // of amount.
    if (DayInPlay* scene = GetDayInPlay()) {
        scene->AddMoney(tip, true);
        scene->AddMoney(amount, false);
    }
}

int32_t GetScore()
{
    // Answers 0 without a running level too, so 0 alone does not prove an empty score.
    Level* level = GetRunningLevel();
    return level ? level->GetStatistics().m_Score : 0;
}

// The floaters' nodes belong to the day's overlay layer; scripts get
// nothing back.
void AddFloater(const std::string& text, float x, float y, int32_t delay)
{
    CreateFloater(text, x, y, delay);
}

void AddScoreFloater(const std::string& text, float x, float y, int32_t delay)
{
    CreateScoreFloater(text, x, y, delay);
}

void AddPayingCustomer(B2Person* person)
{
    if (g_QueueManager)
        g_QueueManager->AddPayingCustomer(person);
}

void RemovePayingCustomer(B2Person* person)
{
    if (g_QueueManager)
        g_QueueManager->RemovePayingCustomer(person);
}

} // namespace

luabind::scope ScriptDayGlobals()
{
    return luabind::def("addScore", &AddScore), luabind::def("addScoreIncTip", &AddScoreIncTip),
           luabind::def("getScore", &GetScore), luabind::def("createFloater", &AddFloater),
           luabind::def("createScoreFloater", &AddScoreFloater), luabind::def("addPayingCustomer", &AddPayingCustomer),
           luabind::def("removePayingCustomer", &RemovePayingCustomer);
}
