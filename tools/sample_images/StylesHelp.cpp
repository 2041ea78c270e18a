// Pages of "How to play": a row of numbered steps, each a little scene
// drawn with the other styles' people, furniture and icons, with a mouse
// pointer where the player clicks and a caption under it.
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace SamplePictures {
namespace {

struct Cell {
    double x, y, w, h;
    double X(double u) const { return x + u * w; }
    double Y(double v) const { return y + v * h; }
    // The floor line the scene stands on.
    double Floor() const { return y + h - 2; }
};

// Draws the pieces of one scene on the page.
class Scene {
public:
    Scene(Canvas& page, const Cell& cell, TextPainter& text)
        : m_Page(page)
        , m_Cell(cell)
        , m_Text(text)
    {
    }

    const Cell& At() const { return m_Cell; }

    // A picture of another style, as a list line with these options would
    // draw it, laid on the page with its top left corner at (u, v) of the
    // cell and the given share of the cell's size.
    void Part(const char* style, double u, double v, double width, double height,
        const std::map<std::string, std::string>& options, int frame = 0)
    {
        PictureEntry part;
        part.style = FindStyle(style);
        part.name = "HELP_PART";
        part.width = std::max(1, static_cast<int>(std::lround(width * m_Cell.w)));
        part.height = std::max(1, static_cast<int>(std::lround(height * m_Cell.h)));
        part.columns = frame + 1;
        part.frames = frame + 1;
        for (const auto& option : options)
            part.line.options[option.first] = option.second;
        Canvas drawn(part.width, part.height);
        part.style->draw(drawn, FrameInfo { part, frame, m_Text });
        m_Page.Draw(drawn, static_cast<int>(std::lround(m_Cell.X(u))), static_cast<int>(std::lround(m_Cell.Y(v))));
    }

    // Stands on the floor: the picture's bottom edge on the floor line.
    void Standing(const char* style, double u, double width, double height,
        const std::map<std::string, std::string>& options, int frame = 0)
    {
        Part(style, u, (m_Cell.Floor() - m_Cell.y) / m_Cell.h - height, width, height, options, frame);
    }

    void Person(double u, double v, double width, double height, const std::map<std::string, std::string>& options)
    {
        Part("person", u, v, width, height, options);
    }

    // A table with a seated guest behind it, whose picture ends at the hips
    // under the table top.
    void GuestAtTable(double u, double width, const std::map<std::string, std::string>& guest)
    {
        const double tableHeight = 0.26;
        const double top = (m_Cell.Floor() - m_Cell.y) / m_Cell.h - tableHeight;
        Part("furniture", u + width * 0.3, top - 0.12, width * 0.4, 0.22, { { "shape", "chair" } });
        Person(u + width * 0.25, top - 0.3, width * 0.5, 0.36, guest);
        Standing("furniture", u, width, tableHeight, { { "shape", "table" } });
    }

    void Icon(const std::string& shape, double u, double v, double side, const std::string& color = "")
    {
        std::map<std::string, std::string> options { { "shape", shape } };
        if (!color.empty())
            options["color"] = color;
        const double pixels = side * m_Cell.w;
        Part("icon", u, v, side, pixels / m_Cell.h, options);
    }

    // The heroine's tray with a dish on it.
    void Tray(double u, double v, double width, const std::string& dish)
    {
        const double w = width * m_Cell.w;
        Icon(dish, u + width * 0.3, v - width * 0.4 * m_Cell.w / m_Cell.h, width * 0.4);
        m_Page.Box(m_Cell.X(u), m_Cell.Y(v), w, std::max(4.0, w * 0.14), 3, 1.5, 0xFFC89A5B, 0xFF8A5A3B);
    }

    // The mouse pointer with its tip at (u, v).
    void Pointer(double u, double v) { Icon("pointer", u - 0.01, v - 0.01, 0.2); }

    // A dashed arrow from (u0, v0) to (u1, v1) bending through (cu, cv).
    void Arrow(double u0, double v0, double u1, double v1, double cu, double cv)
    {
        const uint32_t ink = 0xFFD94C3D;
        const double width = std::max(2.0, m_Cell.w * 0.025);
        const auto at = [&](double t) {
            const double a = (1 - t) * (1 - t);
            const double b = 2 * (1 - t) * t;
            const double c = t * t;
            return Point { m_Cell.X(a * u0 + b * cu + c * u1), m_Cell.Y(a * v0 + b * cv + c * v1) };
        };
        const int steps = 16;
        for (int i = 0; i < steps - 1; i += 2) {
            const Point a = at(static_cast<double>(i) / steps);
            const Point b = at((i + 1.0) / steps);
            m_Page.Line(a.x, a.y, b.x, b.y, width, ink);
        }
        const Point tip = at(1);
        const Point back = at(0.9);
        const double length = std::max(1e-6, std::hypot(tip.x - back.x, tip.y - back.y));
        const double dx = (tip.x - back.x) / length;
        const double dy = (tip.y - back.y) / length;
        const double size = width * 3.5;
        m_Page.FillPolygon({ tip, { tip.x - dx * size - dy * size * 0.6, tip.y - dy * size + dx * size * 0.6 },
                               { tip.x - dx * size + dy * size * 0.6, tip.y - dy * size - dx * size * 0.6 } },
            ink);
    }

private:
    Canvas& m_Page;
    Cell m_Cell;
    TextPainter& m_Text;
};

// The options of a person's picture.
using Looks = std::map<std::string, std::string>;

const Looks kStudent { { "scheme", "blue" }, { "figure", "male" } };
const Looks kFriend { { "scheme", "teal" }, { "figure", "female" } };

Looks With(Looks looks, std::initializer_list<std::pair<const std::string, std::string>> more)
{
    for (const auto& option : more)
        looks[option.first] = option.second;
    return looks;
}

// A group comes in and walks to a free table by itself.
void Seat(Scene& s)
{
    s.Standing("person", 0.0, 0.3, 0.5, With(kStudent, { { "pose", "IDLE" } }));
    s.Standing("person", 0.2, 0.3, 0.5, With(kFriend, { { "pose", "IDLE" } }));
    s.Part("furniture", 0.6, 0.58, 0.26, 0.3, { { "shape", "chair" } });
    s.Standing("furniture", 0.5, 0.48, 0.26, { { "shape", "table" } });
    s.Arrow(0.26, 0.36, 0.72, 0.7, 0.5, -0.02);
}

// Once the seated group has chosen, its order shows in a balloon.
void Order(Scene& s)
{
    s.GuestAtTable(0.16, 0.64, With(kStudent, { { "pose", "ORDER" } }));
    s.Part("balloon", 0.5, 0.08, 0.44, 0.26, { { "icon", "cup" } });
}

// The ordered product is clicked at its machine and lands on the tray.
void Cook(Scene& s)
{
    s.Standing("furniture", 0.02, 0.48, 0.56, { { "shape", "coffeemachine" } }, 1);
    const double button = 0.26;
    s.Part("icon", 0.56, 0.3, button, button * s.At().w / s.At().h,
        { { "shape", "cup" }, { "color", "#6B4226" }, { "background", "round" }, { "tile", "#E8C890" } });
    s.Arrow(0.7, 0.5, 0.78, 0.8, 0.9, 0.62);
    s.Tray(0.56, 0.92, 0.42, "cup");
    s.Pointer(0.7, 0.42);
}

// Norla brings the tray to the table that ordered.
void Serve(Scene& s)
{
    s.Standing("person", 0.0, 0.36, 0.58, { { "scheme", "norla" }, { "dir", "RIGHT" }, { "carry", "tray" } });
    s.GuestAtTable(0.46, 0.54, With(kFriend, { { "pose", "SIT" } }));
    s.Arrow(0.3, 0.3, 0.7, 0.42, 0.5, 0.14);
    s.Pointer(0.76, 0.78);
}

// Guests who are done pay at the register.
void Pay(Scene& s)
{
    s.Standing("furniture", 0.44, 0.52, 0.46, { { "shape", "register" } });
    s.Icon("coins", 0.56, 0.1, 0.3);
    s.Icon("sparkle", 0.82, 0.06, 0.14);
    s.Standing("person", 0.06, 0.32, 0.52, With(kStudent, { { "pose", "IDLE" }, { "dir", "UP" } }));
    s.Pointer(0.66, 0.66);
}

// A table left with plates is cleared for the next group.
void Clean(Scene& s)
{
    s.Standing("person", 0.0, 0.36, 0.58, { { "scheme", "norla" }, { "pose", "CLEAN" }, { "dir", "RIGHT" } });
    s.Standing("furniture", 0.42, 0.54, 0.26, { { "shape", "table" } });
    s.Icon("plate", 0.5, 0.68, 0.18, "#F8F8F8");
    s.Icon("plate", 0.72, 0.7, 0.16, "#F8F8F8");
    s.Icon("sparkle", 0.6, 0.46, 0.14);
    s.Pointer(0.82, 0.84);
}

// Quick service keeps guests happy and they tip more; angry ones leave.
void Moods(Scene& s)
{
    s.Icon("happy", 0.02, 0.12, 0.26);
    s.Arrow(0.3, 0.2, 0.44, 0.2, 0.37, 0.2);
    s.Icon("coins", 0.46, 0.08, 0.3, "#F2C230");
    s.Icon("heart", 0.78, 0.1, 0.18);
    s.Icon("angry", 0.02, 0.58, 0.26);
    s.Arrow(0.3, 0.66, 0.44, 0.66, 0.37, 0.66);
    s.Part("person", 0.5, 0.46, 0.26, 0.44,
        With(kStudent, { { "pose", "WALK" }, { "dir", "LEFT" }, { "mood", "angry" } }));
    s.Icon("thunder", 0.78, 0.5, 0.18);
}

struct Step {
    const char* name;
    void (*draw)(Scene&);
};

const Step kSteps[] = {
    { "seat", Seat },
    { "order", Order },
    { "cook", Cook },
    { "serve", Serve },
    { "pay", Pay },
    { "clean", Clean },
    { "moods", Moods },
};

const char* StepNames()
{
    static const std::string names = ChoicesOf(kSteps);
    return names.c_str();
}

// The caption on one line when it fits, else on two split near the middle,
// both lines in the same size.
void Caption(Canvas& page, TextPainter& text, const std::string& caption, double centreX, double top, double width,
    uint32_t color)
{
    const int largest = 13;
    const double line = largest * 1.25;
    const size_t middle = caption.size() / 2;
    const auto distance = [&](size_t at) { return at > middle ? at - middle : middle - at; };
    size_t split = std::string::npos;
    for (size_t at = caption.find(' '); at != std::string::npos; at = caption.find(' ', at + 1)) {
        if (split == std::string::npos || distance(at) < distance(split))
            split = at;
    }
    if (text.Width(caption, largest) <= width || split == std::string::npos) {
        text.Centred(page, caption, centreX, top + line, width, largest * 0.8, largest, color);
        return;
    }
    const std::string lines[] = { caption.substr(0, split), caption.substr(split + 1) };
    int size = largest;
    while (size > 6 && std::max(text.Width(lines[0], size), text.Width(lines[1], size)) > width)
        --size;
    text.Centred(page, lines[0], centreX, top + line * 0.5, width, size * 0.8, size, color);
    text.Centred(page, lines[1], centreX, top + line * 1.5, width, size * 0.8, size, color);
}

void DrawHowTo(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const double width = frame.Width();
    const double height = frame.Height();
    const uint32_t edge = entry.Color("edge");
    const uint32_t ink = entry.Color("textcolor");
    frame.Box(0, 0, width, height, 12, 3, entry.Color("color"), edge);
    info.text.Centred(frame, entry.Text("label"), width / 2, 22, width - 40, 22, 24, ink);

    const std::vector<std::string> steps = entry.List("steps");
    const std::vector<std::string> captions = ArtLists::SplitList(entry.Text("captions"), '|');
    const double margin = 10;
    const double cellWidth = (width - 2 * margin) / std::max<size_t>(1, steps.size());
    const double top = 42;
    const double captionHeight = 36;
    for (size_t i = 0; i < steps.size(); ++i) {
        const double left = margin + i * cellWidth;
        frame.FillRoundRect(left + 3, top, cellWidth - 6, height - top - 8, 8, WithAlpha(edge, 0.08));
        Canvas scene(static_cast<int>(cellWidth - 10), static_cast<int>(height - top - captionHeight - 14));
        Scene drawing(
            scene, { 0, 0, static_cast<double>(scene.Width()), static_cast<double>(scene.Height()) }, info.text);
        for (const Step& step : kSteps) {
            if (steps[i] == step.name)
                step.draw(drawing);
        }
        frame.Draw(scene, static_cast<int>(left + 5), static_cast<int>(top + 4));
        frame.FillEllipse(left + 14, top + 12, 9, 9, edge);
        info.text.Centred(frame, std::to_string(i + 1), left + 14, top + 12, 12, 10, 13, 0xFFFFFFFF);
        if (i < captions.size())
            Caption(
                frame, info.text, captions[i], left + cellWidth / 2, height - captionHeight - 8, cellWidth - 10, ink);
    }
}

} // namespace

std::vector<Style> HelpStyles()
{
    Style howTo { "howto",
        "a page of \"How to play\": a title over numbered steps, each a little scene with a pointer where the player "
        "clicks and its caption",
        { { "label", OptionType::Text, "", "the title" }, { "steps", OptionType::Choices, "", StepNames() },
            { "captions", OptionType::Text, "", "a caption per step, separated by |" },
            { "color", OptionType::Color, "#FFFDF6", "the page" }, { "edge", OptionType::Color, "#8A5A32", "the rim" },
            { "textcolor", OptionType::Color, "#5A3A1A", "the title and the captions" } },
        DrawHowTo };
    howTo.borrows = true;
    return FromFile({ howTo }, __FILE__);
}

} // namespace SamplePictures
