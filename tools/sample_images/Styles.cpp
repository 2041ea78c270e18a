/*
 * Joins the style tables of all families into one list, looks up styles and option rules in it,
 * and holds two helpers that styles share for numbering and labelling frames. The lists are built
 * at first use and then kept, so the pointers that the lookups hand out stay valid.
 */
#include "tools/sample_images/Styles.h"

#include <cstring>

namespace SamplePictures {

const std::vector<OptionRule>& CommonOptions()
{
    static const std::vector<OptionRule> options = {
        { "as", OptionType::Choice, "", "image|alpha|bitmask|alphamask|file" },
        { "mask", OptionType::Name, "", "a grey picture of the same section that cuts this one (Image mask)" },
        { "hitmask", OptionType::Name, "", "also writes a hit mask of this shape under that name (Mask bitmask)" },
        { "threshold", OptionType::Number, "0.5", "hitmaskthreshold of a mask" },
        { "padding", OptionType::Flag, "", "the Image's padding key" },
        { "separateframes", OptionType::Flag, "", "the Image's separateframes key" },
        { "frames", OptionType::Number, "", "fewer frames than the grid holds (framecount)" },
    };
    return options;
}

const std::vector<Style>& AllStyles()
{
    static const std::vector<Style> styles = [] {
        std::vector<Style> all;
        for (const auto& family :
            { BasicStyles(), InterfaceStyles(), IconStyles(), FurnitureStyles(), DecorStyles(), OutdoorStyles(),
                ShowroomStyles(), MapStyles(), PersonStyles(), SceneryStyles(), MaskStyles(), HelpStyles() })
            all.insert(all.end(), family.begin(), family.end());
        return all;
    }();
    return styles;
}

std::vector<Style> FromFile(std::vector<Style> styles, const char* file)
{
    // Keeps what follows the last slash, as in "StylesBasic.cpp". The pointer goes into the
    // caller's string, which must outlive the styles, as __FILE__ does.
    const char* slash = std::strrchr(file, '/');
    for (Style& style : styles)
        style.source = slash ? slash + 1 : file;
    return styles;
}

const Style* FindStyle(const std::string& name)
{
    for (const Style& style : AllStyles()) {
        if (name == style.name)
            return &style;
    }
    return nullptr;
}

const OptionRule* FindOption(const Style& style, const std::string& key)
{
    // The style's own rules come first, so one of them can replace a common rule with the same
    // key.
    for (const OptionRule& rule : style.options) {
        if (key == rule.key)
            return &rule;
    }
    for (const OptionRule& rule : CommonOptions()) {
        if (key == rule.key)
            return &rule;
    }
    return nullptr;
}

void FrameNumber(Canvas& frame, int index)
{
    const double cell = frame.Height() >= 48 && frame.Width() >= 48 ? 2 : 1;
    const int digits = static_cast<int>(std::to_string(index).size());
    // Four cells a digit plus a margin: index 12 at cell 2 gives a panel 18 by 14.
    frame.FillRect(1, 1, (digits * 4 + 1) * cell, 7 * cell, 0xB0202020);
    frame.Number(1 + cell, 1 + cell, index, cell, 0xFFFFFFFF);
}

std::string LabelOf(const PictureEntry& entry)
{
    const std::string given = entry.Text("label");
    if (!given.empty())
        return given;
    std::string name = entry.name;
    // Each prefix is tried once in this order, so GUI_ICON_CUP ends as CUP. A name that is nothing
    // but a prefix stays.
    for (const char* prefix : { "BUTTON_", "INGAME_", "GUI_", "ICON_", "SIGN_" }) {
        if (name.compare(0, std::strlen(prefix), prefix) == 0 && name.size() > std::strlen(prefix))
            name = name.substr(std::strlen(prefix));
    }
    for (char& c : name) {
        if (c == '_')
            c = ' ';
    }
    return name;
}

} // namespace SamplePictures
