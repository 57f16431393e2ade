/*
 * Checks how the device's language code selects the text table and the two fonts, and what a text
 * lookup returns when the table has no usable answer. The tests write their own language files
 * into a scratch asset root and then call make(), which sets the language code and builds a new
 * LanguageCfg under it. Search roots and the language override are shared by the whole process, so
 * SetUp saves the roots, and TearDown restores them and clears the override for later tests.
 */
#include "data/LanguageCfg.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Localization.h"

#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// An asset root holding two small localisation files, made fresh for each test.
class LanguageCfgTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = engine::FileUtils::getInstance()->getSearchRoots();
        fs::create_directories(root_ / "configs");
        engine::FileUtils::getInstance()->setSearchRoots({root_.string()});
        Singleton<LanguageCfg>::destroyForTests();
    }
    void TearDown() override {
        Singleton<LanguageCfg>::destroyForTests();
        engine::setLanguageOverride("");
        // The saved roots go back before the engine's own table is loaded again, so that the
        // relative path below is looked up there and not in the scratch folder.
        engine::FileUtils::getInstance()->setSearchRoots(savedRoots_);
        engine::JsonLocalizationManager::getInstance()->initLanguageData("configs/lang-en.json");
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // make() runs. Opening it truncates, so a second write to the same name replaces the
        // first.
        std::ofstream(root_ / "configs" / name) << text;
    }
    LanguageCfg* make(const std::string& languageCode) {
        // The override has to be set before the instance is rebuilt, because the texts keep the
        // language of the first use. A pointer from an earlier make() is dead after this call.
        engine::setLanguageOverride(languageCode);
        Singleton<LanguageCfg>::destroyForTests();
        return Singleton<LanguageCfg>::instance();
    }

    ScratchDir scratch_{"lang"};
    // A reference into scratch_, so scratch_ must stay declared above it.
    const fs::path& root_ = scratch_.path();
    std::vector<std::string> savedRoots_;
};

} // namespace

TEST_F(LanguageCfgTest, DeviceLanguagePicksTheFileAndTheFonts) {
    write("lang-ch.json", R"({"start": "开始"})");
    write("lang-en.json", R"({"start": "Start"})");
    const std::string cjk = "fonts/FZCuYuan-M03S.ttf";
    struct Case {
        const char* code;
        const char* start;
        std::string borghs, fitzgerald;
    } cases[] = {
        {"zh_CN", "开始", cjk, cjk},
        {"zh_TW", "开始", cjk, cjk},
        {"zh-HK", "开始", cjk, cjk},
        {"en_US", "Start", "fonts/Borghs_Normal.ttf", "fonts/Fitzgerald_Regular.ttf"},
        {"ja_JP", "Start", "fonts/Borghs_Normal.ttf", "fonts/Fitzgerald_Regular.ttf"},
        {"ru", "Start", "fonts/Borghs_Normal.ttf", "fonts/Fitzgerald_Regular.ttf"},
    };
    for (const auto& c : cases) {
        LanguageCfg* cfg = make(c.code);
        EXPECT_EQ(cfg->getLocalizationString("start"), c.start) << c.code;
        EXPECT_EQ(cfg->getFontNameBorghs(), c.borghs) << c.code;
        EXPECT_EQ(cfg->getFontNameFitzgerald(), c.fitzgerald) << c.code;
        EXPECT_EQ(cfg->getFontSizeGap(), 8) << c.code;
        // The engine's layout loader sees the same table.
        EXPECT_EQ(engine::getCurrentLocalizationManager()->getLocalizationString("start"), c.start);
    }
}

TEST_F(LanguageCfgTest, TextsFollowTheFirstUseButFontsAskEveryTime) {
    write("lang-ch.json", R"({"start": "开始"})");
    write("lang-en.json", R"({"start": "Start"})");
    LanguageCfg* cfg = make("en");
    // The override changes without a new make(), so cfg is still the instance that took its texts
    // under "en". The text stays English while the font lookup already answers for "zh".
    engine::setLanguageOverride("zh");
    EXPECT_EQ(cfg->getLocalizationString("start"), "Start");
    EXPECT_EQ(cfg->getFontNameBorghs(), "fonts/FZCuYuan-M03S.ttf");
}

TEST_F(LanguageCfgTest, MissingTextsShowTheirKey) {
    struct Case {
        const char* what;
        const char* file; // nullptr: no file at all
    } cases[] = {
        {"member missing", R"({"start": "Start"})"},
        {"value not a string", R"({"start": "Start", "shopTitle": 5})"},
        {"root is an array", R"(["shopTitle", "Shop"])"},
        {"malformed", R"({"shopTitle": )"},
        {"empty file", ""},
        {"no file", nullptr},
    };
    for (const auto& c : cases) {
        // Each pass starts without the file; otherwise the "no file" row would read what the row
        // before it wrote. Removing a file that is not there is no error, so the first pass is
        // fine too.
        fs::remove(root_ / "configs" / "lang-en.json");
        if (c.file) {
            write("lang-en.json", c.file);
        }
        LogCapture quiet;
        LanguageCfg* cfg = make("en");
        EXPECT_EQ(cfg->getLocalizationString("shopTitle"), "shopTitle") << c.what;
        EXPECT_EQ(cfg->getLocalizationString(""), "") << c.what;
    }
}
