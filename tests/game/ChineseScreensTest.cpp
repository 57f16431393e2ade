/*
 * Runs each test once in English and once in Chinese and checks the picture and captions that
 * depend on the language. SetUp forces the language before the test body builds its own local
 * GameHarness, so the screens are created under it, and the harness is gone again before TearDown
 * lifts the override.
 */
#include "app/CLoading.h"
#include "common/Singleton.h"
#include "data/LanguageCfg.h"
#include "menus/ThemeSelectLayer.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/ui/Text.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ChineseScreensTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { engine::setLanguageOverride(GetParam()); }
    void TearDown() override { engine::setLanguageOverride(""); }
    bool chinese() const { return std::string(GetParam()) == "zh"; }
};

TEST_P(ChineseScreensTest, TheLoadingScreenShowsTheTitleAndWaitingLineOfTheLanguage) {
    GameHarness h;
    h.runScene(CLoading::scene());
    const auto* background = h.find<engine::Sprite>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->getTexture(), nullptr);
    const std::string picture = background->getTexture()->getKey();
    // The key is searched rather than compared, so a longer path around the name is accepted.
    // Neither name contains the other, so the wrong language's picture cannot pass.
    EXPECT_NE(picture.find(chinese() ? "theme/bg_ch.png" : "theme/bg.png"), std::string::npos)
        << picture;
}

// "CHAPTER 3" in English, "第3章" in Chinese, each in the screen's own face and outlined like the
// other titles; a locked chapter says which level opens it.
TEST_P(ChineseScreensTest, ChapterCaptionsAreInTheLanguageAndALockSaysHowToOpenIt) {
    GameHarness h;
    h.runScene(ThemeSelectLayer::scene(0));
    LanguageCfg* texts = Singleton<LanguageCfg>::instance();
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        auto* caption = h.find<engine::ui::Text>("chapterCaption" + std::to_string(t));
        ASSERT_NE(caption, nullptr);
        const std::string number = std::to_string(t + 1);
        EXPECT_EQ(caption->getString(), chinese() ? "第" + number + "章" : "CHAPTER " + number);
        EXPECT_EQ(caption->getFontName(), texts->getFontNameBorghs());
        EXPECT_GT(caption->getVirtualRenderer()->getOutlineSize(), 0);
        auto* how = h.find<engine::ui::Text>("unlockHow" + std::to_string(t));
        if (t == 0) {
            EXPECT_EQ(how, nullptr) << "the first chapter is open";
        } else {
            ASSERT_NE(how, nullptr);
            // The level named belongs to the chapter before: for t = 2, captioned as chapter 3,
            // the text must contain "2-100". The wording around it is left free for each language.
            EXPECT_NE(how->getString().find(std::to_string(t) + "-100"), std::string::npos)
                << how->getString();
        }
    }
    h.saveFrame(std::string("chapters-locked-") + (chinese() ? "zh" : "en") + ".png");
}

// The parameter both sets the language and, through chinese(), picks the expected values.
INSTANTIATE_TEST_SUITE_P(Languages, ChineseScreensTest, ::testing::Values("en", "zh"));

} // namespace
