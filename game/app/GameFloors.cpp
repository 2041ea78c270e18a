/*
 * Hands over the service's address and the source of the script host.
 */
#include "game/app/GameFloors.h"

#include "game/script/ScriptManager.h"
#include "game/service/DayServiceFloor.h"

void ConnectGameFloors()
{
    SetDayService(&GetServiceFloor());
    SetScriptHostSource(GetScriptManagerSource());
}
