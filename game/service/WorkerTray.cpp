/*
 * Keeps the products of a tray in two lists: m_Items holds those on places, m_PendingItems those
 * still waiting for one. QueueProduct joins an ingredient to an open item or starts a new one,
 * which gets its sprites when it enters m_Items. When an item goes, Layout closes the gap and
 * FillFromPending brings in the longest waiting. The icons of ordered items are targets of one
 * shared blink modifier, so an icon has to leave that modifier before its sprite is dropped. The
 * tray picture itself is put together from three pieces on each Init.
 */
#include "game/service/WorkerTray.h"

#include "engine/core/Application.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/ModifierBlink.h"
#include "game/service/Cookbook.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/service/Bubble.h"
#include "game/world/Level.h"
#include "game/shell/ResourceLookup.h"
#include "game/service/IconManager.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "ingame";
constexpr int32_t kBlinkPhaseMs = 600;
constexpr float kBlinkLow = 0.19607843f;
constexpr float kBlinkHigh = 0.5803922f;

// Copies the whole source (clipped to the target) to (x, y) of the target.
void CopyImageAt(const Qor2::Image& source, const Qor2::Image& target, int32_t x, int32_t y)
{
    const boost::shared_ptr<Qor2::ImageFrame> from = source.GetFirstFrame();
    const boost::shared_ptr<Qor2::ImageFrame> to = target.GetFirstFrame();
    if (!from || !to)
        return;
    // The size is cut to what is left of the target right of x and below y: a 50 wide source at x
    // 220 of a 240 wide target copies 20 columns.
    Qor2::Image::CopyTo(*from, std::min(from->GetWidth(), to->GetWidth() - x),
        std::min(from->GetHeight(), to->GetHeight() - y), *to, x, y);
}

boost::shared_ptr<Qor2::Image> ProductIcon(const std::string& name)
{
    return g_IconManager ? g_IconManager->GetProductIcon(name, "") : boost::shared_ptr<Qor2::Image>();
}

} // namespace

WorkerTray::WorkerTray()
    : Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>())
    , m_QueuedBlink(new Qor2::ModifierBlink(kBlinkPhaseMs, kBlinkLow, kBlinkHigh, kBlinkPhaseMs, 0, 0, -1))
{
    SetAnchorPointType(Qor2::ANCHOR_LEFT);
    m_ItemsNode = new Qor2::GameNode();
    Qor2::GameNode::SetParent(m_ItemsNode, this);
    m_BlinkHolder = new Qor2::Sprite(0.0f, 0.0f, 0.0f, 0.0f);
    Qor2::GameNode::SetParent(m_BlinkHolder, this);
    // The blink runs on this empty sprite and reaches the icons as added targets. That gives them
    // one common phase, whenever they were ordered.
    m_BlinkHolder->AddModifier(m_QueuedBlink.Get(), true);
}

WorkerTray::~WorkerTray()
{
    Clear();
}

// Waiting items are left in m_PendingItems; Clear is the call that drops them too.
void WorkerTray::Init(int32_t size)
{
    for (const TrayItem& item : m_Items)
        m_QueuedBlink->RemoveTarget(item.icon);
    m_ItemsNode->RemoveAllChildren();
    m_Items.clear();
    m_TraySize = size;
    ComposeTray();
}

void WorkerTray::ComposeTray()
{
    const boost::shared_ptr<Qor2::Image> left = FindImage("INGAME_WORKERTRAY_LEFT", kSection);
    const boost::shared_ptr<Qor2::Image> centre = FindImage("INGAME_WORKERTRAY_CENTER", kSection);
    const boost::shared_ptr<Qor2::Image> right = FindImage("INGAME_WORKERTRAY_RIGHT", kSection);
    const boost::shared_ptr<Qor2::Renderer> renderer = Qor2::AppRenderer();
    m_LeftWidth = left ? left->GetWidth() : 0;
    m_PlaceWidth = centre ? centre->GetWidth() : 0;
    const int32_t rightWidth = right ? right->GetWidth() : 0;
    // A left end of 20, four places of 50 and a right end of 20 make 240: the places start at 20,
    // 70, 120 and 170, the right end at 220. The two widths are stored before the early returns
    // below because Layout and the flight to the tray compute with them even when no picture could
    // be made.
    const int32_t width = m_LeftWidth + std::max(m_TraySize, 0) * m_PlaceWidth + rightWidth;
    // One tray picture at a time: the one of the last size goes.
    m_TrayImage.reset();
    SetResourceImage(m_TrayImage);
    if (!renderer || !left || width <= 0)
        return;
    m_TrayImage = renderer->CreateImage("Tray", width, left->GetHeight(), true);
    SetResourceImage(m_TrayImage);
    const boost::shared_ptr<Qor2::ImageData> data = m_TrayImage ? m_TrayImage->GetData() : nullptr;
    if (!data || !data->Lock(false))
        return;
    CopyImageAt(*left, *m_TrayImage, 0, 0);
    if (centre && centre->GetData() && centre->GetData()->Lock(true)) {
        for (int32_t i = 0; i < m_TraySize; ++i)
            CopyImageAt(*centre, *m_TrayImage, m_LeftWidth + i * m_PlaceWidth, 0);
        centre->GetData()->Unlock();
    }
    if (right)
        CopyImageAt(*right, *m_TrayImage, m_LeftWidth + m_TraySize * m_PlaceWidth, 0);
    data->Unlock();
    UpdateSizeFromImage();
}

void WorkerTray::Clear()
{
    for (const TrayItem& item : m_Items)
        m_QueuedBlink->RemoveTarget(item.icon);
    m_Items.clear();
    m_PendingItems.clear();
    m_ItemsNode->RemoveAllChildren();
}

void WorkerTray::ClearInvisible()
{
    m_PendingItems.clear();
}

bool WorkerTray::IsFull() const
{
    const auto visible
        = std::count_if(m_Items.begin(), m_Items.end(), [](const TrayItem& item) { return item.visibleontray; });
    return visible >= m_TraySize;
}

bool WorkerTray::IsEmpty() const
{
    return std::all_of(m_Items.begin(), m_Items.end(), [](const TrayItem& item) { return item.removing; });
}

bool WorkerTray::CarriesReadyProduct() const
{
    return std::any_of(m_Items.begin(), m_Items.end(),
        [](const TrayItem& item) { return item.queuedstate == QUEUED_STATE_NOT_QUEUED && !item.removing; });
}

bool WorkerTray::HasProduct(const std::string& name) const
{
    return std::any_of(m_Items.begin(), m_Items.end(),
        [&name](const TrayItem& item) { return item.queuedstate == QUEUED_STATE_NOT_QUEUED && item.name == name; });
}

// Items flying in and items fading out both have animating set, so neither is counted.
int32_t WorkerTray::CountProduct(const std::string& name) const
{
    return static_cast<int32_t>(std::count_if(m_Items.begin(), m_Items.end(),
        [&name](const TrayItem& item) { return item.name == name && !item.animating; }));
}

// Works on its own copy, cut loose from the appliance. An ingredient is first offered to the
// newest waiting item, then to the last item on the tray if that is still ordered and unfinished;
// otherwise a new item is begun. Other products skip the joining and get an item of their own.
void WorkerTray::QueueProduct(Product* product, bool checkUnwanted)
{
    if (!product || !g_ProductManager)
        return;
    Product* copy = g_ProductManager->CopyProduct(product);
    copy->SetAppliance(nullptr);
    copy->SetPosition(0.0f, 0.0f);
    const bool ingredient = copy->IsIngredient();
    if (ingredient) {
        if (!m_PendingItems.empty() && m_PendingItems.back().CanTake(copy)) {
            m_PendingItems.back().AddProduct(copy);
            // An item that has taken a further ingredient is no longer watched for surplus,
            // whatever the caller asked for.
            m_PendingItems.back().checkunwanted = false;
            return;
        }
        if (!m_Items.empty()) {
            TrayItem& last = m_Items.back();
            if (last.queuedstate != QUEUED_STATE_NOT_QUEUED && !last.finished && last.CanTake(copy)) {
                last.AddProduct(copy);
                ShowItemPicture(last);
                last.checkunwanted = false;
                return;
            }
        }
    }
    TrayItem item;
    item.checkunwanted = checkUnwanted;
    const Cookbook* cookbook = GetDayCookbook();
    // An ingredient that could join nothing must be able to begin a recipe alone, hence the empty
    // list. Without a cookbook for the day it is refused.
    if (ingredient && (!cookbook || !cookbook->CanAddProduct(copy, {})))
        return;
    item.AddProduct(copy);
    // Each item in the list counts here, visible or not, while IsFull counts the visible ones.
    if (static_cast<int32_t>(m_Items.size()) < m_TraySize) {
        // The sprites come before the push because the list stores a copy of the item, which has
        // to carry the icon pointers.
        CreateItemSprites(item);
        m_Items.push_back(item);
        Layout();
    } else {
        m_PendingItems.push_back(item);
    }
}

// Searches the tray before the waiting list and skips items in motion, so a product already flying
// in can no longer be taken back. An item that still holds other products keeps its place and just
// changes its picture.
void WorkerTray::UnqueueProduct(Product* product)
{
    const auto onTray = std::find_if(m_Items.begin(), m_Items.end(), [product](const TrayItem& item) {
        return item.queuedstate != QUEUED_STATE_NOT_QUEUED && !item.animating && item.ContainsProduct(product);
    });
    if (onTray != m_Items.end()) {
        onTray->RemoveProduct(product);
        if (!onTray->products.empty()) {
            ShowItemPicture(*onTray);
            return;
        }
        m_QueuedBlink->RemoveTarget(onTray->icon);
        onTray->icon->SetObsolete(true);
        m_Items.erase(onTray);
        Layout();
        FillFromPending();
        return;
    }
    const auto waiting = std::find_if(m_PendingItems.begin(), m_PendingItems.end(),
        [product](const TrayItem& item) { return item.ContainsProduct(product); });
    if (waiting == m_PendingItems.end())
        return;
    waiting->RemoveProduct(product);
    // A waiting item has no sprites and no place, so erasing it needs neither Layout nor the
    // blink.
    if (waiting->products.empty())
        m_PendingItems.erase(waiting);
}

namespace {

bool IsOrderedAndStill(const TrayItem& item)
{
    return item.queuedstate != QUEUED_STATE_NOT_QUEUED && !item.animating && !item.removing;
}

} // namespace

bool WorkerTray::IsQueuedFirst(const Product* product) const
{
    // The tray comes before the waiting list, as waiting items are behind it in the queue. The
    // first ordered item found settles the answer; later ones holding the product do not count.
    for (const std::vector<TrayItem>* list : { &m_Items, &m_PendingItems }) {
        const auto first = std::find_if(list->begin(), list->end(), IsOrderedAndStill);
        if (first != list->end())
            return first->ContainsProduct(product);
    }
    return false;
}

bool WorkerTray::IsQueuedLast(const Product* product) const
{
    const TrayItem* last = nullptr;
    for (const std::vector<TrayItem>* list : { &m_Items, &m_PendingItems }) {
        // Runs through both lists without stopping, so a waiting item overrides whatever was found
        // on the tray.
        for (const TrayItem& item : *list) {
            if (IsOrderedAndStill(item))
                last = &item;
        }
    }
    return last && last->ContainsProduct(product);
}

// Not a plain query: a match normally changes the item's state. With two queued items holding the
// product, the first call claims the first, the second call the second, and a third returns false.
bool WorkerTray::IsProductQueued(const Product* product)
{
    if (!product)
        return false;
    bool counts = true;
    if (product->IsIngredient()) {
        const Level* level = GetRunningLevel();
        const Bubble* bubble = level ? level->GetBubble() : nullptr;
        counts = bubble && bubble->CompletesRecipe(product);
    }
    const auto item = std::find_if(m_Items.begin(), m_Items.end(), [product](const TrayItem& candidate) {
        return candidate.queuedstate == QUEUED_STATE_QUEUED && !candidate.animating
            && candidate.ContainsProduct(product);
    });
    if (item == m_Items.end())
        return false;
    // An ingredient that does not complete the recipe leaves the item queued, so the item can be
    // found again for the ingredients still to come.
    if (counts)
        item->queuedstate = QUEUED_STATE_IN_PRODUCTION;
    return true;
}

// Asks without changing anything. The waiting list, if it has entries, stands in for the tray
// because its last item is the newest.
bool WorkerTray::IsQueuable(const Product* product) const
{
    if (!product)
        return false;
    const std::vector<TrayItem>& list = m_PendingItems.empty() ? m_Items : m_PendingItems;
    if (!list.empty() && list.back().CanTake(product))
        return true;
    if (!product->IsIngredient())
        return true;
    const Cookbook* cookbook = GetDayCookbook();
    return cookbook && cookbook->CanAddProduct(product, {});
}

void WorkerTray::CreateItemSprites(TrayItem& item)
{
    item.icon = new Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>());
    item.icon->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    item.highlight = new Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>());
    item.highlight->SetBlendMode(Qor2::BLEND_MODE_ADDITIVE);
    item.highlight->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    // The highlight lies over the icon with the same picture, added to its colours. It stays
    // invisible until the arrival flash or the mouse raises its alpha.
    item.highlight->SetAlpha(0.0f);
    Qor2::GameNode::SetParent(item.highlight, item.icon);
    ShowItemPicture(item);
    // Removed first so that the icon is not entered as a target twice.
    m_QueuedBlink->RemoveTarget(item.icon);
    m_QueuedBlink->AddTarget(item.icon);
    Qor2::GameNode::SetParent(item.icon, m_ItemsNode);
}

// To be called after an item's products change, since the picture follows item.name. An item
// without an icon is skipped.
void WorkerTray::ShowItemPicture(TrayItem& item)
{
    if (!item.icon)
        return;
    item.icon->SetResourceImage(ProductIcon(item.name));
    item.icon->SetVisible(item.visibleontray);
    if (item.highlight)
        item.highlight->SetResourceImage(item.icon->GetResourceImage());
}

void WorkerTray::FillFromPending()
{
    // IsFull is asked again on every pass, so an item that is not visible takes no place and the
    // loop goes on to the next.
    while (!IsFull() && !m_PendingItems.empty()) {
        TrayItem item = m_PendingItems.front();
        m_PendingItems.erase(m_PendingItems.begin());
        CreateItemSprites(item);
        m_Items.push_back(item);
        Layout();
    }
}

// Leaves the sprite, the layout and the refill to the caller. The iterator is invalid afterwards.
void WorkerTray::RemoveItem(std::vector<TrayItem>::iterator item)
{
    m_QueuedBlink->RemoveTarget(item->icon);
    m_Items.erase(item);
}

void WorkerTray::Layout()
{
    int32_t place = 0;
    for (const TrayItem& item : m_Items) {
        if (!item.visibleontray || !item.icon)
            continue;
        // Icons are anchored at their centre, so x is the middle of the place: with a left end of
        // 20 and places of 50 they stand at 45, 95 and 145. Items that are not visible are passed
        // over and leave no gap.
        item.icon->SetX(static_cast<float>(m_LeftWidth + place * m_PlaceWidth + m_PlaceWidth / 2));
        ++place;
    }
}

std::string WorkerTray::ToString() const
{
    std::string text = "[WorkerTray](" + std::to_string(m_TraySize) + ")\nProductsOnTray:\n";
    for (const TrayItem& item : m_Items)
        text += item.ToString();
    text += "\n";
    for (const TrayItem& item : m_PendingItems)
        text += item.ToString();
    return text + "\n";
}
