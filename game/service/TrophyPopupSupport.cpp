/*
 * Links trophy pop-ups to the application, hanging their node under its game tree and passing
 * their tasks to its task manager; without an application or a task manager, adding or removing a
 * task does nothing.
 */
#include "game/service/TrophyPopupSupport.h"

#include "engine/core/Application.h"
#include "engine/core/TaskManager.h"
#include "engine/scene/GameNode.h"

namespace {

boost::shared_ptr<Qor2::TaskManager> ApplicationTasks()
{
    return g_Application ? g_Application->GetTaskManager() : boost::shared_ptr<Qor2::TaskManager>();
}

} // namespace

Qor2::GameNode* CreateTrophyPopupNode()
{
    auto* node = new Qor2::GameNode("TROPHY_POPUP");
    if (Qor2::GameTree* root = g_Application ? g_Application->GetGameTree() : nullptr)
        Qor2::GameNode::SetParent(node, root);
    // The node is returned even when there is no game tree; it then has no parent.
    return node;
}

void AddApplicationTask(const boost::shared_ptr<Qor2::iTask>& task)
{
    if (const boost::shared_ptr<Qor2::TaskManager> tasks = ApplicationTasks())
        tasks->AddTask(task);
}

void RemoveApplicationTask(const boost::shared_ptr<Qor2::iTask>& task)
{
    if (const boost::shared_ptr<Qor2::TaskManager> tasks = ApplicationTasks())
        tasks->RemoveTask(task);
}
