/*
 * Packs rectangles into a square page by keeping, for each shelf, a sorted list of taken column
 * spans. Take searches the shelves for a gap and opens a new one when no close fit exists;
 * GiveBack removes the span again. Shelves are stacked without gaps, and m_NextTop is the bottom
 * of the last.
 */
#include "engine/graphics/AtlasShelves.h"

#include <algorithm>

namespace Qor2 {

AtlasShelves::AtlasShelves(int32_t size)
    : m_Size(size)
{
}

int32_t AtlasShelves::GapAlong(const Shelf& shelf, int32_t width) const
{
    int32_t left = 0;
    // Relies on sorted spans that don't overlap. With [0, 10) and [14, 20) taken, width 4 gives
    // 10, while width 5 gives 20 if the page reaches 25.
    for (const auto& span : shelf.taken) {
        if (span.first - left >= width)
            return left;
        left = span.second;
    }
    return m_Size - left >= width ? left : -1;
}

AtlasShelves::Room AtlasShelves::TakeAt(Shelf& shelf, int32_t x, int32_t width, int32_t height)
{
    // Inserting before the first span that starts at or after x keeps the order GapAlong needs.
    const auto at = std::lower_bound(shelf.taken.begin(), shelf.taken.end(), std::make_pair(x, x));
    shelf.taken.insert(at, { x, x + width });
    return Room { x, shelf.top, width, height };
}

std::optional<AtlasShelves::Room> AtlasShelves::TakeOnShelves(int32_t width, int32_t height, bool snugOnly)
{
    for (Shelf& shelf : m_Shelves) {
        // A snug search for height 10 accepts shelves 10 to 20 high, so small rectangles don't use
        // up tall shelves.
        if (shelf.height < height || (snugOnly && shelf.height > 2 * height))
            continue;
        const int32_t x = GapAlong(shelf, width);
        if (x >= 0)
            return TakeAt(shelf, x, width, height);
    }
    return std::nullopt;
}

std::optional<AtlasShelves::Room> AtlasShelves::Take(int32_t width, int32_t height)
{
    if (width < 1 || height < 1 || width > m_Size || height > m_Size)
        return std::nullopt;
    if (std::optional<Room> room = TakeOnShelves(width, height, true))
        return room;
    if (height <= m_Size - m_NextTop) {
        m_Shelves.push_back(Shelf { m_NextTop, height, {} });
        m_NextTop += height;
        return TakeAt(m_Shelves.back(), 0, width, height);
    }
    return TakeOnShelves(width, height, false);
}

void AtlasShelves::GiveBack(const Room& room)
{
    for (Shelf& shelf : m_Shelves) {
        if (shelf.top != room.y)
            continue;
        const auto span = std::find_if(shelf.taken.begin(), shelf.taken.end(),
            [&](const std::pair<int32_t, int32_t>& taken) { return taken.first == room.x; });
        if (span != shelf.taken.end())
            shelf.taken.erase(span);
        break;
    }
    // Only trailing shelves can go, because m_NextTop has to stay below all that remain. An empty
    // shelf in the middle waits for reuse.
    while (!m_Shelves.empty() && m_Shelves.back().taken.empty()) {
        m_NextTop = m_Shelves.back().top;
        m_Shelves.pop_back();
    }
}

} // namespace Qor2
