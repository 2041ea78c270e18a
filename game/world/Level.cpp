#include "game/world/Level.h"

#include "engine/core/PropertyTree.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/Sprite.h"
#include "game/shell/DayInPlay.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/service/ProductManager.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/IconManager.h"
#include "game/world/LevelInput.h"
#include "game/world/LoopingSounds.h"
#include "game/world/ObjectManager.h"
#include "game/service/QueueManager.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>

namespace {

// The highlights of the day blink in step with this alpha.
constexpr int32_t kBlinkFadeMs = 300;
constexpr float kBlinkAlphaHigh = 175.0f / 255.0f;
// The developer picture of the grid's cells lies faintly over the day.
constexpr float kDebugGridAlpha = 50.0f / 255.0f;
// The restaurant whose geese stay after closing time.
constexpr int32_t kGooseRestaurant = 4;

// Lets go of the global instance when it is the one this level made.
template <class T> void ReleaseIfOurs(const T* ours)
{
    if (ours && Qor2::iInstance<T>::GetInstance() == ours)
        Qor2::iInstance<T>::ReleaseInstance();
}

} // namespace

Level::Level(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::GameNode(node)
{
    Init(node);
}

Level::~Level()
{
    m_HoverHighlight = nullptr;
    // The managers' layer holds the script host, so it goes last: the day's
    // objects, which scripts may still reference, are gone before the state.
    for (int32_t i = 0; i < GAMELAYER_COUNT; ++i) {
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
    m_PeopleManager->SetWalkTimes(GetConstantInteger("PEOPLE_DEFAULT_WALK_SPEED"), true);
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
    if (const BrunchleyPlayer* player = GetCurrentPlayer()) {
        image = FindImage(
            node.GetPropertyString("background_image"), GetRestaurantName(player->GetCurrentRestaurantIndex()));
    }
    m_Background = new Qor2::Sprite(0.0f, 0.0f, image);
    Qor2::GameNode::SetParent(m_Background, m_Layers[GAMELAYER_BACKGROUND]);
}

void Level::CreateBlinkMaster()
{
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
    m_IconManager = new IconManager();
    IconManager::SetInstance(m_IconManager);
}

void Level::CreateScriptManager()
{
    m_ScriptManager = MakeScriptHost();
    if (!m_ScriptManager)
        return;
    m_DayScriptsLoaded = m_ScriptManager->LoadRestaurantScripts();
    Qor2::GameNode::SetParent(m_ScriptManager->GetNode(), m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateGrid(const Qor2::PropertyNode* node)
{
    m_Grid = new Grid();
    Grid::SetInstance(m_Grid);
    m_Grid->Reset();
    if (node)
        m_Grid->ReadLayout(*node);
    Qor2::GameNode::SetParent(m_Grid, m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateQueueManager(const Qor2::PropertyNode* node)
{
    m_QueueManager = new QueueManager();
    QueueManager::SetInstance(m_QueueManager);
    if (node)
        m_QueueManager->ReadLayout(*node);
    if (GetConstantBool("SHOW_DEBUG_GRID"))
        m_QueueManager->RenderDebug();
    Qor2::GameNode::SetParent(m_QueueManager, m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateProductManager()
{
    m_ProductManager = new ProductManager();
    ProductManager::SetInstance(m_ProductManager);
    Qor2::GameNode::SetParent(m_ProductManager, m_Layers[GAMELAYER_MANAGERS]);
    const BrunchleyPlayer* player = GetCurrentPlayer();
    m_ProductManager->LoadCookbook("cookbook" + std::to_string(player ? player->GetCurrentRestaurantIndex() : 0));
}

void Level::CreateTaskManager()
{
    m_TaskManager = new B2TaskManager(this);
    B2TaskManager::SetInstance(m_TaskManager);
    Qor2::GameNode::SetParent(m_TaskManager, m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreateObjectManager(const Qor2::PropertyNode* node)
{
    m_ObjectManager = new ObjectManager();
    ObjectManager::SetInstance(m_ObjectManager);
    if (node)
        m_ObjectManager->LoadPresets(*node, m_Layers[GAMELAYER_WORLD], m_Layers[GAMELAYER_BACKGROUND]);
    Qor2::GameNode::SetParent(m_ObjectManager, m_Layers[GAMELAYER_MANAGERS]);
}

void Level::CreatePeopleManager()
{
    m_PeopleManager = new PeopleManager();
    PeopleManager::SetInstance(m_PeopleManager);
    Qor2::GameNode::SetParent(m_PeopleManager, m_Layers[GAMELAYER_MANAGERS]);
    m_PeopleManager->Setup(m_Layers[GAMELAYER_WORLD]);
}

void Level::CheckPersonLeaving(B2Person& person)
{
    if (!m_DayEnded || !g_Grid || !g_Grid->IsExitNode(person.GetGridNode()))
        return;
    if (g_PeopleManager)
        g_PeopleManager->RemovePerson(&person);
    person.SetObsolete(true);
}

void Level::CreateWorkerTray()
{
    m_WorkerTray = new WorkerTray();
    WorkerTray::SetInstance(m_WorkerTray);
    m_WorkerTray->SetPosition(GetConstantFloat("WORKERTRAY_X"), GetConstantFloat("WORKERTRAY_Y"));
    Qor2::GameNode::SetParent(m_WorkerTray, m_Layers[GAMELAYER_SCREEN]);
}

void Level::ShowDebugGrid()
{
    if (!GetConstantBool("SHOW_DEBUG_GRID"))
        return;
    m_Grid->ShowVisualGrid();
    m_Grid->DrawVisualGrid();
    m_Grid->SetAlpha(kDebugGridAlpha);
}

void Level::ReleaseSingletons()
{
    // The hierarchy holds no more references: each singleton goes with its global.
    ReleaseIfOurs(m_WorkerTray);
    ReleaseIfOurs(m_ObjectManager);
    ReleaseIfOurs(m_PeopleManager);
    ReleaseIfOurs(m_TaskManager);
    ReleaseIfOurs(m_ProductManager);
    ReleaseIfOurs(m_QueueManager);
    ReleaseIfOurs(m_Grid);
    ReleaseScriptHost(m_ScriptManager);
    ReleaseIfOurs(m_IconManager);
}

void Level::Update(int32_t elapsedMs)
{
    RunTaskQueue(elapsedMs);
    EndDayWhenRestaurantIsEmpty();
    if (m_Shake) {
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
    if (!m_DayStarted || !m_DayEnded || !current || !current->IsCareerDay())
        return;
    if (IsRestaurantEmpty() || current->IsGameFinished())
        current->EndDay(false);
}

bool Level::IsRestaurantEmpty() const
{
    if (!g_PeopleManager)
        return true;
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const bool geeseStay = player && player->GetCurrentRestaurantIndex() == kGooseRestaurant;
    const std::vector<Qor2::SmartPtr<B2Person>>& persons = g_PeopleManager->GetPersons();
    return std::all_of(persons.begin(), persons.end(),
        [geeseStay](const Qor2::SmartPtr<B2Person>& person) { return geeseStay && person->GetType() == "goose"; });
}

void Level::CleanUpDay()
{
    if (g_ProductManager)
        g_ProductManager->Clear();
    if (g_TaskManager)
        g_TaskManager->Clear();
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
    if (g_ScriptHost)
        g_ScriptHost->CallHook(ScriptHooks::kOnDayEnd);
}
