// Writes the placeholder pictures of the sample data into one folder:
// coloured frames labelled with their number, so a wrong frame shows at once
// on screen.
//   make_sample_images <folder>
#include "tools/sample_images/PictureWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using SampleImages::PngPicture;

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

const uint32_t kFrameColors[]
    = { 0xFFD94C3D, 0xFF3DA35D, 0xFF3D6FD9, 0xFFE0B02E, 0xFF9A4FD1, 0xFF2EC4C4, 0xFFE07A2E, 0xFF7A7A7A };

struct Canvas {
    int width;
    int height;
    std::vector<uint32_t> pixels;

    Canvas(int w, int h, uint32_t fill)
        : width(w)
        , height(h)
        , pixels(static_cast<size_t>(w) * h, fill)
    {
    }

    void Fill(int x, int y, int w, int h, uint32_t color)
    {
        for (int row = y; row < y + h && row < height; ++row) {
            for (int column = x; column < x + w && column < width; ++column) {
                if (row >= 0 && column >= 0)
                    pixels[static_cast<size_t>(row) * width + column] = color;
            }
        }
    }

    // The number in block digits of the given cell size, from (x, y).
    void Number(int x, int y, int number, int cell, uint32_t color)
    {
        const std::string digits = std::to_string(number);
        for (size_t i = 0; i < digits.size(); ++i) {
            const uint8_t* glyph = kDigits[digits[i] - '0'];
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 3; ++column) {
                    if (glyph[row] & (4 >> column))
                        Fill(x + (static_cast<int>(i) * 4 + column) * cell, y + row * cell, cell, cell, color);
                }
            }
        }
    }

    // A frame per cell of a grid: its colour, a dark rim and its number.
    void Frames(int columns, int rows, int count)
    {
        const int cellWidth = width / columns;
        const int cellHeight = height / rows;
        const int digitCell = std::max(1, std::min(cellWidth, cellHeight) / 8);
        for (int index = 0; index < count; ++index) {
            const int x = (index % columns) * cellWidth;
            const int y = (index / columns) * cellHeight;
            Fill(x, y, cellWidth, cellHeight, 0xFF202020);
            Fill(x + 2, y + 2, cellWidth - 4, cellHeight - 4, kFrameColors[index % 8]);
            Number(x + digitCell * 2, y + digitCell * 2, index, digitCell, 0xFFFFFFFF);
        }
    }
};

bool Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder + "/" + name;
    if (bytes.empty() || !SampleImages::WriteFileBytes(path, bytes)) {
        std::fprintf(stderr, "make_sample_images: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteRgba(const std::string& folder, const std::string& name, const Canvas& canvas)
{
    return Write(folder, name,
        SampleImages::EncodePng(SampleImages::MakeRgbaPicture(canvas.width, canvas.height, canvas.pixels)));
}

// A disc: opaque inside, transparent outside, as a grey picture.
PngPicture Disc(int size)
{
    PngPicture picture;
    picture.width = size;
    picture.height = size;
    picture.colorType = SampleImages::PNG_GREY;
    const double centre = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x - centre, y - centre);
            picture.rows.push_back(distance <= size / 2.0 - 1 ? 255 : 0);
        }
    }
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_images <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    ::mkdir(folder.c_str(), 0755);
    bool ok = true;

    // A button of four states in one row.
    Canvas button(4 * 96, 40, 0);
    button.Frames(4, 1, 4);
    ok = WriteRgba(folder, "button_strip.png", button) && ok;

    // Six frames in two rows of three.
    Canvas grid(3 * 48, 2 * 48, 0);
    grid.Frames(3, 2, 6);
    ok = WriteRgba(folder, "grid_3x2.png", grid) && ok;

    // Too wide for one texture: four frames get a texture each.
    Canvas wide(2000, 100, 0);
    wide.Frames(4, 1, 4);
    ok = WriteRgba(folder, "wide_strip.png", wide) && ok;

    // A picture and the mask that cuts it to a disc.
    Canvas badge(64, 64, 0);
    badge.Frames(1, 1, 1);
    ok = WriteRgba(folder, "badge.png", badge) && ok;
    ok = Write(folder, "badge_mask.png", SampleImages::EncodePng(Disc(64))) && ok;

    // A photo-like gradient as JPEG.
    std::vector<uint8_t> photo;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            photo.push_back(static_cast<uint8_t>(x * 255 / 159));
            photo.push_back(static_cast<uint8_t>(y * 255 / 119));
            photo.push_back(160);
        }
    }
    ok = Write(folder, "photo.jpg", SampleImages::EncodeJpeg(160, 120, 3, photo, 85)) && ok;

    // A palette picture whose transparency chunk the engine ignores.
    PngPicture palette;
    palette.width = 32;
    palette.height = 32;
    palette.colorType = SampleImages::PNG_PALETTE;
    palette.palette = { 0xD9, 0x4C, 0x3D, 0x3D, 0xA3, 0x5D, 0x3D, 0x6F, 0xD9, 0xFF, 0xFF, 0xFF };
    palette.paletteAlpha = { 0 };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            palette.rows.push_back(static_cast<uint8_t>((x / 8 + y / 8) % 4));
    }
    ok = Write(folder, "tiles_palette.png", SampleImages::EncodePng(palette)) && ok;

    // The hit mask of a round button.
    ok = Write(folder, "round_mask.png", SampleImages::EncodePng(Disc(40))) && ok;

    // Widgets: a button of three states and one of a single look, a check
    // box of eight frames (unchecked, then checked), a slider's track, its
    // knob and its step buttons of four states each.
    Canvas threeStates(3 * 96, 40, 0);
    threeStates.Frames(3, 1, 3);
    ok = WriteRgba(folder, "button_3states.png", threeStates) && ok;
    Canvas plain(96, 40, 0);
    plain.Frames(1, 1, 1);
    ok = WriteRgba(folder, "button_plain.png", plain) && ok;
    Canvas checkBox(8 * 24, 24, 0);
    checkBox.Frames(8, 1, 8);
    ok = WriteRgba(folder, "checkbox_strip.png", checkBox) && ok;
    Canvas track(200, 20, 0xFF202020);
    track.Fill(2, 8, 196, 4, 0xFFB0B0B0);
    ok = WriteRgba(folder, "slider_track.png", track) && ok;
    Canvas knob(4 * 20, 20, 0);
    knob.Frames(4, 1, 4);
    ok = WriteRgba(folder, "slider_knob.png", knob) && ok;
    Canvas step(4 * 16, 20, 0);
    step.Frames(4, 1, 4);
    ok = WriteRgba(folder, "slider_step.png", step) && ok;
    // The caret of a text field: a thin dark bar.
    Canvas caret(2, 18, 0xFF202020);
    ok = WriteRgba(folder, "text_caret.png", caret) && ok;
    // The nine pieces of a dialog frame, row by row: 16 x 16 corners, edges
    // 10 long and 16 thick with a dark outer line, and a 10 x 10 centre tile.
    const uint32_t frameOuter = 0xFF5A3A1Au;
    const uint32_t frameBody = 0xFFB07A3Cu;
    const uint32_t frameCentre = 0xFFF4E6C8u;
    for (int piece = 0; piece < 9; ++piece) {
        const int column = piece % 3;
        const int row = piece / 3;
        const int width = column == 1 ? 10 : 16;
        const int height = row == 1 ? 10 : 16;
        Canvas frame(width, height, piece == 4 ? frameCentre : frameBody);
        if (column == 0)
            frame.Fill(0, 0, 2, height, frameOuter);
        if (column == 2)
            frame.Fill(width - 2, 0, 2, height, frameOuter);
        if (row == 0)
            frame.Fill(0, 0, width, 2, frameOuter);
        if (row == 2)
            frame.Fill(0, height - 2, width, 2, frameOuter);
        ok = WriteRgba(folder, "dialog_frame_" + std::to_string(piece) + ".png", frame) && ok;
    }
    return ok ? 0 : 1;
}
