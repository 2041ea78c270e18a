#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Qor2 {
class Application;
class PropertyNode;
class SceneManager;
} // namespace Qor2

class B2Person;
class Level;
class SceneGameCareer;

namespace TestSupport {

// A playing day of a test: the career playing scene in the application's
// scene manager, the day's level hung below it, and at the end every
// singleton of a day let go, whoever made it (the level, the game, the test).
// Release before the application shuts down: the scene is the scene
// manager's.
class PlayingDay {
public:
    // Connects the game's floors, as the program does when it starts
    // (game/app/GameFloors.h).
    PlayingDay();
    PlayingDay(const PlayingDay&) = delete;
    PlayingDay& operator=(const PlayingDay&) = delete;

    // The career playing scene, added to the scene manager under the game's
    // name for it; not yet entered.
    SceneGameCareer* AddScene(const boost::shared_ptr<Qor2::SceneManager>& scenes);
    // The scene added and made the next one, then entered by `frame` (one
    // update of the scene manager when none is given): it opens the current
    // player's day from the data folder when that holds one.
    SceneGameCareer* EnterScene(
        const boost::shared_ptr<Qor2::SceneManager>& scenes, const std::function<void()>& frame = {});
    // Frames of `frameMs` until the day-start sign has gone and the
    // restaurant is open; false when it did not open within the longest sign.
    bool OpenRestaurant(const std::function<void()>& frame, int32_t frameMs);

    // The level of the layout (a plain day without one), made by the game's
    // types and hung below the scene, as a day's level is.
    Level* MakeLevel(const boost::shared_ptr<Qor2::PropertyNode>& layout = {});

    // The scene forgets its level, then every singleton of a day goes.
    void Release();

    // The scene AddScene made, or the game's own when the game made it.
    SceneGameCareer* scene = nullptr;
};

// The day's first person of that base name ("COURIER", say); null without
// one or without a day.
B2Person* FindDayPerson(const std::string& baseName);

// Lets go of every singleton a day has (its managers, the script host, the
// hint and upgrade managers) and stops the day's looping sounds.
void ReleaseDaySingletons();

// Shuts the game down, then removes the players it saved (the index and the
// profiles): a day's end saves them, during the shutdown too, and the next
// test's game would load them.
void ShutDownAndRemoveSavedPlayers(Qor2::Application& game);

} // namespace TestSupport
