/*
 * Asks the day in play for its overlay on each call.
 */
#include "game/shell/FloaterLayer.h"

#include "game/shell/DayInPlay.h"

Qor2::GameNode* GetFloaterLayer()
{
    const DayInPlay* day = GetDayInPlay();
    return day ? day->GetLevelOverlay() : nullptr;
}
