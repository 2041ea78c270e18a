/*
 * Connects the trophy list to the application's game tree and task manager; each function does
 * without the one it uses when the application has none.
 */
#include "game/shell/TrophyPopupSupport.h"

#include "engine/core/Application.h"
#include "engine/core/TaskManager.h"
#include "engine/scene/GameNode.h"

Qor2::GameNode* CreateTrophyPopupNode()
{
    auto* node = new Qor2::GameNode("TROPHY_POPUP");
    // Without a root the node is still returned, only unattached, so the caller can build under
    // it.
    if (Qor2::GameTree* root = Qor2::AppGameTree())
        Qor2::GameNode::SetParent(node, root);
    return node;
}

void AddApplicationTask(const boost::shared_ptr<Qor2::iTask>& task)
{
    if (const boost::shared_ptr<Qor2::TaskManager> tasks = Qor2::AppTaskManager())
        tasks->AddTask(task);
}

void RemoveApplicationTask(const boost::shared_ptr<Qor2::iTask>& task)
{
    if (const boost::shared_ptr<Qor2::TaskManager> tasks = Qor2::AppTaskManager())
        tasks->RemoveTask(task);
}
