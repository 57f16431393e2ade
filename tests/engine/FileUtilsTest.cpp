/*
 * Checks which relative names are accepted, in what order the search roots are tried and which
 * roots are derived from the executable's location. The reading test builds two roots in a scratch
 * directory holding the same name with different text, so the result tells which root answered.
 */
#include "engine/platform/FileUtils.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::FileUtils;

TEST(FileUtils, RefusesNamesThatLeaveTheRoot) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"level/level_a_1.json", true},
        {"a/b/../c.png", false},
        {"../etc/passwd", false},
        {"/etc/passwd", false},
        {"", false},
        {"ui\\exit.csb", false},
        {"fonts/x..y.ttf", true},
    };
    // The check looks at the form of the name, not where it leads: "a/b/../c.png" would stay
    // inside the root but is refused. Two dots inside a component, as in "x..y.ttf", are fine.
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::isSafeRelativePath(c.name), c.safe) << c.name;
    }
}

TEST(FileUtils, FirstRootWithTheFileWinsAndMissingFilesReadEmpty) {
    namespace fs = std::filesystem;
    const ScratchDir scratch("fileutils");
    const fs::path& base = scratch.path();
    fs::create_directories(base / "a" / "x");
    fs::create_directories(base / "b" / "x");
    std::ofstream(base / "a" / "x" / "one.txt") << "from a";
    std::ofstream(base / "b" / "x" / "one.txt") << "from b";
    std::ofstream(base / "b" / "x" / "two.txt") << "only b";
    // Lies in the parent of both roots, so "../secret.txt" names a real file. Reading it as empty
    // therefore shows a refusal and not a missing file.
    std::ofstream(base / "secret.txt") << "outside";

    FileUtils files;
    files.setSearchRoots({(base / "a").string(), (base / "b").string()});
    EXPECT_EQ(files.getStringFromFile("x/one.txt"), "from a");
    EXPECT_EQ(files.getStringFromFile("x/two.txt"), "only b");
    EXPECT_EQ(files.getStringFromFile("x/none.txt"), "");
    EXPECT_EQ(files.getStringFromFile("../secret.txt"), "");
}

// Beside an executable in bin/ or in games/ the installed content is found either way: the
// prefix layout's share/gloamdeck and the Debian package's share/games/gloamdeck.
TEST(FileUtils, SearchesBesideTheExecutableForBothInstalledLayouts) {
    FileUtils files;
    files.configure("/flag", "/usr/games/gloamdeck");
    const std::vector<std::string>& roots = files.getSearchRoots();
    // A root that is not found yields roots.size(). The chain of comparisons below ends under that
    // value, so it proves that all three are present as well as in order.
    auto at = [&](const std::string& root) {
        return std::find(roots.begin(), roots.end(), root) - roots.begin();
    };
    // Must stop the test on failure, since front() and back() need a non-empty list.
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), "/flag");
    EXPECT_LT(at("/usr/games/assets"), at("/usr/share/gloamdeck/assets"));
    EXPECT_LT(at("/usr/share/gloamdeck/assets"), at("/usr/share/games/gloamdeck/assets"));
    EXPECT_LT(at("/usr/share/games/gloamdeck/assets"), std::ptrdiff_t(roots.size()));
    EXPECT_EQ(roots.back(), GLOAMDECK_BUILD_ASSETS);
}
