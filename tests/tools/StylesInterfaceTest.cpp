#include "tests/tools/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using SamplePictures::Canvas;

constexpr int kTile = 16;

// The pieces of a balloon put together as the game does for an order: a
// frame of tiles copied as they are, then the pointer over the middle of
// its bottom edge, half of it below.
class BalloonPieces : public ToolsTesting::StyleDrawing {
protected:
    Canvas Piece(const std::string& piece, const std::string& size = "16x16")
    {
        return Frame(ReadOne("PIECE ingame " + size + " 1x1 balloonpiece piece=" + piece));
    }

    // A balloon of tilesAcross x tilesDown tiles with its pointer below.
    Canvas Balloon(int tilesAcross, int tilesDown)
    {
        const int width = tilesAcross * kTile;
        const int height = tilesDown * kTile;
        Canvas balloon(width, height + kTile / 2);
        const char* rows[3][3] = { { "topleft", "top", "topright" }, { "left", "center", "right" },
            { "bottomleft", "bottom", "bottomright" } };
        for (int k = 0; k < tilesDown; ++k) {
            for (int i = 0; i < tilesAcross; ++i) {
                const int row = k == 0 ? 0 : (k == tilesDown - 1 ? 2 : 1);
                const int column = i == 0 ? 0 : (i == tilesAcross - 1 ? 2 : 1);
                balloon.Copy(Piece(rows[row][column]), i * kTile, k * kTile);
            }
        }
        balloon.Copy(Piece("pointer", "8x16"), width / 2 - 4, height - kTile / 2);
        return balloon;
    }
};

bool Clear(const Canvas& picture, int x, int y)
{
    return picture.At(x, y) >> 24 == 0;
}

bool Line(const Canvas& picture, int x, int y)
{
    const uint32_t pixel = picture.At(x, y);
    return pixel >> 24 == 0xFF && ((pixel >> 16) & 0xFF) < 0x80;
}

bool Body(const Canvas& picture, int x, int y)
{
    return picture.At(x, y) == 0xFFFFFFFFu;
}

// Tiles drawn from the wrong part of the box break the line where they
// meet, and a pointer that does not open it leaves the tail shut off.
TEST_F(BalloonPieces, TheTilesJoinIntoOneOutlinedBalloonThatOpensIntoItsPointer)
{
    const Canvas balloon = Balloon(4, 3);
    const int width = 4 * kTile;
    const int height = 3 * kTile;
    for (int x = kTile; x < width - kTile; ++x) {
        EXPECT_TRUE(Line(balloon, x, 0)) << "top line at " << x;
        if (x < width / 2 - 4 || x >= width / 2 + 4) {
            EXPECT_TRUE(Line(balloon, x, height - 1)) << "bottom line at " << x;
        }
    }
    for (int y = kTile; y < height - kTile; ++y) {
        EXPECT_TRUE(Line(balloon, 0, y)) << "left line at " << y;
        EXPECT_TRUE(Line(balloon, width - 1, y)) << "right line at " << y;
    }
    for (const auto& [x, y] : { std::pair { 0, 0 }, { width - 1, 0 }, { 0, height - 1 }, { width - 1, height - 1 } })
        EXPECT_TRUE(Clear(balloon, x, y)) << "a corner is not rounded at " << x << ", " << y;
    for (int y = 3; y < height + 2; ++y)
        EXPECT_TRUE(Body(balloon, width / 2, y)) << "the middle down into the pointer at " << y;
    EXPECT_TRUE(Line(balloon, width / 2, height + kTile / 2 - 3)) << "the pointer's tip";
    EXPECT_TRUE(Clear(balloon, width / 2 - 6, height + 2)) << "beside the pointer";
}

} // namespace
