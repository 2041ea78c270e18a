/*
 * Forwards each stage of a task to its target and supplies an answer when there is none: work
 * without a target starts at once and ends only by its countdown.
 */
#include "game/world/ActorTask.h"

#include "game/world/Actor.h"

ActorTask::ActorTask(ActorTarget* target, const std::string& type)
    : TimedTask(type)
    , m_Target(target)
{
}

bool ActorTask::Start()
{
    return !m_Target || m_Target->OnWorkStart(this);
}

bool ActorTask::Update(int32_t elapsedMs)
{
    // Both results are stored before they are combined, because || on the calls themselves would
    // skip OnWorkUpdate once the countdown ends.
    const bool counted = TimedTask::Update(elapsedMs);
    const bool ended = m_Target && m_Target->OnWorkUpdate(this, elapsedMs);
    return counted || ended;
}

void ActorTask::Complete()
{
    if (m_Target)
        m_Target->OnWorkComplete(this);
}

bool ActorTask::OnClick()
{
    return m_Target && m_Target->OnWorkClick(this);
}

GridNode* ActorTask::GetWorkNode() const
{
    return m_Target ? m_Target->GetWorkNode() : nullptr;
}

std::optional<ScriptArgument> ActorTask::GetHookTarget(TaskHook hook) const
{
    if (hook == TaskHook::Refusal)
        return std::nullopt;
    return m_Target ? m_Target->GetScriptArgument() : ScriptArgument();
}
