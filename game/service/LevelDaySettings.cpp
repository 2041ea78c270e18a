// The level's day set-up: the difficulty, the staff and the spawn schedule
// the day asks for.
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "game/service/Entertainer.h"
#include "game/service/PeopleManager.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameConstants.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

#include <cmath>

namespace {

// Both settings readers fetch the player here, so a missing player costs a log line and a skipped
// read instead of a null dereference.
BrunchleyPlayer* PlayerForSetUp()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        Qor2::LogOutput("Level", "no current player: the day's settings keep their defaults\n");
    return player;
}

// A missing key and a key whose value is not true both count as no, so a day has to name only the
// staff it wants.
bool DayAsks(const Qor2::PropertyNode& day, const char* key)
{
    const auto value = day.GetPropertyValue(key);
    return value && value->IsTrue();
}

} // namespace

void Level::ReadDifficultySettings(const Qor2::PropertyNode& restaurant)
{
    if (BrunchleyPlayer* player = PlayerForSetUp())
        m_Settings.ReadDifficultySettings(restaurant, *player);
}

void Level::ReadDaySettings(const Qor2::PropertyNode& day)
{
    // The tray is sized from the settings just read, so Init has to follow ReadDaySettings.
    // Without a player neither runs.
    if (const BrunchleyPlayer* player = PlayerForSetUp()) {
        m_Settings.ReadDaySettings(day, *player);
        if (g_WorkerTray)
            g_WorkerTray->Init(m_Settings.traySize);
    }
    // The staff keep their bought walking speed (the heroine's too).
    if (g_PeopleManager && DayAsks(day, "entertainer") && !g_PeopleManager->GetEntertainer()
        && g_PeopleManager->CreateEntertainer())
        g_PeopleManager->SetWalkTimes(GetConstantInteger("PEOPLE_DEFAULT_WALK_SPEED"), true);
    // The HasCleaner test keeps a second reading of day settings from adding a second cleaner.
    if (g_PeopleManager && DayAsks(day, "cleaner") && !g_PeopleManager->HasCleaner())
        g_PeopleManager->CreateCleaner();
    const boost::shared_ptr<Qor2::PropertyVector> randomTypes = day.GetPropertyVector("random_customer_types");
    if (g_PeopleManager && randomTypes)
        g_PeopleManager->ReadRandomCustomerTypes(*randomTypes);
    // The intro restaurant leaves the day's spawn descriptions unread. With no player they are
    // still read, unlike the settings above.
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player || player->GetCurrentRestaurantIndex() != kIntroRestaurantIdx)
        ReadSpawnDescriptions(day);
}

void Level::ReadSpawnDescriptions(const Qor2::PropertyNode& day)
{
    // A day without the list leaves the manager's schedule untouched.
    const boost::shared_ptr<Qor2::PropertyVector> entries = day.GetPropertyVector("spawn_description");
    if (!g_PeopleManager || !entries)
        return;
    // A day that does not mention the reorder value passes 0.
    const int32_t reorder = day.HasProperty("reorder") ? Qor2::StringToInt(day.GetPropertyString("reorder")) : 0;
    g_PeopleManager->ReadSpawnDescriptions(reorder, *entries);
}

int32_t Level::GetSpawnInterval() const
{
    const int32_t total = g_PeopleManager ? g_PeopleManager->GetTotalSpawnTime() : 0;
    // The product is formed in double and rounded before it is narrowed: 1001 times 1.5 gives
    // 1501.5 and so 1502. A result of 0, as without a people manager, tells Mouse::DrawFirstWait
    // that the day has no schedule.
    return Qor2::ToIntSaturated(std::round(static_cast<double>(total) * GetSpawnTimeMultiplier()));
}

void Level::ReadKitchenArea(const Qor2::PropertyNode& restaurant)
{
    m_Settings.ReadKitchenArea(restaurant);
}

int32_t Level::GetMoodDropTime() const
{
    return m_Settings.GetMoodDropTime(g_UpgradeManager ? g_UpgradeManager->m_CounterPatienceMultiplier : 1.0f);
}

float Level::GetSpawnTimeMultiplier() const
{
    // Without a player the factor is 1, so GetSpawnInterval returns the manager's total unchanged.
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? m_Settings.GetSpawnTimeMultiplier(*player) : 1.0f;
}
