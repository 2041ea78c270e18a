/*
 * Sets up and takes down one playing day for tests that use the real scene, level and managers. A
 * test adds or enters the scene first, because making a level and opening the restaurant both go
 * through the scene pointer. Release takes the level out of the scene, clears the pointer and then
 * lets the singletons go.
 */
#include "tests/support/game/PlayingDay.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/SceneManager.h"
#include "game/app/GameFloors.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/service/B2Person.h"
#include "game/script/ScriptManager.h"
#include "game/service/PeopleManager.h"
#include "game/service/ProductManager.h"
#include "game/service/WorkerTray.h"
#include "game/app/GameTypes.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Grid.h"
#include "game/world/HintManager.h"
#include "game/service/IconManager.h"
#include "game/world/Level.h"
#include "game/world/LoopingSounds.h"
#include "game/service/ObjectManager.h"
#include "game/service/QueueManager.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>

#include <filesystem>
#include <string>

namespace TestSupport {
namespace {

// The day-start sign stands at most this long.
constexpr int32_t kLongestSignMs = 5000;

} // namespace

PlayingDay::PlayingDay()
{
    ConnectGameFloors();
}

SceneGameCareer* PlayingDay::AddScene(const boost::shared_ptr<Qor2::SceneManager>& scenes)
{
    scene = new SceneGameCareer(nullptr, scenes);
    scenes->AddScene("SCENE_GAME_CAREER", scene);
    return scene;
}

SceneGameCareer* PlayingDay::EnterScene(
    const boost::shared_ptr<Qor2::SceneManager>& scenes, const std::function<void()>& frame)
{
    AddScene(scenes);
    // SetNextScene names the scene; the frame that follows makes the change, so a given frame has
    // to update the scene manager.
    scenes->SetNextScene(scene);
    if (frame)
        frame();
    else
        scenes->Update(0);
    return scene;
}

bool PlayingDay::OpenRestaurant(const std::function<void()>& frame, int32_t frameMs)
{
    // Waits while the day has started but play has not; a missing level or a day no longer started
    // ends the wait early. At 16 ms a frame that is at most 313 frames, and frameMs must be above
    // 0 or the time limit would not be reached.
    for (int32_t elapsed = 0;
         elapsed < kLongestSignMs && !scene->IsPlaying() && scene->GetLevel() && scene->GetLevel()->IsDayStarted();
         elapsed += frameMs)
        frame();
    return scene->IsPlaying();
}

Level* PlayingDay::MakeLevel(const boost::shared_ptr<Qor2::PropertyNode>& layout)
{
    Qor2::ObjectFactory factory;
    RegisterGameTypes(factory);
    // The cast gives null when the layout's type is no Level, and the scene and the caller both
    // get that null.
    auto* level = dynamic_cast<Level*>(
        factory.Create(layout ? layout : boost::make_shared<Qor2::PropertyNode>("day_0", "Level")));
    scene->SetLevel(level);
    return level;
}

void PlayingDay::Release()
{
    // The check lets a test release without a scene, or release twice.
    if (scene)
        scene->SetLevel(nullptr);
    scene = nullptr;
    ReleaseDaySingletons();
}

B2Person* FindDayPerson(const std::string& baseName)
{
    if (!g_PeopleManager)
        return nullptr;
    for (const Qor2::SmartPtr<B2Person>& person : g_PeopleManager->GetPersons()) {
        if (person && person->GetBaseName() == baseName)
            return person.Get();
    }
    return nullptr;
}

void ReleaseDaySingletons()
{
    // The level's order: its objects and people before the grid they stand
    // on, the script host after everything scripts may hold.
    WorkerTray::ReleaseInstance();
    ObjectManager::ReleaseInstance();
    PeopleManager::ReleaseInstance();
    B2TaskManager::ReleaseInstance();
    ProductManager::ReleaseInstance();
    QueueManager::ReleaseInstance();
    Grid::ReleaseInstance();
    ScriptManager::ReleaseInstance();
    IconManager::ReleaseInstance();
    HintManager::ReleaseInstance();
    UpgradeManager::ReleaseInstance();
    LoopingSounds::StopAll();
}

void ShutDownAndRemoveSavedPlayers(Qor2::Application& game)
{
    // The index path is taken before Shutdown, as the player manager may be gone after it; the
    // whole folder that holds the index is then removed.
    const auto players = game.GetPlayerManager();
    const std::string index = players ? players->GetIndexFileName() : std::string();
    game.Shutdown();
    if (!index.empty())
        std::filesystem::remove_all(std::filesystem::path(index).parent_path());
}

} // namespace TestSupport
