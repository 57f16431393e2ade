// Writes every picture, font and sound the game loads into one asset folder.
#include "Generators.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string out = "assets";
    std::string sheet;
    std::string icons;
    std::string webIcons;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            out = argv[++i];
        } else if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc) {
            sheet = argv[++i];
        } else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc) {
            icons = argv[++i];
        } else if (!std::strcmp(argv[i], "--web-icons") && i + 1 < argc) {
            webIcons = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: assetgen [--out DIR] [--sheet FILE.png] | --icons DIR | --web-icons DIR\n");
            return 2;
        }
    }
    // The desktop icons are a step of their own: the package needs them, the game does not.
    if (!icons.empty()) {
        return generateIcons(icons) ? 1 : 0;
    }
    if (!webIcons.empty()) {
        return generateWebIcons(webIcons) ? 1 : 0;
    }
    int failures = generateFonts(out) + generateArt(out, sheet) + generateSound(out);
    if (failures) {
        std::fprintf(stderr, "assetgen: %d file(s) failed\n", failures);
    }
    return failures ? 1 : 0;
}
