/*
 * Moves a person across the grid one cell at a time. Start frees the person's chair, asks the grid
 * for a path and sets the first step. Update adds up frame time, enters a cell whenever a full
 * step time has passed and places the sprite between two cells for the rest. The next node drives
 * this: once it is null, the walk is over. Complete clears the target and tells the person.
 */
#include "game/service/WalkToTask.h"

#include "engine/scene/ModifierAlpha.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/service/B2Person.h"
#include "game/service/Table.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"

#include <algorithm>

namespace {

const char* const kWalkAnimation = "WALK";

void AnimateWalking(B2Person& person)
{
    person.Animate(kWalkAnimation, -1, false, -1, false);
}

float NodeX(const GridNode& node)
{
    return node.GetScreenCenterX();
}

float NodeY(const GridNode& node)
{
    return node.GetScreenCenterYZ();
}

} // namespace

WalkToTask::WalkToTask(GridNode* target, bool stopWhenTasksWait)
    : B2Task("WalkToTask")
    , m_Target(target)
    , m_StopWhenTasksWait(stopWhenTasksWait)
{
}

bool WalkToTask::Start()
{
    B2Person* person = GetPerson();
    if (!person)
        return false;
    // A seated walker gets up and frees its chair, even when it goes nowhere.
    if (Table* table = person->GetTable())
        table->StandUp(person);
    if (!m_Target || !g_Grid)
        return false;
    GridNode* from = person->GetGridNode();
    // Already there: no path is searched and Start reports false, so the leaving check is made
    // here.
    if (from == m_Target) {
        if (Level* level = GetRunningLevel())
            level->CheckPersonLeaving(*person);
        return false;
    }
    if (g_Grid->IsEntryOrExitNode(from)) {
        person->SetAlpha(0.0f);
        person->AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, kFadeInMs), true);
    }
    m_Path.clear();
    m_StepIndex = 0;
    m_NextNode = g_Grid->FindPath(from, m_Target, m_Path);
    // A step time of 0 would never let a frame end.
    m_StepTime = std::max(person->GetWalkTimePerNode(), 1);
    if (!m_NextNode)
        return false;
    // FindPath returns the first step itself, so the index starts on the last path entry and
    // Update lowers it before reading. With 3 entries the walk takes the returned node, then
    // m_Path[1], then m_Path[0]. An empty path gives -1 and ends after the one step.
    m_StepIndex = static_cast<int32_t>(m_Path.size()) - 1;
    UpdateFacing();
    person->MoveToNode();
    AnimateWalking(*person);
    return true;
}

bool WalkToTask::Update(int32_t elapsedMs)
{
    B2Person* person = GetPerson();
    if (!person || person->GetGridNode() == m_Target)
        return true;
    const GridNode* leaving = person->GetGridNode();
    // The cell occupied when the frame begins sets the time for the whole frame. At 200 ms a cell
    // with 450 ms gathered, the loop takes two steps and leaves 50, a quarter of the way on; from
    // stairs it takes one step of 400 and leaves 50 of 400.
    const int32_t stepTime = leaving && leaving->IsStairs() ? m_StepTime * 2 : m_StepTime;
    m_Elapsed += std::max(elapsedMs, 0);
    while (m_Elapsed >= stepTime) {
        if (m_NextNode) {
            person->SetCurrentNode(m_NextNode);
            if (g_ScriptHost)
                g_ScriptHost->OnLockToNode(*person, *m_NextNode);
        }
        m_Elapsed -= stepTime;
        if (m_StepIndex > 0) {
            --m_StepIndex;
            m_NextNode = m_Path[static_cast<size_t>(m_StepIndex)];
        } else {
            m_NextNode = nullptr;
        }
        UpdateFacing();
        if (!m_NextNode)
            break;
    }
    if (!m_NextNode) {
        person->MoveToNode();
        return true;
    }
    const GridNode* current = person->GetGridNode();
    if (current) {
        const float fraction = static_cast<float>(m_Elapsed) / static_cast<float>(stepTime);
        person->SetPosition(NodeX(*current) + (NodeX(*m_NextNode) - NodeX(*current)) * fraction,
            NodeY(*current) + (NodeY(*m_NextNode) - NodeY(*current)) * fraction);
    }
    // Tested after the loop, so a cell whose time is up this frame is still entered before the
    // walk breaks off.
    if (m_StopWhenTasksWait && person->HasTasksToDo()) {
        m_NextNode = nullptr;
        return true;
    }
    AnimateWalking(*person);
    return false;
}

void WalkToTask::Complete()
{
    m_Elapsed = 0;
    m_Target = nullptr;
    if (B2Person* person = GetPerson())
        person->OnWalkFinished();
}

void WalkToTask::UpdateFacing()
{
    B2Person* person = GetPerson();
    if (!person)
        return;
    const GridNode* current = person->GetGridNode();
    B2PersonDirection facing = DIRECTION_NONE;
    // Rows are compared before columns: a step from (3,5) to (4,4) faces up, not right.
    if (m_NextNode && current && m_NextNode != current) {
        if (m_NextNode->GetGridY() < current->GetGridY())
            facing = DIRECTION_UP;
        else if (m_NextNode->GetGridY() > current->GetGridY())
            facing = DIRECTION_DOWN;
        else if (m_NextNode->GetGridX() < current->GetGridX())
            facing = DIRECTION_LEFT;
        else if (m_NextNode->GetGridX() > current->GetGridX())
            facing = DIRECTION_RIGHT;
    }
    person->SetDirection(facing);
}
