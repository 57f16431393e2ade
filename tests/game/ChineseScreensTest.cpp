/*
 * Runs two screen tests once in English and once in Chinese, with the language override set before
 * and cleared after each. One expects the loading picture to change with the language, the other
 * expects the caption font to stay the same.
 */
#include "app/CLoading.h"
#include "menus/ThemeSelectLayer.h"

#include "engine/platform/DeviceLanguage.h"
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
    // Neither file name contains the other, so the search cannot confuse them, and the key may
    // carry a path in front.
    EXPECT_NE(picture.find(chinese() ? "theme/bg_ch.png" : "theme/bg.png"), std::string::npos)
        << picture;
}

TEST_P(ChineseScreensTest, ChapterCaptionsKeepTheirFaceInEveryLanguage) {
    GameHarness h;
    h.runScene(ThemeSelectLayer::scene(0));
    int captions = 0;
    h.walk([&](engine::Node* node) {
        auto* text = dynamic_cast<engine::ui::Text*>(node);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (text != nullptr && text->getString().rfind("CHAPTER ", 0) == 0) {
            ++captions;
            EXPECT_EQ(text->getFontName(), "fonts/Borghs_Normal.ttf") << text->getString();
        }
    });
    // Without this count, a screen with no captions would pass unnoticed.
    EXPECT_EQ(captions, 6);
}

INSTANTIATE_TEST_SUITE_P(Languages, ChineseScreensTest, ::testing::Values("en", "zh"));

} // namespace
