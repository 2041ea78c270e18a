// Draws the placeholder pictures the lists in data/samples ask for and
// writes their resource description (see tools/README.md).
//   make_sample_images <list folder> <image folder> <description file> <image prefix> <TrueType face>
//                      [<source folder> ...]
//   make_sample_images --styles
#include "tools/sample_images/MakePictures.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--styles") == 0) {
        std::fputs(SamplePictures::DescribeStyles().c_str(), stdout);
        return 0;
    }
    if (argc < 6) {
        std::fprintf(stderr,
            "usage: make_sample_images <list folder> <image folder> <description file> <image prefix> <TrueType "
            "face> [<source folder> ...]\n       make_sample_images --styles\n");
        return 2;
    }
    return SamplePictures::MakePictures(
               { argv[1], argv[2], argv[3], argv[4], argv[5], std::vector<std::string>(argv + 6, argv + argc) })
        ? 0
        : 1;
}
