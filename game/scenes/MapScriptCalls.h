#pragma once

// The map screen's data scripts run in the engine's script state and define
// global functions that move the map's parts in and out ("moveCalender",
// "moveRestSelection", "moveButtons", ...). Calls the named one with the
// argument, protected: a script error is reported by the script state; a
// function the scripts never defined is logged once. False when nothing ran.
bool CallMapScript(const char* function, bool argument);
