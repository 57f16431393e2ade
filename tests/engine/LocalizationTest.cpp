/*
 * Checks the JSON text table and the switch between localization managers, with real files written
 * to a scratch directory. FileUtils, JsonLocalizationManager and the current manager are all
 * process-wide, so the fixture points the first at the scratch directory and puts all three back
 * afterwards. A test writes a file, loads it with initLanguageData and asks for texts by key. A
 * key that has no text is answered with the key itself, and the tests use that to see that a table
 * is gone.
 */
#include "engine/platform/Localization.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonFile.h"

#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// Points the shared FileUtils at a scratch asset root for one test.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::getInstance()->getSearchRoots();
        FileUtils::getInstance()->setSearchRoots({dir_.path().string()});
        std::filesystem::create_directories(dir_.path() / "configs");
    }
    void TearDown() override {
        // These undo state that outlives the test. Passing nullptr makes the JSON manager the
        // current one again.
        FileUtils::getInstance()->setSearchRoots(saved_);
        JsonLocalizationManager::getInstance()->clear();
        setCurrentLocalizationManager(nullptr);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_.path() / name) << text;
    }

    ScratchDir dir_{"localization"};
    std::vector<std::string> saved_;
};

// Brackets the key, so its answer can't be mistaken for the JSON manager's, which gives an unknown
// key back bare.
struct FixedTexts : LocalizationManager {
    std::string getLocalizationString(const std::string& key) const override {
        return "[" + key + "]";
    }
};

} // namespace

TEST_F(LocalizationTest, StringMembersAreTextsAndEverythingElseAnswersTheKey) {
    write("configs/lang-en.json",
          R"({"back": "Back", "shopTitle": "Shop \u00e9", "count": 3, "nested": {"a": "b"},
              "nothing": null, "": "blank key", "Back": "case"})");
    auto* texts = JsonLocalizationManager::getInstance();
    ASSERT_TRUE(texts->initLanguageData("configs/lang-en.json"));
    EXPECT_EQ(texts->getLocalizationString("back"), "Back");
    EXPECT_EQ(texts->getLocalizationString("shopTitle"), "Shop \xc3\xa9");
    EXPECT_EQ(texts->getLocalizationString("Back"), "case");
    for (const char* key : {"count", "nested", "nothing", "missing", "BACK"}) {
        EXPECT_EQ(texts->getLocalizationString(key), key);
    }
}

TEST_F(LocalizationTest, AnUnusableFileLeavesNoTable) {
    struct Case {
        const char* what;
        const char* content; // null: no file
    } cases[] = {
        {"missing", nullptr},          {"empty", ""},
        {"an array", R"(["back"])"},   {"a string", R"("back")"},
        {"broken", R"({"back": "Ba)"},
    };
    auto* texts = JsonLocalizationManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good table is loaded before each bad file, so the checks below show that the failed
        // load emptied it and not that it was empty all along.
        write("configs/good.json", R"({"back": "Back"})");
        ASSERT_TRUE(texts->initLanguageData("configs/good.json"));
        // Clears the previous case's file, or a case with null content would find one.
        std::filesystem::remove(dir_.path() / "configs/bad.json");
        if (c.content) {
            write("configs/bad.json", c.content);
        }
        EXPECT_FALSE(texts->initLanguageData("configs/bad.json"));
        EXPECT_EQ(texts->getLocalizationString("back"), "back");
        EXPECT_EQ(texts->size(), 0u);
    }
}

TEST_F(LocalizationTest, AFileTooDeepOrTooLargeIsRefusedWithALogLine) {
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    } cases[] = {
        // A recursive parser ran out of stack on this and the game never started.
        {"200,000 deep", R"({"back": )" + std::string(200000, '[') + std::string(200000, ']') + "}",
         "nesting deeper than 512 at offset 520"},
        // One text that size grew the game to many gigabytes.
        {"too large", R"({"back": ")" + std::string(kMaxJsonBytes, 'x') + R"("})",
         "its size, 4194316 bytes (at most 4194304)"},
    };
    // The opening text before the brackets is 9 characters and the object is level 1, so level 2
    // opens at offset 9 and level 513 at 520. In the second case 10 characters before the text and
    // 2 after it make 4194304 + 12 = 4194316 bytes.
    auto* texts = JsonLocalizationManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("configs/bad.json", c.content);
        LogCapture log;
        EXPECT_FALSE(texts->initLanguageData("configs/bad.json"));
        EXPECT_EQ(texts->getLocalizationString("back"), "back");
        EXPECT_TRUE(log.contains(std::string("JsonLocalizationManager: \"configs/bad.json\" is "
                                             "refused because of ") +
                                 c.reason));
    }
}

TEST_F(LocalizationTest, TheCurrentManagerIsTheJsonOneUntilAnotherIsSet) {
    EXPECT_EQ(getCurrentLocalizationManager(), JsonLocalizationManager::getInstance());
    FixedTexts fixed;
    setCurrentLocalizationManager(&fixed);
    EXPECT_EQ(getCurrentLocalizationManager()->getLocalizationString("back"), "[back]");
    // Must come before fixed goes out of scope, since the manager was set by address and TearDown
    // runs only after that.
    setCurrentLocalizationManager(nullptr);
    EXPECT_EQ(getCurrentLocalizationManager(), JsonLocalizationManager::getInstance());
}
