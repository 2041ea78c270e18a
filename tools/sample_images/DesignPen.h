#pragma once
#include "tools/sample_images/Canvas.h"

#include <algorithm>
#include <vector>

namespace SamplePictures {

// Draws a shape laid out in the pixels it was designed at, stretched to the
// frame: places and lengths scale with the frame's width and height, round
// things (radii, line widths) with the smaller of the two.
class DesignPen {
public:
    DesignPen(Canvas& frame, double designWidth, double designHeight)
        : m_Frame(frame)
        , m_Kx(frame.Width() / designWidth)
        , m_Ky(frame.Height() / designHeight)
    {
    }

    // A pen of the same scale on another canvas.
    DesignPen On(Canvas& other) const { return DesignPen(other, m_Kx, m_Ky, 0); }

    Canvas& Frame() const { return m_Frame; }
    double X(double x) const { return x * m_Kx; }
    double Y(double y) const { return y * m_Ky; }
    double Size(double size) const { return size * std::min(m_Kx, m_Ky); }

    void Rect(double x, double y, double w, double h, uint32_t color) const
    {
        m_Frame.FillRect(X(x), Y(y), X(w), Y(h), color);
    }
    void RoundRect(double x, double y, double w, double h, double r, uint32_t color) const
    {
        m_Frame.FillRoundRect(X(x), Y(y), X(w), Y(h), Size(r), color);
    }
    void Ellipse(double cx, double cy, double rx, double ry, uint32_t color) const
    {
        m_Frame.FillEllipse(X(cx), Y(cy), X(rx), Y(ry), color);
    }
    void Line(double x0, double y0, double x1, double y1, double width, uint32_t color) const
    {
        m_Frame.Line(X(x0), Y(y0), X(x1), Y(y1), Size(width), color);
    }
    void Polyline(const std::vector<Point>& points, double width, uint32_t color) const
    {
        for (size_t i = 1; i < points.size(); ++i)
            Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, width, color);
    }
    void Polygon(const std::vector<Point>& points, uint32_t color) const { m_Frame.FillPolygon(Scaled(points), color); }
    void Arc(double cx, double cy, double inner, double outer, double from, double to, uint32_t color) const
    {
        m_Frame.FillArc(X(cx), Y(cy), Size(inner), Size(outer), from, to, color);
    }
    // A filled polygon with a line of the given width along its edge.
    void Outlined(std::vector<Point> points, uint32_t fill, uint32_t edge, double width) const
    {
        Polygon(points, fill);
        points.push_back(points.front());
        Polyline(points, width, edge);
    }
    // A polygon with a darker rim one pixel wide round it, the cartoon outline.
    void Rimmed(const std::vector<Point>& points, uint32_t color) const
    {
        const std::vector<Point> shape = Scaled(points);
        for (const Point& offset : { Point { -1, 0 }, Point { 1, 0 }, Point { 0, -1 }, Point { 0, 1 } }) {
            std::vector<Point> moved = shape;
            for (Point& p : moved)
                p = { p.x + offset.x, p.y + offset.y };
            m_Frame.FillPolygon(moved, Shade(color, -0.5));
        }
        m_Frame.FillPolygon(shape, color);
    }
    // Any shape, told by a test in the design's units.
    template <class Inside>
    void Shape(double left, double top, double right, double bottom, uint32_t color, Inside inside) const
    {
        const double kx = m_Kx;
        const double ky = m_Ky;
        m_Frame.FillShape(left * kx, top * ky, right * kx, bottom * ky, color,
            [&](double x, double y) { return inside(x / kx, y / ky); });
    }

private:
    DesignPen(Canvas& frame, double kx, double ky, int)
        : m_Frame(frame)
        , m_Kx(kx)
        , m_Ky(ky)
    {
    }

    std::vector<Point> Scaled(const std::vector<Point>& points) const
    {
        std::vector<Point> scaled;
        for (const Point& p : points)
            scaled.push_back({ X(p.x), Y(p.y) });
        return scaled;
    }

    Canvas& m_Frame;
    double m_Kx;
    double m_Ky;
};

} // namespace SamplePictures
