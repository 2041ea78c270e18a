// The level's part in the people's leaving at closing time.
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"

void Level::CheckPersonLeaving(B2Person& person)
{
    if (!m_DayEnded || !g_Grid || !g_Grid->IsExitNode(person.GetGridNode()))
        return;
    if (g_PeopleManager)
        g_PeopleManager->RemovePerson(&person);
    person.SetObsolete(true);
}
