#pragma once
#include <string>
#include <vector>

// Reads every "*.pictures" list of a folder, draws the pictures whose entry
// changed (or whose file is gone) into the images folder and writes the
// resource description that declares them all.
namespace SamplePictures {

struct PictureJob {
    std::string listFolder;
    std::string imageFolder;
    std::string descriptionFile;
    // The folder of the images as the description names it, relative to
    // the data folder ("generated/images").
    std::string imagePrefix;
    std::string faceFile;
    // The tool's source folders: a change there redraws every picture.
    std::vector<std::string> codeFolders;
};

// False after any problem; every problem is printed on standard error as
// "file:line: message" where a list line is at fault.
bool MakePictures(const PictureJob& job);

// The styles and their options, for "make_sample_images --styles".
std::string DescribeStyles();

} // namespace SamplePictures
