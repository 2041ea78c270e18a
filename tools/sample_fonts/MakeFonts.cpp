#include "tools/sample_fonts/MakeFonts.h"

#include "tools/art_lists/ArtList.h"
#include "tools/art_lists/Outputs.h"
#include "tools/sample_images/PictureWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SampleFonts {
namespace {

using SampleImages::PngPicture;

// Layer pictures are one frame each, and the engine takes no texture
// larger than this either way.
constexpr int kLargestPage = 1024;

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
    // Latin-1 and Latin Extended-A, so that names keep their accents (the
    // no-break space is the description's "spacewidth"); then the
    // typographic apostrophe and the ellipsis that truncated labels end with.
    for (uint32_t c = 0xA1; c <= 0x17F; ++c)
        set.push_back(c);
    for (uint32_t c : { 0x2019u, 0x2026u })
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

// Places the glyphs in rows of padded cells across a page of that width;
// the description gives each glyph's unpadded position and its cell index,
// from which every layer finds the glyph with its own padding. Returns the
// page's height.
int Arrange(std::vector<Glyph>& glyphs, int padding, int pageWidth)
{
    int x = 0;
    int y = 0;
    int column = 0;
    int row = 0;
    int rowHeight = 0;
    int unpaddedY = 0;
    for (Glyph& glyph : glyphs) {
        if (x + glyph.width + 2 * padding > pageWidth) {
            y += rowHeight;
            unpaddedY += rowHeight - 2 * padding;
            x = 0;
            column = 0;
            ++row;
            rowHeight = 0;
        }
        glyph.column = column;
        glyph.row = row;
        glyph.sourceX = x - column * 2 * padding;
        glyph.sourceY = unpaddedY;
        x += glyph.width + 2 * padding;
        ++column;
        rowHeight = std::max(rowHeight, glyph.height + 2 * padding);
    }
    return y + rowHeight;
}

// The narrowest page of 256, 512 or 1024 pixels that is no taller than it
// is wide, so that a large font stays within the largest texture; 0 when
// none holds the glyphs.
int ArrangeOnPage(std::vector<Glyph>& glyphs, int padding, int& height)
{
    for (int width = 256; width <= kLargestPage; width *= 2) {
        height = Arrange(glyphs, padding, width);
        if (height <= width)
            return width;
    }
    return 0;
}

PngPicture MakePage(const std::vector<Glyph>& glyphs, int width, int height, int padding, int outline)
{
    PngPicture page;
    page.width = width;
    page.height = height;
    page.colorType = SampleImages::PNG_GREY;
    page.rows.assign(static_cast<size_t>(page.width) * page.height, 0);
    for (const Glyph& glyph : glyphs) {
        const int left = glyph.sourceX + glyph.column * 2 * padding + padding;
        const int top = glyph.sourceY + glyph.row * 2 * padding + padding;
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

const char* const kTool = "make_sample_fonts";
const char* const kFields = "NAME SECTION PIXELSIZE [key=value ...]";

struct FontEntry {
    ArtLists::Line line;
    std::string name;
    std::string section;
    int pixelSize = 18;
    int outlineWidth = 1;
    uint32_t fill = 0xFFFFFFFF;
    uint32_t outline = 0xFF3A2A1A;
    bool outlined = true;
    std::string face;

    std::string Folder() const { return section; }
    std::string Signature() const
    {
        std::string text = name + "|" + section + "|" + face + "|" + std::to_string(pixelSize);
        for (const auto& option : line.options)
            text += "|" + option.first + "=" + option.second;
        return text;
    }
};

std::string Hex(uint32_t argb)
{
    char text[16];
    std::snprintf(text, sizeof(text), "#%08X", argb);
    return text;
}

bool ReadEntry(
    const ArtLists::Line& line, const std::string& defaultFace, FontEntry& entry, ArtLists::Problems& problems)
{
    if (!ArtLists::CheckNameAndSection(line, 3, kFields, problems))
        return false;
    entry.line = line;
    entry.name = line.fields[0];
    entry.section = line.fields[1];
    bool good = true;
    double size = 0;
    if (!ArtLists::ParseNumber(line.fields[2], size) || size < 6 || size > 128 || size != static_cast<int>(size)) {
        problems.Add(line, "the pixel size \"" + line.fields[2] + "\" is no whole number from 6 to 128");
        good = false;
    }
    entry.pixelSize = static_cast<int>(size);
    const size_t before = problems.Messages().size();
    ArtLists::CheckOptions(line, { "color", "outline", "outlinewidth", "face" }, problems);
    good = good && problems.Messages().size() == before;
    for (const auto& option : line.options) {
        if (option.first == "color" && !ArtLists::ParseColor(option.second, entry.fill)) {
            problems.Add(line, "\"color\" is no colour (#RRGGBB, #AARRGGBB or a name)");
            good = false;
        } else if (option.first == "outline") {
            entry.outlined = option.second != "none";
            if (entry.outlined && !ArtLists::ParseColor(option.second, entry.outline)) {
                problems.Add(line, "\"outline\" is no colour, nor none");
                good = false;
            }
        } else if (option.first == "outlinewidth") {
            double width = 0;
            if (!ArtLists::ParseNumber(option.second, width) || width < 1 || width > 4
                || width != static_cast<int>(width)) {
                problems.Add(line, "\"outlinewidth\" is a whole number from 1 to 4");
                good = false;
            }
            entry.outlineWidth = static_cast<int>(width);
        } else if (option.first == "face") {
            if (!ArtLists::IsPlainName(option.second)) {
                problems.Add(line, "\"face\" is the file name of a face beside the default one");
                good = false;
            }
        }
    }
    const auto face = line.options.find("face");
    const size_t slash = defaultFace.rfind('/');
    entry.face = face == line.options.end() ? defaultFace : defaultFace.substr(0, slash + 1) + face->second;
    return good;
}

// Writes the font description and its layer pictures; an empty text on
// success, else what went wrong.
std::string WriteFont(const FontEntry& entry, const std::string& folder)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return "cannot start FreeType";
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libraryHolder(library, FT_Done_FreeType);
    if (FT_New_Face(library, entry.face.c_str(), 0, &face) != 0
        || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(entry.pixelSize)) != 0) {
        if (face)
            FT_Done_Face(face);
        return "cannot open the face " + entry.face;
    }
    std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceHolder(face, FT_Done_Face);
    // Room around every glyph cell, wide enough for the outline.
    const int padding = entry.outlineWidth + 1;
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    int spaceWidth = entry.pixelSize / 3;
    if (FT_Load_Char(face, ' ', FT_LOAD_DEFAULT) == 0)
        spaceWidth = static_cast<int>(face->glyph->advance.x >> 6);

    std::vector<Glyph> glyphs;
    for (uint32_t c : CharacterSet()) {
        Glyph glyph;
        if (Render(face, c, ascender, glyph))
            glyphs.push_back(glyph);
    }
    // Rows of glyphs of like height waste the least room: the accented
    // capitals stand above the rest.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.height > b.height; });
    int height = 0;
    const int width = ArrangeOnPage(glyphs, padding, height);
    if (width == 0)
        return "the glyphs do not fit a page of " + std::to_string(kLargestPage) + " x " + std::to_string(kLargestPage)
            + " pixels";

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
    description += "            <Layer mask=\"" + entry.name + "_fill.png\" color=\"" + Hex(entry.fill)
        + "\" padding=\"" + std::to_string(padding) + "\"/>\n";
    if (entry.outlined)
        description += "            <Layer mask=\"" + entry.name + "_outline.png\" color=\"" + Hex(entry.outline)
            + "\" padding=\"" + std::to_string(padding) + "\"/>\n";
    description += "        </Vector>\n    </Font>\n</root>\n";

    const std::string base = folder + "/" + entry.name;
    bool written = SampleImages::WriteFileBytes(
        base + "_fill.png", SampleImages::EncodePng(MakePage(glyphs, width, height, padding, 0)));
    if (entry.outlined)
        written = written
            && SampleImages::WriteFileBytes(base + "_outline.png",
                SampleImages::EncodePng(MakePage(glyphs, width, height, padding, entry.outlineWidth)));
    written = written && ArtLists::WriteTextIfChanged(base + ".xml", description);
    return written ? std::string() : "cannot write " + base + ".xml and its pictures";
}

} // namespace

bool MakeFonts(const FontJob& job)
{
    ArtLists::Problems problems;
    std::vector<FontEntry> entries;
    ArtLists::UniqueNames names;
    for (const ArtLists::Line& line : ArtLists::ReadLists(job.listFolder, ".fonts", problems)) {
        FontEntry entry;
        if (ReadEntry(line, job.faceFile, entry, problems) && names.Claim(line, entry.section, entry.name, problems))
            entries.push_back(entry);
    }
    if (!problems.Empty()) {
        problems.Print(kTool);
        return false;
    }
    ArtLists::MadeFiles made(job.fontFolder);
    const uint64_t tool = ArtLists::CodeFingerprint(job.codeFolders);
    ArtLists::Description description;
    size_t written = 0;
    for (const FontEntry& entry : entries) {
        const uint64_t fingerprint = ArtLists::Fingerprint(entry.Signature(), tool);
        std::vector<std::string> files { entry.name + ".xml", entry.name + "_fill.png" };
        if (entry.outlined)
            files.push_back(entry.name + "_outline.png");
        bool current = true;
        for (const std::string& file : files)
            current = current && made.IsCurrent(entry.section + "/" + file, fingerprint);
        if (!current) {
            const std::string folder = job.fontFolder + "/" + entry.section;
            const std::string problem
                = ArtLists::MakeFolders(folder) ? WriteFont(entry, folder) : "cannot make " + folder;
            if (!problem.empty())
                problems.Add(entry.line, entry.name + ": " + problem);
            ++written;
        }
        for (const std::string& file : files)
            made.Keep(entry.section + "/" + file, fingerprint);
        description.Add(entry.section, "Font", entry.name,
            { { "file", job.fontPrefix + "/" + entry.section + "/" + entry.name + ".xml" } });
    }
    if (!ArtLists::WriteTextIfChanged(job.descriptionFile, description.Text(kTool)))
        problems.Add("cannot write " + job.descriptionFile);
    if (!made.Save())
        problems.Add("cannot write the record of made files in " + job.fontFolder);
    if (!problems.Empty()) {
        problems.Print(kTool);
        return false;
    }
    if (written > 0)
        std::printf("%s: wrote %zu of %zu fonts\n", kTool, written, entries.size());
    return true;
}

} // namespace SampleFonts
