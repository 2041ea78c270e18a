/*
 * Turns a product count, a shape and two limits into the tile size of an order balloon and the
 * place of each icon. Columns come first, rows follow from them, a size limit may take rows away,
 * and only then are the frame and the icon positions derived.
 */
#include "game/service/OrderBalloonLayout.h"

#include <algorithm>

namespace {

constexpr int32_t kMinTilesAcross = 4;
constexpr int32_t kMinTilesDown = 3;
constexpr int32_t kMargin = 12;
// The room between icons, which centring leaves on the right.
constexpr int32_t kIconGap = 4;

int32_t CeilDiv(int32_t value, int32_t divisor)
{
    return (value + divisor - 1) / divisor;
}

int32_t ColumnsFor(int32_t count, OrderShape shape, int32_t maxBalloonWidth)
{
    // An empty list still gets two columns: 2 * 34 + 12 is 80 pixels, a frame 5 tiles wide.
    if (count == 0)
        return 2;
    int32_t columns = 0;
    switch (shape) {
    case OrderShape::Table:
        columns = count <= 2 ? count : 2;
        break;
    case OrderShape::Counter:
        columns = count;
        break;
    case OrderShape::Plain:
        columns = std::min(count, maxBalloonWidth);
        break;
    }
    // At least one column, since Compute divides by this number.
    return std::max(columns, 1);
}

} // namespace

OrderBalloonLayout OrderBalloonLayout::Compute(
    int32_t count, OrderShape shape, int32_t maxBalloonSize, int32_t maxBalloonWidth)
{
    OrderBalloonLayout layout;
    count = std::max(count, 0);
    layout.columns = ColumnsFor(count, shape, maxBalloonWidth);
    layout.rows = shape == OrderShape::Counter ? 1 : std::max(CeilDiv(count, layout.columns), 1);
    // Eight products in 3 columns need 3 rows; a maximum of 6 leaves 2 rows, and the sixth icon is
    // the dot.
    if (count > maxBalloonSize && layout.columns * layout.rows > maxBalloonSize) {
        layout.truncated = true;
        // Stops at no row at all, whatever maximum a script set.
        while (layout.rows > 0 && layout.columns * layout.rows > maxBalloonSize)
            --layout.rows;
    }
    layout.tilesAcross = std::max(CeilDiv(layout.columns * kIconStep + kMargin, kTile), kMinTilesAcross);
    layout.tilesDown = std::max(CeilDiv(layout.rows * kIconStep + kMargin, kTile), kMinTilesDown);

    // Three columns give a 128 pixel frame and x0 = (128 - 102 + 4) / 2 = 15.
    const int32_t x0 = (layout.GetWidth() - layout.columns * kIconStep + kIconGap) / 2;
    const int32_t y0 = (layout.GetFrameHeight() - layout.rows * kIconStep + kIconGap) / 2;
    const int32_t shown = std::max(std::min(maxBalloonSize, count), 0);
    int32_t x = x0;
    int32_t y = y0;
    int32_t column = 1;
    for (int32_t i = 0; i < shown; ++i) {
        layout.icons.push_back({ x, y, i, layout.truncated && i + 1 == maxBalloonSize });
        if (column < layout.columns) {
            x += kIconStep;
            ++column;
        } else {
            y += kIconStep;
            x = x0;
            column = 1;
        }
    }
    return layout;
}
