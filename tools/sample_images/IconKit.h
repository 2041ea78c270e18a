#pragma once
// What the icon shapes are drawn with: a square box of unit coordinates, and
// the table rows that name each shape with its own colour.
#include "tools/sample_images/Canvas.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace SamplePictures {

// Places unit coordinates (0..1 across the box) on the canvas.
struct Box {
    double x, y, w, h;
    Point P(double u, double v) const { return { x + u * w, y + v * h }; }
    double X(double u) const { return x + u * w; }
    double Y(double v) const { return y + v * h; }
    double S(double size) const { return size * std::min(w, h); }
};

inline std::vector<Point> Polygon(const Box& b, std::initializer_list<Point> unit)
{
    std::vector<Point> points;
    for (const Point& p : unit)
        points.push_back(b.P(p.x, p.y));
    return points;
}

inline void Ellipse(Canvas& c, const Box& b, double u, double v, double ru, double rv, uint32_t color)
{
    c.FillEllipse(b.X(u), b.Y(v), ru * b.w, rv * b.h, color);
}

struct Shape {
    const char* name;
    uint32_t color;
    void (*draw)(Canvas&, const Box&, uint32_t);
};

// Food and drinks: the kitchens' products, their dishes and the cups and
// plates of the decorations.
const Shape* FindFoodShape(const std::string& name);
std::string FoodShapeChoices();

// What guests leave behind for the player to find: a camera, a toy block,
// a crystal, a ladybird, a painted egg, a latte.
const Shape* FindKeepsakeShape(const std::string& name);
std::string KeepsakeShapeChoices();

} // namespace SamplePictures
