// Writes every picture, font and sound the game loads into one asset folder.
#include "Generators.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string out = "assets";
    std::string sheet;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc)
            sheet = argv[++i];
        else {
            std::fprintf(stderr, "usage: assetgen [--out DIR] [--sheet FILE.png]\n");
            return 2;
        }
    }
    int failures = generateFonts(out) + generateArt(out, sheet) + generateSound(out);
    if (failures)
        std::fprintf(stderr, "assetgen: %d file(s) failed\n", failures);
    return failures ? 1 : 0;
}
