/*
 * Exposes the upgrade manager to Lua. Locks and heating are bound straight to its methods, while
 * the multipliers are public fields and go through small free functions that take the manager
 * first, which luabind then offers as methods. No setter is bound for the multipliers, so scripts
 * can only read them through these bindings.
 */
#include "game/script/ScriptApi.h"
#include "game/world/UpgradeManager.h"

#include <luabind/luabind.hpp>

namespace {

// Scripts compare the answer with the numbers of UpgradeState.
int32_t HasUpgrade(const UpgradeManager& manager, const std::string& item)
{
    // The return converts the answer to a plain integer, so Lua gets a number and needs no
    // registered enum.
    return manager.HasUpgrade(item);
}

float GetMilkTimeMultiplier(const UpgradeManager& manager)
{
    return manager.m_MilkTimeMultiplier;
}

float GetFruitGrowMultiplier(const UpgradeManager& manager)
{
    return manager.m_FruitGrowMultiplier;
}

float GetMiscMultiplier(const UpgradeManager& manager)
{
    return manager.m_MiscMultiplier;
}

float GetCounterTipMultiplier(const UpgradeManager& manager)
{
    return manager.m_CounterTipMultiplier;
}

} // namespace

void RegisterScriptUpgradeManager(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<UpgradeManager>("UpgradeManager")
                             .def("getMilkTimeMultiplier", &GetMilkTimeMultiplier)
                             .def("getFruitGrowMultiplier", &GetFruitGrowMultiplier)
                             .def("getMiscMultiplier", &GetMiscMultiplier)
                             .def("getCounterTipMultiplier", &GetCounterTipMultiplier)
                             .def("isProductLocked", &UpgradeManager::IsProductLocked)
                             .def("hasUpgrade", &HasUpgrade)
                             .def("setHeated", &UpgradeManager::SetHeated)
                             .def("isHeated", &UpgradeManager::IsHeated)];
}
