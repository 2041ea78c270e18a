/*
 * Paints shapes, digits and other canvases into a row-major array of pixels, each a 32-bit colour
 * with alpha in the top byte. A shape method hands FillShape a bounding box and a test that tells
 * whether a point lies inside; Box and Number are built from such shapes. Blend composites a
 * colour over one pixel and ignores positions off the canvas. Later drawing lies over earlier
 * drawing, so the order of calls shapes the picture.
 */
#include "tools/sample_images/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace SamplePictures {
namespace {

// Digits 0 to 9 in a 3 x 5 grid, one row per byte (bit 2 is the left column).
const uint8_t kDigits[10][5] = {
    { 7, 5, 5, 5, 7 },
    { 2, 6, 2, 2, 7 },
    { 7, 1, 7, 4, 7 },
    { 7, 1, 7, 1, 7 },
    { 5, 5, 7, 1, 1 },
    { 7, 4, 7, 1, 7 },
    { 7, 4, 7, 5, 7 },
    { 7, 1, 1, 1, 1 },
    { 7, 5, 7, 5, 7 },
    { 7, 5, 7, 1, 7 },
};

uint32_t Channel(uint32_t color, int shift)
{
    return (color >> shift) & 0xFF;
}

// The nearest point on the segment is found by projecting onto it and holding t within 0 to 1, so
// beyond an end the distance is to that end. A segment of no length keeps t at 0 and acts as a
// single point.
double DistanceToSegment(double px, double py, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((px - x0) * dx + (py - y0) * dy) / length : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

} // namespace

// Scales the alpha the colour already has instead of replacing it: 0x80 with 0.5 becomes 0x40.
uint32_t WithAlpha(uint32_t color, double alpha)
{
    const double a = std::max(0.0, std::min(1.0, alpha)) * Channel(color, 24);
    return (static_cast<uint32_t>(std::lround(a)) << 24) | (color & 0xFFFFFF);
}

// Moves each colour channel towards white for a positive amount and towards black otherwise,
// leaving alpha alone. A channel of 200 with -0.25 becomes 150.
uint32_t Shade(uint32_t color, double amount)
{
    const double target = amount > 0 ? 255.0 : 0.0;
    const double share = std::min(1.0, std::fabs(amount));
    uint32_t result = color & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double value = Channel(color, shift) + (target - Channel(color, shift)) * share;
        result |= static_cast<uint32_t>(std::lround(value)) << shift;
    }
    return result;
}

// Interpolates alpha along with the colours. Unlike in Shade the share is not clamped, so it has
// to lie within 0 to 1 for the channels to stay in their bytes.
uint32_t Mix(uint32_t from, uint32_t to, double share)
{
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        mixed |= static_cast<uint32_t>(std::lround(a + (b - a) * share)) << shift;
    }
    return mixed;
}

// Quadratic Bezier curve: it starts at a, ends at c and is pulled towards b without generally
// touching it.
Point Bend(Point a, Point b, Point c, double t)
{
    const double u = 1 - t;
    return { u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y };
}

Canvas::Canvas(int width, int height, uint32_t fill)
    : m_Width(width)
    , m_Height(height)
    , m_Pixels(static_cast<size_t>(width) * height, fill)
{
}

void Canvas::Blend(int x, int y, uint32_t color, double coverage)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    const double source = Channel(color, 24) / 255.0 * coverage;
    // Leaving here also keeps alpha above zero for the division below.
    if (source <= 0)
        return;
    uint32_t& pixel = m_Pixels[static_cast<size_t>(y) * m_Width + x];
    const double below = Channel(pixel, 24) / 255.0;
    const double alpha = source + below * (1 - source);
    uint32_t result = static_cast<uint32_t>(std::lround(alpha * 255)) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha.
        // Half-transparent black (0x80) over opaque white gives 127 per channel and stays opaque.
        const double value = (Channel(color, shift) * source + Channel(pixel, shift) * below * (1 - source)) / alpha;
        result |= static_cast<uint32_t>(std::lround(value)) << shift;
    }
    pixel = result;
}

void Canvas::FillRect(double x, double y, double width, double height, uint32_t color)
{
    // The right and bottom edges are excluded, so rectangles that abut share no point.
    FillShape(x, y, x + width, y + height, color,
        [&](double px, double py) { return px >= x && px < x + width && py >= y && py < y + height; });
}

void Canvas::FillRoundRect(double x, double y, double width, double height, double radius, uint32_t color)
{
    // Corners cannot exceed half the shorter side: a 20 x 10 box asked for radius 8 gets 5.
    radius = std::max(0.0, std::min(radius, std::min(width, height) / 2));
    FillShape(x, y, x + width, y + height, color, [&](double px, double py) {
        if (px < x || px >= x + width || py < y || py >= y + height)
            return false;
        // The point is compared with the nearest point of the rectangle inset by the radius. Along
        // the straight sides that is at most the radius away, so only the corners are cut.
        const double cx = std::max(x + radius, std::min(px, x + width - radius));
        const double cy = std::max(y + radius, std::min(py, y + height - radius));
        return std::hypot(px - cx, py - cy) <= radius;
    });
}

void Canvas::FillEllipse(double centreX, double centreY, double radiusX, double radiusY, uint32_t color)
{
    if (radiusX <= 0 || radiusY <= 0)
        return;
    FillShape(
        centreX - radiusX, centreY - radiusY, centreX + radiusX, centreY + radiusY, color, [&](double px, double py) {
            const double dx = (px - centreX) / radiusX;
            const double dy = (py - centreY) / radiusY;
            return dx * dx + dy * dy <= 1.0;
        });
}

void Canvas::FillPolygon(const std::vector<Point>& points, uint32_t color)
{
    if (points.size() < 3)
        return;
    double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    FillShape(left, top, right, bottom, color, [&](double px, double py) {
        bool inside = false;
        // Even-odd rule: each edge crossed to the right of the point flips the result, so doubly
        // covered areas stay empty. Starting j at the last point closes the outline, and the
        // height test skips horizontal edges, which would divide by zero.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    });
}

void Canvas::Line(double x0, double y0, double x1, double y1, double width, uint32_t color)
{
    const double half = width / 2;
    // Measuring to the segment gives the line round ends, hence the box widened by half on all
    // sides.
    FillShape(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half, color,
        [&](double px, double py) { return DistanceToSegment(px, py, x0, y0, x1, y1) <= half; });
}

void Canvas::FillArc(double centreX, double centreY, double inner, double outer, double from, double to, uint32_t color)
{
    FillShape(centreX - outer, centreY - outer, centreX + outer, centreY + outer, color, [&](double px, double py) {
        const double distance = std::hypot(px - centreX, py - centreY);
        if (distance < inner || distance > outer)
            return false;
        // Angles run clockwise in radians from straight up, so right is a quarter turn. They end
        // up between 0 and 2 * kPi, so an arc across the top takes two calls.
        double angle = std::atan2(px - centreX, centreY - py);
        if (angle < 0)
            angle += 2 * kPi;
        return angle >= from && angle <= to;
    });
}

void Canvas::Box(
    double x, double y, double width, double height, double radius, double rim, uint32_t body, uint32_t edge)
{
    // The body is blended over the full edge shape, so a translucent body lets the edge colour
    // show through.
    FillRoundRect(x, y, width, height, radius, edge);
    FillRoundRect(x + rim, y + rim, width - 2 * rim, height - 2 * rim, std::max(0.0, radius - rim), body);
}

void Canvas::Draw(const Canvas& other, int x, int y)
{
    for (int row = 0; row < other.m_Height; ++row) {
        for (int column = 0; column < other.m_Width; ++column)
            Blend(x + column, y + row, other.At(column, row), 1.0);
    }
}

// Replaces pixels outright, transparent ones included, where Draw would blend them.
void Canvas::Copy(const Canvas& other, int x, int y)
{
    for (int row = 0; row < other.m_Height; ++row) {
        for (int column = 0; column < other.m_Width; ++column) {
            if (x + column >= 0 && y + row >= 0 && x + column < m_Width && y + row < m_Height)
                Set(x + column, y + row, other.At(column, row));
        }
    }
}

Canvas Canvas::Mirrored() const
{
    Canvas mirrored(m_Width, m_Height);
    for (int row = 0; row < m_Height; ++row) {
        for (int column = 0; column < m_Width; ++column)
            mirrored.Set(m_Width - 1 - column, row, At(column, row));
    }
    return mirrored;
}

void Canvas::Number(double x, double y, int number, double cell, uint32_t color)
{
    const std::string digits = std::to_string(number);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            continue;
        // Digits advance by four cells, three for the glyph and one blank. A minus sign is skipped
        // but keeps its place.
        const uint8_t* glyph = kDigits[digits[i] - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (glyph[row] & (4 >> column))
                    FillRect(x + (static_cast<double>(i) * 4 + column) * cell, y + row * cell, cell, cell, color);
            }
        }
    }
}

} // namespace SamplePictures
