/*
 * Gets a seated person up through Table::StandUp on the first Update, which answers true even when
 * there is no table to leave.
 */
#include "game/service/StandTask.h"

#include "game/service/B2Person.h"
#include "game/service/Table.h"

StandTask::StandTask()
    : B2Task("StandTask")
{
}

bool StandTask::Start()
{
    const B2Person* person = GetPerson();
    return person && person->IsSitting();
}

bool StandTask::Update(int32_t)
{
    B2Person* person = GetPerson();
    if (Table* table = person ? person->GetTable() : nullptr)
        table->StandUp(person);
    return true;
}
