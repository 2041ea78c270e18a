// Furniture and appliances, seen from the front and a little above: the top
// face lighter than the front, so shapes read as solid things.
#include "tools/sample_images/DesignPen.h"
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace SamplePictures {
namespace {

// The size in pixels of the canvas a piece is drawn on, which DrawFurniture takes from the frame.
// The origin is the top left corner, so the drawing functions place shapes as fractions of w and
// h, and a piece stretches with its picture.
struct Area {
    double w, h;
};

// A block: a top face of the given depth over a front face.
void Block(Canvas& c, double x, double y, double w, double h, double depth, uint32_t color)
{
    // The depth is part of h, not added to it, so the front gets only h - depth. Counter on a
    // canvas 100 high passes y 8, h 92 and depth 22: the top face runs from 8 to 30 and the front
    // from 30 to 100.
    c.FillRect(x, y + depth, w, h - depth, Shade(color, -0.22));
    c.FillRect(x, y, w, depth, Shade(color, 0.12));
    // Both edge lines are one canvas pixel thick and lie inside the faces, so they must be drawn
    // after them and never enlarge the block.
    c.FillRect(x, y + depth - 1, w, 1, Shade(color, -0.45));
    c.FillRect(x, y + h - 1, w, 1, Shade(color, -0.5));
}

void Table(Canvas& c, Area a, uint32_t color)
{
    const uint32_t leg = Shade(color, -0.45);
    // The legs come first because the table top has to hide their upper ends: they start at 0.45
    // of the height, while the rim's ellipse still reaches down to about 0.5 there.
    c.FillRect(a.w * 0.16, a.h * 0.45, a.w * 0.06, a.h * 0.52, leg);
    c.FillRect(a.w * 0.78, a.h * 0.45, a.w * 0.06, a.h * 0.52, leg);
    c.FillEllipse(a.w / 2, a.h * 0.32, a.w * 0.48, a.h * 0.24, Shade(color, -0.3));
    c.FillEllipse(a.w / 2, a.h * 0.29, a.w * 0.48, a.h * 0.22, color);
    c.FillEllipse(a.w / 2, a.h * 0.29, a.w * 0.34, a.h * 0.14, WithAlpha(0xFFFFFFFF, 0.25));
}

void Chair(Canvas& c, Area a, uint32_t color)
{
    const uint32_t dark = Shade(color, -0.4);
    c.FillRect(a.w * 0.2, a.h * 0.55, a.w * 0.08, a.h * 0.43, dark);
    c.FillRect(a.w * 0.72, a.h * 0.55, a.w * 0.08, a.h * 0.43, dark);
    c.FillRoundRect(a.w * 0.2, a.h * 0.04, a.w * 0.6, a.h * 0.46, a.w * 0.1, dark);
    c.FillRoundRect(a.w * 0.25, a.h * 0.08, a.w * 0.5, a.h * 0.36, a.w * 0.08, color);
    // The seat is drawn last. It starts at 0.46 of the height, over the foot of the backrest,
    // which ends at 0.5, and over the tops of the legs, which start at 0.55.
    Block(c, a.w * 0.12, a.h * 0.46, a.w * 0.76, a.h * 0.16, a.h * 0.08, color);
}

void Stool(Canvas& c, Area a, uint32_t color)
{
    const uint32_t dark = Shade(color, -0.45);
    c.Line(a.w * 0.3, a.h * 0.3, a.w * 0.2, a.h * 0.96, a.w * 0.07, dark);
    c.Line(a.w * 0.7, a.h * 0.3, a.w * 0.8, a.h * 0.96, a.w * 0.07, dark);
    c.FillRect(a.w * 0.25, a.h * 0.65, a.w * 0.5, a.h * 0.04, dark);
    c.FillEllipse(a.w / 2, a.h * 0.28, a.w * 0.4, a.h * 0.14, Shade(color, -0.3));
    c.FillEllipse(a.w / 2, a.h * 0.25, a.w * 0.4, a.h * 0.12, color);
}

void Counter(Canvas& c, Area a, uint32_t color)
{
    Block(c, 0, a.h * 0.08, a.w, a.h * 0.92, a.h * 0.22, color);
    // A pale slab laid over the back edge of the block's top face, in a fixed colour whatever the
    // counter's own.
    c.FillRect(0, a.h * 0.06, a.w, a.h * 0.06, 0xFFE8E0D0);
    // Panels are about 0.6 of the height wide, but no narrower than 24 pixels before rounding. A
    // counter of 128 x 64 gives 128 / 38.4 = 3.33, so three panels of about 42.7 pixels. The outer
    // max keeps the count at one when the counter is narrower than that, since the loop below
    // divides by it.
    const int panels = std::max(1, static_cast<int>(a.w / std::max(24.0, a.h * 0.6)));
    for (int i = 0; i < panels; ++i) {
        // Multiplying by the double a.w first keeps the division in floating point; i / panels
        // alone would be an integer division and give 0 for every panel.
        const double x = a.w * i / panels;
        // The gaps are fixed pixels, not fractions: 4 on each side of the dark panel and 2 more
        // for the lighter one inside it, so the frame keeps its width on wide and narrow counters.
        c.FillRect(x + 4, a.h * 0.4, a.w / panels - 8, a.h * 0.5, Shade(color, -0.3));
        c.FillRect(x + 6, a.h * 0.42, a.w / panels - 12, a.h * 0.46, Shade(color, -0.15));
    }
}

// A generic machine: a box with a dark panel, knobs and a light that is on
// in every frame but the first.
void Appliance(Canvas& c, Area a, uint32_t color, int frame)
{
    Block(c, a.w * 0.04, a.h * 0.04, a.w * 0.92, a.h * 0.94, a.h * 0.12, color);
    c.FillRoundRect(a.w * 0.14, a.h * 0.24, a.w * 0.72, a.h * 0.36, 3, 0xFF303840);
    c.FillRoundRect(a.w * 0.18, a.h * 0.28, a.w * 0.64, a.h * 0.28, 2, 0xFF506070);
    // Both radii are taken from the width, so the knobs stay round when the picture is not square.
    // The light below does the same.
    for (int i = 0; i < 3; ++i)
        c.FillEllipse(a.w * (0.3 + i * 0.2), a.h * 0.74, a.w * 0.05, a.w * 0.05, 0xFF404040);
    c.FillEllipse(a.w * 0.84, a.h * 0.17, a.w * 0.04, a.w * 0.04, frame > 0 ? 0xFF40E040 : 0xFF305030);
}

void Stove(Canvas& c, Area a, uint32_t color, int frame)
{
    Block(c, a.w * 0.04, a.h * 0.2, a.w * 0.92, a.h * 0.78, a.h * 0.26, color);
    for (int i = 0; i < 2; ++i) {
        const double x = a.w * (0.3 + i * 0.4);
        c.FillEllipse(x, a.h * 0.33, a.w * 0.14, a.h * 0.07, 0xFF303030);
        // The glow is smaller than the plate, leaving a dark ring around it. The two plates take
        // opposite colours and swap with each frame: in frame 1 the left one is 0xFFE05020 and the
        // right one 0xFFF08030, in frame 2 the other way round.
        if (frame > 0)
            c.FillEllipse(x, a.h * 0.33, a.w * 0.1, a.h * 0.05, (frame + i) % 2 ? 0xFFE05020 : 0xFFF08030);
    }
    c.FillRoundRect(a.w * 0.14, a.h * 0.56, a.w * 0.72, a.h * 0.3, 3, 0xFF303030);
    c.FillRect(a.w * 0.3, a.h * 0.6, a.w * 0.4, a.h * 0.03, 0xFFB0B0B0);
    if (frame > 0) {
        for (int i = 0; i < 3; ++i) {
            // Each puff steps through three heights, 0.18, 0.13 and 0.08 of the picture, then
            // starts again at the lowest. In frame 1 the puffs stand at 0.13, 0.08 and 0.18 from
            // left to right. With the plates repeating every two frames and the steam every three,
            // the whole picture repeats every six frames after the first.
            const double y = a.h * (0.18 - 0.05 * ((frame + i) % 3));
            c.FillEllipse(a.w * (0.3 + i * 0.2), y, a.w * 0.06, a.h * 0.04, 0x80F0F0F0);
        }
    }
}

// A worktop where food is made ready: a wooden block with a chopping board
// and a knife on its top.
void Worktop(Canvas& c, Area a, uint32_t color, int)
{
    // The deep top face, 0.34 of the height, runs from 0.06 to 0.4 and so leaves room for the
    // whole board, which ends at 0.37. The cupboard doors start below it at 0.5.
    Block(c, a.w * 0.02, a.h * 0.06, a.w * 0.96, a.h * 0.92, a.h * 0.34, color);
    for (int i = 0; i < 2; ++i) {
        const double x = a.w * (0.06 + i * 0.47);
        c.FillRect(x, a.h * 0.5, a.w * 0.41, a.h * 0.38, Shade(color, -0.32));
        c.FillRect(x + 2, a.h * 0.52, a.w * 0.41 - 4, a.h * 0.38 - 4, Shade(color, -0.18));
        c.FillRoundRect(x + a.w * 0.16, a.h * 0.6, a.w * 0.09, a.h * 0.05, 1, 0xFFC8C8C8);
    }
    const uint32_t board = 0xFFE8C488;
    // The darker shape lies lower than the board drawn over it and sticks out by 0.05 of the
    // height below, which reads as the board's thickness.
    c.FillRoundRect(a.w * 0.1, a.h * 0.11, a.w * 0.56, a.h * 0.26, 4, Shade(board, -0.3));
    c.FillRoundRect(a.w * 0.1, a.h * 0.09, a.w * 0.56, a.h * 0.23, 4, board);
    c.FillRect(a.w * 0.14, a.h * 0.16, a.w * 0.46, 1, Shade(board, -0.12));
    c.FillRect(a.w * 0.16, a.h * 0.24, a.w * 0.42, 1, Shade(board, -0.12));
    // The blade and the thicker handle share the point (0.76, 0.22), so moving one end means
    // moving the other line with it.
    c.Line(a.w * 0.76, a.h * 0.22, a.w * 0.93, a.h * 0.15, a.h * 0.06, 0xFFD0D0D8);
    c.Line(a.w * 0.69, a.h * 0.25, a.w * 0.76, a.h * 0.22, a.h * 0.08, 0xFF3A2A1A);
}

// A griddle: a black hot plate, warm in its middle, over a block with knobs.
void Griddle(Canvas& c, Area a, uint32_t color, int)
{
    Block(c, a.w * 0.04, a.h * 0.16, a.w * 0.92, a.h * 0.82, a.h * 0.3, color);
    c.FillRoundRect(a.w * 0.08, a.h * 0.14, a.w * 0.84, a.h * 0.3, 3, 0xFF1E1E1E);
    c.FillRoundRect(a.w * 0.12, a.h * 0.18, a.w * 0.76, a.h * 0.22, 2, 0xFF3A3A3A);
    // The glow is translucent, so the plate still shows through it; it must come after the plate's
    // two opaque layers.
    c.FillEllipse(a.w * 0.5, a.h * 0.29, a.w * 0.26, a.h * 0.07, WithAlpha(0xFFE06020, 0.35));
    for (int i = 0; i < 4; ++i)
        c.FillEllipse(a.w * (0.2 + i * 0.2), a.h * 0.72, a.w * 0.035, a.w * 0.035, 0xFF303030);
}

void Fridge(Canvas& c, Area a, uint32_t color, int)
{
    Block(c, a.w * 0.08, a.h * 0.02, a.w * 0.84, a.h * 0.96, a.h * 0.06, color);
    // This line parts the two doors: the upper handle ends above it at 0.32 of the height and the
    // lower one starts under it at 0.46.
    c.FillRect(a.w * 0.08, a.h * 0.38, a.w * 0.84, 1.5, Shade(color, -0.5));
    c.FillRoundRect(a.w * 0.76, a.h * 0.16, a.w * 0.05, a.h * 0.16, 2, 0xFF909090);
    c.FillRoundRect(a.w * 0.76, a.h * 0.46, a.w * 0.05, a.h * 0.22, 2, 0xFF909090);
}

void CoffeeMachine(Canvas& c, Area a, uint32_t color, int frame)
{
    Block(c, a.w * 0.1, a.h * 0.04, a.w * 0.8, a.h * 0.94, a.h * 0.08, color);
    c.FillRect(a.w * 0.22, a.h * 0.5, a.w * 0.56, a.h * 0.36, 0xFF303030);
    c.FillRect(a.w * 0.42, a.h * 0.5, a.w * 0.16, a.h * 0.08, 0xFF909090);
    DrawIcon(c, "cup", a.w * 0.34, a.h * 0.64, a.w * 0.32, a.h * 0.22, 0);
    // The stream runs from the spout's lower end at 0.58 of the height to 0.66, a little past the
    // top of the cup's box at 0.64, so no gap shows between them. It is drawn after the cup for
    // that reason.
    if (frame > 0)
        c.FillRect(a.w * 0.49, a.h * 0.58, a.w * 0.02, a.h * 0.08, 0xFF6B3E1E);
    c.FillEllipse(a.w * 0.78, a.h * 0.22, a.w * 0.05, a.w * 0.05, frame > 0 ? 0xFF40E040 : 0xFF305030);
}

// The café's coffee machine, and beside it a cake under a glass dome on a
// small cupboard.
void CoffeeAndCake(Canvas& c, Area a, uint32_t color, int frame)
{
    // CoffeeMachine places everything as fractions of its area from the origin, so it is drawn on
    // a narrower canvas of its own and then copied to the left side. The casts cut fractions off:
    // a width of 64 gives 40.96 and so a canvas 40 wide.
    Canvas machine(static_cast<int>(a.w * 0.64), static_cast<int>(a.h));
    // The area takes the small canvas's real, cut-off width. Multiplying by 1.0 makes it a double,
    // as braces allow no narrowing from an integer variable.
    CoffeeMachine(machine, { machine.Width() * 1.0, a.h }, color, frame);
    c.Draw(machine, 0, 0);
    // The pen's own shapes take design units on a 64 x 80 grid. Block and DrawIcon take canvas
    // pixels, so their positions and sizes go through X and Y first. The other functions with a
    // pen follow the same rule.
    const DesignPen p(c, 64, 80);
    Block(c, p.X(40), p.Y(50), p.X(23), p.Y(29), p.Y(5), Shade(color, 0.15));
    p.Ellipse(51.5, 67, 1.4, 1.4, 0xFFD8B040);
    p.Ellipse(51.5, 49, 10, 2, 0xFFE8E8E8);
    DrawIcon(c, "cake", p.X(43), p.Y(34), p.X(17), p.Y(15), 0xFFE8A3C0);
    // The dome is half an ellipse around (51.5, 48), drawn after the cake so that it lies in front
    // of it. The knob at y 37 sits at its top, 48 - 10 = 38.
    p.Arc(51.5, 48, 9, 10, 1.5 * kPi, 2.5 * kPi, 0xC0D8E4EA);
    p.Ellipse(51.5, 37, 1.6, 1.4, 0xFFB0B8C0);
    p.Line(46, 44, 47.5, 40, 1.2, 0xB0FFFFFF);
}

// The other kitchens' drinks machines, each drawn as what it pours, laid
// out in the pixels of their size in the game, 64 x 80.

// A steaming copper pot of cocoa on a cabinet, with a bowl of punch and its
// ladle beside it.
void CocoaPot(Canvas& c, Area, uint32_t color, int)
{
    // The Area parameter has no name because the pen gets its scale from the canvas and the grid
    // size alone.
    const DesignPen p(c, 64, 80);
    Block(c, p.X(2), p.Y(46), p.X(60), p.Y(33), p.Y(7), color);
    p.Rect(8, 58, 22, 17, Shade(color, -0.4));
    p.Rect(34, 58, 22, 17, Shade(color, -0.4));
    p.Ellipse(27, 66, 1.5, 1.5, 0xFFD8B040);
    p.Ellipse(37, 66, 1.5, 1.5, 0xFFD8B040);
    const uint32_t copper = 0xFFC07838;
    const uint32_t dark = Shade(copper, -0.45);
    // The handles go under the pot: they span 2 to 8 and 36 to 42, and the pot, from 6 to 38,
    // covers their inner ends.
    p.Rect(2, 27, 6, 3, dark);
    p.Rect(36, 27, 6, 3, dark);
    p.RoundRect(6, 20, 32, 29, 6, Shade(copper, -0.2));
    p.RoundRect(8, 20, 26, 27, 5, copper);
    p.Rect(11, 24, 3, 18, Shade(copper, 0.3));
    p.Rect(5, 18, 34, 4, Shade(copper, 0.15));
    p.Ellipse(22, 17, 15, 3.5, Shade(copper, -0.1));
    p.Ellipse(22, 13, 3, 2.5, dark);
    // Three slanted wisps 7 units apart. The term with i % 2 lifts only the middle one by 3, so it
    // runs from y 7 to 1 and the outer ones from 10 to 4.
    for (int i = 0; i < 3; ++i)
        p.Line(15 + 7 * i, 10 - (i % 2) * 3, 17 + 7 * i, 4 - (i % 2) * 3, 2.2, 0xA0FFFFFF);
    std::vector<Point> bowl;
    // Thirteen points trace the lower half of an ellipse, as y grows downwards and the sine is not
    // negative from 0 to pi. They run from the right rim (62, 37) through the bottom (51, 46) to
    // the left rim (40, 37).
    for (int step = 0; step <= 12; ++step) {
        const double angle = kPi * step / 12;
        bowl.push_back({ 51 + 11 * std::cos(angle), 37 + 9 * std::sin(angle) });
    }
    // The foot starts at y 45, above the bowl's lowest point at 46, and is drawn first so that the
    // bowl covers the join.
    p.Rect(48, 45, 6, 2, 0xFFB8C8D0);
    p.Outlined(bowl, 0xFFC0392B, 0xFFD8E4EA, 1.2);
    p.Ellipse(51, 37.5, 10, 1.6, Shade(0xFFC0392B, 0.25));
    p.Line(53, 38, 60, 25, 1.6, 0xFFB0B0B0);
    p.Ellipse(60, 25, 1.6, 1.6, 0xFFB0B0B0);
}

// A chrome espresso machine with its gauge, two group heads and cups, on a
// cabinet beside a jug of lemonade.
void EspressoBar(Canvas& c, Area, uint32_t color, int)
{
    const DesignPen p(c, 64, 80);
    Block(c, 0, p.Y(48), p.X(64), p.Y(31), p.Y(6), color);
    p.Rect(6, 60, 52, 1.5, Shade(color, -0.45));
    const uint32_t chrome = 0xFFC8CDD2;
    const uint32_t black = 0xFF202020;
    // The spare cups end at y 15, exactly where the machine's case begins, so they stand on it.
    for (int i = 0; i < 3; ++i)
        p.RoundRect(7 + 9 * i, 10, 7, 5, 1, 0xFFF4F4F4);
    p.RoundRect(3, 15, 44, 34, 3, Shade(chrome, -0.3));
    p.RoundRect(4, 16, 42, 32, 3, chrome);
    p.Rect(4, 20, 42, 5, color);
    p.Ellipse(25, 31, 5, 5, Shade(chrome, -0.4));
    p.Ellipse(25, 31, 4, 4, 0xFFF8F8F0);
    p.Line(25, 31, 27.5, 28.5, 0.9, 0xFFC03030);
    for (const double head : { 12.0, 38.0 }) {
        p.Rect(head - 3, 36, 6, 4, 0xFF505050);
        // The handle points away from the gauge at x 25: the left head at 12 gets one ending at 6,
        // the right head at 38 one ending at 44.
        p.Line(head, 40, head + (head < 25 ? -6 : 6), 42, 2.2, black);
        p.RoundRect(head - 3, 43, 6, 4.5, 1, 0xFFF4F4F4);
        p.Rect(head - 1, 44, 2, 1, 0xFF6B3E1E);
    }
    const uint32_t lemonade = 0xFFF2D14B;
    p.RoundRect(49, 24, 13, 25, 3, 0xFFD8E4EA);
    p.RoundRect(50, 30, 11, 18, 2, lemonade);
    p.Rect(51, 32, 2, 13, Shade(lemonade, 0.4));
    p.Line(62, 29, 63, 40, 1.5, 0xFFD8E4EA);
    p.Ellipse(55, 30, 4, 1.6, 0xFFB8D040);
}

// A glass jar with a tap and a lid, the drink in its lower part.
void DrinkJar(const DesignPen& p, double x, double y, double w, double h, uint32_t drink)
{
    p.RoundRect(x, y, w, h, 4, 0xFFD8E4EA);
    // The drink starts a quarter of the way down and stops 1.5 units short of the glass on the
    // other three sides. For y 15 and h 31 it runs from 22.75 to 44.5 in a jar that ends at 46.
    p.RoundRect(x + 1.5, y + h * 0.25, w - 3, h * 0.75 - 1.5, 3, drink);
    p.Rect(x + 3, y + h * 0.3, 2, h * 0.55, Shade(drink, 0.35));
    p.Rect(x + 1, y - 3, w - 2, 4, 0xFF707070);
    p.Rect(x + w / 2 - 2, y + h - 1, 4, 3, 0xFF909090);
    p.Rect(x + w / 2 - 0.8, y + h + 2, 1.6, 2, 0xFF909090);
}

// Iced tea with lemon and a green smoothie in glass jars on a garden cart.
void TeaStall(Canvas& c, Area, uint32_t color, int)
{
    const DesignPen p(c, 64, 80);
    Block(c, p.X(2), p.Y(50), p.X(60), p.Y(29), p.Y(6), color);
    // Counting from 1 to 3 puts the gaps between planks at x 17, 32 and 47, on the front face
    // only: it starts at 50 + 6 = 56.
    for (int plank = 1; plank < 4; ++plank)
        p.Rect(2 + 15 * plank, 56, 1, 23, Shade(color, -0.45));
    DrinkJar(p, 5, 15, 24, 31, 0xFFC8782A);
    // The ice and the lemon are placed by hand inside the first jar's drink, so they have to move
    // with that jar's position. The ice is translucent and lets the tea show through.
    for (const Point ice : { Point { 11, 27 }, Point { 19, 31 }, Point { 13, 37 } })
        p.RoundRect(ice.x, ice.y, 5, 5, 1, 0x90FFFFFF);
    p.Ellipse(22, 27, 3.5, 3.5, 0xFFF2D14B);
    p.Ellipse(22, 27, 2.2, 2.2, 0xFFFAE88A);
    DrinkJar(p, 35, 15, 24, 31, 0xFF6AB04C);
    p.Line(52, 6, 49, 22, 1.6, 0xFFE05050);
}

// A press with a hopper of oranges and berries, pouring a glass of juice.
void JuicePress(Canvas& c, Area, uint32_t color, int)
{
    const DesignPen p(c, 64, 80);
    Block(c, p.X(8), p.Y(30), p.X(48), p.Y(49), p.Y(5), color);
    p.Line(56, 40, 61, 28, 2.2, 0xFF606060);
    p.Ellipse(61, 28, 2.5, 2.5, 0xFF303030);
    p.Outlined({ { 5, 4 }, { 59, 4 }, { 50, 31 }, { 14, 31 } }, 0xFFE4EEF2, 0xFFA8B8C0, 1.2);
    const uint32_t orange = 0xFFF28C28;
    // Each fruit is a dark disc, a smaller one shifted up and left, and a small highlight further
    // that way, so the light seems to come from the upper left. The berries follow so that they
    // lie over the oranges.
    for (const Point fruit : { Point { 19, 25 }, Point { 29, 26 }, Point { 39, 26 }, Point { 47, 24 }, Point { 14, 14 },
             Point { 24, 16 }, Point { 44, 15 }, Point { 53, 12 } }) {
        p.Ellipse(fruit.x, fruit.y, 5, 5, Shade(orange, -0.2));
        p.Ellipse(fruit.x - 0.5, fruit.y - 0.5, 4.2, 4.2, orange);
        p.Ellipse(fruit.x - 2, fruit.y - 2, 1.2, 1.2, Shade(orange, 0.45));
    }
    for (const Point berry : { Point { 33, 15 }, Point { 36, 18 }, Point { 31, 19 }, Point { 9, 8 } })
        p.Ellipse(berry.x, berry.y, 2.5, 2.5, 0xFF8E2A5A);
    p.RoundRect(19, 42, 26, 30, 2, 0xFF303030);
    p.Rect(30, 42, 4, 5, 0xFF909090);
    // The stream fills the space from the spout's end at y 47 to the top of the glass icon's box
    // at 53, and shares its colour with the icon.
    p.Rect(31.2, 47, 1.6, 6, orange);
    DrawIcon(c, "glass", p.X(24), p.Y(53), p.X(16), p.Y(17), orange);
}

void Sink(Canvas& c, Area a, uint32_t color, int)
{
    Block(c, a.w * 0.04, a.h * 0.3, a.w * 0.92, a.h * 0.68, a.h * 0.2, color);
    c.FillRoundRect(a.w * 0.2, a.h * 0.33, a.w * 0.6, a.h * 0.13, 4, 0xFF9AB0C0);
    c.Line(a.w * 0.5, a.h * 0.36, a.w * 0.5, a.h * 0.12, a.w * 0.05, 0xFFB0B0B0);
    // The spout starts where the upright pipe ends, at (0.5, 0.12).
    c.Line(a.w * 0.5, a.h * 0.12, a.w * 0.62, a.h * 0.16, a.w * 0.05, 0xFFB0B0B0);
}

// Three shelves of goods, three to a shelf, taken in turn from the list.
void ShelfOf(Canvas& c, Area a, uint32_t color, const std::vector<const char*>& goods)
{
    const uint32_t dark = Shade(color, -0.35);
    c.FillRect(a.w * 0.04, 0, a.w * 0.06, a.h, dark);
    c.FillRect(a.w * 0.9, 0, a.w * 0.06, a.h, dark);
    for (int row = 0; row < 3; ++row) {
        // This is the top of the board, at 0.3, 0.6 and 0.9 of the height. The goods are 0.22 high
        // and end exactly on it, which leaves 0.03 free below the board above.
        const double y = a.h * (0.3 + row * 0.3);
        c.FillRect(0, y, a.w, a.h * 0.05, color);
        for (int i = 0; i < 3; ++i) {
            // The index runs from 0 to 8 and wraps around. Shelf's six goods fill the first two
            // rows and the third repeats the first three, while the single donut of "donutshelf"
            // fills all nine places.
            DrawIcon(c, goods[(row * 3 + i) % goods.size()], a.w * (0.12 + i * 0.26), y - a.h * 0.22, a.w * 0.24,
                a.h * 0.22, 0);
        }
    }
}

void Shelf(Canvas& c, Area a, uint32_t color, int)
{
    ShelfOf(c, a, color, { "bottle", "cup", "bread", "glass", "bowl", "mug" });
}

// The shops' stands of the things the heroine takes from them, laid out in
// the pixels of their size in the game, 48 x 64.

// Three tiers of muffins on a stand.
void CakeStand(Canvas& c, Area, uint32_t color, int)
{
    const DesignPen p(c, 48, 64);
    const uint32_t china = 0xFFF4F0E8;
    p.Rect(22.5, 8, 3, 52, Shade(color, 0.2));
    p.Ellipse(24, 61, 10, 2.5, Shade(color, -0.2));
    // From top to bottom the plates lie at y 20, 39 and 58 with half widths 10, 16 and 22, and
    // hold one, two and three muffins.
    for (int tier = 0; tier < 3; ++tier) {
        const double y = 20 + 19 * tier;
        const double half = 10 + 6 * tier;
        // The row of tier + 1 muffins, each 12 wide, is centred on x 24: the lowest starts at 24 -
        // 18 = 6 and ends at 42. The plates are drawn afterwards and overlap the muffins' feet.
        for (int i = 0; i <= tier; ++i)
            DrawIcon(c, "muffin", p.X(24 - 6 * (tier + 1) + 12 * i), p.Y(y - 12), p.X(12), p.Y(12), 0);
        p.Ellipse(24, y + 1, half, 2.5, Shade(china, -0.25));
        p.Ellipse(24, y, half, 2, china);
    }
    p.Ellipse(24, 6, 3, 3, Shade(color, 0.2));
}

// An ice-cream cart: tubs of three flavours under a striped awning, a cone
// on show, on two wheels.
void IceCreamCart(Canvas& c, Area, uint32_t color, int)
{
    const DesignPen p(c, 48, 64);
    p.Rect(6, 6, 2, 28, 0xFF909090);
    p.Rect(40, 6, 2, 28, 0xFF909090);
    // The stripes are 7.33 apart but 7.4 wide, so neighbours overlap slightly and no gap shows
    // between them. Six of them cover the awning's 44 units, beginning with the piece's own
    // colour.
    for (int stripe = 0; stripe < 6; ++stripe)
        p.Rect(2 + 7.33 * stripe, 2, 7.4, 8, stripe % 2 ? 0xFFF8F8F8 : color);
    p.Rect(2, 10, 44, 1.5, Shade(color, -0.4));
    Block(c, p.X(3), p.Y(32), p.X(42), p.Y(22), p.Y(5), 0xFFF4F0E8);
    p.Rect(3, 44, 42, 3, color);
    const uint32_t flavours[] = { 0xFFF4A0C0, 0xFFFFF4D8, 0xFF8A5A32 };
    for (int tub = 0; tub < 3; ++tub) {
        p.Ellipse(12 + 12 * tub, 33, 5, 2.5, Shade(flavours[tub], -0.2));
        p.Ellipse(12 + 12 * tub, 31.5, 4.5, 3, flavours[tub]);
    }
    DrawIcon(c, "icecream", p.X(17), p.Y(14), p.X(14), p.Y(16), 0);
    for (const double wheel : { 11.0, 37.0 }) {
        p.Ellipse(wheel, 57, 6, 6, 0xFF303030);
        p.Ellipse(wheel, 57, 2.5, 2.5, 0xFFB0B0B0);
    }
}

// A wicker basket full of red roses.
void RoseBasket(Canvas& c, Area, uint32_t color, int)
{
    const DesignPen p(c, 48, 64);
    const uint32_t wicker = Shade(color, 0.25);
    // The order runs from back to front: handle, leaves, roses, basket, rim. The basket's body
    // starts at y 34 and hides the lower edges of the front roses.
    p.Arc(24, 34, 15, 18, 1.5 * kPi, 2.5 * kPi, Shade(wicker, -0.2));
    const uint32_t leaf = 0xFF3D8A3D;
    for (const Point at : { Point { 9, 27 }, Point { 39, 27 }, Point { 14, 17 }, Point { 34, 17 }, Point { 24, 22 },
             Point { 19, 9 }, Point { 29, 9 } }) {
        p.Ellipse(at.x, at.y, 4.5, 2.2, leaf);
    }
    const uint32_t rose = 0xFFC8283A;
    for (const Point at : { Point { 14, 30 }, Point { 24, 29 }, Point { 34, 30 }, Point { 19, 20 }, Point { 29, 20 },
             Point { 24, 11 } }) {
        p.Ellipse(at.x, at.y, 4.2, 4.2, Shade(rose, -0.3));
        p.Ellipse(at.x, at.y - 0.4, 3.5, 3.5, rose);
        p.Arc(at.x, at.y - 0.4, 1.2, 2.0, 0, 1.5 * kPi, Shade(rose, -0.4));
    }
    p.Polygon({ { 4, 34 }, { 44, 34 }, { 39, 62 }, { 9, 62 } }, wicker);
    // Each band moves in by one unit at both ends to follow the basket's slanted sides: the first
    // runs from 5 to 43, the last from 8 to 40.
    for (int row = 0; row < 4; ++row)
        p.Rect(5 + row, 38 + 6.5 * row, 38 - 2 * row, 1.2, Shade(wicker, -0.3));
    // Five staves cut the 40 units at the top and the 30 at the bottom into six equal parts, hence
    // the steps of 6.67 and 5. The rim, drawn last, covers their upper ends.
    for (int column = 1; column < 6; ++column)
        p.Line(4 + 6.67 * column, 34, 9 + 5 * column, 62, 0.8, Shade(wicker, -0.18));
    p.Rect(3, 32, 42, 3, Shade(wicker, -0.1));
}

void Register(Canvas& c, Area a, uint32_t color, int frame)
{
    Block(c, a.w * 0.08, a.h * 0.45, a.w * 0.84, a.h * 0.53, a.h * 0.12, color);
    c.FillPolygon(
        { { a.w * 0.2, a.h * 0.45 }, { a.w * 0.8, a.h * 0.45 }, { a.w * 0.7, a.h * 0.2 }, { a.w * 0.3, a.h * 0.2 } },
        Shade(color, -0.2));
    c.FillRect(a.w * 0.3, a.h * 0.04, a.w * 0.4, a.h * 0.18, 0xFF203020);
    c.FillRect(a.w * 0.33, a.h * 0.07, a.w * 0.34, a.h * 0.12, frame > 0 ? 0xFF60F060 : 0xFF40A040);
    // Two rows of three keys: i % 3 gives the column and the integer division i / 3 the row. Key 4
    // lands in column 1 of row 1, at 0.45 of the width and 0.34 of the height.
    for (int i = 0; i < 6; ++i)
        c.FillRect(a.w * (0.3 + (i % 3) * 0.15), a.h * (0.26 + (i / 3) * 0.08), a.w * 0.1, a.h * 0.05, 0xFFE8E0D0);
    c.FillRect(a.w * 0.1, a.h * 0.8, a.w * 0.8, 1.5, Shade(color, -0.5));
}

void Jukebox(Canvas& c, Area a, uint32_t color, int frame)
{
    c.FillRoundRect(a.w * 0.08, a.h * 0.02, a.w * 0.84, a.h * 0.96, a.w * 0.4, Shade(color, -0.4));
    c.FillRoundRect(a.w * 0.13, a.h * 0.06, a.w * 0.74, a.h * 0.9, a.w * 0.36, color);
    c.FillRoundRect(a.w * 0.24, a.h * 0.2, a.w * 0.52, a.h * 0.3, a.w * 0.2, 0xFF303048);
    const uint32_t lights[] = { 0xFFF0C020, 0xFFE05080, 0xFF40C0F0 };
    // Five lamps share three colours, and each frame moves the pattern one lamp to the left. Frame
    // 0 starts with the first colour, frame 1 with the second, and frame 3 looks like frame 0
    // again.
    for (int i = 0; i < 5; ++i)
        c.FillEllipse(a.w * (0.26 + i * 0.12), a.h * 0.6, a.w * 0.04, a.w * 0.04, lights[(i + frame) % 3]);
    c.FillRect(a.w * 0.24, a.h * 0.7, a.w * 0.52, a.h * 0.2, Shade(color, -0.3));
    DrawIcon(c, "note", a.w * 0.4, a.h * 0.26, a.w * 0.2, a.h * 0.18, 0xFFF0F0F0);
}

// A small upright piano with its bench on a carpet, roped off at the
// front: the pianist's corner. The rope's posts stand on the picture's
// bottom edge, and the bench where the game seats the pianist (see
// presets/piano.xml). Laid out in the pixels of its size in the game,
// 128 x 168.
void Piano(Canvas& c, Area, uint32_t color, int)
{
    const DesignPen p(c, 128, 168);
    const uint32_t dark = Shade(color, -0.35);
    const uint32_t brass = 0xFFD8B040;
    const uint32_t velvet = 0xFFA02838;
    // The carpet goes down first as three nested rectangles, the middle one leaving a brass stripe
    // 2 units wide. Carpet, piano and rope are all centred on x 66, not on the middle of the 128
    // wide grid.
    p.Rect(28, 60, 76, 96, Shade(velvet, -0.2));
    p.Rect(31, 63, 70, 90, brass);
    p.Rect(33, 65, 66, 86, velvet);
    // The piano, its keyboard jutting out of the case.
    Block(c, p.X(34), p.Y(5), p.X(64), p.Y(64), p.Y(5), color);
    p.Rect(40, 14, 52, 12, Shade(color, 0.15));
    p.Rect(44, 15, 19, 10, 0xFFF4F0E0);
    p.Rect(69, 15, 19, 10, 0xFFF4F0E0);
    for (int line = 0; line < 3; ++line) {
        // The staves are drawn on the canvas itself because their height is one canvas pixel at
        // any scale; only their place and width go through the pen. The lines between the keys are
        // done the same way.
        c.FillRect(p.X(46), p.Y(17 + 3 * line), p.X(15), 1, 0xFF606060);
        c.FillRect(p.X(71), p.Y(17 + 3 * line), p.X(15), 1, 0xFF606060);
    }
    p.Rect(31, 30, 70, 9, dark);
    p.Rect(33, 31, 66, 5, 0xFFF8F8F0);
    // Fourteen white keys, two octaves, share 66 units, about 4.71 each. The loop visits only the
    // 13 borders between them.
    const int keys = 14;
    for (int i = 1; i < keys; ++i) {
        const double key = 33 + 66.0 * i / keys;
        c.FillRect(p.X(key), p.Y(31), 1, p.Y(5), 0xFF909090);
        // A black key sits on a border unless i % 7 is 0 or 3. That skips borders 3, 7 and 10 and
        // leaves groups of two, three, two and three, as on a real keyboard that starts at C.
        if (i % 7 != 3 && i % 7 != 0)
            p.Rect(key - 1.2, 31, 2.4, 3, 0xFF202020);
    }
    p.Rect(40, 42, 24, 22, Shade(color, -0.15));
    p.Rect(68, 42, 24, 22, Shade(color, -0.15));
    p.Rect(61, 62, 3, 3, brass);
    p.Rect(68, 62, 3, 3, brass);
    p.Rect(33, 39, 4, 30, dark);
    p.Rect(95, 39, 4, 30, dark);
    // The bench, its cushion a little above the pianist's hips.
    const uint32_t bench = Shade(color, 0.1);
    // The legs start at y 54 and the cushion block ends at 55, so the block is drawn after them to
    // cover their tops.
    p.Rect(52, 54, 3, 25, Shade(bench, -0.3));
    p.Rect(81, 54, 3, 25, Shade(bench, -0.3));
    Block(c, p.X(50), p.Y(48), p.X(36), p.Y(7), p.Y(3), 0xFF8A2A3A);
    // The posts at the carpet's front corners, the rope sagging between.
    for (const double post : { 30.0, 102.0 }) {
        p.Ellipse(post, 165, 6, 2.5, Shade(brass, -0.4));
        p.Rect(post - 1.5, 138, 3, 27, brass);
        p.Ellipse(post, 137, 3, 3, Shade(brass, 0.3));
    }
    std::vector<Point> rope;
    for (int step = 0; step <= 24; ++step) {
        const double t = step / 24.0;
        // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the rope leaves the posts
        // at y 140 and hangs 14 lower, at 154, halfway between them at x 66.
        rope.push_back({ 30 + 72 * t, 140 + 14 * 4 * t * (1 - t) });
    }
    p.Polyline(rope, 2.5, velvet);
}

void Plant(Canvas& c, Area a, uint32_t color, int)
{
    c.FillPolygon({ { a.w * 0.28, a.h * 0.66 }, { a.w * 0.72, a.h * 0.66 }, { a.w * 0.64, a.h * 0.98 },
                      { a.w * 0.36, a.h * 0.98 } },
        0xFFC0603A);
    for (int i = 0; i < 7; ++i) {
        // Angles are measured from straight up, from -0.45 pi to 0.45 pi in steps of 0.15 pi, so
        // the leaves fan out evenly on both sides. Leaf 3 has angle 0 and stands upright at (0.5,
        // 0.14).
        const double angle = kPi * (-0.45 + i * 0.15);
        const double x = a.w * (0.5 + 0.32 * std::sin(angle));
        const double y = a.h * (0.6 - 0.46 * std::cos(angle));
        c.Line(a.w * 0.5, a.h * 0.66, x, y, a.w * 0.04, Shade(color, -0.3));
        c.FillEllipse(x, y, a.w * 0.12, a.h * 0.07, i % 2 ? color : Shade(color, 0.15));
    }
}

void Rug(Canvas& c, Area a, uint32_t color, int)
{
    // The first two insets are fixed, 1 and 4 pixels, so the border stays 3 pixels wide on a rug
    // of any size; the inner rings scale with it.
    c.FillEllipse(a.w / 2, a.h / 2, a.w / 2 - 1, a.h / 2 - 1, Shade(color, -0.3));
    c.FillEllipse(a.w / 2, a.h / 2, a.w / 2 - 4, a.h / 2 - 4, color);
    c.FillEllipse(a.w / 2, a.h / 2, a.w * 0.3, a.h * 0.3, Shade(color, 0.25));
    c.FillEllipse(a.w / 2, a.h / 2, a.w * 0.15, a.h * 0.15, Shade(color, -0.2));
}

void Door(Canvas& c, Area a, uint32_t color, int)
{
    // Frame and door both reach the bottom edge of the picture, so the frame shows at the sides
    // and top only.
    c.FillRect(a.w * 0.06, a.h * 0.02, a.w * 0.88, a.h * 0.98, Shade(color, -0.4));
    c.FillRect(a.w * 0.12, a.h * 0.06, a.w * 0.76, a.h * 0.94, color);
    c.FillRect(a.w * 0.2, a.h * 0.12, a.w * 0.6, a.h * 0.3, 0xFFB8D8E8);
    c.FillRect(a.w * 0.2, a.h * 0.5, a.w * 0.6, a.h * 0.4, Shade(color, -0.15));
    c.FillEllipse(a.w * 0.78, a.h * 0.55, a.w * 0.04, a.w * 0.04, 0xFFE8C030);
}

void Window(Canvas& c, Area a, uint32_t color, int)
{
    c.FillRect(0, 0, a.w, a.h, color);
    c.FillRect(a.w * 0.08, a.h * 0.08, a.w * 0.84, a.h * 0.84, 0xFF9CCBEA);
    // The gleam is translucent and comes before the crossbars, so it lies on the glass and not on
    // the bars.
    c.FillPolygon({ { a.w * 0.2, a.h * 0.92 }, { a.w * 0.5, a.h * 0.08 }, { a.w * 0.62, a.h * 0.08 },
                      { a.w * 0.32, a.h * 0.92 } },
        0x50FFFFFF);
    c.FillRect(a.w * 0.47, 0, a.w * 0.06, a.h, color);
    c.FillRect(0, a.h * 0.47, a.w, a.h * 0.06, color);
}

void Lamp(Canvas& c, Area a, uint32_t color, int frame)
{
    c.FillRect(a.w * 0.47, 0, a.w * 0.06, a.h * 0.4, 0xFF404040);
    // The halo is painted before the shade, which stays in its full colour on top. After the first
    // frame its opacity rises from 0.15 to 0.35.
    c.FillEllipse(a.w / 2, a.h * 0.62, a.w * 0.45, a.h * 0.3, WithAlpha(0xFFFFF0A0, frame > 0 ? 0.35 : 0.15));
    c.FillPolygon({ { a.w * 0.25, a.h * 0.62 }, { a.w * 0.75, a.h * 0.62 }, { a.w * 0.6, a.h * 0.38 },
                      { a.w * 0.4, a.h * 0.38 } },
        color);
}

void Bin(Canvas& c, Area a, uint32_t color, int)
{
    c.FillPolygon(
        { { a.w * 0.2, a.h * 0.2 }, { a.w * 0.8, a.h * 0.2 }, { a.w * 0.72, a.h * 0.98 }, { a.w * 0.28, a.h * 0.98 } },
        color);
    c.FillRoundRect(a.w * 0.14, a.h * 0.1, a.w * 0.72, a.h * 0.12, 3, Shade(color, -0.3));
    for (int i = 0; i < 3; ++i)
        c.FillRect(a.w * (0.36 + i * 0.12), a.h * 0.32, a.w * 0.04, a.h * 0.56, Shade(color, -0.2));
}

// One row for each shape. The last argument of draw is the frame number; pieces that look the same
// in every frame leave that parameter unnamed, but need it to fit the pointer's type.
struct Piece {
    const char* name;
    // Used when the entry sets no colour of its own.
    uint32_t color;
    void (*draw)(Canvas&, Area, uint32_t, int);
    // Nothing but a label tells which machine a box is.
    bool labelled;
};

// DrawFurniture looks shapes up here and PieceNames builds the list of choices from the same
// table, so a new row serves both. The lambdas capture nothing and so convert to plain function
// pointers; they adapt functions that take no frame number, or ShelfOf, which needs a list of
// goods. "table" is also the default shape in FurnitureStyles, so renaming that row means changing
// both.
const Piece kPieces[] = {
    { "table", 0xFFB07A3C, [](Canvas& c, Area a, uint32_t color, int) { Table(c, a, color); }, false },
    { "chair", 0xFFC0603A, [](Canvas& c, Area a, uint32_t color, int) { Chair(c, a, color); }, false },
    { "stool", 0xFFC0603A, [](Canvas& c, Area a, uint32_t color, int) { Stool(c, a, color); }, false },
    { "counter", 0xFF8A5A32, [](Canvas& c, Area a, uint32_t color, int) { Counter(c, a, color); }, false },
    { "appliance", 0xFFD8D8D8, Appliance, true },
    { "stove", 0xFFD8D8D8, Stove, false },
    { "worktop", 0xFFB07A3C, Worktop, false },
    { "griddle", 0xFF5A5A5A, Griddle, false },
    { "fridge", 0xFFF0F0F0, Fridge, false },
    { "coffeemachine", 0xFFB03030, CoffeeMachine, false },
    { "coffeeandcake", 0xFF8A5A3B, CoffeeAndCake, false },
    { "cocoapot", 0xFF3D7BD9, CocoaPot, false },
    { "espressobar", 0xFFC0507A, EspressoBar, false },
    { "teastall", 0xFF3DA35D, TeaStall, false },
    { "juicepress", 0xFFE8A33D, JuicePress, false },
    { "sink", 0xFFC8C8C8, Sink, false },
    { "shelf", 0xFFB07A3C, Shelf, false },
    { "cakestand", 0xFF7A5A4A, CakeStand, false },
    { "donutshelf", 0xFF5A3A2A, [](Canvas& c, Area a, uint32_t color, int) { ShelfOf(c, a, color, { "donut" }); },
        false },
    { "icecreamcart", 0xFF3DA35D, IceCreamCart, false },
    { "rosebasket", 0xFF7A4A2A, RoseBasket, false },
    { "register", 0xFF8A8A9A, Register, false },
    { "jukebox", 0xFFD94C3D, Jukebox, false },
    { "piano", 0xFF303030, Piano, false },
    { "plant", 0xFF3DA35D, Plant, false },
    { "rug", 0xFFB03A48, Rug, false },
    { "door", 0xFF9A6A3A, Door, false },
    { "window", 0xFFF0F0F0, Window, false },
    { "lamp", 0xFFE0B02E, Lamp, false },
    { "bin", 0xFF6A8A6A, Bin, false },
};

const char* PieceNames()
{
    // The string is static so that the returned pointer stays valid after the call; it is built
    // once, on the first call.
    static const std::string names = ChoicesOf(kPieces);
    return names.c_str();
}

void DrawFurniture(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const Piece* piece = RowNamed(kPieces, entry.Text("shape"));
    // An unknown shape leaves the frame as it was, without a label either.
    if (!piece)
        return;
    // The piece gets the whole frame as its area, and the frame's index decides its lights and
    // steam.
    piece->draw(frame, { static_cast<double>(frame.Width()), static_cast<double>(frame.Height()) },
        ColorOr(entry, piece->color), info.index);
    // The label comes after the piece so that it lies on top. Any shape shows one when the entry
    // has label text; a labelled piece gets one even without it.
    if (piece->labelled || !entry.Text("label").empty()) {
        // The size is a tenth of the frame's height but at least 8, so a frame 64 high uses 8 and
        // not 6.4.
        info.text.Centred(frame, LabelOf(entry), frame.Width() / 2.0, frame.Height() * 0.9, frame.Width() * 0.9,
            std::max(8.0, frame.Height() * 0.1), 14, 0xFFFFFFFF, 0xFF202020);
    }
}

} // namespace

std::vector<Style> FurnitureStyles()
{
    // The empty default for "color" lets each shape fall back on the colour in its own row, which
    // a fixed default here would override.
    return FromFile(
        {
            { "furniture",
                "furniture and appliances (shape=...); machines show a light or steam in frames after the first; a "
                "plain "
                "appliance box carries its name",
                { { "shape", OptionType::Choice, "table", PieceNames() },
                    { "color", OptionType::Color, "", "the main colour (default: the shape's own)" },
                    { "label", OptionType::Text, "", "small print at the bottom" } },
                DrawFurniture },
        },
        __FILE__);
}

} // namespace SamplePictures
