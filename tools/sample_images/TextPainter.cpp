/*
 * Draws centred text on a Canvas from glyph bitmaps that FreeType renders, and measures text with
 * the same glyphs. A string is decoded to code points, each looked up in a cache by code point and
 * pixel size and rendered on first use, and the advances then give the width and the pen
 * positions. The face and the cache are shared between calls, so Width and Centred take m_Mutex,
 * while GlyphOf and Measure expect it to be held already. Centred blends the pixels after
 * releasing it.
 */
#include "tools/sample_images/TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace SamplePictures {

// The face belongs to the library and must be released first. The null tests cover an Open that
// failed halfway.
struct TextPainter::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// The lead byte tells how many continuation bytes follow, and each adds six bits. For C3 A9, C3
// leaves 3 and A9 leaves 0x29, so the point is 3 << 6 | 0x29 = 0xE9.
std::vector<uint32_t> DecodeUtf8(const std::string& text)
{
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        uint32_t point = extra == 3 ? byte & 0x07u : extra == 2 ? byte & 0x0Fu : extra == 1 ? byte & 0x1Fu : byte;
        bool valid = true;
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                valid = false;
            else
                point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        // Only the lead byte is consumed, so the bytes after it are decoded afresh and none are
        // lost.
        if (!valid) {
            extra = 0;
            point = byte;
        }
        points.push_back(point);
        i += static_cast<size_t>(extra) + 1;
    }
    return points;
}

// The Library is in place before FreeType starts, so returning early releases whatever was opened.
std::unique_ptr<TextPainter> TextPainter::Open(const std::string& facePath)
{
    std::unique_ptr<TextPainter> painter(new TextPainter);
    painter->m_Library.reset(new Library);
    if (FT_Init_FreeType(&painter->m_Library->library) != 0
        || FT_New_Face(painter->m_Library->library, facePath.c_str(), 0, &painter->m_Library->face) != 0)
        return nullptr;
    return painter;
}

// Defined here because destroying the unique_ptr needs the complete Library type, which the header
// only declares.
TextPainter::~TextPainter() = default;

const TextPainter::Glyph& TextPainter::GlyphOf(uint32_t codePoint, int pixelSize)
{
    const auto key = std::make_pair(codePoint, pixelSize);
    const auto found = m_Glyphs.find(key);
    if (found != m_Glyphs.end())
        return found->second;
    // The entry is made before rendering, so a glyph that fails stays cached as empty: it has no
    // advance, draws nothing and is not tried again. Map entries keep their address when others
    // are added, which lets Centred hold pointers to them.
    Glyph& glyph = m_Glyphs[key];
    FT_Face face = m_Library->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0
        || FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    // FreeType gives metrics in 1/64 pixel, hence the shift. The result is the distance from the
    // top of the line down to the bitmap: ascender 15 and bitmap_top 12 give 3.
    glyph.top = static_cast<int>(face->size->metrics.ascender >> 6) - slot->bitmap_top;
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    // The slot is reused by the next load, so the pixels are copied. Source rows are pitch bytes
    // apart, which can exceed the width; the copy is packed.
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    return glyph;
}

// Takes no lock itself, since its callers hold m_Mutex and a std::mutex can't be locked twice by
// one thread.
int TextPainter::Measure(const std::vector<uint32_t>& text, int pixelSize)
{
    int width = 0;
    for (uint32_t c : text)
        width += GlyphOf(c, pixelSize).advance;
    return width;
}

int TextPainter::Width(const std::string& text, int pixelSize)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Measure(DecodeUtf8(text), pixelSize);
}

void TextPainter::Centred(Canvas& canvas, const std::string& text, double centreX, double centreY, double boxWidth,
    double boxHeight, int largest, uint32_t color, uint32_t outline)
{
    const std::vector<uint32_t> points = DecodeUtf8(text);
    if (points.empty())
        return;
    // The glyphs are found under the lock; cached glyphs never move, so they
    // are drawn without it.
    std::vector<const Glyph*> glyphs;
    int size = 0;
    int ascender = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The cap height is about 0.72 of the pixel size; the box holds it.
        size = std::max(6, std::min(largest, static_cast<int>(boxHeight / 0.8)));
        // A box 40 high allows size 50, whose capitals are about 36 high. Size 6 is the floor,
        // even if the text is still wider than the box.
        while (size > 6 && Measure(points, size) > boxWidth)
            --size;
        for (uint32_t c : points)
            glyphs.push_back(&GlyphOf(c, size));
        // Glyphs that came from the cache leave the face at whatever size was last set, so the
        // size is set again before the ascender is read.
        FT_Set_Pixel_Sizes(m_Library->face, 0, static_cast<FT_UInt>(size));
        ascender = static_cast<int>(m_Library->face->size->metrics.ascender >> 6);
    }
    int width = 0;
    for (const Glyph* glyph : glyphs)
        width += glyph->advance;
    const int capHeight = static_cast<int>(size * 0.72);
    const int originX = static_cast<int>(std::lround(centreX - width / 2.0));
    // originY is the top of the line, not of the capitals. With size 50, ascender 46 and centreY
    // 100 it is 82 - 10 = 72, which puts the baseline at 118 and the capitals from 82 to 118.
    const int originY = static_cast<int>(std::lround(centreY - capHeight / 2.0)) - (ascender - capHeight);
    // An outline colour with zero alpha means no ring. Size 30 gives a ring of 2 pixels.
    const int ring = outline >> 24 ? std::max(1, size / 12) : 0;
    // The outlines of all glyphs go down before any glyph is filled, so no outline covers a
    // neighbour's face.
    for (int pass = ring > 0 ? 0 : 1; pass < 2; ++pass) {
        int x = originX;
        for (const Glyph* glyph : glyphs) {
            const int reach = pass == 0 ? ring : 0;
            for (int gy = -reach; gy < glyph->height + reach; ++gy) {
                for (int gx = -reach; gx < glyph->width + reach; ++gx) {
                    int value = 0;
                    // Takes the strongest coverage within reach, which thickens the shape by ring
                    // pixels on each side. In the second pass reach is 0 and this is the glyph's
                    // own coverage.
                    for (int dy = -reach; dy <= reach; ++dy) {
                        for (int dx = -reach; dx <= reach; ++dx) {
                            const int sx = gx + dx;
                            const int sy = gy + dy;
                            if (sx >= 0 && sy >= 0 && sx < glyph->width && sy < glyph->height)
                                value = std::max<int>(
                                    value, glyph->coverage[static_cast<size_t>(sy) * glyph->width + sx]);
                        }
                    }
                    if (value > 0)
                        canvas.Blend(x + glyph->left + gx, originY + glyph->top + gy, pass == 0 ? outline : color,
                            value / 255.0);
                }
            }
            x += glyph->advance;
        }
    }
}

} // namespace SamplePictures
