/*
 * Turns list lines into checked picture entries, and answers what an entry's options, encoding,
 * path and signature are. ReadPictureEntries passes a line through ReadBase and the style's own
 * check, then may expand it into animation strips or frame pieces and add a hit mask. A last pass
 * over the whole list drops repeated names and checks that masks refer to suitable pictures.
 * Options stay as text in the entry's line and are parsed when asked for, with the style's
 * defaults behind them, so line and style must be set before the getters are of use. Faults are
 * added to one problem list and reading goes on with the next line.
 */
#include "tools/sample_images/PictureEntry.h"

#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace SamplePictures {
namespace {

using ArtLists::Line;
using ArtLists::Problems;

// The longest side of a frame in pixels. ExpandPieces holds "edge" to it as well, so a piece is at
// most 4096 x 4096 and cannot exceed kLargestSheet.
constexpr int kLargestFrame = 4096;
// Limits columns and rows, and also the frame count after the ':' of an animation.
constexpr int kLargestGrid = 64;
// Counts the pixels of a whole sheet and not its sides: 64 frames of 512 x 512 in one row are
// 32768 pixels wide, yet at 16777216 pixels they just fit.
constexpr long kLargestSheet = 4096L * 4096L;

const char* const kFieldsHelp = "NAME SECTION WIDTHxHEIGHT COLUMNSxROWS STYLE [key=value ...]";

// The spellings are case-sensitive and go together with PictureEntry::Flag, which reads three of
// them as true and anything else as false. A new word for yes must be added in both places.
bool IsFlagText(const std::string& text)
{
    return text == "yes" || text == "no" || text == "true" || text == "false" || text == "1" || text == "0";
}

// Checks the text without keeping the parsed value; the getters of PictureEntry parse it again
// later. At most one problem is added per option.
bool CheckValue(const Line& line, const OptionRule& rule, const std::string& value, Problems& problems)
{
    const std::string where = "option \"" + std::string(rule.key) + "\": ";
    double number = 0;
    uint32_t color = 0;
    switch (rule.type) {
    case OptionType::Color:
        if (ArtLists::ParseColor(value, color))
            return true;
        problems.Add(line, where + "\"" + value + "\" is no colour (#RRGGBB, #AARRGGBB or a name such as red)");
        return false;
    case OptionType::Number:
        if (ArtLists::ParseNumber(value, number))
            return true;
        problems.Add(line, where + "\"" + value + "\" is no number");
        return false;
    case OptionType::Flag:
        if (IsFlagText(value))
            return true;
        problems.Add(line, where + "\"" + value + "\" is not yes or no");
        return false;
    case OptionType::Name:
        if (ArtLists::IsPlainName(value))
            return true;
        problems.Add(line, where + "\"" + value + "\" is no plain name (letters, digits, _ - .)");
        return false;
    // For Choice and Choices the help text is also the rule: its parts between '|' are the
    // accepted values, so rewording it changes what lists may say.
    case OptionType::Choice:
        for (const std::string& choice : ArtLists::SplitList(rule.help, '|')) {
            if (choice == value)
                return true;
        }
        problems.Add(line, where + "\"" + value + "\" is not one of " + rule.help);
        return false;
    case OptionType::Choices: {
        const std::vector<std::string> choices = ArtLists::SplitList(rule.help, '|');
        for (const std::string& item : ArtLists::SplitList(value)) {
            if (std::find(choices.begin(), choices.end(), item) == choices.end()) {
                problems.Add(line, where + "\"" + item + "\" is not one of " + rule.help);
                return false;
            }
        }
        return true;
    }
    // Nothing is checked here; ExpandPerson tests the items of the lists it uses.
    case OptionType::Text:
    case OptionType::List:
        return true;
    }
    return true;
}

// An empty or unknown word gives the fallback, which is the style's own declaration.
Declared DeclaredFrom(const std::string& text, Declared fallback)
{
    if (text == "image")
        return Declared::Image;
    if (text == "alpha")
        return Declared::AlphaImage;
    if (text == "bitmask")
        return Declared::BitMask;
    if (text == "alphamask")
        return Declared::AlphaMask;
    if (text == "file")
        return Declared::FileOnly;
    return fallback;
}

// The fields and options of one line, checked; false after a problem.
bool ReadBase(const Line& line, PictureEntry& entry, Problems& problems)
{
    if (!ArtLists::CheckNameAndSection(line, 5, kFieldsHelp, problems))
        return false;
    entry.line = line;
    entry.name = line.fields[0];
    entry.section = line.fields[1];
    // Faults in the size, the grid and the options are gathered, so one run reports them together.
    // An unknown style ends the line at once, because the options cannot be judged without it.
    bool good = true;
    if (!ArtLists::ParsePair(line.fields[2], kLargestFrame, entry.width, entry.height)) {
        problems.Add(line, "the size \"" + line.fields[2] + "\" is not WIDTHxHEIGHT of one frame (1 to 4096 each)");
        good = false;
    }
    if (!ArtLists::ParsePair(line.fields[3], kLargestGrid, entry.columns, entry.rows)) {
        problems.Add(line, "the grid \"" + line.fields[3] + "\" is not COLUMNSxROWS (1 to 64 each)");
        good = false;
    }
    entry.style = FindStyle(line.fields[4]);
    if (!entry.style) {
        std::string names;
        for (const Style& style : AllStyles())
            names += (names.empty() ? "" : ", ") + std::string(style.name);
        problems.Add(line, "unknown style \"" + line.fields[4] + "\" (styles: " + names + ")");
        return false;
    }
    for (const auto& option : line.options) {
        const OptionRule* rule = FindOption(*entry.style, option.first);
        if (!rule) {
            std::string keys;
            for (const OptionRule& own : entry.style->options)
                keys += std::string(keys.empty() ? "" : ", ") + own.key;
            for (const OptionRule& common : CommonOptions())
                keys += std::string(keys.empty() ? "" : ", ") + common.key;
            problems.Add(line,
                "unknown option \"" + option.first + "\" for the style " + entry.style->name + " (options: " + keys
                    + ")");
            good = false;
        } else if (!CheckValue(line, *rule, option.second, problems)) {
            good = false;
        }
    }
    // What follows calculates with the size, grid and options, so it needs them to be valid.
    if (!good)
        return false;
    entry.declared = DeclaredFrom(entry.Text("as"), entry.style->declared);
    entry.frames = entry.columns * entry.rows;
    if (line.options.count("frames") != 0) {
        const double frames = entry.Number("frames");
        // The integer sum rounds frames / rows up, and the result must equal the columns. In a 4x2
        // grid 7 frames pass, as (7 + 1) / 2 = 4, while 6 give 3 and are refused. The range is
        // tested first, so the cast to int gets a whole number from 1 to the size of the grid.
        if (frames != std::floor(frames) || frames < 1 || frames > entry.frames
            || (static_cast<int>(frames) + entry.rows - 1) / entry.rows != entry.columns) {
            problems.Add(line, "\"frames\" must be a whole number that fills every column of the grid");
            return false;
        }
        entry.frames = static_cast<int>(frames);
    }
    if (static_cast<long>(entry.width) * entry.columns * entry.height * entry.rows > kLargestSheet) {
        problems.Add(line, "the picture is larger than 4096 x 4096 pixels in all");
        return false;
    }
    return true;
}

// The suffix is appended as it stands, while the appearance gets an underscore: "B" and "red" give
// "B_red".
std::string Suffix(const PictureEntry& entry)
{
    const std::string appearance = entry.Text("appearance");
    return entry.Text("suffix") + (appearance.empty() ? "" : "_" + appearance);
}

// A person line with "anims": a strip per animation and direction, and the
// legs-only sheets "legs" names.
bool ExpandPerson(const PictureEntry& base, std::vector<PictureEntry>& out, Problems& problems)
{
    // The columns of this one row serve as the frame count for animations that name none.
    if (base.rows != 1) {
        problems.Add(base.line, "a person line's grid is the frames of each animation in one row (such as 4x1)");
        return false;
    }
    std::vector<std::string> directions = base.List("dirs");
    for (const std::string& direction : directions) {
        if (direction != "UP" && direction != "DOWN" && direction != "LEFT" && direction != "RIGHT") {
            problems.Add(base.line, "direction \"" + direction + "\" is not UP, DOWN, LEFT or RIGHT");
            return false;
        }
    }
    for (const std::string& item : base.List("anims")) {
        // "WALK:8" gives the pose WALK with 8 frames. Without a colon the whole item is the pose,
        // since substr up to npos takes the full text, and the line's columns are used.
        const size_t colon = item.find(':');
        const std::string pose = item.substr(0, colon);
        int frames = base.columns;
        if (colon != std::string::npos) {
            double count = 0;
            if (!ArtLists::ParseNumber(item.substr(colon + 1), count) || count < 1 || count > kLargestGrid
                || count != std::floor(count)) {
                problems.Add(base.line, "animation \"" + item + "\": the frame count after ':' is not 1 to 64");
                return false;
            }
            frames = static_cast<int>(count);
        }
        if (!ArtLists::IsPlainName(pose)) {
            problems.Add(base.line, "animation \"" + item + "\" is no plain name");
            return false;
        }
        for (const std::string& direction : directions) {
            // A copy keeps the line with its options, so the strip is drawn and fingerprinted with
            // the same settings. A line named "cook" gives "cook_WALK_LEFT" plus the suffix.
            PictureEntry sheet = base;
            sheet.name = base.name + "_" + pose + "_" + direction + Suffix(base);
            sheet.pose = pose;
            sheet.direction = direction;
            sheet.columns = frames;
            sheet.frames = frames;
            out.push_back(sheet);
        }
    }
    // A legs sheet is a single frame whatever the line's grid, and its name takes the appearance
    // but not "suffix".
    for (const std::string& item : base.List("legs")) {
        if (!ArtLists::IsPlainName(item)) {
            problems.Add(base.line, "legs sheet \"" + item + "\" is no plain name");
            return false;
        }
        PictureEntry legs = base;
        const std::string appearance = base.Text("appearance");
        legs.name = base.name + "_" + item + (appearance.empty() ? "" : "_" + appearance);
        legs.pose = "LEGS";
        // The direction is read from the item's name: any name without "LEFT" in it faces right.
        legs.direction = item.find("LEFT") != std::string::npos ? "LEFT" : "RIGHT";
        legs.columns = 1;
        legs.frames = 1;
        out.push_back(legs);
    }
    return true;
}

// Makes the nine parts of a stretchable frame, named "_0" to "_8" from the upper left, row by row.
bool ExpandPieces(const PictureEntry& base, std::vector<PictureEntry>& out, Problems& problems)
{
    if (base.columns != 1 || base.rows != 1) {
        problems.Add(base.line, "frame pieces have one frame each: give the grid 1x1");
        return false;
    }
    const double edge = base.Number("edge");
    if (edge < 1 || edge > kLargestFrame || edge != std::floor(edge)) {
        problems.Add(base.line, "\"edge\" must be a whole number of pixels from 1");
        return false;
    }
    for (int piece = 0; piece < 9; ++piece) {
        PictureEntry part = base;
        part.name = base.name + "_" + std::to_string(piece);
        part.piece = piece;
        // The line's size is that of a corner, and "edge" is the length of the parts between
        // corners. With a size of 16x16 and an edge of 4, piece 0 is 16x16, piece 1 is 4x16, piece
        // 3 is 16x4 and the middle piece 4 is 4x4.
        part.width = piece % 3 == 1 ? static_cast<int>(edge) : base.width;
        part.height = piece / 3 == 1 ? static_cast<int>(edge) : base.height;
        out.push_back(part);
    }
    return true;
}

// The hit mask a "hitmask" option asks for: the picture's own shape.
PictureEntry HitMaskOf(const PictureEntry& entry)
{
    // The copy keeps the style and the drawing options, so both pictures have the same shape. The
    // erased options concern how the original is declared; a "mask" left in would be looked up and
    // checked for the hit mask too.
    PictureEntry mask = entry;
    mask.name = entry.Text("hitmask");
    mask.declared = Declared::BitMask;
    mask.line.options.erase("hitmask");
    mask.line.options.erase("mask");
    mask.line.options.erase("as");
    return mask;
}

} // namespace

// The line's own value wins, even an empty one; then comes the default from the style's rule, and
// an empty string if there is no such option or no style.
std::string PictureEntry::Text(const std::string& key) const
{
    const auto given = line.options.find(key);
    if (given != line.options.end())
        return given->second;
    const OptionRule* rule = style ? FindOption(*style, key) : nullptr;
    return rule ? rule->fallback : "";
}

uint32_t PictureEntry::Color(const std::string& key) const
{
    uint32_t color = 0xFF808080;
    // The result can be ignored for values given in a list, since ReadBase has refused Color
    // options that do not parse.
    ArtLists::ParseColor(Text(key), color);
    return color;
}

double PictureEntry::Number(const std::string& key) const
{
    double value = 0;
    ArtLists::ParseNumber(Text(key), value);
    return value;
}

bool PictureEntry::Flag(const std::string& key) const
{
    const std::string text = Text(key);
    return text == "yes" || text == "true" || text == "1";
}

std::vector<std::string> PictureEntry::List(const std::string& key) const
{
    return ArtLists::SplitList(Text(key));
}

// The order matters: a Jpeg or Palette style keeps its encoding however the picture is declared.
// For other styles a mask or alpha declaration forces grey, so an Rgba style declared as a bit
// mask is stored as Grey.
Encoding PictureEntry::GetEncoding() const
{
    if (style && (style->encoding == Encoding::Jpeg || style->encoding == Encoding::Palette))
        return style->encoding;
    if (declared == Declared::AlphaImage || declared == Declared::BitMask || declared == Declared::AlphaMask)
        return Encoding::Grey;
    return style ? style->encoding : Encoding::Rgba;
}

// This path names the written file, its record among the made files and its place in the
// description, so the three agree. It depends on declared and style through GetEncoding.
std::string PictureEntry::RelativePath() const
{
    return section + "/" + name + (GetEncoding() == Encoding::Jpeg ? ".jpg" : ".png");
}

// Part of the fingerprint that decides about redrawing: a new field that affects the drawing must
// be added here, or a change to it goes unnoticed. Options count as written, so changing "yes" to
// "true" also redraws.
std::string PictureEntry::Signature() const
{
    std::string text = std::string(style ? style->name : "") + "|" + name + "|" + section + "|" + std::to_string(width)
        + "x" + std::to_string(height) + "|" + std::to_string(columns) + "x" + std::to_string(rows) + "|"
        + std::to_string(frames) + "|" + std::to_string(static_cast<int>(declared)) + "|" + pose + "|" + direction + "|"
        + std::to_string(piece);
    for (const auto& option : line.options)
        text += "|" + option.first + "=" + option.second;
    return text;
}

std::vector<PictureEntry> ReadPictureEntries(const std::vector<Line>& lines, Problems& problems)
{
    std::vector<PictureEntry> entries;
    for (const Line& line : lines) {
        PictureEntry base;
        // A style's check runs only after ReadBase succeeded, so it gets a known style and valid
        // options.
        if (!ReadBase(line, base, problems) || (base.style->check && !base.style->check(base, problems)))
            continue;
        std::vector<PictureEntry> made;
        bool good = true;
        // A person line without "anims" falls through to the last branch and stays one picture.
        if (base.style->expansion == Expansion::Person && line.options.count("anims") != 0)
            good = ExpandPerson(base, made, problems);
        else if (base.style->expansion == Expansion::Pieces)
            good = ExpandPieces(base, made, problems);
        else
            made.push_back(base);
        // An expansion may fail after adding some entries; they sit in made and are dropped with
        // it, so a faulty line yields no pictures.
        if (!good)
            continue;
        for (const PictureEntry& entry : made) {
            entries.push_back(entry);
            if (!entry.Text("hitmask").empty())
                entries.push_back(HitMaskOf(entry));
        }
    }

    // One picture per name and section; masks name pictures of their section.
    ArtLists::UniqueNames names;
    // Holds pointers into entries, so nothing may be added to that vector from here on.
    std::map<std::pair<std::string, std::string>, const PictureEntry*> known;
    std::vector<PictureEntry> unique;
    for (const PictureEntry& entry : entries) {
        if (names.Claim(entry.line, entry.section, entry.name, problems))
            known.emplace(std::make_pair(entry.section, entry.name), &entry);
    }
    // A second pass, because a line may name a mask that comes later in the lists or that a
    // "hitmask" option created.
    for (const PictureEntry& entry : entries) {
        const auto self = known.find(std::make_pair(entry.section, entry.name));
        // A repeated name finds the entry that claimed it first, at another address, and is left
        // out here.
        if (self == known.end() || self->second != &entry)
            continue;
        const std::string mask = entry.Text("mask");
        if (!mask.empty()) {
            const auto found = known.find(std::make_pair(entry.section, mask));
            if (found == known.end() || found->second->GetEncoding() != Encoding::Grey) {
                problems.Add(entry.line,
                    "\"mask\" names \"" + mask
                        + "\", which is no grey picture (as=alpha, bitmask or alphamask) of section \"" + entry.section
                        + "\"");
                continue;
            }
        }
        unique.push_back(entry);
    }
    return unique;
}

} // namespace SamplePictures
