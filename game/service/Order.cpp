/*
 * Keeps the product names a group still waits for and paints them as a framed balloon with one
 * child sprite per icon. SetProducts, AddProduct and AddProducts change the list and end in Draw,
 * which computes a layout, swaps in a new picture, paints the frame and hangs the icons on it.
 * RemoveProduct and Clear touch only the list, so the balloon keeps showing the old one until the
 * caller draws again. A layout holds indices into m_Products, so the list must not change between
 * GetLayout and PlaceIcons.
 */
#include "game/service/Order.h"

#include "engine/core/Application.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Sprite.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ResourceLookup.h"
#include "game/service/IconManager.h"
#include "game/world/Level.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "ingame";
// Fully transparent white: the balloon's pixels outside its tiles.
constexpr uint32_t kClear = 0x00FFFFFFu;

// The most products a counter or table order holds: the day's tray size.
int32_t TraySize()
{
    // Without a running level the result is -1, which SetProducts takes as no tray limit.
    const Level* level = GetRunningLevel();
    return level ? level->GetDaySettings().traySize : -1;
}

const std::vector<std::string>& Arrangement()
{
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<std::string> none;
    const Level* level = GetRunningLevel();
    return level ? level->GetDaySettings().productsArrangement : none;
}

std::string RestaurantSection()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? GetRestaurantName(player->GetCurrentRestaurantIndex()) : std::string();
}

boost::shared_ptr<Qor2::Image> CreateBalloonImage(int32_t width, int32_t height)
{
    const boost::shared_ptr<Qor2::Renderer> renderer = Qor2::AppRenderer();
    // Without a renderer the pointer is empty, and DrawFrame then paints nothing.
    return renderer ? renderer->CreateImage(Order::kBalloonImageName, width, height, false)
                    : boost::shared_ptr<Qor2::Image>();
}

// Copies a whole tile; a missing tile leaves a hole.
void CopyTile(const char* name, const Qor2::ImageFrame& target, int32_t x, int32_t y)
{
    const boost::shared_ptr<Qor2::Image> tile = FindImage(name, kSection);
    const boost::shared_ptr<Qor2::ImageFrame> frame = tile ? tile->GetFirstFrame() : nullptr;
    if (frame)
        Qor2::Image::CopyTo(*frame, frame->GetWidth(), frame->GetHeight(), target, x, y);
}

} // namespace

Order::Order() = default;

void Order::SetProducts(bool counterOrder, int32_t maxSize, bool tableOrder, const std::vector<std::string>& names)
{
    // Counts every call that orders something, even one with an empty list.
    ++m_TimesOrdered;
    m_CounterOrder = counterOrder;
    m_TableOrder = tableOrder;
    m_MaxSize = maxSize;
    if (counterOrder || tableOrder) {
        const int32_t traySize = TraySize();
        // With a tray of 4, a maxSize of 6 or 0 becomes 4 and a maxSize of 3 stays 3. Without a
        // tray size, 6 stays 6 and 0 becomes kUnlimited.
        if (traySize >= 1 && (maxSize < 1 || maxSize > traySize))
            m_MaxSize = traySize;
        else if (maxSize < 1)
            m_MaxSize = kUnlimited;
    } else {
        m_MaxSize = kUnlimited;
    }
    m_Products = names;
    // Cutting comes before sorting, so the names dropped are the last ones the caller passed, not
    // the last ones of the arrangement. The original size is taken after the cut and is not raised
    // by later additions.
    CutToMaxSize();
    m_OriginalSize = static_cast<int32_t>(m_Products.size());
    SortByArrangement();
    Draw();
}

void Order::AddProduct(const std::string& name)
{
    // A single name takes the same path as a list and counts as one more order.
    AddProducts({ name });
}

void Order::AddProducts(const std::vector<std::string>& names)
{
    ++m_TimesOrdered;
    // New names go to the end and are not sorted in; when the limit is exceeded, they are the
    // first to be cut.
    m_Products.insert(m_Products.end(), names.begin(), names.end());
    CutToMaxSize();
    Draw();
}

bool Order::RemoveProduct(const std::string& name)
{
    const auto found = std::find(m_Products.begin(), m_Products.end(), name);
    if (found == m_Products.end())
        return false;
    m_Products.erase(found);
    return true;
}

bool Order::HasProduct(const std::string& name) const
{
    return std::find(m_Products.begin(), m_Products.end(), name) != m_Products.end();
}

int32_t Order::CountProduct(const std::string& name) const
{
    return static_cast<int32_t>(std::count(m_Products.begin(), m_Products.end(), name));
}

void Order::ClampMoodIndicator()
{
    // With a constant of 3, an indicator of 5 becomes 2. Unlike PlacePayIcon, this changes the
    // stored value.
    const int32_t variations = GetConstantInteger("PAY_VARIATIONS");
    if (m_MoodIndicator >= variations)
        m_MoodIndicator = variations - 1;
}

void Order::CutToMaxSize()
{
    // The wider signed type keeps the comparison signed, and resize drops names from the back.
    if (static_cast<int64_t>(m_Products.size()) > m_MaxSize)
        m_Products.resize(static_cast<size_t>(std::max(m_MaxSize, 0)));
}

void Order::SortByArrangement()
{
    const std::vector<std::string>& arrangement = Arrangement();
    if (arrangement.empty())
        return;
    // A name's rank is its first position in the arrangement. A missing name gets the
    // arrangement's size, which puts it behind all listed ones.
    const auto rank = [&arrangement](const std::string& name) {
        return std::find(arrangement.begin(), arrangement.end(), name) - arrangement.begin();
    };
    // With the arrangement a, b, the products x, b, a, y become a, b, x, y; stability keeps x
    // before y and duplicates in their order.
    std::stable_sort(m_Products.begin(), m_Products.end(),
        [&rank](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
}

OrderBalloonLayout Order::GetLayout() const
{
    // The table shape wins if both flags are set.
    const OrderShape shape
        = m_TableOrder ? OrderShape::Table : (m_CounterOrder ? OrderShape::Counter : OrderShape::Plain);
    return OrderBalloonLayout::Compute(
        static_cast<int32_t>(m_Products.size()), shape, m_MaxBalloonSize, m_MaxBalloonWidth);
}

void Order::Draw()
{
    // The icons of the last drawing are children of this sprite and would otherwise stay on top of
    // the new picture.
    RemoveAllChildren();
    const OrderBalloonLayout layout = GetLayout();
    // The new picture takes the place of the last one, which goes with it.
    SetResourceImage(CreateBalloonImage(layout.GetWidth(), layout.GetImageHeight()));
    DrawFrame(layout);
    // The payment icon needs an empty list and a money order; an empty order that asks for no
    // money shows the bare frame.
    if (!m_Products.empty())
        PlaceIcons(layout);
    else if (m_MoneyOrder)
        PlacePayIcon(layout);
}

void Order::DrawFrame(const OrderBalloonLayout& layout)
{
    const boost::shared_ptr<Qor2::Image> balloon = GetResourceImage();
    const boost::shared_ptr<Qor2::ImageFrame> target = balloon ? balloon->GetFirstFrame() : nullptr;
    if (!target || !target->GetData())
        return;
    const int32_t width = layout.GetWidth();
    const int32_t height = layout.GetFrameHeight();
    const int32_t tile = OrderBalloonLayout::kTile;
    // One lock for the whole drawing; without it the frame stays undrawn.
    if (!target->GetData()->Lock(false))
        return;
    // The picture is 8 pixels taller than the frame, and the frame tiles do not reach that strip
    // beside the pointer, so everything is cleared first.
    Qor2::Image::Fill(*target, 0, 0, width, layout.GetImageHeight(), kClear);
    CopyTile("INGAME_ORDERBALLOON_TOPLEFT", *target, 0, 0);
    CopyTile("INGAME_ORDERBALLOON_TOPRIGHT", *target, width - tile, 0);
    CopyTile("INGAME_ORDERBALLOON_BOTTOMLEFT", *target, 0, height - tile);
    CopyTile("INGAME_ORDERBALLOON_BOTTOMRIGHT", *target, width - tile, height - tile);
    // The corners take the first and last tile, so the edges run between them: at 4 tiles across,
    // they stand at x 16 and 32.
    for (int32_t i = 1; i < layout.tilesAcross - 1; ++i) {
        CopyTile("INGAME_ORDERBALLOON_TOP", *target, i * tile, 0);
        CopyTile("INGAME_ORDERBALLOON_BOTTOM", *target, i * tile, height - tile);
    }
    for (int32_t k = 1; k < layout.tilesDown - 1; ++k) {
        CopyTile("INGAME_ORDERBALLOON_LEFT", *target, 0, k * tile);
        CopyTile("INGAME_ORDERBALLOON_RIGHT", *target, width - tile, k * tile);
    }
    for (int32_t i = 1; i < layout.tilesAcross - 1; ++i) {
        for (int32_t k = 1; k < layout.tilesDown - 1; ++k)
            CopyTile("INGAME_ORDERBALLOON_CENTER", *target, i * tile, k * tile);
    }
    // On a frame of 64 by 48 pixels the pointer starts at x 28, y 40. It overlaps the bottom edge,
    // so it has to be copied after those tiles.
    CopyTile("INGAME_ORDERBALLOON_POINTER", *target, width / 2 - OrderBalloonLayout::kPointerHalfWidth,
        height - OrderBalloonLayout::kPointerHeight);
    // Pairs with the Lock above; a return added in between would leave the data locked.
    target->GetData()->Unlock();
}

void Order::PlaceIcons(const OrderBalloonLayout& layout)
{
    const std::string section = RestaurantSection();
    for (const OrderBalloonLayout::Icon& icon : layout.icons) {
        boost::shared_ptr<Qor2::Image> image;
        // The dot takes the place of the product at its index, so that product's own icon is not
        // looked up.
        if (icon.dot)
            image = FindImage("INGAME_DOT_PRODUCT", kSection);
        else if (g_IconManager)
            image = g_IconManager->GetProductIcon(m_Products[static_cast<size_t>(icon.product)], section);
        AddIcon(image, icon.x, icon.y);
    }
}

void Order::PlacePayIcon(const OrderBalloonLayout& layout)
{
    // The group sets its mood here, which may stand above the variations
    // drawn (a happy guest's): it shows the highest one.
    const int32_t variations = GetConstantInteger("PAY_VARIATIONS");
    // With 3 variations a mood of 4 shows icon 2, while m_MoodIndicator keeps its 4. The next line
    // lifts negative values to 0.
    int32_t shown = variations > 0 ? std::min(m_MoodIndicator, variations - 1) : m_MoodIndicator;
    shown = std::max(shown, 0);
    const boost::shared_ptr<Qor2::Image> image = FindImage("INGAME_PAY_ICON_MOOD_" + std::to_string(shown), kSection);
    if (image) {
        // Centred on the frame's height without the pointer strip, so the pointer does not pull
        // the icon down.
        AddIcon(image, (layout.GetWidth() - image->GetWidth()) / 2, (layout.GetFrameHeight() - image->GetHeight()) / 2);
    }
}

void Order::AddIcon(const boost::shared_ptr<Qor2::Image>& image, int32_t x, int32_t y)
{
    if (!image)
        return;
    // The layout counts from the balloon's upper left corner, so the anchor is subtracted to get
    // the child's position.
    auto* icon = new Qor2::Sprite(static_cast<float>(x) - GetAnchorX(), static_cast<float>(y) - GetAnchorY(), image);
    Qor2::GameNode::SetParent(icon, this);
}
