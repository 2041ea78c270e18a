#pragma once
#include "game/world/DayService.h"

// The service's side of the level: its managers, its people and its tray as
// the world floor asks for them. The program hands it to the world floor
// when it starts (SetDayService).
DayService& GetServiceFloor();
