// Grey masks: solid shapes (hit masks, cut-outs), an angular ramp that
// lets a threshold fill a ring round its dial, and the coded compartments
// of a box with the coloured box they pick from. The grey value is written
// from the drawn alpha: 0 outside the shape, 255 inside.
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>

namespace SamplePictures {
namespace {

void DrawMask(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double inset = entry.Number("inset");
    const double width = frame.Width() - 2 * inset;
    const double height = frame.Height() - 2 * inset;
    const std::string shape = entry.Text("shape");
    const uint32_t white = 0xFFFFFFFF;
    if (shape == "disc") {
        const double radius = std::min(width, height) / 2;
        frame.FillEllipse(frame.Width() / 2.0, frame.Height() / 2.0, radius, radius, white);
    } else if (shape == "ellipse") {
        frame.FillEllipse(frame.Width() / 2.0, frame.Height() / 2.0, width / 2, height / 2, white);
    } else if (shape == "rect") {
        frame.FillRect(inset, inset, width, height, white);
    } else if (shape == "rounded") {
        frame.FillRoundRect(inset, inset, width, height, std::min(width, height) / 5, white);
    } else {
        // Any icon's outline, filled white.
        Canvas icon(frame.Width(), frame.Height());
        DrawIcon(icon, shape, inset, inset, width, height, 0);
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x)
                frame.Set(x, y, (icon.At(x, y) & 0xFF000000u) | 0xFFFFFFu);
        }
    }
}

// The value grows clockwise from the start angle round the ring (0 to 254);
// 255, which never shows, lies outside it.
void DrawRamp(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double centreX = frame.Width() / 2.0;
    const double centreY = frame.Height() / 2.0;
    const double half = std::min(centreX, centreY);
    const double inner = half * entry.Number("inner");
    const double outer = half * entry.Number("outer");
    const double start = entry.Number("start") * kPi / 180;
    const bool clockwise = entry.Text("turn") == "clockwise";
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const double dx = x + 0.5 - centreX;
            const double dy = y + 0.5 - centreY;
            const double distance = std::hypot(dx, dy);
            uint32_t value = 255;
            if (distance >= inner && distance <= outer) {
                double angle = std::atan2(dx, -dy) - start;
                if (!clockwise)
                    angle = -angle;
                angle = std::fmod(angle + 4 * kPi, 2 * kPi);
                value = static_cast<uint32_t>(std::min(254.0, std::floor(angle / (2 * kPi) * 255)));
            }
            frame.Set(x, y, value << 24 | 0xFFFFFFu);
        }
    }
}

// The coloured ring a ramp of the same size and radii reveals, lit from
// above.
void DrawRing(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double centreX = frame.Width() / 2.0;
    const double centreY = frame.Height() / 2.0;
    const double half = std::min(centreX, centreY);
    const double inner = half * entry.Number("inner");
    const double outer = half * entry.Number("outer");
    const uint32_t color = entry.Color("color");
    frame.FillArc(centreX, centreY, inner, outer, 0, 2 * kPi, Shade(color, -0.3));
    const double rim = std::max(1.0, (outer - inner) / 6);
    frame.FillArc(centreX, centreY, inner + rim, outer - rim, 0, 2 * kPi, color);
    frame.FillArc(centreX, centreY, inner + rim, outer - rim, kPi * 1.6, 2 * kPi, Shade(color, 0.25));
    frame.FillArc(centreX, centreY, inner + rim, outer - rim, 0, kPi * 0.4, Shade(color, 0.25));
}

// A box of compartments in rows, numbered row by row from the top left; the
// walls between them take "wall" pixels.
struct Compartment {
    double x, y, width, height;
};

Compartment CompartmentAt(const Canvas& frame, const PictureEntry& entry, int index)
{
    const int columns = static_cast<int>(entry.Number("columns"));
    const int rows = static_cast<int>(entry.Number("rows"));
    const double wall = entry.Number("wall");
    const double width = (frame.Width() - wall * (columns + 1)) / columns;
    const double height = (frame.Height() - wall * (rows + 1)) / rows;
    const int column = index % columns;
    const int row = index / columns;
    return { wall + column * (width + wall), wall + row * (height + wall), width, height };
}

int CompartmentCount(const PictureEntry& entry)
{
    return static_cast<int>(entry.Number("columns") * entry.Number("rows"));
}

// Compartment h carries 12.75 x (19 - h) rounded up: read back as
// 19 - value / 12.75 it is h, and it lies within the ten levels below the
// threshold (1.02 - (h + 1) / 20) x 255 that lights compartment h alone.
// Walls and the rim carry 255, no compartment.
void DrawCompartmentCodes(Canvas& frame, const FrameInfo& info)
{
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x)
            frame.Set(x, y, 0xFFFFFFFFu);
    }
    for (int h = 0; h < CompartmentCount(info.entry); ++h) {
        const uint32_t value = static_cast<uint32_t>(std::ceil(12.75 * (19 - h)));
        const Compartment c = CompartmentAt(frame, info.entry, h);
        for (int y = static_cast<int>(c.y); y < static_cast<int>(c.y + c.height); ++y) {
            for (int x = static_cast<int>(c.x); x < static_cast<int>(c.x + c.width); ++x)
                frame.Set(x, y, value << 24 | 0xFFFFFFu);
        }
    }
}

// The box itself: a wooden frame with dark compartments, or lit ones.
void DrawCompartments(Canvas& frame, const FrameInfo& info)
{
    const uint32_t color = info.entry.Color("color");
    const bool lit = info.entry.Flag("lit");
    if (!lit)
        frame.FillRect(0, 0, frame.Width(), frame.Height(), Shade(color, -0.2));
    for (int h = 0; h < CompartmentCount(info.entry); ++h) {
        const Compartment c = CompartmentAt(frame, info.entry, h);
        frame.FillRect(c.x, c.y, c.width, c.height, lit ? color : Shade(color, -0.6));
    }
}

} // namespace

std::vector<Style> MaskStyles()
{
    static const std::string shapes = std::string("disc|ellipse|rect|rounded|") + IconShapes();
    Style mask { "mask", "a grey mask of a solid shape; declared as a hit mask unless as= says otherwise",
        { { "shape", OptionType::Choice, "disc", shapes.c_str() },
            { "inset", OptionType::Number, "0", "pixels left empty round the shape" } },
        DrawMask };
    mask.declared = Declared::BitMask;
    mask.encoding = Encoding::Grey;
    Style ramp { "ramp",
        "an angular grey ramp over a ring (a clock ring that fills round its dial); declared as a grey mask",
        { { "inner", OptionType::Number, "0.55", "inner radius, a share of half the size" },
            { "outer", OptionType::Number, "1", "outer radius, a share of half the size" },
            { "start", OptionType::Number, "0", "degrees clockwise from twelve o'clock where the ramp starts" },
            { "turn", OptionType::Choice, "clockwise", "clockwise|anticlockwise" } },
        DrawRamp };
    ramp.declared = Declared::AlphaMask;
    ramp.encoding = Encoding::Grey;
    const Style ring { "ring", "a coloured ring of the same radii as a ramp, for it to reveal",
        { { "color", OptionType::Color, "#3DA35D", "" },
            { "inner", OptionType::Number, "0.55", "inner radius, a share of half the size" },
            { "outer", OptionType::Number, "1", "outer radius, a share of half the size" } },
        DrawRing };
    const std::vector<OptionRule> layout = { { "columns", OptionType::Number, "6", "compartments in a row" },
        { "rows", OptionType::Number, "3", "rows of compartments" },
        { "wall", OptionType::Number, "4", "pixels between compartments and round them" } };
    Style codes { "compartmentcodes",
        "the compartments of a box, compartment h grey 12.75 x (19 - h) rounded up, 255 between; declared as a grey "
        "mask",
        layout, DrawCompartmentCodes };
    codes.declared = Declared::AlphaMask;
    codes.encoding = Encoding::Grey;
    Style box { "compartments", "a box of the same compartments, plain or lit", layout, DrawCompartments };
    box.options.push_back({ "color", OptionType::Color, "#8A5A2B", "" });
    box.options.push_back({ "lit", OptionType::Flag, "no", "lit compartments only, for a highlight" });
    return FromFile({ mask, ramp, ring, codes, box }, __FILE__);
}

} // namespace SamplePictures
