#pragma once
#include <string>
#include <vector>

// Reads every "*.sounds" list of a folder, synthesises the sounds whose
// entry changed (or whose file is gone) and writes the resource description
// of them all.
namespace SampleSounds {

struct SoundJob {
    std::string listFolder;
    std::string soundFolder;
    std::string descriptionFile;
    // The sound folder as the description names it ("generated/sounds").
    std::string soundPrefix;
    // The tool's source folders: a change there remakes every sound.
    std::vector<std::string> codeFolders;
};

// False after any problem, each printed on standard error.
bool MakeSounds(const SoundJob& job);

// The styles and their options, for "make_sample_sounds --styles".
std::string DescribeSoundStyles();

} // namespace SampleSounds
