// Rasterises the sample data's bitmap font from a TrueType face: a fill
// layer and an outline layer, both grey mask pictures that the engine
// tints, plus the font description that names them.
//   make_sample_fonts <folder> <truetype file>
#include "tools/sample_images/PictureWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using SampleImages::PngPicture;

constexpr int kPixelSize = 18;
// Room around every glyph cell, wide enough for the outline.
constexpr int kPadding = 2;
constexpr int kPageWidth = 256;

struct Glyph {
    uint32_t codePoint = 0;
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    int advance = 0;
    int column = 0;
    int row = 0;
    int sourceX = 0;
    int sourceY = 0;
    std::vector<uint8_t> coverage;
};

std::vector<uint32_t> CharacterSet()
{
    std::vector<uint32_t> set;
    for (uint32_t c = 0x21; c <= 0x7E; ++c)
        set.push_back(c);
    // Accents for names, the typographic apostrophe, the ellipsis that
    // truncated labels end with, and the degree sign the engine prefers.
    for (uint32_t c : { 0xE9u, 0xE8u, 0xFCu, 0xF6u, 0xE4u, 0x2019u, 0x2026u, 0xBAu })
        set.push_back(c);
    return set;
}

bool Render(FT_Face face, uint32_t codePoint, int ascender, Glyph& glyph)
{
    if (FT_Get_Char_Index(face, codePoint) == 0)
        return false;
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    glyph.codePoint = codePoint;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = ascender - slot->bitmap_top;
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    return true;
}

// Places the glyphs in rows of padded cells; the description gives each
// glyph's unpadded position and its cell index, from which every layer finds
// the glyph with its own padding.
int Arrange(std::vector<Glyph>& glyphs)
{
    int x = 0;
    int y = 0;
    int column = 0;
    int row = 0;
    int rowHeight = 0;
    int unpaddedY = 0;
    for (Glyph& glyph : glyphs) {
        if (x + glyph.width + 2 * kPadding > kPageWidth) {
            y += rowHeight;
            unpaddedY += rowHeight - 2 * kPadding;
            x = 0;
            column = 0;
            ++row;
            rowHeight = 0;
        }
        glyph.column = column;
        glyph.row = row;
        glyph.sourceX = x - column * 2 * kPadding;
        glyph.sourceY = unpaddedY;
        x += glyph.width + 2 * kPadding;
        ++column;
        rowHeight = std::max(rowHeight, glyph.height + 2 * kPadding);
    }
    return y + rowHeight;
}

PngPicture MakePage(const std::vector<Glyph>& glyphs, int height, int outline)
{
    PngPicture page;
    page.width = kPageWidth;
    page.height = height;
    page.colorType = SampleImages::PNG_GREY;
    page.rows.assign(static_cast<size_t>(page.width) * page.height, 0);
    for (const Glyph& glyph : glyphs) {
        const int left = glyph.sourceX + glyph.column * 2 * kPadding + kPadding;
        const int top = glyph.sourceY + glyph.row * 2 * kPadding + kPadding;
        for (int y = -outline; y < glyph.height + outline; ++y) {
            for (int x = -outline; x < glyph.width + outline; ++x) {
                // The outline is the coverage spread over its neighbourhood.
                int value = 0;
                for (int dy = -outline; dy <= outline; ++dy) {
                    for (int dx = -outline; dx <= outline; ++dx) {
                        const int sx = x + dx;
                        const int sy = y + dy;
                        if (sx >= 0 && sy >= 0 && sx < glyph.width && sy < glyph.height)
                            value = std::max<int>(value, glyph.coverage[static_cast<size_t>(sy) * glyph.width + sx]);
                    }
                }
                page.rows[static_cast<size_t>(top + y) * page.width + left + x] = static_cast<uint8_t>(value);
            }
        }
    }
    return page;
}

// Letters and digits stand for themselves; anything else is written as an
// entity, so that the separators of the kerning lists stay unambiguous.
std::string KerningChar(uint32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return std::string(1, static_cast<char>(c));
    char entity[16];
    std::snprintf(entity, sizeof(entity), "#%X;", c);
    return entity;
}

std::string KerningLists(FT_Face face, const std::vector<Glyph>& glyphs)
{
    // value -> left character -> right characters
    std::map<int, std::map<uint32_t, std::string>> pairs;
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& left : glyphs) {
            for (const Glyph& right : glyphs) {
                FT_Vector kerning;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left.codePoint),
                        FT_Get_Char_Index(face, right.codePoint), FT_KERNING_DEFAULT, &kerning)
                    != 0)
                    continue;
                const int value = static_cast<int>(kerning.x >> 6);
                if (value != 0)
                    pairs[value][left.codePoint] += KerningChar(right.codePoint);
            }
        }
    }
    std::string text;
    for (const auto& byValue : pairs) {
        std::string items;
        for (const auto& byLeft : byValue.second) {
            if (!items.empty())
                items += ",";
            items += KerningChar(byLeft.first) + byLeft.second;
        }
        text += "            <Kerning width=\"" + std::to_string(byValue.first) + "\" chars=\"" + items + "\"/>\n";
    }
    return text;
}

bool WriteText(const std::string& path, const std::string& text)
{
    return SampleImages::WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sample_fonts <folder> <truetype file>\n");
        return 2;
    }
    const std::string folder = argv[1];
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[2], 0, &face) != 0
        || FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
        std::fprintf(stderr, "make_sample_fonts: cannot open %s\n", argv[2]);
        return 1;
    }
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    int spaceWidth = kPixelSize / 3;
    if (FT_Load_Char(face, ' ', FT_LOAD_DEFAULT) == 0)
        spaceWidth = static_cast<int>(face->glyph->advance.x >> 6);

    std::vector<Glyph> glyphs;
    for (uint32_t c : CharacterSet()) {
        Glyph glyph;
        if (Render(face, c, ascender, glyph))
            glyphs.push_back(glyph);
    }
    const int height = Arrange(glyphs);

    std::string description = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!-- Written by make_sample_fonts; do not edit. -->\n<root>\n";
    description += "    <Font id=\"font\" spacewidth=\"" + std::to_string(spaceWidth) + "\" lineheight=\""
        + std::to_string(lineHeight) + "\" baseline=\"" + std::to_string(ascender) + "\">\n";
    description += "        <Vector id=\"chars\">\n";
    for (const Glyph& glyph : glyphs) {
        char line[256];
        std::snprintf(line, sizeof(line),
            "            <Glyph c=\"#%X\" width=\"%d\" sw=\"%d\" sh=\"%d\" bx=\"%d\" by=\"%d\" ix=\"%d\" iy=\"%d\" "
            "sx=\"%d\" sy=\"%d\"/>\n",
            glyph.codePoint, glyph.advance, glyph.width, glyph.height, glyph.bearingX, glyph.bearingY, glyph.column,
            glyph.row, glyph.sourceX, glyph.sourceY);
        description += line;
    }
    description += "        </Vector>\n        <Vector id=\"newkerning\">\n" + KerningLists(face, glyphs);
    description += "        </Vector>\n        <Vector id=\"layers\">\n";
    description += "            <Layer mask=\"ui_font_fill.png\" color=\"#FFFFFFFF\" padding=\""
        + std::to_string(kPadding) + "\"/>\n";
    description += "            <Layer mask=\"ui_font_outline.png\" color=\"#FF3A2A1A\" padding=\""
        + std::to_string(kPadding) + "\"/>\n";
    description += "        </Vector>\n    </Font>\n</root>\n";

    const bool written = SampleImages::WriteFileBytes(
                             folder + "/ui_font_fill.png", SampleImages::EncodePng(MakePage(glyphs, height, 0)))
        && SampleImages::WriteFileBytes(
            folder + "/ui_font_outline.png", SampleImages::EncodePng(MakePage(glyphs, height, 1)))
        && WriteText(folder + "/ui_font.xml", description);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!written) {
        std::fprintf(stderr, "make_sample_fonts: cannot write to %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
