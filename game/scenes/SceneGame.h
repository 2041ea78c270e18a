#pragma once
#include "engine/core/MessageListener.h"
#include "engine/core/RefCount.h"
#include "game/scenes/SceneBrunchley.h"
#include "game/shell/DayInPlay.h"
#include "game/world/Actor.h"

#include <cstdint>
#include <string>

class B2Sprite;
class GameHud;
class Level;

namespace Qor2 {
class Button;
class Sprite;
} // namespace Qor2

// The scene in which a day is played. It holds the day's level, is an actor
// whose queue scripts use to stage cut-scenes, and keeps the flags that the
// restaurant reads: playing, cut-scene playing or starting, skipping, moods
// dropping, finished. Entering the scene starts the current player's day;
// leaving it unloads the day. It pauses the day for the in-game menu, a
// found hidden object's dialog, hints, a lost focus and the quit question,
// and owns the developer cheats of a day. The career day and the
// introductory day derive from it. It is the running day the floors below
// reach through DayInPlay.
class SceneGame : public SceneBrunchley, public Actor, public Qor2::iMessageListener, public DayInPlay {
public:
    SceneGame(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneGame() override;

    // The focus and menu requests, the scene's own task queue, and the
    // pause that opens the requested dialog (see SceneGame.cpp).
    void Update(int32_t elapsedMs) override;
    // While the level input is on, clicks and moves that reached the scene
    // go to the level; a move is never consumed.
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;
    bool OnMouseMove(const Qor2::MouseMessageData* data) override;
    // The definition's components between the level (below) and the covers
    // and bars (above); the menu and skip buttons are bound.
    void CreateComponents() override;
    // Starts the current player's day, then registers the cheats.
    bool Activate() override;
    // Unloads the day, its nodes and its resource sections.
    void Deactivate() override;
    // The day stops, then the quit question is asked; the window stays.
    bool OnCloseRequest() override;
    // Switching between window and full screen opens the in-game menu.
    void OnMessage(const Qor2::Message& message) override;

    // Money earned during the day; the subclasses count it.
    void AddMoney(int32_t amount, bool isTip) override;
    // Ends the running day; byCheat from the developer cheats.
    void EndDay(bool byCheat) override;
    // Sets up the current player's day: the day's music, a fresh upgrade
    // manager loaded from the restaurant description, the level of the
    // layout's "day_" + day node with the descriptions read into it,
    // suspended until the day's script starts the game, then the hooks
    // "onLevelGlobals" and "onLevelInited". A day that cannot be built is
    // logged and left for the map (the main menu from the introductory
    // day), the profile unchanged.
    virtual void StartDay();
    // Closes the dialogs, cleans the day up and lets go of the level (its
    // node stays below the scene until the caller releases the day's
    // nodes); every play and movie flag is cleared and the script hears
    // "onPause" (true).
    virtual void UnloadDay();
    // The script's "startGame": the restaurant opens (the subclasses).
    virtual void StartGame();
    // The script's "finishGame": the level ends the day at its next update.
    virtual void FinishGame();

    // A hint opened: the day and its event bar stop, play is off; sounds
    // go on.
    void PauseGame() override;
    // A hint window closed: the day goes on again once no hint window is
    // left open.
    void OnHintClosed(Qor2::Dialog* dialog) override;
    // The in-game menu or a hidden object's dialog closed: the day, its
    // sounds and its event bar run again.
    void OnDialogClosed(Qor2::Dialog* dialog);
    // The quit question's no: the question goes; the day runs again unless
    // the in-game menu is open and keeps it paused.
    void OnQuitCancelled();
    // The menu's "leave to the main menu": the level stops, then
    // GoToSelection.
    void OnMenuStop();
    // Leaves for the map screen; the layout is read afresh next time.
    void GoToInterstitial();
    // Leaves for the main menu; the layout is read afresh next time.
    void GoToSelection();
    // True unless the current day is the furthest the player has reached.
    bool IsReplayingDay() const;

    // Cut-scenes (SceneGameMovie.cpp). Entering queues the bars, the
    // movie's music and walk speed and, on a replayed day, the skip button;
    // leaving queues their way back and gives the level its input and
    // suspension again from the play.
    void QueueStartMovie(bool allowSkip, bool showBars, int32_t music);
    void QFinishMovie();
    // The black bars at the top and bottom; one of each however often asked.
    void ShowBars(bool animate);
    void HideBars(bool animate);
    // The sprite the day script's "createB2Sprite" hook built, now the
    // game's; the day keeps it until a node takes it. Null without one.
    B2Sprite* CreateB2Sprite();
    // A full-screen cover: black, a dark veil, or none; one at a time.
    void ShowBlack(bool fade);
    void ShowDark(bool fade);
    void HideBlack(bool fade);
    void StartSnowStormOverlay();
    void FinishSnowStormOverlay();
    // The same, each as a task of the scene's own queue.
    void QFadeToBlack();
    void QFadeToDark();
    void QFadeOutBlack();
    void QShowBars(bool animate);
    void QHideBars(bool animate);
    void QStartGame();
    void QFinishGame();
    Qor2::Sprite* GetCover() const { return m_Cover; }
    Qor2::Sprite* GetTopBar() const { return m_TopBar; }
    Qor2::Sprite* GetBottomBar() const { return m_BottomBar; }
    Qor2::Sprite* GetSnowStormOverlay() const { return m_SnowStormOverlay; }
    bool IsShowTopBar() const { return m_ShowTopBar; }
    void SetShowTopBar(bool show) { m_ShowTopBar = show; }
    bool IsShowBottomBar() const { return m_ShowBottomBar; }
    void SetShowBottomBar(bool show) { m_ShowBottomBar = show; }

    // Handlers in the callback form (target: the scene's node address).
    static int32_t OnDialogClosed(void* scene, void* dialog);
    static int32_t OnQuitCancelled(void* scene, void* sender);
    static int32_t OnMenuStop(void* scene, void* sender);
    static int32_t OnGoToInterstitial(void* scene, void* sender);
    // "BUTTON_MENU": the menu opens at the next update that allows it.
    static int32_t OnMenuButton(void* scene, void* sender);
    // "BUTTON_SKIP": skips the running cut-scene, once per cut-scene.
    static int32_t OnSkip(void* scene, void* sender);
    // The developer cheats, by the id each registers with.
    enum CheatId : int32_t {
        CHEAT_TARGET,
        CHEAT_EXPERT_TARGET,
        CHEAT_ALLOWANCE,
        CHEAT_ZERO_MONEY,
        CHEAT_LAST_DAY,
        CHEAT_ALL_DAYS,
        CHEAT_BONUS,
        CHEAT_REPLAY,
        CHEAT_RESET,
        CHEAT_DEBUG,
        CHEAT_META_LEVEL,
        CHEAT_COUNT,
    };
    // The developer cheats' callback; true for every cheat of the scene,
    // also when an open dialog keeps it from acting.
    static bool OnCheat(Qor2::GameNode* owner, int32_t id, const std::string& extra);
    // The playing scene behind a handler's target; null otherwise.
    static SceneGame* FromTarget(void* target);

    Level* GetLevel() const override { return m_Level.Get(); }
    Qor2::GameNode* GetLevelOverlay() const override;
    // False here; the career's scene says true.
    bool IsCareerDay() const override { return false; }
    // The day's level, hung below the scene by the day's start.
    void SetLevel(Level* level);
    // The day's level hangs here, below every component of the definition.
    Qor2::GameNode* GetMainNode() const { return m_MainNode; }
    // Covers and bars hang here, above every component of the definition.
    Qor2::GameNode* GetOverlayNode() const { return m_OverlayNode; }
    Qor2::Button* GetMenuButton() const { return m_MenuButton; }
    Qor2::Button* GetSkipButton() const { return m_SkipButton; }
    // The layout the restaurant's days are read from; kept from day to day
    // until the player leaves the restaurant.
    const std::string& GetLayoutPath() const { return m_LayoutPath; }
    // The resource section of the restaurant the day was started in.
    const std::string& GetRestaurantSection() const { return m_RestaurantSection; }

    bool IsPlaying() const override { return m_Playing; }
    void SetPlaying(bool playing) { m_Playing = playing; }
    bool IsPaused() const { return m_Paused; }
    bool IsMenuRequested() const { return m_MenuRequested; }
    bool IsPlayingMovie() const override { return m_PlayingMovie; }
    void SetPlayingMovie(bool playing) { m_PlayingMovie = playing; }
    bool IsStartingMovie() const override { return m_StartingMovie; }
    void SetStartingMovie(bool starting) { m_StartingMovie = starting; }
    // The player skipped the running cut-scene: timed tasks end at once and
    // the scheduler fast-forwards to the marker that leaves movie mode.
    bool IsMovieSkipped() const override { return m_MovieSkipped; }
    void SetMovieSkipped(bool skipped) override { m_MovieSkipped = skipped; }
    bool IsDropMood() const override { return m_DropMood; }
    void SetDropMood(bool drop) { m_DropMood = drop; }
    bool IsGameFinished() const override { return m_GameFinished; }
    // The restaurant has closed for the day (the career's closing time).
    bool IsClosed() const { return m_Closed; }
    void SetClosed(bool closed) { m_Closed = closed; }
    // The career clock's closing warning has begun.
    bool IsClockWarning() const { return m_ClockWarning; }
    void SetClockWarning(bool warning) { m_ClockWarning = warning; }
    // The dialog the scene opens at its next update, pausing the day; empty
    // for none (a found hidden object queues its dialog here).
    const std::string& GetQueuedDialog() const { return m_QueuedDialog; }
    void SetQueuedDialog(const std::string& key) override { m_QueuedDialog = key; }
    // The day and restaurant of the day that just ended, written by the
    // day's end; zero once the scene leaves.
    int32_t GetEndedDayIndex() const { return m_DayIndex; }
    int32_t GetEndedRestaurantIndex() const { return m_RestaurantIndex; }
    void SetEndedDay(int32_t restaurant, int32_t day);
    // One swing of the snowstorm overlay, at least 500 ms.
    int32_t GetSnowStormFadeTime() const { return m_SnowStormFadeTime; }

    // Time played in the running day, for the spawn schedule; it runs while
    // the day plays and no cut-scene does.
    int32_t GetDayTime() const override { return m_DayTime; }

    // The dialogs the scene opens and closes by name.
    static constexpr const char* kMenuDialog = "DIALOG_MENU";
    static constexpr const char* kHintDialog = "DIALOG_HINT";
    static constexpr const char* kEventBar = "EVENT_BAR";

protected:
    void AdvanceDayTime(int32_t elapsedMs);
    // Adds the money to the day's score (never below 0) and tips, and the
    // HUD counts from the score before; false without a level.
    bool CountMoney(GameHud& hud, int32_t amount, bool isTip);
    // The day's script hooks of the same names, when the script defines them.
    // The first two build the day: false when the hook failed (reported).
    bool CallOnLevelGlobals();
    bool CallOnLevelInited();
    void CallOnDayBegin();
    // The level's layers and the event bar stop or run again.
    void SuspendDay(bool suspended);
    // The menu button takes clicks or not (it stays enabled either way).
    void SetMenuButtonInput(bool on);
    // Releases what hangs below the main and overlay nodes: the last day's
    // level and its covers.
    void ReleaseDayNodes();
    // The day's end: the level stops, play is off, and the ended day is
    // taken from the profile.
    void StopDay();
    // The restaurant opens: the level runs and takes input, play is on, the
    // opening sound, then "onDayBegin". Nothing without a level.
    void OpenRestaurant();
    // The day ends once: the HUD's clock stops blinking, the day stops, and
    // until the scene leaves the level's update stops, so the day cannot end
    // twice while the way out is under way. The level, or null without one.
    Level* CloseDay(GameHud& hud);
    void SetWasPlaying(bool wasPlaying) { m_WasPlaying = wasPlaying; }
    void SetPaused(bool paused) { m_Paused = paused; }
    void SetGameFinished(bool finished) { m_GameFinished = finished; }

private:
    // Steps of the day's start (SceneGameDay.cpp).
    bool BuildLevel();
    // A day that cannot be played: logged, the player is told, and the game
    // goes back to the map (the main menu from the introductory day) with the
    // profile as it was.
    void LeaveUnbuiltDay();
    // The level stopped playing: its layers stand or its node is suspended.
    bool IsLevelStanding() const;
    // Update's pause: the day stops and the queued dialog or the menu opens.
    void PauseForDialog();
    bool IsWindowInactive() const;
    void RegisterCheats();
    void RemoveCheats();
    bool ActOnCheat(int32_t id, const std::string& extra);
    // The replay cheat: the day of that index starts over in this scene.
    void ReplayDay(int32_t dayIndex);
    // Steps of a cut-scene's entry and exit, run from the scene's queue.
    void HideIndicators();
    void ShowBarsWithSound();
    void DisableLevelInput();
    void ResumeLevelForMovie();
    void EnterMovieMode(int32_t music);
    void ShowSkipButton();
    void HideSkipButtonAnimated();
    void RestoreLevelSuspension();
    void RestoreLevelInput();
    void EndPlayingMovie();
    void RestoreMusicAndIndicators();
    void RestoreWalkTimes();
    void SwingSnowStorm();
    Qor2::Sprite* NewCover(float alpha, bool fade);
    void QueueCall(void (SceneGame::*step)(), int32_t durationMs = 0);

    Qor2::SmartPtr<Level> m_Level;
    Qor2::Button* m_MenuButton = nullptr;
    Qor2::Button* m_SkipButton = nullptr;
    // Below the overlay node, which owns them.
    Qor2::Sprite* m_Cover = nullptr;
    Qor2::Sprite* m_SnowStormOverlay = nullptr;
    Qor2::Sprite* m_TopBar = nullptr;
    Qor2::Sprite* m_BottomBar = nullptr;
    // Children of the components node, which owns them: the first (drawn
    // under the definition's components) and the last (over them).
    Qor2::GameNode* m_MainNode = nullptr;
    Qor2::GameNode* m_OverlayNode = nullptr;
    std::string m_LayoutPath;
    // The resource section of the restaurant the day was started in; the
    // profile may name the next restaurant by the time the scene leaves.
    std::string m_RestaurantSection;
    std::string m_QueuedDialog;
    int32_t m_DayTime = 0;
    int32_t m_DayIndex = 0;
    int32_t m_RestaurantIndex = 0;
    int32_t m_SnowStormFadeTime = 0;
    bool m_MenuRequested = false;
    bool m_GameFinished = false;
    bool m_Paused = false;
    bool m_Playing = false;
    bool m_WasPlaying = false;
    bool m_PlayingMovie = false;
    bool m_StartingMovie = false;
    bool m_MovieSkipped = false;
    bool m_Closed = false;
    bool m_ClockWarning = false;
    bool m_DropMood = true;
    bool m_ShowTopBar = true;
    bool m_ShowBottomBar = true;
};
