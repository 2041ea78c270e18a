/*
 * Finds the running day through a replaceable function; unset, it answers null.
 */
#include "game/shell/DayInPlay.h"

namespace {

DayInPlay* (*s_Lookup)() = nullptr;

} // namespace

DayInPlay* GetDayInPlay()
{
    return s_Lookup ? s_Lookup() : nullptr;
}

void SetDayInPlayLookup(DayInPlay* (*lookup)())
{
    s_Lookup = lookup;
}
