#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Qor2 {

// Room for rectangles in a square page, on shelves: rows laid from the top
// down, each as high as the rectangle that opened it. A rectangle goes where
// a shelf of its height (up to twice it) has room along it, else on a new
// shelf under the last, else on any shelf high enough. Room given back is
// found again along its shelf; the last shelves, once empty, give their
// height back to the page.
class AtlasShelves {
public:
    struct Room {
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
    };

    explicit AtlasShelves(int32_t size);

    // Nothing when the page has no room for it.
    std::optional<Room> Take(int32_t width, int32_t height);
    // room: as Take gave it, given back once.
    void GiveBack(const Room& room);
    bool IsEmpty() const { return m_Shelves.empty(); }

private:
    struct Shelf {
        int32_t top;
        int32_t height;
        // Taken columns, [left, right), in order.
        std::vector<std::pair<int32_t, int32_t>> taken;
    };

    // The shelf's first gap of the width, or -1.
    int32_t GapAlong(const Shelf& shelf, int32_t width) const;
    std::optional<Room> TakeOnShelves(int32_t width, int32_t height, bool snugOnly);
    static Room TakeAt(Shelf& shelf, int32_t x, int32_t width, int32_t height);

    int32_t m_Size;
    int32_t m_NextTop = 0;
    std::vector<Shelf> m_Shelves;
};

} // namespace Qor2
