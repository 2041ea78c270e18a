#pragma once
#include "game/service/OrderBalloonLayout.h"
#include "game/world/ActorSprite.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// What a customer group wants, and the balloon that shows it: the product
// names still to be served (duplicates allowed) drawn as icons in a framed
// balloon, or, once the list is empty, the payment icon of the group's mood
// when the order asks for money. The balloon is one picture composed from
// the "INGAME_ORDERBALLOON_*" tiles; each drawing replaces the last.
class Order : public ActorSprite {
public:
    static constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();

    Order();

    // Fills the order and draws it. A counter or table order holds at most
    // maxSize products, the day's tray size when maxSize is below 1 or
    // above it; any other order has no limit. Products follow the day's
    // arrangement; names it lacks keep their order after the others.
    void SetProducts(bool counterOrder, int32_t maxSize, bool tableOrder, const std::vector<std::string>& names);
    void AddProduct(const std::string& name);
    void AddProducts(const std::vector<std::string>& names);
    bool HasProduct(const std::string& name) const;
    // Takes the first entry of the name out, the rest keeping their order;
    // false when the order has none.
    bool RemoveProduct(const std::string& name);
    int32_t CountProduct(const std::string& name) const;
    bool IsCompleted() const { return m_Products.empty(); }
    // The balloon is showing (not faded out) and holds the screen point.
    bool IsShownAt(float x, float y) const { return GetAlpha() > 0.0f && IsInside(x, y); }
    // Empties the list without drawing.
    void Clear() { m_Products.clear(); }
    // The balloon again, from the current list.
    void Draw();
    // Keeps the payment icon's variation below "PAY_VARIATIONS".
    void ClampMoodIndicator();

    const std::vector<std::string>& GetProducts() const { return m_Products; }
    bool IsTableOrder() const { return m_TableOrder; }
    bool IsCounterOrder() const { return m_CounterOrder; }
    bool IsMoneyOrder() const { return m_MoneyOrder; }
    void SetMoneyOrder(bool money) { m_MoneyOrder = money; }
    bool IsNotServedYet() const { return m_NotServedYet; }
    void SetNotServedYet(bool notServed) { m_NotServedYet = notServed; }
    int32_t GetOriginalOrderSize() const { return m_OriginalSize; }
    int32_t GetMaxSize() const { return m_MaxSize; }
    int32_t GetMaxBalloonSize() const { return m_MaxBalloonSize; }
    void SetMaxBalloonSize(int32_t size) { m_MaxBalloonSize = size; }
    int32_t GetMaxBalloonWidth() const { return m_MaxBalloonWidth; }
    void SetMaxBalloonWidth(int32_t width) { m_MaxBalloonWidth = width; }
    int32_t GetTimedOrdered() const { return m_TimesOrdered; }
    int32_t GetMoodIndicator() const { return m_MoodIndicator; }
    // Shows at the next drawing.
    void SetMoodIndicator(int32_t indicator) { m_MoodIndicator = indicator; }

    // The layout the list has now.
    OrderBalloonLayout GetLayout() const;

    static constexpr const char* kBalloonImageName = "Order Balloon";

private:
    void CutToMaxSize();
    void SortByArrangement();
    void DrawFrame(const OrderBalloonLayout& layout);
    void PlaceIcons(const OrderBalloonLayout& layout);
    void PlacePayIcon(const OrderBalloonLayout& layout);
    void AddIcon(const boost::shared_ptr<Qor2::Image>& image, int32_t x, int32_t y);

    std::vector<std::string> m_Products;
    bool m_TableOrder = false;
    bool m_MoneyOrder = true;
    bool m_CounterOrder = false;
    bool m_NotServedYet = true;
    int32_t m_OriginalSize = 0;
    int32_t m_MaxSize = kUnlimited;
    int32_t m_MaxBalloonSize = kUnlimited;
    int32_t m_TimesOrdered = 0;
    int32_t m_MaxBalloonWidth = 5;
    int32_t m_MoodIndicator = 0;
};
