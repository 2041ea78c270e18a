/*
 * Builds a kitchen object from its description and answers questions about its products and slots.
 * ReadProperties runs the base reading first, then creates the product buttons the current day
 * allows, then the slots; both become children of the appliance, so their positions are relative
 * to it. A click only queues a task, and the work happens when the task manager gets to it.
 * Offered products are routed by ReceiveProduct, which uses the lookups and the free slot search
 * defined here.
 */
#include "game/service/Appliance.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/service/Slot.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/InGameEffects.h"
#include "game/world/ActorTask.h"
#include "game/world/B2TaskManager.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>

namespace {

constexpr int32_t kFramesPerSecond = 15;
constexpr const char* kIdle = "IDLE";

// A missing key reads as 0, so an appliance without slot offsets places its slots at its own
// origin.
float FloatOf(const Qor2::PropertyNode& node, const char* key)
{
    const boost::shared_ptr<Qor2::AbstractProperty> value = node.GetProperty(key);
    return value ? value->GetFloat() : 0.0f;
}

// Without an upgrade manager nothing counts as locked, so every named product is created.
bool IsLocked(int32_t day, const std::string& product)
{
    return g_UpgradeManager && g_UpgradeManager->IsProductLocked(day, product);
}

} // namespace

Appliance::Appliance()
{
    SetUp();
}

Appliance::Appliance(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : B2Object(node)
{
    SetUp();
}

Appliance::~Appliance() = default;

void Appliance::SetUp()
{
    SetDefaultFrameRate(kFramesPerSecond);
}

void Appliance::OnCreate()
{
    Animate(kIdle, 0, false, -1, false);
}

bool Appliance::OnClick()
{
    B2Sprite::OnClick();
    // The task is made only when there is a manager to queue it, but the click counts as handled
    // either way.
    if (g_TaskManager)
        g_TaskManager->Queue(new ActorTask(this), nullptr);
    return true;
}

std::string Appliance::CalcImageName(const std::string& animation)
{
    // Any other animation name is used as the image name unchanged; only the idle picture depends
    // on upgrades.
    if (animation != kIdle)
        return animation;
    return g_UpgradeManager ? g_UpgradeManager->GetUpgradedImageName(m_BaseName) : m_BaseName;
}

void Appliance::ReadProperties(const Qor2::PropertyNode& description)
{
    B2Object::ReadProperties(description);
    ReadProducts(description);
    ReadSlots(description);
    // Set after the base class has read its part, so the description's name has the last word.
    SetName(description.GetName());
}

void Appliance::ReadProducts(const Qor2::PropertyNode& description)
{
    const boost::shared_ptr<Qor2::PropertyVector> items = description.GetPropertyVector("products");
    if (!items || !g_ProductManager)
        return;
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // Without a player the day is 0, which also rules out the highlight for new products below.
    const int32_t day = player ? player->GetCurrentDayIndex() : 0;
    for (int32_t i = 0; i < items->GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> item = items->GetItemNode(i);
        // One entry without a name is logged and skipped; the rest of the list is still read.
        if (!item || !item->HasProperty("name")) {
            Qor2::LogOutput("Appliance", "Appliance '" + description.GetName() + "' - product is missing a 'name'\n");
            continue;
        }
        const std::string name = item->GetPropertyString("name");
        if (IsLocked(day, name))
            continue;
        Product* product = g_ProductManager->CreateProduct(name);
        Qor2::GameNode::SetParent(product, this);
        // Each coordinate falls back on its own to the position the product was created with, so
        // an entry may give just one of them.
        const float x = item->HasProperty("x") ? FloatOf(*item, "x") : product->GetX();
        const float y = item->HasProperty("y") ? FloatOf(*item, "y") : product->GetY();
        product->SetAppliance(this);
        product->SetPosition(x, y);
        m_Products.emplace_back(product);
        // Highlights what has just become available: a product locked on day 2 but open on day 3
        // blinks on day 3. Day 0 has no day before it to compare with.
        if (day > 0 && IsLocked(day - 1, name))
            AddBlinkHighlight(product);
    }
}

void Appliance::ReadSlots(const Qor2::PropertyNode& description)
{
    // Runs parallel to m_Slots: both grow together below, so items[i] describes m_Slots[i]. This
    // relies on m_Slots being empty on entry.
    std::vector<boost::shared_ptr<Qor2::PropertyNode>> items;
    if (const boost::shared_ptr<Qor2::PropertyVector> slots = description.GetPropertyVector("slots")) {
        for (int32_t i = 0; i < slots->GetCount(); ++i) {
            if (const boost::shared_ptr<Qor2::PropertyNode> item = slots->GetItemNode(i)) {
                items.push_back(item);
                m_Slots.emplace_back(new Slot(this, item));
            }
        }
    }
    const float slotX = FloatOf(description, "slotx");
    const float slotY = FloatOf(description, "sloty");
    const float stepX = FloatOf(description, "slotdx");
    const float stepY = FloatOf(description, "slotdy");
    // Slots without a position of their own are laid out in a row: with slotx 10 and slotdx 30
    // they get x 10, 40, 70. A slot with its own slotx still uses up its index, so the slots after
    // it don't move up.
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        Slot* slot = m_Slots[i].Get();
        const float index = static_cast<float>(i);
        if (!items[i]->HasProperty("slotx"))
            slot->SetX(index * stepX + slotX);
        if (!items[i]->HasProperty("sloty"))
            slot->SetY(index * stepY + slotY);
        Qor2::GameNode::SetParent(slot, this);
    }
}

Product* Appliance::GetProduct(const std::string& name) const
{
    for (const Qor2::SmartPtr<Product>& product : m_Products) {
        // List order decides: an earlier product whose base matches wins over a later one whose
        // full name matches.
        if (product->GetBase() == name || product->GetName() == name)
            return product.Get();
    }
    return nullptr;
}

Slot* Appliance::GetSlot(int32_t index) const
{
    return index >= 0 && index < GetNumSlots() ? m_Slots[static_cast<size_t>(index)].Get() : nullptr;
}

int32_t Appliance::GetNumSlotsOpen() const
{
    return static_cast<int32_t>(
        std::count_if(m_Slots.begin(), m_Slots.end(), [](const Qor2::SmartPtr<Slot>& slot) { return slot->IsOpen(); }));
}

int32_t Appliance::GetNumProductSlots(const Product* product) const
{
    return static_cast<int32_t>(std::count_if(m_Slots.begin(), m_Slots.end(),
        [product](const Qor2::SmartPtr<Slot>& slot) { return slot->Accepts(product); }));
}

int32_t Appliance::GetNumProductSlotsOpen(const Product* product) const
{
    return static_cast<int32_t>(std::count_if(m_Slots.begin(), m_Slots.end(),
        [product](const Qor2::SmartPtr<Slot>& slot) { return slot->Accepts(product) && slot->IsOpen(); }));
}

int32_t Appliance::GetNumProductSlotsFilled(const Product* product) const
{
    // An accepting slot that is not open counts as filled: with 3 accepting slots and 1 open, the
    // answer is 2.
    return GetNumProductSlots(product) - GetNumProductSlotsOpen(product);
}

Slot* Appliance::FirstFreeSlot() const
{
    // The lowest index wins, and it doesn't ask whether the slot accepts a given product; callers
    // choose that by name.
    for (const Qor2::SmartPtr<Slot>& slot : m_Slots) {
        if (slot->IsOpen())
            return slot.Get();
    }
    return nullptr;
}

Qor2::BaseObject* Appliance::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Appliance(node);
}
