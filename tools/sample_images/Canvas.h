#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture being drawn: ARGB pixels (alpha highest) with anti-aliased
// shapes blended over them. Coordinates are pixels with (0, 0) the top
// left corner of the top left pixel, so a pixel's centre is at +0.5.
namespace SamplePictures {

// The arcs' angles are in radians.
constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x;
    double y;
};

uint32_t WithAlpha(uint32_t color, double alpha);
// The colour mixed towards white (amount > 0) or black (amount < 0).
uint32_t Shade(uint32_t color, double amount);
// Each channel of the colour `share` of the way from one to the other.
uint32_t Mix(uint32_t from, uint32_t to, double share);
// A point on the quadratic curve from a over b to c.
Point Bend(Point a, Point b, Point c, double t);

class Canvas {
public:
    Canvas(int width, int height, uint32_t fill = 0);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<uint32_t>& Pixels() const { return m_Pixels; }
    uint32_t At(int x, int y) const { return m_Pixels[static_cast<size_t>(y) * m_Width + x]; }
    void Set(int x, int y, uint32_t color) { m_Pixels[static_cast<size_t>(y) * m_Width + x] = color; }
    // Lays the colour over the pixel with that share of its alpha.
    void Blend(int x, int y, uint32_t color, double coverage);

    // Covers each pixel of the box with the share of 4 x 4 samples the
    // test finds inside: any shape, smooth at its edges.
    template <class Inside>
    void FillShape(double left, double top, double right, double bottom, uint32_t color, Inside inside);

    void FillRect(double x, double y, double width, double height, uint32_t color);
    void FillRoundRect(double x, double y, double width, double height, double radius, uint32_t color);
    void FillEllipse(double centreX, double centreY, double radiusX, double radiusY, uint32_t color);
    void FillPolygon(const std::vector<Point>& points, uint32_t color);
    // A stroke with round ends.
    void Line(double x0, double y0, double x1, double y1, double width, uint32_t color);
    // The band between two radii from angle `from` to `to` (radians,
    // clockwise from twelve o'clock).
    void FillArc(double centreX, double centreY, double inner, double outer, double from, double to, uint32_t color);
    // A framed box: a dark rim of the given width round a body.
    void Box(double x, double y, double width, double height, double radius, double rim, uint32_t body, uint32_t edge);

    // The other canvas laid over this one at (x, y).
    void Draw(const Canvas& other, int x, int y);
    // The other canvas copied (not blended) to (x, y).
    void Copy(const Canvas& other, int x, int y);
    // Left and right swapped.
    Canvas Mirrored() const;

    // Digits in blocks of `cell` pixels, the top left corner at (x, y).
    void Number(double x, double y, int number, double cell, uint32_t color);

private:
    int m_Width;
    int m_Height;
    std::vector<uint32_t> m_Pixels;
};

template <class Inside>
void Canvas::FillShape(double left, double top, double right, double bottom, uint32_t color, Inside inside)
{
    const int x0 = left < 0 ? 0 : static_cast<int>(left);
    const int y0 = top < 0 ? 0 : static_cast<int>(top);
    const int x1 = right > m_Width ? m_Width : static_cast<int>(right + 1);
    const int y1 = bottom > m_Height ? m_Height : static_cast<int>(bottom + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0))
                        ++hits;
                }
            }
            if (hits > 0)
                Blend(x, y, color, hits / 16.0);
        }
    }
}

} // namespace SamplePictures
