// Fonts are free fonts from Debian's packages, copied under the names the game loads, each with
// its package's copyright file beside it. The combo counter's bitmap font is drawn here.
#include "Generators.h"
#include "fonts/ComboNumberFont.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct SystemFont {
    const char* gameName; // under fonts/
    const char* systemPath;
    const char* package; // Debian package that installs systemPath (listed in install-deps)
};

// Headings and scores want a heavy geometric face, dialog titles a lively script, level numbers a
// fat rounded hand, and Chinese a CJK face that also covers Latin digits.
constexpr SystemFont kFonts[] = {
    {"Borghs_Normal.ttf", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
     "fonts-league-spartan"},
    {"Fitzgerald_Regular.ttf", "/usr/share/fonts/opentype/lobster/lobster.otf", "fonts-lobster"},
    {"PhattPhreddy.ttf", "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
     "fonts-leckerli-one"},
    {"FZCuYuan-M03S.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
};

bool copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot copy %s to %s: %s\n", from.c_str(), to.c_str(),
                     ec.message().c_str());
        return false;
    }
    // The copy keeps the system file's mode; make it writable so a later run can overwrite it.
    fs::permissions(to,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    ec);
    return true;
}

int installSystemFont(const SystemFont& font, const fs::path& fontDir) {
    fs::path source = font.systemPath;
    fs::path licence = fs::path("/usr/share/doc") / font.package / "copyright";
    if (!fs::is_regular_file(source)) {
        std::fprintf(stderr,
                     "assetgen: font fonts/%s needs %s, which is missing: install the Debian "
                     "package %s (scripts/install-deps)\n",
                     font.gameName, source.c_str(), font.package);
        return 1;
    }
    if (!fs::is_regular_file(licence)) {
        std::fprintf(stderr, "assetgen: font fonts/%s: licence %s is missing (package %s)\n",
                     font.gameName, licence.c_str(), font.package);
        return 1;
    }
    fs::path target = fontDir / font.gameName;
    fs::path licenceTarget = fontDir / (target.stem().string() + ".LICENSE.txt");
    return copyFile(source, target) && copyFile(licence, licenceTarget) ? 0 : 1;
}

} // namespace

int generateFonts(const std::string& outDir) {
    fs::path fontDir = fs::path(outDir) / "fonts";
    std::error_code ec;
    fs::create_directories(fontDir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", fontDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const SystemFont& font : kFonts) {
        failures += installSystemFont(font, fontDir);
    }
    failures += writeComboNumberFont(fontDir.string());
    return failures;
}
