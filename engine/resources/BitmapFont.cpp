/*
 * Builds a font's glyph table from a description node and answers the measuring questions asked of
 * it. The constructor fills the table in a fixed order: spaces, glyphs, two kerning lists, then
 * the values derived from the whole table. Lookups go through ResolveChar, which maps a code point
 * to one the table can show, and GetGlyph, which turns that into metrics for GetCharPositions.
 * Changes to glyphs or padding take a new stamp, which drawing compares to tell whether kept
 * measures still fit.
 */
#include "engine/resources/BitmapFont.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace Qor2 {
namespace {

// The order within a group is the order of preference: ResolveChar takes the first member the font
// has. U+201D in a font with only U+0022 and U+201C comes out as U+0022.
const uint32_t kDoubleQuotes[] = { 0x0022, 0x201C, 0x201D, 0x2033, 0x275D, 0x275E, 0x301D, 0x301E };
const uint32_t kSingleQuotes[] = { 0x0027, 0x0060, 0x00B4, 0x02BB, 0x02BC, 0x2018, 0x2019, 0x275B, 0x275C };
// U+00BA leads: it is the sign fonts of this engine carry for degrees.
const uint32_t kDegreeSigns[] = { 0x00BA, 0x00B0, 0x02DA, 0x030A, 0x2070, 0x2218 };

constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kNoBreakSpace = 0xA0;
constexpr uint32_t kEnSpace = 0x2002;

template <size_t N> UTF8String MakeGroup(const uint32_t (&codePoints)[N])
{
    UTF8String group;
    for (uint32_t codePoint : codePoints)
        group.AppendCodePoint(codePoint);
    return group;
}

// Indexed access by character needs this array, as UTF-8 characters differ in byte length. The
// byte length is an upper bound for the reserve, since a code point takes at least one byte.
std::vector<uint32_t> ToCodePoints(const UTF8String& text)
{
    std::vector<uint32_t> codePoints;
    codePoints.reserve(static_cast<size_t>(text.ByteLength()));
    for (UTF8String::Iterator it = text.IteratorAt(0); !it.AtEnd(); it.Next())
        codePoints.push_back(it.GetCodePoint());
    return codePoints;
}

// An absent value reads as 0, so callers that want to keep a field's earlier value test
// HasProperty first.
float ReadNumber(const PropertyNode& node, const char* key)
{
    const boost::shared_ptr<PropertyValue> value = node.GetPropertyValue(key);
    return value ? value->GetFloat() : 0.0f;
}

// The number sign starts a hexadecimal code ("#41" is "A", "#23" the sign
// itself); anything else is its own first character.
uint32_t ReadGlyphChar(const std::string& text)
{
    if (!text.empty() && text[0] == '#')
        return static_cast<uint32_t>(StringToInt(text));
    // Empty text gives code 0, which ResolveChar's callers read as "no character".
    const UTF8String characters(text);
    return characters.IsEmpty() ? 0 : characters.CodePointAt(0);
}

// One character of a kerning item at the byte position: a literal, or "#"
// and hexadecimal digits up to ";" or the end. Moves the position past it;
// false for an entity that does not parse.
bool ReadKerningChar(const UTF8String& item, int32_t& position, uint32_t& codePoint)
{
    // The position must lie inside the item; the caller's length check and loop condition see to
    // that.
    const std::string& bytes = item.GetString();
    if (bytes[static_cast<size_t>(position)] != '#') {
        codePoint = item.CodePointAt(position);
        position = UTF8String::NextCharStart(bytes, position);
        return true;
    }
    // For "#41;B" at position 0, start is 1 and the ";" is at 3, so the digits are "41" and the
    // position becomes 4, at "B". Without a ";" the rest of the item is taken as digits. The
    // position moves before the digits are parsed, so a bad entity is stepped over and the
    // caller's loop still ends.
    const size_t start = static_cast<size_t>(position) + 1;
    size_t end = bytes.find(';', start);
    const size_t stop = end == std::string::npos ? bytes.size() : end;
    position = static_cast<int32_t>(end == std::string::npos ? bytes.size() : end + 1);
    const std::string digits = bytes.substr(start, stop - start);
    unsigned int value = 0;
    if (std::sscanf(digits.c_str(), "%x", &value) != 1)
        return false;
    codePoint = value;
    return true;
}

} // namespace

BitmapFont::BitmapFont()
{
    Restamp();
    BuildSubstitutionGroups();
}

// Keys the node lacks leave the members at their defaults. The space glyphs come before "chars" so
// that an entry for a space there overrides them field by field. "manualkerning" is read after
// "newkerning", so its value wins for a pair in both. FinishGlyphs must come last because it
// derives the height and the default glyph from the full table.
BitmapFont::BitmapFont(const PropertyNode& fontNode, const boost::shared_ptr<Image>& mainPicture)
    : m_MainPicture(mainPicture)
{
    Restamp();
    BuildSubstitutionGroups();
    if (fontNode.HasProperty("charspacing"))
        m_CharSpacing = ReadNumber(fontNode, "charspacing");
    if (fontNode.HasProperty("spacewidth"))
        AddSpaceGlyphs(ReadNumber(fontNode, "spacewidth"));
    if (fontNode.HasProperty("lineheight"))
        m_LineHeight = ReadNumber(fontNode, "lineheight");
    if (fontNode.HasProperty("baseline"))
        m_Baseline = ReadNumber(fontNode, "baseline");
    ReadGlyphs(fontNode);
    ReadKerning(fontNode, "newkerning");
    ReadKerning(fontNode, "manualkerning");
    FinishGlyphs();
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::BuildSubstitutionGroups()
{
    m_SubstitutionGroups.Reserve(3);
    m_SubstitutionGroups.PushBack(MakeGroup(kDoubleQuotes));
    m_SubstitutionGroups.PushBack(MakeGroup(kSingleQuotes));
    m_SubstitutionGroups.PushBack(MakeGroup(kDegreeSigns));
}

void BitmapFont::AddSpaceGlyphs(float width)
{
    for (uint32_t space : { kSpace, kNoBreakSpace }) {
        FontGlyph& glyph = EditGlyph(space);
        glyph.size.x = width;
        glyph.advance = width;
    }
    // The en space keeps the full width as its size but moves the pen half as far: a width of 10
    // gives an advance of 5.
    FontGlyph& enSpace = EditGlyph(kEnSpace);
    enSpace.size.x = width;
    enSpace.advance = width * 0.5f;
}

// An entry for a character already in the table edits that glyph, and only the keys it gives
// replace earlier values.
void BitmapFont::ReadGlyphs(const PropertyNode& fontNode)
{
    const boost::shared_ptr<PropertyVector> chars = fontNode.GetPropertyVector("chars");
    if (!chars) {
        NoteProblem("no \"chars\"");
        return;
    }
    for (int32_t i = 0; i < chars->GetCount(); ++i) {
        const boost::shared_ptr<PropertyNode> node = chars->GetItemNode(i);
        if (!node)
            continue;
        // A missing key is noted but does not stop loading; only an entry without "c" is dropped,
        // as it has no character to be filed under.
        for (const char* key : { "c", "width", "sw", "sh", "bx", "by" }) {
            if (!node->HasProperty(key))
                NoteProblem(std::string("a glyph without \"") + key + "\"");
        }
        if (!node->HasProperty("c"))
            continue;
        FontGlyph& glyph = EditGlyph(ReadGlyphChar(node->GetPropertyString("c")));
        if (node->HasProperty("width"))
            glyph.advance = ReadNumber(*node, "width");
        if (node->HasProperty("sw"))
            glyph.size.x = ReadNumber(*node, "sw");
        if (node->HasProperty("sh"))
            glyph.size.y = ReadNumber(*node, "sh");
        if (node->HasProperty("bx"))
            glyph.bearing.x = ReadNumber(*node, "bx");
        if (node->HasProperty("by"))
            glyph.bearing.y = ReadNumber(*node, "by");
        if (node->HasProperty("ix")) {
            if (!node->HasProperty("iy"))
                NoteProblem("a glyph with \"ix\" but no \"iy\"");
            glyph.cell.x = StringToInt(node->GetPropertyString("ix"));
            glyph.cell.y = StringToInt(node->GetPropertyString("iy"));
        }
        if (node->HasProperty("sx")) {
            if (!node->HasProperty("sy"))
                NoteProblem("a glyph with \"sx\" but no \"sy\"");
            glyph.source.x = ReadNumber(*node, "sx");
            glyph.source.y = ReadNumber(*node, "sy");
        }
    }
}

// Each comma-separated item is a left character followed by one or more right ones, and all items
// of an entry share its value. "AVW,To" with width -2 sets A-V, A-W and T-o to -2. An entry
// without "width" stores 0, which also replaces a value read earlier for the pair.
void BitmapFont::ReadKerning(const PropertyNode& fontNode, const char* key)
{
    const boost::shared_ptr<PropertyVector> pairs = fontNode.GetPropertyVector(key);
    if (!pairs)
        return;
    for (int32_t i = 0; i < pairs->GetCount(); ++i) {
        const boost::shared_ptr<PropertyNode> node = pairs->GetItemNode(i);
        if (!node)
            continue;
        if (!node->HasProperty("chars")) {
            NoteProblem("a kerning entry without \"chars\"");
            continue;
        }
        const float value = node->HasProperty("width") ? ReadNumber(*node, "width") : 0.0f;
        QorVector<UTF8String> items;
        UTF8String(node->GetPropertyString("chars")).Split(",", items, false);
        for (const UTF8String& item : items) {
            if (item.Length() < 2)
                continue;
            int32_t position = 0;
            uint32_t left = 0;
            // A left character that does not parse drops the whole item, while a bad right one
            // costs only its own pair.
            if (!ReadKerningChar(item, position, left))
                continue;
            while (position < item.ByteLength()) {
                uint32_t right = 0;
                if (ReadKerningChar(item, position, right))
                    EditGlyph(left).kerning[right] = value;
            }
        }
    }
}

void BitmapFont::Restamp()
{
    // One counter serves all fonts, so two fonts never share a stamp and measures taken with one
    // cannot pass for another's. It is atomic because fonts may be built on several threads. The
    // first stamp is 1, which leaves 0 free to mean "none yet" in the kept glyph frames.
    static std::atomic<uint64_t> lastStamp { 0 };
    m_Stamp = ++lastStamp;
}

// The stamp is taken before the caller writes through the reference, so finish the edits before
// the font is measured again. The reference survives later insertions, as unordered_map does not
// move its elements. Height and default glyph stay as they were until FinishGlyphs runs.
FontGlyph& BitmapFont::EditGlyph(uint32_t codePoint)
{
    Restamp();
    return m_Glyphs[codePoint];
}

void BitmapFont::FinishGlyphs()
{
    Restamp();
    float bearingSum = 0.0f;
    for (const auto& entry : m_Glyphs) {
        const FontGlyph& glyph = entry.second;
        // The top bearing counts down from the line top, so a glyph with bearing 4 and height 20
        // needs 24. The maximum starts from the height already held: a repeated call can raise it
        // but not lower it.
        m_Height = std::max(m_Height, glyph.bearing.y + glyph.size.y);
        bearingSum += glyph.bearing.x;
    }
    m_DefaultGlyph = FontGlyph();
    // An empty table has no mean bearing: the box starts at the pen.
    if (!m_Glyphs.empty())
        m_DefaultGlyph.bearing.x = bearingSum / static_cast<float>(m_Glyphs.size());
    // The box for missing characters is two spaces wide: a space advance of 6 gives size and
    // advance 12. Without a space glyph both are 0.
    const auto space = m_Glyphs.find(kSpace);
    const float spaceAdvance = space == m_Glyphs.end() ? 0.0f : space->second.advance;
    m_DefaultGlyph.size.x = 2.0f * spaceAdvance;
    m_DefaultGlyph.advance = 2.0f * spaceAdvance;
}

void BitmapFont::NoteProblem(const std::string& problem)
{
    // Only the first problem is kept; later ones are ignored.
    if (m_Problem.empty())
        m_Problem = problem;
}

// Spaces return as they are even without a table entry, because they draw nothing and GetGlyph
// finds them metrics. A result of 0 means that nothing can stand in for the character.
uint32_t BitmapFont::ResolveChar(uint32_t codePoint) const
{
    if (IsSpaceChar(codePoint) || m_Glyphs.count(codePoint) != 0)
        return codePoint;
    for (const UTF8String& group : m_SubstitutionGroups) {
        if (group.FindCodePoint(codePoint) < 0)
            continue;
        for (UTF8String::Iterator it = group.IteratorAt(0); !it.AtEnd(); it.Next()) {
            if (m_Glyphs.count(it.GetCodePoint()) != 0)
                return it.GetCodePoint();
        }
        // Only the first group holding the character is searched.
        return 0;
    }
    return 0;
}

const FontGlyph& BitmapFont::GetGlyph(uint32_t codePoint) const
{
    const uint32_t resolved = ResolveChar(codePoint);
    if (resolved == 0)
        return m_DefaultGlyph;
    // A resolved character absent from the table can only be a space, hence the second lookup.
    auto found = m_Glyphs.find(resolved);
    if (found == m_Glyphs.end())
        found = m_Glyphs.find(kSpace);
    return found == m_Glyphs.end() ? m_DefaultGlyph : found->second;
}

bool BitmapFont::HasChar(uint32_t codePoint) const
{
    return ResolveChar(codePoint) != 0;
}

// Looks up the raw code points with no substitution, unlike GetCharPositions, which takes the
// pairs of the glyph that stands in for the left character.
float BitmapFont::GetKerning(uint32_t first, uint32_t second) const
{
    const auto glyph = m_Glyphs.find(first);
    if (glyph == m_Glyphs.end())
        return 0.0f;
    const auto pair = glyph->second.kerning.find(second);
    return pair == glyph->second.kerning.end() ? 0.0f : pair->second;
}

// Adds one entry per character to the list without clearing it. With padding 2 and no spacing,
// take A (size 10, bearing 1, advance 12) and B (size 8, bearing 1): A has left 2, right 14 and
// next 13; B has left 14 and right 24.
void BitmapFont::GetCharPositions(
    const UTF8String& text, FontCharPositions& positions, float charSpacing, int32_t start, int32_t count) const
{
    const std::vector<uint32_t> codePoints = ToCodePoints(text);
    const int32_t length = static_cast<int32_t>(codePoints.size());
    if (start < 0)
        start = 0;
    if (start >= length)
        return;
    // Comparing with length - start avoids overflow in start + count for a huge count.
    const int32_t end = count < 0 || count > length - start ? length : start + count;
    const float padding = m_Padding;
    const float spacing = m_CharSpacing + charSpacing;
    float pen = padding;
    float previousRight = 0.0f;
    for (int32_t i = start; i < end; ++i) {
        const uint32_t codePoint = codePoints[static_cast<size_t>(i)];
        const FontGlyph& glyph = GetGlyph(codePoint);
        float visibleWidth = glyph.size.x;
        // A space reaches back to the previous glyph's edge.
        if (IsSpaceChar(codePoint))
            visibleWidth = glyph.size.x + (previousRight - pen);
        float left = 0.0f;
        // The text's first character has its edge put exactly at the padding, and the pen steps
        // back by its bearing to make up for it. The test is for the text's start, not the
        // range's.
        if (i == 0) {
            left = pen;
            pen -= glyph.bearing.x;
        } else {
            left = pen + glyph.bearing.x;
        }
        const float top = glyph.bearing.y + padding;
        const float next = pen + glyph.advance + spacing;
        const float right = left + visibleWidth + padding;
        // Only the last character of the text keeps the padding in its inner right edge.
        const float innerRight = i == length - 1 ? right : right - padding;
        positions.Add(FontCharPosition(left, top, right, next, innerRight));
        pen += glyph.advance + spacing;
        // Kerning moves the pen after this entry is stored, so it shows in the next character's
        // left edge and not in this one's "next".
        if (i + 1 < length) {
            const auto pair = glyph.kerning.find(codePoints[static_cast<size_t>(i) + 1]);
            if (pair != glyph.kerning.end())
                pen += pair->second;
        }
        previousRight = left + glyph.size.x;
    }
}

float BitmapFont::GetTextWidth(
    const UTF8String& text, float charSpacing, int32_t measure, int32_t start, int32_t count) const
{
    FontCharPositions positions;
    GetCharPositions(text, positions, charSpacing, start, count);
    return positions.GetLargest(measure);
}

float BitmapFont::GetLineHeight() const
{
    return m_LineHeight > 0.0f ? m_LineHeight : GetHeight();
}

Color BitmapFont::GetLastLayerColor() const
{
    if (m_Layers.IsEmpty())
        return Color(1.0f, 0.0f, 0.0f, 0.0f);
    return m_Layers.Back()->color;
}

boost::shared_ptr<Image> BitmapFont::GetLayerPicture(const FontLayer& layer) const
{
    return layer.picture ? layer.picture : m_MainPicture;
}

// A missing picture or missing data counts as not mask-only, so HasFullColorPicture is then true.
bool BitmapFont::IsMaskOnlyPicture(const boost::shared_ptr<Image>& picture)
{
    const boost::shared_ptr<ImageData> data = picture ? picture->GetData() : boost::shared_ptr<ImageData>();
    return data && data->IsAlphaOnly();
}

bool BitmapFont::HasFullColorPicture() const
{
    // The first layer decides, being the one drawn on top.
    const boost::shared_ptr<Image> picture = m_Layers.IsEmpty() ? m_MainPicture : GetLayerPicture(*m_Layers[0]);
    return !IsMaskOnlyPicture(picture);
}

boost::shared_ptr<FontLayer> BitmapFont::GetLayer(int32_t index) const
{
    if (index < 0 || index >= m_Layers.Size())
        return boost::shared_ptr<FontLayer>();
    return m_Layers[index];
}

// A null layer is ignored. The padding is part of every character position, so the new stamp
// follows its change.
void BitmapFont::AddLayer(const boost::shared_ptr<FontLayer>& layer)
{
    if (!layer)
        return;
    m_Layers.PushBack(layer);
    m_Padding = std::max(m_Padding, layer->padding);
    Restamp();
}

} // namespace Qor2
