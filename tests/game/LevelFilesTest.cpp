#include "data/CLevel.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The 600 level files kept in the repo load through the game's own loader without a single
// complaint, and each has a table and a deck.
TEST(LevelFilesTest, EveryLevelFileLoadsCleanly) {
    // The repo's files when the source folder is known, else their copy in the build's assets.
    auto* files = engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchRoots();
    if (const char* source = std::getenv("GLOAMDECK_SOURCE_DIR")) {
        files->setSearchRoots({std::string(source) + "/assets"});
    }
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::setLogToStderr(false);
    for (int n = 1; n <= 600; ++n) {
        lines.clear();
        CLevel level;
        level.level = n;
        level.ParseLevelData();
        ASSERT_EQ(lines.size(), 1u) << "level " << n << ": " << (lines.empty() ? "" : lines.back());
        EXPECT_EQ(lines[0], "CLevel::ParseLevelData() enter");
        EXPECT_FALSE(level.cards.empty()) << "level " << n;
        EXPECT_FALSE(level.deck.empty()) << "level " << n;
    }
    engine::setLogSink({});
    engine::setLogToStderr(true);
    files->setSearchRoots(saved);
}

} // namespace
