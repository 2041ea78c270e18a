#pragma once
#include <array>

// The global functions the game calls in the day's scripts when they define
// them. Every call site names its hook from here, so that this table is the
// whole list of what a script can hook into.
namespace ScriptHooks {

// The day: its set-up, opening, clock, pauses, messages and close.
inline constexpr const char* kOnLevelGlobals = "onLevelGlobals";
inline constexpr const char* kOnLevelInited = "onLevelInited";
inline constexpr const char* kOnDayBegin = "onDayBegin";
inline constexpr const char* kOnDayEnd = "onDayEnd";
inline constexpr const char* kOnTick = "onTick";
inline constexpr const char* kOnPause = "onPause";
inline constexpr const char* kOnDeactivate = "onDeactivate";
inline constexpr const char* kOnNotify = "onNotify";
inline constexpr const char* kOnAllTasksFinished = "onAllTasksFinished";
// The game's own "warn", which a script may replace to hear the remarks.
inline constexpr const char* kWarn = "warn";

// The task system.
inline constexpr const char* kOnTaskHook = "onTaskHook";
inline constexpr const char* kOnTaskStart = "onTaskStart";
inline constexpr const char* kOnTaskCancel = "onTaskCancel";
inline constexpr const char* kOnTaskComplete = "onTaskComplete";

// People on their way and the guests' groups.
inline constexpr const char* kOnLockToNode = "onLockToNode";
inline constexpr const char* kOnCustomerGroupStateChange = "onCustomerGroupStateChange";

// The player's clicks.
inline constexpr const char* kOnClick = "onClick";
inline constexpr const char* kOnClickButton = "onClickButton";
inline constexpr const char* kOnClickMessage = "onClickMessage";
inline constexpr const char* kOnClickObject = "onClickObject";
inline constexpr const char* kOnClickAppliance = "onClickAppliance";
inline constexpr const char* kOnClickRegister = "onClickRegister";
inline constexpr const char* kOnClickTable = "onClickTable";
inline constexpr const char* kOnClickTelephone = "onClickTelephone";
inline constexpr const char* kOnClickPerson = "onClickPerson";
inline constexpr const char* kOnClickCustomer = "onClickCustomer";
inline constexpr const char* kOnClickCleaner = "onClickCleaner";
inline constexpr const char* kOnClickEntertainer = "onClickEntertainer";
inline constexpr const char* kOnClickProduct = "onClickProduct";
inline constexpr const char* kOnRemoveProductFromTray = "onRemoveProductFromTray";

// Objects of the script's own classes in place of the game's.
inline constexpr const char* kCreatePerson = "createPerson";
inline constexpr const char* kCreateB2Sprite = "createB2Sprite";
inline constexpr const char* kCreateObject = "createObject";
inline constexpr const char* kCreateProduct = "createProduct";

inline constexpr std::array kAll = { kOnLevelGlobals, kOnLevelInited, kOnDayBegin, kOnDayEnd, kOnTick, kOnPause,
    kOnDeactivate, kOnNotify, kOnAllTasksFinished, kWarn, kOnTaskHook, kOnTaskStart, kOnTaskCancel, kOnTaskComplete,
    kOnLockToNode, kOnCustomerGroupStateChange, kOnClick, kOnClickButton, kOnClickMessage, kOnClickObject,
    kOnClickAppliance, kOnClickRegister, kOnClickTable, kOnClickTelephone, kOnClickPerson, kOnClickCustomer,
    kOnClickCleaner, kOnClickEntertainer, kOnClickProduct, kOnRemoveProductFromTray, kCreatePerson, kCreateB2Sprite,
    kCreateObject, kCreateProduct };

} // namespace ScriptHooks
