// A frame of the campaign's fullest day at its busiest: the game over the
// sample manifest (its first scene the playing scene) on SDL's dummy video
// driver and the software device with one drawing thread, at restaurant 0's
// last day (four tables, the entertainer and the cleaner, and with every
// upgrade bought the jukebox, the piano and its player). Seven groups fill
// both counter lines and one group sits at each table beside the day's own
// guests; moods stop dropping so that nobody leaves, the coffee machine is
// kept making coffee for a full tray, the jukebox plays whenever it can, the
// entertainer plays at a table, money floaters keep rising and the event bar
// is up. Once the lines are full, every table is taken and every order
// shows, whole frames (scene manager, input, update, drawing, sounds) of
// 16 ms are timed one by one; the figure is the median frame against the
// goal of 4 ms.
#include "engine/core/PlayerManager.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/resources/ResourceManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/service/Entertainer.h"
#include "game/service/Jukebox.h"
#include "game/service/Table.h"
#include "game/shell/EventBar.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/WorkerTray.h"
#include "game/app/BrunchleyHardwareMain.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/InGameEffects.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"
#include "game/world/ObjectManager.h"
#include "game/world/QueueManager.h"
#include "platform/FileSystem.h"
#include "platform/SoftDevice.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t kFrameMs = 16;
constexpr int kTimedFrames = 900;
constexpr double kGoalMs = 4.0;
constexpr int kCounterGroups = 7;
// The campaign's fullest day.
constexpr int32_t kRestaurant = 0;
constexpr int32_t kDay = 9;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The user's folders of the run go to a fresh temporary folder.
bool UseTemporaryUserFolders()
{
    char pattern[] = "/tmp/busy-restaurant-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        return false;
    for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" })
        setenv(name, folder, 1);
    return true;
}

// The sample manifest with the playing scene first, written beside the
// user's folders.
std::string WriteManifest()
{
    const std::string manifest = std::regex_replace(ReadFile("properties/application.xml"),
        std::regex("<Command name=\"activatescene\" scene=\"[A-Z_]+\"/>"),
        "<Command name=\"activatescene\" scene=\"SCENE_GAME_CAREER\"/>");
    const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/application.xml";
    std::ofstream(path) << manifest;
    return path;
}

void LoadEverySection(Qor2::ResourceManager& resources)
{
    const std::regex section("<Section name=\"([^\"]+)\"");
    for (const char* file : { "properties/resources.xml", "generated/resources/pictures.xml",
             "generated/resources/sounds.xml", "generated/resources/fonts.xml" }) {
        const std::string text = ReadFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), section), end; it != end; ++it)
            resources.LoadSection((*it)[1]);
    }
    resources.WaitForLoading();
}

int CountGroups(bool table, int32_t state)
{
    int count = 0;
    for (const auto& group : g_PeopleManager->GetGroups())
        count += group->IsTableGroup() == table && group->GetState() == state ? 1 : 0;
    return count;
}

bool LinesFull()
{
    return g_QueueManager && !g_QueueManager->GetFreeSlot();
}

bool EveryTableTaken()
{
    const auto& tables = g_ObjectManager->GetTables();
    return !tables.empty() && std::all_of(tables.begin(), tables.end(), [](const auto& table) {
        const CustomerGroup* group = table->GetCustomerGroup();
        return group && group->GetState() == GROUP_STATE_ORDERED_AT_TABLE;
    });
}

// The jukebox plays again as soon as it has rested.
void KeepTheJukeboxPlaying()
{
    Jukebox* jukebox = g_ObjectManager->GetJukebox();
    if (jukebox && jukebox->IsUpgraded() && jukebox->IsReady() && !jukebox->IsPlaying())
        jukebox->StartPlaying();
}

// The event bar up with its curtain raised, half way to its target.
void RaiseTheEventBar(EventBar& bar)
{
    bar.SetSubjectImage("PROD_ICON_COFFEE", "restaurant_0");
    bar.SetDescriptionText("Coffee rush");
    bar.SetTargetAmount(20.0f);
    bar.SetProgress(10.0f);
    bar.AnimateToActive();
    bar.RaiseCurtain();
}

// Coffee ordered until the tray is full, so the machine keeps working.
void KeepTheMachineBusy()
{
    Product* coffee = g_ObjectManager->FindProduct("COFFEE");
    if (coffee && g_WorkerTray && !g_WorkerTray->IsFull())
        coffee->HighlightClicked();
}

} // namespace

// "--fullscreen" times the frames full screen on the dummy driver's desktop.
int main(int argc, char** argv)
{
    const bool fullscreen = argc > 1 && std::string(argv[1]) == "--fullscreen";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!UseTemporaryUserFolders() || !Qor2::Platform::SetCurrentFolder(BRUNCHLEY_SOURCE_DIR "/data")) {
        std::fprintf(stderr, "busy restaurant: no folders to run in\n");
        return 1;
    }
    const auto game = boost::make_shared<BrunchleyHardwareMain>(WriteManifest());
    SetApplication(game);
    game->CreateObjectFactory();
    if (!game->ExecuteCommands() || !game->IsRunning() || !game->GetRenderer()) {
        std::fprintf(stderr, "busy restaurant: the game did not start\n");
        return 1;
    }
    game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Bench"));
    game->GetPlayerManager()->SetCurrentPlayer("Bench");
    BrunchleyPlayer* player = GetCurrentPlayer();
    player->m_ShowHints = false;
    player->SetCurrentRestaurantIndex(kRestaurant);
    player->SetCurrentDayIndex(kDay);
    for (PlayerUpgrade& upgrade : player->m_Upgrades[kRestaurant])
        upgrade.unlocked = upgrade.animated = true;
    LoadEverySection(*game->GetResourceManager());
    Qor2::SetRandomSeed(20061, 0);
    game->StartTasks();
    game->StartGame();
    game->GetRenderer()->SetVerticalSync(false);
    const auto renderer = boost::static_pointer_cast<Qor2::RendererD3D>(game->GetRenderer());
    renderer->GetDevice()->SetDrawingThreads(1);
    // A fresh profile plays full screen, where every frame is scaled to the
    // desktop with linear filtering; the game's own 800 x 600 pixels are
    // timed in a window unless asked otherwise.
    game->GetGameWindow()->SetFullscreen(fullscreen);
    const auto frame = [&game] { game->GetTaskManager()->Tick(kFrameMs); };
    // The day's opening movie and the staff walking in.
    for (int i = 0; i < 20000 / kFrameMs && !(g_SceneGameCareer && g_SceneGameCareer->IsPlaying()); ++i)
        frame();
    Level* level = g_SceneGameCareer ? g_SceneGameCareer->GetLevel() : nullptr;
    if (!level || !g_PeopleManager || !g_Grid || !g_SceneGameCareer->IsPlaying()) {
        std::fprintf(stderr, "busy restaurant: no day\n");
        return 1;
    }
    g_SceneGameCareer->SetDropMood(false);
    for (int i = 0; i < kCounterGroups; ++i) {
        SpawnDescription record;
        record.type = "CUSTOMER_STUDENT";
        record.place = SPAWN_PLACE_COUNTER;
        record.male = 1;
        g_PeopleManager->CreateGroup(record, g_Grid->GetEntryNode());
    }
    // As many guests as each table has chairs.
    for (const auto& table : g_ObjectManager->GetTables()) {
        SpawnDescription record;
        record.type = "CUSTOMER_GRANNY";
        record.place = SPAWN_PLACE_TABLE;
        record.female = table->GetNumChairs() / 2;
        record.male = table->GetNumChairs() - record.female;
        g_PeopleManager->CreateGroup(record, g_Grid->GetEntryNode());
    }
    if (EventBar* bar = g_SceneGameCareer->GetHud().GetEventBar())
        RaiseTheEventBar(*bar);

    // Up to two minutes of play until the restaurant is at its busiest.
    bool busy = false;
    for (int i = 0; i < 120000 / kFrameMs && !busy; ++i) {
        KeepTheMachineBusy();
        KeepTheJukeboxPlaying();
        if (i % 60 == 0)
            CreateFloater("+25", 300.0f, 300.0f, 0);
        frame();
        const EventBar* bar = g_SceneGameCareer->GetHud().GetEventBar();
        busy = LinesFull() && CountGroups(false, GROUP_STATE_ORDERED_AT_COUNTER) >= 2 && EveryTableTaken()
            && g_WorkerTray->IsFull() && bar && bar->IsActive() && bar->IsRaised();
    }
    if (!busy) {
        std::fprintf(stderr, "busy restaurant: the restaurant never filled up (%zu groups)\n",
            g_PeopleManager->GetGroups().size());
        return 1;
    }

    if (Entertainer* entertainer = g_PeopleManager->GetEntertainer())
        entertainer->EntertainTable(g_ObjectManager->GetTables().front().Get());

    const auto timeFrames = [&](const char* display) {
        std::vector<double> frames;
        for (int i = 0; i < kTimedFrames; ++i) {
            KeepTheMachineBusy();
            KeepTheJukeboxPlaying();
            if (i % 60 == 0)
                CreateFloater("+25", 300.0f + static_cast<float>(i % 240), 300.0f, 0);
            const auto start = std::chrono::steady_clock::now();
            frame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(frames.begin(), frames.end());
        const double median = frames[frames.size() / 2];
        std::printf("busy restaurant frame (restaurant %d day %d, %zu groups, %zu tables, %s, software device, 1 "
                    "drawing thread): median %.2f ms, 90th percentile %.2f ms, goal %.1f ms: %s\n",
            kRestaurant, kDay, g_PeopleManager->GetGroups().size(), g_ObjectManager->GetTables().size(), display,
            median, frames[frames.size() * 9 / 10], kGoalMs, median <= kGoalMs ? "met" : "missed");
    };
    char display[64];
    std::snprintf(display, sizeof display, "%s %dx%d, scaled by %.2f", fullscreen ? "full screen" : "window",
        renderer->GetBackBufferWidth(), renderer->GetBackBufferHeight(), 1.0 / renderer->GetProjectionScale().x);
    timeFrames(display);
    game->Shutdown();
    ReleaseApplication();
    return 0;
}
