#pragma once
#include "engine/core/Factory.h"
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"
#include "game/shell/GameStatistics.h"
#include "game/world/Actor.h"
#include "game/world/DaySettings.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>

class B2TaskManager;
class Bubble;
class Grid;
class HLObject;
class IconManager;
class LevelInput;
class ObjectManager;
class PeopleManager;
class B2Person;
class QueueManager;
class ProductManager;
class ScriptHost;
class WorkerTray;

namespace Qor2 {
class PropertyNode;
class Sprite;
} // namespace Qor2

// The layers of a level, bottom to top; each layer's tag is its index.
enum GameLayer : int32_t {
    GAMELAYER_BACKGROUND = 0, // the background, the tables' rugs
    GAMELAYER_WORLD = 1, // restaurant objects and persons; the one that shakes
    GAMELAYER_SCREEN = 2, // the heroine's tray, screen overheads
    GAMELAYER_OVERLAY = 3, // floaters, balloons and effects of the day
    GAMELAYER_MANAGERS = 4, // the blink master and the per-level singletons
    GAMELAYER_INPUT = 5, // the level's input catcher
    GAMELAYER_COUNT = 6,
};

// The running day: one node that holds everything of one restaurant day.
// Init builds, in a fixed order, the layers, the background, the blink
// master and the per-level singletons, each reached through its global
// (g_ScriptManager, g_TaskManager, ...). The destructor empties the layers,
// then lets go of the singletons in the reverse order, each global cleared
// before its object goes, the script host last, so the script state outlives
// every manager that holds script values.
class Level : public Qor2::GameNode, public Actor {
public:
    // The day's node of the layout ("day_" + day, type "Level").
    explicit Level(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~Level() override;

    void Update(int32_t elapsedMs) override;
    // The day is over or unloaded: no task goes on, nothing moves, every
    // looping sound is silenced and forgotten.
    void CleanUpDay();
    // While the game is paused: the looping sounds that have users stop, and
    // start again on resuming.
    void PauseSounds();
    void ResumeSounds();

    void SetLevelSuspended(bool suspended);
    void ShakeScreen(bool shake);
    // Null outside 0..5.
    Qor2::GameNode* GetLayer(int32_t layer) const;
    // The last group has left (career days only): the level input goes off.
    void HandleLastCustomerGone();
    // Once the day has ended, a person on an exit leaves the restaurant.
    void CheckPersonLeaving(B2Person& person);

    // A click that the level input let through: the hovered highlight's
    // click, else a ready tray item thrown away, else, in the kitchen area,
    // the idle heroine waits at the counter. Any click that reaches the level ends a pending entertainer
    // placement, except the one that began it. True when handled; never
    // while the level input is off.
    bool OnClick(float x, float y);
    // Lights up the highlight under the mouse (the topmost object, person
    // or sprite of the world layer) and puts out the one before.
    void OnMouseMove(float x, float y);
    LevelInput* GetInput() const { return m_Input; }
    HLObject* GetHoverHighlight() const { return m_HoverHighlight.Get(); }

    Qor2::Sprite* GetBackground() const { return m_Background; }
    Qor2::Sprite* GetBlinkMaster() const { return m_BlinkMaster; }
    // Where the day's scripted buttons hang.
    Qor2::GameNode* GetInputNode() const { return m_Layers[GAMELAYER_INPUT]; }
    // 1 while a click on the entertainer waits for its place; the next click
    // on anything else cancels it.
    int32_t GetEntertainerSelected() const { return m_EntertainerSelected; }
    void SetEntertainerSelected(int32_t selected) { m_EntertainerSelected = selected; }
    // The step of every click on something else: a selected entertainer
    // lets go of its selection (when it can), and nothing waits any more.
    // True when the entertainer let go.
    bool DeselectEntertainer();
    // The click that selects the entertainer must not also deselect it.
    void SetSkipNextClick(bool skip) { m_SkipNextClick = skip; }
    // The program had set both floors the day is made of, its service and
    // its script host (logged when not); a day without them cannot open.
    bool IsComplete() const { return m_Complete; }
    // Every one of the day's script files that exists loaded and ran; a day
    // whose scripts failed cannot open.
    bool AreDayScriptsLoaded() const { return m_DayScriptsLoaded; }
    bool IsDayStarted() const { return m_DayStarted; }
    void SetDayStarted() { m_DayStarted = true; }
    bool IsDayEnded() const { return m_DayEnded; }
    void SetDayEnded() { m_DayEnded = true; }
    bool IsLastCustomerGone() const { return m_LastCustomerGone; }
    bool IsShaking() const { return m_Shake; }
    // The developer view: the grid writes the coordinates of the cell under the mouse.
    bool IsDebugView() const { return m_DebugView; }
    void SetDebugView(bool on) { m_DebugView = on; }
    // The open compound balloon that ingredients gather in, or null; not
    // counted: a balloon leaving the tree clears it when it is this one.
    Bubble* GetBubble() const { return m_Bubble; }
    void SetBubble(Bubble* bubble) { m_Bubble = bubble; }
    // The player left the day from the in-game menu, or its scene went
    // with the day still running.
    bool IsStopped() const { return m_Stopped; }
    void SetStopped(bool stopped) { m_Stopped = stopped; }
    // The day's counters; its score is the day's money.
    GameStatistics& GetStatistics() { return m_Statistics; }

    // The day's set-up from the restaurant and day descriptions, for the
    // current player; without a player nothing is read (logged).
    void ReadDifficultySettings(const Qor2::PropertyNode& restaurant);
    // Then the day's random customer types and, but in the introductory
    // restaurant, its spawn schedule.
    void ReadDaySettings(const Qor2::PropertyNode& day);
    // The day's "spawn_description" into the people manager, with the
    // day's "reorder" (0 when absent) for entries that set none.
    void ReadSpawnDescriptions(const Qor2::PropertyNode& day);
    void ReadKitchenArea(const Qor2::PropertyNode& restaurant);
    // The bought upgrades of the current restaurant into the upgrade manager.
    void ApplyUpgradeEffects();

    const DaySettings& GetDaySettings() const { return m_Settings; }
    int32_t GetTargetScore() const { return m_Settings.targetScore; }
    int32_t GetExpertScore() const { return m_Settings.expertScore; }
    int32_t GetMaximumScore() const { return m_Settings.maximumScore; }
    int32_t GetHeatedTip() const { return m_Settings.heatingTip; }
    const KitchenArea& GetKitchenArea() const { return m_Settings.kitchenArea; }
    // The mood drop time scaled by the counter's patience upgrade.
    int32_t GetMoodDropTime() const;
    // 1.0 without a current player; never 0 or less.
    float GetSpawnTimeMultiplier() const;
    // When the last group of the schedule comes, scaled, in ms of the day.
    int32_t GetSpawnInterval() const;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void Init(const boost::shared_ptr<Qor2::PropertyNode>& node);
    void CheckFloors();
    void CreateLayers();
    void CreateBackground(const Qor2::PropertyNode& node);
    void CreateBlinkMaster();
    void CreateInput();
    void CreateIconManager();
    void CreateScriptManager();
    void CreateGrid(const Qor2::PropertyNode* node);
    void CreateQueueManager(const Qor2::PropertyNode* node);
    void CreateProductManager();
    void CreateTaskManager();
    void CreateObjectManager(const Qor2::PropertyNode* node);
    void CreatePeopleManager();
    void CreateWorkerTray();
    void ShowDebugGrid();
    void ReleaseSingletons();
    void EndDayWhenRestaurantIsEmpty();
    // Everybody has walked out (geese excepted in the last restaurant).
    bool IsRestaurantEmpty() const;
    // The idle heroine walks to the counter and waits there unless work
    // comes up; false when the point lies outside the kitchen or nobody goes.
    bool SendHeroineToCounter(float x, float y);
    void EndEntertainerSelection();

    std::array<Qor2::GameNode*, GAMELAYER_COUNT> m_Layers {};
    GameStatistics m_Statistics;
    DaySettings m_Settings;
    Qor2::Sprite* m_Background = nullptr;
    Qor2::Sprite* m_BlinkMaster = nullptr;
    LevelInput* m_Input = nullptr;
    Qor2::SmartPtr<HLObject> m_HoverHighlight;
    // The singletons this level made, to let go of exactly those.
    IconManager* m_IconManager = nullptr;
    ScriptHost* m_ScriptManager = nullptr;
    bool m_Complete = false;
    bool m_DayScriptsLoaded = false;
    Grid* m_Grid = nullptr;
    QueueManager* m_QueueManager = nullptr;
    ProductManager* m_ProductManager = nullptr;
    B2TaskManager* m_TaskManager = nullptr;
    ObjectManager* m_ObjectManager = nullptr;
    PeopleManager* m_PeopleManager = nullptr;
    WorkerTray* m_WorkerTray = nullptr;
    Bubble* m_Bubble = nullptr;
    int32_t m_EntertainerSelected = 0;
    bool m_SkipNextClick = false;
    bool m_LastCustomerGone = false;
    bool m_DayStarted = false;
    bool m_DayEnded = false;
    bool m_Shake = false;
    bool m_DebugView = false;
    bool m_Stopped = false;
};

// The level of the running playing scene; null while no day is played.
Level* GetRunningLevel();

// "onDayEnd", when the day's scripts define it.
void CallOnDayEndHook();
