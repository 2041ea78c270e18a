#pragma once

namespace Qor2 {

class GameWindow;

// A point or a two-dimensional vector in pixels (x to the right, y down).
template <typename T> class Point_t {
public:
    Point_t() = default;
    Point_t(T x, T y)
        : x(x)
        , y(y)
    {
    }
    virtual ~Point_t() = default;
    Point_t(const Point_t&) = default;
    Point_t& operator=(const Point_t&) = default;

    // The vector from b to a.
    static Point_t Difference(const Point_t& a, const Point_t& b) { return Point_t(a.x - b.x, a.y - b.y); }
    // The mouse cursor in the game coordinates of the window (screen pixels
    // without one). Integer points only.
    static Point_t<int> FromCursor(const GameWindow* window);

    bool operator==(const Point_t& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point_t& other) const { return !(*this == other); }

    T x = T();
    T y = T();
};

template <> Point_t<int> Point_t<int>::FromCursor(const GameWindow* window);

using PointF = Point_t<float>;
using PointI = Point_t<int>;

} // namespace Qor2
