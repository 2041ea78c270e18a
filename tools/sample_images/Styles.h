#pragma once
#include "tools/sample_images/Canvas.h"
#include "tools/sample_images/PictureEntry.h"
#include "tools/sample_images/TextPainter.h"

#include <cstddef>
#include <string>
#include <vector>

// The picture styles: how a list line is drawn. Each style draws one frame
// at a time; the tool lays the frames out in the entry's grid.
namespace SamplePictures {

// Choices: a list each of whose items is one of the choices.
enum class OptionType { Color, Number, Text, Flag, List, Name, Choice, Choices };

struct OptionRule {
    const char* key;
    OptionType type;
    // The value when the line gives none ("" for none).
    const char* fallback;
    // Choices "a|b|c" for a Choice or Choices, otherwise a short help text.
    const char* help;
};

struct FrameInfo {
    const PictureEntry& entry;
    int index;
    TextPainter& text;
};

// How a line turns into pictures.
enum class Expansion {
    None,
    Person, // "anims" and "dirs" give one picture per pose and direction
    Pieces, // nine frame pieces, NAME_0 to NAME_8
};

struct Style {
    const char* name;
    const char* summary;
    std::vector<OptionRule> options;
    void (*draw)(Canvas& frame, const FrameInfo& info);
    Declared declared = Declared::Image;
    Encoding encoding = Encoding::Rgba;
    Expansion expansion = Expansion::None;
    // The file of the style's family: a change there redraws its pictures
    // only (set by FromFile).
    const char* source = "";
    // Draws with the styles of other families: any change of the tool's
    // code redraws its pictures.
    bool borrows = false;
    // Checks what the options alone cannot (reported as the line's
    // problems); a line that fails is left out.
    bool (*check)(const PictureEntry& entry, ArtLists::Problems& problems) = nullptr;
};

// The names of a table's rows as the choices of an option ("a|b|c").
template <class Row, size_t N> std::string ChoicesOf(const Row (&rows)[N])
{
    std::string all;
    for (const Row& row : rows)
        all += (all.empty() ? "" : "|") + std::string(row.name);
    return all;
}

// The row of the table that the name picks; null for none.
template <class Row, size_t N> const Row* RowNamed(const Row (&rows)[N], const std::string& name)
{
    for (const Row& row : rows) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

// The line's "color", or the shape's own when the line gives none.
inline uint32_t ColorOr(const PictureEntry& entry, uint32_t own)
{
    return entry.Text("color").empty() ? own : entry.Color("color");
}

// Every style, and the options every style takes.
const std::vector<Style>& AllStyles();
const std::vector<OptionRule>& CommonOptions();
const Style* FindStyle(const std::string& name);
// The rule of a key for the entry's style (its own or a common one).
const OptionRule* FindOption(const Style& style, const std::string& key);

// The styles of a family's file, each marked with the file's name.
std::vector<Style> FromFile(std::vector<Style> styles, const char* file);

// The style tables of each family, joined by AllStyles.
std::vector<Style> BasicStyles();
std::vector<Style> InterfaceStyles();
std::vector<Style> IconStyles();
std::vector<Style> FurnitureStyles();
std::vector<Style> DecorStyles();
std::vector<Style> OutdoorStyles();
std::vector<Style> ShowroomStyles();
std::vector<Style> MapStyles();
std::vector<Style> PersonStyles();
std::vector<Style> SceneryStyles();
std::vector<Style> MaskStyles();
std::vector<Style> HelpStyles();

// The icon shapes ("cup|plate|..."), and one drawn to fill the box; a
// colour of 0 takes the shape's own colour.
const char* IconShapes();
void DrawIcon(
    Canvas& canvas, const std::string& shape, double x, double y, double width, double height, uint32_t color);
// The shape's own colour.
uint32_t IconColor(const std::string& shape);

// The frame number in small block digits at the top left, for pictures
// whose frames look alike otherwise.
void FrameNumber(Canvas& frame, int index);
// The entry's "label" option, or its name without the common prefixes,
// written across the box.
std::string LabelOf(const PictureEntry& entry);

} // namespace SamplePictures
