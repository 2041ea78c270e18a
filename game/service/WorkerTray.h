#pragma once
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "engine/scene/Sprite.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/service/TrayItem.h"

#include <cstdint>
#include <string>
#include <vector>

class Order;
class Product;

namespace Qor2 {
class ModifierBlink;
}

// The tray the heroine carries: a strip of places at a fixed spot on the
// screen holding the products the player ordered from the kitchen (they
// blink, all in step, until made) and the finished ones ready to serve.
// Products ordered while every place is taken wait off the tray. Several
// ingredients of one recipe share one place. One per level (g_WorkerTray).
//
// An item's life: ordered (queued, blinking; perhaps waiting off the tray
// first), in production once an appliance makes it, animating while the
// made product flies in, ready (flashed), removing while served or thrown
// away, gone when its fade ends.
class WorkerTray : public Qor2::Sprite, public Qor2::iInstance<WorkerTray>, public ScriptTracked {
public:
    WorkerTray();
    ~WorkerTray() override;

    // Empties the places and draws a tray of that many.
    void Init(int32_t size);
    // Every item goes, waiting ones too.
    void Clear();
    void ClearInvisible();
    // The visible items fill every place.
    bool IsFull() const;
    // Every item is leaving (an empty tray too).
    bool IsEmpty() const;
    // A carried item of that name (one leaving still counts).
    bool HasProduct(const std::string& name) const;
    // Items of that name that are not on the move.
    int32_t CountProduct(const std::string& name) const;
    // A ready item that is not leaving: the heroine shows her plate.
    bool CarriesReadyProduct() const;

    // Orders a copy of the product: an ingredient joins the last ordered item
    // when a recipe takes it there; an ingredient that starts no recipe is
    // not ordered; a full tray keeps the new item waiting.
    void QueueProduct(Product* product, bool checkUnwanted);
    // Takes the product back out of the first ordered item (or waiting
    // item) holding it; an emptied item goes.
    void UnqueueProduct(Product* product);
    // The first (last) ordered item, on the tray or waiting, holds the product.
    bool IsQueuedFirst(const Product* product) const;
    bool IsQueuedLast(const Product* product) const;
    // An ordered item on the tray holds the product; unless it is an
    // ingredient that does not complete the open balloon's recipe, that
    // item goes into production.
    bool IsProductQueued(const Product* product);
    // Ordering the product would give or join an item.
    bool IsQueuable(const Product* product) const;
    // The made product goes to the first ordered item on the tray, whatever
    // that item was ordered for, and flies into its place. False without one.
    bool DeliverProduct(Product* product);

    // A click on a ready item after the day started throws it away.
    bool OnClick(float x, float y);
    // Lights the ready item under the mouse.
    void OnHover(float x, float y);
    // Hint 2 when the player's own orders left more of a product on the
    // tray than waiting customers want.
    void CheckUnwantedHint();
    // Hands every ready item the order still wants to it and pays the
    // serve bonuses; the number of items handed over. The customer type is
    // the served group's.
    int32_t ServeOrder(const std::string& customerType, Order* order);
    // Serving under a drawn customer type, which never earns the same-type
    // bonus in practice (script "distributeProducts").
    int32_t DistributeProducts(Order* order);
    // The first ready, resting item of that name leaves the tray (script
    // "takeProduct"); nothing without one.
    void TakeProduct(const std::string& name);

    // The item fades out of its place (with a cross when thrown away) and
    // leaves the tray when the fade ends.
    void AnimateItemAway(TrayItem& item, bool thrown);

    std::string ToString() const override;

    int32_t GetTraySize() const { return m_TraySize; }
    std::vector<TrayItem>& GetItems() { return m_Items; }
    const std::vector<TrayItem>& GetItems() const { return m_Items; }
    const std::vector<TrayItem>& GetPendingItems() const { return m_PendingItems; }
    Qor2::ModifierBlink* GetQueuedBlink() const { return m_QueuedBlink.Get(); }
    bool IsLastOrderChain() const { return m_LastOrderChain; }
    void SetLastOrderChain(bool chain) { m_LastOrderChain = chain; }
    const std::string& GetLastCustomerType() const { return m_LastCustomerType; }
    void SetLastCustomerType(const std::string& type) { m_LastCustomerType = type; }

    // Calls from the tray's animations.
    void OnProductArrived(const std::string& name);
    void OnRemoveFinished(Qor2::GameNode* icon);
    // The waiting items move onto the tray while it has places.
    void FillFromPending();

private:
    void ComposeTray();
    void CreateItemSprites(TrayItem& item);
    void ShowItemPicture(TrayItem& item);
    void Layout();
    void RemoveItem(std::vector<TrayItem>::iterator item);
    void FlyProductToTray(Product& product, const TrayItem& item, int32_t index);
    bool HoldsUnwantedProduct() const;

    int32_t m_TraySize = 0;
    // The serving bonuses' state.
    bool m_LastOrderChain = false;
    std::string m_LastCustomerType;
    std::vector<TrayItem> m_Items;
    std::vector<TrayItem> m_PendingItems;
    Qor2::GameNode* m_ItemsNode = nullptr;
    Qor2::Sprite* m_BlinkHolder = nullptr;
    boost::shared_ptr<Qor2::Image> m_TrayImage;
    Qor2::SmartPtr<Qor2::ModifierBlink> m_QueuedBlink;
    // The widths of the tray's left end and of one place.
    int32_t m_LeftWidth = 0;
    int32_t m_PlaceWidth = 0;
};

inline constexpr Qor2::InstanceHandle<WorkerTray> g_WorkerTray {};
