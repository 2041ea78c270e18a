#include "tests/support/TestEnvironment.h"
#include "tests/tools/StyleTestSupport.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/sample_images/PictureEntry.h"
#include "tools/sample_images/Styles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

using SamplePictures::Canvas;
using SamplePictures::PictureEntry;

// The pictures of the sample data that no player sees, which keep their
// numbered frames, and what shows them.
const std::map<std::string, std::string> kDeveloperPictures = {
    { "BUTTON_PLAY", "the engine's widget sample dialog (DIALOG_WIDGETS)" },
    { "BUTTON_THREE_STATES", "the engine's widget sample dialog" },
    { "BUTTON_PLAIN", "the engine's sample dialogs (DIALOG_WIDGETS, DIALOG_TEST)" },
    { "GUI_BADGE", "the engine's styled-text sample and its text-entry sample dialog" },
    { "SLIDER_STEP", "the scroll bars of the engine's sample dialogs and of the resource browser" },
    { "INGAME_GRID", "the engine's frame-grid sample" },
    { "PANORAMA_STRIP", "the engine's sample of a picture too wide for one texture" },
};

std::vector<PictureEntry> SampleData()
{
    ArtLists::Problems problems;
    const std::vector<PictureEntry> entries = SamplePictures::ReadPictureEntries(
        ArtLists::ReadLists(TestSupport::SourceFolder() + "/data/samples", ".pictures", problems), problems);
    EXPECT_TRUE(problems.Empty()) << problems.Messages()[0];
    return entries;
}

// A player never sees a frame's number or a picture's own name: the numbered
// frames stay in the developers' pictures, and no room prints its name.
TEST(SampleLists, PlayersSeeNoFrameNumbersAndNoPictureNames)
{
    const std::vector<PictureEntry> entries = SampleData();
    ASSERT_FALSE(entries.empty());
    std::set<std::string> developers;
    for (const PictureEntry& entry : entries) {
        const std::string style = entry.style->name;
        const std::string where = entry.line.Where() + ": " + entry.name;
        if (style == "room") {
            EXPECT_EQ(entry.Text("label"), "none") << where << " prints its name on the background";
        }
        if (kDeveloperPictures.count(entry.name) != 0) {
            developers.insert(entry.name);
            continue;
        }
        EXPECT_NE(style, "frames") << where << " shows players its frame numbers";
        if (style == "icon" && entry.frames > 1) {
            EXPECT_NE(entry.Text("anim"), "numbered") << where << " shows players its frame numbers";
        }
    }
    for (const auto& developer : kDeveloperPictures)
        EXPECT_EQ(developers.count(developer.first), 1u) << developer.first << " is no longer in the lists";
}

Canvas Frame(const PictureEntry& entry, int index, SamplePictures::TextPainter& text)
{
    Canvas frame(entry.width, entry.height);
    entry.style->draw(frame, SamplePictures::FrameInfo { entry, index, text });
    return frame;
}

bool Drawn(const Canvas& frame)
{
    for (uint32_t pixel : frame.Pixels()) {
        if (pixel >> 24 != 0)
            return true;
    }
    return false;
}

// An icon of several frames tells them apart without digits: each frame
// differs from the one before and shows something.
TEST(SampleLists, EveryWayOfAnimatingAnIconGivesDifferentFrames)
{
    const std::unique_ptr<SamplePictures::TextPainter> text
        = SamplePictures::TextPainter::Open(ToolsTesting::SampleFace());
    ASSERT_TRUE(text);
    ArtLists::Problems problems;
    const std::vector<PictureEntry> entries = SamplePictures::ReadPictureEntries(
        ArtLists::ParseList("anims.pictures",
            "STATES  ingame 32x32 4x1 icon shape=cup background=round anim=states\n"
            "PULSE   ingame 24x24 2x1 icon shape=heart anim=pulse\n"
            "BOB     ingame 32x32 2x1 icon shape=arrowdown anim=bob\n"
            "GROW    ingame 32x32 3x1 icon shape=mouse anim=grow\n"
            "SHRINK  ingame 32x32 3x1 icon shape=mouse anim=shrink\n"
            "WIPE    ingame 32x32 4x1 icon shape=cross anim=wipe\n"
            "COUNT   ingame 36x16 3x1 icon shape=dot anim=count\n"
            "EATEN   ingame 40x24 4x1 icon shape=dot anim=eaten\n"
            "STAND   ingame 40x40 4x1 icon shape=dot anim=eaten\n",
            problems),
        problems);
    ASSERT_TRUE(problems.Empty()) << problems.Messages()[0];
    ASSERT_EQ(entries.size(), 9u);
    for (const PictureEntry& entry : entries) {
        Canvas before = Frame(entry, 0, *text);
        EXPECT_TRUE(Drawn(before)) << entry.name << " frame 0";
        for (int index = 1; index < entry.frames; ++index) {
            Canvas frame = Frame(entry, index, *text);
            EXPECT_TRUE(Drawn(frame)) << entry.name << " frame " << index;
            EXPECT_NE(frame.Pixels(), before.Pixels()) << entry.name << " frame " << index << " repeats the one before";
            before = frame;
        }
    }
}

class IconStyle : public ToolsTesting::StyleDrawing { };

// A plate of treats in a frame taller than the plate stands on a stem and a
// foot: under the plate's middle nothing is see-through down to the bottom,
// while beside the stem the floor shows.
TEST_F(IconStyle, APlateOfTreatsInATallFrameStandsOnAStand)
{
    const Canvas frame = Frame(ReadOne("STAND ingame 40x40 4x1 icon shape=dot anim=eaten"), 3);
    for (int y = 8; y < frame.Height() - 1; ++y)
        EXPECT_EQ(frame.At(20, y) >> 24, 0xFFu) << "row " << y;
    EXPECT_EQ(frame.At(4, 30) >> 24, 0u);
    EXPECT_EQ(frame.At(35, 30) >> 24, 0u);
}

// The compound balloon stands on its bottom and shows two 24-pixel icons 23
// pixels either side of its middle, 96 pixels up, then the 32-pixel dish
// between them: all of that lies on the cloud of both signs.
TEST(SampleLists, TheCompoundBalloonsCloudHoldsItsIcons)
{
    const std::unique_ptr<SamplePictures::TextPainter> text
        = SamplePictures::TextPainter::Open(ToolsTesting::SampleFace());
    ASSERT_TRUE(text);
    const std::pair<int, int> covered[]
        = { { -35, -12 }, { -35, 12 }, { 35, -12 }, { 35, 12 }, { 0, -16 }, { 0, 16 }, { -16, -16 }, { 16, 16 } };
    int signs = 0;
    for (const PictureEntry& entry : SampleData()) {
        if (entry.name.rfind("INGAME_APP_COMPOUND_MERGE_SIGN", 0) != 0)
            continue;
        ++signs;
        const Canvas frame = Frame(entry, 0, *text);
        for (const auto& [dx, dy] : covered) {
            const int x = entry.width / 2 + dx;
            const int y = entry.height - 96 + dy;
            ASSERT_TRUE(x >= 0 && x < entry.width && y >= 0 && y < entry.height) << entry.name;
            EXPECT_EQ(frame.At(x, y), entry.Color("color")) << entry.name << " at " << dx << ", " << dy;
        }
    }
    EXPECT_EQ(signs, 2);
}

// The words of a product's name in order, so both orders of a dish
// ("BREAD_CHEESE", "CHEESE_BREAD") give the same words.
std::vector<std::string> WordsOf(const std::string& name)
{
    std::vector<std::string> words;
    std::string word;
    for (char letter : name + "_") {
        if (letter != '_') {
            word += letter;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    std::sort(words.begin(), words.end());
    return words;
}

// A guest's order is matched by eye: a product's button on the board has the
// shape and colour of its icon in the balloon, and a dish never looks like
// one of its ingredients in another colour (bacon and egg is not a plate of
// bacon). Drinks of one shape in different colours are fine.
TEST(SampleLists, ADishLooksLikeNoneOfItsIngredientsAndEachButtonLikeItsIcon)
{
    const std::string button = "PROD_BUT_";
    const std::string icon = "PROD_ICON_";
    std::map<std::string, const PictureEntry*> icons;
    const std::vector<PictureEntry> entries = SampleData();
    for (const PictureEntry& entry : entries) {
        if (entry.name.rfind(icon, 0) == 0)
            icons[entry.section + "/" + entry.name.substr(icon.size())] = &entry;
    }
    int dishes = 0;
    for (const auto& [dishKey, dish] : icons) {
        const std::vector<std::string> made = WordsOf(dish->name.substr(icon.size()));
        for (const auto& [key, ingredient] : icons) {
            const std::vector<std::string> part = WordsOf(ingredient->name.substr(icon.size()));
            if (ingredient->section != dish->section || part.size() >= made.size()
                || !std::includes(made.begin(), made.end(), part.begin(), part.end()))
                continue;
            ++dishes;
            EXPECT_NE(dish->Text("shape"), ingredient->Text("shape")) << dishKey << " looks like " << key;
        }
    }
    EXPECT_GE(dishes, 20);
    for (const PictureEntry& entry : entries) {
        if (entry.name.rfind(button, 0) != 0 || entry.name == "PROD_BUT_INVISIBLE")
            continue;
        const auto found = icons.find(entry.section + "/" + entry.name.substr(button.size()));
        ASSERT_NE(found, icons.end()) << entry.name << " has no icon in " << entry.section;
        EXPECT_EQ(entry.Text("shape"), found->second->Text("shape")) << entry.section << ": " << entry.name;
        EXPECT_EQ(entry.Text("color"), found->second->Text("color")) << entry.section << ": " << entry.name;
    }
}

// A hidden friend found in a restaurant rises into its pause: there it is
// the same thing, drawn large.
TEST(SampleLists, EachHiddenFriendIsDrawnInItsPauseAsInTheRoom)
{
    const std::string room = "DECO_LK_";
    std::map<std::string, const PictureEntry*> pauses;
    const std::vector<PictureEntry> entries = SampleData();
    for (const PictureEntry& entry : entries) {
        if (entry.name.rfind("PAUSE_", 0) == 0)
            pauses[entry.name.substr(6)] = &entry;
    }
    int friends = 0;
    for (const PictureEntry& entry : entries) {
        if (entry.name.rfind(room, 0) != 0)
            continue;
        ++friends;
        const auto pause = pauses.find(entry.name.substr(room.size()));
        ASSERT_NE(pause, pauses.end()) << entry.name << " has no pause picture";
        EXPECT_EQ(entry.Text("shape"), pause->second->Text("shape")) << entry.name;
    }
    EXPECT_EQ(friends, 10);
}

} // namespace
