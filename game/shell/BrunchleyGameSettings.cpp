#include "game/shell/BrunchleyGameSettings.h"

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
