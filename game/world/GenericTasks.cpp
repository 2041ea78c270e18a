#include "game/world/GenericTasks.h"

#include "engine/scene/GameNode.h"
#include "game/script/ScriptManager.h"
#include "game/world/Actor.h"
#include "game/world/B2TaskManager.h"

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

void DestroyTask::Complete()
{
    if (auto* node = dynamic_cast<Qor2::GameNode*>(GetOwner()))
        node->SetObsolete(true);
    if (!m_GlobalName.empty() && g_ScriptManager)
        g_ScriptManager->UnsetGlobal(m_GlobalName);
}

LuaCallbackTask::LuaCallbackTask(const ScriptValue& self, const ScriptValue& function)
    : B2Task("LuaCallbackTask")
    , m_Self(self)
    , m_Function(function)
{
}

bool LuaCallbackTask::Update(int32_t)
{
    if (g_ScriptManager)
        g_ScriptManager->CallFunction(m_Function, "qCallback", m_Self);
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

bool BlockingTask::Update(int32_t)
{
    return true;
}

SequentialTask::SequentialTask(bool sequential)
    : BlockingTask("SequentialTask")
    , m_Sequential(sequential)
{
}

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
    if (m_Call)
        m_Call();
    return true;
}

GridNode* FunctionTask::GetWorkNode() const
{
    return m_WorkNode;
}
