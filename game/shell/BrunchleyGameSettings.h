#pragma once
#include "engine/core/GameSettings.h"

// The game's settings: full screen with hints and the game's own cursors,
// sound at half and music at a fifth of full volume.
class BrunchleyGameSettings : public Qor2::GameSettings {
public:
    BrunchleyGameSettings();
};

// The settings manager's record; null without a settings manager.
Qor2::GameSettings* GetGameSettings();
