#pragma once
#include "engine/core/RefCount.h"
#include "game/scenes/SceneBrunchley.h"
#include "game/world/Actor.h"

#include <cstdint>
#include <string>

class Level;

// The scene in which a day is played. It holds the day's level, is an actor
// whose queue scripts use to stage cut-scenes, and keeps the flags that the
// restaurant reads: playing, cut-scene playing or starting, skipping, moods
// dropping, finished. Entering the scene starts the current player's day;
// leaving it unloads the day. The career day and the introductory day derive
// from it.
class SceneGame : public SceneBrunchley, public Actor {
public:
    SceneGame(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneGame() override;

    // Runs the scene's own task queue.
    void Update(int32_t elapsedMs) override;
    // While the level input is on, clicks and moves that reached the scene
    // go to the level; a move is never consumed.
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;
    bool OnMouseMove(const Qor2::MouseMessageData* data) override;
    // Starts the current player's day.
    bool Activate() override;
    // Unloads the day and lets go of its level.
    void Deactivate() override;

    // Sets up the current player's day: a fresh upgrade manager loaded from
    // the restaurant description, the level of the layout's "day_" + day
    // node with the descriptions read into it, suspended until the day's
    // script starts the game, then the hooks "onLevelGlobals" and
    // "onLevelInited". A day whose files or node are missing does not start
    // (logged); the scene stays without a level.
    virtual void StartDay();
    // Closes the dialogs, cleans the day up and lets go of the level (its
    // node stays below the scene until Deactivate); every play and movie
    // flag is cleared and the script hears "onPause" (true).
    virtual void UnloadDay();
    // The script's "startGame": the restaurant opens (the subclasses).
    virtual void StartGame();

    // Money earned during the day; the subclasses count it.
    virtual void AddMoney(int32_t amount, bool isTip);
    // Ends the running day; byCheat from the developer cheats.
    virtual void EndDay(bool byCheat);
    // The script's "finishGame": the level ends the day at its next update.
    virtual void FinishGame();
    // A hint opened: the day and its event bar stop, play is off; sounds
    // go on.
    void PauseGame();
    // A hint window closed: the day goes on again once no hint window is
    // left open.
    void OnHintClosed(Qor2::Dialog* dialog);

    Level* GetLevel() const { return m_Level.Get(); }
    // The day's level, hung below the scene by the day's start.
    void SetLevel(Level* level);
    // The day's level hangs here, below every component of the definition.
    Qor2::GameNode* GetMainNode() const { return m_MainNode; }
    // The layout the restaurant's days are read from; kept from day to day
    // until the player leaves the restaurant.
    const std::string& GetLayoutPath() const { return m_LayoutPath; }

    bool IsPlaying() const { return m_Playing; }
    void SetPlaying(bool playing) { m_Playing = playing; }
    bool IsPlayingMovie() const { return m_PlayingMovie; }
    void SetPlayingMovie(bool playing) { m_PlayingMovie = playing; }
    bool IsStartingMovie() const { return m_StartingMovie; }
    void SetStartingMovie(bool starting) { m_StartingMovie = starting; }
    // The player skipped the running cut-scene: timed tasks end at once and
    // the scheduler fast-forwards to the marker that leaves movie mode.
    bool IsMovieSkipped() const { return m_MovieSkipped; }
    void SetMovieSkipped(bool skipped) { m_MovieSkipped = skipped; }
    bool IsDropMood() const { return m_DropMood; }
    void SetDropMood(bool drop) { m_DropMood = drop; }
    bool IsGameFinished() const { return m_GameFinished; }
    // The dialog the scene opens at its next update, pausing the day; empty
    // for none (a found hidden object queues its dialog here).
    const std::string& GetQueuedDialog() const { return m_QueuedDialog; }
    void SetQueuedDialog(const std::string& key) { m_QueuedDialog = key; }

    // Time played in the running day; it runs while the day plays and no
    // cut-scene does.
    int32_t GetDayTime() const { return m_DayTime; }

protected:
    void AdvanceDayTime(int32_t elapsedMs);
    // The day's script hooks of the same names, when the script defines them.
    void CallOnLevelGlobals();
    void CallOnLevelInited();
    void CallOnDayBegin();
    // The level's layers and the event bar stop or run again.
    void SuspendDay(bool suspended);

private:
    // Releases what hangs below the main node: the last day's level.
    void ReleaseDayNodes();

    Qor2::SmartPtr<Level> m_Level;
    // The first child of the components node, which owns it.
    Qor2::GameNode* m_MainNode = nullptr;
    std::string m_LayoutPath;
    std::string m_QueuedDialog;
    int32_t m_DayTime = 0;
    bool m_Playing = false;
    bool m_WasPlaying = false;
    bool m_PlayingMovie = false;
    bool m_StartingMovie = false;
    bool m_MovieSkipped = false;
    bool m_DropMood = true;
    bool m_GameFinished = false;
};
