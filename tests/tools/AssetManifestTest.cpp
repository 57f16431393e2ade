// The manifest lists every file the game loads; the build's asset folder must hold them all,
// and the pictures must have the sizes and the clear areas the game's layout relies on.
#include "support/ScratchDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Without the variable the path is relative, so the test program must then be started from the
// folder that holds "assets".
fs::path assetRoot() {
    const char* dir = std::getenv("GLOAMDECK_ASSETS");
    return dir ? dir : "assets";
}

fs::path manifestFile() {
    const char* src = std::getenv("GLOAMDECK_SOURCE_DIR");
    return fs::path(src ? src : ".") / "tools/assetgen/manifest.txt";
}

// "level/level_a_{1..600}.json" stands for 600 names.
std::vector<std::string> expand(const std::string& line) {
    // Each search starts where the one before it hit, so dots or a closing brace ahead of the
    // opening one are not taken for the range. For "level/level_a_{1..600}.json" the three
    // positions are 14, 16 and 21, which cut out "1" and "600".
    const size_t open = line.find('{');
    const size_t dots = line.find("..", open == std::string::npos ? 0 : open);
    const size_t close = line.find('}', dots == std::string::npos ? 0 : dots);
    // A line without a complete range comes back unchanged as its one name, even when it holds a
    // stray brace; the manifest test catches that case by the count.
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos) {
        return {line};
    }
    const int first = std::stoi(line.substr(open + 1, dots - open - 1));
    const int last = std::stoi(line.substr(dots + 2, close - dots - 2));
    std::vector<std::string> names;
    // Both ends are included and numbers get no leading zeros. A range that runs backwards gives
    // no names at all.
    for (int i = first; i <= last; ++i) {
        names.push_back(line.substr(0, open) + std::to_string(i) + line.substr(close + 1));
    }
    return names;
}

std::vector<std::string> manifestLines() {
    // A manifest that cannot be opened gives an empty list, not an error here; the caller has to
    // check for it.
    std::ifstream in(manifestFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

struct PngSize {
    uint32_t w = 0, h = 0;
};

// Reads the size from the first 24 bytes without decoding the picture: a PNG keeps its width at
// byte 16 and its height at byte 20. A file that is absent, too short or not a PNG gives 0 by 0,
// which matches no expected size.
PngSize pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // PNG numbers have the high byte first: 0, 0, 1, 0 makes 256. The cast comes before the shift
    // so that a high byte of 128 or more does not run into the sign bit of an int.
    auto be32 = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
               uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]);
    };
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') {
        return {};
    }
    return {be32(16), be32(20)};
}

} // namespace

TEST(AssetManifest, ListsSafeUniqueNamesThatAllExistInTheBuild) {
    std::vector<std::string> lines = manifestLines();
    // Stops here because an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(lines.empty()) << manifestFile();
    std::set<std::string> seen;
    std::vector<std::string> missing;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty() || line.back() == ' ') << "bad manifest line '" << line << "'";
        std::vector<std::string> expanded = expand(line);
        // A brace must stand for at least two names, so a malformed pattern, "{5..5}" and a
        // backward range all fail.
        EXPECT_TRUE(line.find('{') == line.npos || expanded.size() > 1) << "bad pattern " << line;
        for (const std::string& name : expanded) {
            // Checked on the expanded names, where the two dots of a range are already gone. A
            // leading slash matters because joining an absolute path to the root would drop the
            // root.
            EXPECT_FALSE(name.empty() || name.front() == '/' || name.find("..") != name.npos ||
                         name.find('\\') != name.npos)
                << "name leaves the asset folder: " << name;
            EXPECT_TRUE(seen.insert(name).second) << "listed twice: " << name;
            std::error_code ec;
            // On an error file_size returns the largest value, not 0, so the error code has to be
            // looked at as well, and after the call that sets it.
            if (fs::file_size(assetRoot() / name, ec) == 0 || ec) {
                missing.push_back(name);
            }
        }
    }
    std::string list;
    for (const std::string& m : missing) {
        list += "\n  " + m;
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing or empty in " << assetRoot() << ":"
                                 << list;
}

TEST(AssetManifest, PicturesHaveTheSizesTheLayoutIsBuiltFor) {
    struct Case {
        std::string name;
        uint32_t w, h;
    };
    std::vector<Case> cases = {
        {"cards/revers-1.png", 86, 138},
        {"cards/card-klucz.png", 86, 138},
        {"effect/card-rocks.png", 864, 130},
        {"effect/ice.png", 864, 130},
        {"effect/rice.png", 864, 130},
        {"effect/snow.png", 96, 130},
        {"effect/red_snow.png", 96, 130},
        {"ui/score_window.png", 644, 497},
        // Backgrounds go on past the design area, about the same middle.
        {"theme/bg.png", 1536, 1236},
        {"start/startbg.png", 1140, 1480},
        {"theme/selectBg.png", 1140, 1480},
        {"icon/gloamdeck.png", 256, 256},
    };
    // These names are padded to two digits, allCards_01 to allCards_52, while the swords and
    // backgrounds below count 1, 2, 3 without padding.
    for (int n = 1; n <= 52; ++n) {
        char name[40];
        std::snprintf(name, sizeof name, "cards/allCards_%02d.png", n);
        cases.push_back({name, 86, 138});
    }
    for (int n = 1; n <= 13; ++n) {
        cases.push_back({"cards/sword-" + std::to_string(n) + ".png", 86, 138});
    }
    for (int n = 1; n <= 6; ++n) {
        cases.push_back({"theme/bg" + std::to_string(n) + ".png", 1140, 1480});
    }
    for (const Case& c : cases) {
        PngSize s = pngSize(assetRoot() / c.name);
        EXPECT_EQ(s.w, c.w) << c.name;
        EXPECT_EQ(s.h, c.h) << c.name;
    }
}

// Pictures drawn over other pictures must leave clear what has to show through, and covers
// must cover.
TEST(AssetManifest, OverlaysAreClearWhereTheyMustBeAndCoversAreSolid) {
    struct Case {
        const char* name;
        int x, y; // from the top left
        int minAlpha, maxAlpha;
    };
    // Both limits are inclusive: clear means an alpha of exactly 0, solid anything from 200 to
    // 255. Ranges such as 40 to 190 ask for a see-through layer that is still visible.
    const int clear = 0, solid = 200;
    // In the 864-wide pictures x is 8 * 96 + 48 = 816, the middle of the ninth and last 96-wide
    // span.
    const Case cases[] = {
        {"cards/magic-outline-2.png", 52, 78, 0, clear},  // the card shows through the hint glow
        {"cards/magic-outline-2.png", 52, 8, solid, 255}, // the glow itself, on the card's edge
        {"theme/xiangkuan.png", 270, 190, 0, clear},      // the chapter picture inside its frame
        {"theme/xiangkuan.png", 8, 190, solid, 255},
        {"ui/ms_sound_off.png", 4, 4, 0, clear}, // the cross lies over the on picture
        {"ui/ms_music_off.png", 40, 10, 0, clear},
        {"ui/ms_music_off.png", 40, 40, solid, 255},
        // Face-down covers hide the card; ice lies over a playable card that must stay legible.
        {"effect/card-rocks.png", 8 * 96 + 48, 65, solid, 255},
        {"effect/snow.png", 48, 65, solid, 255},
        {"effect/red_snow.png", 48, 65, solid, 255},
        {"effect/ice.png", 8 * 96 + 48, 65, 40, 190},
        {"effect/rice.png", 8 * 96 + 48, 65, 40, 230},
        // Ivy leaves the rank in the card's top-left corner visible.
        {"effect/ivy.png", 19, 19, 0, 40},
        {"cards/allCards_01.png", 43, 69, solid, 255}, // faces and backs are opaque cards
        {"cards/revers-1.png", 43, 2, solid, 255},
    };
    for (const Case& c : cases) {
        std::string file = (assetRoot() / c.name).string();
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << c.name << ": " << IMG_GetError();
        // Whatever format the file has, this one lays each pixel out as the bytes R, G, B, A on
        // any machine, so alpha is the fourth.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        // The pixel is read through a raw pointer below, so the point must lie inside the picture
        // first.
        ASSERT_TRUE(c.x < rgba->w && c.y < rgba->h) << c.name;
        // Rows are pitch bytes apart, which may be more than four times the width.
        auto* row = static_cast<const uint8_t*>(rgba->pixels) + c.y * rgba->pitch;
        // Copied out before the surface is freed. For x = 52 it is byte 211 of the row.
        int alpha = row[c.x * 4 + 3];
        SDL_FreeSurface(rgba);
        EXPECT_GE(alpha, c.minAlpha) << c.name << " at " << c.x << "," << c.y;
        EXPECT_LE(alpha, c.maxAlpha) << c.name << " at " << c.x << "," << c.y;
    }
}

// The pictures are part of the build: a second run must give the same bytes, sheet included.
TEST(ArtGenerator, DrawsTheSameBytesEveryRun) {
    const char* build = std::getenv("GLOAMDECK_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const ScratchDir scratch("art");
    const fs::path fresh = scratch.path() / "assets";
    fs::path sheet = fresh.string() + "-sheet.png";
    // The sheet and the log are written beside the fresh asset folder, not in it, and all of them
    // go with the scratch folder.
    std::string cmd = (fs::path(build) / "assetgen").string() + " --out " + fresh.string() +
                      " --sheet " + sheet.string() + " > " + fresh.string() + ".log 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "assetgen failed, see " << fresh << ".log";

    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    size_t compared = 0;
    for (const char* dir : {"cards", "effect", "theme", "start", "ui", "icon"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fresh / dir)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            // The path below the fresh folder, such as "cards/revers-1.png", finds the counterpart
            // in the build's assets.
            fs::path rel = fs::relative(entry.path(), fresh);
            // Compared inside EXPECT_TRUE so that a mismatch prints the name and not two pictures'
            // worth of binary data.
            EXPECT_TRUE(bytes(entry.path()) == bytes(assetRoot() / rel)) << rel << " differs";
            ++compared;
        }
    }
    // A floor on the count, so that a run which drew few or no pictures cannot pass by having
    // nothing to compare.
    EXPECT_GE(compared, 150u);
    EXPECT_TRUE(bytes(sheet) == bytes(fs::path(build) / "assetgen-sheet.png"));
}
