/*
 * Builds one restaurant day as a tree of six layer nodes, runs it frame by frame and takes it down
 * again. Init fills the layers through the Create methods, several of which ask the day service
 * for a manager and keep a plain pointer to it for the release at the end. A missing day service
 * or script host does not stop the build: those pointers stay null and the level is marked
 * incomplete. Update runs the queued tasks and then checks whether the day is over, while
 * CleanUpDay freezes a day whose level still exists.
 */
#include "game/world/Level.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/Sprite.h"
#include "game/shell/DayInPlay.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/B2TaskManager.h"
#include "game/world/DayService.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/LevelInput.h"
#include "game/world/LoopingSounds.h"
#include "game/world/UpgradeManager.h"

#include <string>

namespace {

// The highlights of the day blink in step with this alpha.
constexpr int32_t kBlinkFadeMs = 300;
// The same 175/255, about 0.69, as HLObject::kHighlightAlpha, so a selected highlight peaks at the
// brightness of a hovered one. Change both together.
constexpr float kBlinkAlphaHigh = 175.0f / 255.0f;
// The developer picture of the grid's cells lies faintly over the day.
constexpr float kDebugGridAlpha = 50.0f / 255.0f;
// The restaurant whose geese stay after closing time.
constexpr int32_t kGooseRestaurant = 4;

// Lets go of a manager of the service when it is the one this level made.
template <class T> void ReleaseServiceManager(T* ours)
{
    // A null pointer means that this level never got the manager, so there is nothing to give
    // back. The type of the pointer picks the matching Release of the service.
    if (DayService* service = GetDayService(); service && ours)
        service->Release(ours);
}

} // namespace

Level::Level(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::GameNode(node)
{
    Init(node);
}

Level::~Level()
{
    // The level's own reference goes first, so that it does not keep a highlight alive after the
    // world layer is emptied.
    m_HoverHighlight = nullptr;
    // The managers' layer holds the script host, so it goes last: the day's
    // objects, which scripts may still reference, are gone before the state.
    for (int32_t i = 0; i < GAMELAYER_COUNT; ++i) {
        // Empties layers 0 to 3 and 5; layer 4 follows after the loop.
        if (i != GAMELAYER_MANAGERS && m_Layers[i])
            m_Layers[i]->RemoveAllChildren();
    }
    m_Layers[GAMELAYER_MANAGERS]->RemoveAllChildren();
    ReleaseSingletons();
    // A day unloaded without its clean-up leaves no loop behind either.
    LoopingSounds::StopAll();
}

void Level::Init(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    // The order is relied upon: the script host and its scripts come before
    // the managers, whose set-up may already call hooks; objects are read
    // after the grid and queues exist, people after the objects; the upgrade
    // effects come last, once everything they scale exists.
    if (g_UpgradeManager)
        g_UpgradeManager->SetHeated(false);
    CheckFloors();
    // Has to come before the other Create steps, which hang their nodes on entries of m_Layers.
    CreateLayers();
    if (node)
        CreateBackground(*node);
    CreateBlinkMaster();
    CreateInput();
    CreateIconManager();
    CreateScriptManager();
    CreateGrid(node.get());
    CreateQueueManager(node.get());
    CreateProductManager();
    CreateTaskManager();
    CreateObjectManager(node.get());
    CreatePeopleManager();
    CreateWorkerTray();
    ShowDebugGrid();
    ApplyUpgradeEffects();
    if (DayService* service = GetDayService(); service && m_PeopleManager)
        service->SetDefaultWalkTimes(*m_PeopleManager);
}

void Level::CheckFloors()
{
    std::string missing;
    if (!GetDayService())
        missing = "its day service (tables, people, tray)";
    // Joins the parts into one message: with both missing it reads "its day service (...) and its
    // script host (...)", with one missing the "and" is left out.
    if (!HasScriptHostSource())
        missing += std::string(missing.empty() ? "" : " and ") + "its script host (the day's scripts)";
    m_Complete = missing.empty();
    if (!m_Complete)
        Qor2::DebugPrintf("The day cannot be built without %s, which the program did not set\n", missing.c_str());
}

void Level::CreateLayers()
{
    for (int32_t i = 0; i < GAMELAYER_COUNT; ++i) {
        auto* layer = new Qor2::GameNode();
        layer->SetTag(i);
        Qor2::GameNode::SetParent(layer, this);
        m_Layers[i] = layer;
    }
}

void Level::CreateBackground(const Qor2::PropertyNode& node)
{
    if (!node.HasProperty("background_image"))
        return;
    boost::shared_ptr<Qor2::Image> image;
    // Without a player the sprite is still made, with a null image. m_Background therefore stays
    // null only when there is no node or the node names no background_image.
    if (const BrunchleyPlayer* player = GetCurrentPlayer()) {
        image = FindImage(
            node.GetPropertyString("background_image"), GetRestaurantName(player->GetCurrentRestaurantIndex()));
    }
    m_Background = new Qor2::Sprite(0.0f, 0.0f, image);
    Qor2::GameNode::SetParent(m_Background, m_Layers[GAMELAYER_BACKGROUND]);
}

void Level::CreateBlinkMaster()
{
    // A sprite without size or picture: it is there only to carry the blinking alpha that selected
    // highlights follow.
    m_BlinkMaster = new Qor2::Sprite(0.0f, 0.0f, 0.0f, 0.0f);
    m_BlinkMaster->AddModifier(
        new Qor2::ModifierBlink(kBlinkFadeMs, 0.0f, kBlinkAlphaHigh, kBlinkFadeMs, 0, 0, -1), true);
    Qor2::GameNode::SetParent(m_BlinkMaster, m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateInput()
{
    m_Input = new LevelInput();
    Qor2::GameNode::SetParent(m_Input, m_Layers[GAMELAYER_INPUT]);
}

void Level::CreateIconManager()
{
    if (DayService* service = GetDayService())
        m_IconManager = service->CreateIconManager();
}

void Level::CreateScriptManager()
{
    m_ScriptManager = MakeScriptHost();
    // Without a host m_DayScriptsLoaded keeps its initial false, so the day counts as one whose
    // scripts did not load.
    if (!m_ScriptManager)
        return;
    m_DayScriptsLoaded = m_ScriptManager->LoadRestaurantScripts();
    Qor2::GameNode::SetParent(m_ScriptManager->GetNode(), m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateGrid(const Qor2::PropertyNode* node)
{
    m_Grid = new Grid();
    Grid::SetInstance(m_Grid);
    // Reset runs whether or not there is a node, so a level made without a layout still has a grid
    // in its reset state.
    m_Grid->Reset();
    if (node)
        m_Grid->ReadLayout(*node);
    Qor2::GameNode::SetParent(m_Grid, m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateQueueManager(const Qor2::PropertyNode* node)
{
    if (DayService* service = GetDayService())
        m_QueueManager = service->CreateQueueManager(node, m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateProductManager()
{
    if (DayService* service = GetDayService())
        m_ProductManager = service->CreateProductManager(m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateTaskManager()
{
    m_TaskManager = new B2TaskManager(this);
    B2TaskManager::SetInstance(m_TaskManager);
    Qor2::GameNode::SetParent(m_TaskManager, m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateObjectManager(const Qor2::PropertyNode* node)
{
    if (DayService* service = GetDayService()) {
        m_ObjectManager = service->CreateObjectManager(
            node, m_Layers[GAMELAYER_WORLD], m_Layers[GAMELAYER_BACKGROUND], m_Layers[GAMELAYER_MANAGERS]);
    }
}

void Level::CreatePeopleManager()
{
    if (DayService* service = GetDayService())
        m_PeopleManager = service->CreatePeopleManager(m_Layers[GAMELAYER_WORLD], m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateWorkerTray()
{
    if (DayService* service = GetDayService())
        m_WorkerTray = service->CreateWorkerTray(m_Layers[GAMELAYER_SCREEN]);
}

void Level::ShowDebugGrid()
{
    if (!GetConstantBool("SHOW_DEBUG_GRID"))
        return;
    // Uses m_Grid without a test, so this step must stay behind CreateGrid in Init.
    m_Grid->ShowVisualGrid();
    m_Grid->DrawVisualGrid();
    m_Grid->SetAlpha(kDebugGridAlpha);
}

void Level::ReleaseSingletons()
{
    // The hierarchy holds no more references: each singleton goes with its global.
    ReleaseServiceManager(m_WorkerTray);
    ReleaseServiceManager(m_ObjectManager);
    ReleaseServiceManager(m_PeopleManager);
    Qor2::iInstance<B2TaskManager>::ReleaseInstanceIf(m_TaskManager);
    ReleaseServiceManager(m_ProductManager);
    ReleaseServiceManager(m_QueueManager);
    Qor2::iInstance<Grid>::ReleaseInstanceIf(m_Grid);
    ReleaseScriptHost(m_ScriptManager);
    ReleaseServiceManager(m_IconManager);
}

void Level::Update(int32_t elapsedMs)
{
    // Tasks run before the end check, so a day that a task finishes can end in the same frame.
    RunTaskQueue(elapsedMs);
    EndDayWhenRestaurantIsEmpty();
    if (m_Shake) {
        // Each frame sets a fresh position rather than adding to the last, so the jolts never pile
        // up: a draw of 0 gives an offset of 3, a draw of 4 gives -1.
        m_Layers[GAMELAYER_WORLD]->SetPosition(
            static_cast<float>(3 - GameRandom::Range(0, 5)), static_cast<float>(3 - GameRandom::Range(0, 7)));
    }
}

void Level::EndDayWhenRestaurantIsEmpty()
{
    // The introductory day has no clock: it ends when its script says so.
    DayInPlay* current = GetDayInPlay();
    if (current && !current->IsCareerDay() && current->IsGameFinished()) {
        current->EndDay(false);
        return;
    }
    // On a career day m_DayEnded alone is not enough: the day runs on until the restaurant is
    // empty or the game reports itself finished. Both flags are only ever set, never cleared, so
    // the test holds from then on.
    if (!m_DayStarted || !m_DayEnded || !current || !current->IsCareerDay())
        return;
    if (IsRestaurantEmpty() || current->IsGameFinished())
        current->EndDay(false);
}

bool Level::IsRestaurantEmpty() const
{
    const DayService* service = GetDayService();
    // With no service nobody can be inside, and answering true keeps a career day from waiting for
    // guests who will never leave.
    if (!service)
        return true;
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const bool geeseStay = player && player->GetCurrentRestaurantIndex() == kGooseRestaurant;
    return service->IsRestaurantEmpty(geeseStay);
}

void Level::ApplyUpgradeEffects()
{
    if (g_UpgradeManager)
        ::ApplyUpgradeEffects(*g_UpgradeManager);
}

void Level::CleanUpDay()
{
    if (DayService* service = GetDayService())
        service->ClearProducts();
    if (g_TaskManager)
        g_TaskManager->Clear();
    // Covers all six layers, managers and input included. The managers themselves live on until
    // the destructor releases them.
    SetLevelSuspended(true);
    LoopingSounds::StopAll();
}

void Level::PauseSounds()
{
    LoopingSounds::Pause();
}

void Level::ResumeSounds()
{
    LoopingSounds::Resume();
}

void Level::SetLevelSuspended(bool suspended)
{
    for (Qor2::GameNode* layer : m_Layers)
        layer->SetSuspended(suspended);
}

void Level::ShakeScreen(bool shake)
{
    m_Shake = shake;
    // Reset on switching off as well as on, because Update stops moving the layer at once: a shake
    // that ended at (3, -1) would otherwise leave the world drawn there.
    m_Layers[GAMELAYER_WORLD]->SetPosition(0.0f, 0.0f);
}

Qor2::GameNode* Level::GetLayer(int32_t layer) const
{
    if (layer < 0 || layer >= GAMELAYER_COUNT)
        return nullptr;
    return m_Layers[layer];
}

void Level::HandleLastCustomerGone()
{
    const DayInPlay* current = GetDayInPlay();
    // The introductory day leaves here with its input still on, since its script decides when it
    // ends.
    if (!current || !current->IsCareerDay())
        return;
    m_LastCustomerGone = true;
    m_Input->SetInputActive(false);
}

Qor2::BaseObject* Level::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Level(node);
}

Level* GetRunningLevel()
{
    DayInPlay* scene = GetDayInPlay();
    return scene ? scene->GetLevel() : nullptr;
}

void CallOnDayEndHook()
{
    // The global host can be null, for instance when no script host was made for the day; the hook
    // is then skipped.
    if (g_ScriptHost)
        g_ScriptHost->CallHook(ScriptHooks::kOnDayEnd);
}
