// Orders: how many products they keep, their order, and the balloon's
// layout of frame and icons.
#include "tests/game/service/CustomerTestSupport.h"

#include "game/service/Order.h"
#include "game/service/OrderBalloonLayout.h"
#include "tests/support/RowNames.h"

namespace {

using namespace CustomerTesting;

// One row of the layout table: the first four values after the name go into Compute, the rest are
// what must come out.
struct LayoutCase {
    const char* name;
    int32_t count;
    OrderShape shape;
    int32_t maxBalloonSize;
    int32_t maxBalloonWidth;
    int32_t width;
    // Height of the whole picture with the pointer, not of the frame alone: 56 for one row of
    // icons and 88 for two.
    int32_t imageHeight;
    // x, y of each icon; a negative x marks the dot.
    std::vector<std::pair<int32_t, int32_t>> icons;
};

class BalloonLayout : public ::testing::TestWithParam<LayoutCase> { };

TEST_P(BalloonLayout, FrameAndIcons)
{
    const LayoutCase& row = GetParam();
    const OrderBalloonLayout layout
        = OrderBalloonLayout::Compute(row.count, row.shape, row.maxBalloonSize, row.maxBalloonWidth);
    EXPECT_EQ(layout.GetWidth(), row.width);
    EXPECT_EQ(layout.GetImageHeight(), row.imageHeight);
    std::vector<std::pair<int32_t, int32_t>> icons;
    // Folding the dot flag into the sign lets one comparison check number, sequence, place and
    // kind of the icons. It works because the icons in the table lie at x above zero, where a sign
    // change shows.
    for (const OrderBalloonLayout::Icon& icon : layout.icons)
        icons.emplace_back(icon.dot ? -icon.x : icon.x, icon.y);
    EXPECT_EQ(icons, row.icons);
}

constexpr int32_t kAll = Order::kUnlimited;

// Neighbouring icons are 34 apart: the counter row runs from 13 to 13 + 4 * 34 = 149. When six
// products meet a maximum of four, the dot takes the fourth place, leaving three product icons; in
// two columns it sits at (42, 42), written as -42.
const LayoutCase kLayoutCases[] = {
    { "TableOrderOfThreeInTwoColumns", 3, OrderShape::Table, kAll, 5, 80, 88, { { 8, 8 }, { 42, 8 }, { 8, 42 } } },
    { "CounterOrderOfFiveInOneRow", 5, OrderShape::Counter, kAll, 5, 192, 56,
        { { 13, 9 }, { 47, 9 }, { 81, 9 }, { 115, 9 }, { 149, 9 } } },
    { "EmptyOrderIsTwoColumnsWide", 0, OrderShape::Plain, kAll, 5, 80, 56, {} },
    { "SixAtMostFourTwoWideEndInTheDot", 6, OrderShape::Plain, 4, 2, 80, 88,
        { { 8, 8 }, { 42, 8 }, { 8, 42 }, { -42, 42 } } },
    { "ARowWiderThanTheMaximumLeavesNoRow", 6, OrderShape::Plain, 4, 5, 192, 56,
        { { 13, 26 }, { 47, 26 }, { 81, 26 }, { -115, 26 } } },
    { "ANegativeMaximumShowsNothing", 2, OrderShape::Plain, -1, 5, 80, 56, {} },
};

// Each row's name becomes part of its test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, BalloonLayout, ::testing::ValuesIn(kLayoutCases), TestSupport::RowsNamedBy(&LayoutCase::name));

class OrderTest : public CustomerFixture { };

TEST_F(OrderTest, CounterAndTableOrdersKeepAtMostTheTraySize)
{
    StartDay(R"(<Integer id="tray_size" value="3"/>)", PlainRestaurant());
    const Qor2::SmartPtr<Order> order(new Order());
    const WorldTesting::Names five { "A", "B", "C", "D", "E" };
    // The limit depends on the kind of order. A table order takes the tray size, 3, and ignores
    // the 0 passed here. A counter order takes the smaller of its own number and the tray size, so
    // 2 stays 2 and 9 becomes 3. An order that is neither has no limit, even with a 2 passed.
    order->SetProducts(false, 0, true, five);
    EXPECT_EQ(order->GetMaxSize(), 3);
    EXPECT_EQ(order->GetProducts(), (WorldTesting::Names { "A", "B", "C" }));
    // The original size is counted after the cut to the limit, so it is 3 and not 5.
    EXPECT_EQ(order->GetOriginalOrderSize(), 3);
    order->SetProducts(true, 2, false, five);
    EXPECT_EQ(order->GetMaxSize(), 2);
    order->SetProducts(true, 9, false, five);
    EXPECT_EQ(order->GetMaxSize(), 3);
    order->SetProducts(false, 2, false, five);
    EXPECT_EQ(order->GetMaxSize(), Order::kUnlimited);
    EXPECT_EQ(order->GetProducts().size(), 5u);
    // The counter rises once for each SetProducts or AddProducts call, not once for each product:
    // four calls so far, six after the next two.
    EXPECT_EQ(order->GetTimedOrdered(), 4);

    order->SetProducts(false, 0, true, { "A" });
    // The limit of 3 still holds when products are added: beside "A" there is room for "B" and
    // "C", and "D" is dropped. The original size stays at the 1 that SetProducts stored.
    order->AddProducts({ "B", "C", "D" });
    EXPECT_EQ(order->GetProducts(), (WorldTesting::Names { "A", "B", "C" }));
    EXPECT_EQ(order->GetOriginalOrderSize(), 1);
    EXPECT_EQ(order->GetTimedOrdered(), 6);
    EXPECT_EQ(order->CountProduct("B"), 1);
    order->Clear();
    EXPECT_TRUE(order->IsCompleted());
}

TEST_F(OrderTest, ProductsFollowTheDaysArrangementStably)
{
    StartDay("", PlainRestaurant(R"(<Vector id="products_arrangement"><P type="C"/><P type="A"/></Vector>)"));
    const Qor2::SmartPtr<Order> order(new Order());
    // Listed types come first in the arrangement's sequence, C before A. Types it does not list
    // follow in the order they were given, so X stays ahead of B.
    order->SetProducts(false, 0, false, { "X", "A", "B", "C", "A" });
    EXPECT_EQ(order->GetProducts(), (WorldTesting::Names { "C", "A", "A", "X", "B" }));
}

TEST_F(OrderTest, TheMoodIndicatorStaysBelowTheVariations)
{
    const Qor2::SmartPtr<Order> order(new Order());
    order->SetMoodIndicator(5);
    // Unlike Draw, this changes the stored value. The second call finds 2 already in range and
    // must leave it alone.
    order->ClampMoodIndicator();
    EXPECT_EQ(order->GetMoodIndicator(), 2);
    order->ClampMoodIndicator();
    EXPECT_EQ(order->GetMoodIndicator(), 2);
}

} // namespace
