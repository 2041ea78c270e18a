// Backgrounds: floors, walls and whole rooms (wall, floor, windows, a door,
// a counter and a fireplace), with the name in small print since rooms look
// alike; a night sky over a town; and a stage curtain to hang in front of
// them.
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>

namespace SamplePictures {
namespace {

// Fills the rectangle with the first colour and lays the pattern over it. The second colour is
// used by snow and checker alone, and any name other than snow, planks or checker gives tiles.
// DrawFloor covers a whole picture with it, while DrawRoom and KitchenFloor give it a part of one.
void Floor(Canvas& c, double x, double y, double w, double h, const std::string& pattern, uint32_t one, uint32_t two)
{
    c.FillRect(x, y, w, h, one);
    if (pattern == "snow") {
        // Drifts, each a crest lit from the left over its shade.
        for (int i = 0; i < 5; ++i) {
            // The five drifts are centred at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, by turns at
            // 0.3 and 0.65 of the height.
            const double cx = x + w * (0.1 + 0.2 * i);
            const double cy = y + h * (0.3 + 0.35 * (i % 2));
            c.FillEllipse(cx + w * 0.02, cy, w * 0.14, h * 0.08, two);
            // Painted second in the floor's own colour and moved left and up by at least 2 pixels,
            // the crest leaves a rim of shade at the lower right.
            c.FillEllipse(cx, cy - std::max(2.0, h * 0.02), w * 0.14, h * 0.08, one);
        }
        return;
    }
    if (pattern == "planks") {
        const double plank = 14;
        for (double row = 0; row * plank < h; ++row) {
            const double top = y + row * plank;
            c.FillRect(x, top, w, 1, Shade(one, -0.3));
            // Shifts the joints from row to row, by 0, 37, 74 and then 21 pixels, so that those of
            // neighbouring planks do not line up.
            const double offset = std::fmod(row * 37, 90);
            // Starts up to 90 pixels left of the floor; the joint that falls outside is pulled to
            // the left edge when drawn.
            for (double joint = x - offset; joint < x + w; joint += 90)
                c.FillRect(std::max(x, joint), top, 1, std::min(plank, y + h - top), Shade(one, -0.3));
            c.FillRect(x, top + 3, w, 1, WithAlpha(Shade(one, 0.2), 0.5));
        }
        return;
    }
    const double tile = pattern == "checker" ? 32 : 24;
    for (double row = 0; row * tile < h; ++row) {
        for (double column = 0; column * tile < w; ++column) {
            const double left = x + column * tile;
            const double top = y + row * tile;
            // The last tile is cut to what is left: in a floor 100 wide, the fourth checker tile
            // is 4 wide.
            const double tw = std::min(tile, x + w - left);
            const double th = std::min(tile, y + h - top);
            if (pattern == "checker") {
                // Neighbours differ by one in row or column, so the odd sums alternate in both
                // directions.
                if ((static_cast<int>(row) + static_cast<int>(column)) % 2 == 1)
                    c.FillRect(left, top, tw, th, two);
            } else {
                c.FillRect(left, top, tw, 1, Shade(one, -0.2));
                c.FillRect(left, top, 1, th, Shade(one, -0.2));
                // The glint is 6 shorter than its tile, so a cut tile narrower than that is given
                // a width of 0 and not a negative one.
                c.FillRect(left + 2, top + 2, std::max(0.0, tw - 6), 2, WithAlpha(0xFFFFFFFF, 0.25));
            }
        }
    }
}

// Paints the ground, then the pattern, then the skirting and the top rail, which cover the
// pattern's ends. Any pattern other than stripes or bricks leaves the wall plain.
void Wall(Canvas& c, double x, double y, double w, double h, const std::string& pattern, uint32_t color, uint32_t trim)
{
    c.FillRect(x, y, w, h, color);
    if (pattern == "stripes") {
        for (double left = x; left < x + w; left += 24)
            c.FillRect(left, y, 10, h, Shade(color, 0.12));
    } else if (pattern == "bricks") {
        for (double row = 0; row * 14 < h; ++row) {
            const double top = y + row * 14;
            c.FillRect(x, top, w, 2, Shade(color, 0.35));
            // Odd rows start 16 further right, half a brick of 32, so the upright joints are
            // staggered. The last row's joints are cut at the wall's foot.
            for (double left = x + (static_cast<int>(row) % 2) * 16; left < x + w; left += 32)
                c.FillRect(left, top, 2, std::min(14.0, y + h - top), Shade(color, 0.35));
        }
    }
    // At least 4 pixels, so that a low wall still shows its skirting.
    const double skirting = std::max(4.0, h * 0.06);
    c.FillRect(x, y + h - skirting, w, skirting, trim);
    c.FillRect(x, y + h - skirting, w, 1, Shade(trim, 0.3));
    c.FillRect(x, y, w, std::max(3.0, h * 0.03), trim);
}

// A fireplace against the wall, standing on the wall's foot: a stone
// surround under a wooden mantel, a dark firebox with logs, and a hearth
// stone on the floor before it.
void Fireplace(Canvas& c, double centre, double horizon)
{
    // Bound by both the wall's height and the picture's width: a horizon at 200 in a picture 800
    // wide gives min(92, 104), so 92.
    const double width = std::min(horizon * 0.46, c.Width() * 0.13);
    const double height = width * 1.05;
    const double left = centre - width / 2;
    const double top = horizon - height;
    const uint32_t stone = 0xFF9A8F86;
    const uint32_t wood = 0xFF6A4424;
    c.FillRect(left, top, width, height, stone);
    const double course = height / 6;
    for (int row = 0; row < 6; ++row) {
        const double y = top + row * course;
        c.FillRect(left, y, width, 1, Shade(stone, -0.25));
        // The stones are a third of the width, and odd courses start a sixth in, half a stone.
        for (double x = left + (row % 2) * width / 6; x < left + width; x += width / 3)
            c.FillRect(x, y, 1, course, Shade(stone, -0.25));
    }
    const double boxWidth = width * 0.68;
    const double boxHeight = height * 0.64;
    const uint32_t soot = 0xFF2A1C16;
    // The rounded shape gives the firebox its arch. The plain rectangle after it squares off the
    // lower corners, so the box stands flat on the floor.
    c.FillRoundRect(centre - boxWidth / 2, horizon - boxHeight, boxWidth, boxHeight, boxWidth * 0.35, soot);
    c.FillRect(centre - boxWidth / 2, horizon - boxHeight / 2, boxWidth, boxHeight / 2, soot);
    c.Line(centre - boxWidth * 0.32, horizon - 5, centre + boxWidth * 0.3, horizon - 9, width * 0.07, wood);
    c.Line(
        centre - boxWidth * 0.3, horizon - 10, centre + boxWidth * 0.32, horizon - 5, width * 0.07, Shade(wood, 0.15));
    // Painted after the stones, the mantel covers their top edge and juts out by 0.02 of the width
    // on each side.
    c.FillRect(left - width * 0.02, top - height * 0.09, width * 1.04, height * 0.1, wood);
    c.FillRect(left - width * 0.02, top - height * 0.09, width * 1.04, 2, Shade(wood, 0.3));
    // Lies below the horizon, so the room's floor has to be painted before the fireplace.
    c.FillRect(left - width * 0.04, horizon, width * 1.08, height * 0.1, Shade(stone, 0.1));
    c.FillRect(left - width * 0.04, horizon + height * 0.1 - 1, width * 1.08, 1, Shade(stone, -0.3));
}

// The floor behind a counter, where the staff work at the machines: it
// reaches up the wall from the room's floor to a skirting of its own, under
// the windows, with a corner line where it meets the wall on its left.
void KitchenFloor(Canvas& c, double left, double top, double horizon, const PictureEntry& e)
{
    // Runs to the picture's right edge, not the room's, as the room's own floor does.
    const double width = c.Width() - left;
    // The room's pattern and colours, slightly darkened so that the two floors can be told apart.
    Floor(c, left, top, width, horizon - top, e.Text("pattern"), Shade(e.Color("floor"), -0.08),
        Shade(e.Color("floor2"), -0.08));
    const uint32_t trim = e.Color("trim");
    c.FillRect(left, top - 4, width, 4, trim);
    c.FillRect(left, top - 4, width, 1, Shade(trim, 0.3));
    // Starts 4 pixels above the floor to meet the top of the skirting, and ends at the horizon.
    c.FillRect(left - 2, top - 4, 2, horizon - top + 4, Shade(trim, -0.2));
}

void DrawFloor(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& e = info.entry;
    Floor(frame, 0, 0, frame.Width(), frame.Height(), e.Text("pattern"), e.Color("color"), e.Color("color2"));
}

void DrawWall(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& e = info.entry;
    Wall(frame, 0, 0, frame.Width(), frame.Height(), e.Text("pattern"), e.Color("color"), e.Color("trim"));
}

// The walls of a building cut open, on the sides of a room that the list
// names: half of each wall between two rooms falls in each room's picture.
void CutWalls(Canvas& frame, const std::vector<std::string>& sides, uint32_t color)
{
    // Half a wall's thickness in pixels: two room pictures side by side make up a wall of 24.
    const double band = 12;
    const double width = frame.Width();
    const double height = frame.Height();
    for (const std::string& side : sides) {
        // Top and bottom give a band across the picture, the others an upright one. Left needs no
        // test of its own, since x and y both stay 0 for it.
        const bool across = side == "top" || side == "bottom";
        const double x = side == "right" ? width - band : 0;
        const double y = side == "bottom" ? height - band : 0;
        frame.FillRect(x, y, across ? width : band, across ? band : height, color);
        for (double step = 10; step < (across ? width : height); step += 20) {
            if (across)
                frame.FillRect(x + step, y, 1, band, Shade(color, -0.25));
            else
                frame.FillRect(x, y + step, band, 1, Shade(color, -0.25));
        }
    }
}

// Paints from the back forwards: wall, floor, windows, kitchen floor, door, fireplace, counter,
// cut walls and the small print. Later things cover earlier ones, so moving a step changes what
// hides what. Furniture is placed by the room's size, while wall, floor and cut walls use the
// picture's.
void DrawRoom(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& e = info.entry;
    // A room may be smaller than its picture: it lies in the top left
    // corner, and its wall and floor go on to the picture's edges.
    const double width = e.Number("roomwidth") > 0 ? e.Number("roomwidth") : frame.Width();
    const double height = e.Number("roomheight") > 0 ? e.Number("roomheight") : frame.Height();
    // Rounded so that wall and floor meet on a whole row of pixels.
    const double horizon = std::round(height * e.Number("horizon"));
    Wall(frame, 0, 0, frame.Width(), horizon, e.Text("wallpattern"), e.Color("wall"), e.Color("trim"));
    Floor(frame, 0, horizon, frame.Width(), frame.Height() - horizon, e.Text("pattern"), e.Color("floor"),
        e.Color("floor2"));
    const int windows = static_cast<int>(e.Number("windows"));
    // Two windows in a room 500 wide are at most 100 wide, with their centres at 167 and 333. The
    // second limit keeps a single window in a wide, low room from growing broader than 0.9 of the
    // wall's height.
    const double windowWidth = std::min(width / (2.0 * std::max(1, windows) + 1), horizon * 0.9);
    for (int i = 0; i < windows; ++i) {
        // Built in layers on a canvas of its own: a pale ground that becomes the frame, the glass
        // set in by 4, and the two bars over the glass.
        Canvas glass(static_cast<int>(windowWidth), static_cast<int>(horizon * 0.5));
        glass.FillRect(0, 0, glass.Width(), glass.Height(), 0xFFF0F0F0);
        glass.FillRect(4, 4, glass.Width() - 8, glass.Height() - 8, 0xFF9CCBEA);
        glass.FillRect(glass.Width() / 2.0 - 2, 0, 4, glass.Height(), 0xFFF0F0F0);
        glass.FillRect(0, glass.Height() / 2.0 - 2, glass.Width(), 4, 0xFFF0F0F0);
        const double centre = width * (i + 1) / (windows + 1.0);
        frame.Draw(glass, static_cast<int>(centre - windowWidth / 2), static_cast<int>(horizon * 0.18));
    }
    // The default top fits just under the windows. In a room 600 high the horizon is at 210 and
    // the windows end at 142; a kitchentop of 0.245 puts the floor at 147 and its skirting at 143.
    // A smaller share would paint over the windows.
    const double kitchen = e.Number("kitchen");
    if (kitchen > 0)
        KitchenFloor(frame, std::round(width * kitchen), std::round(height * e.Number("kitchentop")), horizon, e);
    if (e.Flag("door")) {
        const double doorWidth = std::min(width * 0.1, horizon * 0.5);
        frame.FillRect(width * 0.04, horizon * 0.22, doorWidth, horizon * 0.78, 0xFF5A3A1A);
        // Set in by 4 at the top and sides but not at the foot, since the frame's upper edge is
        // taken off the height. The leaf therefore reaches the floor.
        frame.FillRect(width * 0.04 + 4, horizon * 0.22 + 4, doorWidth - 8, horizon * 0.78 - 4, 0xFF9A6A3A);
        frame.FillEllipse(width * 0.04 + doorWidth * 0.8, horizon * 0.65, 3, 3, 0xFFE8C030);
    }
    const double fireplace = e.Number("fireplace");
    if (fireplace > 0)
        Fireplace(frame, width * fireplace, horizon);
    if (e.Flag("counter")) {
        const uint32_t wood = e.Color("countercolor");
        // With the horizon at 200 in a room 600 high, the counter starts at 248 and is 80 deep: a
        // lit top of 28 over a darker front of 52.
        const double top = horizon + (height - horizon) * 0.12;
        const double depth = (height - horizon) * 0.2;
        frame.FillRect(width * 0.3, top, width * 0.66, depth * 0.35, Shade(wood, 0.15));
        frame.FillRect(width * 0.3, top + depth * 0.35, width * 0.66, depth * 0.65, Shade(wood, -0.2));
        frame.FillRect(width * 0.3, top + depth - 2, width * 0.66, 2, Shade(wood, -0.5));
    }
    // Comes after the furniture, so the cut walls cover whatever reaches the picture's edge.
    CutWalls(frame, e.List("cut"), e.Color("cutcolor"));
    const std::string label = e.Text("label");
    // An empty label falls back to the entry's name, so leaving the print out takes the word none.
    if (label != "none") {
        info.text.Centred(
            frame, label.empty() ? e.name : label, width - 90, height - 10, 170, 12, 12, 0xC0FFFFFF, 0x80202020);
    }
}

// A stage curtain: pleats that catch the light in the middle and darken in
// their folds, a valance of swags with a trim along its edge, and a fringe.
void DrawCurtain(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& e = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    const uint32_t cloth = e.Color("color");
    const uint32_t trim = e.Color("trim");
    // At least two, which also leaves at least one swag further down.
    const int pleats = std::max(2, static_cast<int>(e.Number("pleats")));
    const double pleat = width / pleats;
    for (int x = 0; x < frame.Width(); ++x) {
        // The place within the pleat, from 0 to 1, measured at the pixel's middle.
        const double across = std::fmod(x + 0.5, pleat) / pleat;
        // The sine is 0 at the folds and 1 between them, so the shade runs from -0.25 up to 0.05
        // and back.
        frame.FillRect(x, 0, 1, height, Shade(cloth, 0.3 * std::sin(across * kPi) - 0.25));
    }
    // Starts at 1, as the picture's own edges need no fold line.
    for (int i = 1; i < pleats; ++i)
        frame.FillRect(i * pleat - 0.5, 0, 1, height, WithAlpha(Shade(cloth, -0.7), 0.6));

    const double fringe = std::max(2.0, std::round(height * 0.07));
    frame.FillRect(0, height - fringe, width, fringe, Shade(trim, -0.15));
    for (double x = 1; x < width; x += 3)
        frame.FillRect(x, height - fringe, 1, fringe, Shade(trim, 0.25));

    const double valance = std::round(height * 0.2);
    // One swag spans two pleats, so 6 pleats give 3 swags.
    const int swags = std::max(1, pleats / 2);
    const double swag = width / swags;
    const double drop = std::max(2.0, valance * 0.6);
    // The whole valance is painted in the trim's colour first and then again in cloth, 1.5 smaller
    // below. What stays uncovered is the trim along the edge. In a curtain 200 high the valance is
    // 40, and the swags hang 24 further, to 64.
    for (int i = 0; i < swags; ++i)
        frame.FillEllipse((i + 0.5) * swag, valance, swag / 2 + 1, drop + 1.5, trim);
    frame.FillRect(0, 0, width, valance + 1.5, trim);
    const uint32_t band = Shade(cloth, -0.2);
    for (int i = 0; i < swags; ++i)
        frame.FillEllipse((i + 0.5) * swag, valance, swag / 2, drop, band);
    frame.FillRect(0, 0, width, valance, band);
    frame.FillRect(0, 0, width, std::max(1.0, valance * 0.25), Shade(trim, -0.1));
}

// A fixed sequence for scattering stars and windows: the same sky at every
// build.
class Scatter {
public:
    // Equal seeds give equal sequences. Town takes the scatter by reference to go on where the
    // stars stopped; a copy would repeat numbers.
    explicit Scatter(uint32_t seed)
        : m_State(seed)
    {
    }
    double Next()
    {
        // Unsigned arithmetic wraps at 32 bits by definition, which keeps the sequence the same on
        // each platform.
        m_State = m_State * 1664525u + 1013904223u;
        // Takes the upper 24 bits, as the lowest bits of such a generator repeat after short
        // cycles. Divided by 2 to the 24th, the result is at least 0 and below 1.
        return (m_State >> 8) / 16777216.0;
    }

private:
    uint32_t m_State;
};

// Roofs of varied heights along the bottom edge, some with a chimney, and
// lit windows here and there.
void Town(Canvas& frame, Scatter& scatter, uint32_t color)
{
    const double width = frame.Width();
    const double height = frame.Height();
    const double tallest = std::min(height * 0.3, 160.0);
    // Starts left of the picture, so that the first house is cut by the edge and the town seems to
    // go on.
    for (double left = -10; left < width;) {
        const double houseWidth = 50 + 60 * scatter.Next();
        // Between 0.35 and 0.8 of the tallest height, which is itself held to 160 in high
        // pictures.
        const double wall = tallest * (0.35 + 0.45 * scatter.Next());
        const double top = height - wall;
        const double roof = 14 + 20 * scatter.Next();
        frame.FillRect(left, top, houseWidth, wall, color);
        // The eaves stand out 4 on each side, and the roof reaches 1 into the wall so that no seam
        // shows.
        frame.FillPolygon(
            { { left - 4, top + 1 }, { left + houseWidth / 2, top - roof }, { left + houseWidth + 4, top + 1 } },
            color);
        // Each call of Next moves the sequence on, so adding, removing or reordering one changes
        // the houses that follow.
        if (scatter.Next() < 0.5)
            frame.FillRect(left + houseWidth * 0.7, top - roof * 0.9, 8, roof * 0.7, color);
        // Windows of 9 by 12 stand 18 and 22 apart. The limits keep one from being cut off by the
        // right wall or the bottom edge.
        for (double y = top + 10; y + 12 < height - 6; y += 22) {
            for (double x = left + 8; x + 9 < left + houseWidth - 6; x += 18) {
                if (scatter.Next() < 0.35)
                    frame.FillRect(x, y, 9, 12, 0xFFF0D070);
            }
        }
        left += houseWidth + 2 + 10 * scatter.Next();
    }
}

// The picture inside a rounded frame of the given colour, its corners
// outside the frame left clear: a framed picture, such as the title's.
void Framed(Canvas& frame, uint32_t color)
{
    const double width = frame.Width();
    const double height = frame.Height();
    // In a picture of 400 by 200 the border is 7, the outer radius 24 and the inner one 17, so
    // both corners curve around the same centre.
    const double border = std::max(4.0, std::min(width, height) * 0.035);
    const double radius = std::min(width, height) * 0.12;
    Canvas framed(frame.Width(), frame.Height());
    framed.FillRoundRect(0, 0, width, height, radius, Shade(color, -0.35));
    framed.FillRoundRect(1.5, 1.5, width - 3, height - 3, radius - 1.5, color);
    const double inner = radius - border;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // The distance outside the inner rounded rectangle.
            const double dx = std::max(0.0, std::fabs(x + 0.5 - width / 2) - (width / 2 - border - inner));
            const double dy = std::max(0.0, std::fabs(y + 0.5 - height / 2) - (height / 2 - border - inner));
            // Both distances are 0 over the middle of the picture, so they count just near the
            // edges. Pixels within the inner radius are taken from the picture, and the rest keep
            // the frame's colour or stay clear.
            if (std::hypot(dx, dy) <= inner)
                framed.Set(x, y, frame.At(x, y));
        }
    }
    frame.Copy(framed, 0, 0);
}

void DrawNightSky(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const int width = frame.Width();
    const int height = frame.Height();
    const uint32_t top = entry.Color("color");
    const uint32_t bottom = entry.Color("color2");
    // The first row has the top colour and the last row the bottom one. A picture one row high
    // would divide by 0, so it takes the top colour.
    for (int y = 0; y < height; ++y)
        frame.FillRect(0, y, width, 1, Mix(top, bottom, height > 1 ? double(y) / (height - 1) : 0.0));
    // Seeded by the size alone, so two pictures of equal size and star count have their stars in
    // the same places.
    Scatter scatter(static_cast<uint32_t>(width) * 7919u + static_cast<uint32_t>(height));
    const int stars = static_cast<int>(entry.Number("stars"));
    for (int i = 0; i < stars; ++i) {
        // The numbers are drawn in separate statements, because C++ does not fix the order in
        // which a call's arguments are evaluated and the sky could differ between compilers.
        const double x = scatter.Next() * width;
        const double y = scatter.Next() * height * 0.8;
        const double size = scatter.Next() < 0.15 ? 2.2 : 1.2;
        frame.FillEllipse(x, y, size, size, WithAlpha(0xFFFFFFF0, 0.5 + 0.5 * scatter.Next()));
    }
    if (entry.Flag("moon")) {
        // A crescent: a pale disc with a disc of the sky taken out of it.
        const double radius = std::min(width, height) * 0.045;
        const double x = width * 0.88;
        const double y = std::min(height * 0.12, 80.0);
        frame.FillEllipse(x, y, radius, radius, 0xFFF8F0C0);
        // The second disc is moved right and up, leaving the crescent at the lower left. It has
        // the sky's colour at the height of the moon's centre, so it blends into the gradient.
        frame.FillEllipse(x + radius * 0.45, y - radius * 0.25, radius * 0.85, radius * 0.85,
            Mix(top, bottom, height > 1 ? y / (height - 1) : 0.0));
    }
    // Painted after the stars and the moon, so the houses hide those behind them. It continues the
    // same scatter, so the number of stars also alters the town.
    if (entry.Flag("town"))
        Town(frame, scatter, entry.Color("towncolor"));
    if (!entry.Text("label").empty()) {
        // The room for the words is twice the distance to the nearer edge, less a tenth. In a
        // picture 1000 wide, labelx 0.3 allows 540 around 300, from 30 to 570.
        const double across = std::clamp(entry.Number("labelx"), 0.2, 0.8);
        info.text.Centred(frame, entry.Text("label"), width * across, height / 2.0,
            width * 2 * std::min(across, 1 - across) * 0.9, height * 0.3, 48, entry.Color("textcolor"), 0xFF101010);
    }
    // Last, because Framed copies the finished picture into its frame and then replaces it.
    if (!entry.Text("frame").empty())
        Framed(frame, entry.Color("frame"));
}

} // namespace

std::vector<Style> SceneryStyles()
{
    // Each row holds a style's name, its description, its options with their defaults, and the
    // function that draws it. The functions look options up by these keys, so a key renamed here
    // has to be renamed there, and KitchenFloor reads the room's keys as well.
    return FromFile(
        {
            { "floor", "a floor",
                { { "pattern", OptionType::Choice, "tiles", "tiles|checker|planks|snow" },
                    { "color", OptionType::Color, "#D8C8A8", "" },
                    { "color2", OptionType::Color, "#8A7A6A", "checker's second" } },
                DrawFloor },
            { "wall", "a wall with a skirting board",
                { { "pattern", OptionType::Choice, "plain", "plain|stripes|bricks" },
                    { "color", OptionType::Color, "#E8D8B0", "" }, { "trim", OptionType::Color, "#8A5A32", "" } },
                DrawWall },
            { "room", "a whole background: wall, floor, windows, a door and a counter; the name in small print",
                { { "wall", OptionType::Color, "#E8D8B0", "" },
                    { "wallpattern", OptionType::Choice, "stripes", "plain|stripes|bricks" },
                    { "trim", OptionType::Color, "#8A5A32", "" }, { "floor", OptionType::Color, "#C8B088", "" },
                    { "floor2", OptionType::Color, "#8A7A6A", "" },
                    { "pattern", OptionType::Choice, "tiles", "tiles|checker|planks|snow" },
                    { "horizon", OptionType::Number, "0.35", "share of the height that is wall" },
                    { "windows", OptionType::Number, "2", "windows in the wall" },
                    { "door", OptionType::Flag, "yes", "a door on the left" },
                    { "counter", OptionType::Flag, "no", "a counter along the wall" },
                    { "countercolor", OptionType::Color, "#8A5A32", "" },
                    { "fireplace", OptionType::Number, "0", "a fireplace's centre as a share of the width (0: none)" },
                    { "kitchen", OptionType::Number, "0",
                        "where the floor behind the counter begins, as a share of the width (0: none)" },
                    { "kitchentop", OptionType::Number, "0.245",
                        "where that floor meets the wall, as a share of the height" },
                    { "roomwidth", OptionType::Number, "0", "a room smaller than the picture (0: as wide)" },
                    { "roomheight", OptionType::Number, "0", "(0: as high)" },
                    { "cut", OptionType::Choices, "", "left|top|right|bottom" },
                    { "cutcolor", OptionType::Color, "#8A6A5A", "the walls cut open on those sides" },
                    { "label", OptionType::Text, "", "the small print (default: the name; none for nothing)" } },
                DrawRoom },
            { "nightsky", "a night sky: darker at the top, stars, a crescent moon, and the roofs of a town below",
                { { "color", OptionType::Color, "#0E1630", "the sky at the top" },
                    { "color2", OptionType::Color, "#2A3E6A", "the sky at the bottom" },
                    { "stars", OptionType::Number, "120", "" }, { "moon", OptionType::Flag, "yes", "" },
                    { "town", OptionType::Flag, "no", "roofs with lit windows along the bottom" },
                    { "towncolor", OptionType::Color, "#101828", "" },
                    { "frame", OptionType::Color, "", "a rounded frame of this colour (none by default)" },
                    { "label", OptionType::Text, "", "words in the middle of the sky (none by default)" },
                    { "labelx", OptionType::Number, "0.5", "the words' middle across, a share of the width" },
                    { "textcolor", OptionType::Color, "#FFE080", "" } },
                DrawNightSky },
            { "curtain", "a stage curtain: pleats, a valance of swags and a fringe",
                { { "color", OptionType::Color, "#A8283C", "the cloth" },
                    { "trim", OptionType::Color, "#E8C040", "the valance's edge and the fringe" },
                    { "pleats", OptionType::Number, "6", "folds across the width" } },
                DrawCurtain },
        },
        __FILE__);
}

} // namespace SamplePictures
