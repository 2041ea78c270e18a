// Interface styles: buttons with a state per frame, panels, the nine pieces
// of a dialog frame, bars, signs, captions and speech balloons, whole or in
// tiles.
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace SamplePictures {
namespace {

// A round button's disc in the middle of the frame: its shadow one pixel
// down, the rim, and the body inside it, lowered by the press.
void RaisedDisc(Canvas& frame, double radius, double press, double rimWidth, uint32_t body, uint32_t rim)
{
    const double x = frame.Width() / 2.0;
    const double y = frame.Height() / 2.0;
    // The shadow ignores `press`, so a pressed disc sinks onto it: at a press of one pixel the rim
    // covers it exactly.
    frame.FillEllipse(x, y + 1, radius, radius, 0x60000000);
    frame.FillEllipse(x, y + press, radius, radius, rim);
    frame.FillEllipse(x, y + press, radius - rimWidth, radius - rimWidth, body);
}

// Frames in order normal, over, pressed, disabled; frames from the fifth on
// repeat the four states checked (a switch's second half).
void DrawButton(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    // The remainder gives the state and the index the checked half: frame 6 is pressed (2) and
    // checked.
    const int state = info.index % 4;
    const bool checked = info.index >= 4;
    uint32_t body = entry.Color("color");
    if (state == 1)
        body = Shade(body, 0.25);
    else if (state == 2)
        body = Shade(body, -0.25);
    else if (state == 3)
        body = 0xFF9A9A9A;
    // Derived after the state has changed the body, so the rim lightens, darkens or turns grey
    // along with it.
    const uint32_t rim = Shade(body, -0.55);
    // Pixels by which a pressed button moves down, at least one so that it shows on small buttons;
    // a height of 40 gives 2. The shapes below add it to their vertical positions.
    const double press = state == 2 ? std::max(1.0, height / 20) : 0;
    const std::string shape = entry.Text("shape");
    const double rimWidth = std::max(1.0, std::min(width, height) / 16);
    if (shape == "box") {
        // Two pixels less than the shorter side, which leaves a margin of one pixel around a
        // square frame.
        const double side = std::min(width, height) - 2;
        const double left = (width - side) / 2;
        const double top = (height - side) / 2;
        frame.Box(left, top + press, side, side, side / 6, rimWidth, 0xFFF8F8F8, rim);
        // The box itself is nearly white, so this stripe is what carries the button's colour. It
        // starts three rim widths above the lower edge and is two high, ending where the rim
        // begins.
        frame.FillRect(left + rimWidth, top + press + side - rimWidth * 3, side - 2 * rimWidth, rimWidth * 2,
            WithAlpha(body, 0.6));
        if (checked) {
            // The two strokes of the tick share the point at 0.45 across and 0.72 down.
            frame.Line(left + side * 0.25, top + press + side * 0.5, left + side * 0.45, top + press + side * 0.72,
                side / 7, body);
            frame.Line(left + side * 0.45, top + press + side * 0.72, left + side * 0.78, top + press + side * 0.28,
                side / 7, body);
        }
        // Box, tile, radio and knob return early and so skip the golden rim, the icon and the
        // label code at the end.
        return;
    }
    if (shape == "tile") {
        // A numbered tile, as a day on a calendar. The checked one (chosen)
        // is filled with the body's colour: a tick would read as done.
        const double side = std::min(width, height) - 2;
        const double left = (width - side) / 2;
        const double top = (height - side) / 2;
        const uint32_t paper = state == 3 ? 0xFFE4E4E4 : state == 1 ? 0xFFFFF4D8 : 0xFFF8F8F8;
        frame.Box(
            left, top + press, side, side, side / 6, checked ? rimWidth * 2 : rimWidth, checked ? body : paper, rim);
        // Disabled is tested first, so a checked disabled tile keeps grey ink. The unchecked ink
        // starts from the option's colour, not from `body`, which has been changed for the state;
        // it therefore stays the same in the over and pressed frames.
        const uint32_t ink = state == 3 ? 0xFFA0A0A0 : checked ? 0xFFFFFFFF : Shade(entry.Color("color"), -0.45);
        // A checked tile has white text on the body's colour and gets a dark outline; the others
        // pass 0 for it.
        info.text.Centred(frame, LabelOf(entry), width / 2, height / 2 + press, side - 6 * rimWidth, side * 0.5, 40,
            ink, checked ? Shade(body, -0.5) : 0);
        return;
    }
    if (shape == "radio") {
        const double radius = std::min(width, height) / 2 - 1;
        // The rim is a full disc with a smaller light disc on top, so what remains visible is a
        // ring of rimWidth.
        frame.FillEllipse(width / 2, height / 2 + press, radius, radius, rim);
        frame.FillEllipse(width / 2, height / 2 + press, radius - rimWidth, radius - rimWidth, 0xFFF8F8F8);
        if (checked)
            frame.FillEllipse(width / 2, height / 2 + press, radius * 0.5, radius * 0.5, body);
        return;
    }
    if (shape == "knob") {
        // A round grip: a lit top and three ridges, no text.
        const double radius = std::min(width, height) / 2 - 1;
        RaisedDisc(frame, radius, press, rimWidth, body, rim);
        frame.FillEllipse(
            width / 2, height / 2 + press - radius * 0.3, radius * 0.6, radius * 0.35, WithAlpha(0xFFFFFFFF, 0.35));
        // Three ridges, at 0.32 of the radius to the left, in the middle and to the right.
        for (int ridge = -1; ridge <= 1; ++ridge) {
            const double x = width / 2 + ridge * radius * 0.32;
            frame.Line(x, height / 2 + press - radius * 0.35, x, height / 2 + press + radius * 0.35,
                std::max(1.0, radius / 7), rim);
        }
        return;
    }
    // A chosen switch wears a broad golden rim: a tick would read as done.
    const double edgeWidth = checked ? rimWidth * 2.5 : rimWidth;
    // A disabled button keeps its grey rim even when checked; the broader edge alone then marks
    // it.
    const uint32_t edge = checked && state != 3 ? 0xFFFFD24A : rim;
    if (shape == "round") {
        const double radius = std::min(width, height) / 2 - 1;
        RaisedDisc(frame, radius, press, edgeWidth, body, edge);
        frame.FillEllipse(
            width / 2, height / 2 + press - radius * 0.35, radius * 0.6, radius * 0.3, WithAlpha(0xFFFFFFFF, 0.3));
    } else {
        // Half the height makes the ends of a pill full half circles; other buttons, "rounded"
        // among them, have corners of a fifth of the shorter side.
        const double radius = shape == "pill" ? height / 2 : std::min(width, height) / 5;
        frame.FillRoundRect(0, 1, width, height - 1, radius, 0x60000000);
        // Not pressed, the body ends two pixels above the frame's bottom, which leaves the shadow
        // beneath it in view.
        frame.Box(0, press, width, height - 1 - (state == 2 ? 0 : 1), radius, edgeWidth, body, edge);
        // A gloss over the upper part, inside the rim. Its corner radius is limited to 0 because a
        // broad rim can exceed the corner: a checked button 10 pixels high has a radius of 2 and
        // an edge of 2.5.
        frame.FillRoundRect(edgeWidth + 1, press + edgeWidth + 1, width - 2 * edgeWidth - 2,
            (height - 2 * edgeWidth) * 0.4, std::max(0.0, radius - edgeWidth), WithAlpha(0xFFFFFFFF, 0.25));
    }
    const std::string icon = entry.Text("icon");
    const std::string label = LabelOf(entry);
    // An icon replaces the label; the two are not drawn together. The last argument, 0, lets the
    // icon keep its own colour.
    if (!icon.empty()) {
        const double side = std::min(width, height) * 0.6;
        DrawIcon(frame, icon, (width - side) / 2, (height - side) / 2 + press, side, side, 0);
        return;
    }
    // The disabled state overrides the text colour option with a light grey that goes with the
    // grey body.
    const uint32_t textColor = state == 3 ? 0xFFDDDDDD : entry.Color("textcolor");
    info.text.Centred(frame, label, width / 2, height / 2 + press, width - 4 * edgeWidth, height * 0.5, 40, textColor,
        Shade(rim, -0.3));
}

// A framed panel: a rounded body, a darker rim, and its title when given.
void DrawPanel(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    const double radius = entry.Number("radius");
    // One twenty-fourth of the shorter side but at least 2: a panel 120 high gets 5.
    const double rim = std::max(2.0, std::min(width, height) / 24);
    frame.Box(0, 0, width, height, radius, rim, entry.Color("color"), entry.Color("edge"));
    // A faint line of one pixel, two rim widths in. The radius shrinks by the same distance so
    // that the corners run parallel, and stops at 0 where the rim is broad for the given radius.
    frame.Box(rim * 2, rim * 2, width - rim * 4, height - rim * 4, std::max(0.0, radius - rim * 2), 1,
        entry.Color("color"), WithAlpha(entry.Color("edge"), 0.35));
    // Reads the option directly instead of through LabelOf, so a panel without a label stays
    // without a title.
    const std::string label = entry.Text("label");
    if (!label.empty()) {
        info.text.Centred(frame, label, width / 2, rim * 2 + std::min(28.0, height / 6), width - rim * 8,
            std::min(32.0, height / 4), 28, entry.Color("textcolor"));
    }
}

// The nine pieces of a dialog frame, row by row: corners, edges with a dark
// outer line, and the centre tile.
void DrawPiece(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    // A negative piece number is drawn as the centre, piece 4.
    const int piece = entry.piece < 0 ? 4 : entry.piece;
    // Piece 5 is column 2, row 1: the middle of the right side.
    const int column = piece % 3;
    const int row = piece / 3;
    const int width = frame.Width();
    const int height = frame.Height();
    const uint32_t outer = entry.Color("rim");
    frame.FillRect(0, 0, width, height, piece == 4 ? entry.Color("color") : entry.Color("body"));
    const int line = static_cast<int>(entry.Number("line"));
    // The tests are independent, so a corner matches one column and one row and gets two lines, an
    // edge piece gets one, and the centre, at column 1 and row 1, gets none.
    if (column == 0)
        frame.FillRect(0, 0, line, height, outer);
    if (column == 2)
        frame.FillRect(width - line, 0, line, height, outer);
    if (row == 0)
        frame.FillRect(0, 0, width, line, outer);
    if (row == 2)
        frame.FillRect(0, height - line, width, line, outer);
}

// A corner of a dialog frame that points: the frame's corner with an arrow
// whose tip is the outer corner, for a window that points at a place.
void DrawArrowCorner(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const std::string corner = entry.Text("corner");
    // Two flags describe the four corners; a value that matches none of the tests comes out as the
    // bottom right.
    const bool left = corner == "topleft" || corner == "bottomleft";
    const bool top = corner == "topleft" || corner == "topright";
    const double width = frame.Width();
    const double height = frame.Height();
    const double line = entry.Number("line");
    const uint32_t rim = entry.Color("rim");
    frame.FillRect(0, 0, width, height, entry.Color("body"));
    frame.FillRect(left ? 0 : width - line, 0, line, height, rim);
    frame.FillRect(0, top ? 0 : height - line, width, line, rim);
    // Mirrored from the top-left form.
    const auto at = [&](double x, double y) { return Point { left ? x : width - x, top ? y : height - y }; };
    // The arrow's dark form, with its tip exactly on the outer corner. In a frame of 40 by 40 the
    // point at(34, 16) stays there for the top left and becomes (6, 16) for the top right.
    frame.FillPolygon({ at(0, 0), at(width * 0.85, height * 0.4), at(width * 0.4, height * 0.85) }, rim);
    // The smaller triangle on top leaves the rim colour showing as an edge; its tip is moved in by
    // the line's width along both axes.
    frame.FillPolygon(
        { at(line, line), at(width * 0.7, height * 0.4), at(width * 0.4, height * 0.7) }, entry.Color("color"));
}

// A bar for progress and meters: a rounded groove filled with the colour.
void DrawBar(Canvas& frame, const FrameInfo& info)
{
    const double width = frame.Width();
    const double height = frame.Height();
    // Half the height, so both ends are half circles.
    const double radius = height / 2;
    const uint32_t color = info.entry.Color("color");
    frame.FillRoundRect(0, 0, width, height, radius, Shade(color, -0.6));
    const double inset = std::max(1.0, height / 8);
    // Taking the inset off the radius keeps the ends half circles as well: a height of 24 gives an
    // inset of 3 and a fill 18 high with radius 9. The fill runs the full length of the groove, as
    // no option gives a level.
    frame.FillRoundRect(inset, inset, width - 2 * inset, height - 2 * inset, radius - inset, color);
    frame.FillRoundRect(
        inset * 2, inset * 1.5, width - 4 * inset, (height - 2 * inset) * 0.35, radius, WithAlpha(0xFFFFFFFF, 0.35));
}

// A hanging board with a text: shop signs, "closed" notices, titles.
void DrawSign(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    const uint32_t color = entry.Color("color");
    const double rim = std::max(2.0, height / 14);
    // The shadow lies 2 to the right and 3 down; the board is made smaller by the same amounts so
    // that both fit in the frame.
    frame.FillRoundRect(2, 3, width - 2, height - 3, height / 6, 0x50000000);
    frame.Box(0, 0, width - 2, height - 3, height / 6, rim, color, Shade(color, -0.5));
    // Thin lines a fifth of the height apart, like the joints of planks, stopping short of the
    // lower rim. A height of 56 has a rim of 4 and lines at 15.2, 26.4 and 37.6.
    for (double y = rim + height / 5; y < height - rim * 2; y += height / 5)
        frame.FillRect(rim, y, width - 2 - 2 * rim, 1, WithAlpha(Shade(color, -0.3), 0.5));
    // The centre is moved one pixel left and up because the board, not the frame, is what the text
    // should be centred on.
    info.text.Centred(frame, LabelOf(entry), width / 2 - 1, height / 2 - 1, width - 6 * rim, height * 0.55, 48,
        entry.Color("textcolor"), Shade(color, -0.6));
}

// Only a text, centred: for pictures that are words.
void DrawCaption(Canvas& frame, const FrameInfo& info)
{
    // No background is filled, so the frame keeps what it held around the letters. The width given
    // to the text leaves 2 pixels on either side.
    const PictureEntry& entry = info.entry;
    info.text.Centred(frame, LabelOf(entry), frame.Width() / 2.0, frame.Height() / 2.0, frame.Width() - 4.0,
        frame.Height() * 0.7, 72, entry.Color("color"), entry.Color("outline"));
}

// A triangle whose edges all moved inwards by the distance: the same
// triangle shrunk towards the centre of its inscribed circle.
std::vector<Point> Inset(const std::vector<Point>& triangle, double distance)
{
    const auto length = [](const Point& from, const Point& to) { return std::hypot(to.x - from.x, to.y - from.y); };
    const Point& a = triangle[0];
    const Point& b = triangle[1];
    const Point& c = triangle[2];
    // Each side is stored under the corner opposite to it, because those lengths are the weights
    // that give the centre of the inscribed circle. The triangle needs three points that do not
    // all coincide, or the perimeter is 0.
    const double opposite[3] = { length(b, c), length(c, a), length(a, b) };
    const double perimeter = opposite[0] + opposite[1] + opposite[2];
    const Point centre { (opposite[0] * a.x + opposite[1] * b.x + opposite[2] * c.x) / perimeter,
        (opposite[0] * a.y + opposite[1] * b.y + opposite[2] * c.y) / perimeter };
    const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    const double inradius = 2 * area / perimeter;
    // Moving the sides inwards by a distance lowers the inscribed radius by that distance, so the
    // ratio of the two radii is the scale. Sides of 3, 4 and 5 have area 6, perimeter 12 and
    // radius 1; a distance of 0.5 gives scale 0.5. If the distance reaches the radius, the points
    // collapse onto the centre, and the test also avoids dividing by a radius of 0.
    const double scale = inradius > distance ? (inradius - distance) / inradius : 0.0;
    std::vector<Point> inner;
    for (const Point& corner : triangle)
        inner.push_back({ centre.x + (corner.x - centre.x) * scale, centre.y + (corner.y - centre.y) * scale });
    return inner;
}

// A thought balloon's tail: three dots growing from the bottom's middle up
// to the cloud.
void DrawThoughtDots(Canvas& frame, double bodyHeight, uint32_t body, uint32_t edge)
{
    const double width = frame.Width();
    const double height = frame.Height();
    // In order from the lowest dot to the highest. The lowest has a minimum of 3 so that it stays
    // visible in a narrow frame.
    const double radii[3] = { std::max(3.0, width * 0.04), width * 0.06, width * 0.08 };
    // Centres of the end dots: the lowest stops half a pixel above the frame's bottom, the highest
    // reaches into the cloud's part by 0.4 of its radius.
    const double lowest = height - radii[0] - 0.5;
    const double highest = bodyHeight + radii[2] * 0.6;
    for (int i = 0; i < 3; ++i) {
        // The dots drift to the left as they rise, at 0.5, 0.44 and 0.38 of the width.
        const double x = width * (0.5 - 0.06 * i);
        const double y = lowest + (highest - lowest) * i / 2.0;
        frame.FillEllipse(x, y, radii[i], radii[i], edge);
        frame.FillEllipse(x, y, radii[i] - 1.5, radii[i] - 1.5, body);
    }
}

// A speech or thought balloon with a tail, holding an icon or a text.
void DrawBalloon(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    // A tail of 0 or less means a fifth of the height, and a given one is limited to half so that
    // room is left for the body. At a height of 100, 0 gives 20 and 80 gives 50.
    const double tail = entry.Number("tail") > 0 ? std::min(entry.Number("tail"), height / 2) : height * 0.2;
    const uint32_t edge = 0xFF404040;
    const uint32_t body = entry.Color("color");
    const double bodyHeight = height - tail;
    if (entry.Text("kind") == "thought") {
        // Dots first, so that the cloud drawn over them hides the top of the highest one.
        DrawThoughtDots(frame, bodyHeight, body, edge);
        frame.FillEllipse(width / 2, bodyHeight / 2, width / 2 - 1, bodyHeight / 2 - 1, edge);
        frame.FillEllipse(width / 2, bodyHeight / 2, width / 2 - 2.5, bodyHeight / 2 - 2.5, body);
    } else {
        // The tail's base lies 4 pixels inside the body, so that the tail and the body overlap
        // instead of merely touching.
        const std::vector<Point> pointer { { width * 0.25, bodyHeight - 4 }, { width * 0.45, bodyHeight - 4 },
            { width * 0.2, height } };
        frame.FillPolygon(pointer, edge);
        frame.Box(0, 0, width, bodyHeight, bodyHeight / 4, 1.5, body, edge);
        // Drawn after the body to open its bottom line into the tail. The inset equals the line's
        // width of 1.5, which leaves the base 2.5 above the body's lower edge, enough to cross
        // that line and erase it between the tail's sides.
        frame.FillPolygon(Inset(pointer, 1.5), body);
    }
    const std::string icon = entry.Text("icon");
    if (!icon.empty()) {
        // The icon is sized and centred by the body without the tail, and it wins over a label.
        // With neither, the balloon stays empty.
        const double side = std::min(width, bodyHeight) * 0.62;
        DrawIcon(frame, icon, (width - side) / 2, (bodyHeight - side) / 2, side, side, 0);
    } else if (!entry.Text("label").empty()) {
        info.text.Centred(
            frame, entry.Text("label"), width / 2, bodyHeight / 2, width * 0.75, bodyHeight * 0.5, 32, 0xFF303030);
    }
}

// The pieces of a balloon that is put together in the game: its tiles, row
// by row, each at its column and row of a box three tiles wide and high, and
// the pointer, which stands in no row.
struct BalloonPiece {
    // The value of the "piece" option that selects this row.
    const char* name;
    // Place in the box of three by three tiles, 0 to 2 in each direction; the pointer has -1, and
    // DrawBalloonPiece recognises it by its negative row.
    int column;
    int row;
};

// Serves both as the list of choices for the option and as the lookup for drawing, so a row added
// here appears in both.
const BalloonPiece kBalloonPieces[] = {
    { "topleft", 0, 0 },
    { "top", 1, 0 },
    { "topright", 2, 0 },
    { "left", 0, 1 },
    { "center", 1, 1 },
    { "right", 2, 1 },
    { "bottomleft", 0, 2 },
    { "bottom", 1, 2 },
    { "bottomright", 2, 2 },
    { "pointer", -1, -1 },
};

// The static string keeps the names alive for the option table, which holds the returned pointer.
const char* BalloonPieceNames()
{
    static const std::string names = ChoicesOf(kBalloonPieces);
    return names.c_str();
}

// One piece of a balloon put together from tiles: a tile of a rounded box
// with a dark line round it, or the pointer, whose upper half lies over the
// bottom line and opens it into a small tail.
void DrawBalloonPiece(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    const uint32_t body = entry.Color("color");
    const uint32_t rim = entry.Color("rim");
    const double line = 1.5;
    const BalloonPiece* piece = RowNamed(kBalloonPieces, entry.Text("piece"));
    // An unknown piece leaves the frame as it was.
    if (!piece)
        return;
    if (piece->row < 0) {
        const double half = height / 2;
        // The upper half covers the balloon's bottom line with the body's colour. The two small
        // squares of rim colour then put the line back at the left and right ends, where the
        // tail's sides begin.
        frame.FillRect(0, 0, width, half, body);
        frame.FillRect(0, half - line, line, line, rim);
        frame.FillRect(width - line, half - line, line, line, rim);
        frame.FillPolygon({ { 0, half }, { width, half }, { width / 2, height } }, rim);
        // The inner triangle has the same upper edge as the dark one, so no line closes the tail
        // at the top; the dark colour remains along the two slanted sides.
        frame.FillPolygon({ { line, half }, { width - line, half }, { width / 2, height - line * 2 } }, body);
        return;
    }
    // Draws the whole box of three by three tiles, shifted so that the wanted tile falls on the
    // frame. For tiles of 20 by 20, "bottomright" puts a box of 60 by 60 at (-40, -40). The corner
    // radius of 0.6 of a tile must stay below one tile, or the curve would run into the edge tiles
    // and they would no longer join when repeated.
    frame.Box(-piece->column * width, -piece->row * height, 3 * width, 3 * height, std::min(width, height) * 0.6, line,
        body, rim);
}

// A round rubber stamp with a text across it: marks of a reached target.
void DrawStamp(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    const double radius = std::min(width, height) / 2 - 1;
    const uint32_t color = entry.Color("color");
    const double rim = std::max(2.0, radius / 10);
    // A broad outer ring and a thin, fainter one inside it: radius 50 gives a rim of 5, rings from
    // 45 to 50 and from 39 to 42, and a gap of 3 between them.
    frame.FillArc(width / 2, height / 2, radius - rim, radius, 0, 2 * kPi, color);
    frame.FillArc(width / 2, height / 2, radius - rim * 2.2, radius - rim * 1.6, 0, 2 * kPi, WithAlpha(color, 0.7));
    // The band crosses both rings, and its corners lie 0.99 of the radius from the centre, so it
    // does not stick out of the stamp.
    frame.FillRect(width / 2 - radius * 0.95, height / 2 - radius * 0.28, radius * 1.9, radius * 0.56, color);
    info.text.Centred(frame, LabelOf(entry), width / 2, height / 2, radius * 1.7, radius * 0.4, 48, 0xFFFFFFFF);
}

} // namespace

std::vector<Style> InterfaceStyles()
{
    // Built apart from the list below because its expansion has to be set on the finished object
    // before it is copied in.
    Style pieces { "framepieces",
        "the nine pieces of a dialog frame, NAME_0 to NAME_8 row by row; the size is a corner's",
        { { "edge", OptionType::Number, "10", "length of the edge pieces and the centre tile" },
            { "line", OptionType::Number, "2", "width of the dark outer line" },
            { "body", OptionType::Color, "#B07A3C", "the frame" },
            { "rim", OptionType::Color, "#5A3A1A", "the outer line" },
            { "color", OptionType::Color, "#F4E6C8", "the centre tile" } },
        DrawPiece };
    pieces.expansion = Expansion::Pieces;
    // Each entry gives a name, a description, its options with their defaults, and the function
    // that draws it. The option names must match those the function reads. Some defaults carry a
    // meaning there: an empty icon means none, and a tail of 0 means a fifth of the height.
    return FromFile(
        {
            { "button",
                "a button, a frame per state: normal, over, pressed, disabled, then the same checked; the label is the "
                "name without BUTTON_ (checked: a box ticks, a tile is filled, a radio shows a dot, others get a "
                "golden rim; a knob has no text)",
                { { "label", OptionType::Text, "", "the text (default: from the name)" },
                    { "color", OptionType::Color, "#3D6FD9", "the body" },
                    { "textcolor", OptionType::Color, "#FFFFFF", "the label" },
                    { "shape", OptionType::Choice, "rounded", "rounded|pill|round|box|tile|radio|knob" },
                    { "icon", OptionType::Choice, "", IconShapes() } },
                DrawButton },
            { "panel", "a framed panel with a rounded body; its title when a label is given",
                { { "label", OptionType::Text, "", "a title at the top" },
                    { "color", OptionType::Color, "#F4E6C8", "the body" },
                    { "edge", OptionType::Color, "#8A5A32", "the rim" },
                    { "textcolor", OptionType::Color, "#5A3A1A", "the title" },
                    { "radius", OptionType::Number, "10", "corner radius" } },
                DrawPanel },
            pieces,
            { "framearrow", "a corner of a dialog frame with an arrow pointing out of it, tip at the outer corner",
                { { "corner", OptionType::Choice, "topleft", "topleft|topright|bottomleft|bottomright" },
                    { "line", OptionType::Number, "2", "width of the dark outer line" },
                    { "body", OptionType::Color, "#B07A3C", "the frame" },
                    { "rim", OptionType::Color, "#5A3A1A", "the outer line and the arrow's edge" },
                    { "color", OptionType::Color, "#E8A33D", "the arrow" } },
                DrawArrowCorner },
            { "stamp", "a round stamp with a text across it (default: the name)",
                { { "label", OptionType::Text, "", "the text" }, { "color", OptionType::Color, "#D94C3D", "the ink" } },
                DrawStamp },
            { "bar", "a rounded bar for progress and meters", { { "color", OptionType::Color, "#3DA35D", "the fill" } },
                DrawBar },
            { "sign", "a board with a text (default: the name)",
                { { "label", OptionType::Text, "", "the text" }, { "color", OptionType::Color, "#C08A4A", "the board" },
                    { "textcolor", OptionType::Color, "#FFF4D8", "the text" } },
                DrawSign },
            { "caption", "only a text (default: the name), centred",
                { { "label", OptionType::Text, "", "the text" }, { "color", OptionType::Color, "#FFFFFF", "the text" },
                    { "outline", OptionType::Color, "#202020", "the outline" } },
                DrawCaption },
            { "balloon", "a speech or thought balloon holding an icon or a text",
                { { "icon", OptionType::Choice, "", IconShapes() }, { "label", OptionType::Text, "", "a text inside" },
                    { "kind", OptionType::Choice, "speech", "speech|thought" },
                    { "tail", OptionType::Number, "0", "the tail's height (default: a fifth of the picture's)" },
                    { "color", OptionType::Color, "#FFFFFF", "the balloon" } },
                DrawBalloon },
            { "balloonpiece", "a tile of a balloon the game puts together, or its pointer",
                { { "piece", OptionType::Choice, "center", BalloonPieceNames() },
                    { "color", OptionType::Color, "#FFFFFF", "the balloon" },
                    { "rim", OptionType::Color, "#404040", "the line round it" } },
                DrawBalloonPiece },
        },
        __FILE__);
}

} // namespace SamplePictures
