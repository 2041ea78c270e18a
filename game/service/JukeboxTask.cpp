/*
 * Hands the heroine's arrival over to the jukebox; readiness is tested in Start, not when the task
 * is made, since an earlier task may have begun the play meanwhile.
 */
#include "game/service/JukeboxTask.h"

#include "game/service/Jukebox.h"

JukeboxTask::JukeboxTask(Jukebox* jukebox)
    : TimedTask("JukeboxTask", 0)
    , m_Jukebox(jukebox)
{
}

JukeboxTask::~JukeboxTask() = default;

bool JukeboxTask::Start()
{
    if (!m_Jukebox)
        return false;
    if (!m_Jukebox->IsReady()) {
        m_Jukebox->SetSelected(false);
        return false;
    }
    m_Jukebox->StartPlaying();
    return true;
}

void JukeboxTask::Complete()
{
    if (m_Jukebox)
        m_Jukebox->SetSelected(false);
}

GridNode* JukeboxTask::GetWorkNode() const
{
    return m_Jukebox ? m_Jukebox->GetWorkNode() : nullptr;
}
