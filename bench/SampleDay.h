#pragma once
// The game over the sample data, started straight into a career day: on
// SDL's dummy video and audio drivers (or on a display, the OpenGL back end
// or the software device in a window of it),
// with the user's folders in a fresh temporary folder, every resource section
// loaded and the software device drawing on one thread. For the benchmarks
// that need a running day.
#include "engine/core/PlayerManager.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/resources/ResourceManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/app/BrunchleyHardwareMain.h"
#include "game/shell/BrunchleyPlayer.h"
#include "platform/FileSystem.h"
#include "platform/SoftDevice.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace SampleDay {

constexpr int32_t kFrameMs = 16;

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The user's folders of the run go to a fresh temporary folder.
inline bool UseTemporaryUserFolders()
{
    char pattern[] = "/tmp/sample-day-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        return false;
    for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" })
        setenv(name, folder, 1);
    return true;
}

// The sample manifest with the playing scene first, and with the OpenGL
// back end when asked, written beside the user's folders.
inline std::string WriteManifest(bool opengl)
{
    std::string manifest = std::regex_replace(ReadFile("properties/application.xml"),
        std::regex("<Command name=\"activatescene\" scene=\"[A-Z_]+\"/>"),
        "<Command name=\"activatescene\" scene=\"SCENE_GAME_CAREER\"/>");
    if (opengl)
        manifest = std::regex_replace(
            manifest, std::regex("<Command name=\"renderer\""), "<Command name=\"renderer\" win_opengl=\"true\"");
    const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/application.xml";
    std::ofstream(path) << manifest;
    return path;
}

inline void LoadEverySection(Qor2::ResourceManager& resources)
{
    const std::regex section("<Section name=\"([^\"]+)\"");
    for (const char* file : { "properties/resources.xml", "generated/resources/pictures.xml",
             "generated/resources/sounds.xml", "generated/resources/fonts.xml" }) {
        const std::string text = ReadFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), section), end; it != end; ++it)
            resources.LoadSection((*it)[1]);
    }
    // The loader thread loads them, as it does in the game once the first
    // frame is on screen.
    resources.ReleaseLoading();
    resources.WaitForLoading();
}

inline void Frame(Qor2::Application& game)
{
    game.GetTaskManager()->Tick(kFrameMs);
}

struct Options {
    int32_t restaurant = 0;
    int32_t day = 0;
    // Every upgrade of the restaurant bought.
    bool everyUpgrade = false;
    // A fresh profile plays full screen; false keeps the game's own size in
    // a window.
    bool fullscreen = false;
    // The OpenGL back end on the display the environment names, in place of
    // the software device on SDL's dummy driver.
    bool opengl = false;
    // The software device in a window of the display the environment names,
    // presenting as a player's window does, in place of SDL's dummy driver.
    bool onDisplay = false;
};

// The game at the restaurant's day, once the opening movie is over and the
// day plays. Empty, after a line on the error stream, when it fails.
inline boost::shared_ptr<BrunchleyHardwareMain> Start(const Options& options, const char* bench)
{
    if (!options.opengl && !options.onDisplay)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!UseTemporaryUserFolders() || !Qor2::Platform::SetCurrentFolder(BRUNCHLEY_SOURCE_DIR "/data")) {
        std::fprintf(stderr, "%s: no folders to run in\n", bench);
        return {};
    }
    const auto game = boost::make_shared<BrunchleyHardwareMain>(WriteManifest(options.opengl));
    SetApplication(game);
    game->CreateObjectFactory();
    if (!game->ExecuteCommands() || !game->IsRunning() || !game->GetRenderer()) {
        std::fprintf(stderr, "%s: the game did not start\n", bench);
        return {};
    }
    game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Bench"));
    game->GetPlayerManager()->SetCurrentPlayer("Bench");
    BrunchleyPlayer* player = GetCurrentPlayer();
    player->m_ShowHints = false;
    player->SetCurrentRestaurantIndex(options.restaurant);
    player->SetCurrentDayIndex(options.day);
    if (options.everyUpgrade) {
        for (PlayerUpgrade& upgrade : player->m_Upgrades[static_cast<size_t>(options.restaurant)])
            upgrade.unlocked = upgrade.animated = true;
    }
    LoadEverySection(*game->GetResourceManager());
    Qor2::SetRandomSeed(20061, 0);
    game->StartTasks();
    game->StartGame();
    game->GetRenderer()->SetVerticalSync(false);
    if (const auto renderer = boost::dynamic_pointer_cast<Qor2::RendererD3D>(game->GetRenderer()))
        renderer->GetDevice()->SetDrawingThreads(1);
    game->GetGameWindow()->SetFullscreen(options.fullscreen);
    // The day's opening movie and the staff walking in.
    for (int i = 0; i < 20000 / kFrameMs && !(g_SceneGameCareer && g_SceneGameCareer->IsPlaying()); ++i)
        Frame(*game);
    if (!g_SceneGameCareer || !g_SceneGameCareer->IsPlaying()) {
        std::fprintf(stderr, "%s: no day\n", bench);
        return {};
    }
    return game;
}

inline void Stop(const boost::shared_ptr<BrunchleyHardwareMain>& game)
{
    game->Shutdown();
    ReleaseApplication();
}

} // namespace SampleDay
