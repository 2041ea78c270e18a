#pragma once
#include "engine/core/RefCount.h"
#include "game/world/DirectButton.h"

#include <cstdint>
#include <string>

class Appliance;
class Slot;
class Timer;

// One product or ingredient of the kitchen as the player sees it: a button
// with the product's picture on an appliance, in a slot, on the tray or in
// a balloon. Its name is its base name plus "_" and its state word when it
// has one ("MEAT_READY"); the name chooses its picture "PROD_BUT_" + name
// and is the key of the cookbook, the tray and orders. It counts stock
// (-1: none) with an optional counter, has states with leave and enter
// hooks, a counted selection, a timer and the work settings of the task
// the heroine does on it. A click queues that task; what happens when the
// work is done is the day script's choice. The product manager makes and
// keeps every product.
class Product : public DirectButton {
public:
    explicit Product(const std::string& base);
    // A copy takes the source's names, stock, bubble and work settings,
    // appliance and look; not its selection, nor its destroyed mark.
    Product(const Product& other);
    ~Product() override;

    // Leaves the old state (when there is one), enters the new one (when
    // not empty); setting the same state again leaves and enters it again.
    virtual void SetState(const std::string& state);
    virtual void CreateTimer();
    virtual void CreateStockCounter();
    virtual void OnTick(int32_t elapsedMs);
    virtual void OnCreate();
    virtual void OnSlotEnter(Slot* slot);
    virtual void OnSlotLeave(Slot* slot);
    virtual void OnReceive();
    virtual void OnReceiveComplete();
    virtual void OnStateEnter(const std::string& state);
    virtual void OnStateLeave(const std::string& state);
    virtual void OnBubbleCancel();
    virtual void OnBubbleMerged();

    void Update(int32_t elapsedMs) override;
    void Render(Qor2::Graphics& graphics) override;
    // Queues the work on the product for the heroine; the product stays lit
    // until every click's work has started.
    bool OnClick() override;
    // The work time (the heroine's scaled by her work upgrade), her work
    // animation and the work sound.
    bool OnWorkStart(ActorTask* task) override;
    void OnWorkComplete(ActorTask* task) override;
    // The appliance's work cell (or the product's own) moved by the work
    // offsets; null off the grid.
    GridNode* GetWorkNode() override;

    const std::string& GetBase() const { return m_Base; }
    std::string GetName() const;
    const std::string& GetState() const { return m_State; }
    const std::string& GetStatePrev() const { return m_StatePrev; }

    // Not above the maximum; adding at the maximum checks the extra-stock
    // trophy. A change takes clicks again.
    void IncStockBy(int32_t count);
    void IncStock() { IncStockBy(1); }
    // Not below 0; at 0 the button takes no clicks.
    void DecStockBy(int32_t count);
    void DecStock() { DecStockBy(1); }
    // The first call makes the product a stock product with a counter.
    void SetStock(int32_t stock);
    // A maximum below the stock lowers the stock.
    void SetMaxStock(int32_t maxStock);
    int32_t GetStock() const { return m_Stock; }
    int32_t GetMaxStock() const { return m_MaxStock; }
    bool IsStockProduct() const { return m_Stock >= 0; }
    bool HasStockLeft() const { return m_Stock > 0; }
    // At stock 0: "PROD_BUT_INVISIBLE" (true) or hidden (false).
    void SetShowX(bool showX) { m_ShowX = showX; }
    bool IsShowX() const { return m_ShowX; }

    // Counted: true adds a click, false takes one away.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_SelectCount > 0; }
    int32_t GetSelectCount() const { return m_SelectCount; }
    // Marks the node obsolete; a slot holding the product lets go of it.
    void SetDestroyed(bool destroyed);
    bool IsDestroyed() const { return m_Destroyed; }
    bool IsVisibleOnTray() const { return m_VisibleOnTray; }
    void SetVisibleOnTray(bool visible) { m_VisibleOnTray = visible; }

    Appliance* GetAppliance() const { return m_Appliance; }
    void SetAppliance(Appliance* appliance) { m_Appliance = appliance; }
    Timer* GetTimer() const { return m_Timer.Get(); }
    // The old one leaves the tree; the new one becomes the last child.
    void SetTimer(Timer* timer);
    Qor2::Sprite* GetStockCounter() const { return m_StockCounter.Get(); }
    void SetStockCounter(Qor2::Sprite* counter);
    // -1 without a counter.
    float GetStockCounterX() const;
    float GetStockCounterY() const;
    void SetStockCounterX(float x);
    void SetStockCounterY(float y);

    int32_t GetWorkOffsetX() const { return m_WorkOffsetX; }
    void SetWorkOffsetX(int32_t x) { m_WorkOffsetX = x; }
    int32_t GetWorkOffsetY() const { return m_WorkOffsetY; }
    void SetWorkOffsetY(int32_t y) { m_WorkOffsetY = y; }
    const std::string& GetWorkAnimation() const { return m_WorkAnimation; }
    void SetWorkAnimation(const std::string& animation) { m_WorkAnimation = animation; }
    int32_t GetWorkTime() const { return m_WorkTime; }
    void SetWorkTime(int32_t ms) { m_WorkTime = ms; }
    const std::string& GetWorkSound() const { return m_WorkSound; }
    void SetWorkSound(const std::string& sound) { m_WorkSound = sound; }
    bool IsWorkSoundLooping() const { return m_WorkSoundLooping; }
    void SetWorkSoundLooping(bool looping) { m_WorkSoundLooping = looping; }

    float GetBubbleX() const { return m_BubbleX; }
    void SetBubbleX(float x) { m_BubbleX = x; }
    float GetBubbleY() const { return m_BubbleY; }
    void SetBubbleY(float y) { m_BubbleY = y; }
    bool IsBubbleSmall() const { return m_BubbleSmall; }
    void SetBubbleSmall(bool small) { m_BubbleSmall = small; }
    const std::string& GetBubbleTarget() const { return m_BubbleTarget; }
    void SetBubbleTarget(const std::string& target) { m_BubbleTarget = target; }

    // Orders a copy of the product on the heroine's tray.
    void Queue();
    void QueueWithFlag(bool checkUnwanted);
    void UnQueue();
    bool IsQueuedFirst() const;
    bool IsQueuedLast() const;
    // Also moves the tray's matching item into production.
    bool IsQueuedOnTray();
    bool IsQueuableToTray() const;
    // The product, made, flies onto the tray's first ordered item.
    bool MoveToTray();
    // An ingredient the open balloon takes, or one that starts a recipe; a
    // compound that is also an ingredient only goes into an open balloon.
    bool IsMovableToBubble() const;
    // Into the open balloon when it takes the product; otherwise that
    // balloon goes and the product starts a new one when it begins a recipe.
    void MoveToBubble();
    // Offers a copy of the product to the appliance; false for none.
    bool MoveToAppliance(Appliance* appliance);
    // The appliance has a slot without a product.
    static bool IsSlottable(const Appliance* appliance);
    bool IsIngredient() const;
    bool IsCompound() const;

    // The picture of the name (kept when the section lacks it); at stock 0
    // the empty picture or nothing.
    void UpdateImage();

    static constexpr const char* kButtonPrefix = "PROD_BUT_";
    static constexpr const char* kEmptyStockPicture = "PROD_BUT_INVISIBLE";
    static constexpr const char* kCounterPicture = "INGAME_JAR_NUMBERS";

private:
    void SetUp();
    void StockChanged(int32_t stock);
    void UpdateStockCounterFrame();

    std::string m_Base;
    std::string m_State;
    std::string m_StatePrev;
    int32_t m_Stock = -1;
    int32_t m_MaxStock = 2147483647;
    float m_BubbleX = 0.0f;
    float m_BubbleY = 0.0f;
    bool m_BubbleSmall = true;
    std::string m_BubbleTarget;
    int32_t m_SelectCount = 0;
    bool m_Destroyed = false;
    bool m_VisibleOnTray = true;
    int32_t m_WorkOffsetX = 0;
    int32_t m_WorkOffsetY = 0;
    std::string m_WorkAnimation;
    int32_t m_WorkTime = 0;
    std::string m_WorkSound;
    bool m_WorkSoundLooping = false;
    bool m_ShowX = true;
    Qor2::SmartPtr<Qor2::Sprite> m_StockCounter;
    bool m_StockCounterDirty = false;
    // The appliance the product belongs to or lies on; not counted.
    Appliance* m_Appliance = nullptr;
    Qor2::SmartPtr<Timer> m_Timer;
};
