// Garden, farm and winter decorations, standing with their foot on the
// bottom edge. Each shape is sketched in the pixels of its size in the game
// and scaled to the frame, so it keeps its proportions at any other size.
#include "tools/sample_images/DesignPen.h"
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>

namespace SamplePictures {
namespace {

const uint32_t kShadow = 0x38000000;
const uint32_t kCoal = 0xFF24242A;

struct Look {
    int frame;
    bool upgraded;
};

// A repeatable scatter in [0, 1) for textures.
double Scatter(int i, int salt)
{
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFF) / 65536.0;
}

void Star(const DesignPen& s, double cx, double cy, double outer, double inner, uint32_t color)
{
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        points.push_back({ cx + r * std::sin(kPi * i / 5), cy - r * std::cos(kPi * i / 5) });
    }
    s.Polygon(points, color);
}

// A flame licking up from (x, base): round at its foot, pointed at its tip,
// which leans over by `lean`.
void Flame(const DesignPen& s, double x, double base, double width, double height, double lean, uint32_t color)
{
    std::vector<Point> left;
    std::vector<Point> right;
    const int steps = 14;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double half = width / 2 * std::sqrt(std::sin(kPi * t)) * std::pow(1 - t, 0.6) * 1.25;
        const double cx = x + lean * t * t;
        const double y = base - height * t;
        left.push_back({ cx - half, y });
        right.push_back({ cx + half, y });
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    s.Polygon(left, color);
}

void Snowball(const DesignPen& s, double cx, double cy, double rx, double ry)
{
    s.Ellipse(cx, cy, rx + 1, ry + 1, 0xFF7D92B4);
    s.Ellipse(cx, cy, rx, ry, 0xFFB8CAE6);
    s.Ellipse(cx - rx * 0.12, cy - ry * 0.15, rx * 0.86, ry * 0.83, 0xFFF4F8FF);
}

void Coal(const DesignPen& s, double x, double y, double r)
{
    s.Ellipse(x, y, r, r, kCoal);
    s.Ellipse(x - r * 0.35, y - r * 0.35, r * 0.35, r * 0.35, 0xFF7A7A88);
}

// The scarf and the hat band are in `color`.
void Snowman(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(24, 61.5, 16, 2.5, kShadow);
    const uint32_t stick = 0xFF6B4426;
    for (int side : { -1, 1 }) {
        s.Line(24 + side * 9, 30, 24 + side * 20, 20, 1.6, stick);
        s.Line(24 + side * 17, 22.8, 24 + side * 19.5, 18.5, 1.2, stick);
        s.Line(24 + side * 16.5, 23.2, 24 + side * 20.5, 24.5, 1.2, stick);
    }
    Snowball(s, 24, 48, 14, 13);
    Snowball(s, 24, 30.5, 10.5, 9.5);
    Snowball(s, 24, 15.5, 8, 7.5);
    for (double y : { 29.0, 34.0, 44.0, 50.0 })
        Coal(s, 24, y, 1.4);

    const uint32_t dark = Shade(color, -0.45);
    s.Outlined({ { 26.5, 23 }, { 30.5, 23 }, { 32, 33 }, { 27.5, 33 } }, Shade(color, -0.1), dark, 0.8);
    for (double x : { 28.2, 29.8, 31.4 })
        s.Line(x - 0.3, 33, x - 0.2, 34.8, 0.7, color);
    s.RoundRect(15.3, 20.8, 17.4, 4.6, 2.2, dark);
    s.RoundRect(15.8, 21.3, 16.4, 3.6, 1.8, color);
    for (double x : { 19.5, 24.5, 29.5 })
        s.Rect(x, 21.3, 1.3, 3.6, Shade(color, 0.4));

    Coal(s, 21, 13.2, 1.3);
    Coal(s, 27, 13.2, 1.3);
    s.Polygon({ { 24, 15.4 }, { 24, 18.4 }, { 31.5, 17.4 } }, 0xFFF08A24);
    s.Polygon({ { 24, 17.2 }, { 24, 18.4 }, { 31.5, 17.4 } }, 0xFFC8621A);
    for (Point p : { Point { 20.8, 19.4 }, Point { 22.6, 20.4 }, Point { 25.4, 20.4 }, Point { 27.2, 19.4 } })
        s.Ellipse(p.x, p.y, 0.65, 0.65, kCoal);

    s.RoundRect(13.5, 7.4, 21, 3.2, 1.5, 0xFF1C1C22);
    s.Rect(17.5, 0.5, 13, 8, 0xFF2A2A32);
    s.Rect(18.5, 1.3, 1.6, 5.5, 0xFF50505E);
    s.Rect(17.5, 5.4, 13, 2.2, color);
}

// One tier of a fir: slightly hollow sides and a scalloped hem.
void Tier(const DesignPen& s, double cx, double top, double bottom, double half, uint32_t color)
{
    std::vector<Point> points;
    const int steps = 5;
    for (int i = 0; i <= steps; ++i) {
        const double u = static_cast<double>(i) / steps;
        points.push_back({ cx + half * std::pow(u, 1.3), top + (bottom - top) * u });
    }
    const int scallops = std::max(3, static_cast<int>(half / 4));
    for (int i = 1; i < 2 * scallops; ++i)
        points.push_back({ cx + half - half * i / scallops, bottom - (i % 2 ? 2.5 : 0) });
    for (int i = steps; i >= 1; --i) {
        const double u = static_cast<double>(i) / steps;
        points.push_back({ cx - half * std::pow(u, 1.3), top + (bottom - top) * u });
    }
    s.Outlined(points, color, Shade(color, -0.55), 1.5);
    s.Polygon({ { cx - 0.5, top + 3 }, { cx - half * 0.66, bottom - 3.5 }, { cx - half * 0.18, bottom - 4 } },
        Shade(color, 0.16));
    s.Polygon({ { cx + 1, top + 4 }, { cx + half * 0.86, bottom - 2.5 }, { cx + half * 0.38, bottom - 3 } },
        Shade(color, -0.16));
}

void Bauble(const DesignPen& s, double x, double y, double r, uint32_t color)
{
    s.Rect(x - 0.8, y - r - 1.2, 1.6, 1.4, 0xFFD8C070);
    s.Ellipse(x, y, r + 0.7, r + 0.7, Shade(color, -0.5));
    s.Ellipse(x, y, r, r, color);
    s.Ellipse(x - r * 0.35, y - r * 0.35, r * 0.35, r * 0.35, 0xD0FFFFFF);
}

void Twinkle(const DesignPen& s, double x, double y, uint32_t color)
{
    s.Ellipse(x, y, 2.2, 2.2, WithAlpha(color, 0.35));
    s.Ellipse(x, y, 1, 1, Shade(color, 0.6));
}

// The foliage is `color`.
void FirTree(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(32, 125.5, 22, 2.5, kShadow);
    const uint32_t wood = 0xFF9A5A30;
    s.Ellipse(32, 104, 19, 3, Shade(wood, -0.5));
    s.Ellipse(32, 104, 17.5, 2.2, 0xFF4A3020);
    s.Rect(29, 94, 6, 11, 0xFF6B4426);
    s.Outlined({ { 13, 105 }, { 51, 105 }, { 47, 126 }, { 17, 126 } }, wood, Shade(wood, -0.5), 1.2);
    s.Polygon({ { 40, 105.6 }, { 50.3, 105.6 }, { 46.5, 125.4 }, { 38, 125.4 } }, Shade(wood, -0.15));
    for (double x : { 23.0, 32.0, 41.0 })
        s.Line(x, 106.5, x + (x - 32) * -0.1, 124.5, 0.8, Shade(wood, -0.3));
    s.Rect(14.2, 108.5, 35.6, 2, 0xFF6E7278);
    s.Rect(16.2, 119.5, 31.6, 2, 0xFF6E7278);

    struct TierSize {
        double top, bottom, half;
    };
    for (TierSize t : { TierSize { 60, 101, 30 }, TierSize { 46, 86, 26 }, TierSize { 32, 70, 21 },
             TierSize { 19, 53, 16 }, TierSize { 8, 36, 11 } })
        Tier(s, 32, t.top, t.bottom, t.half, color);

    const uint32_t warm = 0xFFF6D860;
    for (Point p : { Point { 34, 22 }, Point { 27, 30 }, Point { 37, 41 }, Point { 26, 44 }, Point { 33, 56 },
             Point { 20, 60 }, Point { 44, 62 }, Point { 28, 74 }, Point { 41, 76 }, Point { 15, 80 }, Point { 34, 90 },
             Point { 50, 88 }, Point { 20, 93 } })
        Twinkle(s, p.x, p.y, warm);
    struct Ball {
        double x, y;
        uint32_t color;
    };
    for (Ball b : { Ball { 30, 33, 0xFFF2C230 }, Ball { 22, 50, 0xFFE03A3A }, Ball { 42, 49, 0xFF3A7AE0 },
             Ball { 17, 66, 0xFFF2C230 }, Ball { 37, 67, 0xFFB04AD0 }, Ball { 26, 82, 0xFF3A7AE0 },
             Ball { 47, 81, 0xFFE03A3A }, Ball { 11, 96, 0xFFE03A3A }, Ball { 35, 97, 0xFFF2C230 },
             Ball { 53, 95, 0xFF3A7AE0 } })
        Bauble(s, b.x, b.y, 2.6, b.color);

    Star(s, 32, 8.5, 8.6, 4, 0xFFB07A10);
    Star(s, 32, 8.5, 7.2, 3.1, 0xFFF6C830);
    s.Ellipse(30.8, 7.4, 1.4, 1.4, 0xFFFFF0B0);
}

// The leaves are `color`.
void BigTree(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(56, 171.5, 42, 4, kShadow);
    const uint32_t bark = 0xFF7A4E2C;
    s.Outlined({ { 46, 96 }, { 66, 96 }, { 66, 148 }, { 72, 161 }, { 87, 172 }, { 72, 171 }, { 62, 166 }, { 57, 173 },
                   { 51, 166 }, { 40, 171 }, { 26, 172 }, { 40, 161 }, { 46, 148 } },
        bark, Shade(bark, -0.55), 1.6);
    s.Polygon({ { 48, 98 }, { 53, 98 }, { 52, 150 }, { 44, 165 }, { 36, 169 }, { 46, 152 } }, Shade(bark, 0.16));
    s.Polygon({ { 61, 98 }, { 65, 98 }, { 65, 150 }, { 74, 164 }, { 66, 162 }, { 60, 150 } }, Shade(bark, -0.2));
    for (int i = 0; i < 6; ++i) {
        const double x = 49 + i * 3;
        s.Polyline({ { x, 108 + 9 * Scatter(i, 1) }, { x + 1, 124 + 9 * Scatter(i, 2) },
                       { x - 0.5, 140 + 10 * Scatter(i, 3) } },
            0.9, Shade(bark, -0.4));
    }
    s.Line(53, 108, 38, 90, 5, bark);
    s.Line(60, 106, 78, 88, 5, bark);

    struct Clump {
        double x, y, r;
    };
    const uint32_t edge = Shade(color, -0.6);
    const Clump clumps[] = { { 56, 33, 29 }, { 29, 50, 23 }, { 83, 50, 23 }, { 56, 60, 26 }, { 20, 79, 18 },
        { 92, 79, 18 }, { 40, 83, 21 }, { 72, 83, 21 } };
    for (const Clump& c : clumps)
        s.Ellipse(c.x, c.y, c.r + 1.8, c.r + 1.6, edge);
    for (const Clump& c : clumps) {
        s.Ellipse(c.x, c.y, c.r + 1.8, c.r + 1.6, edge);
        s.Ellipse(c.x, c.y, c.r, c.r * 0.95, Shade(color, -0.22));
        s.Ellipse(c.x - c.r * 0.1, c.y - c.r * 0.12, c.r * 0.86, c.r * 0.8, color);
        s.Ellipse(c.x - c.r * 0.32, c.y - c.r * 0.36, c.r * 0.42, c.r * 0.34, Shade(color, 0.2));
        for (int i = 0; i < 5; ++i) {
            const double angle = 2 * kPi * Scatter(i, static_cast<int>(c.x * 7 + c.y));
            const double d = c.r * (0.3 + 0.45 * Scatter(i, static_cast<int>(c.y * 5 + c.x)));
            s.Ellipse(c.x + d * std::sin(angle), c.y - d * std::cos(angle), 2.6, 1.8,
                i % 2 ? Shade(color, 0.3) : Shade(color, -0.3));
        }
    }
}

// Every other panel of the canopy is `color`, the rest white.
void Parasol(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(40, 108.5, 27, 3, kShadow);
    const uint32_t pole = 0xFFE6E0D4;
    const uint32_t iron = 0xFF4E5358;
    s.Rect(38.8, 8, 2.4, 96, pole);
    s.RoundRect(29, 101, 22, 7, 2.5, Shade(iron, -0.3));
    s.Ellipse(40, 101.5, 11, 2.8, iron);
    s.Ellipse(40, 101.2, 8, 1.8, Shade(iron, 0.2));

    const uint32_t table = 0xFFF2EEE6;
    const uint32_t legs = 0xFF5E6A62;
    for (int side : { -1, 1 })
        s.Polyline({ { 40.0 + side * 17, 79 }, { 40.0 + side * 19, 94 }, { 40.0 + side * 17, 106 } }, 2, legs);
    s.Line(40, 80, 40, 104, 2, Shade(legs, -0.2));
    s.Ellipse(40, 77.5, 23, 5.6, Shade(table, -0.55));
    s.Ellipse(40, 77.5, 22, 4.8, Shade(table, -0.2));
    s.Ellipse(40, 76.3, 22, 4.5, table);
    s.Rect(38.8, 20, 2.4, 56.5, pole);
    s.Rect(40.3, 20, 0.9, 56.5, Shade(pole, -0.25));

    // The canopy: a shallow dome from its tip to the front half of its rim.
    const Point tip { 40, 4 };
    const double rimY = 31;
    const int panels = 6;
    std::vector<Point> rim;
    for (int i = 0; i <= panels; ++i) {
        const double angle = kPi * i / panels;
        rim.push_back({ 40 - 38 * std::cos(angle), rimY + 6 * std::sin(angle) });
    }
    const auto rib = [&](int i, double t) {
        return Point { tip.x + (rim[i].x - tip.x) * t, tip.y + (rim[i].y - tip.y) * std::pow(t, 1.4) };
    };
    const uint32_t white = 0xFFF8F6F0;
    for (int i = 0; i < panels; ++i) {
        std::vector<Point> panel;
        for (int k = 0; k <= 6; ++k)
            panel.push_back(rib(i, k / 6.0));
        for (int k = 1; k < 6; ++k) {
            const double t = k / 6.0;
            const Point a = rim[i];
            const Point b = rim[i + 1];
            panel.push_back({ a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + 3.2 * std::sin(kPi * t) });
        }
        for (int k = 6; k >= 1; --k)
            panel.push_back(rib(i + 1, k / 6.0));
        const uint32_t fill = i % 2 ? white : color;
        // Light falls from the top left.
        const double light = 0.12 - 0.3 * i / (panels - 1);
        s.Outlined(panel, Shade(fill, light), Shade(color, -0.55), 1);
    }
    s.Ellipse(tip.x, tip.y, 2.6, 2.4, Shade(color, -0.55));
    s.Ellipse(tip.x, tip.y, 1.8, 1.6, Shade(color, 0.1));
}

// Three legs under an iron basket of bars with burning logs in it; the
// flames sway from frame to frame. The iron is `color`.
void Brazier(const DesignPen& s, uint32_t color, Look look)
{
    const bool high = look.upgraded;
    if (high) {
        s.Ellipse(24, 24, 24, 24, 0x30FFA040);
        s.Ellipse(24, 26, 16, 16, 0x40FFB050);
    }
    s.Ellipse(24, 62, 14, 2, kShadow);
    const uint32_t dark = Shade(color, -0.4);
    s.Line(24, 44, 24, 61.5, 2.2, dark);
    s.Line(13, 41, 7.5, 62, 2.4, color);
    s.Line(35, 41, 40.5, 62, 2.4, color);

    // Inside the basket, glowing through the bars.
    const double cy = 30;
    const double rx = 16;
    const auto bowl = [&](double x, double y) {
        const double u = (x - 24) / rx;
        const double v = (y - cy) / 15;
        return y >= cy - 4.5 * std::sqrt(std::max(0.0, 1 - u * u)) && u * u + v * v <= 1;
    };
    s.Shape(7, 25, 41, 46, 0xFF2A1A16, bowl);
    s.Shape(7, 25, 41, 46, high ? 0xFFF08A2A : 0xFFA0401E,
        [&](double x, double y) { return bowl(x, y) && std::hypot((x - 24) / 14, (y - 34) / 7) < 1; });

    const double sway = std::sin(look.frame * 1.9);
    const int flames = high ? 5 : 3;
    const double tall = high ? 30 : 23;
    for (int layer = 0; layer < 3; ++layer) {
        const uint32_t colors[] = { 0xFFE0502A, 0xFFF59A2A, high ? 0xFFFFF6C8 : 0xFFFFDC60 };
        const double shrink = 1 - layer * 0.3;
        for (int i = 0; i < flames; ++i) {
            const double offset = (i - (flames - 1) / 2.0) / ((flames - 1) / 2.0);
            const double height = tall * (1 - 0.4 * std::abs(offset)) * (0.9 + 0.1 * std::sin(look.frame + i));
            Flame(s, 24 + offset * (high ? 11 : 8), cy + 1, (high ? 10 : 11) * shrink, height * shrink,
                sway * 2 - offset * 2, colors[layer]);
        }
    }
    const uint32_t log = 0xFF7A4A28;
    for (int side : { -1, 1 }) {
        s.Line(24 - side * 11, cy + 0.5, 24 + side * 10, cy - 4, 4, Shade(log, -0.3));
        s.Line(24 - side * 11, cy + 0.5, 24 + side * 10, cy - 4, 2.8, log);
        s.Ellipse(24 + side * 10, cy - 4, 1.8, 2, 0xFFD8A868);
    }

    // The bars and rings of the basket's front.
    const auto onBowl = [&](double k, double t) {
        const double reach = std::cos(t * kPi / 2);
        return Point { 24 + k * rx * reach, cy + 4.5 * std::sqrt(1 - k * k) * (1 - t) + 15 * std::sin(t * kPi / 2) };
    };
    for (double k : { -0.92, -0.6, -0.2, 0.2, 0.6, 0.92 }) {
        std::vector<Point> bar;
        for (int i = 0; i <= 8; ++i)
            bar.push_back(onBowl(k, i / 8.0));
        s.Polyline(bar, 1.5, color);
    }
    for (double t : { 0.0, 0.5 }) {
        std::vector<Point> ring;
        for (int i = 0; i <= 16; ++i)
            ring.push_back(onBowl(-0.98 + 1.96 * i / 16, t));
        s.Polyline(ring, t == 0 ? 2.2 : 1.5, t == 0 ? Shade(color, 0.2) : color);
    }

    if (high) {
        for (int i = 0; i < 7; ++i) {
            const double rise = std::fmod(Scatter(i, 3) + look.frame * 0.17, 1.0);
            s.Ellipse(10 + 28 * Scatter(i, 7), 22 - 20 * rise, 0.9, 0.9, i % 2 ? 0xFFFFE070 : 0xFFFFA040);
        }
    }
}

void Flower(const DesignPen& s, double x, double y, double r, uint32_t color)
{
    for (int i = 0; i < 5; ++i) {
        const double angle = 2 * kPi * i / 5;
        s.Ellipse(
            x + r * 0.55 * std::sin(angle), y - r * 0.55 * std::cos(angle), r * 0.55, r * 0.55, Shade(color, -0.35));
    }
    for (int i = 0; i < 5; ++i) {
        const double angle = 2 * kPi * i / 5;
        s.Ellipse(x + r * 0.52 * std::sin(angle), y - r * 0.52 * std::cos(angle), r * 0.45, r * 0.45, color);
    }
    s.Ellipse(x, y, r * 0.32, r * 0.32, 0xFFE0A020);
}

// A pointed leaf from (x0, y0) to (x1, y1).
void Leaf(const DesignPen& s, double x0, double y0, double x1, double y1, double width, uint32_t color)
{
    const double length = std::hypot(x1 - x0, y1 - y0);
    const double nx = -(y1 - y0) / length * width / 2;
    const double ny = (x1 - x0) / length * width / 2;
    std::vector<Point> points;
    for (int i = 0; i <= 6; ++i) {
        const double t = i / 6.0;
        const double w = std::sin(kPi * t);
        points.push_back({ x0 + (x1 - x0) * t + nx * w, y0 + (y1 - y0) * t + ny * w });
    }
    for (int i = 5; i >= 1; --i) {
        const double t = i / 6.0;
        const double w = std::sin(kPi * t);
        points.push_back({ x0 + (x1 - x0) * t - nx * w, y0 + (y1 - y0) * t - ny * w });
    }
    s.Polygon(points, color);
}

// The planter's wood is `color`.
void Flowerbed(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(24, 62, 22, 2, kShadow);
    s.Rect(4, 36, 40, 6, 0xFF4A3020);
    const uint32_t leaf = 0xFF3E9A44;
    const uint32_t stem = 0xFF2E7A34;
    struct Bloom {
        double x, y, r;
        uint32_t color;
    };
    const Bloom blooms[] = { { 9, 28, 4.6, 0xFFE04848 }, { 17, 19, 4.8, 0xFFF6D040 }, { 26, 26, 4.8, 0xFFF08AB8 },
        { 34, 17, 4.6, 0xFF9A5AD0 }, { 40, 28, 4.6, 0xFFF8F4F0 }, { 14, 34, 3.8, 0xFF5A8AE0 },
        { 32, 33, 4, 0xFFF09030 } };
    for (const Bloom& b : blooms)
        s.Line(b.x, b.y, b.x + (24 - b.x) * 0.1, 40, 1.1, stem);
    for (int i = 0; i < 9; ++i) {
        const double x = 6 + i * 4.5;
        const double lean = i % 2 ? 5 : -5;
        Leaf(s, x, 40, x + lean, 31 + 4 * Scatter(i, 5), 3.6, Shade(leaf, -0.3));
        Leaf(s, x, 40, x + lean * 0.6, 33 + 3 * Scatter(i, 6), 2.6, i % 3 ? leaf : Shade(leaf, 0.2));
    }
    for (const Bloom& b : blooms)
        Flower(s, b.x, b.y, b.r, b.color);

    const uint32_t dark = Shade(color, -0.5);
    s.RoundRect(2, 40, 44, 21, 1.5, dark);
    s.Rect(3, 41, 42, 19, color);
    for (double y : { 47.0, 53.5 })
        s.Rect(3, y, 42, 1, Shade(color, -0.3));
    s.Rect(3, 48, 42, 1, Shade(color, 0.15));
    s.Rect(3, 54.5, 42, 1, Shade(color, 0.15));
    for (double x : { 3.0, 41.0 }) {
        s.Rect(x, 41, 4, 19, Shade(color, -0.18));
        s.Rect(x + 3.3, 41, 0.7, 19, Shade(color, -0.4));
    }
    s.RoundRect(1.5, 38.5, 45, 3.4, 1, dark);
    s.Rect(2.2, 39, 43.6, 2.2, Shade(color, 0.22));
    s.Rect(4, 60.5, 5, 2, dark);
    s.Rect(39, 60.5, 5, 2, dark);
}

// A stone basin on a pedestal, a jet bowing over into its water; the
// drops move from frame to frame. The stone is `color`.
void Fountain(const DesignPen& s, uint32_t color, Look look)
{
    s.Ellipse(24, 62, 15, 2, kShadow);
    const uint32_t edge = Shade(color, -0.5);
    s.RoundRect(12.5, 56, 23, 6.5, 2, edge);
    s.RoundRect(13.3, 56.6, 21.4, 5.2, 1.6, color);
    s.Rect(13.5, 56.8, 21, 1.4, Shade(color, 0.2));
    s.Outlined({ { 18, 44 }, { 30, 44 }, { 28, 50 }, { 29.5, 56.5 }, { 18.5, 56.5 }, { 20, 50 } }, color, edge, 1);
    s.Polygon({ { 26, 45 }, { 29.4, 45 }, { 27.6, 50 }, { 28.8, 56 }, { 26, 56 } }, Shade(color, -0.2));
    s.Polygon({ { 19, 45 }, { 21, 45 }, { 21.5, 50 }, { 20.5, 56 }, { 19.4, 56 }, { 20.8, 50 } }, Shade(color, 0.2));

    const double cy = 33;
    const auto basin = [&](double grow) {
        return [=](double x, double y) {
            const double u = (x - 24) / (22 + grow);
            const double v = (y - cy) / (14 + grow);
            return y >= cy && u * u + v * v <= 1;
        };
    };
    s.Shape(0, cy, 48, 48, edge, basin(1));
    s.Shape(0, cy, 48, 48, color, basin(0));
    s.Shape(0, cy, 48, 48, Shade(color, -0.2), [&](double x, double y) { return basin(0)(x, y) && x > 31; });
    s.Shape(0, cy, 48, 48, Shade(color, 0.2), [&](double x, double y) { return basin(0)(x, y) && x < 13; });
    s.Ellipse(24, cy, 23, 6.8, edge);
    s.Ellipse(24, cy, 22, 6, Shade(color, 0.25));
    const uint32_t water = 0xFF3E8AD8;
    s.Ellipse(24, cy + 0.4, 19, 4.4, Shade(water, -0.3));
    s.Ellipse(24, cy + 0.8, 18.5, 3.8, water);
    s.Ellipse(20, cy + 0.2, 9, 1.6, 0x60FFFFFF);

    s.Rect(22.5, 24, 3, 9, color);
    s.Rect(24.5, 24, 1, 9, Shade(color, -0.25));
    s.Ellipse(24, 24, 3, 1.3, Shade(color, 0.25));

    const uint32_t spray = 0xE0A8D8F8;
    s.Line(24, 23, 24, 7, 2.4, spray);
    s.Line(24, 22, 24, 8, 0.9, 0xFFFFFFFF);
    const auto stream = [](int side, double t) { return Point { 24 + side * 15 * t, 7 - 4 * t + 24 * t * t }; };
    for (int side : { -1, 1 }) {
        std::vector<Point> arc;
        for (int i = 0; i <= 10; ++i)
            arc.push_back(stream(side, i / 10.0));
        s.Polyline(arc, 2, spray);
        s.Polyline(arc, 0.8, 0xFFFFFFFF);
        const Point splash = stream(side, 1);
        s.Ellipse(splash.x, splash.y + 1, 3.6, 1.2, 0x90FFFFFF);
        for (int i = 0; i < 4; ++i) {
            const double t = std::fmod(i * 0.27 + look.frame * 0.09, 1.0);
            const Point p = stream(side, t);
            s.Ellipse(p.x + side * 1.8, p.y + 1.5, 0.9, 0.9, 0xFFE8F6FF);
        }
        s.Ellipse(splash.x - side * 2, splash.y - 2.5, 0.8, 0.8, 0xFFE8F6FF);
        s.Ellipse(splash.x + side * 1.5, splash.y - 3.5, 0.7, 0.7, 0xFFE8F6FF);
    }
}

// The shirt is `color`, checked.
void Scarecrow(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(24, 94, 10, 2, kShadow);
    const uint32_t wood = 0xFF8A5A32;
    s.Rect(22.3, 30, 3.4, 65, Shade(wood, -0.5));
    s.Rect(22.8, 30, 2.4, 65, wood);
    s.Rect(0.5, 36, 47, 3.4, Shade(wood, -0.5));
    s.Rect(1, 36.5, 46, 2.4, wood);

    const uint32_t straw = 0xFFE8C24A;
    const uint32_t strawDark = 0xFFB88A2A;
    for (int i = 0; i < 9; ++i) {
        const double x = 15 + i * 2.3;
        s.Line(x, 64, x + (x - 24) * 0.3 + (Scatter(i, 9) - 0.5) * 2, 70 + 3 * Scatter(i, 8), 1,
            i % 2 ? straw : strawDark);
    }
    for (int side : { -1, 1 }) {
        for (int i = 0; i < 5; ++i) {
            const double y = 34.5 + i * 1.6;
            s.Line(24 + side * 19, y, 24 + side * 23.5, y + (i - 2) * 1.2, 1, i % 2 ? straw : strawDark);
        }
    }

    const auto shirt = [](double grow) {
        return [=](double x, double y) {
            const bool sleeves = x > 5 - grow && x < 43 + grow && y > 33 - grow && y < 42 + grow;
            const double flare = (y - 33) * 0.06;
            const bool body = y > 33 - grow && y < 65 + grow && std::abs(x - 24) < 10 + flare + grow;
            return sleeves || body;
        };
    };
    const uint32_t dark = Shade(color, -0.5);
    s.Shape(3, 31, 45, 67, dark, shirt(1));
    s.Shape(3, 31, 45, 67, color, shirt(0));
    s.Shape(3, 31, 45, 67, WithAlpha(Shade(color, -0.45), 0.6),
        [&](double x, double y) { return shirt(0)(x, y) && std::fmod(x + 100, 5) < 1.8; });
    s.Shape(3, 31, 45, 67, WithAlpha(Shade(color, -0.45), 0.6),
        [&](double x, double y) { return shirt(0)(x, y) && std::fmod(y, 5) < 1.8; });
    s.Shape(3, 31, 45, 67, WithAlpha(0xFFFFFFFF, 0.35),
        [&](double x, double y) { return shirt(0)(x, y) && std::fmod(x + 102.5, 5) < 0.6; });
    s.Line(24, 34, 24, 64, 0.7, dark);
    for (double y : { 40.0, 47.0, 54.0 })
        s.Ellipse(25.3, y, 0.8, 0.8, 0xFFF0E0C0);
    const uint32_t patch = 0xFF6A8AC0;
    s.Rect(15, 52, 6, 6, patch);
    for (int i = 0; i < 4; ++i) {
        s.Line(15.4 + i * 1.6, 51.6, 15.4 + i * 1.6, 52.6, 0.5, 0xFF303030);
        s.Line(15.4 + i * 1.6, 57.4, 15.4 + i * 1.6, 58.4, 0.5, 0xFF303030);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 20.5 + i * 1.8;
        s.Line(x, 32.5, x + (x - 24) * 0.3, 29.5, 1, i % 2 ? straw : strawDark);
    }

    const uint32_t sack = 0xFFD9BC84;
    s.Ellipse(24, 22, 10, 10.5, Shade(sack, -0.5));
    s.Ellipse(24, 22, 9, 9.5, Shade(sack, -0.15));
    s.Ellipse(23.2, 21, 8, 8.4, sack);
    s.Rect(19.5, 30.3, 9, 2, 0xFF8A6A3A);
    for (double x : { 20.2, 27.8 }) {
        s.Ellipse(x, 21, 2.1, 2.1, 0xFF2E2226);
        s.Ellipse(x - 0.5, 21, 0.45, 0.45, 0xFF8A7A70);
        s.Ellipse(x + 0.5, 21, 0.45, 0.45, 0xFF8A7A70);
    }
    s.Polygon({ { 24, 23 }, { 22.4, 25.8 }, { 25.6, 25.8 } }, 0xFFD8824A);
    std::vector<Point> smile;
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        smile.push_back({ 19 + 10 * t, 27 + 2.2 * std::sin(kPi * t) });
    }
    s.Polyline(smile, 0.9, 0xFF3A2A22);
    for (int i = 1; i < 8; i += 2) {
        const Point p = smile[i];
        s.Line(p.x, p.y - 1.2, p.x, p.y + 1.2, 0.6, 0xFF3A2A22);
    }

    for (int side : { -1, 1 }) {
        for (int i = 0; i < 3; ++i)
            s.Line(24 + side * 8.5, 14 + i, 24 + side * (11.5 + i * 0.5), 18 + i * 1.5, 1, i % 2 ? straw : strawDark);
    }
    s.Ellipse(24, 13.5, 16, 4.2, Shade(straw, -0.5));
    s.Ellipse(24, 13.3, 15, 3.4, straw);
    s.RoundRect(15.8, 2.5, 16.4, 12, 3, Shade(straw, -0.5));
    s.RoundRect(16.6, 3.2, 14.8, 10.8, 2.5, straw);
    s.Rect(17.5, 4, 3, 9, Shade(straw, 0.25));
    s.Rect(16.6, 10, 14.8, 2.6, Shade(color, -0.2));
    for (int i = 0; i < 6; ++i)
        s.Line(9 + i * 6, 13 + (i % 2), 11 + i * 6, 14.5, 0.5, strawDark);
}

// The patches are `color`.
void Cow(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(58, 77, 44, 3, kShadow);
    const uint32_t hide = 0xFFF8F6F2;
    const uint32_t ink = 0xFF3A3A40;
    const uint32_t hoof = 0xFF3A2E2A;
    const uint32_t pink = 0xFFF2A8B4;

    const auto leg = [&](double x, uint32_t fill) {
        s.RoundRect(x - 4.2, 48, 8.4, 26, 3, ink);
        s.RoundRect(x - 3.4, 48, 6.8, 24.5, 2.5, fill);
        s.RoundRect(x - 3.6, 71, 7.2, 5, 1.5, hoof);
    };
    leg(38, Shade(hide, -0.2));
    leg(86, Shade(hide, -0.2));

    s.Outlined({ { 27, 23 }, { 36, 25 }, { 36, 46 }, { 22, 43 }, { 14, 32 } }, hide, ink, 1.2);
    s.Polyline({ { 93, 27 }, { 99, 36 }, { 100, 46 }, { 101, 53 } }, 1.8, ink);
    s.Polyline({ { 93, 27 }, { 99, 36 }, { 100, 46 }, { 101, 53 } }, 0.9, hide);
    s.Ellipse(101, 56, 2.6, 4.2, color);

    const auto body = [](double grow) {
        return [=](double x, double y) {
            const double u = std::abs(x - 60) / (35 + grow);
            const double v = std::abs(y - 39) / (18 + grow);
            return std::pow(u, 2.8) + std::pow(v, 2.4) <= 1;
        };
    };
    s.Shape(20, 16, 100, 60, ink, body(1.2));
    s.Shape(20, 16, 100, 60, hide, body(0));
    s.Shape(20, 16, 100, 60, 0xFFE2E0E6, [&](double x, double y) { return body(0)(x, y) && y > 50; });
    struct Blot {
        double x, y, rx, ry;
    };
    for (Blot b : { Blot { 48, 27, 9, 7 }, Blot { 55, 33, 7, 6 }, Blot { 80, 44, 8, 9 }, Blot { 86, 30, 7, 6 },
             Blot { 33, 46, 5, 5 }, Blot { 68, 19, 6, 4 } }) {
        s.Shape(b.x - b.rx, b.y - b.ry, b.x + b.rx, b.y + b.ry, color,
            [&](double x, double y) { return body(0)(x, y) && std::hypot((x - b.x) / b.rx, (y - b.y) / b.ry) <= 1; });
    }

    s.Ellipse(73, 57.5, 7.6, 5, Shade(pink, -0.45));
    s.Ellipse(73, 57.2, 6.8, 4.2, pink);
    for (double x : { 69.0, 73.0, 77.0 })
        s.Line(x, 60, x, 63.5, 1.6, Shade(pink, -0.15));
    leg(30, hide);
    leg(78, hide);
    s.Shape(74, 48, 82, 58, color, [](double x, double y) { return std::hypot((x - 78) / 4, (y - 51) / 6) <= 1; });

    // The head, turned to the left.
    for (int side : { 1, -1 }) {
        const double x = side > 0 ? 19 : 13;
        s.Polyline({ { x, 16 }, { x - 2.5, 10 }, { x + 0.5, 6.5 } }, 3.2, Shade(0xFFE8DCC0, -0.45));
        s.Polyline({ { x, 16 }, { x - 2.5, 10 }, { x + 0.5, 6.5 } }, 2, 0xFFF0E6C8);
    }
    Leaf(s, 20, 18, 31, 16, 5.4, ink);
    Leaf(s, 20.5, 18, 30, 16.2, 4, hide);
    Leaf(s, 22, 17.8, 28.5, 16.6, 2, pink);
    s.Ellipse(16, 26, 9.4, 11.4, ink);
    s.Ellipse(16, 26, 8.4, 10.4, hide);
    s.Shape(12, 14, 26, 30, color, [](double x, double y) {
        return std::hypot((x - 16) / 8.4, (y - 26) / 10.4) <= 1 && std::hypot((x - 20) / 5.5, (y - 21) / 5) <= 1;
    });
    s.Ellipse(14, 23, 1.6, 1.8, ink);
    s.Ellipse(13.5, 22.5, 0.5, 0.5, 0xFFFFFFFF);
    s.Ellipse(12, 37, 9, 6.8, Shade(pink, -0.45));
    s.Ellipse(12, 37, 8, 5.8, pink);
    s.Ellipse(8, 36.5, 1.4, 1.8, Shade(pink, -0.5));
    s.Ellipse(14.5, 36.5, 1.2, 1.6, Shade(pink, -0.4));
    s.Line(7, 40.5, 13, 41, 0.7, Shade(pink, -0.5));
}

// A bale with its top lighter than its front, straw lines and two bands of
// twine.
void Bale(const DesignPen& s, double x, double y, double w, double h, double depth, uint32_t color, int seed)
{
    const uint32_t dark = Shade(color, -0.5);
    s.RoundRect(x - 0.8, y - 0.8, w + 1.6, h + 1.6, 2.5, dark);
    s.RoundRect(x, y, w, h, 2, Shade(color, -0.08));
    s.RoundRect(x, y, w, depth, 2, Shade(color, 0.22));
    s.Rect(x, y + depth - 0.6, w, 1, Shade(color, -0.3));
    for (int i = 0; i < static_cast<int>(w * h / 14); ++i) {
        const double sx = x + 2 + (w - 8) * Scatter(i, seed);
        const double sy = y + 1.5 + (h - 3) * Scatter(i, seed + 1);
        const double length = 3 + 4 * Scatter(i, seed + 2);
        const uint32_t tone = i % 3 == 0 ? Shade(color, 0.4) : i % 3 == 1 ? Shade(color, -0.3) : Shade(color, -0.15);
        s.Line(sx, sy, sx + length, sy + (Scatter(i, seed + 3) - 0.5) * 1.5, 0.7, tone);
    }
    const uint32_t twine = 0xFFB0452A;
    for (double at : { 0.27, 0.73 }) {
        const double tx = x + w * at;
        s.Rect(tx - 0.9, y, 1.8, h, Shade(twine, -0.3));
        s.Rect(tx - 0.5, y, 1, h, twine);
    }
}

// The straw is `color`.
void HayBales(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(48, 46, 47, 2.5, kShadow);
    Bale(s, 2.5, 22, 44.5, 24.5, 7, Shade(color, -0.06), 11);
    Bale(s, 49, 22, 44.5, 24.5, 7, color, 23);
    Bale(s, 25, 2, 46, 24.5, 7, Shade(color, 0.04), 37);
}

// A churn: broad body, shoulder, neck and lid, the metal `color`.
void MilkCan(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(24, 62, 16, 2, kShadow);
    const auto half = [](double y) {
        if (y < 9)
            return 0.0;
        if (y < 17)
            return 7.0;
        if (y < 29) {
            const double t = (y - 17) / 12;
            return 7 + 7 * (1 - std::cos(t * kPi)) / 2;
        }
        return 14.0;
    };
    const auto can = [&](double grow, double from, double to) {
        return [=](double x, double y) {
            return y >= from - grow && y <= to + grow && std::abs(x - 24) <= half(y) + grow;
        };
    };
    const uint32_t edge = Shade(color, -0.55);
    const auto handle = [&](double x, double from, double to) {
        std::vector<Point> points;
        for (int i = 0; i <= 10; ++i) {
            const double a = from + (to - from) * i / 10;
            points.push_back({ x + 4 * std::sin(a), 24 - 4 * std::cos(a) });
        }
        s.Polyline(points, 2.6, edge);
        s.Polyline(points, 1.5, Shade(color, 0.1));
    };
    handle(10, kPi, 2 * kPi);
    handle(38, 0, kPi);
    s.Shape(8, 8, 40, 62, edge, can(1, 9, 61));
    s.Shape(8, 8, 40, 62, color, can(0, 9, 61));
    struct Band {
        double from, to, shade;
    };
    for (Band b : { Band { -1, -0.72, -0.35 }, Band { -0.72, -0.5, -0.12 }, Band { -0.5, -0.26, 0.5 },
             Band { 0.3, 0.7, -0.15 }, Band { 0.7, 1, -0.38 } }) {
        s.Shape(8, 8, 40, 62, Shade(color, b.shade), [&](double x, double y) {
            const double u = (x - 24) / std::max(1.0, half(y));
            return can(0, 9, 61)(x, y) && u >= b.from && u < b.to;
        });
    }
    for (double y : { 29.0, 40.0, 58.5 }) {
        s.Rect(10, y - 1, 28, 2.4, edge);
        s.Rect(10, y - 0.6, 28, 1, Shade(color, 0.35));
    }
    s.Ellipse(24, 9, 9, 2.6, edge);
    s.Ellipse(24, 8.6, 8.2, 2, Shade(color, 0.25));
    s.Ellipse(24, 7, 7.2, 3.4, edge);
    s.Ellipse(24, 6.8, 6.4, 2.8, Shade(color, 0.1));
    s.Ellipse(22, 6, 3, 1.2, Shade(color, 0.55));
    s.RoundRect(21, 1.6, 6, 3.4, 1.2, edge);
    s.RoundRect(21.6, 2.1, 4.8, 2.4, 1, Shade(color, 0.3));
}

// The fronds are `color`.
void Palm(const DesignPen& s, uint32_t color, Look)
{
    s.Ellipse(24, 62, 12, 2, kShadow);
    const uint32_t bark = 0xFF9A6A3E;
    const int rings = 8;
    for (int i = 0; i < rings; ++i) {
        const double t = static_cast<double>(i) / rings;
        const double x = 24 + 3 * t * t;
        const double y = 49 - 29 * t;
        const double w = 6 - 2 * t;
        s.RoundRect(x - w / 2 - 0.5, y - 4.4, w + 1, 4.8, 1.5, Shade(bark, -0.5));
        s.RoundRect(x - w / 2, y - 4, w, 4, 1.2, bark);
        s.Rect(x - w / 2 + 0.6, y - 3.6, 1.1, 3, Shade(bark, 0.25));
        s.Rect(x - w / 2 + 0.3, y - 1, w - 0.6, 1, Shade(bark, -0.3));
    }

    const Point top { 27, 18 };
    struct Frond {
        double dx, dy;
        bool back;
    };
    const Frond fronds[] = { { -14, -7, true }, { 1, -13, true }, { 15, -6, true }, { -21, 5, false }, { 21, 6, false },
        { -15, 15, false }, { 14, 16, false } };
    for (bool back : { true, false }) {
        for (int f = 0; f < 7; ++f) {
            if (fronds[f].back != back)
                continue;
            const Point tip { top.x + fronds[f].dx, top.y + fronds[f].dy };
            const Point bend { top.x + fronds[f].dx * 0.45, top.y + fronds[f].dy * 0.45 - 9 };
            const uint32_t fill = back ? Shade(color, -0.2) : (f % 2 ? color : Shade(color, 0.12));
            std::vector<Point> left;
            std::vector<Point> right;
            const int steps = 12;
            for (int i = 0; i <= steps; ++i) {
                const double t = static_cast<double>(i) / steps;
                const Point p = Bend(top, bend, tip, t);
                const Point q = Bend(top, bend, tip, std::min(1.0, t + 0.02));
                const Point r = Bend(top, bend, tip, std::max(0.0, t - 0.02));
                const double dx = q.x - r.x;
                const double dy = q.y - r.y;
                const double length = std::max(1e-6, std::hypot(dx, dy));
                const double width = 3.6 * std::sin(kPi * std::min(1.0, t * 1.1)) * (i % 2 ? 0.55 : 1);
                left.push_back({ p.x - dy / length * width, p.y + dx / length * width });
                right.push_back({ p.x + dy / length * width, p.y - dx / length * width });
            }
            left.insert(left.end(), right.rbegin(), right.rend());
            s.Outlined(left, fill, Shade(color, -0.55), 0.7);
            std::vector<Point> rib;
            for (int i = 0; i <= steps; ++i)
                rib.push_back(Bend(top, bend, tip, static_cast<double>(i) / steps));
            s.Polyline(rib, 0.6, Shade(color, 0.35));
        }
    }

    const uint32_t pot = 0xFFC8643A;
    s.Outlined({ { 13, 49 }, { 35, 49 }, { 32, 62.5 }, { 16, 62.5 } }, pot, Shade(pot, -0.5), 1);
    s.Polygon({ { 27, 49.5 }, { 34.2, 49.5 }, { 31.6, 62 }, { 26, 62 } }, Shade(pot, -0.15));
    s.RoundRect(11.5, 46, 25, 5, 1.5, Shade(pot, -0.5));
    s.RoundRect(12.2, 46.6, 23.6, 3.8, 1.2, Shade(pot, 0.15));
    s.Ellipse(24.5, 46.8, 10, 1.4, 0xFF4A3020);
}

struct Piece {
    const char* name;
    // Its size in the game, which its sketch is drawn in.
    double width, height;
    uint32_t color;
    void (*draw)(const DesignPen&, uint32_t, Look);
};

const Piece kPieces[] = {
    { "snowman", 48, 64, 0xFFD8353A, Snowman },
    { "firtree", 64, 128, 0xFF2E7A3E, FirTree },
    { "bigtree", 112, 176, 0xFF4E9A3A, BigTree },
    { "parasol", 80, 112, 0xFFD94C3D, Parasol },
    { "brazier", 48, 64, 0xFF3C3C44, Brazier },
    { "flowerbed", 48, 64, 0xFFA8703C, Flowerbed },
    { "fountain", 48, 64, 0xFFC8C0B0, Fountain },
    { "scarecrow", 48, 96, 0xFFC8402E, Scarecrow },
    { "cow", 112, 80, 0xFF2A2A30, Cow },
    { "haybales", 96, 48, 0xFFE2B64C, HayBales },
    { "milkcan", 48, 64, 0xFFB8C2CC, MilkCan },
    { "palm", 48, 64, 0xFF3E9A4A, Palm },
};

const char* PieceNames()
{
    static const std::string names = ChoicesOf(kPieces);
    return names.c_str();
}

void DrawOutdoor(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const Piece* piece = RowNamed(kPieces, entry.Text("shape"));
    if (!piece)
        return;
    const DesignPen pen(frame, piece->width, piece->height);
    piece->draw(pen, ColorOr(entry, piece->color), { info.index, entry.Flag("upgraded") });
}

} // namespace

std::vector<Style> OutdoorStyles()
{
    return FromFile(
        {
            { "outdoor",
                "garden, farm and winter decorations standing on the bottom edge (shape=...); a brazier burns high "
                "when upgraded",
                { { "shape", OptionType::Choice, "snowman", PieceNames() },
                    { "color", OptionType::Color, "", "the main colour (default: the shape's own)" },
                    { "upgraded", OptionType::Flag, "no", "the finer look bought with the upgrade" } },
                DrawOutdoor },
        },
        __FILE__);
}

} // namespace SamplePictures
