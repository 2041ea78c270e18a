/*
 * Gives tasks neutral defaults, with a Start that succeeds and an Update that never reports an
 * end, plus a timed kind that counts down.
 */
#include "game/world/B2Task.h"

#include "game/shell/DayInPlay.h"
#include "game/world/Actor.h"

B2Task::B2Task(const std::string& type)
    : m_Type(type)
{
}

B2Task::~B2Task() = default;

bool B2Task::Start()
{
    return true;
}

bool B2Task::Update(int32_t)
{
    return false;
}

void B2Task::Complete()
{
}

bool B2Task::OnClick()
{
    return false;
}

GridNode* B2Task::GetWorkNode() const
{
    return nullptr;
}

const std::string& B2Task::GetType() const
{
    return m_Type;
}

std::optional<ScriptArgument> B2Task::GetHookTarget(TaskHook) const
{
    return std::nullopt;
}

B2Person* B2Task::GetPerson() const
{
    return m_Owner ? m_Owner->AsPerson() : nullptr;
}

TimedTask::TimedTask(const std::string& type, int32_t durationMs)
    : B2Task(type)
{
    SetDuration(durationMs);
}

bool TimedTask::Update(int32_t elapsedMs)
{
    // A duration of 100 with 40 ms updates goes 60, 20, -20 and ends on the third; 0 ends on the
    // first. An unlimited task is not counted and ends only through a skipped cut-scene.
    if (m_Duration >= 0) {
        m_Duration -= elapsedMs;
        if (m_Duration <= 0)
            return true;
    }
    return IsCutSceneSkipped();
}

void TimedTask::SetDuration(int32_t durationMs)
{
    m_Duration = durationMs < 0 ? kUnlimited : durationMs;
}

bool IsCutSceneSkipped()
{
    DayInPlay* scene = GetDayInPlay();
    // Outside a day there is no scene, so nothing counts as skipped.
    return scene && scene->IsMovieSkipped();
}
