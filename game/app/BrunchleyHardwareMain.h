#pragma once
#include "engine/core/Application.h"
#include "engine/core/BaseObject.h"
#include "engine/core/LuaRef.h"
#include "game/shell/BrunchleyPlayer.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

// The game's application object. Its second base makes it the target of the
// quit question's yes answer.
class BrunchleyHardwareMain : public Qor2::Application, public Qor2::BaseObject {
public:
    // Connects the game's floors (GameFloors.h).
    explicit BrunchleyHardwareMain(const std::string& propertiesPath);
    ~BrunchleyHardwareMain() override;

    // A released game also skips the elements meant for debug and
    // development builds: those whose "onlydebug" or "onlydev" holds any
    // text but "false".
    bool IsCommandEnabled(const Qor2::PropertyNode& element) override;
    // The game's settings with their first-run values.
    std::unique_ptr<Qor2::GameSettings> CreateGameSettings() override;
    // The engine's types, then the game's own.
    void RegisterFactories() override;
    // The script table "scenes", the map scripts, the script function
    // "newChildParticleEffect", then every scene under its definition key.
    void CreateScenes() override;
    // Before the main loop: the run's hint manager; a first run gets its
    // player "StartName"; the renderer syncs its frames with the display;
    // the current player's trophy pop-ups run from the first frame.
    void StartGame() override;
    // The game's pointers to its scenes are cleared and its run-wide
    // managers released (each global cleared before its release), then the
    // engine releases its services.
    void Shutdown() override;

    // The global of that name in the engine's script state (a reference to
    // nil when no script defined it, or without a script state).
    Qor2::LuaRef GetLuaGlobal(const char* name) const;

    static constexpr const char* kPropertiesPath = "properties/application.xml";
    // The player a first run starts with, and its difficulty (normal).
    static constexpr const char* kFirstPlayerName = BrunchleyPlayer::kFirstPlayerName;
    static constexpr int32_t kFirstPlayerDifficulty = 1;

private:
    // With no player stored, makes "StartName" current and saves the player
    // index at once, so the game never runs without a current player.
    void CreateFirstPlayer();
};

// The entry point's hold on the running application: g_Application becomes
// a new owner of the application (the previous one is let go), and is
// emptied again once the run is over.
void SetApplication(const boost::shared_ptr<Qor2::Application>& application);
void ReleaseApplication();
