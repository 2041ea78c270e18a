/*
 * Runs one show at a table: Start marks the seated group as having a reward pending and begins the
 * looping tune and the animation, and Complete pays the reward out. The tune's name stays in
 * m_Music from start to stop, so whichever end comes first, completion or destruction, stops the
 * very sound that was started.
 */
#include "game/service/EntertainTask.h"

#include "game/service/B2Person.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Table.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameConstants.h"
#include "game/world/LoopingSounds.h"

#include <string>

namespace {

// Each restaurant's entertainer has its own tune; outside the career none.
std::string MusicName()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const int32_t restaurant
        = player && player->GetCurrentGameMode() == kCareerGameMode ? player->GetCurrentRestaurantIndex() : -1;
    // Career restaurant 2 gives SOUND_ENTERTAINER_2; the -1 used otherwise gives
    // SOUND_ENTERTAINER_-1.
    return "SOUND_ENTERTAINER_" + std::to_string(restaurant);
}

} // namespace

EntertainTask::EntertainTask(Table* table)
    : TimedTask("EntertainTask", GetConstantInteger("ENTERTAINER_ENTERTAIN_TIME"))
    , m_Table(table)
{
}

EntertainTask::~EntertainTask()
{
    StopMusic();
}

bool EntertainTask::Start()
{
    if (!m_Table || !m_Table->HasSeatedGroup())
        return false;
    m_Table->GetCustomerGroup()->SetRewardPending(true);
    if (B2Person* performer = GetPerson()) {
        m_Music = MusicName();
        performer->PlaySound(m_Music, "sound", true);
        performer->Animate("ENTERTAIN", -1, false, -1, false);
    }
    return true;
}

void EntertainTask::Complete()
{
    if (CustomerGroup* group = m_Table ? m_Table->GetCustomerGroup() : nullptr)
        group->RewardMood();
    StopMusic();
}

GridNode* EntertainTask::GetWorkNode() const
{
    return m_Table ? m_Table->GetEntertainNode() : nullptr;
}

void EntertainTask::StopMusic()
{
    // The name doubles as the playing flag, so the destructor's call after Complete does nothing.
    if (m_Music.empty())
        return;
    LoopingSounds::Stop(m_Music);
    m_Music.clear();
}
