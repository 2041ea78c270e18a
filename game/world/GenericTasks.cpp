/*
 * Small tasks that a script or the game can queue for an actor: waiting, removal, callbacks,
 * ordering and animation. They differ in which step does the work: Start for what must happen as
 * the task's turn comes, Update for what waits one update, Complete for what follows the time. A
 * false from Start cancels the task, and a true from Update ends it.
 */
#include "game/world/GenericTasks.h"

#include "engine/scene/GameNode.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/world/Actor.h"
#include "game/world/B2Sprite.h"
#include "game/world/B2TaskManager.h"
#include "game/world/DayService.h"

DelayTask::DelayTask(int32_t durationMs)
    : TimedTask("DelayTask", durationMs)
{
}

DestroyTask::DestroyTask(const std::string& globalName)
    : TimedTask("DestroyTask", 0)
    , m_GlobalName(globalName)
{
}

bool DestroyTask::Start()
{
    return dynamic_cast<Qor2::GameNode*>(GetOwner()) != nullptr;
}

// The node is only marked obsolete here, and the owner is still asked for its person afterwards.
// Each part stands alone: an owner that is no person skips the day service, and an empty name
// leaves the script globals untouched.
void DestroyTask::Complete()
{
    if (auto* node = dynamic_cast<Qor2::GameNode*>(GetOwner()))
        node->SetObsolete(true);
    // A destroyed person is no longer one of the day's people: closing time
    // waits for it no more.
    B2Person* person = GetOwner() ? GetOwner()->AsPerson() : nullptr;
    if (DayService* service = GetDayService(); person && service)
        service->RemovePerson(person);
    if (!m_GlobalName.empty() && g_ScriptHost)
        g_ScriptHost->UnsetGlobal(m_GlobalName);
}

LuaCallbackTask::LuaCallbackTask(const ScriptValue& self, const ScriptValue& function)
    : B2Task("LuaCallbackTask")
    , m_Self(self)
    , m_Function(function)
{
}

// Returning true at once makes this a single call. Without a script host the task still ends, so
// the queue is not held up.
bool LuaCallbackTask::Update(int32_t)
{
    if (g_ScriptHost)
        g_ScriptHost->CallFunction(m_Function, "qCallback", m_Self);
    return true;
}

BlockingTask::BlockingTask()
    : BlockingTask("BlockingTask")
{
}

BlockingTask::BlockingTask(const std::string& type)
    : B2Task(type)
{
}

// It has no work of its own and ends at its first update; the separation comes from when the
// scheduler starts it.
bool BlockingTask::Update(int32_t)
{
    return true;
}

SequentialTask::SequentialTask(bool sequential)
    : BlockingTask("SequentialTask")
    , m_Sequential(sequential)
{
}

// The mode changes in Start, which as a blocking task comes only after all earlier tasks are done.
// The inherited Update then ends the task.
bool SequentialTask::Start()
{
    if (g_TaskManager)
        g_TaskManager->SetSequentialMode(m_Sequential);
    return true;
}

MarkerTask::MarkerTask(const std::string& name)
    : B2Task("MarkerTask")
    , m_Name(name)
{
}

bool MarkerTask::Update(int32_t)
{
    return true;
}

FunctionTask::FunctionTask(std::function<void()> call, int32_t durationMs, GridNode* workNode)
    : TimedTask("FunctionTask", durationMs)
    , m_Call(std::move(call))
    , m_WorkNode(workNode)
{
}

bool FunctionTask::Start()
{
    // NewFunctionTask leaves the call empty for a null object, and calling an empty std::function
    // would throw. A duration only keeps the task active after the call; it does not delay it.
    if (m_Call)
        m_Call();
    return true;
}

GridNode* FunctionTask::GetWorkNode() const
{
    return m_WorkNode;
}

AnimationTask::AnimationTask(const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond,
    bool holdLastFrame, int32_t durationMs)
    : TimedTask("AnimationTask", durationMs)
    , m_Name(name)
    , m_Loops(loops)
    , m_ReturnToDefault(returnToDefault)
    , m_FramesPerSecond(framesPerSecond)
    , m_HoldLastFrame(holdLastFrame)
{
}

bool AnimationTask::Start()
{
    auto* sprite = dynamic_cast<B2Sprite*>(GetOwner());
    if (!sprite)
        return false;
    sprite->Animate(m_Name, m_Loops, m_ReturnToDefault, m_FramesPerSecond, m_HoldLastFrame);
    return true;
}

// The timed base runs first so that the time counts at each update. With a positive duration the
// task ends at whichever comes first, the time or the last loop; with an unlimited one only the
// loops, or an owner that is no sprite, end it here.
bool AnimationTask::Update(int32_t elapsedMs)
{
    if (TimedTask::Update(elapsedMs))
        return true;
    const auto* sprite = dynamic_cast<const B2Sprite*>(GetOwner());
    return !sprite || sprite->GetLoopsLeft() == 0;
}
