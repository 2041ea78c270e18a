#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>

class BrunchleyTrophyManager;
class Trophy;

// The trophy room has eighteen places, numbered 0 to 17; the firework show
// launches one rocket per place. A trophy stands at the place of its number
// ("tId" of the trophy description) minus one, so the room, its rockets and
// the award pop-up agree on every name numbered by it. A place no trophy
// claims stays empty.
constexpr int32_t kTrophyPlaces = 18;

// The trophy at the place; empty without a manager, for a place outside
// 0 to 17 or a place no trophy claims.
boost::shared_ptr<Trophy> FindTrophyAtPlace(const BrunchleyTrophyManager* trophies, int32_t place);
bool IsPlaceAwarded(const BrunchleyTrophyManager* trophies, int32_t place);
// The current player's trophy manager; null without a player.
BrunchleyTrophyManager* CurrentTrophies();
