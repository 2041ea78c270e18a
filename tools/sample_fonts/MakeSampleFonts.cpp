// Rasterises the bitmap fonts the lists in data/samples ask for and writes
// their resource description (see tools/README.md).
//   make_sample_fonts <list folder> <font folder> <description file> <font prefix> <TrueType face>
//                     [<source folder> ...]
#include "tools/sample_fonts/MakeFonts.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr,
            "usage: make_sample_fonts <list folder> <font folder> <description file> <font prefix> <TrueType face> "
            "[<source folder> ...]\n");
        return 2;
    }
    return SampleFonts::MakeFonts(
               { argv[1], argv[2], argv[3], argv[4], argv[5], std::vector<std::string>(argv + 6, argv + argc) })
        ? 0
        : 1;
}
