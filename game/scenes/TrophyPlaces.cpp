/*
 * Maps a place of the trophy room to the trophy standing there, by a search through the manager's
 * list on each call. The award test builds on that search, so an invalid or empty place counts as
 * not awarded.
 */
#include "game/scenes/TrophyPlaces.h"

#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/Trophy.h"
#include "game/shell/BrunchleyPlayer.h"

boost::shared_ptr<Trophy> FindTrophyAtPlace(const BrunchleyTrophyManager* trophies, int32_t place)
{
    if (!trophies || place < 0 || place >= kTrophyPlaces)
        return boost::shared_ptr<Trophy>();
    for (int32_t i = 0; i < trophies->GetNumTrophies(); ++i) {
        boost::shared_ptr<Trophy> trophy = trophies->GetTrophy(i);
        // Ids start at 1 and places at 0: place 0 holds id 1, place 17 id 18. The first match wins
        // if two trophies share an id.
        if (trophy && trophy->GetTrophyId() == place + 1)
            return trophy;
    }
    return boost::shared_ptr<Trophy>();
}

bool IsPlaceAwarded(const BrunchleyTrophyManager* trophies, int32_t place)
{
    const boost::shared_ptr<Trophy> trophy = FindTrophyAtPlace(trophies, place);
    return trophy && trophy->IsAwarded();
}

BrunchleyTrophyManager* CurrentTrophies()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? player->GetTrophyManager() : nullptr;
}
