#pragma once
#include <cstdint>

namespace Qor2 {
class GameNode;
} // namespace Qor2

// The map screen's data scripts run in the engine's script state: global
// functions that move the map's parts in and out ("moveCalender",
// "moveRestSelection", "moveButtons", "transitionAnimation") and one table per
// restaurant ("restaurant0" ...) with "initialize" and "simpleAnimation".
// Every call is protected: a script error is reported by the script state
// and a function the scripts never defined is logged once; the map goes on
// either way. Each answers whether the function ran to its end.

bool CallMapScript(const char* function);
bool CallMapScript(const char* function, bool argument);
// "restaurant<r>.<field>", with the node's script table as its one argument
// when a node is given.
bool CallRestaurantScript(int32_t restaurant, const char* field, Qor2::GameNode* argument = nullptr);
