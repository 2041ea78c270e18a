// A person's commands at the service points.
#include "game/service/B2Person.h"

#include "game/service/Register.h"
#include "game/service/Telephone.h"
#include "game/world/B2TaskManager.h"
#include "game/service/ObjectManager.h"
#include "game/service/ServiceTasks.h"

void B2Person::QWalkToRegister()
{
    // Without an object manager or a register the pointer is null and nothing is queued.
    if (::Register* cashRegister = g_ObjectManager ? g_ObjectManager->GetRegister() : nullptr)
        QWalkToNode(cashRegister->GetWorkNode());
}

void B2Person::QWalkToTelephone()
{
    if (Telephone* telephone = g_ObjectManager ? g_ObjectManager->GetTelephone() : nullptr)
        QWalkToNode(telephone->GetWorkNode());
}

void B2Person::QWorkOnTable(Table* table)
{
    if (table)
        QueueTask(new TableTask(table));
}

void B2Person::QReceivePay()
{
    // Goes through the scheduler instead of QueueTask: it looks up the register itself, queues
    // nothing if there is none, and is given this person as the one to do the work.
    if (g_TaskManager)
        g_TaskManager->QueueRegisterTask(this);
}

void B2Person::QAnswerPhone()
{
    if (g_TaskManager)
        g_TaskManager->QueueTelephoneTask(this);
}
