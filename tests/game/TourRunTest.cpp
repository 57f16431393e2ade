/*
 * Runs the game as a separate process that tours its screens, then judges it from outside by its
 * exit status, its error log and the pictures it leaves. The process must have ended before the
 * folder is read, since the pictures are counted as complete from then on. Every picture found is
 * checked for size and for variety of colour, and the names are gathered in a set that must
 * contain the expected screens.
 */
#include "support/GameProcess.h"
#include "support/ScratchDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace {

// Distinct colours over a coarse grid of the picture: a blank or single-colour frame has one.
size_t coloursIn(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        // An unreadable picture counts as 0 colours, so the caller's lower limit rejects it like a
        // blank one.
        return 0;
    }
    // The conversion gives four bytes a pixel whatever the file's own format, which the x * 4
    // below relies on. It returns a new surface, so the loaded one can be freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return 0;
    }
    std::set<uint32_t> colours;
    // One pixel in 16 each way: a 1024 x 768 picture gives 64 x 48 = 3072 samples, of which the
    // test wants more than 50 different values. Rows are found by pitch because they may be
    // padded.
    for (int y = 0; y < rgba->h; y += 16) {
        for (int x = 0; x < rgba->w; x += 16) {
            colours.insert(*reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4));
        }
    }
    SDL_FreeSurface(rgba);
    return colours.size();
}

} // namespace

// The tour saves a picture of every screen and dialog, each one drawn (not blank), at the size
// asked for.
TEST(TourRunTest, EveryScreenAndDialogIsSavedAndDrawn) {
    const ScratchDir scratch("tour");
    const std::filesystem::path dir = scratch.file("pictures");
    const std::filesystem::path home = scratch.file("home");
    GameProcess game({"--headless", "--tour", dir.string(), "--window", "1024x768"});
    // Both variables point into a home folder that the test names but does not create. If it
    // exists after the run, the game wrote to the player's place.
    game.setEnv("XDG_DATA_HOME", (home / "data").string());
    game.setEnv("HOME", home.string());
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitExit(300.0));
    EXPECT_EQ(game.status(), 0) << game.output();
    // It played on a scratch profile of its own, now gone, and left the player's alone.
    std::smatch named;
    // The match keeps iterators into this string, so it has to stay alive for as long as named is
    // used.
    const std::string log = game.errors();
    ASSERT_TRUE(std::regex_search(log, named, std::regex("the profile is \"([^\"]+)\"")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(named[1].str()).parent_path()))
        << named[1];
    EXPECT_FALSE(std::filesystem::exists(home));

    const char* screens[] = {"loading",
                             "title",
                             "exit-prompt",
                             "rate-prompt",
                             "shop",
                             "shop-spinner",
                             "chapters",
                             "chapters-locked",
                             "levels",
                             "table-dealt",
                             "mid-play",
                             "pause",
                             "result-won",
                             "house-ad",
                             "offer",
                             "result-lost",
                             "obstacle-ice",
                             "obstacle-snow",
                             "obstacle-rock",
                             "obstacle-ivy",
                             "obstacle-open",
                             "obstacle-red-ice",
                             "obstacle-red-snow",
                             "obstacle-hammer"};
    std::set<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().stem().string();
        // Cuts after the first hyphen only, so a stem such as 03-exit-prompt becomes exit-prompt.
        // A stem without a hyphen is kept whole, because npos + 1 wraps to 0.
        saved.insert(name.substr(name.find('-') + 1)); // without the number
        SDL_Surface* image = IMG_Load(entry.path().c_str());
        ASSERT_NE(image, nullptr) << entry.path();
        EXPECT_EQ(image->w, 1024) << entry.path();
        EXPECT_EQ(image->h, 768) << entry.path();
        SDL_FreeSurface(image);
        EXPECT_GT(coloursIn(entry.path().string()), 50u) << entry.path() << " looks blank";
    }
    // Extra pictures are allowed; only a missing one from the list fails, and the loop goes on to
    // name the others.
    for (const char* screen : screens) {
        EXPECT_TRUE(saved.count(screen)) << screen << " was not saved";
    }
}
