/*
 * Turns commands to a walking person into queued tasks and keeps its picture, seat and homeward
 * walk in step with them. The Q methods wrap a walk, a piece of work or a setter in a task, so a
 * setter takes effect only when its turn comes. Update counts idle time down and queues a walk
 * home, while the task callbacks restart that countdown and restore the default animation. Setters
 * that change the picture's name store the new value first and then replay the current animation.
 */
#include "game/service/B2Person.h"

#include "engine/core/Application.h"
#include "engine/resources/ResourceManager.h"
#include "game/shell/DayInPlay.h"
#include "game/service/Product.h"
#include "game/service/Table.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/world/ActorTask.h"
#include "game/world/GenericTasks.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"
#include "game/service/ProductTask.h"
#include "game/service/QueueManager.h"
#include "game/service/StandTask.h"
#include "game/service/WalkToTask.h"

#include <algorithm>

namespace {

// Tasks after which a person keeps what it shows.
bool KeepsAnimation(B2Task* task)
{
    // The task must not be null: when the casts fail, the last test calls GetType on it.
    return dynamic_cast<AnimationTask*>(task) || dynamic_cast<DelayTask*>(task) || dynamic_cast<FunctionTask*>(task)
        || dynamic_cast<LuaCallbackTask*>(task) || task->GetType() == "MessageTask";
}

// Work on an ingredient while a compound balloon is open.
bool WorksForOpenBalloon(B2Task* task)
{
    const auto* work = dynamic_cast<ProductTask*>(task);
    const Level* level = GetRunningLevel();
    return work && work->GetProduct() && level && level->GetBubble() && work->GetProduct()->IsIngredient();
}

bool IsInsideGrid(int32_t x, int32_t y)
{
    return x >= 0 && x < kGridColumns && y >= 0 && y < kGridRows;
}

// A cut-scene of the running playing scene plays or is about to.
bool IsMoviePlaying()
{
    const DayInPlay* scene = GetDayInPlay();
    return scene && (scene->IsPlayingMovie() || scene->IsStartingMovie());
}

} // namespace

const char* B2Person::DirectionSuffix(B2PersonDirection direction)
{
    switch (direction) {
    case DIRECTION_UP:
        return "_UP";
    case DIRECTION_DOWN:
        return "_DOWN";
    case DIRECTION_LEFT:
        return "_LEFT";
    case DIRECTION_RIGHT:
        return "_RIGHT";
    default:
        return "";
    }
}

B2Person::B2Person(const std::string& baseName)
    : m_WalkTimePerNode(GetConstantInteger("PEOPLE_DEFAULT_WALK_SPEED"))
{
    SetDefaultAnimation("IDLE");
    SetDefaultSection("characters");
    SetDefaultFrameRate(15);
    SetAnchorBotY(GetConstantFloat("PEOPLE_DEFAULT_ANCHOR_BOT_Y"));
    SetButtX(GetConstantFloat("PEOPLE_DEFAULT_BUTT_OFFSET_X"));
    SetButtY(GetConstantFloat("PEOPLE_DEFAULT_BUTT_OFFSET_Y"));
    SetShadowX(GetConstantFloat("PEOPLE_DEFAULT_SHADOW_OFFSET_X"));
    SetShadowY(GetConstantFloat("PEOPLE_DEFAULT_SHADOW_OFFSET_Y"));
    // SetButtX and SetButtY above replay the animation while the base name is still empty; this
    // call replays it under the real name.
    SetBaseName(baseName);
    SetShadow("INGAME_SHADOW_PERSON");
    SetAcceptingTasks(true);
}

B2Person::~B2Person()
{
    // The queue manager is handed the bare address, so the places must be given up before the
    // person is gone.
    if (g_QueueManager)
        g_QueueManager->ReleasePlacesOf(this);
}

void B2Person::Update(int32_t elapsedMs)
{
    // The homing check comes last, so it sees the state that OnTick has left.
    ActorSprite::Update(elapsedMs);
    OnTick(elapsedMs);
    WalkHomeWhenIdle(elapsedMs);
}

void B2Person::WalkHomeWhenIdle(int32_t elapsedMs)
{
    // While one of these conditions fails the countdown pauses but is not reset; a started task or
    // a changed return-home setting resets it.
    if (!GetDayInPlay() || IsMoviePlaying() || !IsIdle() || IsSitting() || m_HomeNodes.empty() || IsAtHomeNode(m_Node)
        || !m_ReturnHome)
        return;
    // With 1000 ms left and ticks of 400 ms it goes 600, 200, -200, and the walk is queued on the
    // third tick.
    m_ReturnHomeCountdown -= elapsedMs;
    if (m_ReturnHomeCountdown > 0)
        return;
    QWalkToNode(GetHomeNode());
    m_ReturnHomeCountdown = m_ReturnHomeTime;
}

std::string B2Person::CalcImageName(const std::string& name)
{
    // Base name GUEST, animation WALK, facing left and appearance RED give GUEST_WALK_LEFT_RED;
    // with no facing and no appearance it is GUEST_WALK.
    std::string imageName = m_BaseName + "_" + name + DirectionSuffix(m_Direction);
    if (!m_Appearance.empty())
        imageName += "_" + m_Appearance;
    return imageName;
}

std::string B2Person::CalcLegsName()
{
    // The legs have one facing only, so m_Direction plays no part here.
    std::string name = m_BaseName + "_LEGS_RIGHT";
    if (!m_Appearance.empty())
        name += "_" + m_Appearance;
    return FindImageName(name);
}

void B2Person::SetPosition(GridNode* node)
{
    GridElement::SetPosition(node);
    // On an entry or exit cell the alpha stays as it was rather than being set to zero.
    if (!g_Grid || !g_Grid->IsEntryOrExitNode(node))
        SetAlpha(1.0f);
}

bool B2Person::IsWalking() const
{
    return dynamic_cast<WalkToTask*>(GetCurrentTask()) != nullptr;
}

B2Task* B2Person::NewWalkToWork(GridNode* workNode)
{
    // Null tells the caller that the person already stands on the work cell and needs no walk.
    return workNode == m_Node ? nullptr : new WalkToTask(workNode, false);
}

void B2Person::QWalkTo(ActorTarget* target)
{
    if (target)
        QWalkToNode(target->GetWorkNode());
}

void B2Person::QWalkToNodeAfter(GridNode* node, int32_t delayMs)
{
    // Tested before the delay is queued, so a missing cell does not leave a lone pause in the
    // queue.
    if (!node)
        return;
    if (delayMs > 0)
        QueueTask(new DelayTask(delayMs));
    QWalkToNodeTask(node, false);
}

void B2Person::QWalkToNodeTask(GridNode* node, bool stopWhenTasksWait)
{
    QueueTask(new WalkToTask(node, stopWhenTasksWait));
}

void B2Person::QWalkToNode(GridNode* node)
{
    QWalkToNodeAfter(node, 0);
}

void B2Person::QWalkToXYAfter(int32_t x, int32_t y, int32_t delayMs)
{
    // The range test must come before the lookup; coordinates outside the grid end as a null cell,
    // which QWalkToNodeAfter ignores.
    GridNode* node = IsInsideGrid(x, y) && g_Grid ? g_Grid->GetNode(x, y) : nullptr;
    QWalkToNodeAfter(node, delayMs);
}

void B2Person::QWalkToXY(int32_t x, int32_t y)
{
    QWalkToXYAfter(x, y, 0);
}

void B2Person::QWalkToCounter()
{
    QWalkToNode(g_Grid ? g_Grid->GetCounterNode() : nullptr);
}

void B2Person::QWalkToLeftOf(const B2Person& other)
{
    const GridNode* node = other.GetGridNode();
    // The target is fixed from where the other person stands now, not when the walk starts. Column
    // 2 gives max(-2, 0), so column 0.
    if (node)
        QWalkToXY(std::max(node->GetGridX() - 4, 0), node->GetGridY());
}

void B2Person::QWalkToRightOf(const B2Person& other)
{
    const GridNode* node = other.GetGridNode();
    if (node)
        QWalkToXY(std::min(node->GetGridX() + 4, kGridColumns - 1), node->GetGridY());
}

void B2Person::QWorkOn(ActorTarget* target)
{
    if (target)
        QueueTask(new ActorTask(target));
}

void B2Person::QWorkOnProduct(Product* product)
{
    // The product's own click queues its work, as a player's click does.
    if (product)
        product->OnClick();
}

void B2Person::QSetAppearance(const std::string& appearance)
{
    QueueTask(NewFunctionTask(this, &B2Person::SetAppearance, appearance));
}

void B2Person::QStand()
{
    QueueTask(new StandTask());
}

void B2Person::QSetReturnHome(bool returnHome)
{
    QueueTask(NewFunctionTask(this, &B2Person::SetReturnHome, returnHome));
}

void B2Person::QSetPosition(GridNode* node)
{
    // The cast picks the overload that takes a cell, since the using declaration in the class
    // brings in the inherited SetPosition names as well.
    QueueTask(NewFunctionTask(this, static_cast<void (B2Person::*)(GridNode*)>(&B2Person::SetPosition), node));
}

void B2Person::QSitAt(Table* table, int32_t chair)
{
    GridNode* cell = table ? table->GetChairNode(chair) : nullptr;
    if (!cell)
        return;
    // The lambda holds the table through a SmartPtr until the task is dropped, but captures the
    // person as a plain pointer.
    const Qor2::SmartPtr<Table> seat(table);
    QueueTask(new FunctionTask([seat, this, chair]() { seat->SitDown(this, chair); }, 0, cell));
}

void B2Person::QSit(Table* table)
{
    // The chair is drawn when the command is given, not when the person sits down; the test keeps
    // the bound of the draw above zero.
    if (table && table->GetNumChairs() > 0)
        QSitAt(table, GameRandom::Below(table->GetNumChairs()));
}

void B2Person::QSetDirection(B2PersonDirection direction)
{
    // SetDirection replays nothing, unlike SetBaseName and SetAppearance.
    QueueTask(NewFunctionTask(this, &B2Person::SetDirection, direction));
}

void B2Person::QSetWalkTimePerNode(int32_t ms)
{
    QueueTask(NewFunctionTask(this, &B2Person::SetWalkTimePerNode, ms));
}

void B2Person::QSetBaseName(const std::string& baseName)
{
    QueueTask(NewFunctionTask(this, &B2Person::SetBaseName, baseName));
}

void B2Person::OnCreate()
{
    if (m_BaseName.empty())
        return;
    // These names carry their direction themselves, so they fit as long as m_Direction is
    // DIRECTION_NONE and CalcImageName adds no suffix.
    for (const char* name : { "WALK_UP", "WALK_DOWN", "WALK_RIGHT" })
        Animate(name, 0, false, -1, false);
    Animate(GetDefaultAnimation(), 0, false, -1, false);
}

void B2Person::OnTaskStart(B2Task* task)
{
    GridElement::OnTaskStart(task);
    // Resetting at the start is enough: the countdown runs only while the person is idle, so the
    // full time is still left when the work ends.
    m_ReturnHomeCountdown = m_ReturnHomeTime;
}

void B2Person::OnTaskDone(B2Task* task)
{
    if (WorksForOpenBalloon(task)) {
        // The work animation ends at its next wrap, so the next ingredient's
        // work follows without a pause.
        if (GetLoopsLeft() != 0)
            SetLoopsLeft(1);
    } else if (!KeepsAnimation(task)) {
        Animate(GetDefaultAnimation(), 0, false, -1, false);
    }
    // Only a finished walk leads to the leaving check, and it runs after the animation has been
    // dealt with.
    Level* level = GetRunningLevel();
    if (dynamic_cast<WalkToTask*>(task) && level)
        level->CheckPersonLeaving(*this);
}

bool B2Person::OnWorkStart(ActorTask*)
{
    return true;
}

GridNode* B2Person::GetWorkNode()
{
    // A person in the bottom row has no work cell, and QWalkTo aimed at that person then queues
    // nothing.
    if (!m_Node || !g_Grid || !IsInsideGrid(m_Node->GetGridX(), m_Node->GetGridY() + 1))
        return nullptr;
    return g_Grid->GetNode(m_Node->GetGridX(), m_Node->GetGridY() + 1);
}

void B2Person::SetBaseName(const std::string& baseName)
{
    if (baseName == m_BaseName)
        return;
    m_BaseName = baseName;
    ReplayAnimation();
}

void B2Person::SetAppearance(const std::string& appearance)
{
    if (appearance == m_Appearance)
        return;
    // Stored before the legs are updated, because CalcLegsName builds their name from it.
    m_Appearance = appearance;
    // The legs hanging under the table change with the rest.
    if (m_Table)
        m_Table->UpdateLegs(this, m_ChairIndex);
    ReplayAnimation();
}

void B2Person::SetReturnHomeTime(int32_t ms)
{
    m_ReturnHomeTime = ms;
    m_ReturnHomeCountdown = ms;
}

void B2Person::SetReturnHome(bool returnHome)
{
    // Setting the same value again must not restart the countdown, or repeated calls would keep
    // putting off the walk home.
    if (returnHome == m_ReturnHome)
        return;
    m_ReturnHome = returnHome;
    m_ReturnHomeCountdown = m_ReturnHomeTime;
}

void B2Person::SetButtX(float x)
{
    m_ButtOffsetX = x;
    ReplayAnimation();
}

void B2Person::SetButtY(float y)
{
    m_ButtOffsetY = y;
    ReplayAnimation();
}

void B2Person::AddHomeNode(GridNode* node)
{
    // Refusing duplicates keeps a cell from being listed twice and so drawn more often by
    // GetHomeNode.
    if (node && !IsAtHomeNode(node))
        m_HomeNodes.push_back(node);
}

bool B2Person::IsAtHomeNode(const GridNode* node) const
{
    return std::find(m_HomeNodes.begin(), m_HomeNodes.end(), node) != m_HomeNodes.end();
}

GridNode* B2Person::GetHomeNode() const
{
    const int index = GameRandom::Pick(static_cast<int>(m_HomeNodes.size()));
    return index < 0 ? nullptr : m_HomeNodes[static_cast<size_t>(index)];
}

void B2Person::SetSeat(Table* table, int32_t chair)
{
    m_Table = table;
    // Without a table the chair passed in is ignored and the index becomes -1; IsSitting looks at
    // the table alone.
    m_ChairIndex = table ? chair : -1;
}

void B2Person::ReplayAnimation()
{
    // Passing on the loops left lets a limited animation keep its remaining count: with two left,
    // two are asked for again.
    Animate(GetAnimation(), GetLoopsLeft(), false, -1, false);
}
