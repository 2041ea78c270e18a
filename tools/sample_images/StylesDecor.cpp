// The decorations the player buys for a restaurant's room, each drawn as the
// thing the shop sold so that it reads at a glance at its size in the game;
// `upgraded=yes` gives the finer look the restaurant's upgrade buys.
#include "tools/sample_images/DesignPen.h"
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>

namespace SamplePictures {
namespace {

// Colours are ARGB words with alpha in the highest byte. These are shared by several shapes, so a
// change here shows in more than one of them.
const uint32_t kWhite = 0xFFF8F6F0;
const uint32_t kIron = 0xFF2E2E34;
const uint32_t kGold = 0xFFE0B02E;
const uint32_t kLeaves[] = { 0xFF2F7A3A, 0xFF3DA35D, 0xFF256A30, 0xFF4CB86A };

// A steady scatter for textures: the same picture at every build.
double Noise(int i, int salt)
{
    // Unsigned arithmetic wraps on overflow, so the mix is well defined for large indexes. The
    // salt gives the same index separate values for separate uses, such as an angle and an offset.
    // The result runs from 0 to 0.999 in steps of a thousandth: index 0 with salt 1 gives 40503,
    // then 158 after the shift, so 0.158.
    const unsigned h = (static_cast<unsigned>(i) * 2654435761u) ^ (static_cast<unsigned>(salt) * 40503u);
    return ((h >> 8) % 1000) / 1000.0;
}

// Painted from back to front, since later shapes cover earlier ones: halo, bracket, body, glass,
// candle, flame, then the shine on the glass. The upgrade changes the light and the glass but
// leaves the outline alone, so both versions fit the same place.
void Lantern(const DesignPen& p, uint32_t color, int frame, bool upgraded)
{
    const uint32_t glow = upgraded ? 0xFFFFD040 : 0xFFFFA040;
    p.Ellipse(12, 23, 12, 16, WithAlpha(glow, upgraded ? 0.35 : 0.16));
    if (upgraded)
        p.Ellipse(12, 23, 9, 11, WithAlpha(0xFFFFE880, 0.4));
    // The bracket: an arm out of the wall with the lantern's ring on it.
    p.Rect(3, 1, 18, 2, color);
    p.Arc(4, 3.5, 0.6, 1.8, kPi, 2 * kPi, color);
    p.Arc(12, 5, 0.8, 2, 0, 2 * kPi, color);
    p.Polygon({ { 3, 12 }, { 21, 12 }, { 15, 7 }, { 9, 7 } }, color);
    p.Rect(5, 10.5, 14, 1.5, Shade(color, 0.3));
    p.Rect(5, 12, 14, 21, color);
    // The glass is inset by 1.5 units on each side of the body, and what stays visible of the body
    // forms the lantern's frame.
    p.Rect(6.5, 13.5, 11, 18, upgraded ? 0xFFFFF0B0 : 0xFFF4DCA8);
    p.Ellipse(12, 21, 5, 6, WithAlpha(0xFFFFF8D0, upgraded ? 0.9 : 0.6));
    p.RoundRect(10.3, 24, 3.4, 7.5, 0.8, 0xFFF4EAD8);
    p.Rect(12.6, 24.5, 1, 7, 0xFFD8C8B0);
    // The flame sways and stretches a little in each frame.
    const double height[] = { 5, 6.4, 4.2, 5.6 };
    const double sway[] = { 0, 1.0, -0.8, 0.4 };
    const double width[] = { 1.7, 1.4, 1.9, 1.5 };
    // Keeps the index inside the three tables of four, so a longer strip repeats the flicker.
    // Frame 1 has its tip at x 13 and y 15.1, over a base from 10.6 to 13.4.
    const int f = frame % 4;
    p.Ellipse(12, 21.5, width[f], 1.8, 0xFFF08020);
    p.Polygon({ { 12 - width[f], 21.5 }, { 12 + sway[f], 21.5 - height[f] }, { 12 + width[f], 21.5 } }, 0xFFF08020);
    p.Ellipse(12, 22, width[f] * 0.55, 1.1, 0xFFFFF0A0);
    // The bright core takes 0.55 of the flame's width and 0.6 of its sway and height, so it leans
    // with the flame in each frame. In frame 1 its tip is at 12.6, 18.16.
    p.Polygon(
        { { 12 - width[f] * 0.55, 22 }, { 12 + sway[f] * 0.6, 22 - height[f] * 0.6 }, { 12 + width[f] * 0.55, 22 } },
        0xFFFFF0A0);
    p.Rect(7.5, 14.5, 1.2, 16, WithAlpha(0xFFFFFFFF, 0.45));
    p.Polygon({ { 3, 33 }, { 21, 33 }, { 17, 36.5 }, { 7, 36.5 } }, color);
    p.Ellipse(12, 37.5, 2, 2, color);
}

// The frame index is ignored, so each frame of a strip looks the same. The upgrade lightens the
// roof and adds white lines along it, then a bird and a flower at the end, on top of the finished
// house.
void Birdhouse(const DesignPen& p, uint32_t color, int, bool upgraded)
{
    const uint32_t wood = 0xFFD09A5A;
    const uint32_t roof = upgraded ? Shade(color, 0.12) : color;
    // The wall bracket: a shelf on two struts.
    p.Line(9, 47, 19, 54, 2.5, Shade(wood, -0.45));
    p.Line(31, 47, 21, 54, 2.5, Shade(wood, -0.45));
    p.RoundRect(15, 51, 10, 5, 1.5, Shade(wood, -0.35));
    p.Rect(4, 44, 32, 3.5, Shade(wood, -0.25));
    p.Rect(4, 43, 32, 1.5, Shade(wood, 0.1));
    // A darker rectangle slightly larger than the wall shows past it as a thin rim at the sides
    // and the bottom.
    p.Rect(8, 21, 24, 23, Shade(wood, -0.45));
    p.Rect(9, 21, 22, 22.5, wood);
    for (double x = 14; x < 30; x += 5)
        p.Rect(x, 22, 0.8, 21, Shade(wood, -0.15));
    p.Rect(27, 22, 4, 21.5, WithAlpha(0xFF000000, 0.12));
    p.Polygon({ { 9, 23 }, { 20, 12 }, { 31, 23 } }, wood);
    // Each slope is drawn twice, a wide dark line under a narrower one in the roof's colour, which
    // leaves a dark edge on both sides. Both dark lines come first so that neither cuts across the
    // coloured ridge.
    p.Line(4, 25, 20, 8.5, 6.5, Shade(roof, -0.45));
    p.Line(36, 25, 20, 8.5, 6.5, Shade(roof, -0.45));
    p.Line(4.5, 24.5, 20, 8.5, 4.5, roof);
    p.Line(35.5, 24.5, 20, 8.5, 4.5, Shade(roof, -0.15));
    if (upgraded) {
        p.Line(4, 25.5, 20, 9.5, 1.2, kWhite);
        p.Line(36, 25.5, 20, 9.5, 1.2, kWhite);
    }
    p.Ellipse(20, 28.5, 5, 5, Shade(wood, -0.4));
    p.Ellipse(20, 28.5, 4, 4, 0xFF2A1A10);
    p.Line(20, 37, 26, 38, 2.2, Shade(wood, -0.5));
    p.Ellipse(26, 38, 1.3, 1.3, Shade(wood, -0.2));
    if (!upgraded)
        return;
    // A bird on the perch and a flower on the shelf.
    const uint32_t bird = 0xFF3D7BD9;
    p.Polygon({ { 22, 34 }, { 16.5, 37.5 }, { 17, 35 } }, Shade(bird, -0.3));
    p.Ellipse(23, 33.5, 4, 3.2, bird);
    p.Ellipse(23.5, 34.5, 2.5, 1.8, 0xFFF2D8B0);
    p.Ellipse(26.5, 30, 2.6, 2.6, bird);
    p.Ellipse(27.3, 29.5, 0.7, 0.7, 0xFF101010);
    p.Polygon({ { 28.8, 29.6 }, { 31.2, 30.4 }, { 28.8, 31.2 } }, 0xFFF0A020);
    // DrawIcon works on the canvas and not in design units, so its numbers are converted first.
    // The final 0 asks for the icon's own colours.
    DrawIcon(p.Frame(), "flower", p.X(30), p.Y(33), p.X(10), p.Y(11), 0);
}

// The order gives the depth: posts, then the counter in front of them, then the goods on its top,
// and last the awning, which hides the upper ends of the posts.
void BakeryStand(const DesignPen& p, uint32_t color, int, bool)
{
    const uint32_t wood = 0xFFB07A3C;
    p.Rect(6, 12, 4, 50, Shade(wood, -0.35));
    p.Rect(70, 12, 4, 50, Shade(wood, -0.35));
    p.Rect(6, 15, 4, 6, WithAlpha(0xFF000000, 0.25));
    p.Rect(70, 15, 4, 6, WithAlpha(0xFF000000, 0.25));
    p.Rect(2, 45, 76, 19, Shade(wood, -0.15));
    for (double y = 50; y < 63; y += 4.5)
        p.Rect(2, y, 76, 0.8, Shade(wood, -0.35));
    p.Rect(2, 62.5, 76, 1.5, Shade(wood, -0.5));
    p.Rect(1, 40, 78, 5, Shade(wood, 0.15));
    p.Rect(1, 44.5, 78, 1, Shade(wood, -0.45));
    DrawIcon(p.Frame(), "bread", p.X(5), p.Y(27), p.X(24), p.Y(17), 0);
    DrawIcon(p.Frame(), "croissant", p.X(29), p.Y(31), p.X(19), p.Y(13), 0);
    DrawIcon(p.Frame(), "cake", p.X(51), p.Y(22), p.X(24), p.Y(21), 0);
    // The awning: stripes fanning out from the rod to a scalloped edge.
    const int stripes = 8;
    // Stripes share out 72 units at the rod but 80 at the lower edge, which makes them fan. Stripe
    // 0 runs from 4 to 13 at the top and from 0 to 10 below. Neighbours use the same formula for
    // their common border, so no gap opens between them.
    for (int i = 0; i < stripes; ++i) {
        const uint32_t cloth = i % 2 ? kWhite : color;
        const double top0 = 4 + 72.0 * i / stripes, top1 = 4 + 72.0 * (i + 1) / stripes;
        const double low0 = 80.0 * i / stripes, low1 = 80.0 * (i + 1) / stripes;
        // The ellipses go under the cloth, which ends at y 15, so just their lower parts stick out
        // and form the scallops.
        p.Ellipse((low0 + low1) / 2, 15, 5.2, 3.5, Shade(cloth, -0.3));
        p.Ellipse((low0 + low1) / 2, 14.5, 5, 3.2, cloth);
        p.Polygon({ { top0, 3 }, { top1, 3 }, { low1, 15 }, { low0, 15 } }, cloth);
    }
    p.Rect(0, 13, 80, 1, WithAlpha(0xFF000000, 0.15));
    p.RoundRect(2, 1, 76, 2.5, 1, Shade(wood, -0.45));
}

void WoodStove(const DesignPen& p, uint32_t color, int, bool)
{
    const uint32_t light = Shade(color, 0.25);
    p.Rect(20.5, 0, 7, 24, color);
    p.Rect(22, 0, 1.5, 24, light);
    p.Rect(19.5, 7, 9, 2.5, Shade(color, -0.4));
    p.Rect(19.5, 18, 9, 3, Shade(color, -0.4));
    // The test against the middle, x 24, turns the feet outwards: the left leg ends between 9 and
    // 11, the right one between 37 and 39.
    for (double x : { 10.0, 34.0 })
        p.Polygon({ { x, 54 }, { x + 4, 54 }, { x + (x < 24 ? 1 : 5), 63.5 }, { x + (x < 24 ? -1 : 3), 63.5 } }, kIron);
    p.Polygon({ { 22, 56 }, { 26, 56 }, { 25.5, 62 }, { 22.5, 62 } }, Shade(kIron, -0.3));
    p.Ellipse(24, 40, 17, 15.5, Shade(color, -0.35));
    p.Ellipse(24, 40, 16, 14.5, color);
    p.Ellipse(17, 36, 4, 9, WithAlpha(0xFFFFFFFF, 0.14));
    p.RoundRect(11, 23, 26, 7, 2, color);
    p.Ellipse(24, 23, 14, 3.8, Shade(color, -0.35));
    p.Ellipse(24, 22.5, 13, 3.2, light);
    p.Ellipse(24, 22.5, 4, 1.2, Shade(color, -0.2));
    p.RoundRect(8, 51, 32, 5, 2, Shade(color, -0.3));
    p.Rect(9, 51, 30, 1, light);
    p.Rect(10, 29.5, 28, 1.5, Shade(color, 0.15));
    // The fire window, glowing on the iron round it.
    p.Ellipse(24, 40.5, 12, 10, WithAlpha(0xFFFF8030, 0.3));
    p.Ellipse(24, 40.5, 9, 7.5, Shade(color, -0.5));
    p.Ellipse(24, 40.5, 7.5, 6, 0xFFC84A18);
    p.Polygon({ { 17.5, 43 }, { 19.5, 35 }, { 21.5, 39 }, { 24, 33.5 }, { 26.5, 39 }, { 28.5, 36 }, { 30.5, 43 } },
        0xFFF08A20);
    p.Polygon({ { 20, 44 }, { 22, 38.5 }, { 24, 40 }, { 26, 37.5 }, { 28, 44 } }, 0xFFFFE070);
    p.RoundRect(18, 43.5, 12, 2.2, 1, 0xFF4A2A18);
    // The bars come after the flames, so the fire is seen behind them.
    for (double x : { 21.0, 24.0, 27.0 })
        p.Rect(x - 0.5, 34, 1, 13, WithAlpha(kIron, 0.7));
    p.RoundRect(32.5, 39.5, 4, 2, 1, 0xFFB8BCC4);
}

void Skis(const DesignPen& p, uint32_t color, int, bool)
{
    for (double x : { 13.0, 23.0 }) {
        // The right ski reaches 3 units higher than the left one. Lengths are worked out from the
        // top, so both still end at y 63.5 and stand on the same floor.
        const double top = x < 20 ? 12 : 9;
        p.RoundRect(x - 3.5, top, 7, 63.5 - top, 3, Shade(color, -0.45));
        p.RoundRect(x - 2.5, top, 5, 62.5 - top, 2.5, color);
        p.Rect(x - 0.6, top + 1, 1.2, 60 - top, kWhite);
        // The tip curls over towards the viewer.
        p.Arc(x - 4.5, top + 2, 2, 8, -kPi / 6, kPi / 2, Shade(color, -0.45));
        p.Arc(x - 4.5, top + 2, 3, 7, -kPi / 6, kPi / 2, color);
        p.RoundRect(x - 4, 38, 8, 7, 1.5, kIron);
        p.Rect(x - 3, 39, 6, 2, 0xFF909098);
    }
    for (double x : { 34.0, 41.0 }) {
        // The shaft leans one unit to the right on its way down, and the thin highlight follows
        // with the same lean. The basket's centre at x + 0.8 keeps it on the leaning shaft.
        p.Line(x, 8, x + 1, 63, 1.8, 0xFF9098A4);
        p.Line(x - 0.4, 8, x + 0.6, 63, 0.6, 0xFFE0E4EC);
        p.Arc(x, 9, 1.5, 2.6, -kPi * 0.9, kPi * 0.1, 0xFF303030);
        p.RoundRect(x - 2, 3, 4, 10, 1.5, 0xFF303030);
        p.Ellipse(x + 0.8, 56, 3.8, 1.3, Shade(color, -0.3));
        p.Ellipse(x + 0.8, 56, 2.2, 0.7, 0xFF303030);
    }
}

// The point x, y is the top left corner of the body. The handle and its fittings stick out above
// it, so a case that stands free needs a few units of room there.
void Suitcase(const DesignPen& p, double x, double y, double w, double h, uint32_t color)
{
    const uint32_t brass = 0xFFD8A83A;
    p.Arc(x + w / 2, y + 0.5, 2, 3.6, -kPi / 2, kPi / 2, 0xFF2A2020);
    p.Rect(x + w / 2 - 4.5, y - 1, 2, 2, brass);
    p.Rect(x + w / 2 + 2.5, y - 1, 2, 2, brass);
    p.RoundRect(x, y, w, h, 2.5, Shade(color, -0.5));
    p.RoundRect(x + 1, y + 1, w - 2, h - 2, 2, color);
    p.Rect(x + 2, y + 1.5, w - 4, 1.5, Shade(color, 0.25));
    p.Rect(x + 1, y + h * 0.45, w - 2, 0.8, Shade(color, -0.35));
    // Straps sit at a quarter and three quarters of the width, so they move with the case's size:
    // at x 3 and width 42 they are centred on 13.5 and 34.5.
    for (double u : { 0.25, 0.75 }) {
        p.Rect(x + w * u - 1.2, y, 2.4, h, Shade(color, -0.35));
        p.Rect(x + w * u - 1.6, y + h * 0.6, 3.2, 2.4, brass);
    }
    // The far corners subtract the 3 units of the fitting's own size, which keeps all four
    // fittings within the body.
    for (double cx : { x, x + w - 3 }) {
        for (double cy : { y, y + h - 3 })
            p.RoundRect(cx, cy, 3, 3, 1, brass);
    }
}

void Suitcases(const DesignPen& p, uint32_t color, int, bool)
{
    // Stacked from the bottom up, each case ending where the one below begins: 27 + 15 is 42 and
    // 15 + 12 is 27. All three are centred on x 24, so an upper case covers the handle of the one
    // under it. A new height for one case means moving those above it.
    Suitcase(p, 3, 42, 42, 21.5, color);
    Suitcase(p, 8, 27, 32, 15, 0xFF3D8A8A);
    Suitcase(p, 13, 15, 22, 12, 0xFFD99A3D);
    // A luggage tag on a string from the middle case's handle.
    p.Line(25.5, 24.5, 33, 30, 0.8, 0xFF5A4030);
    p.Rimmed({ { 31, 29 }, { 38, 30.5 }, { 37, 38 }, { 30, 36.5 } }, 0xFFF4E6C8);
    p.Polygon({ { 30.6, 34 }, { 37.4, 35.5 }, { 37.2, 37 }, { 30.3, 35.5 } }, 0xFFD94C3D);
    p.Ellipse(32.8, 30.8, 0.7, 0.7, 0xFF5A4030);
}

void Podium(const DesignPen& p, uint32_t color, int, bool)
{
    const uint32_t skirt = Shade(color, -0.3);
    p.Ellipse(56, 42, 55, 5.5, WithAlpha(0xFF000000, 0.2));
    p.Ellipse(56, 40, 54, 6, Shade(skirt, -0.2));
    p.Rect(2, 14, 108, 26, skirt);
    // Pleats, and the sides darker as the round front turns away.
    for (double x = 6; x < 108; x += 8)
        p.Rect(x, 17, 2.5, 23 + 4 * std::sin(kPi * x / 112), Shade(skirt, -0.18));
    p.Rect(2, 14, 8, 30, WithAlpha(0xFF000000, 0.15));
    p.Rect(102, 14, 8, 30, WithAlpha(0xFF000000, 0.15));
    p.Ellipse(56, 16.5, 54.5, 12.5, Shade(kGold, -0.3));
    p.Ellipse(56, 15.5, 54, 12, kGold);
    for (double x = 8; x < 106; x += 8) {
        // Solves the ellipse of the gold rim for y, so the beads hang along its front edge: y is
        // about 20.3 at x 8 and 26.5 at the middle. The max keeps the square root from a negative
        // number should x ever pass the ellipse's ends, which lie 54 units from the centre.
        const double y = 15 + 11.5 * std::sqrt(std::max(0.0, 1 - std::pow((x - 56) / 54, 2)));
        p.Ellipse(x, y + 1.5, 1.2, 1.8, kGold);
    }
    p.Ellipse(56, 13, 54, 11.5, Shade(color, -0.15));
    p.Ellipse(56, 12.5, 51, 10, color);
    p.Ellipse(56, 11.5, 40, 6.5, Shade(color, 0.1));
    p.Ellipse(40, 9, 14, 2.5, WithAlpha(0xFFFFFFFF, 0.12));
}

// The layers depend on their order. The coat goes over the boots, the mittens over the cuffs, the
// face over the top of the beard, the moustache over the face, and the hat covers the top of the
// head.
void Santa(const DesignPen& p, uint32_t color, int, bool)
{
    const uint32_t skin = 0xFFF2C6A0;
    const uint32_t black = 0xFF222222;
    p.RoundRect(13, 70, 10, 9.5, 2.5, black);
    p.RoundRect(25, 70, 10, 9.5, 2.5, black);
    p.Rimmed({ { 17, 29 }, { 31, 29 }, { 38, 72 }, { 10, 72 } }, color);
    p.Ellipse(24, 33, 10.5, 5.5, color);
    p.RoundRect(9, 67.5, 30, 5.5, 2.5, kWhite);
    p.Rect(22.5, 42, 3.5, 26, kWhite);
    p.Rect(11.5, 50, 25, 4, black);
    p.Rect(21, 49, 6.5, 6, kGold);
    // The black middle lets the belt show through, which leaves the gold as a ring.
    p.Rect(22.6, 50.6, 3.3, 2.8, black);
    // The sack hangs from the hand on the right.
    p.Line(15, 34, 10, 50, 6, Shade(color, -0.15));
    p.Line(33, 34, 38, 49, 6, Shade(color, -0.15));
    p.Ellipse(41.5, 63, 6.5, 8.5, Shade(0xFF9A7440, -0.4));
    p.Ellipse(41.5, 63, 5.5, 7.5, 0xFF9A7440);
    p.Polygon({ { 38.5, 55 }, { 44.5, 55 }, { 46, 51 }, { 37, 51 } }, 0xFF9A7440);
    p.Rect(38.5, 54, 6, 1.5, 0xFF6A4A2A);
    p.Ellipse(10, 51.5, 3.6, 2.4, kWhite);
    p.Ellipse(38.5, 51, 3.6, 2.4, kWhite);
    p.Ellipse(10, 55, 2.8, 2.8, black);
    p.Ellipse(39.5, 53.5, 2.8, 2.8, black);
    p.Polygon({ { 15, 21 }, { 33, 21 }, { 31, 38 }, { 24, 45 }, { 17, 38 } }, kWhite);
    p.Ellipse(24, 28, 9.5, 10, kWhite);
    p.Ellipse(24, 19.5, 6.5, 6.5, skin);
    p.Ellipse(21.6, 18.5, 0.9, 1.2, black);
    p.Ellipse(26.4, 18.5, 0.9, 1.2, black);
    p.Ellipse(20, 21, 1.5, 1, 0xFFF0A090);
    p.Ellipse(28, 21, 1.5, 1, 0xFFF0A090);
    p.Ellipse(21.3, 24, 3.3, 1.7, kWhite);
    p.Ellipse(26.7, 24, 3.3, 1.7, kWhite);
    p.Ellipse(24, 22, 1.5, 1.3, 0xFFE08070);
    // The hat bends to the right and ends near x 36, where the white bobble drawn last hides the
    // point. If the tip moves, the bobble has to move too.
    p.Rimmed(
        { { 17, 13 }, { 20, 5 }, { 26, 1.5 }, { 32, 3 }, { 37, 9 }, { 34.5, 10 }, { 30.5, 7 }, { 31, 13 } }, color);
    p.RoundRect(15.5, 11, 17, 5, 2.5, kWhite);
    p.Ellipse(36.5, 10, 3, 3, kWhite);
}

void Lift(const DesignPen& p, uint32_t color, int, bool)
{
    const uint32_t door = Shade(color, 0.25);
    p.Rect(2, 22, 58, 98, Shade(color, -0.4));
    p.Rect(3.5, 23.5, 55, 96.5, color);
    p.Rect(3.5, 23.5, 55, 1.5, Shade(color, 0.35));
    // This dark shaft lies behind both doors and shows through the one-unit gap between 30.5 and
    // 31.5, as well as round their outer edges.
    p.Rect(9, 29, 44, 91, Shade(color, -0.55));
    // Two doors closed, a dark gap between them.
    p.Rect(10, 30, 20.5, 90, door);
    p.Rect(31.5, 30, 20.5, 90, door);
    for (double x : { 14.0, 22.0, 36.0, 45.0 })
        p.Rect(x, 30, 1.2, 90, WithAlpha(0xFFFFFFFF, 0.3));
    p.Rect(28, 30, 2.5, 90, Shade(door, -0.15));
    p.Rect(31.5, 30, 2.5, 90, Shade(door, -0.15));
    p.Rect(8, 117, 46, 3, Shade(color, -0.25));
    // The floor indicator with its arrow, and the call button.
    p.RoundRect(16, 3, 30, 16, 3, Shade(color, -0.45));
    p.RoundRect(18, 5, 26, 12, 2, 0xFF1E2226);
    p.Polygon({ { 21, 14 }, { 25.5, 8 }, { 30, 14 } }, 0xFFFFB030);
    // The digit is drawn by the canvas itself, so its place and cell size are converted from
    // design units first.
    p.Frame().Number(p.X(34), p.Y(7.5), 1, p.Size(1.6), 0xFFFFB030);
    p.RoundRect(61.5, 60, 9, 20, 2, Shade(color, -0.45));
    p.RoundRect(62.5, 61, 7, 18, 1.5, door);
    p.Ellipse(66, 66, 2.6, 2.6, Shade(color, -0.5));
    p.Ellipse(66, 66, 1.8, 1.8, 0xFFFFB030);
    p.Ellipse(66, 74, 2.6, 2.6, Shade(color, -0.5));
    p.Ellipse(66, 74, 1.8, 1.8, 0xFFE8E8E8);
}

// Uses its own coordinates, 62 wide and 155 high, with 0, 0 at the top left of the door's opening.
// OpenDoor copies the result into place.
void Outside(const DesignPen& p)
{
    // Strips are 2.5 high but only 2 apart, so rounding to pixels leaves no seams between them.
    // The colour gets paler on the way down: red rises from 120 to 214 and green from 184 to 238.
    // Both stay below 256, so neither spills into the next channel.
    for (double y = 0; y < 100; y += 2) {
        const double t = y / 100;
        const uint32_t sky = 0xFF000000 | static_cast<uint32_t>(0x78 + t * 0x60) << 16
            | static_cast<uint32_t>(0xB8 + t * 0x38) << 8 | 0xF0;
        p.Rect(0, y, 62, 2.5, sky);
    }
    p.Ellipse(14, 20, 8, 4, kWhite);
    p.Ellipse(22, 18, 7, 5, kWhite);
    p.Ellipse(50, 40, 6, 3, WithAlpha(kWhite, 0.85));
    // The sky ends at y 100.5 and the grass starts at 102. The two hills together span the full
    // width there and close the gap.
    p.Ellipse(10, 104, 30, 12, 0xFF5A9A48);
    p.Ellipse(52, 102, 26, 10, 0xFF4C8C40);
    p.Rect(0, 102, 62, 53, 0xFF6AB04A);
    p.Ellipse(52, 92, 7, 9, 0xFF3A7A36);
    p.Rect(51, 98, 2, 8, 0xFF6A4A2A);
    p.Polygon({ { 27, 102 }, { 35, 102 }, { 56, 155 }, { 8, 155 } }, 0xFFE0C890);
    p.Polygon({ { 27, 102 }, { 28.5, 102 }, { 12, 155 }, { 8, 155 } }, 0xFFC8AE78);
}

// Works from the far side to the near one: the frame and its dark opening, the view outside, a
// shadow under the lintel, and then the open leaf, which overlaps the view and the left jamb.
void OpenDoor(const DesignPen& p, uint32_t color, int, bool)
{
    p.Rect(0, 14, 80, 164, color);
    p.Rect(0, 14, 80, 1.5, Shade(color, -0.4));
    p.Rect(0, 14, 1.5, 164, Shade(color, -0.4));
    p.Rect(78.5, 14, 1.5, 164, Shade(color, -0.4));
    p.Rect(5, 19, 70, 159, Shade(color, -0.2));
    p.Rect(7, 21, 66, 157, Shade(color, 0.1));
    p.Rect(9, 23, 62, 155, Shade(color, -0.45));
    // The bright outside, drawn on its own so nothing spills over the jambs.
    Canvas outside(static_cast<int>(std::lround(p.X(62))), static_cast<int>(std::lround(p.Y(155))));
    const DesignPen view = p.On(outside);
    Outside(view);
    // The offset is the corner of the dark opening drawn above, and the view has that opening's
    // size of 62 by 155. These numbers belong together.
    p.Frame().Draw(outside, static_cast<int>(std::lround(p.X(9))), static_cast<int>(std::lround(p.Y(23))));
    p.Rect(9, 23, 62, 3, WithAlpha(0xFF000000, 0.3));
    // The leaf swung into the room, its near edge taller than its hinge.
    const uint32_t leaf = Shade(color, -0.35);
    // The hinge side starts at y 23 and the near edge at 17, and that slope makes the leaf seem to
    // stand out into the room. The upper panel's top edge slants the same way.
    p.Polygon({ { 9, 23 }, { 27, 17 }, { 27, 178 }, { 9, 178 } }, leaf);
    p.Polygon({ { 12, 35 }, { 24, 31 }, { 24, 92 }, { 12, 92 } }, Shade(leaf, -0.2));
    p.Polygon({ { 12, 102 }, { 24, 102 }, { 24, 168 }, { 12, 168 } }, Shade(leaf, -0.2));
    p.Rect(27, 17, 3, 161, Shade(color, -0.55));
    p.Rect(26, 17, 1, 161, Shade(leaf, 0.2));
    p.Ellipse(23, 100, 2.5, 2.5, Shade(kGold, -0.3));
    p.Ellipse(22.6, 99.6, 1.8, 1.8, kGold);
}

// The top edge hung in shallow swags between hooks about every 100 pixels;
// the points of the swag at a fraction t of the way from hook to hook.
struct Swags {
    double width;
    // Room left at each end for what hangs on the end hooks.
    double margin;
    int spans;
    double sag;

    // Rounds to the nearest whole number of spans: a width of 320 gives 3. A width of 40 would
    // round to 0, so at least one span is kept, which also protects SpanWidth from dividing by
    // zero.
    Swags(double w, double end, double depth)
        : width(w)
        , margin(end)
        , spans(std::max(1, static_cast<int>(std::lround(w / 100))))
        , sag(depth)
    {
    }
    // Valid from 0 to spans inclusive, since there is one hook more than there are spans. The
    // first falls on the margin and the last on the width less the margin.
    double HookX(int i) const { return margin + SpanWidth() * i; }
    double SpanWidth() const { return (width - 2 * margin) / spans; }
    // The factor 4t(1 - t) is a parabola that is 0 at both hooks and 1 halfway. With a sag of 9
    // the wire hangs at y 3 by the hooks, 9.75 a quarter of the way along and 12 in the middle.
    Point At(int span, double t) const { return { HookX(span) + SpanWidth() * t, 3 + sag * 4 * t * (1 - t) }; }
};

void StringLights(const DesignPen& p, uint32_t color, int, bool upgraded)
{
    // Taking the canvas width as a design width works because this shape's row in kPieces has
    // width 0, for which DrawDecor gives the pen that same width.
    const Swags swags(p.Frame().Width(), 6, 9);
    const uint32_t bulbs[] = { color, 0xFFF2C230, 0xFF3DA35D, 0xFF3D8BE0 };
    // Counts on across the spans, so the four colours keep their sequence past a hook instead of
    // starting again.
    int bulb = 0;
    for (int s = 0; s < swags.spans; ++s) {
        // The curve is drawn as short straight lines, each starting where the one before ended.
        for (double t = 0; t < 1; t += 0.05) {
            const Point a = swags.At(s, t), b = swags.At(s, t + 0.05);
            p.Line(a.x, a.y, b.x, b.y, 1.2, 0xFF2A4A2A);
        }
        // Bulbs sit about 18 units apart, and at least two to a span. A span of 102.7 units gets
        // 6.
        const int count = std::max(2, static_cast<int>(std::lround(swags.SpanWidth() / 18)));
        for (int i = 0; i < count; ++i) {
            // The half step puts each bulb in the middle of its share of the span, so none lands
            // on a hook. With 6 bulbs they run from t 0.083 to 0.917.
            const Point at = swags.At(s, (i + 0.5) / count);
            const uint32_t tint = bulbs[bulb++ % 4];
            // The two halos go under the bulb, the wider and fainter one first, so the light seems
            // to fade outwards.
            if (upgraded) {
                p.Ellipse(at.x, at.y + 7, 7.5, 8, WithAlpha(Shade(tint, 0.3), 0.3));
                p.Ellipse(at.x, at.y + 7, 4.8, 5.5, WithAlpha(Shade(tint, 0.5), 0.5));
            }
            p.Rect(at.x - 1.5, at.y, 3, 3.5, 0xFF2A3A2A);
            p.Ellipse(at.x, at.y + 7, 2.8, 3.9, upgraded ? Shade(tint, 0.3) : Shade(tint, -0.2));
            p.Ellipse(at.x - 0.6, at.y + 7, 1.1, 1.8, WithAlpha(0xFFFFFFFF, upgraded ? 0.85 : 0.4));
        }
    }
    // Runs up to and including spans to reach the last hook. Hooks come after the wires so that
    // they cover the joints between spans.
    for (int i = 0; i <= swags.spans; ++i) {
        p.Ellipse(swags.HookX(i), 3, 2, 2, 0xFF404040);
        p.Ellipse(swags.HookX(i) - 0.5, 2.5, 0.8, 0.8, 0xFFB0B0B0);
    }
}

// The loops reach 8.5 units to each side of x, which is why Garland keeps a margin of 10 for the
// bows on its end hooks. The tails hang 11 units below y. The knot is drawn last to hide where the
// parts meet.
void Bow(const DesignPen& p, double x, double y, uint32_t color, uint32_t knot)
{
    p.Polygon({ { x - 1, y }, { x - 5, y + 11 }, { x - 2, y + 10 } }, Shade(color, -0.25));
    p.Polygon({ { x + 1, y }, { x + 5, y + 11 }, { x + 2, y + 10 } }, Shade(color, -0.25));
    for (double side : { -1.0, 1.0 }) {
        p.Ellipse(x + side * 4, y - 1, 4.5, 3.3, Shade(color, -0.45));
        p.Ellipse(x + side * 4, y - 1, 3.6, 2.5, color);
        p.Ellipse(x + side * 4.5, y - 1, 1.5, 1, Shade(color, -0.35));
    }
    p.Ellipse(x, y, 2.2, 2.2, knot);
}

void Flower(const DesignPen& p, double x, double y, uint32_t color)
{
    // Five petals stand 72 degrees apart on a circle of radius 1.8, the first one straight up.
    for (int i = 0; i < 5; ++i) {
        const double angle = 2 * kPi * i / 5;
        p.Ellipse(x + 1.8 * std::sin(angle), y - 1.8 * std::cos(angle), 1.5, 1.5, color);
    }
    // Yellow petals get an orange centre, as the usual yellow one would not show on them. The test
    // is for this exact colour, so it must match the yellow in Garland's list.
    p.Ellipse(x, y, 1.1, 1.1, color == 0xFFF2D14B ? 0xFFE07A20 : 0xFFF2D14B);
}

void Garland(const DesignPen& p, uint32_t color, int, bool upgraded)
{
    const Swags swags(p.Frame().Width(), 10, 11);
    // Runs on through all the spans. It feeds Noise, so restarting it would give each span the
    // same pattern of leaves.
    int leaf = 0;
    for (int s = 0; s < swags.spans; ++s) {
        for (double t = 0; t < 1; t += 0.04) {
            const Point a = swags.At(s, t), b = swags.At(s, t + 0.04);
            p.Line(a.x, a.y + 1, b.x, b.y + 1, 6, 0xFF1E5A28);
        }
        // Leaves point every which way along the swag, in a few greens.
        const int count = static_cast<int>(swags.SpanWidth() / 2);
        for (int i = 0; i < count; ++i, ++leaf) {
            const Point at = swags.At(s, (i + 0.5) / count);
            const double angle = 2 * kPi * Noise(leaf, 1);
            // Scatters the leaves up to 3 units above or below the stem. The second salt keeps
            // this offset independent of the angle.
            const double y = at.y + 1 + (Noise(leaf, 2) - 0.5) * 6;
            const double dx = 3.5 * std::sin(angle), dy = 3.5 * std::cos(angle);
            // A kite of four corners: the base, the tip 3.5 units away, and two corners halfway
            // along, pushed out at right angles to the leaf by 0.35 of its length.
            p.Polygon({ { at.x, y }, { at.x + dx * 0.5 - dy * 0.35, y + dy * 0.5 + dx * 0.35 }, { at.x + dx, y + dy },
                          { at.x + dx * 0.5 + dy * 0.35, y + dy * 0.5 - dx * 0.35 } },
                kLeaves[leaf % 4]);
        }
        if (upgraded) {
            const uint32_t flowers[] = { 0xFFF08CB0, kWhite, 0xFFF2D14B };
            const int blooms = std::max(2, static_cast<int>(swags.SpanWidth() / 14));
            for (int i = 0; i < blooms; ++i) {
                // Spreads the flowers evenly and clear of the bows: with 7 blooms, t goes from 0.6
                // / 7.2, about 0.083, to 6.6 / 7.2, about 0.917.
                const Point at = swags.At(s, (i + 0.6) / (blooms + 0.2));
                // Flowers alternate between a low and a high place. Adding the span's number to
                // the colour index starts each span with a different colour from the one before.
                Flower(p, at.x, at.y + (i % 2 ? 2.5 : -0.5), flowers[(s + i) % 3]);
            }
        }
    }
    for (int i = 0; i <= swags.spans; ++i)
        Bow(p, swags.HookX(i), 4, upgraded ? Shade(color, 0.15) : color, upgraded ? kGold : Shade(color, -0.2));
}

// Placed by its bottom edge, so a caller passes the height of the shelf it stands on. The lid adds
// 2 units above h. The contents fill the lower 0.7 of the glass, less a thin base.
void Jar(const DesignPen& p, double x, double bottom, double w, double h, uint32_t contents)
{
    p.RoundRect(x, bottom - h, w, h, 1.5, 0xFFC8D8DC);
    p.RoundRect(x + 0.8, bottom - h * 0.7, w - 1.6, h * 0.7 - 0.8, 1, contents);
    p.Rect(x + 1.2, bottom - h + 1, 1, h - 2, WithAlpha(0xFFFFFFFF, 0.5));
    p.RoundRect(x - 0.5, bottom - h - 2, w + 1, 2.5, 0.8, 0xFFC04030);
}

// Placed by its bottom edge, as Jar is. The handles stick out 1.5 units beyond x and x + w, and
// the knob rises above h, so neighbours need that much room.
void Pot(const DesignPen& p, double x, double bottom, double w, double h, uint32_t color)
{
    p.RoundRect(x - 1.5, bottom - h + 2, 3, 2, 1, Shade(color, -0.4));
    p.RoundRect(x + w - 1.5, bottom - h + 2, 3, 2, 1, Shade(color, -0.4));
    p.RoundRect(x, bottom - h, w, h, 2, Shade(color, -0.4));
    p.RoundRect(x + 0.8, bottom - h + 0.8, w - 1.6, h - 1.6, 1.5, color);
    p.Rect(x + 2, bottom - h + 1.5, 1.2, h - 3, WithAlpha(0xFFFFFFFF, 0.35));
    p.Ellipse(x + w / 2, bottom - h, w / 2, 1.5, Shade(color, -0.2));
    p.Ellipse(x + w / 2, bottom - h - 1.5, 1.5, 1.2, Shade(color, -0.45));
}

void KitchenShelf(const DesignPen& p, uint32_t color, int, bool)
{
    p.Rect(2, 16, 62, 48, Shade(color, -0.45));
    p.Rect(6, 19, 54, 41, Shade(color, -0.6));
    p.Rect(2, 16, 4, 48, Shade(color, -0.15));
    p.Rect(60, 16, 4, 48, Shade(color, -0.15));
    // The boards at y 39 and 59 are the heights given as the bottom of the jars and pots below.
    // Moving a board means changing those calls as well.
    p.Rect(6, 39, 54, 3, color);
    p.Rect(6, 39, 54, 1, Shade(color, 0.2));
    p.Rect(2, 59, 62, 5, Shade(color, -0.25));
    p.Rect(2, 59, 62, 1, Shade(color, 0.1));
    p.Rect(1, 11, 64, 5, Shade(color, 0.2));
    p.Rect(1, 15, 64, 1.5, Shade(color, -0.5));
    Jar(p, 6, 12, 7, 8, 0xFFE8E0C8);
    DrawIcon(p.Frame(), "teapot", p.X(38), p.Y(0), p.X(17), p.Y(13), 0);
    Jar(p, 8, 39, 7, 11, 0xFFC0303A);
    Jar(p, 17, 39, 7, 9, 0xFFE8A33D);
    Pot(p, 28, 39, 15, 11, 0xFFC87533);
    Jar(p, 47, 39, 8, 12, 0xFF6A9A3A);
    // This bowl ends at 48 + 11, on the lower board. The second bowl is drawn after it and a
    // little higher, so it looks stacked on top.
    DrawIcon(p.Frame(), "bowl", p.X(7), p.Y(48), p.X(18), p.Y(11), 0xFFE8E0D0);
    DrawIcon(p.Frame(), "bowl", p.X(9), p.Y(44), p.X(14), p.Y(9), 0xFF5A9AD0);
    Pot(p, 28, 59, 17, 12, 0xFF8A8E98);
    Jar(p, 49, 59, 8, 9, 0xFF8A5A32);
    // A pan hung by its handle on the cabinet's side.
    p.Rect(64, 20, 6, 2, kIron);
    p.Arc(70, 22, 0.8, 2, kPi / 2, kPi * 1.5, kIron);
    p.Line(70.5, 24, 70.5, 38, 3, 0xFF3A2A20);
    p.Ellipse(70.5, 26, 0.8, 0.8, Shade(color, -0.6));
    p.Ellipse(70.5, 47.5, 8.5, 9.5, 0xFF1E1E22);
    p.Ellipse(70.5, 47.5, 7, 8, 0xFF4A4A52);
    p.Ellipse(68, 45, 2.5, 3.5, WithAlpha(0xFFFFFFFF, 0.2));
}

// One skate hanging blade down, its toe towards `dir` (1 right, -1 left).
void Skate(const DesignPen& p, double x, double y, double dir, uint32_t color)
{
    // Turns boot coordinates into design ones: u grows towards the toe and v downwards. A `dir` of
    // -1 mirrors the shape, so one set of numbers serves both skates.
    const auto at = [&](double u, double v) { return Point { x + dir * u, y + v }; };
    p.Rimmed({ at(-9, 0), at(1, 0), at(2, 14), at(8, 16), at(11, 19), at(11, 23), at(-9, 23) }, color);
    for (double v = 3; v < 15; v += 3.5)
        p.Line(at(-5, v).x, at(-5, v).y, at(0, v + 1).x, at(0, v + 1).y, 0.8, Shade(color, -0.45));
    // A rectangle starts at its left edge, which is the heel side for one direction and the front
    // for the other. At x 31 facing right the smaller value is 22, from the heel side; at x 17
    // facing left it is 16, from the front.
    p.Rect(std::min(at(-9, 0).x, at(1, 0).x) - 0.5, y - 1, 11, 2.5, Shade(color, -0.5));
    p.Rect(std::min(at(-9, 23).x, at(11, 23).x), y + 23, 20, 1.5, Shade(color, -0.55));
    for (double u : { -6.0, 7.0 })
        p.Rect(at(u, 24).x - 1, y + 24, 2, 3, 0xFF8A8E98);
    const Point tip = at(12, 27);
    p.Line(at(-10, 27.5).x, y + 27.5, tip.x, tip.y, 1.8, 0xFFC8CCD4);
    // Angles are not mirrored by `at`, so each direction has its own quarter turn for the curl at
    // the blade's tip.
    p.Arc(tip.x, tip.y - 2, 1, 2.6, dir > 0 ? kPi / 2 : kPi, dir > 0 ? kPi : kPi * 1.5, 0xFFC8CCD4);
}

void Skates(const DesignPen& p, uint32_t color, int, bool)
{
    p.RoundRect(21, 0, 6, 3, 1, 0xFF5A4030);
    p.Arc(24, 5, 1, 2.4, kPi / 2, kPi * 1.6, kIron);
    for (double x : { 13.0, 33.0 }) {
        // The laces end at the heights where the two boots begin, 34 and 30, as passed to Skate
        // below. The two places have to agree.
        const double top = x < 24 ? 34 : 30;
        p.Line(23.5, 7, x, top, 1.8, 0xFF6A6A6A);
        p.Line(23.5, 7, x, top, 0.8, kWhite);
    }
    Skate(p, 17, 34, -1, color);
    // The boots overlap in the middle, so the one drawn last, on the right, lies in front.
    Skate(p, 31, 30, 1, color);
}

void CoatRack(const DesignPen& p, uint32_t color, int, bool)
{
    const uint32_t dark = Shade(color, -0.4);
    p.Line(16, 56, 5, 63, 2.5, dark);
    p.Line(16, 56, 27, 63, 2.5, dark);
    p.Line(16, 56, 16, 62, 2.5, Shade(dark, -0.2));
    p.Rect(14.5, 8, 3, 50, color);
    p.Rect(15, 8, 1, 50, Shade(color, 0.3));
    p.Ellipse(16, 56, 3, 2, color);
    for (double side : { -1.0, 1.0 }) {
        p.Line(16, 13, 16 + side * 8, 9, 1.8, dark);
        p.Ellipse(16 + side * 8, 9, 1.4, 1.4, dark);
    }
    // A coat on the left hook, a striped scarf on the right.
    const uint32_t coat = 0xFF4A6A9A;
    p.Rimmed({ { 5, 11 }, { 11, 10 }, { 15, 16 }, { 16, 43 }, { 2, 44 }, { 3, 16 } }, coat);
    p.Polygon({ { 6, 11 }, { 10, 11 }, { 10, 20 } }, Shade(coat, -0.3));
    p.Rect(9.5, 20, 0.8, 24, Shade(coat, -0.35));
    for (double y : { 24.0, 30.0, 36.0 })
        p.Ellipse(11.5, y, 0.9, 0.9, 0xFFE0C070);
    const uint32_t scarf = 0xFFD94C3D;
    p.Line(24, 10, 23, 36, 4, scarf);
    p.Line(25.5, 10, 28, 32, 4, Shade(scarf, -0.15));
    for (double y = 15; y < 34; y += 5) {
        p.Rect(21, y, 4, 1.5, kWhite);
        // This strand slants, so its stripes move right by 0.1 for each unit down: they start at x
        // 26 for y 15 and at 27.5 for y 30.
        p.Rect(25.5 + (y - 10) * 0.1, y - 2, 4, 1.5, kWhite);
    }
    for (double x = 21.5; x < 25; x += 1.3)
        p.Line(x, 37.5, x, 40, 0.6, scarf);
    const uint32_t hat = 0xFF4A4038;
    // The hat comes last and covers the top of the pole, which starts at y 8.
    p.RoundRect(10, 1, 12, 7.5, 3, hat);
    p.Rect(10, 5.5, 12, 1.8, 0xFF8A2A2A);
    p.Ellipse(16, 8, 9, 1.8, Shade(hat, -0.3));
    p.Ellipse(16, 7.5, 8.5, 1.3, hat);
}

// A quad seen at a slant: the back edge narrower than the front.
struct Slant {
    Point backLeft, backRight, frontLeft, frontRight;
    // Here u goes from left to right and v from the back edge to the front, both from 0 to 1. It
    // finds the left and right sides at v, then the point between them. The height comes from the
    // left corners alone, so the back and front edges must be level. For the plain mat, 0.5, 0.5
    // gives 40, 12.5.
    Point At(double u, double v) const
    {
        const double left = backLeft.x + (frontLeft.x - backLeft.x) * v;
        const double right = backRight.x + (frontRight.x - backRight.x) * v;
        return { left + (right - left) * u, backLeft.y + (frontLeft.y - backLeft.y) * v };
    }
    void Fill(const DesignPen& p, double u0, double v0, double u1, double v1, uint32_t color) const
    {
        // The corners go round the outline in order; swapping two would make the polygon cross
        // itself.
        const Point a = At(u0, v0), b = At(u1, v0), c = At(u1, v1), d = At(u0, v1);
        p.Polygon({ a, b, c, d }, color);
    }
};

void Doormat(const DesignPen& p, uint32_t color, int, bool upgraded)
{
    // The finer mat is 5 units narrower at each end, which leaves room for a fringe that reaches
    // 4.5 units out.
    const double inset = upgraded ? 5 : 0;
    const Slant mat { { 7 + inset, 3 }, { 73 - inset, 3 }, { 1 + inset, 22 }, { 79 - inset, 22 } };
    const Slant edge { { 1 + inset, 22 }, { 79 - inset, 22 }, { 1 + inset, 23.5 }, { 79 - inset, 23.5 } };
    edge.Fill(p, 0, 0, 1, 1, Shade(color, -0.6));
    mat.Fill(p, 0, 0, 1, 1, Shade(color, -0.4));
    if (!upgraded) {
        mat.Fill(p, 0.06, 0.16, 0.94, 0.84, color);
        // Bristles: short strokes a shade lighter or darker.
        for (int i = 0; i < 420; ++i) {
            // The ranges keep the strokes' starting points just inside the coloured field filled
            // above. Separate salts for u and v stop the points from lining up along a diagonal.
            const Point at = mat.At(0.07 + 0.86 * Noise(i, 3), 0.18 + 0.64 * Noise(i, 4));
            p.Rect(at.x, at.y, 1, 1.5, Shade(color, i % 2 ? 0.18 : -0.22));
        }
        return;
    }
    const uint32_t cream = 0xFFF0E2C0;
    for (double v = 0.04; v < 1; v += 0.09) {
        for (double u : { 0.0, 1.0 }) {
            const Point from = mat.At(u, v);
            p.Line(from.x, from.y, from.x + (u > 0 ? 4.5 : -4.5), from.y + 0.5, 1, cream);
        }
    }
    // Fills the mat a second time so that the inner ends of the fringe disappear under its edge.
    mat.Fill(p, 0, 0, 1, 1, Shade(color, -0.4));
    mat.Fill(p, 0.05, 0.14, 0.95, 0.86, cream);
    mat.Fill(p, 0.07, 0.2, 0.93, 0.8, color);
    // A row of small diamonds round the border, and one large in the middle.
    for (double u = 0.1; u < 0.92; u += 0.08) {
        for (double v : { 0.07, 0.93 }) {
            const Point c = mat.At(u, v);
            p.Polygon({ { c.x - 1.6, c.y }, { c.x, c.y - 1 }, { c.x + 1.6, c.y }, { c.x, c.y + 1 } }, kGold);
        }
    }
    const Point centre = mat.At(0.5, 0.5);
    p.Polygon({ { centre.x - 16, centre.y }, { centre.x, centre.y - 5.5 }, { centre.x + 16, centre.y },
                  { centre.x, centre.y + 5.5 } },
        cream);
    p.Polygon({ { centre.x - 11, centre.y }, { centre.x, centre.y - 3.5 }, { centre.x + 11, centre.y },
                  { centre.x, centre.y + 3.5 } },
        Shade(color, -0.35));
    p.Ellipse(centre.x, centre.y, 2.5, 1.2, kGold);
}

// A row of the shape table: what a list line calls the shape, the colour used when the line gives
// none, and the function that paints it.
struct Piece {
    const char* name;
    uint32_t color;
    // The size the shape is designed in; 0 for a width that stretches (the
    // shape repeats along it).
    double width, height;
    void (*draw)(const DesignPen&, uint32_t color, int frame, bool upgraded);
};

// The option's choices and the lookup in DrawDecor both come from this table, so a new row is
// enough to offer a new shape. The drawing functions count on the sizes given here; changing one
// without redrawing the shape would move it within its frame.
const Piece kPieces[] = {
    { "lantern", 0xFF3A3A42, 24, 40, Lantern },
    { "birdhouse", 0xFFB0503A, 40, 56, Birdhouse },
    { "bakerystand", 0xFFD94C3D, 80, 64, BakeryStand },
    { "woodstove", 0xFF3E3E46, 48, 64, WoodStove },
    { "skis", 0xFFD94C3D, 48, 64, Skis },
    { "suitcases", 0xFF8A5A32, 48, 64, Suitcases },
    { "podium", 0xFFB03A48, 112, 48, Podium },
    { "santa", 0xFFC8282E, 48, 80, Santa },
    { "lift", 0xFFA8B0B8, 72, 120, Lift },
    { "opendoor", 0xFF9A6A3A, 80, 178, OpenDoor },
    { "stringlights", 0xFFE0403A, 0, 32, StringLights },
    { "garland", 0xFFC8282E, 0, 32, Garland },
    { "kitchenshelf", 0xFFB07A3C, 80, 64, KitchenShelf },
    { "skates", 0xFFF0EEE8, 48, 64, Skates },
    { "coatrack", 0xFF8A5A3B, 32, 64, CoatRack },
    { "doormat", 0xFFA07840, 80, 24, Doormat },
};

const char* PieceNames()
{
    // OptionRule keeps a bare pointer, so the joined text has to outlive this call. It reads
    // "lantern|birdhouse|..." in the table's order.
    static const std::string names = ChoicesOf(kPieces);
    return names.c_str();
}

void DrawDecor(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const Piece* piece = RowNamed(kPieces, entry.Text("shape"));
    // A name without a row leaves the frame as it was.
    if (!piece)
        return;
    // A stretching shape gets the frame's own width as its design width, so a wider picture holds
    // more swags instead of broader ones. The height is the row's in either case.
    const DesignPen pen(frame, piece->width > 0 ? piece->width : frame.Width(), piece->height);
    piece->draw(pen, ColorOr(entry, piece->color), info.index, entry.Flag("upgraded"));
}

} // namespace

std::vector<Style> DecorStyles()
{
    // The empty default of "color" matters: ColorOr takes the shape's own colour only when the
    // text is empty, so a default here would paint every shape alike.
    return FromFile(
        {
            { "decor",
                "a room's bought decorations (shape=...); upgraded=yes gives the finer look of a lantern, birdhouse, "
                "string of lights, garland or doormat; a lantern's flame flickers over 4 frames",
                { { "shape", OptionType::Choice, "lantern", PieceNames() },
                    { "color", OptionType::Color, "", "the main colour (default: the shape's own)" },
                    { "upgraded", OptionType::Flag, "no", "the finer look of the restaurant's upgrade" } },
                DrawDecor },
        },
        __FILE__);
}

} // namespace SamplePictures
