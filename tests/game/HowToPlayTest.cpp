/*
 * Checks when the guide appears, how it is put away and whether its contents fit the window. The
 * fixture's tests enter through the level list: openLevel taps a tile, and either the guide or the
 * table follows, depending on the level and on the profile's seen flag. Closing a guide shown
 * before a level leads on to the table, while closing one opened from the pause dialog leads back
 * to that dialog. The layout test skips the list and builds the guide's scene directly for each
 * language and design size.
 */
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/HowToPlayLayer.h"
#include "dialogs/MainGamePauseLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/LevelButton.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The level list of the first chapter on a fresh profile, its tile tapped.
class HowToPlayTest : public ::testing::Test {
protected:
    // Set up the profile before calling this, as the list is built here from the current progress.
    // A locked tile ignores the tap, and then neither guide() nor table() finds anything.
    void openLevel(int level) {
        // Sets the design size before the list is laid out, and replaces whatever scene an earlier
        // openLevel left running.
        h_.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
        h_.runScene(GameSelectLayer::scene(0));
        h_.advance(1.f);
        for (LevelButton* tile : h_.findAll<LevelButton>()) {
            if (tile->getLevel() == level) {
                h_.tapNode(tile->getTileButton());
            }
        }
        h_.advance(0.6f);
    }
    // Searches the scene on each call, so it turns null once the guide is gone; a pointer kept
    // from before would not show that.
    HowToPlayLayer* guide() const { return h_.find<HowToPlayLayer>(); }
    CMainGameLayer* table() const { return h_.find<CMainGameLayer>(); }

    GameHarness h_{1136, 640};
};

TEST_F(HowToPlayTest, TheFirstLevelStartsWithTheGuideOnceAndThenNeverAgain) {
    openLevel(1);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(table(), nullptr) << "nothing is dealt behind the guide";
    // Waits until the guide has sprung open, since it does not react to taps before then.
    h_.advance(1.1f);
    ASSERT_TRUE(guide()->isOpen());
    LanguageCfg* texts = Singleton<LanguageCfg>::instance();
    for (int page = 1; page <= HowToPlayLayer::kPages; ++page) {
        const std::string n = std::to_string(page);
        EXPECT_NE(h_.findByName("howToPicture" + n), nullptr) << page;
        auto* sentence = h_.find<engine::ui::Text>("howToSentence" + n);
        ASSERT_NE(sentence, nullptr) << page;
        EXPECT_EQ(sentence->getString(), texts->getLocalizationString("howTo" + n));
        // Rules out a lookup that merely hands back its key, which the comparison above would
        // accept on both sides.
        EXPECT_NE(sentence->getString(), "howTo" + n);
    }
    // The guide being on screen does not count as seen; the flag is set only by the time the guide
    // has been put away, as checked below.
    EXPECT_FALSE(Singleton<CUserData>::instance()->IsHowToPlaySeen());

    h_.tapNode(guide()->getOkButton());
    h_.advance(0.6f);
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->level, 1);
    // Remembered across a restart: the profile read again sends level 1 straight to the table.
    EXPECT_TRUE(h_.profile().reload()->IsHowToPlaySeen());
    openLevel(1);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_NE(table(), nullptr);
}

TEST_F(HowToPlayTest, OnlyTheFirstLevelOfTheFirstChapterHasIt) {
    // Five passed levels make tile 2 open to taps. The seen flag stays unset, so it is the level
    // number and not the flag that keeps the guide away.
    h_.profile().load()->SetUnlockLevels(5);
    openLevel(2);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_NE(table(), nullptr);
}

// The page is its own button once open: a tap anywhere puts it away; one while it springs open
// does not.
TEST_F(HowToPlayTest, ATapAnywhereOnTheOpenPagePutsItAway) {
    openLevel(1);
    ASSERT_NE(guide(), nullptr);
    // The same point is tapped again after the wait, so only the guide's state differs between the
    // two taps.
    h_.tap(30.f, 30.f);
    h_.frames(2);
    EXPECT_NE(guide(), nullptr) << "still springing open";
    h_.advance(1.1f);
    h_.tap(30.f, 30.f);
    h_.advance(0.6f);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_NE(table(), nullptr);
}

// From the pause dialog the guide opens over it; the back key puts the guide away and leaves
// the pause dialog where it was.
TEST_F(HowToPlayTest, ThePauseDialogOpensItAndTheBackKeyComesBack) {
    // Marks the guide as seen so that level 1 goes straight to the table and the only guide in
    // this test is the one opened from the pause dialog.
    h_.profile().load()->SetHowToPlaySeen();
    openLevel(1);
    ASSERT_NE(table(), nullptr);
    h_.advance(2.f);
    h_.tapNode(table()->pauseButton);
    h_.advance(1.1f);
    auto* pause = h_.find<MainGamePauseLayer>();
    ASSERT_NE(pause, nullptr);
    h_.tapNode(pause->getHowToPlayButton());
    h_.advance(1.1f);
    ASSERT_NE(guide(), nullptr);
    // A single back key may close only the topmost layer; if it reached the pause dialog as well,
    // the last check would fail.
    h_.pressBack();
    h_.frames(2);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_NE(h_.find<MainGamePauseLayer>(), nullptr);
}

// Every sentence and picture stands inside the window, apart from one another, in both
// languages on every design size.
TEST(HowToPlayLayoutTest, FitsTheWindowInBothLanguages) {
    for (const char* language : {"en", "zh"}) {
        engine::setLanguageOverride(language);
        for (const engine::Size size : {engine::Size(960, 640), engine::Size(1136, 640),
                                        engine::Size(1386, 640), engine::Size(1024, 768)}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(int(size.width)) + "x" +
                         std::to_string(int(size.height)));
            // Each round has its own harness, made after the language is set. The reset hook drops
            // LanguageCfg between harnesses, so the texts are loaded again in the new language.
            GameHarness h(int(size.width), int(size.height));
            h.runScene(engine::Scene::create(), size); // the design size first
            h.runScene(HowToPlayLayer::tableScene(1, 0, false));
            // Lets the guide finish springing open, so the boxes are measured at their final size.
            h.advance(1.2f);
            // Boxes are compared as they come, without conversion, so the window and its contents
            // have to share one coordinate space.
            const engine::Rect window = h.findByName("howToPlayWindow")->getBoundingBox();
            std::vector<engine::Rect> boxes;
            for (const char* prefix : {"howToPicture", "howToSentence"}) {
                for (int page = 1; page <= HowToPlayLayer::kPages; ++page) {
                    const engine::Node* node = h.findByName(prefix + std::to_string(page));
                    ASSERT_NE(node, nullptr);
                    // The order explains the numbers in failure messages: with P pages, 0 to P - 1
                    // are pictures, P to 2P - 1 sentences, 2P the title and 2P + 1 the button.
                    boxes.push_back(node->getBoundingBox());
                }
            }
            boxes.push_back(h.findByName("howToPlayTitle")->getBoundingBox());
            boxes.push_back(h.find<HowToPlayLayer>()->getOkButton()->getBoundingBox());
            for (size_t i = 0; i < boxes.size(); ++i) {
                // Inside the window's inner panel, 576 of its 644 points across.
                const float rim = (644.f - 576.f) / 2.f * HowToPlayLayer::kWindowScale;
                // The rim is (644 - 576) / 2 = 34 points on each side, times the window's scale.
                // Top and bottom use a flat 20 points, whatever the scale.
                EXPECT_GE(boxes[i].getMinX(), window.getMinX() + rim) << i;
                EXPECT_LE(boxes[i].getMaxX(), window.getMaxX() - rim) << i;
                EXPECT_GE(boxes[i].getMinY(), window.getMinY() + 20.f) << i;
                EXPECT_LE(boxes[i].getMaxY(), window.getMaxY() - 20.f) << i;
                // Starting at i + 1 tests each pair once and never a box against itself.
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << i << " and " << j;
                }
            }
            h.saveFrame(std::string("how-to-play-") + language + "-" +
                        std::to_string(int(size.width)) + ".png");
        }
    }
    engine::setLanguageOverride("");
}

} // namespace
