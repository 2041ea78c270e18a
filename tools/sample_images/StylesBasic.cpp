// Plain styles: numbered frame strips (the default look of a placeholder,
// for developers' pictures), counters, solid fills, a slider's track, a
// photo-like gradient and a palette picture.
#include "tools/sample_images/Styles.h"

#include <algorithm>

namespace SamplePictures {
namespace {

const uint32_t kFrameColors[]
    = { 0xFFD94C3D, 0xFF3DA35D, 0xFF3D6FD9, 0xFFE0B02E, 0xFF9A4FD1, 0xFF2EC4C4, 0xFFE07A2E, 0xFF7A7A7A };

// Its colour, a dark rim and its number: a wrong frame shows at once.
void DrawFrames(Canvas& frame, const FrameInfo& info)
{
    const int width = frame.Width();
    const int height = frame.Height();
    const std::vector<std::string> colors = info.entry.List("colors");
    uint32_t color = kFrameColors[info.index % 8];
    if (!colors.empty())
        ArtLists::ParseColor(colors[static_cast<size_t>(info.index) % colors.size()], color);
    const int digitCell = std::max(1, std::min(width, height) / 8);
    frame.FillRect(0, 0, width, height, 0xFF202020);
    frame.FillRect(2, 2, width - 4, height - 4, color);
    frame.Number(digitCell * 2, digitCell * 2, info.index, digitCell, 0xFFFFFFFF);
    const std::string label = info.entry.Text("label");
    if (!label.empty()) {
        info.text.Centred(
            frame, label, width / 2.0, height * 0.6, width - 8.0, height * 0.5, 24, 0xFFFFFFFF, 0xFF202020);
    }
}

// A counter: each frame shows its own number (plus "from") on a round
// badge, so a sprite shows a count by its frame.
void DrawCounter(Canvas& frame, const FrameInfo& info)
{
    const double width = frame.Width();
    const double height = frame.Height();
    const double radius = std::min(width, height) / 2 - 0.5;
    const uint32_t color = info.entry.Color("color");
    frame.FillEllipse(width / 2, height / 2, radius, radius, Shade(color, -0.5));
    frame.FillEllipse(
        width / 2, height / 2, radius - std::max(1.0, radius / 8), radius - std::max(1.0, radius / 8), color);
    const int number = info.index + static_cast<int>(info.entry.Number("from"));
    info.text.Centred(frame, std::to_string(number), width / 2, height / 2, radius * 1.5, radius * 1.1, 48,
        info.entry.Color("textcolor"));
}

void DrawSolid(Canvas& frame, const FrameInfo& info)
{
    frame.FillRect(0, 0, frame.Width(), frame.Height(), info.entry.Color("color"));
}

// A slider's track: a light groove along the middle of a dark bar.
void DrawTrack(Canvas& frame, const FrameInfo& info)
{
    const int width = frame.Width();
    const int height = frame.Height();
    frame.FillRect(0, 0, width, height, info.entry.Color("color"));
    const int groove = std::max(2, height / 5);
    frame.FillRect(2, (height - groove) / 2, width - 4, groove, info.entry.Color("groove"));
}

// Red across, green down: every pixel differs, as in a photo.
void DrawPhoto(Canvas& frame, const FrameInfo&)
{
    const int width = frame.Width();
    const int height = frame.Height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t red = static_cast<uint32_t>(width > 1 ? x * 255 / (width - 1) : 0);
            const uint32_t green = static_cast<uint32_t>(height > 1 ? y * 255 / (height - 1) : 0);
            frame.Set(x, y, 0xFF000000u | red << 16 | green << 8 | 160u);
        }
    }
}

// Squares of four colours; the writer makes the first colour's palette
// entry transparent in a transparency chunk.
void DrawPalette(Canvas& frame, const FrameInfo&)
{
    const uint32_t colors[] = { 0xFFD94C3D, 0xFF3DA35D, 0xFF3D6FD9, 0xFFFFFFFF };
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x)
            frame.Set(x, y, colors[(x / 8 + y / 8) % 4]);
    }
}

// A soft dark ellipse to put under people and things.
void DrawShadow(Canvas& frame, const FrameInfo& info)
{
    const double width = frame.Width();
    const double height = frame.Height();
    const uint32_t color = info.entry.Color("color");
    for (int ring = 0; ring < 4; ++ring) {
        const double share = 1.0 - ring * 0.15;
        frame.FillEllipse(width / 2, height / 2, width / 2 * share, height / 2 * share, WithAlpha(color, 0.25));
    }
}

} // namespace

std::vector<Style> BasicStyles()
{
    Style photo { "photo", "a photo-like gradient, written as JPEG", {}, DrawPhoto };
    photo.encoding = Encoding::Jpeg;
    Style palette { "palette", "squares of four colours as a palette PNG (first colour transparent)", {}, DrawPalette };
    palette.encoding = Encoding::Palette;
    return FromFile(
        {
            { "frames", "coloured frames with a dark rim and their number (the default look)",
                { { "colors", OptionType::List, "", "frame colours in turn, such as red,#3DA35D" },
                    { "label", OptionType::Text, "", "a text across every frame" } },
                DrawFrames },
            { "counter", "a number on a round badge: frame n shows n + from (a count shown by its frame)",
                { { "from", OptionType::Number, "0", "the first frame's number" },
                    { "color", OptionType::Color, "#F4E6C8", "the badge" },
                    { "textcolor", OptionType::Color, "#3A2A1A", "the number" } },
                DrawCounter },
            { "solid", "one colour", { { "color", OptionType::Color, "#202020", "the fill" } }, DrawSolid },
            { "track", "a slider's track: a light groove along a dark bar",
                { { "color", OptionType::Color, "#202020", "the bar" },
                    { "groove", OptionType::Color, "#B0B0B0", "the groove" } },
                DrawTrack },
            { "shadow", "a soft dark ellipse to put under people and things",
                { { "color", OptionType::Color, "#A0000000", "" } }, DrawShadow },
            photo,
            palette,
        },
        __FILE__);
}

} // namespace SamplePictures
