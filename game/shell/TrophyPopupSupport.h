#pragma once
#include <boost/shared_ptr.hpp>

namespace Qor2 {
class GameNode;
class iTask;
} // namespace Qor2

// What the trophy list needs of the application, kept out of its template.

// A new node named "TROPHY_POPUP", hung last under the game tree's root when
// there is one, so that pop-ups are drawn over every scene.
Qor2::GameNode* CreateTrophyPopupNode();
// Adds the task to the application's per-frame task manager; nothing
// without one.
void AddApplicationTask(const boost::shared_ptr<Qor2::iTask>& task);
void RemoveApplicationTask(const boost::shared_ptr<Qor2::iTask>& task);
