// Icons of the small things guests leave behind, which the player may find
// hidden in a restaurant: each must read as what its pause names at 24
// pixels on the floor and at 160 in the pause.
#include "tools/sample_images/IconKit.h"
#include "tools/sample_images/Styles.h"

#include <cmath>

namespace SamplePictures {
namespace {

// Half the egg's width at `v`: an ellipse whose lower half is a little wider.
double EggHalfWidth(double v)
{
    const double centre = 0.54;
    const double reach = 0.42;
    const double t = std::clamp((v - centre) / reach, -1.0, 1.0);
    return 0.33 * std::sqrt(1 - t * t) * (1 + 0.12 * t);
}

// The egg's outline between two heights, as one polygon.
std::vector<Point> EggBand(const Box& b, double top, double bottom, double grow)
{
    constexpr int kSteps = 24;
    std::vector<Point> points;
    for (int i = 0; i <= kSteps; ++i) {
        const double v = top + (bottom - top) * i / kSteps;
        points.push_back({ b.X(0.5 - EggHalfWidth(v)) - grow, b.Y(v) });
    }
    for (int i = kSteps; i >= 0; --i) {
        const double v = top + (bottom - top) * i / kSteps;
        points.push_back({ b.X(0.5 + EggHalfWidth(v)) + grow, b.Y(v) });
    }
    return points;
}

// An egg painted for a spring fair: its colour, a pale band of dots round
// the middle and a thinner band below.
void PaintedEgg(Canvas& c, const Box& b, uint32_t color)
{
    const double outline = std::max(1.0, b.S(0.04));
    c.FillPolygon(EggBand(b, 0.11, 0.97, outline), Shade(color, -0.4));
    c.FillPolygon(EggBand(b, 0.12, 0.96, 0), color);
    const uint32_t band = 0xFFFFF4C8;
    c.FillPolygon(EggBand(b, 0.46, 0.62, 0), band);
    c.FillPolygon(EggBand(b, 0.74, 0.8, 0), band);
    for (const double u : { 0.3, 0.5, 0.7 })
        c.FillEllipse(b.X(u), b.Y(0.54), b.S(0.045), b.S(0.045), Shade(color, -0.2));
    c.FillEllipse(b.X(0.4), b.Y(0.3), b.S(0.05), b.S(0.09), 0x70FFFFFF);
}

// A ladybird seen from above: red wing cases with black spots, a black head
// with white eyes and two feelers.
void Ladybird(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t black = 0xFF1A1A1A;
    c.Line(b.X(0.44), b.Y(0.2), b.X(0.34), b.Y(0.04), b.S(0.05), black);
    c.Line(b.X(0.56), b.Y(0.2), b.X(0.66), b.Y(0.04), b.S(0.05), black);
    c.FillEllipse(b.X(0.5), b.Y(0.26), b.S(0.19), b.S(0.15), black);
    c.FillEllipse(b.X(0.42), b.Y(0.22), b.S(0.045), b.S(0.045), 0xFFFFFFFF);
    c.FillEllipse(b.X(0.58), b.Y(0.22), b.S(0.045), b.S(0.045), 0xFFFFFFFF);
    Ellipse(c, b, 0.5, 0.6, 0.4, 0.36, black);
    Ellipse(c, b, 0.5, 0.6, 0.36, 0.32, color);
    c.Line(b.X(0.5), b.Y(0.3), b.X(0.5), b.Y(0.94), b.S(0.05), black);
    for (const Point& p : { Point { 0.32, 0.48 }, Point { 0.68, 0.48 }, Point { 0.28, 0.7 }, Point { 0.72, 0.7 },
             Point { 0.42, 0.82 }, Point { 0.58, 0.82 } })
        c.FillEllipse(b.X(p.x), b.Y(p.y), b.S(0.07), b.S(0.07), black);
    c.FillEllipse(b.X(0.36), b.Y(0.38), b.S(0.05), b.S(0.03), 0x70FFFFFF);
}

// A cut gem: a flat table, a crown of facets and a pointed pavilion, lit
// from the upper left.
void Crystal(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t dark = Shade(color, -0.4);
    const uint32_t light = Shade(color, 0.45);
    c.FillPolygon(Polygon(b, { { 0.28, 0.12 }, { 0.72, 0.12 }, { 0.94, 0.36 }, { 0.5, 0.94 }, { 0.06, 0.36 } }), dark);
    c.FillPolygon(Polygon(b, { { 0.3, 0.16 }, { 0.7, 0.16 }, { 0.88, 0.36 }, { 0.12, 0.36 } }), light);
    c.FillPolygon(Polygon(b, { { 0.12, 0.4 }, { 0.88, 0.4 }, { 0.5, 0.88 } }), color);
    c.FillPolygon(Polygon(b, { { 0.12, 0.4 }, { 0.36, 0.4 }, { 0.5, 0.88 } }), Shade(color, 0.2));
    c.FillPolygon(Polygon(b, { { 0.64, 0.4 }, { 0.88, 0.4 }, { 0.5, 0.88 } }), Shade(color, -0.2));
    c.FillPolygon(Polygon(b, { { 0.4, 0.16 }, { 0.6, 0.16 }, { 0.64, 0.36 }, { 0.36, 0.36 } }), Shade(color, 0.7));
    c.Line(b.X(0.78), b.Y(0.08), b.X(0.78), b.Y(0.24), b.S(0.04), 0xFFFFFFFF);
    c.Line(b.X(0.7), b.Y(0.16), b.X(0.86), b.Y(0.16), b.S(0.04), 0xFFFFFFFF);
}

// A wooden toy block seen from a corner, with a letter on its front.
void ToyBlock(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t edge = Shade(color, -0.45);
    c.FillPolygon(
        Polygon(b, { { 0.08, 0.3 }, { 0.3, 0.08 }, { 0.94, 0.08 }, { 0.94, 0.72 }, { 0.72, 0.94 }, { 0.08, 0.94 } }),
        edge);
    c.FillPolygon(Polygon(b, { { 0.14, 0.3 }, { 0.32, 0.13 }, { 0.88, 0.13 }, { 0.7, 0.3 } }), Shade(color, 0.3));
    c.FillPolygon(Polygon(b, { { 0.76, 0.33 }, { 0.89, 0.19 }, { 0.89, 0.7 }, { 0.76, 0.84 } }), Shade(color, -0.25));
    c.FillRect(b.X(0.13), b.Y(0.35), b.w * 0.58, b.h * 0.54, color);
    const uint32_t letter = 0xFFFFF4C8;
    const double stroke = std::max(1.0, b.S(0.07));
    c.Line(b.X(0.26), b.Y(0.8), b.X(0.42), b.Y(0.43), stroke, letter);
    c.Line(b.X(0.42), b.Y(0.43), b.X(0.58), b.Y(0.8), stroke, letter);
    c.Line(b.X(0.32), b.Y(0.66), b.X(0.52), b.Y(0.66), stroke, letter);
}

// A small camera from the front: its body, the viewfinder's hump, a big
// lens with a gleam, the flash and the red shutter button.
void Camera(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t edge = Shade(color, -0.5);
    c.FillRoundRect(b.X(0.28), b.Y(0.16), b.w * 0.3, b.h * 0.2, b.S(0.04), edge);
    c.FillRoundRect(b.X(0.04), b.Y(0.26), b.w * 0.92, b.h * 0.62, b.S(0.1), edge);
    c.FillRoundRect(b.X(0.08), b.Y(0.3), b.w * 0.84, b.h * 0.54, b.S(0.08), color);
    c.FillRect(b.X(0.08), b.Y(0.44), b.w * 0.84, b.h * 0.06, Shade(color, -0.25));
    c.FillRect(b.X(0.74), b.Y(0.34), b.w * 0.12, b.h * 0.07, 0xFFFFF4C8);
    c.FillEllipse(b.X(0.76), b.Y(0.22), b.S(0.06), b.S(0.05), 0xFFD94C3D);
    c.FillEllipse(b.X(0.48), b.Y(0.58), b.S(0.25), b.S(0.25), edge);
    c.FillEllipse(b.X(0.48), b.Y(0.58), b.S(0.21), b.S(0.21), 0xFFB8BEC8);
    c.FillEllipse(b.X(0.48), b.Y(0.58), b.S(0.14), b.S(0.14), 0xFF1E2A3A);
    c.FillEllipse(b.X(0.43), b.Y(0.53), b.S(0.05), b.S(0.05), 0xC0FFFFFF);
}

// A latte seen from a little above, so that the heart drawn in its foam
// shows: the cup on its saucer, its handle to the right.
void Latte(Canvas& c, const Box& b, uint32_t color)
{
    Ellipse(c, b, 0.5, 0.84, 0.46, 0.11, Shade(color, -0.3));
    Ellipse(c, b, 0.5, 0.82, 0.42, 0.08, color);
    c.FillEllipse(b.X(0.84), b.Y(0.52), b.S(0.12), b.S(0.12), Shade(color, -0.3));
    c.FillEllipse(b.X(0.84), b.Y(0.52), b.S(0.06), b.S(0.06), 0);
    c.FillPolygon(Polygon(b, { { 0.12, 0.4 }, { 0.88, 0.4 }, { 0.74, 0.8 }, { 0.26, 0.8 } }), Shade(color, -0.3));
    c.FillPolygon(Polygon(b, { { 0.16, 0.42 }, { 0.84, 0.42 }, { 0.72, 0.77 }, { 0.28, 0.77 } }), color);
    Ellipse(c, b, 0.5, 0.4, 0.4, 0.2, Shade(color, -0.3));
    Ellipse(c, b, 0.5, 0.4, 0.36, 0.17, 0xFFC08850);
    Ellipse(c, b, 0.5, 0.4, 0.3, 0.13, 0xFFF6E8D0);
    const uint32_t heart = 0xFFA0603A;
    c.FillEllipse(b.X(0.44), b.Y(0.37), b.S(0.07), b.S(0.06), heart);
    c.FillEllipse(b.X(0.56), b.Y(0.37), b.S(0.07), b.S(0.06), heart);
    c.FillPolygon(Polygon(b, { { 0.37, 0.39 }, { 0.63, 0.39 }, { 0.5, 0.5 } }), heart);
}

const Shape kKeepsakeShapes[] = {
    { "camera", 0xFF404850, Camera },
    { "toyblock", 0xFFD94C3D, ToyBlock },
    { "crystal", 0xFF7BD9E8, Crystal },
    { "ladybird", 0xFFD9342A, Ladybird },
    { "paintedegg", 0xFF5A8AE0, PaintedEgg },
    { "latte", 0xFFF8F8F8, Latte },
};

} // namespace

const Shape* FindKeepsakeShape(const std::string& name)
{
    return RowNamed(kKeepsakeShapes, name);
}

std::string KeepsakeShapeChoices()
{
    return ChoicesOf(kKeepsakeShapes);
}

} // namespace SamplePictures
