// The scheduler's makers of the service work.
#include "game/world/B2TaskManager.h"

#include "game/service/B2Person.h"
#include "game/service/CustomerGroup.h"
#include "game/service/JukeboxTask.h"
#include "game/service/ProductTask.h"
#include "game/service/Register.h"
#include "game/service/ServiceTasks.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"
#include "game/service/ObjectManager.h"

#include <algorithm>

namespace {

bool Serves(const boost::shared_ptr<B2Task>& task, const CustomerGroup* group)
{
    // Another kind of task, or an empty pointer, makes the cast null and so does not match. Groups
    // are compared by address.
    const auto* serve = dynamic_cast<const ServeCustomersTask*>(task.get());
    return serve && serve->GetGroup() == group;
}

} // namespace

void B2TaskManager::QueueProductTask(Product* product)
{
    // The null names no person for the work, whereas the register and telephone tasks below pass
    // one on.
    if (product)
        Queue(new ProductTask(product), nullptr);
}

void B2TaskManager::QueueJukeboxTask(Jukebox* jukebox)
{
    if (jukebox)
        Queue(new JukeboxTask(jukebox), nullptr);
}

void B2TaskManager::QueueTableTask(Table* table)
{
    if (table)
        Queue(new TableTask(table), nullptr);
}

void B2TaskManager::QueueRegisterTask(B2Person* person)
{
    if (::Register* cashRegister = g_ObjectManager ? g_ObjectManager->GetRegister() : nullptr)
        Queue(new RegisterTask(cashRegister), person);
}

void B2TaskManager::QueueTelephoneTask(B2Person* person)
{
    if (Telephone* telephone = g_ObjectManager ? g_ObjectManager->GetTelephone() : nullptr)
        Queue(new TelephoneTask(telephone), person);
}

bool B2TaskManager::QueueServeCustomersTask(CustomerGroup* group)
{
    // A group has at most one serving task, pending or active; false tells the caller that nothing
    // was queued.
    if (!group || FindServeCustomersTask(group, false))
        return false;
    Queue(new ServeCustomersTask(group), nullptr);
    return true;
}

// Without remove this is a pure lookup that stops at the first match. With it, matching tasks
// leave both lists, and the result tells whether there were any.
bool B2TaskManager::FindServeCustomersTask(CustomerGroup* group, bool remove)
{
    const auto serves = [group](const boost::shared_ptr<B2Task>& task) { return Serves(task, group); };
    // Looked up before the erase below, which would leave no trace of a pending match.
    bool found = std::any_of(m_Pending.begin(), m_Pending.end(), serves);
    if (!remove && found)
        return true;
    if (remove)
        m_Pending.erase(std::remove_if(m_Pending.begin(), m_Pending.end(), serves), m_Pending.end());
    for (auto it = m_Active.begin(); it != m_Active.end();) {
        if (!serves(*it)) {
            ++it;
            continue;
        }
        found = true;
        if (!remove)
            return true;
        // Held here while the worker lets go of it.
        const boost::shared_ptr<B2Task> task = *it;
        it = m_Active.erase(it);
        // The worker is cleared only if this is still its current task; otherwise other work it
        // has since taken up would be lost.
        if (Actor* owner = task->GetOwner(); owner && owner->GetCurrentTask() == task.get())
            owner->ClearTask();
    }
    return found;
}
