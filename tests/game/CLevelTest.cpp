/*
 * Checks how CLevel reads a level file: which file it opens, what it fills in for absent members,
 * and how it treats input that is broken, too large or out of range. Each test writes a small JSON
 * file with write(), reads it with load() and looks at both the cards and the log. A file that
 * cannot be read gives an empty level, while a bad entry costs only itself. In both cases the log
 * names the file and the reason.
 */
#include "data/CLevel.h"
#include "data/CardType.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <climits>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A private asset root holding level files written by the test, and the log lines of a load.
class CLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "level");
        // The file utilities and the log sink are shared by the process, so the old roots are kept
        // for TearDown() to put back.
        savedRoots_ = engine::FileUtils::getInstance()->getSearchRoots();
        engine::FileUtils::getInstance()->setSearchRoots({root_.string()});
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        // The sink set above holds a pointer to this fixture and must be taken out before the
        // fixture is destroyed.
        engine::setLogSink({});
        engine::setLogToStderr(true);
        engine::FileUtils::getInstance()->setSearchRoots(savedRoots_);
    }
    void write(int n, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any load.
        std::ofstream(root_ / "level" / ("level_a_" + std::to_string(n) + ".json")) << text;
    }
    CLevel load(int n) {
        CLevel level;
        // The number must be set before parsing, because it decides which file is opened.
        level.level = n;
        level.ParseLevelData();
        return level;
    }
    bool logged(const std::string& fragment) const {
        for (const auto& line : lines_) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Must stay above root_, which refers to the path inside it.
    ScratchDir scratch_{"clevel"};
    const fs::path& root_ = scratch_.path();
    std::vector<std::string> savedRoots_;
    std::vector<std::string> lines_;
};

TEST_F(CLevelTest, LoadsTheFileOfItsNumberWithDefaultsForAbsentMembers) {
    // The second card's code 41 comes back as PROP_ICE: the file's codes are not the enum's
    // values. The unknown member "extra" is passed over.
    write(207, R"({"cards":[{"x":500,"y":300,"id":14},{"x":410,"y":360,"r":-15,"id":52,"prop":41}],
                  "deck":[3,40,7],"extra":true})");
    CLevel level = load(207);
    ASSERT_EQ(level.cards.size(), 2u);
    const CCardInfo& first = level.cards[0];
    EXPECT_EQ(first.x, 500);
    EXPECT_EQ(first.y, 300);
    EXPECT_EQ(first.r, 0);
    EXPECT_EQ(first.id, 14);
    EXPECT_EQ(first.prop, PROP_NONE);
    EXPECT_EQ(first.index, 1);
    EXPECT_TRUE(first.covers.empty());
    EXPECT_EQ(level.cards[1].r, -15);
    EXPECT_EQ(level.cards[1].prop, PROP_ICE);
    EXPECT_EQ(level.cards[1].index, 2);
    EXPECT_EQ(level.deck, (std::vector<int32_t>{3, 40, 7}));
    EXPECT_TRUE(logged("CLevel::ParseLevelData() enter"));
    EXPECT_EQ(CLevel::PathForLevel(1), "level/level_a_1.json");
}

// The cases with id 105 show that its kind does not depend on the code: both 41 and 0 give
// PROP_OPEN. A code that is not known, such as 99 or 5, gives PROP_NONE and the card is still
// kept.
TEST_F(CLevelTest, MapsFileCodesToPropKindsAndTheHammerIsAlwaysOpen) {
    struct Case {
        int id, code, kind;
    } cases[] = {{1, 32, PROP_ROCK},     {1, 41, PROP_ICE},   {1, 31, PROP_SNOW},
                 {1, 22, PROP_IVY},      {1, 42, PROP_OPEN},  {1, 33, PROP_RED_ICE},
                 {1, 43, PROP_RED_SNOW}, {1, 99, PROP_NONE},  {1, 5, PROP_NONE},
                 {105, 41, PROP_OPEN},   {105, 0, PROP_OPEN}, {201, 0, PROP_NONE}};
    std::string text = R"({"cards":[)";
    for (const auto& c : cases) {
        text += R"({"x":1,"y":1,"id":)" + std::to_string(c.id) + R"(,"prop":)" +
                std::to_string(c.code) + "},";
    }
    // Turns the comma after the last entry into the closing bracket, which keeps the text valid
    // JSON.
    text.back() = ']';
    write(3, text + "}");
    CLevel level = load(3);
    ASSERT_EQ(level.cards.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(level.cards[i].prop, cases[i].kind)
            << "id " << cases[i].id << " code " << cases[i].code;
    }
}

TEST_F(CLevelTest, ABrokenFileGivesAnEmptyLevelAndSaysWhatIsWrongAndWhere) {
    // The text is 17 characters long, so the offset 17 in the message is the point where it breaks
    // off.
    write(5, R"({"cards":[{"x":1,)");
    CLevel broken = load(5);
    EXPECT_TRUE(broken.cards.empty());
    EXPECT_TRUE(broken.deck.empty());
    EXPECT_TRUE(logged("read json file level/level_a_5.json failed because of an error at offset "
                       "17: Missing a name for object member."));

    CLevel missing = load(6);
    EXPECT_TRUE(missing.cards.empty());
    EXPECT_TRUE(logged("read json file level/level_a_6.json failed because of a missing file"));
}

TEST_F(CLevelTest, AFileTooDeepOrTooLargeIsRefusedAndTooManyCardsAreCut) {
    // 140,000 deep is 280 KB; a recursive parser runs out of stack long before the end.
    write(7, R"({"cards":)" + std::string(140000, '[') + std::string(140000, ']') + "}");
    EXPECT_TRUE(load(7).cards.empty());
    // The opening text {"cards": fills offsets 0 to 8 and its brace is level 1. The first square
    // bracket, at offset 9, is level 2, so level 513, the first one too many, is at offset 520.
    EXPECT_TRUE(logged("read json file level/level_a_7.json failed because of nesting deeper "
                       "than 512 at offset 520"));
    CLevel direct;
    // The nesting limit also holds when text is parsed directly, without a file, and the return
    // value reports the refusal.
    EXPECT_FALSE(direct.ParseLevelText(std::string(200000, '[') + std::string(200000, ']'), "x"));

    // 21 characters before the spaces, 5 * 1048576 spaces and 2 after them make 5242903 bytes. The
    // JSON itself is valid, so size is the sole reason for refusing it.
    write(8, R"({"cards":[],"deck":[1)" + std::string(5 << 20, ' ') + "]}");
    EXPECT_TRUE(load(8).deck.empty());
    EXPECT_TRUE(logged("read json file level/level_a_8.json failed because of its size, 5242903 "
                       "bytes (at most 4194304)"));

    std::string many = R"({"cards":[)";
    for (int i = 0; i < 600; ++i) {
        // The ids run from 1 to 52 and start over, so no entry is skipped as invalid and the cut
        // alone decides what is left.
        many += R"({"x":500,"y":300,"id":)" + std::to_string(i % 52 + 1) + "},";
    }
    many.back() = ']';
    many += R"(,"deck":[)";
    for (int i = 0; i < 600; ++i) {
        many += std::to_string(i % 52 + 1) + ",";
    }
    many.back() = ']';
    write(9, many + "}");
    // Earlier loads have logged lines of their own, and the count below is for this load alone.
    lines_.clear();
    CLevel cut = load(9);
    EXPECT_EQ(cut.cards.size(), CLevel::kMaxTableCards);
    EXPECT_EQ(cut.cards.back().index, 500);
    EXPECT_EQ(cut.deck.size(), CLevel::kMaxDeckCards);
    EXPECT_TRUE(logged("level/level_a_9.json: 600 cards, only the first 500 are dealt"));
    EXPECT_TRUE(logged("level/level_a_9.json: 600 deck cards, only the first 500 are dealt"));
    // The line written on entering the parser, one for the cards and one for the deck.
    EXPECT_EQ(lines_.size(), 3u) << "one line each, never one per card";
}

// The limits themselves are allowed: -10000, 10000 and -3600 are kept, while 10001, -10001 and
// 3601 are not. INT_MIN is tried because it has no positive counterpart in an int, so a check that
// first dropped the sign would overflow.
TEST_F(CLevelTest, CardsFarOffTheTableAreLoggedAndSkipped) {
    struct Case {
        int x, y, r;
        bool kept;
    } cases[] = {
        {INT_MIN, 300, 0, false},   {500, INT_MIN, 0, false},   {INT_MAX, INT_MAX, 0, false},
        {500, 300, INT_MIN, false}, {500, 300, INT_MAX, false}, {10001, 300, 0, false},
        {500, -10001, 0, false},    {500, 300, 3601, false},    {-10000, 10000, -3600, true},
        {63, 461, 90, true},
    };
    std::string text = R"({"cards":[)";
    for (const auto& c : cases) {
        text += R"({"id":1,"x":)" + std::to_string(c.x) + R"(,"y":)" + std::to_string(c.y) +
                R"(,"r":)" + std::to_string(c.r) + "},";
    }
    text.back() = ']';
    write(10, text + "}");
    CLevel level = load(10);
    std::vector<int32_t> kept;
    for (const CCardInfo& card : level.cards) {
        kept.push_back(card.index);
    }
    std::vector<int32_t> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].kept) {
            // The index counts from 1 by position in the file, so the two cards kept, rows 8 and 9
            // of the table, carry 9 and 10.
            expected.push_back(static_cast<int32_t>(i) + 1);
        }
    }
    EXPECT_EQ(kept, expected);
    // The log counts cards from 0, so its card 0 is the one whose index would be 1.
    EXPECT_TRUE(logged("level/level_a_10.json: card 0 skipped, \"x\" -2147483648 is off the table "
                       "(-10000 to 10000)"));
    EXPECT_TRUE(logged("level/level_a_10.json: card 3 skipped, \"r\" -2147483648 is off the table "
                       "(-3600 to 3600)"));
}

TEST_F(CLevelTest, BadEntriesAreLoggedAndSkippedWhileTheRestLoads) {
    // Apart from the first and last, each card has one fault: x is text, the id is 53, 0 or 106, x
    // is a fraction, the entry is no object, or prop is text. The deck accepts fewer ids than the
    // table: 105 is kept as a card but dropped from the deck.
    write(9, R"({"cards":[{"x":1,"y":2,"id":1},
                            {"x":"left","y":2,"id":2},
                            {"x":1,"y":2,"id":53},
                            {"x":1,"y":2,"id":0},
                            {"x":1,"y":2,"id":106},
                            {"x":1.5,"y":2,"id":3},
                            7,
                            {"x":1,"y":2,"id":4,"prop":"ice"},
                            {"x":1,"y":2,"id":105}],
                  "deck":[1,0,53,"two",52,105]})");
    CLevel level = load(9);
    ASSERT_EQ(level.cards.size(), 2u);
    // Indices stay the file positions, so the covering relation keeps its identities.
    EXPECT_EQ(level.cards[0].index, 1);
    EXPECT_EQ(level.cards[1].index, 9);
    EXPECT_EQ(level.deck, (std::vector<int32_t>{1, 52}));
    EXPECT_TRUE(logged("level/level_a_9.json: card 1 skipped, \"x\" is not an integer"));
    EXPECT_TRUE(logged("level/level_a_9.json: card 2 skipped, id 53 is not a table card"));
    EXPECT_TRUE(logged("level/level_a_9.json: card 6 skipped, not an object"));
    EXPECT_TRUE(logged("level/level_a_9.json: deck entry 3 skipped"));
}

TEST_F(CLevelTest, ArraysOfTheWrongShapeReadAsEmpty) {
    // The two arrays are judged separately, so a "cards" member of the wrong type does not cost
    // the level its deck.
    write(11, R"({"cards":{"x":1},"deck":[4]})");
    CLevel level = load(11);
    EXPECT_TRUE(level.cards.empty());
    EXPECT_EQ(level.deck, (std::vector<int32_t>{4}));
    EXPECT_TRUE(logged("\"cards\" is not an array"));

    // Here the top level itself is an array, so there are no members to look up and the deck stays
    // empty.
    write(12, "[1,2,3]");
    EXPECT_TRUE(load(12).deck.empty());
    EXPECT_TRUE(logged("not a JSON object"));
}

} // namespace
