// The map between days: the land round each restaurant, and the house the
// restaurant is in, which the map's script stands on it with smoke rising
// from the chimney.
#include "tools/sample_images/DesignPen.h"
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>

namespace SamplePictures {
namespace {

// Where the trees stand, as shares of the picture, the far ones first;
// none stands on the path or where the map shows the house.
const Point kTreePlaces[] = {
    { 0.05, 0.47 },
    { 0.93, 0.46 },
    { 0.17, 0.5 },
    { 0.79, 0.5 },
    { 0.31, 0.53 },
    { 0.67, 0.55 },
    { 0.09, 0.64 },
    { 0.88, 0.66 },
    { 0.24, 0.76 },
    { 0.75, 0.8 },
};

// A tree whose foot is at (x, y), `size` pixels tall: a fir in tiers, or a
// round crown on a trunk; snow lies on a fir's tiers.
void Tree(Canvas& frame, double x, double y, double size, bool fir, uint32_t color, bool snow)
{
    // The shadow and trunk go down first, so the crown or tiers painted later cover the trunk's
    // upper part.
    frame.FillEllipse(x, y, size * 0.28, size * 0.05, 0x30000000);
    frame.FillRect(x - size * 0.05, y - size * 0.22, size * 0.1, size * 0.22, 0xFF6A4A2A);
    // The darker crown is the larger ellipse and the lighter one sits up and to the left of its
    // middle, which leaves a shaded edge mostly at the lower right, in keeping with the ground's
    // light from the left.
    if (!fir) {
        frame.FillEllipse(x, y - size * 0.58, size * 0.34, size * 0.4, Shade(color, -0.15));
        frame.FillEllipse(x - size * 0.06, y - size * 0.64, size * 0.26, size * 0.3, color);
        return;
    }
    // Tiers are stacked from the ground up, each narrower and overlapping the one beneath. With
    // size 100 their bottoms lie 16, 40 and 64 above the foot and their tops 58, 82 and 106, so a
    // fir ends slightly taller than `size`.
    for (int tier = 0; tier < 3; ++tier) {
        const double bottom = y - size * (0.16 + 0.24 * tier);
        const double half = size * (0.34 - 0.08 * tier);
        const double top = bottom - size * 0.42;
        frame.FillPolygon({ { x - half, bottom }, { x, top }, { x + half, bottom } }, color);
        // The same share, 0.35, cuts both the height and the half width, so the cap's sides run
        // exactly along the tier's sides.
        if (snow)
            frame.FillPolygon({ { x - half * 0.35, top + (bottom - top) * 0.35 }, { x, top },
                                  { x + half * 0.35, top + (bottom - top) * 0.35 } },
                0xFFF4F8FC);
    }
}

// The far hills along the horizon: soft rolling ones, or peaks with snow
// on their tops.
void Hills(Canvas& frame, double horizon, uint32_t color, bool peaks)
{
    const double width = frame.Width();
    if (peaks) {
        // Each row holds the peak's place across, its height and its half width. The height is
        // scaled by 1.6 times the horizon, so 0.3 gives a peak of 0.48 of the sky's height.
        const double tops[][3] = { { 0.0, 0.2, 0.17 }, { 0.22, 0.3, 0.2 }, { 0.48, 0.16, 0.18 }, { 0.7, 0.26, 0.2 },
            { 0.95, 0.19, 0.16 } };
        for (const auto& peak : tops) {
            const double x = peak[0] * width;
            const double height = peak[1] * horizon * 1.6;
            const double half = peak[2] * width;
            // The foot reaches 2 pixels below the horizon so that no sky shows at the seam; the
            // ground, painted afterwards, covers the excess.
            frame.FillPolygon({ { x - half, horizon + 2 }, { x, horizon - height }, { x + half, horizon + 2 } }, color);
            const double cap = 0.32;
            frame.FillPolygon({ { x - half * cap, horizon - height * (1 - cap) }, { x, horizon - height },
                                  { x + half * cap, horizon - height * (1 - cap) } },
                0xFFF8FAFC);
        }
        return;
    }
    // The two waves add at most 0.06 and 0.04 to 0.1, so the hills rise between 0 and 0.2 of the
    // horizon. They stay below the shape's upper limit at 0.7 of it; waves taller than 0.3 would
    // be cut off flat.
    frame.FillShape(0, horizon * 0.7, width, horizon + 2, color, [&](double x, double y) {
        const double rise = 0.1 + 0.06 * std::sin(x / width * kPi * 3.1 + 0.6) + 0.04 * std::sin(x / width * kPi * 7.3);
        return y > horizon - rise * horizon;
    });
}

// A frozen pond down on the left, an ice rink with skaters' tracks.
void Pond(Canvas& frame)
{
    const double x = frame.Width() * 0.2;
    const double y = frame.Height() * 0.86;
    const double rx = frame.Width() * 0.15;
    const double ry = frame.Height() * 0.055;
    frame.FillEllipse(x, y, rx + 3, ry + 3, 0xFF9AB4C8);
    frame.FillEllipse(x, y, rx, ry, 0xFFCFE6F4);
    // The tracks are placed in shares of the pond's radii, so they stay on the ice at any picture
    // size.
    frame.Line(x - rx * 0.6, y - ry * 0.2, x + rx * 0.1, y + ry * 0.3, 1.5, 0xFFF8FCFF);
    frame.Line(x - rx * 0.2, y - ry * 0.5, x + rx * 0.6, y - ry * 0.1, 1.5, 0xFFF8FCFF);
}

// A path from the bottom edge up to the door, narrowing as it goes away.
void Path(Canvas& frame, double doorX, double doorY, uint32_t color)
{
    const double width = frame.Width();
    const double height = frame.Height();
    // The path starts 2 pixels below the picture so that its end is never seen at the bottom edge.
    const Point foot { width * 0.47, height + 2 };
    const Point bend { width * 0.6, (doorY + height) / 2 };
    const Point door { doorX, doorY };
    std::vector<Point> left;
    std::vector<Point> right;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const Point p = Bend(foot, bend, door, t);
        // Half the width falls from 44 pixels at the foot through 27 halfway to 10 at the door.
        // These are fixed pixels and don't scale with the picture.
        const double half = 10 + 34 * (1 - t);
        left.push_back({ p.x - half, p.y });
        right.push_back({ p.x + half, p.y });
    }
    // The right side is added in reverse, so the outline goes up one side and back down the other;
    // in forward order it would cross itself.
    left.insert(left.end(), right.rbegin(), right.rend());
    frame.FillPolygon(left, color);
}

// Paints from back to front, each layer covering the loose edges of the one before: sky, hills,
// ground, pond, path, then trees. Changing the order would let far things cover near ones.
void DrawLandscape(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    // The limits keep both the sky and the ground taller than zero, since each height is a divisor
    // further down.
    const double horizon = height * std::clamp(entry.Number("horizon"), 0.1, 0.9);
    const uint32_t sky = entry.Color("sky");
    const uint32_t skyLow = entry.Color("sky2");
    // The extra row covers a horizon that falls inside a pixel: at 200.4 rows 0 to 200 are filled,
    // and the mixing share still stays below 1.
    for (int y = 0; y < static_cast<int>(horizon) + 1; ++y)
        frame.FillRect(0, y, width, 1, Mix(sky, skyLow, y / horizon));
    Hills(frame, horizon, entry.Color("hills"), entry.Flag("peaks"));
    const uint32_t ground = entry.Color("ground");
    frame.FillRect(0, horizon, width, height - horizon, ground);
    // Gentle rises of the near ground, lit from the left.
    const uint32_t shade = Mix(ground, entry.Color("ground2"), 0.6);
    // Each rise is a shaded ellipse mostly hidden by one in the ground's colour, moved left and 3
    // pixels up, so only a crescent at the lower right remains.
    for (int i = 0; i < 4; ++i) {
        const double cx = width * (0.1 + 0.27 * i);
        const double cy = horizon + (height - horizon) * (0.3 + 0.2 * (i % 2));
        frame.FillEllipse(cx + width * 0.03, cy, width * 0.2, (height - horizon) * 0.12, shade);
        frame.FillEllipse(cx, cy - 3, width * 0.2, (height - horizon) * 0.12, ground);
    }
    if (entry.Flag("pond"))
        Pond(frame);
    Path(frame, width * entry.Number("doorx"), height * entry.Number("doory"), entry.Color("path"));
    // The count is cut to the table's length, so 12 gives 10 trees and -3 gives none, and the loop
    // can't read past the end. Fewer trees means the nearest ones are dropped.
    const int trees = std::clamp(static_cast<int>(entry.Number("trees")), 0, static_cast<int>(std::size(kTreePlaces)));
    const bool fir = entry.Text("tree") == "fir";
    for (int i = 0; i < trees; ++i) {
        const Point place = kTreePlaces[i];
        const double y = height * place.y;
        // Size grows with nearness, from 40 pixels at the horizon to 150 at the bottom edge. With
        // height 500 and horizon 200, a tree at 0.8 stands at 400 and is about 113 tall.
        const double size = 40 + 110 * (y - horizon) / (height - horizon);
        Tree(frame, width * place.x, y, size, fir, entry.Color("treecolor"), entry.Flag("snow"));
    }
}

// A restaurant's house, its foot on the bottom edge and its chimney's top at
// the top left corner, where the map's smoke starts.
void DrawHouse(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const DesignPen pen(frame, 96, 96);
    const uint32_t wall = entry.Color("color");
    const uint32_t roof = entry.Color("roof");
    pen.Ellipse(48, 93, 44, 3, 0x30000000);
    pen.Rect(2, 1, 10, 36, 0xFF8A4A3A);
    pen.Rect(0, 0, 14, 4, 0xFF6A3A2A);
    pen.Rect(14, 44, 68, 50, wall);
    pen.Rect(14, 44, 68, 4, Shade(wall, -0.3));
    pen.Polygon({ { 4, 48 }, { 48, 12 }, { 92, 48 } }, roof);
    pen.Polygon({ { 4, 48 }, { 92, 48 }, { 92, 51 }, { 4, 51 } }, Shade(roof, -0.3));
    // The snow must follow the roof and chimney it lies on. Its band is 6 units deep at the ridge
    // and narrows to a point at either eave.
    if (entry.Flag("snow")) {
        pen.Polygon({ { 6, 46 }, { 48, 12 }, { 90, 46 }, { 80, 40 }, { 48, 18 }, { 16, 40 } }, 0xFFF4F8FC);
        pen.Rect(0, 0, 14, 2, 0xFFF4F8FC);
    }
    // The windows span 20 to 34 and 62 to 76, evenly about the middle at 48. The dark square
    // behind leaves a frame one unit wide.
    for (const double left : { 20.0, 62.0 }) {
        pen.Rect(left - 1, 55, 16, 16, Shade(wall, -0.45));
        pen.Rect(left, 56, 14, 14, 0xFFF0D070);
        pen.Rect(left + 6.5, 56, 1, 14, Shade(wall, -0.45));
        pen.Rect(left, 62.5, 14, 1, Shade(wall, -0.45));
    }
    // The door's foot is at 94, level with the wall's. The lighter panel leaves 2 units of frame
    // at the sides and top, none at the bottom.
    pen.Rect(39, 64, 18, 30, Shade(wall, -0.5));
    pen.Rect(41, 66, 14, 28, 0xFF7A4A2A);
    pen.Ellipse(52, 80, 1.2, 1.2, 0xFFE8C040);
    pen.Rect(36, 58, 24, 4, 0xFFF4E6C8);
}

} // namespace

// The option names here are the keys the drawing functions ask for, so a rename has to be made in
// both places. The "up to 10" for trees repeats the length of kTreePlaces and needs changing by
// hand if places are added, while the limit in the code follows the table.
std::vector<Style> MapStyles()
{
    return FromFile(
        {
            { "landscape",
                "the land round a restaurant on the map: sky, far hills, the ground with a path up to the house's "
                "door, "
                "trees and a frozen pond",
                { { "sky", OptionType::Color, "#8CBCE4", "the sky at the top" },
                    { "sky2", OptionType::Color, "#E2EEF8", "the sky at the horizon" },
                    { "hills", OptionType::Color, "#A8B8CC", "" }, { "peaks", OptionType::Flag, "no", "mountains" },
                    { "ground", OptionType::Color, "#F2F6FA", "" },
                    { "ground2", OptionType::Color, "#D4E0EC", "the ground's shade" },
                    { "horizon", OptionType::Number, "0.4", "share of the height that is sky" },
                    { "path", OptionType::Color, "#D8C8B0", "" },
                    { "doorx", OptionType::Number, "0.5", "the door's place across, the path's end" },
                    { "doory", OptionType::Number, "0.59", "the door's place down" },
                    { "trees", OptionType::Number, "6", "up to 10" },
                    { "tree", OptionType::Choice, "fir", "fir|round" },
                    { "treecolor", OptionType::Color, "#2E6A4A", "" },
                    { "snow", OptionType::Flag, "yes", "snow on the firs" }, { "pond", OptionType::Flag, "no", "" } },
                DrawLandscape },
            { "house", "a restaurant's house on the map, its chimney at the top left corner",
                { { "color", OptionType::Color, "#B04A3A", "the walls" }, { "roof", OptionType::Color, "#5A3A3A", "" },
                    { "snow", OptionType::Flag, "yes", "on the roof" } },
                DrawHouse },
        },
        __FILE__);
}

} // namespace SamplePictures
