/*
 * Feeds the restaurant's and the day's property nodes into the level's settings, and answers
 * questions that combine those settings with the player or the upgrades. Without a player or an
 * upgrade manager the multipliers count as 1.
 */
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "game/service/PeopleManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"
namespace {

BrunchleyPlayer* PlayerForSetUp()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        Qor2::LogOutput("Level", "no current player: the day's settings keep their defaults\n");
    return player;
}

} // namespace

void Level::ReadDifficultySettings(const Qor2::PropertyNode& restaurant)
{
    if (BrunchleyPlayer* player = PlayerForSetUp())
        m_Settings.ReadDifficultySettings(restaurant, *player);
}

void Level::ReadDaySettings(const Qor2::PropertyNode& day)
{
    if (const BrunchleyPlayer* player = PlayerForSetUp())
        m_Settings.ReadDaySettings(day, *player);
    // Stands outside the player check, so the cleaner comes even when the settings keep their
    // defaults. A cleaner who is already there is not made twice.
    if (g_PeopleManager && day.GetPropertyValue("cleaner") && day.GetPropertyValue("cleaner")->IsTrue()
        && !g_PeopleManager->HasCleaner())
        g_PeopleManager->CreateCleaner();
}

void Level::ReadKitchenArea(const Qor2::PropertyNode& restaurant)
{
    m_Settings.ReadKitchenArea(restaurant);
}

void Level::ApplyUpgradeEffects()
{
    // The leading :: picks the free function; the bare name would find this method, which takes no
    // argument.
    if (g_UpgradeManager)
        ::ApplyUpgradeEffects(*g_UpgradeManager);
}

int32_t Level::GetMoodDropTime() const
{
    return m_Settings.GetMoodDropTime(g_UpgradeManager ? g_UpgradeManager->m_CounterPatienceMultiplier : 1.0f);
}

float Level::GetSpawnTimeMultiplier() const
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? m_Settings.GetSpawnTimeMultiplier(*player) : 1.0f;
}
