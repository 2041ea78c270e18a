#pragma once
#include "game/service/Trophy.h"
#include "game/service/TrophyManager.h"

// The player's trophy manager: the game's trophies over the generic list.
class BrunchleyTrophyManager : public TrophyManager<Trophy> { };
