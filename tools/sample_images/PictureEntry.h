#pragma once
#include "tools/art_lists/ArtList.h"

#include <cstdint>
#include <string>
#include <vector>

// One picture the lists ask for, after expansion (a person line gives a
// picture per animation and direction), with its options checked.
namespace SamplePictures {

struct Style;

// How the picture is declared in the resource description.
enum class Declared {
    Image, // <Image file=...>
    AlphaImage, // <Image mask=...>: the grey picture tints white
    BitMask, // <Mask bitmask=...>: a hit mask
    AlphaMask, // <Mask alphamask=...>: a grey mask (threshold images)
    FileOnly, // no entry: another description names the file
};

enum class Encoding { Rgba, Grey, Jpeg, Palette };

struct PictureEntry {
    ArtLists::Line line;
    const Style* style = nullptr;
    std::string name;
    std::string section;
    // One frame's size, and the grid of frames.
    int width = 0;
    int height = 0;
    int columns = 1;
    int rows = 1;
    int frames = 1;
    Declared declared = Declared::Image;
    // Set by expansion: the pose and direction of a person sheet, the piece
    // of a nine-piece frame.
    std::string pose;
    std::string direction;
    int piece = -1;

    // The option's value, or the style's default.
    std::string Text(const std::string& key) const;
    uint32_t Color(const std::string& key) const;
    double Number(const std::string& key) const;
    bool Flag(const std::string& key) const;
    std::vector<std::string> List(const std::string& key) const;

    Encoding GetEncoding() const;
    // The file under the images folder: "<section>/<name>.png" (or ".jpg").
    std::string RelativePath() const;
    // What the picture is made from, for telling an unchanged entry.
    std::string Signature() const;
};

// Entries of the list lines; every problem is reported with its file and
// line, and a line with a problem gives no entry.
std::vector<PictureEntry> ReadPictureEntries(const std::vector<ArtLists::Line>& lines, ArtLists::Problems& problems);

} // namespace SamplePictures
