/*
 * Keeps one plain pointer to the service, without owning it.
 */
#include "game/world/DayService.h"

namespace {

DayService* s_Service = nullptr;

} // namespace

DayService* GetDayService()
{
    return s_Service;
}

void SetDayService(DayService* service)
{
    s_Service = service;
}
