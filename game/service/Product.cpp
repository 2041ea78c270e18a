/*
 * Implements a clickable item with a stock, whose picture, visibility and input follow that stock
 * and its state. A click queues a product task; the work methods supply a task's cell, duration,
 * animation and sound. From there the product can pass to the worker's tray, to the level's open
 * bubble or to an appliance, and these calls do nothing or answer false when the receiver is
 * missing. Stock changes mark the counter dirty, and the next Render sets its frame.
 */
#include "game/service/Product.h"

#include "engine/graphics/GraphicsSettings.h"
#include "game/service/Appliance.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/Bubble.h"
#include "game/service/Cookbook.h"
#include "game/service/ProductHints.h"
#include "game/service/ProductManager.h"
#include "game/service/Timer.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/ActorTask.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Grid.h"
#include "game/world/GridPathSearch.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"
#include "game/service/ProductTask.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kFramesPerSecond = 10;
constexpr float kCounterX = 20.0f;
constexpr float kCounterY = -2.0f;
// Products take neither colour nor alpha from their parent.
constexpr uint32_t kInheritedFlags = Qor2::RENDER_FLAG_PASS_COLOR | Qor2::RENDER_FLAG_PASS_ALPHA;
constexpr const char* kHeroineType = "norla";

// Both constructors hand their own this to the button as the first argument, which is why the cast
// back from void* is valid.
int32_t ProductClicked(void* product, void*)
{
    static_cast<Product*>(product)->HighlightClicked();
    return 0;
}

std::string RestaurantSection()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? player->GetCurrentResourceSection() : std::string();
}

int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Adds in 64 bits and then clamps, so INT32_MAX plus 1 stays INT32_MAX instead of overflowing.
int32_t ClampedSum(int32_t a, int32_t b)
{
    return Clamped(static_cast<int64_t>(a) + b);
}

} // namespace

Product::Product(const std::string& base)
    : DirectButton(0.0f, 0.0f, this, &ProductClicked, boost::shared_ptr<Qor2::Image>())
    , m_Base(base)
{
    SetDefaultSection(RestaurantSection());
    UpdateImage();
    CreateHighlight();
    CreateTimer();
    SetUp();
    SetRenderFlag(kInheritedFlags, false);
}

// Copies the settings and the stock but not the selection count or the destroyed mark, which
// belong to the original alone. The appliance is shared, while counter, highlight and timer are
// made anew because a child node hangs under one parent.
Product::Product(const Product& other)
    : ScriptTracked()
    , DirectButton(other.GetX(), other.GetY(), this, &ProductClicked, other.GetResourceImage())
    , m_Base(other.m_Base)
    , m_State(other.m_State)
    , m_StatePrev(other.m_StatePrev)
    , m_Stock(other.m_Stock)
    , m_MaxStock(other.m_MaxStock)
    , m_BubbleX(other.m_BubbleX)
    , m_BubbleY(other.m_BubbleY)
    , m_BubbleSmall(other.m_BubbleSmall)
    , m_BubbleTarget(other.m_BubbleTarget)
    , m_VisibleOnTray(other.m_VisibleOnTray)
    , m_WorkOffsetX(other.m_WorkOffsetX)
    , m_WorkOffsetY(other.m_WorkOffsetY)
    , m_WorkAnimation(other.m_WorkAnimation)
    , m_WorkTime(other.m_WorkTime)
    , m_WorkSound(other.m_WorkSound)
    , m_WorkSoundLooping(other.m_WorkSoundLooping)
    , m_ShowX(other.m_ShowX)
    , m_Appliance(other.m_Appliance)
{
    if (other.m_StockCounter)
        CreateStockCounter();
    if (other.GetHighlight())
        CreateHighlight();
    if (other.m_Timer)
        SetTimer(new Timer(*other.m_Timer));
    SetUp();
    // These follow SetUp because it writes the standard frame rate, which would otherwise replace
    // the original's.
    SetDefaultSection(other.GetDefaultSection());
    SetDefaultAnimation(other.GetDefaultAnimation());
    SetDefaultFrameRate(other.GetDefaultFrameRate());
    SetRenderFlag(kInheritedFlags, false);
    // Both flags were cleared just before, so this sets exactly those of the two that the original
    // has.
    SetRenderFlag(other.GetRenderFlags() & kInheritedFlags, true);
}

Product::~Product() = default;

void Product::SetUp()
{
    SetDefaultFrameRate(kFramesPerSecond);
    SetAcceptingTasks(false);
}

// A base of "tea" in state "hot" gives "tea_hot". The name selects the picture and is also what
// recipes are looked up by, so a change of state changes both.
std::string Product::GetName() const
{
    return m_State.empty() ? m_Base : m_Base + "_" + m_State;
}

void Product::UpdateImage()
{
    const std::string section = RestaurantSection();
    // Anything but zero counts as in stock here, a negative value included. If the picture for the
    // name is not found, the former one stays.
    if (m_Stock != 0) {
        SetVisible(true);
        if (const boost::shared_ptr<Qor2::Image> image = FindImage(kButtonPrefix + GetName(), section))
            SetResourceImage(image);
    } else if (m_ShowX) {
        SetResourceImage(FindImage(kEmptyStockPicture, section));
    } else {
        SetVisible(false);
    }
}

// The leave hook runs while the old state, name and picture still hold, the enter hook once the
// new ones are in place. An empty state runs no hook, and setting the same state again runs both.
void Product::SetState(const std::string& state)
{
    if (!m_State.empty())
        OnStateLeave(m_State);
    m_StatePrev = m_State;
    m_State = state;
    UpdateImage();
    if (!m_State.empty())
        OnStateEnter(m_State);
}

void Product::CreateTimer()
{
    auto* timer = new Timer();
    SetTimer(timer);
    timer->SetVisible(false);
}

void Product::CreateStockCounter()
{
    if (m_StockCounter)
        return;
    SetStockCounter(new Qor2::Sprite(kCounterX, kCounterY, FindImage(kCounterPicture, "ingame")));
}

void Product::OnTick(int32_t)
{
}

void Product::OnCreate()
{
}

void Product::OnSlotEnter(Slot*)
{
}

void Product::OnSlotLeave(Slot*)
{
}

void Product::OnReceive()
{
}

void Product::OnReceiveComplete()
{
}

void Product::OnStateEnter(const std::string& state)
{
    RunStateHints(*this, state);
}

void Product::OnStateLeave(const std::string&)
{
}

void Product::OnBubbleCancel()
{
}

void Product::OnBubbleMerged()
{
}

void Product::Update(int32_t elapsedMs)
{
    ActorSprite::Update(elapsedMs);
    OnTick(elapsedMs);
}

void Product::Render(Qor2::Graphics& graphics)
{
    // The counter's frame is set here rather than at each change, so several changes between two
    // frames cost one update.
    if (m_StockCounterDirty) {
        UpdateStockCounterFrame();
        m_StockCounterDirty = false;
    }
    DirectButton::Render(graphics);
}

void Product::UpdateStockCounterFrame()
{
    // The last frame stands for all larger stocks: with 6 frames a stock of 3 shows frame 3 and a
    // stock of 9 shows frame 5.
    if (m_StockCounter)
        m_StockCounter->SetCurrentFrame(std::min(m_StockCounter->GetFrameCount() - 1, m_Stock));
}

bool Product::OnClick()
{
    // The click's work may let go of the product.
    const Qor2::SmartPtr<Product> keep(this);
    B2Sprite::OnClick();
    PlayGameSound("SOUND_PRODUCT_CLICK", "sound");
    RunClickHints(*this);
    if (g_TaskManager)
        g_TaskManager->QueueProductTask(this);
    // Adds one to the selection count, so each click needs a matching SetSelected(false) later.
    SetSelected(true);
    return true;
}

bool Product::OnWorkStart(ActorTask* task)
{
    if (!task)
        return true;
    Actor* worker = task->GetOwner();
    int32_t time = m_WorkTime;
    // The bought work speed applies to the heroine alone; other workers, and work times below 1,
    // keep the product's own time.
    if (time >= 1 && worker && worker->GetType() == kHeroineType && g_UpgradeManager) {
        const float scaled = std::trunc(static_cast<float>(time) * g_UpgradeManager->m_WorkMultiplier);
        // 2147483520 is the largest float below 2^31. A greater value would not fit an int32_t and
        // its cast would be undefined, so it becomes INT32_MAX.
        time = scaled >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(scaled);
    }
    task->SetDuration(time);
    if (auto* sprite = dynamic_cast<B2Sprite*>(worker))
        sprite->Animate(m_WorkAnimation, -1, false, -1, false);
    if (!m_WorkSound.empty())
        PlaySound(m_WorkSound, "sound", m_WorkSoundLooping);
    return true;
}

void Product::OnWorkComplete(ActorTask*)
{
    // A sound played once ends by itself; a looping one would go on after the work.
    if (m_WorkSoundLooping && !m_WorkSound.empty())
        StopSound(m_WorkSound);
}

// Takes the appliance's work cell, or the cell under the product if it has no appliance, and
// shifts it by the work offset. With a cell size of 20, a screen x of 95.7 is column 4, and an
// offset of 1 makes it 5. The result is null without a grid or when the appliance has no work
// cell.
GridNode* Product::GetWorkNode()
{
    int32_t x = 0;
    int32_t y = 0;
    if (m_Appliance) {
        const GridNode* node = m_Appliance->GetWorkNode();
        if (!node)
            return nullptr;
        x = node->GetGridX();
        y = node->GetGridY();
    } else {
        x = static_cast<int32_t>(std::trunc(GetScreenX())) / kGridCellSize;
        y = static_cast<int32_t>(std::trunc(GetScreenY())) / kGridCellSize;
    }
    x = ClampedSum(x, m_WorkOffsetX);
    y = ClampedSum(y, m_WorkOffsetY);
    return g_Grid ? g_Grid->GetNode(x, y) : nullptr;
}

void Product::IncStockBy(int32_t count)
{
    const int32_t old = m_Stock;
    const int32_t stock = std::min(m_MaxStock, ClampedSum(m_Stock, count));
    // Must come before the early return: adding to a full stock changes nothing, yet this is the
    // case the trophy check is for. With a maximum of 5, going from 4 to 5 does not trigger it,
    // but a further 1 does.
    if (old > 0 && old == m_MaxStock && count > 0) {
        const BrunchleyPlayer* player = GetCurrentPlayer();
        if (player && player->GetTrophyManager())
            player->GetTrophyManager()->CheckExtraStock();
    }
    if (stock == old)
        return;
    m_Stock = stock;
    m_StockCounterDirty = true;
    SetClickable(true);
    UpdateImage();
}

void Product::DecStockBy(int32_t count)
{
    const int32_t stock = std::max(0, Clamped(static_cast<int64_t>(m_Stock) - count));
    if (stock == m_Stock)
        return;
    StockChanged(stock);
    // The early return above keeps an already empty product from running its hints again. Taking 5
    // from a stock of 2 ends at 0 and runs them once.
    if (stock == 0)
        RunStockHints(*this);
}

void Product::SetStock(int32_t stock)
{
    // Bounded from above only: a negative stock is kept as given, and by the test below it creates
    // no counter.
    const int32_t bounded = std::min(stock, m_MaxStock);
    if (bounded != m_Stock)
        StockChanged(bounded);
    if (m_Stock >= 0 && !m_StockCounter)
        CreateStockCounter();
}

void Product::StockChanged(int32_t stock)
{
    m_Stock = stock;
    m_StockCounterDirty = true;
    // Turning input off drops a pending press too.
    SetClickable(stock > 0);
    UpdateImage();
}

void Product::SetMaxStock(int32_t maxStock)
{
    if (maxStock == m_MaxStock)
        return;
    m_MaxStock = maxStock;
    // Lowering the limit from 5 to 3 cuts a stock of 4 to 3; raising it leaves the stock alone.
    if (maxStock < m_Stock)
        SetStock(maxStock);
}

// Selections are counted, so several holders can select the product independently. The sprite is
// told just when the outcome of IsSelected flips.
void Product::SetSelected(bool selected)
{
    const bool was = IsSelected();
    m_SelectCount += selected ? 1 : -1;
    if (IsSelected() != was)
        B2Sprite::SetSelected(IsSelected());
}

void Product::SetDestroyed(bool destroyed)
{
    if (destroyed == m_Destroyed)
        return;
    m_Destroyed = destroyed;
    SetObsolete(destroyed);
    UpdateFrame();
}

void Product::SetTimer(Timer* timer)
{
    // The new timer is held before the old one is let go, so it has an owner throughout the swap.
    // Passing null simply removes the timer.
    const Qor2::SmartPtr<Timer> held(timer);
    if (m_Timer)
        m_Timer->SetObsolete(true);
    m_Timer = held;
    if (timer)
        Qor2::GameNode::SetParent(timer, this);
}

void Product::SetStockCounter(Qor2::Sprite* counter)
{
    const Qor2::SmartPtr<Qor2::Sprite> held(counter);
    if (m_StockCounter)
        m_StockCounter->SetObsolete(true);
    m_StockCounter = held;
    if (counter) {
        Qor2::GameNode::SetParent(counter, this);
        // A new counter knows nothing of the stock yet, so the next Render must set its frame.
        m_StockCounterDirty = true;
    }
}

float Product::GetStockCounterX() const
{
    return m_StockCounter ? m_StockCounter->GetX() : -1.0f;
}

float Product::GetStockCounterY() const
{
    return m_StockCounter ? m_StockCounter->GetY() : -1.0f;
}

void Product::SetStockCounterX(float x)
{
    if (m_StockCounter)
        m_StockCounter->SetX(x);
}

void Product::SetStockCounterY(float y)
{
    if (m_StockCounter)
        m_StockCounter->SetY(y);
}

void Product::Queue()
{
    QueueWithFlag(true);
}

void Product::QueueWithFlag(bool checkUnwanted)
{
    if (g_WorkerTray)
        g_WorkerTray->QueueProduct(this, checkUnwanted);
}

void Product::UnQueue()
{
    if (g_WorkerTray)
        g_WorkerTray->UnqueueProduct(this);
}

bool Product::IsQueuedFirst() const
{
    return g_WorkerTray && g_WorkerTray->IsQueuedFirst(this);
}

bool Product::IsQueuedLast() const
{
    return g_WorkerTray && g_WorkerTray->IsQueuedLast(this);
}

bool Product::IsQueuedOnTray()
{
    return g_WorkerTray && g_WorkerTray->IsProductQueued(this);
}

bool Product::IsQueuableToTray() const
{
    return g_WorkerTray && g_WorkerTray->IsQueuable(this);
}

bool Product::MoveToTray()
{
    return g_WorkerTray && g_WorkerTray->DeliverProduct(this);
}

bool Product::IsMovableToBubble() const
{
    const Level* level = GetRunningLevel();
    const Bubble* open = level ? level->GetBubble() : nullptr;
    const bool ingredient = IsIngredient();
    // A compound ingredient can join an open bubble but not start one; a plain ingredient may also
    // start one if the cookbook accepts it on its own.
    if (IsCompound() && ingredient)
        return open && open->CanAccept(this);
    if (!ingredient)
        return false;
    if (open && open->CanAccept(this))
        return true;
    const Cookbook* cookbook = GetDayCookbook();
    return cookbook && cookbook->CanAddProduct(this, {});
}

void Product::MoveToBubble()
{
    Level* level = GetRunningLevel();
    if (!level || !IsIngredient())
        return;
    // The balloon's work may let go of the product.
    const Qor2::SmartPtr<Product> keep(this);
    if (Bubble* open = level->GetBubble()) {
        if (open->CanAccept(this)) {
            // Set before AddProduct so that this product's work time is in place when it joins.
            open->SetMergeTime(m_WorkTime);
            open->AddProduct(this);
            // A complete bubble is no longer the open one, so the next product starts another.
            if (open->IsComplete())
                level->SetBubble(nullptr);
            return;
        }
        // A bubble that refuses the product is thrown away, even if the product then turns out to
        // fit no recipe and no new bubble follows.
        open->Clear();
        open->Destroy();
    }
    level->SetBubble(nullptr);
    const Cookbook* cookbook = GetDayCookbook();
    if (!cookbook || cookbook->FindRecipes({ GetName() }) < 1)
        return;
    auto* bubble = new Bubble();
    bubble->SetPosition(m_BubbleX, m_BubbleY);
    if (m_BubbleSmall)
        bubble->SetSmall(true);
    bubble->SetMergeTime(0);
    bubble->AddProduct(this);
    bubble->Show();
    Qor2::GameNode::SetParent(bubble, level->GetLayer(GAMELAYER_OVERLAY));
    // A bubble already complete with its first product is shown but never becomes the level's open
    // one.
    if (!bubble->IsComplete())
        level->SetBubble(bubble);
}

bool Product::MoveToAppliance(Appliance* appliance)
{
    return appliance && appliance->ReceiveProduct(this);
}

bool Product::IsSlottable(const Appliance* appliance)
{
    return appliance && appliance->HasSlotsOpen();
}

bool Product::IsIngredient() const
{
    // Without a day cookbook nothing counts as an ingredient, so MoveToBubble returns at once.
    const Cookbook* cookbook = GetDayCookbook();
    return cookbook && cookbook->IsIngredient(this);
}

bool Product::IsCompound() const
{
    const Cookbook* cookbook = GetDayCookbook();
    return cookbook && cookbook->IsCompound(this);
}
