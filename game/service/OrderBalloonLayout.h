#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The shapes of order balloons: a table order stands in two columns, a
// counter order in one row, any other in rows of at most the balloon width.
enum class OrderShape { Table, Counter, Plain };

// Where an order balloon puts its frame and its icons. The frame is a
// nine-slice of 16-pixel tiles with the pointer hanging 8 pixels below it;
// icons stand 34 pixels apart, centred. A balloon that would show more
// icons than its maximum loses rows, and its last shown icon is the dot.
struct OrderBalloonLayout {
    static constexpr int32_t kTile = 16;
    static constexpr int32_t kIconStep = 34;
    static constexpr int32_t kPointerHeight = 8;
    static constexpr int32_t kPointerHalfWidth = 4;

    struct Icon {
        int32_t x = 0;
        int32_t y = 0;
        // Index into the order's products; the dot when truncated.
        int32_t product = 0;
        bool dot = false;
    };

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t tilesAcross = 0;
    int32_t tilesDown = 0;
    bool truncated = false;
    std::vector<Icon> icons;

    int32_t GetWidth() const { return kTile * tilesAcross; }
    int32_t GetFrameHeight() const { return kTile * tilesDown; }
    int32_t GetImageHeight() const { return GetFrameHeight() + kPointerHeight; }

    static OrderBalloonLayout Compute(int32_t count, OrderShape shape, int32_t maxBalloonSize, int32_t maxBalloonWidth);
};
