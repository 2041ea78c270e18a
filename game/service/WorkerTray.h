#pragma once
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "engine/scene/Sprite.h"
#include "game/service/TrayItem.h"

#include <cstdint>
#include <string>
#include <vector>

class Product;

namespace Qor2 {
class ModifierBlink;
}

// The tray the heroine carries: a strip of places at a fixed spot on the
// screen holding the products the player ordered from the kitchen (they
// blink, all in step, until made) and the finished ones ready to serve.
// Products ordered while every place is taken wait off the tray. Several
// ingredients of one recipe share one place. One per level (g_WorkerTray).
class WorkerTray : public Qor2::Sprite, public Qor2::iInstance<WorkerTray> {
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
    int32_t CountProduct(const std::string& name) const;

    // Orders a copy of the product: an ingredient joins the last ordered item
    // when a recipe takes it there; an ingredient that starts no recipe is
    // not ordered; a full tray keeps the new item waiting.
    void QueueProduct(Product* product, bool checkUnwanted);

    int32_t GetTraySize() const { return m_TraySize; }
    const std::vector<TrayItem>& GetItems() const { return m_Items; }
    const std::vector<TrayItem>& GetPendingItems() const { return m_PendingItems; }
    Qor2::ModifierBlink* GetQueuedBlink() const { return m_QueuedBlink.Get(); }

private:
    void ComposeTray();
    void CreateItemSprites(TrayItem& item);
    void ShowItemPicture(TrayItem& item);
    void Layout();

    int32_t m_TraySize = 0;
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
