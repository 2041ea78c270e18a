// The shop's picture of a restaurant: its room with the things its shop sells
// standing in a row on the floor, each over the tab that sells it, so that a
// player sees what an upgrade is before buying it.
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>

namespace SamplePictures {
namespace {

// One thing on show, read from the "items" option as a list line of its own
// ("STYLE WxH key=value ..."); "hanging" in front hangs it on the wall.
struct ShownItem {
    // Keeps the size given in the list. DrawShowroom shrinks a copy of it.
    PictureEntry entry;
    bool hanging = false;
};

// Appends to items in list order and stops at the first item it can't read, so items then holds
// those before it. DrawShowroom ignores the result and still shows these, while CheckShowroom
// passes the problem on.
bool ReadItems(const PictureEntry& showroom, std::vector<ShownItem>& items, ArtLists::Problems& problems)
{
    const std::vector<std::string> given = ArtLists::SplitList(showroom.Text("items"), '|');
    for (size_t i = 0; i < given.size(); ++i) {
        ShownItem item;
        std::string text = given[i];
        const std::string hanging = "hanging ";
        if (text.compare(0, hanging.size(), hanging) == 0) {
            item.hanging = true;
            text = text.substr(hanging.size());
        }
        // The item's own list line: STYLE and WxH go to their places.
        const size_t afterStyle = text.find(' ');
        // With no space in the text, afterStyle is npos and npos + 1 wraps to 0. That search finds
        // nothing either, so size stays empty and the item is refused below.
        const size_t afterSize = text.find(' ', afterStyle + 1);
        const std::string style = text.substr(0, afterStyle);
        const std::string size
            = afterStyle == std::string::npos ? "" : text.substr(afterStyle + 1, afterSize - afterStyle - 1);
        const std::string options = afterSize == std::string::npos ? "" : text.substr(afterSize + 1);
        // Rebuilds the item as an ordinary list line so that the normal parser checks its style,
        // size and options. "STYLE 40x60 a=b" becomes "SHOWN_ITEM", the showroom's section, then
        // "40x60 1x1 STYLE a=b".
        const std::string line = "SHOWN_ITEM " + showroom.section + " " + size + " 1x1 " + style + " " + options;
        ArtLists::Problems found;
        const std::vector<PictureEntry> read
            = ReadPictureEntries(ArtLists::ParseList(showroom.line.file, line, found), found);
        // The count must be tested before read[0] is touched. Refusing styles that borrow also
        // keeps a showroom from being shown inside a showroom, which would make DrawShowroom call
        // itself.
        if (size.empty() || !found.Empty() || read.size() != 1 || read[0].style->borrows) {
            // Only the first problem is passed on. Its text up to the first ": " is cut, because
            // the problem is filed under the showroom's own line.
            const std::string message = found.Empty() ? "" : found.Messages()[0];
            problems.Add(showroom.line,
                "item " + std::to_string(i + 1) + " (" + given[i] + "): "
                    + (found.Empty() ? std::string("not STYLE WxH key=value... of a style that draws alone")
                                     : message.substr(message.find(": ") + 2)));
            return false;
        }
        item.entry = read[0];
        items.push_back(item);
    }
    return true;
}

// Paints the room over the whole frame first, then each item on its own canvas, which is copied on
// top. The column of an item depends only on its place in the list.
void DrawShowroom(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    PictureEntry room;
    room.style = FindStyle("room");
    room.name = entry.name;
    room.width = frame.Width();
    room.height = frame.Height();
    for (const char* key : { "wall", "floor", "windows" })
        room.line.options[key] = entry.Text(key);
    room.line.options["label"] = "none";
    room.style->draw(frame, FrameInfo { room, 0, info.text });

    ArtLists::Problems ignored;
    std::vector<ShownItem> items;
    ReadItems(entry, items, ignored);
    const double pitch = entry.Number("pitch");
    const double columnWidth = pitch - 10;
    const double foot = entry.Number("foot");
    // "horizon" is not among the options set on room above, so the room style supplies it. It is
    // used as a share of the frame's height, and the wall meets the floor there.
    const double wallFoot = std::round(frame.Height() * room.Number("horizon"));
    for (size_t i = 0; i < items.size(); ++i) {
        // Drawn at its own size, or smaller to fit its column; never larger.
        PictureEntry item = items[i].entry;
        const double bottom = items[i].hanging ? wallFoot * 0.9 : foot;
        // A standing item may reach from foot up to the foot of the wall, a hanging one from its
        // bottom edge up to the top of the frame. With wallFoot 200 and foot 398, that is 198
        // pixels standing and 180 hanging.
        const double space = bottom - (items[i].hanging ? 0 : wallFoot);
        const double scale = std::min({ 1.0, columnWidth / item.width, space / item.height });
        // The style draws at the reduced size instead of having a finished picture scaled down, so
        // entry and canvas must agree. With pitch 130 a column is 120 wide, and a 240x100 item
        // becomes 120x50 if the height allows. The lower limit of 1 keeps the canvas from having
        // no pixels.
        item.width = std::max(1, static_cast<int>(std::lround(item.width * scale)));
        item.height = std::max(1, static_cast<int>(std::lround(item.height * scale)));
        Canvas drawn(item.width, item.height);
        item.style->draw(drawn, FrameInfo { item, 0, info.text });
        // With left 20 and pitch 130 the centres fall at 80, 210 and 340.
        const double centre = entry.Number("left") + pitch * static_cast<double>(i) + columnWidth / 2;
        // The shadow goes down before the item so that the item covers its middle.
        if (!items[i].hanging)
            frame.FillEllipse(centre, foot - 2, item.width * 0.45, 5, 0x40000000);
        frame.Draw(
            drawn, static_cast<int>(std::lround(centre - item.width / 2.0)), static_cast<int>(bottom) - item.height);
    }
}

// Runs the same reader as the drawing and drops the items, so what is accepted here is what gets
// drawn.
bool CheckShowroom(const PictureEntry& entry, ArtLists::Problems& problems)
{
    std::vector<ShownItem> items;
    return ReadItems(entry, items, problems);
}

} // namespace

std::vector<Style> ShowroomStyles()
{
    Style showroom { "showroom",
        "the shop's picture of a restaurant: its room with the things on sale standing in a row, one over each tab",
        { { "wall", OptionType::Color, "#E8D8B0", "" }, { "floor", OptionType::Color, "#C8B088", "" },
            { "windows", OptionType::Number, "2", "windows in the wall" },
            { "items", OptionType::Text, "",
                "the things on sale, separated by |, each as STYLE WxH key=value...; \"hanging\" in front hangs it "
                "on the wall" },
            { "left", OptionType::Number, "20", "the first column's left edge" },
            { "pitch", OptionType::Number, "130", "from one column to the next (each 10 narrower)" },
            { "foot", OptionType::Number, "398", "where the things stand" } },
        DrawShowroom };
    // ReadItems looks at this flag to refuse the style as an item.
    showroom.borrows = true;
    showroom.check = CheckShowroom;
    return FromFile({ showroom }, __FILE__);
}

} // namespace SamplePictures
