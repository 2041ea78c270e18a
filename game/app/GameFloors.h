#pragma once

// The floors below reach the day's service and its script host only through
// the hooks these fill (DayService, ScriptHostSource): the program connects
// them when it starts the game, before any day is built.
void ConnectGameFloors();
