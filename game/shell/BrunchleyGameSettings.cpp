/*
 * Sets the default settings on construction and hands out the settings manager's record as a raw
 * pointer, which callers borrow without owning and must check for null.
 */
#include "game/shell/BrunchleyGameSettings.h"

#include "engine/core/Application.h"
#include "engine/app/SettingsManager.h"

BrunchleyGameSettings::BrunchleyGameSettings()
{
    m_Fullscreen = true;
    m_UseHints = true;
    m_CustomCursors = true;
    m_SoundVolume = 0.5f;
    m_MusicVolume = 0.2f;
    m_OnlineScores = true;
    m_ShowMoreGames = true;
    m_MoreGamesUrl.clear();
}

Qor2::GameSettings* GetGameSettings()
{
    const boost::shared_ptr<Qor2::SettingsManager> settings = Qor2::AppSettingsManager();
    return settings ? settings->GetSettings() : nullptr;
}
