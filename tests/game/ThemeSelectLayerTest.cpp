/*
 * Drives the chapter screen by swipes, taps and direct calls and checks paging, locks, arrows,
 * sounds and the stored theme. A test calls open first to prepare the profile and show the screen
 * on a chosen page; calling it again reuses the harness and points layer_ at the new screen.
 * Chapters and pages count from 0 and a chapter spans 100 levels, so an unlock value of 600 lies
 * past the sixth and last one.
 */
#include "menus/ThemeSelectLayer.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "menus/GameSelectLayer.h"
#include "menus/PpButton.h"
#include "menus/WelcomeLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Scene.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vec2;

namespace {

class ThemeSelectLayerTest : public ::testing::Test {
protected:
    // The profile is filled in before the screen is built, and marked as rated so that no rate
    // prompt gets in the way of the taps. The empty scene sets the design size first.
    void open(int unlock, int page = 0) {
        user_ = h_.profile().load();
        user_->SetUnlockLevels(unlock);
        user_->SetRate(true);
        h_.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
        h_.runScene(ThemeSelectLayer::scene(page));
        h_.frames(1);
        layer_ = h_.find<ThemeSelectLayer>();
        ASSERT_NE(layer_, nullptr);
    }
    // A finger swipe across the page, right to left: the next chapter.
    void swipeToNext() {
        h_.drag(Vec2(900.f, 320.f), Vec2(300.f, 320.f), 12);
        h_.advance(0.5f);
    }
    // A missing node and a hidden one both give false, so a misspelt name would satisfy an
    // EXPECT_FALSE.
    bool shown(const std::string& name) const {
        engine::Node* node = h_.findByName(name);
        return node != nullptr && GameHarness::isShown(node);
    }

    GameHarness h_{1136, 640};
    CUserData* user_ = nullptr;
    ThemeSelectLayer* layer_ = nullptr;
};

TEST_F(ThemeSelectLayerTest, AChapterOpensWhenItsFirstLevelIsReached) {
    // 99 is the last value that keeps the second chapter shut and 100 the first that opens it.
    struct Case {
        int unlock;
        bool secondOpen;
    } cases[] = {{0, false}, {99, false}, {100, true}};
    for (const Case& c : cases) {
        open(c.unlock);
        auto* second = static_cast<PpButton*>(h_.findByName("chapter1"));
        // An open chapter has no lock node at all, so the test looks for its absence and not for a
        // hidden node.
        EXPECT_EQ(h_.findByName("lock0"), nullptr) << c.unlock;
        EXPECT_EQ(h_.findByName("lock1") == nullptr, c.secondOpen) << c.unlock;
        EXPECT_NE(h_.findByName("lock5"), nullptr) << c.unlock;

        swipeToNext();
        EXPECT_EQ(layer_->getCurrentPage(), 1) << c.unlock;
        h_.tapNode(second);
        h_.advance(1.f);
        GameSelectLayer* levels = h_.find<GameSelectLayer>();
        // With 0 and 99 the tap must lead nowhere, so a null result is the expected one there and
        // the theme is read only when the level screen exists.
        EXPECT_EQ(levels != nullptr, c.secondOpen) << c.unlock;
        if (levels != nullptr) {
            EXPECT_EQ(levels->getTheme(), 1);
        }
    }
}

TEST_F(ThemeSelectLayerTest, ArrowsHideAtTheEndsAndTurnPagesWithASlide) {
    open(600, 0);
    EXPECT_FALSE(shown("arrow_left"));
    EXPECT_TRUE(shown("arrow_right"));
    // The left arrow is hidden on page 0, so its callback is called directly: the page must not go
    // below 0.
    layer_->menuLeftCallback();
    h_.advance(0.5f);
    EXPECT_EQ(layer_->getCurrentPage(), 0);

    // Forgets the sounds played so far, so that the count below covers this one tap.
    h_.audio().clear();
    h_.tapNode(layer_->getRightArrow());
    h_.advance(0.5f);
    EXPECT_EQ(layer_->getCurrentPage(), 1);
    EXPECT_TRUE(shown("arrow_left"));
    EXPECT_TRUE(shown("arrow_right"));
    EXPECT_EQ(h_.audio().filesOf(engine::RecordingAudioBackend::Kind::PlayEffect).size(), 2u)
        << "the click and the slide";

    open(600, 5);
    EXPECT_TRUE(shown("arrow_left"));
    EXPECT_FALSE(shown("arrow_right"));
    layer_->menuRightCallback();
    h_.advance(0.5f);
    EXPECT_EQ(layer_->getCurrentPage(), 5);
}

TEST_F(ThemeSelectLayerTest, SwipingOverALockedChapterSlidesButItsPictureIgnoresTouches) {
    open(0);
    h_.audio().clear();
    swipeToNext();
    EXPECT_EQ(layer_->getCurrentPage(), 1);
    // A swipe makes one sound, the slide; the arrow makes two because it clicks as well.
    EXPECT_EQ(h_.audio().filesOf(engine::RecordingAudioBackend::Kind::PlayEffect).size(), 1u);
    h_.tapNode(h_.findByName("chapter1"));
    h_.advance(1.f);
    EXPECT_EQ(h_.find<GameSelectLayer>(), nullptr);
    // The same pointer as before shows that the tap did not even rebuild the screen.
    EXPECT_EQ(h_.find<ThemeSelectLayer>(), layer_);
}

TEST_F(ThemeSelectLayerTest, ThePageLeftOnBecomesTheCurrentTheme) {
    open(600, 0);
    for (int i = 0; i < 3; ++i) {
        swipeToNext();
    }
    ASSERT_EQ(layer_->getCurrentPage(), 3);
    h_.tapNode(h_.findByName("btn_back"));
    h_.frames(2);
    ASSERT_NE(h_.find<WelcomeLayer>(), nullptr);
    EXPECT_EQ(user_->GetCurTheme(), 3);
    // The line above reads the object in memory; this one reads the profile back from storage, so
    // a theme that was set but not saved fails here.
    EXPECT_EQ(h_.profile().reload()->GetCurTheme(), 3);
    // Fetched again after the reload, so that the last check reads the current instance.
    user_ = Singleton<CUserData>::instance();

    h_.advance(1.f);
    h_.tapNode(h_.findByName("btn_start"));
    h_.advance(1.f);
    ThemeSelectLayer* again = h_.find<ThemeSelectLayer>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getCurrentPage(), 3);
    // Fails only when the right arrow shows without the left one, which is how page 0 looks. On
    // page 3 both show.
    EXPECT_FALSE(GameHarness::isShown(again->getRightArrow()) &&
                 !GameHarness::isShown(again->getLeftArrow()));

    // Leaving through a chapter stores it too.
    swipeToNext();
    h_.tapNode(h_.findByName("chapter4"));
    h_.advance(1.f);
    ASSERT_NE(h_.find<GameSelectLayer>(), nullptr);
    EXPECT_EQ(user_->GetCurTheme(), 4);
}

TEST_F(ThemeSelectLayerTest, SavesItsFrames) {
    for (const char* lang : {"en", "zh"}) {
        engine::setLanguageOverride(lang);
        // The texts must be dropped after the language is set and before open builds the screen,
        // or it would be built with the previous language's texts.
        Singleton<LanguageCfg>::destroyForTests(); // texts and fonts of the new language
        // 150 lies in the second chapter, so page 1 is pictured open and page 2 locked.
        open(150, 1);
        EXPECT_FALSE(h_.saveFrame(std::string("chapters-") + lang + ".png").empty());
        open(150, 2);
        EXPECT_FALSE(h_.saveFrame(std::string("chapters-locked-") + lang + ".png").empty());
    }
    engine::setLanguageOverride("");
}

} // namespace
