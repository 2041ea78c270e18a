// Icons of simple shapes: money, marks and signs, with the food and drinks
// of IconsFood.cpp, each in its own colour so that a player tells them apart
// at a glance.
#include "tools/sample_images/IconKit.h"
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SamplePictures {
namespace {

// Draws icons by layering filled shapes on a canvas, with positions given as shares of a box, so a
// later call covers an earlier one. The table kShapes ties a name to a default colour and a
// drawing function. FindShape searches that table and then the food and keepsake shapes, and
// DrawIcon fits a square box and calls the function it finds. For the "icon" style, DrawIconStyle
// chooses by "anim" how the frames differ and reaches DrawIcon through DrawScaled, DrawRow or
// DrawEaten, which place the icon with DrawTiledIcon.
const uint32_t kInk = 0xFF303030;

// Layers discs of shrinking radius, so the order matters: the dark disc stays visible as a rim
// 0.12 r wide, and the embossed ring ends where the darker centre begins, at half the radius. The
// small translucent white ellipse comes last to lie over them all as a highlight.
void Coin(Canvas& c, const Box& b, uint32_t color)
{
    const double r = b.S(0.46);
    c.FillEllipse(b.X(0.5), b.Y(0.5), r, r, Shade(color, -0.35));
    c.FillEllipse(b.X(0.5), b.Y(0.5), r * 0.88, r * 0.88, color);
    // An embossed ring, not a mark that could read as a digit.
    c.FillArc(b.X(0.5), b.Y(0.5), r * 0.5, r * 0.64, 0, 2 * kPi, Shade(color, 0.35));
    c.FillEllipse(b.X(0.5), b.Y(0.5), r * 0.5, r * 0.5, Shade(color, -0.12));
    c.FillEllipse(b.X(0.38), b.Y(0.3), r * 0.18, r * 0.12, 0x80FFFFFF);
}

void Money(Canvas& c, const Box& b, uint32_t color)
{
    c.Box(b.X(0.04), b.Y(0.22), b.w * 0.92, b.h * 0.56, 2, b.S(0.04), color, Shade(color, -0.4));
    c.FillEllipse(b.X(0.5), b.Y(0.5), b.S(0.15), b.S(0.15), Shade(color, 0.35));
    c.FillEllipse(b.X(0.16), b.Y(0.5), b.S(0.05), b.S(0.05), Shade(color, -0.3));
    c.FillEllipse(b.X(0.84), b.Y(0.5), b.S(0.05), b.S(0.05), Shade(color, -0.3));
}

void Heart(Canvas& c, const Box& b, uint32_t color)
{
    // Tests pixels against the curve (u² + v² - 1)³ = u²v³, with v negated because y grows
    // downwards. At u = 0, v = 1 both sides are 0, which puts the notch on the edge at 0.07 of the
    // height. At u = 0.5, v = 1 the left side is about 0.016 and the right 0.25, so that pixel is
    // inside and the lobes rise above the notch.
    c.FillShape(b.x, b.y, b.x + b.w, b.y + b.h, color, [&](double px, double py) {
        const double u = (px - b.X(0.5)) / (b.w * 0.45);
        const double v = -(py - b.Y(0.52)) / (b.h * 0.45);
        const double a = u * u + v * v - 1;
        return a * a * a - u * u * v * v * v <= 0;
    });
    c.FillEllipse(b.X(0.32), b.Y(0.3), b.S(0.08), b.S(0.06), 0x70FFFFFF);
}

// Returns the outline of a star, clockwise from the top spike, with spike tips and inner corners
// taking turns. Five spikes give ten points 36 degrees apart, at radius 0.48 for even i and 0.48 *
// inner for odd i. The first point is (0.5, 0.05); the centre sits at 0.53 because a five-pointed
// star reaches less far down than up.
std::vector<Point> StarPoints(const Box& b, int spikes, double inner)
{
    std::vector<Point> points;
    for (int i = 0; i < spikes * 2; ++i) {
        const double angle = kPi * i / spikes;
        const double radius = i % 2 == 0 ? 0.48 : 0.48 * inner;
        points.push_back(b.P(0.5 + radius * std::sin(angle), 0.53 - radius * std::cos(angle)));
    }
    return points;
}

void Star(Canvas& c, const Box& b, uint32_t color)
{
    c.FillPolygon(StarPoints(b, 5, 0.45), Shade(color, -0.3));
    // The same star in a box shrunk by 8% on each side, so that the darker star beneath shows
    // around it as a rim.
    const Box inner { b.x + b.w * 0.08, b.y + b.h * 0.08, b.w * 0.84, b.h * 0.84 };
    c.FillPolygon(StarPoints(inner, 5, 0.45), color);
}

void Arrow(Canvas& c, const Box& b, uint32_t color, int quarter)
{
    // The arrow pointing right, in unit coordinates; the other directions are turned from it, so a
    // change to its outline is needed here only.
    std::vector<Point> unit = { { 0.08, 0.38 }, { 0.52, 0.38 }, { 0.52, 0.14 }, { 0.94, 0.5 }, { 0.52, 0.86 },
        { 0.52, 0.62 }, { 0.08, 0.62 } };
    std::vector<Point> points;
    for (Point p : unit) {
        // One step turns the point a quarter clockwise about the centre of the unit square: the
        // tip (0.94, 0.5) becomes (0.5, 0.94), pointing down, then (0.06, 0.5), left, then (0.5,
        // 0.06), up. The loop works on a copy of the point, so the turn does not touch the unit
        // outline.
        for (int q = 0; q < quarter; ++q)
            p = { 1 - p.y, p.x };
        points.push_back(b.P(p.x, p.y));
    }
    c.FillPolygon(points, color);
}

void Check(Canvas& c, const Box& b, uint32_t color)
{
    // The two strokes share the point (0.4, 0.8); move it in both calls or the tick comes apart.
    c.Line(b.X(0.14), b.Y(0.52), b.X(0.4), b.Y(0.8), b.S(0.16), color);
    c.Line(b.X(0.4), b.Y(0.8), b.X(0.86), b.Y(0.2), b.S(0.16), color);
}

void Cross(Canvas& c, const Box& b, uint32_t color)
{
    c.Line(b.X(0.18), b.Y(0.18), b.X(0.82), b.Y(0.82), b.S(0.16), color);
    c.Line(b.X(0.82), b.Y(0.18), b.X(0.18), b.Y(0.82), b.S(0.16), color);
}

void Dot(Canvas& c, const Box& b, uint32_t color)
{
    c.FillEllipse(b.X(0.5), b.Y(0.5), b.S(0.4), b.S(0.4), Shade(color, -0.3));
    c.FillEllipse(b.X(0.5), b.Y(0.5), b.S(0.34), b.S(0.34), color);
}

// A hole in the floorboards seen at a slant, where the mouse comes out: a
// dark opening in a rim of gnawed wood, deepest towards its far edge.
void Hole(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t wood = 0xFF7A5636;
    Ellipse(c, b, 0.5, 0.64, 0.46, 0.25, wood);
    Ellipse(c, b, 0.5, 0.65, 0.4, 0.2, color);
    // Centred higher than the opening, at 0.61 against 0.65, which places the darkest part towards
    // the far edge.
    Ellipse(c, b, 0.5, 0.61, 0.3, 0.12, Shade(color, -0.6));
    // The splinters are in the rim's colour and come after the dark ellipses, so they bite into
    // the opening instead of vanishing under it.
    c.FillPolygon(Polygon(b, { { 0.14, 0.6 }, { 0.3, 0.62 }, { 0.16, 0.68 } }), wood);
    c.FillPolygon(Polygon(b, { { 0.88, 0.66 }, { 0.72, 0.7 }, { 0.84, 0.75 } }), wood);
}

void Thunder(Canvas& c, const Box& b, uint32_t color)
{
    const auto points = Polygon(b,
        { { 0.58, 0.02 }, { 0.18, 0.56 }, { 0.46, 0.56 }, { 0.34, 0.98 }, { 0.84, 0.4 }, { 0.54, 0.4 },
            { 0.7, 0.02 } });
    c.FillPolygon(points, color);
}

void Drop(Canvas& c, const Box& b, uint32_t color)
{
    // A circle of radius 0.3 about (0.5, 0.62) with a taper standing on it. The taper's half width
    // is 0 at v = -0.56, the tip, and 0.3 at v = -0.02, where the circle is 0.299 wide, so the two
    // meet without a visible step. A change to one of these numbers needs the others to follow.
    c.FillShape(b.x, b.y, b.x + b.w, b.y + b.h, color, [&](double px, double py) {
        const double u = (px - b.X(0.5)) / b.w;
        const double v = (py - b.Y(0.62)) / b.h;
        if (v >= -0.02)
            return u * u + v * v <= 0.3 * 0.3;
        return v >= -0.56 && std::fabs(u) <= 0.3 * (v + 0.56) / 0.54;
    });
    c.FillEllipse(b.X(0.4), b.Y(0.62), b.S(0.06), b.S(0.1), 0x80FFFFFF);
}

void Note(Canvas& c, const Box& b, uint32_t color)
{
    c.FillEllipse(b.X(0.3), b.Y(0.78), b.S(0.16), b.S(0.12), color);
    c.FillEllipse(b.X(0.72), b.Y(0.68), b.S(0.16), b.S(0.12), color);
    // The stems stand on the right side of the heads. With a width of 0.06 they cover 0.41 to 0.47
    // and 0.83 to 0.89, and the slanted beam runs from 0.41 to 0.89 to end flush with their outer
    // sides.
    c.Line(b.X(0.44), b.Y(0.78), b.X(0.44), b.Y(0.16), b.S(0.06), color);
    c.Line(b.X(0.86), b.Y(0.68), b.X(0.86), b.Y(0.06), b.S(0.06), color);
    c.FillPolygon(Polygon(b, { { 0.41, 0.12 }, { 0.89, 0.02 }, { 0.89, 0.16 }, { 0.41, 0.26 } }), color);
}

void Clock(Canvas& c, const Box& b, uint32_t color)
{
    const double r = b.S(0.46);
    c.FillEllipse(b.X(0.5), b.Y(0.5), r, r, Shade(color, -0.5));
    c.FillEllipse(b.X(0.5), b.Y(0.5), r * 0.86, r * 0.86, 0xFFF8F8F0);
    // Twelve hour marks, 30 degrees apart and clockwise from the top. They are placed by r, not by
    // shares of the box, so they keep their distance from the dial's edge when r changes.
    for (int i = 0; i < 12; ++i) {
        const double angle = kPi * i / 6;
        c.FillEllipse(
            b.X(0.5) + r * 0.72 * std::sin(angle), b.Y(0.5) - r * 0.72 * std::cos(angle), r * 0.05, r * 0.05, kInk);
    }
    // The hands are the same in each frame: the long one straight up, the short one to the right
    // and a little down.
    c.Line(b.X(0.5), b.Y(0.5), b.X(0.5), b.Y(0.5) - r * 0.6, r * 0.1, kInk);
    c.Line(b.X(0.5), b.Y(0.5), b.X(0.5) + r * 0.4, b.Y(0.5) + r * 0.1, r * 0.1, kInk);
}

void Bell(Canvas& c, const Box& b, uint32_t color)
{
    c.FillPolygon(
        Polygon(b,
            { { 0.5, 0.1 }, { 0.7, 0.2 }, { 0.76, 0.6 }, { 0.9, 0.76 }, { 0.1, 0.76 }, { 0.24, 0.6 }, { 0.3, 0.2 } }),
        color);
    // The clapper reaches from 0.75 to 0.93 of the height, so it just touches the bell's lower
    // edge at 0.76 and hangs below it.
    c.FillEllipse(b.X(0.5), b.Y(0.84), b.S(0.09), b.S(0.09), Shade(color, -0.4));
    c.FillEllipse(b.X(0.5), b.Y(0.1), b.S(0.06), b.S(0.06), Shade(color, -0.4));
}

// The dome of a bell on a counter, `grow` wider than the bell itself.
std::vector<Point> Dome(const Box& b, double grow)
{
    std::vector<Point> points;
    // Seventeen points along the upper half of an ellipse, left to right: with no growth (0.14,
    // 0.78), the top (0.5, 0.36) and (0.86, 0.78). The loop includes 16 to reach the right foot;
    // closing the polygon then draws the flat base.
    for (int i = 0; i <= 16; ++i) {
        const double angle = kPi * i / 16;
        points.push_back(b.P(0.5 - (0.36 + grow) * std::cos(angle), 0.78 - (0.42 + grow) * std::sin(angle)));
    }
    return points;
}

// A bell on a counter: a dome with its button on top, on a dark base.
void ServiceBell(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t dark = Shade(color, -0.45);
    // Button and stem come before the dome so that it hides the stem's lower end: the stem runs to
    // 0.4 of the height and the dark dome starts at 0.31.
    c.FillRect(b.X(0.46), b.Y(0.2), b.w * 0.08, b.h * 0.2, dark);
    c.FillEllipse(b.X(0.5), b.Y(0.2), b.S(0.09), b.S(0.05), dark);
    c.FillPolygon(Dome(b, 0.05), dark);
    c.FillPolygon(Dome(b, 0.0), color);
    // A glint at the upper left, with angles counted clockwise from straight up: 1.6 to 1.85 pi is
    // 288 to 333 degrees.
    c.FillArc(b.X(0.5), b.Y(0.78), b.S(0.2), b.S(0.28), 1.6 * kPi, 1.85 * kPi, Shade(color, 0.5));
    c.FillRoundRect(b.X(0.04), b.Y(0.76), b.w * 0.92, b.h * 0.16, b.S(0.05), 0xFF3A2A1A);
}

void Lock(Canvas& c, const Box& b, uint32_t color)
{
    // The upper half of the shackle passes angle 0 at the top, so it is drawn as two quarters,
    // from 270 to 360 degrees and from 0 to 90.
    c.FillArc(b.X(0.5), b.Y(0.42), b.S(0.16), b.S(0.26), kPi * 1.5, kPi * 2, 0xFF8A8A8A);
    c.FillArc(b.X(0.5), b.Y(0.42), b.S(0.16), b.S(0.26), 0, kPi * 0.5, 0xFF8A8A8A);
    // The legs are as wide as the ring is thick: 0.24 to 0.34 is 0.5 minus the radii 0.26 and
    // 0.16, and the right leg mirrors it. They end at 0.46, and the body, drawn later from 0.44,
    // covers their ends.
    c.FillRect(b.X(0.24), b.Y(0.26), b.S(0.1), b.h * 0.2, 0xFF8A8A8A);
    c.FillRect(b.X(0.66), b.Y(0.26), b.S(0.1), b.h * 0.2, 0xFF8A8A8A);
    c.FillRoundRect(b.X(0.16), b.Y(0.44), b.w * 0.68, b.h * 0.5, b.S(0.06), color);
    c.FillEllipse(b.X(0.5), b.Y(0.64), b.S(0.07), b.S(0.07), kInk);
    c.FillRect(b.X(0.47), b.Y(0.64), b.w * 0.06, b.h * 0.16, kInk);
}

void Trophy(Canvas& c, const Box& b, uint32_t color)
{
    // Each handle is half a ring: pi to 2 pi is the left half, 0 to pi the right half.
    c.FillArc(b.X(0.22), b.Y(0.34), b.S(0.08), b.S(0.15), kPi, kPi * 2, Shade(color, -0.25));
    c.FillArc(b.X(0.78), b.Y(0.34), b.S(0.08), b.S(0.15), 0, kPi, Shade(color, -0.25));
    c.FillPolygon(
        Polygon(b, { { 0.2, 0.1 }, { 0.8, 0.1 }, { 0.7, 0.5 }, { 0.56, 0.6 }, { 0.44, 0.6 }, { 0.3, 0.5 } }), color);
    c.FillRect(b.X(0.45), b.Y(0.58), b.w * 0.1, b.h * 0.2, Shade(color, -0.25));
    c.FillRoundRect(b.X(0.28), b.Y(0.76), b.w * 0.44, b.h * 0.16, 2, 0xFF6B3E1E);
    c.FillRect(b.X(0.3), b.Y(0.14), b.w * 0.06, b.h * 0.3, 0x70FFFFFF);
}

void Phone(Canvas& c, const Box& b, uint32_t color)
{
    c.FillRoundRect(b.X(0.12), b.Y(0.42), b.w * 0.76, b.h * 0.5, b.S(0.1), color);
    c.FillRoundRect(b.X(0.06), b.Y(0.14), b.w * 0.88, b.h * 0.18, b.S(0.08), Shade(color, -0.3));
    // The two posts run from 0.28 to 0.44 and so reach into both the handset, which ends at 0.32,
    // and the body, which starts at 0.42; shorter ones would leave a gap.
    c.FillRect(b.X(0.24), b.Y(0.28), b.w * 0.1, b.h * 0.16, Shade(color, -0.3));
    c.FillRect(b.X(0.66), b.Y(0.28), b.w * 0.1, b.h * 0.16, Shade(color, -0.3));
    c.FillEllipse(b.X(0.5), b.Y(0.66), b.S(0.16), b.S(0.16), 0xFFF0F0F0);
    c.FillEllipse(b.X(0.5), b.Y(0.66), b.S(0.06), b.S(0.06), kInk);
}

// The sign of mood picks the mouth: above zero a smile, below zero a frown with slanted brows,
// zero a straight line. The sizes come from r, so the features scale with the head.
void Face(Canvas& c, const Box& b, uint32_t color, int mood)
{
    const double r = b.S(0.46);
    c.FillEllipse(b.X(0.5), b.Y(0.5), r, r, Shade(color, -0.3));
    c.FillEllipse(b.X(0.5), b.Y(0.5), r * 0.9, r * 0.9, color);
    c.FillEllipse(b.X(0.36), b.Y(0.4), r * 0.1, r * 0.14, kInk);
    c.FillEllipse(b.X(0.64), b.Y(0.4), r * 0.1, r * 0.14, kInk);
    if (mood > 0) {
        // The lower part of a ring, from 108 to 252 degrees clockwise from the top.
        c.FillArc(b.X(0.5), b.Y(0.52), r * 0.42, r * 0.54, kPi * 0.6, kPi * 1.4, kInk);
    } else if (mood < 0) {
        // The frown is the top of a ring whose centre lies low, at 0.86. It spans 306 to 54
        // degrees and passes angle 0, hence two arcs.
        c.FillArc(b.X(0.5), b.Y(0.86), r * 0.42, r * 0.54, kPi * 1.7, kPi * 2, kInk);
        c.FillArc(b.X(0.5), b.Y(0.86), r * 0.42, r * 0.54, 0, kPi * 0.3, kInk);
        c.Line(b.X(0.26), b.Y(0.26), b.X(0.42), b.Y(0.32), r * 0.08, kInk);
        c.Line(b.X(0.74), b.Y(0.26), b.X(0.58), b.Y(0.32), r * 0.08, kInk);
    } else {
        c.Line(b.X(0.34), b.Y(0.68), b.X(0.66), b.Y(0.68), r * 0.1, kInk);
    }
}

void Snowflake(Canvas& c, const Box& b, uint32_t color)
{
    for (int i = 0; i < 6; ++i) {
        const double angle = kPi * i / 3;
        const double dx = std::sin(angle);
        const double dy = -std::cos(angle);
        // Both sine and negative cosine are needed to go clockwise from the top with y growing
        // downwards. For i = 0 the arm runs from the centre up to (0.5, 0.06).
        c.Line(b.X(0.5), b.Y(0.5), b.X(0.5 + 0.44 * dx), b.Y(0.5 + 0.44 * dy), b.S(0.06), color);
        for (int side = -1; side <= 1; side += 2) {
            // Two twigs leave the arm 0.28 out from the centre, 45 degrees to either side of it.
            // For i = 0 they start at (0.5, 0.22) and end near (0.415, 0.135) and (0.585, 0.135).
            const double branch = angle + side * kPi / 4;
            c.Line(b.X(0.5 + 0.28 * dx), b.Y(0.5 + 0.28 * dy), b.X(0.5 + 0.28 * dx + 0.12 * std::sin(branch)),
                b.Y(0.5 + 0.28 * dy - 0.12 * std::cos(branch)), b.S(0.05), color);
        }
    }
}

void Flower(Canvas& c, const Box& b, uint32_t color)
{
    c.Line(b.X(0.5), b.Y(0.5), b.X(0.5), b.Y(0.96), b.S(0.06), 0xFF3DA35D);
    Ellipse(c, b, 0.64, 0.8, 0.12, 0.05, 0xFF3DA35D);
    // Petal centres lie on a circle of radius 0.2, so neighbours are 0.2 apart and, at radius
    // 0.13, overlap. They cover the stem's top, which is why the stem comes first. The petals
    // leave a hole of radius 0.07 in the middle, and the yellow heart of 0.11 fills it.
    for (int i = 0; i < 6; ++i) {
        const double angle = kPi * i / 3;
        c.FillEllipse(b.X(0.5 + 0.2 * std::sin(angle)), b.Y(0.38 - 0.2 * std::cos(angle)), b.S(0.13), b.S(0.13), color);
    }
    c.FillEllipse(b.X(0.5), b.Y(0.38), b.S(0.11), b.S(0.11), 0xFFF0C020);
}

void Bag(Canvas& c, const Box& b, uint32_t color)
{
    // The handle is the upper half of a ring, split where it passes angle 0. Its centre is level
    // with the top edge of the bag, so it stands on that edge.
    c.FillArc(b.X(0.5), b.Y(0.34), b.S(0.12), b.S(0.18), kPi * 1.5, kPi * 2, Shade(color, -0.4));
    c.FillArc(b.X(0.5), b.Y(0.34), b.S(0.12), b.S(0.18), 0, kPi * 0.5, Shade(color, -0.4));
    c.FillPolygon(Polygon(b, { { 0.16, 0.34 }, { 0.84, 0.34 }, { 0.9, 0.94 }, { 0.1, 0.94 } }), color);
    c.FillRect(b.X(0.16), b.Y(0.34), b.w * 0.68, b.h * 0.06, Shade(color, -0.2));
}

void Sparkle(Canvas& c, const Box& b, uint32_t color)
{
    // The small inner share, about 0.106 of the box against 0.48 at the tips, makes the four rays
    // thin.
    c.FillPolygon(StarPoints(b, 4, 0.22), color);
}

void Fork(Canvas& c, const Box& b, uint32_t color)
{
    for (int i = 0; i < 3; ++i)
        c.Line(b.X(0.38 + i * 0.12), b.Y(0.06), b.X(0.38 + i * 0.12), b.Y(0.34), b.S(0.05), color);
    // Tines, root and handle overlap where they meet: the tines end at 0.34 inside the root, which
    // starts at 0.3, and the handle starts at 0.4 inside the root, which ends at 0.42.
    c.FillRoundRect(b.X(0.34), b.Y(0.3), b.w * 0.32, b.h * 0.12, 3, color);
    c.Line(b.X(0.5), b.Y(0.4), b.X(0.5), b.Y(0.94), b.S(0.09), color);
}

void Mouse(Canvas& c, const Box& b, uint32_t color)
{
    c.Line(b.X(0.14), b.Y(0.72), b.X(0.02), b.Y(0.5), b.S(0.03), Shade(color, -0.2));
    c.FillEllipse(b.X(0.46), b.Y(0.66), b.S(0.32), b.S(0.2), color);
    // The head is a triangle whose tip at (0.96, 0.7) is also the centre of the pink nose below;
    // move them together.
    c.FillPolygon(Polygon(b, { { 0.64, 0.5 }, { 0.96, 0.7 }, { 0.7, 0.82 } }), color);
    c.FillEllipse(b.X(0.64), b.Y(0.44), b.S(0.1), b.S(0.1), Shade(color, 0.2));
    c.FillEllipse(b.X(0.64), b.Y(0.44), b.S(0.05), b.S(0.05), 0xFFE58AB4);
    c.FillEllipse(b.X(0.82), b.Y(0.64), b.S(0.025), b.S(0.025), kInk);
    c.FillEllipse(b.X(0.96), b.Y(0.7), b.S(0.025), b.S(0.025), 0xFFE58AB4);
}

// A stack of coins beside a shorter one: money, round at no angle a dish
// is drawn at.
void Coins(Canvas& c, const Box& b, uint32_t color)
{
    // Draws a stack from the bottom coin up, so that an upper coin covers the one below and leaves
    // its lower edge in view. The dark ellipse 0.045 further down is the coin's thickness. Coins
    // rise by 0.11 each: five from 0.82 have their tops at 0.82, 0.71, 0.60, 0.49 and 0.38.
    const auto stack = [&](double u, double bottom, int coins, double radius) {
        for (int i = 0; i < coins; ++i) {
            const double v = bottom - i * 0.11;
            Ellipse(c, b, u, v + 0.045, radius, 0.09, Shade(color, -0.45));
            Ellipse(c, b, u, v, radius, 0.09, color);
            Ellipse(c, b, u, v, radius * 0.7, 0.055, Shade(color, 0.25));
        }
    };
    stack(0.36, 0.82, 5, 0.3);
    // Drawn second to stand in front, since the stacks overlap between 0.52 and 0.66 of the width.
    stack(0.74, 0.86, 2, 0.22);
}

void Plus(Canvas& c, const Box& b, uint32_t color)
{
    c.FillRoundRect(b.X(0.38), b.Y(0.1), b.w * 0.24, b.h * 0.8, b.S(0.08), color);
    c.FillRoundRect(b.X(0.1), b.Y(0.38), b.w * 0.8, b.h * 0.24, b.S(0.08), color);
}

// A flame on two logs: an outer tongue in the colour, a yellow heart.
void Flame(Canvas& c, const Box& b, uint32_t color)
{
    // Fills one tongue: below 0.66 of the height a half circle of radius `half`, above it a taper
    // that reaches zero width at `top`. The sine sways the taper by up to 0.06 but is 0 at v = 0,
    // so it joins the circle without a step. For half = 0.3 and top = 0.04, midway at v = -0.31
    // the reach is 0.15 and the middle lies about 0.02 to the right.
    const auto tongue = [&](double half, double top, uint32_t fill) {
        c.FillShape(b.x, b.y, b.x + b.w, b.y + b.h, fill, [&](double px, double py) {
            const double u = (px - b.X(0.5)) / b.w;
            const double v = (py - b.Y(0.66)) / b.h;
            if (v >= 0)
                return u * u + v * v <= half * half;
            const double reach = half * (1 + v / (0.66 - top));
            return v >= top - 0.66 && std::fabs(u + 0.06 * std::sin(v * 9)) <= std::max(0.0, reach);
        });
    };
    tongue(0.3, 0.04, color);
    tongue(0.17, 0.3, Shade(0xFFF4C430, 0.2));
    // The logs come last because the outer tongue reaches down to 0.96 and would otherwise cover
    // them.
    c.Line(b.X(0.16), b.Y(0.94), b.X(0.84), b.Y(0.84), b.S(0.1), 0xFF6B3E1E);
    c.Line(b.X(0.16), b.Y(0.84), b.X(0.84), b.Y(0.94), b.S(0.1), 0xFF8A5A32);
}

// A beagle seen from the side: tan back, white chest and tail tip, a long
// brown ear.
void Dog(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t white = 0xFFF4EEE4;
    const uint32_t dark = Shade(color, -0.4);
    c.Line(b.X(0.2), b.Y(0.52), b.X(0.08), b.Y(0.3), b.S(0.06), color);
    c.FillEllipse(b.X(0.08), b.Y(0.3), b.S(0.04), b.S(0.04), white);
    // Legs come before the body so that it hides their tops; the two at the back take the coat's
    // colour, the two in front are white.
    for (const double u : { 0.26, 0.36, 0.6, 0.7 })
        c.Line(b.X(u), b.Y(0.62), b.X(u), b.Y(0.9), b.S(0.07), u < 0.5 ? color : white);
    Ellipse(c, b, 0.46, 0.6, 0.3, 0.15, color);
    Ellipse(c, b, 0.62, 0.66, 0.14, 0.09, white);
    c.FillEllipse(b.X(0.76), b.Y(0.4), b.S(0.14), b.S(0.13), color);
    Ellipse(c, b, 0.88, 0.46, 0.09, 0.06, white);
    c.FillEllipse(b.X(0.96), b.Y(0.44), b.S(0.03), b.S(0.03), kInk);
    c.FillEllipse(b.X(0.8), b.Y(0.36), b.S(0.025), b.S(0.025), kInk);
    // The ear goes on last, over the head and its edge.
    Ellipse(c, b, 0.7, 0.46, 0.06, 0.13, dark);
}

// How an icon's frames differ: "states" are a button's (normal, over,
// pressed, disabled), the others animate.
const char* const kAnimations = "numbered|states|pulse|bob|grow|shrink|wipe|count|eaten";

// Outlined parts: each drawn dark and a little larger first, then in its
// colour, so the shape stands out on any background.
template <class Draw> void Outlined(const Box& b, uint32_t color, Draw draw)
{
    // The callback must draw the complete shape each time. For a shape of several parts this puts
    // the dark copies under all the coloured ones, so no dark line is left where two parts join.
    draw(b.S(0.05), kInk);
    draw(0.0, color);
}

// The mouse pointer, its tip at the box's top left corner (a cursor's hot
// spot).
void Pointer(Canvas& c, const Box& b, uint32_t color)
{
    const std::vector<Point> unit
        = { { 0, 0 }, { 0, 0.8 }, { 0.2, 0.63 }, { 0.35, 0.95 }, { 0.5, 0.88 }, { 0.36, 0.57 }, { 0.6, 0.57 } };
    Outlined(b, color, [&](double grow, uint32_t fill) {
        std::vector<Point> points;
        for (const Point& p : unit) {
            // Grown away from a point inside, the tip staying near the corner.
            const Point inner { 0.22, 0.5 };
            const double dx = p.x - inner.x;
            const double dy = p.y - inner.y;
            const double length = std::max(1e-6, std::hypot(dx, dy));
            // The offset is a length in pixels along the ray from the inner point, while dx and dy
            // are unit shares used for direction alone. The tip (0, 0) moves by about 0.40 of the
            // growth to the left and 0.92 up. The lower limit on the length avoids a division by
            // zero for a corner placed on the inner point.
            points.push_back({ b.X(p.x) + dx / length * grow, b.Y(p.y) + dy / length * grow });
        }
        c.FillPolygon(points, fill);
    });
}

// A hand pointing up, the fingertip near the box's top, a fifth of the way
// in from the left.
void Hand(Canvas& c, const Box& b, uint32_t color)
{
    Outlined(b, color, [&](double grow, uint32_t fill) {
        // Grows a part by the same distance on all four sides, hence twice in width and height,
        // and adds it to the corner radius so that the outline stays even round the corners.
        const auto part = [&](double u, double v, double w, double h, double radius) {
            c.FillRoundRect(
                b.X(u) - grow, b.Y(v) - grow, b.w * w + 2 * grow, b.h * h + 2 * grow, b.S(radius) + grow, fill);
        };
        part(0.1, 0.02, 0.18, 0.62, 0.09);
        // The folded fingers are 0.17 wide but 0.16 apart, so neighbours overlap slightly and no
        // slit shows between them.
        for (int finger = 0; finger < 3; ++finger)
            part(0.28 + finger * 0.16, 0.36, 0.17, 0.3, 0.08);
        part(0.1, 0.46, 0.64, 0.5, 0.14);
        c.FillEllipse(b.X(0.08), b.Y(0.66), b.S(0.1) + grow, b.S(0.16) + grow, fill);
    });
}

// One row per shape: its name, the colour used when the caller gives none, and its drawing
// function. Arrow and Face take one argument more than the table's functions do, so their rows
// wrap them in lambdas that fix the direction or the mood. A new row also becomes a choice of the
// "shape" option, because IconShapes builds its list from this table.
const Shape kShapes[] = {
    { "coin", 0xFFE8C030, Coin },
    { "money", 0xFF6CB870, Money },
    { "heart", 0xFFE03050, Heart },
    { "star", 0xFFF0C020, Star },
    { "arrow", 0xFF3D6FD9, [](Canvas& c, const Box& b, uint32_t color) { Arrow(c, b, color, 0); } },
    { "arrowdown", 0xFF3D6FD9, [](Canvas& c, const Box& b, uint32_t color) { Arrow(c, b, color, 1); } },
    { "arrowleft", 0xFF3D6FD9, [](Canvas& c, const Box& b, uint32_t color) { Arrow(c, b, color, 2); } },
    { "arrowup", 0xFF3D6FD9, [](Canvas& c, const Box& b, uint32_t color) { Arrow(c, b, color, 3); } },
    { "check", 0xFF3DA35D, Check },
    { "cross", 0xFFD94C3D, Cross },
    { "dot", 0xFF3D6FD9, Dot },
    { "hole", 0xFF402A1A, Hole },
    { "thunder", 0xFFF0C020, Thunder },
    { "drop", 0xFF4FA8E0, Drop },
    { "note", 0xFF303030, Note },
    { "clock", 0xFF8A5A32, Clock },
    { "bell", 0xFFE8C030, Bell },
    { "servicebell", 0xFFE8C030, ServiceBell },
    { "lock", 0xFFD8A030, Lock },
    { "trophy", 0xFFE8C030, Trophy },
    { "phone", 0xFFD94C3D, Phone },
    { "happy", 0xFFF0D040, [](Canvas& c, const Box& b, uint32_t color) { Face(c, b, color, 1); } },
    { "neutral", 0xFFF0D040, [](Canvas& c, const Box& b, uint32_t color) { Face(c, b, color, 0); } },
    { "angry", 0xFFE86040, [](Canvas& c, const Box& b, uint32_t color) { Face(c, b, color, -1); } },
    { "snowflake", 0xFFD8F0FF, Snowflake },
    { "flower", 0xFFE58AB4, Flower },
    { "bag", 0xFFC08A4A, Bag },
    { "sparkle", 0xFFFFF0A0, Sparkle },
    { "fork", 0xFFA0A0A8, Fork },
    { "mouse", 0xFF9A9AA8, Mouse },
    { "coins", 0xFFE8C030, Coins },
    { "plus", 0xFF3A2A1A, Plus },
    { "flame", 0xFFF08A24, Flame },
    { "dog", 0xFFB07A3C, Dog },
    { "pointer", 0xFFFFFFFF, Pointer },
    { "hand", 0xFFFFFFFF, Hand },
};

// Looks in this file's table first, so a name that also exists among food or keepsakes means the
// shape here. The result can be null for an unknown name, and callers check for it.
const Shape* FindShape(const std::string& name)
{
    if (const Shape* mark = RowNamed(kShapes, name))
        return mark;
    const Shape* food = FindFoodShape(name);
    return food ? food : FindKeepsakeShape(name);
}

// The icon in its box, on its tile when it has one.
void DrawTiledIcon(Canvas& frame, const PictureEntry& entry, double x, double y, double width, double height)
{
    const std::string background = entry.Text("background");
    // The margin is 6% of the shorter side for a bare icon and 16% on a tile, which keeps the icon
    // clear of the tile's rim. In a place of 50 by 50 the icon gets 44 pixels without a tile and
    // 34 with one.
    double inset = std::min(width, height) * 0.06;
    if (background != "none") {
        const uint32_t tile = entry.Color("tile");
        if (background == "round")
            frame.FillEllipse(x + width / 2, y + height / 2, width / 2 - 0.5, height / 2 - 0.5, tile);
        else
            frame.Box(
                x, y, width, height, std::min(width, height) / 6, std::max(1.0, width / 32), tile, Shade(tile, -0.4));
        inset = std::min(width, height) * 0.16;
    }
    // An empty colour option becomes 0, which DrawIcon takes as the shape's own colour.
    const uint32_t color = entry.Text("color").empty() ? 0 : entry.Color("color");
    DrawIcon(frame, entry.Text("shape"), x + inset, y + inset, width - 2 * inset, height - 2 * inset, color);
}

// The icon scaled about the frame's centre (and raised by `lift` of its
// height).
void DrawScaled(Canvas& frame, const PictureEntry& entry, double scale, double lift)
{
    const double width = frame.Width() * scale;
    const double height = frame.Height() * scale;
    // The lift is subtracted because y grows downwards, so a positive one raises the icon. In a
    // frame of 100 by 100, scale 0.78 gives 78 pixels starting at 11.
    DrawTiledIcon(frame, entry, (frame.Width() - width) / 2, (frame.Height() - height) / 2 - lift * frame.Height(),
        width, height);
}

// Each pixel lighter (amount > 0) or darker, and grey and fainter when
// asked: a button's over, pressed and disabled looks.
void Tint(Canvas& frame, double amount, bool grey)
{
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            uint32_t pixel = frame.At(x, y);
            if (grey) {
                // A weighted mean of red, green and blue at 3 : 5 : 2. The weights add up to 10,
                // so the level cannot exceed 255 and fits a byte; pure red gives 765 / 10 = 76.
                const uint32_t level
                    = (((pixel >> 16) & 0xFF) * 3 + ((pixel >> 8) & 0xFF) * 5 + (pixel & 0xFF) * 2) / 10;
                pixel = (pixel & 0xFF000000u) | level << 16 | level << 8 | level;
            }
            frame.Set(x, y, WithAlpha(Shade(pixel, amount), grey ? 0.75 : 1.0));
        }
    }
}

// `count` copies of the icon in a row of `slots` places across the frame.
void DrawRow(Canvas& frame, const PictureEntry& entry, int count, int slots, double top, double height)
{
    // At most 90% of the width goes to the icons, and the rest is shared equally among the slots +
    // 1 gaps. A frame of 200 by 40 with 4 slots gives side 40 and gap 8, so the copies start at 8,
    // 56, 104 and 152. The places depend on `slots` alone, so icons stay put while `count`
    // changes; `slots` must not be 0.
    const double side = std::min(height, frame.Width() * 0.9 / slots);
    const double gap = (frame.Width() - side * slots) / (slots + 1);
    for (int i = 0; i < count; ++i)
        DrawTiledIcon(frame, entry, gap + i * (side + gap), top + (height - side) / 2, side, side);
}

// A plate across the frame with one piece fewer each frame. A frame taller
// than the plate stands it on a porcelain stem and foot, so that it reads as
// set out on a stand rather than floating beside the counter.
void DrawEaten(Canvas& frame, const PictureEntry& entry, int index)
{
    const double width = frame.Width();
    // The plate takes at most 0.6 of the width in height, and what is left below it goes to the
    // stand. A frame of 100 by 80 gives a plate part of 60 and 20 below; with less than 4 left
    // there is no stand.
    const double height = std::min<double>(frame.Height(), width * 0.6);
    const double below = frame.Height() - height;
    if (below >= 4) {
        const double footHeight = std::min(6.0, below * 0.4);
        const double footY = frame.Height() - footHeight / 2 - 0.5;
        frame.FillEllipse(width / 2, footY, width * 0.3, footHeight / 2, 0xFFB8B8B8);
        frame.FillEllipse(width / 2, footY - 0.5, width * 0.3 - 1, footHeight / 2 - 1, 0xFFF0F0F0);
        // The stem starts at 0.8 of the plate's height, behind the plate, which is drawn later and
        // hides the upper end.
        frame.FillRect(width / 2 - width * 0.06, height * 0.8, width * 0.12, footY - height * 0.8, 0xFFB8B8B8);
        frame.FillRect(width / 2 - width * 0.06 + 1, height * 0.8, width * 0.12 - 2, footY - height * 0.8, 0xFFE8E8E8);
    }
    frame.FillEllipse(width / 2, height * 0.62, width / 2 - 0.5, height * 0.36, 0xFFB8B8B8);
    frame.FillEllipse(width / 2, height * 0.58, width / 2 - 1.5, height * 0.32, 0xFFF8F8F8);
    frame.FillEllipse(width / 2, height * 0.6, width * 0.34, height * 0.2, 0xFFE8E8E8);
    // At least one slot, because DrawRow divides by the number and an entry of a single frame
    // would give 0.
    const int slots = std::max(1, entry.frames - 1);
    Canvas pieces(static_cast<int>(width * 0.8), static_cast<int>(height * 0.8));
    // Pieces run from frames - 1 down to none: five frames show 4, 3, 2, 1 and 0. They go from the
    // right, as DrawRow fills its places from the left. The separate canvas confines the row to
    // the middle 80% of the plate.
    DrawRow(pieces, entry, entry.frames - 1 - index, slots, 0, pieces.Height());
    frame.Draw(pieces, static_cast<int>(width * 0.1), static_cast<int>(height * 0.02));
}

// An icon's frames: each way of telling frames apart, none by digits but
// "numbered", which marks frames that only a developer sees.
void DrawIconStyle(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const std::string anim = entry.Text("anim");
    // Used as a divisor below, so it must not be 0.
    const int frames = std::max(1, entry.frames);
    const int index = info.index;
    // A wave over the frames that starts at 0, peaks half way and comes back.
    const double wave = (1 - std::cos(2 * kPi * index / frames)) / 2;
    if (anim == "states") {
        // The pressed frame passes a lift of minus one pixel's share of the height, which moves
        // the icon down by exactly one pixel.
        DrawScaled(frame, entry, 1.0, index % 4 == 2 ? -1.0 / frame.Height() : 0.0);
        // Indexed by state: normal, over, pressed, disabled. Normal skips Tint, and only disabled
        // asks for grey.
        const double shades[] = { 0, 0.22, -0.22, -0.1 };
        if (index % 4 != 0)
            Tint(frame, shades[index % 4], index % 4 == 3);
    } else if (anim == "pulse") {
        // Four frames give the scales 1, 0.89, 0.78 and 0.89, so the last leads back to the first
        // without a jump.
        DrawScaled(frame, entry, 1 - 0.22 * wave, 0);
    } else if (anim == "bob") {
        // At scale 0.86 there is a margin of 7% above and below, just what the movement of 7% each
        // way uses up, so the icon stays within the frame.
        DrawScaled(frame, entry, 0.86, 0.07 * (2 * wave - 1));
    } else if (anim == "grow" || anim == "shrink") {
        // Neither direction has an empty frame: four frames grow through 0.25, 0.5, 0.75 and 1,
        // and shrink through 1, 0.75, 0.5 and 0.25. The 1.0 and the cast keep the divisions from
        // being done in integers.
        const double share = anim == "grow" ? (index + 1.0) / frames : (frames - index) / static_cast<double>(frames);
        DrawScaled(frame, entry, share, 0);
    } else if (anim == "wipe") {
        Canvas whole(frame.Width(), frame.Height());
        DrawScaled(whole, entry, 1.0, 0);
        // The icon is drawn whole on its own canvas, and this many columns from the left are
        // copied. A width of 50 over four frames shows 13, 25, 38 and 50, so the last frame is
        // complete.
        const int shown = static_cast<int>(std::lround(frame.Width() * (index + 1.0) / frames));
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < shown; ++x)
                frame.Set(x, y, whole.At(x, y));
        }
    } else if (anim == "count") {
        DrawRow(frame, entry, index + 1, frames, 0, frame.Height());
    } else if (anim == "eaten") {
        DrawEaten(frame, entry, index);
    } else {
        // Reached by "numbered" and by a value that no branch above knows. A single frame gets no
        // digit.
        DrawScaled(frame, entry, 1.0, 0);
        if (frames > 1)
            FrameNumber(frame, index);
    }
}

} // namespace

// Builds the list once, on the first call, and keeps it in a static string, because the returned
// pointer goes into the option tables and must stay valid after the call.
const char* IconShapes()
{
    static const std::string names = FoodShapeChoices() + "|" + KeepsakeShapeChoices() + "|" + ChoicesOf(kShapes);
    return names.c_str();
}

// Gives a mid grey for an unknown name instead of failing.
uint32_t IconColor(const std::string& name)
{
    const Shape* shape = FindShape(name);
    return shape ? shape->color : 0xFF808080;
}

// An unknown name draws nothing. Colour 0 stands for the shape's own colour, so it cannot be used
// to ask for transparent black.
void DrawIcon(Canvas& canvas, const std::string& name, double x, double y, double width, double height, uint32_t color)
{
    const Shape* shape = FindShape(name);
    if (!shape)
        return;
    // Square, centred in the box, so shapes keep their proportions.
    const double side = std::min(width, height);
    // The shapes mix lengths scaled by width, by height and by S, which is why they need a square.
    // A place of 100 by 60 at the origin gives a box of 60 starting at x = 20.
    const Box box { x + (width - side) / 2, y + (height - side) / 2, side, side };
    shape->draw(canvas, box, color ? color : shape->color);
}

std::vector<Style> IconStyles()
{
    // The option names must match those that DrawIconStyle and DrawTiledIcon read. The colour's
    // default is empty on purpose, as that selects the shape's own colour.
    return FromFile(
        {
            { "icon",
                "a simple shape: food, drinks, money, marks, signs (shape=...); anim= tells its frames apart "
                "(numbered: "
                "by digits, for developers only)",
                { { "shape", OptionType::Choice, "star", IconShapes() },
                    { "color", OptionType::Color, "", "the shape (default: its own colour)" },
                    { "background", OptionType::Choice, "none", "none|round|square" },
                    { "tile", OptionType::Color, "#F4E6C8", "the background's colour" },
                    { "anim", OptionType::Choice, "numbered", kAnimations } },
                DrawIconStyle },
        },
        __FILE__);
}

} // namespace SamplePictures
