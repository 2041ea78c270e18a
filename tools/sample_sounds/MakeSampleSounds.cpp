// Synthesises the sounds and music the lists in data/samples ask for and
// writes their resource description (see tools/README.md).
//   make_sample_sounds <list folder> <sound folder> <description file> <sound prefix> [<source folder> ...]
//   make_sample_sounds --styles
#include "tools/sample_sounds/MakeSounds.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--styles") == 0) {
        std::fputs(SampleSounds::DescribeSoundStyles().c_str(), stdout);
        return 0;
    }
    if (argc < 5) {
        std::fprintf(stderr,
            "usage: make_sample_sounds <list folder> <sound folder> <description file> <sound prefix> [<source "
            "folder> ...]\n       make_sample_sounds --styles\n");
        return 2;
    }
    return SampleSounds::MakeSounds(
               { argv[1], argv[2], argv[3], argv[4], std::vector<std::string>(argv + 5, argv + argc) })
        ? 0
        : 1;
}
