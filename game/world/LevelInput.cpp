/*
 * Passes a released click along a chain of offers that ends as soon as one stage takes it, and
 * answers the other mouse events from the active flag alone. Each stage walks a snapshot of the
 * active tasks, and the tasks already asked are carried over to the last stage.
 */
#include "game/world/LevelInput.h"

#include "engine/graphics/WindowMessages.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/world/ActorTask.h"
#include "game/world/B2TaskManager.h"
#include "game/world/GenericTasks.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;

using Tasks = std::vector<boost::shared_ptr<B2Task>>;

// The active tasks as they are now: a click may end some of them.
Tasks ActiveTasks()
{
    // The copied shared pointers keep a task alive through its own OnClick, and the loop does not
    // notice when the manager's list changes.
    return g_TaskManager ? g_TaskManager->GetActiveTasks() : Tasks();
}

bool IsMessageTask(const B2Task& task)
{
    return task.GetType() == "MessageTask";
}

bool IsActorTask(const B2Task& task)
{
    return dynamic_cast<const ActorTask*>(&task) != nullptr;
}

// Every task of the kind hears the click, also after one has taken it.
template <class Kind> bool OfferToEach(Kind isOfKind, Tasks& asked)
{
    bool taken = false;
    for (const boost::shared_ptr<B2Task>& task : ActiveTasks()) {
        if (!isOfKind(*task))
            continue;
        asked.push_back(task);
        // OnClick stands before the ||: the other way round, a taken click would short-circuit and
        // the later tasks would not hear it.
        taken = task->OnClick() || taken;
    }
    return taken;
}

} // namespace

LevelInput::LevelInput()
    : Qor2::Sprite(0.0f, 0.0f, kScreenWidth, kScreenHeight)
{
}

LevelInput::~LevelInput() = default;

bool LevelInput::IsInside(float, float) const
{
    return true;
}

void LevelInput::Update(int32_t elapsedMs)
{
    Qor2::Sprite::Update(elapsedMs);
    RunTaskQueue(elapsedMs);
}

bool LevelInput::OnMouseMove(const Qor2::MouseMessageData*)
{
    return !m_InputActive;
}

bool LevelInput::OnMouseDown(const Qor2::MouseMessageData*)
{
    return !m_InputActive;
}

bool LevelInput::OnRightDown(const Qor2::MouseMessageData*)
{
    return !m_InputActive;
}

bool LevelInput::OnRightUp(const Qor2::MouseMessageData*)
{
    return !m_InputActive;
}

bool LevelInput::OnMouseUp(const Qor2::MouseMessageData* data)
{
    if (!data)
        return !m_InputActive;
    const auto x = static_cast<int32_t>(std::trunc(data->x));
    const auto y = static_cast<int32_t>(std::trunc(data->y));
    if (g_ScriptHost && g_ScriptHost->OnClick(x, y))
        return true;
    Tasks asked;
    if (OfferToEach(IsMessageTask, asked))
        return true;
    if (OfferToEach(IsActorTask, asked))
        return true;
    // Reached with the input off as well, so balloons and actor tasks still get clicks while the
    // rest of the level is locked.
    if (!m_InputActive)
        return true;
    // The other tasks; a task asked above is not asked twice, so a balloon's
    // click fires its script once.
    const auto notAskedYet = [&asked](const B2Task& task) {
        // Comparing addresses is enough because asked still holds its tasks: a task made meanwhile
        // cannot get the address of an ended one.
        return std::none_of(
            asked.begin(), asked.end(), [&task](const boost::shared_ptr<B2Task>& held) { return held.get() == &task; });
    };
    Tasks askedLast;
    return OfferToEach(notAskedYet, askedLast);
}

void LevelInput::QSetInputActive(bool active)
{
    QueueTask(NewFunctionTask(this, &LevelInput::SetInputActive, active));
}
