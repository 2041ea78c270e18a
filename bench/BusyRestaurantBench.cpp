// A frame of the sample restaurant at its busiest: the game over the sample
// manifest (its first scene the playing scene, day 0 of restaurant 0) on
// SDL's dummy video driver and the software device with one drawing thread.
// Nine groups are sent in (seven for the two counter lines, two for the
// tables), moods stop dropping so that nobody leaves, the coffee machine is
// kept making coffee for a full tray, and money floaters keep rising. Once
// both lines are full and every order shows, whole frames (scene manager,
// input, update, drawing, sounds) of 16 ms are timed one by one; the figure
// is the median frame against the goal of 4 ms.
#include "engine/core/PlayerManager.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/resources/ResourceManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyHardwareMain.h"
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
constexpr int kTableGroups = 2;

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

// Coffee ordered until the tray is full, so the machine keeps working.
void KeepTheMachineBusy()
{
    Product* coffee = g_ObjectManager->FindProduct("COFFEE");
    if (coffee && g_WorkerTray && !g_WorkerTray->IsFull())
        coffee->HighlightClicked();
}

} // namespace

int main()
{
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
    GetCurrentPlayer()->m_ShowHints = false;
    LoadEverySection(*game->GetResourceManager());
    Qor2::SetRandomSeed(20061, 0);
    game->StartTasks();
    game->StartGame();
    game->GetRenderer()->SetVerticalSync(false);
    boost::static_pointer_cast<Qor2::RendererD3D>(game->GetRenderer())->GetDevice()->SetDrawingThreads(1);
    const auto frame = [&game] { game->GetTaskManager()->Tick(kFrameMs); };
    frame();
    Level* level = g_SceneGameCareer ? g_SceneGameCareer->GetLevel() : nullptr;
    if (!level || !g_PeopleManager || !g_Grid) {
        std::fprintf(stderr, "busy restaurant: no day\n");
        return 1;
    }
    g_SceneGameCareer->SetDropMood(false);
    for (int i = 0; i < kCounterGroups + kTableGroups; ++i) {
        SpawnDescription record;
        record.type = "CUSTOMER_STUDENT";
        record.place = i < kCounterGroups ? SPAWN_PLACE_COUNTER : SPAWN_PLACE_TABLE;
        record.male = 1;
        record.female = i < kCounterGroups ? 0 : 1;
        g_PeopleManager->CreateGroup(record, g_Grid->GetEntryNode());
    }

    // Up to two minutes of play until the restaurant is at its busiest.
    bool busy = false;
    for (int i = 0; i < 120000 / kFrameMs && !busy; ++i) {
        KeepTheMachineBusy();
        if (i % 60 == 0)
            CreateFloater("+25", 300.0f, 300.0f, 0);
        frame();
        busy = LinesFull() && CountGroups(false, GROUP_STATE_ORDERED_AT_COUNTER) >= 2
            && CountGroups(true, GROUP_STATE_ORDERED_AT_TABLE) >= 2 && g_WorkerTray->IsFull();
    }
    if (!busy) {
        std::fprintf(stderr, "busy restaurant: the restaurant never filled up (%zu groups)\n",
            g_PeopleManager->GetGroups().size());
        return 1;
    }

    std::vector<double> frames;
    for (int i = 0; i < kTimedFrames; ++i) {
        KeepTheMachineBusy();
        if (i % 60 == 0)
            CreateFloater("+25", 300.0f + static_cast<float>(i % 240), 300.0f, 0);
        const auto start = std::chrono::steady_clock::now();
        frame();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    std::printf("busy restaurant frame (%zu groups, software device, 1 drawing thread): median %.2f ms, 90th "
                "percentile %.2f ms, goal %.1f ms: %s\n",
        g_PeopleManager->GetGroups().size(), median, frames[frames.size() * 9 / 10], kGoalMs,
        median <= kGoalMs ? "met" : "missed");
    game->Shutdown();
    ReleaseApplication();
    return 0;
}
