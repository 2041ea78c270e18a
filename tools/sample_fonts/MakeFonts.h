#pragma once
#include <string>
#include <vector>

// Reads every "*.fonts" list of a folder and rasterises each bitmap font it
// asks for from a TrueType face: a fill layer and an outline layer, both grey
// mask pictures that the engine tints, plus the font description that names
// them; then writes the resource description of them all.
namespace SampleFonts {

struct FontJob {
    std::string listFolder;
    std::string fontFolder;
    std::string descriptionFile;
    // The font folder as the description names it ("generated/fonts").
    std::string fontPrefix;
    // The default face; "face=" names another file in its folder.
    std::string faceFile;
    // The tool's source folders: a change there remakes every font.
    std::vector<std::string> codeFolders;
};

// False after any problem, each printed on standard error.
bool MakeFonts(const FontJob& job);

} // namespace SampleFonts
