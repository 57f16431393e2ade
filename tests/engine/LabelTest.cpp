#include "engine/scene/Label.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"

#include "support/ScratchDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

const char* kFont = "fonts/Borghs_Normal.ttf";

// Captures the log lines of one test and restores the roots it changes.
class LabelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        roots_ = FileUtils::getInstance()->getSearchRoots();
        setLogSink([this](const std::string& line) { lines.push_back(line); });
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogSink({});
        setLogToStderr(true);
        FileUtils::getInstance()->setSearchRoots(roots_);
        TextureCache::getInstance()->removeAll();
    }

    // A root of its own holding a small bitmap font: glyphs '1' and '2' on one page. Each call
    // makes a fresh one in place of the last.
    std::filesystem::path bitmapFontRoot(const std::string& fnt, bool withPage = true) {
        namespace fs = std::filesystem;
        fontRoot_.reset();
        const fs::path& root = fontRoot_.emplace("label").path();
        fs::create_directories(root / "bm");
        std::ofstream(root / "bm" / "digits.fnt") << fnt;
        if (withPage) {
            SDL_Surface* page =
                SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(page, nullptr, 0xFFFFFFFF);
            IMG_SavePNG(page, (root / "bm" / "digits.png").c_str());
            SDL_FreeSurface(page);
        }
        auto roots = roots_;
        roots.insert(roots.begin(), root.string());
        FileUtils::getInstance()->setSearchRoots(roots);
        return root;
    }

    std::vector<std::string> lines;

private:
    std::vector<std::string> roots_;
    std::optional<ScratchDir> fontRoot_;
};

const std::string kDigits =
    "common lineHeight=40 base=32 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "char id=49 x=0 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0\n"
    "char id=50 x=24 y=0 width=24 height=30 xoffset=0 yoffset=2 xadvance=26 page=0\n"
    "kerning first=49 second=50 amount=-4\n";

} // namespace

// The content size follows the rendered text: longer text is wider, an outline adds its width
// on every side, a fixed box is the box, and a fixed width wraps into more lines.
TEST_F(LabelFixture, TrueTypeSizesFollowTheText) {
    Label* shortText = Label::createWithTTF("12", kFont, 36);
    Label* longText = Label::createWithTTF("1234", kFont, 36);
    ASSERT_TRUE(shortText && longText);
    ASSERT_TRUE(shortText->hasFont()) << "the build's fonts are missing";
    Size s = shortText->getContentSize();
    EXPECT_GT(s.width, 10.f);
    EXPECT_GT(s.height, 30.f);
    EXPECT_GT(longText->getContentSize().width, s.width * 1.6f);

    Label* outlined = Label::createWithTTF("12", kFont, 36);
    outlined->enableOutline(Color4B(82, 33, 99, 255), 3);
    EXPECT_EQ(outlined->getContentSize().width, s.width + 6);
    EXPECT_EQ(outlined->getContentSize().height, s.height + 6);

    Label* boxed = Label::createWithTTF("12", kFont, 36, Size(300, 120), TextHAlignment::RIGHT,
                                        TextVAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(300, 120));

    Label* wrapped = Label::createWithTTF("one two three four five six", kFont, 36, Size(120, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 120.f);
    EXPECT_GE(wrapped->getContentSize().height, 3 * s.height * 0.9f);

    shortText->setString("");
    EXPECT_EQ(shortText->getContentSize(), Size(0, 0));
    shortText->setString("12");
    EXPECT_EQ(shortText->getContentSize(), s);
    EXPECT_TRUE(lines.empty());
}

TEST_F(LabelFixture, ChineseTextDrawsWithTheCjkFont) {
    Label* label = Label::createWithTTF("\xE4\xB8\x8B\xE4\xB8\x80\xE5\x85\xB3", // three characters
                                        "fonts/FZCuYuan-M03S.ttf", 40);
    ASSERT_TRUE(label->hasFont());
    // Three full-width characters are roughly three ems wide.
    EXPECT_NEAR(label->getContentSize().width, 120.f, 20.f);
}

// A font that cannot be had gives one log line and an empty label that is safe to use.
TEST_F(LabelFixture, MissingFontGivesAnEmptyLabelAndOneLogLine) {
    for (const char* file : {"fonts/NoSuchFont.ttf", "../../etc/passwd", ""}) {
        lines.clear();
        Label* label = Label::createWithTTF("Score", file, 36);
        ASSERT_NE(label, nullptr) << file;
        EXPECT_FALSE(label->hasFont()) << file;
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << file;
        EXPECT_EQ(lines.size(), 1u) << file;
        label->setString("more");
        label->enableOutline(Color4B::kBlack, 2);
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << file;
    }
    // The font can be fixed afterwards.
    Label* label = Label::createWithTTF("12", "fonts/NoSuchFont.ttf", 36);
    EXPECT_TRUE(label->setTTFConfig(TTFConfig(kFont, 36)));
    EXPECT_GT(label->getContentSize().width, 0.f);
}

// Bitmap-font width is the pen's travel (advances and kerning); height is lines × line height.
TEST_F(LabelFixture, BitmapFontSizesFollowAdvancesKerningAndLines) {
    bitmapFontRoot(kDigits);
    Label* label = Label::createWithBMFont("bm/digits.fnt", "12");
    ASSERT_TRUE(label->hasFont()) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(label->getContentSize(), Size(22 - 4 + 26, 40));
    label->setString("1\n121");
    EXPECT_EQ(label->getContentSize(), Size(22 - 4 + 26 + 22, 80));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(lines.empty());
}

TEST_F(LabelFixture, BrokenBitmapFontsGiveEmptyLabels) {
    struct Case {
        const char* what;
        std::string fnt;
        bool withPage;
        const char* file;
    } cases[] = {
        {"missing file", kDigits, true, "bm/none.fnt"},
        {"not a font", "this is not a font file", true, "bm/digits.fnt"},
        {"missing page image", kDigits, false, "bm/digits.fnt"},
    };
    for (const auto& c : cases) {
        bitmapFontRoot(c.fnt, c.withPage);
        lines.clear();
        Label* label = Label::createWithBMFont(c.file, "12");
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_FALSE(label->hasFont()) << c.what;
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << c.what;
        EXPECT_GE(lines.size(), 1u) << c.what;
        label->setString("21");
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << c.what;
    }
}
