#pragma once
#include "engine/core/Application.h"

// The game's application object.
class BrunchleyHardwareMain : public Qor2::Application {
public:
    explicit BrunchleyHardwareMain(const std::string& propertiesPath);
    ~BrunchleyHardwareMain() override;

    // A released game also skips the elements meant for debug and
    // development builds ("onlydebug", "onlydev").
    bool IsCommandEnabled(const Qor2::PropertyNode& element) override;
    // The game's settings with their first-run values.
    std::unique_ptr<Qor2::GameSettings> CreateGameSettings() override;
    // The engine's types, then the game's own.
    void RegisterFactories() override;
    // Every scene of the game, each under its definition key.
    void CreateScenes() override;
    // The current player's trophy pop-ups run from the first frame.
    void StartGame() override;
    // The game's own managers go before the engine's services.
    void Shutdown() override;
};

// Ends the run at the main loop's next turn (the player's "yes" to quitting).
void StopApplication();
