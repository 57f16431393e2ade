/*
 * Checks the level list of one theme: which tiles are open, what a played tile shows, and where
 * the grid stands when it is opened again. Progress goes into the profile through CUserData before
 * open() builds the scene from it. The profile numbers levels in one run from 0, as theme * 100 +
 * level - 1, while tiles and the table count levels from 1 within a theme. Each open() makes a new
 * scene and refreshes layer_, so tiles and layers fetched earlier belong to the old one.
 */
#include "menus/GameSelectLayer.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/HowToPlayLayer.h"
#include "menus/LevelButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Runs the list scene directly on the harness, without starting the app.
class GameSelectLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        user_ = h_.profile().load();
        user_->SetRate(true);
    }
    void open(int theme, engine::Size design = engine::Size(1136.f, 640.f)) {
        // The empty scene puts the design size in place first: GameSelectLayer::scene(theme) is
        // evaluated before the runScene call that receives it, so the list is already built by the
        // time that call starts.
        h_.runScene(engine::Scene::create(), design);
        h_.runScene(GameSelectLayer::scene(theme));
        h_.frames(1);
        layer_ = h_.find<GameSelectLayer>();
        // A failed assertion returns from open() only; the calling test goes on with layer_ null.
        ASSERT_NE(layer_, nullptr);
    }
    // Takes the level as shown on the tile, from 1, and returns null when the current scene has no
    // such tile.
    LevelButton* tile(int level) const {
        for (LevelButton* t : h_.findAll<LevelButton>()) {
            if (t->getLevel() == level) {
                return t;
            }
        }
        return nullptr;
    }
    // Swipes the grid to one end, then lets it settle. Up moves towards the bottom rows.
    void swipe(bool up) {
        const Vec2 low(300.f, 150.f);
        const Vec2 high(300.f, 600.f);
        // Each drag covers 450 points, so eight move the finger 3600 points in all. Callers rely
        // on this reaching the very end, as they expect exactly 0 or 100 percent.
        for (int i = 0; i < 8; ++i) {
            h_.drag(up ? low : high, up ? high : low, 6);
        }
        h_.advance(3.f);
    }
    // Leaves through the back button and comes back.
    void leaveAndReturn(int theme) {
        // The round trip matters: tests read the stored position only after the list has been left
        // this way. The check for ThemeSelectLayer proves that the old list is gone before a new
        // one is opened.
        h_.tapNode(h_.findByName("btn_back"));
        h_.advance(1.f);
        ASSERT_NE(h_.find<ThemeSelectLayer>(), nullptr);
        open(theme);
    }

    GameHarness h_{1136, 640};
    CUserData* user_ = nullptr;
    GameSelectLayer* layer_ = nullptr;
};

TEST_F(GameSelectLayerTest, AFreshProfileHasOnlyTheFirstTileOpen) {
    open(0);
    std::vector<LevelButton*> tiles = h_.findAll<LevelButton>();
    ASSERT_EQ(tiles.size(), 100u);
    for (LevelButton* t : tiles) {
        const bool first = t->getLevel() == 1;
        EXPECT_EQ(t->getTileButton()->isTouchEnabled(), first) << t->getLevel();
        EXPECT_EQ(t->getTileButton()->isBright(), first) << t->getLevel();
        // A locked tile still shows its number, smaller and dimmer over its lock.
        EXPECT_TRUE(t->getLevelLabel()->isVisible()) << t->getLevel();
        EXPECT_EQ(t->getLevelLabel()->getString(), std::to_string(t->getLevel()));
        // Compares two truths, so it fails both for a locked tile at full scale and for an open
        // one that is shrunk.
        EXPECT_EQ(t->getLevelLabel()->getScale() < 1.f, !first) << t->getLevel();
        EXPECT_EQ(t->getStarSprite(), nullptr);
        EXPECT_EQ(t->getScoreLabel(), nullptr);
        EXPECT_FLOAT_EQ(t->getScale(), 0.8f);
    }
    EXPECT_NEAR(layer_->getScrollView()->getScrolledPercentVertical(), 0.f, 0.01f);

    // A tap on a locked tile gets the same 0.6 seconds that the open tile gets below, so a missing
    // table is not just a late one.
    h_.tapNode(tile(2));
    h_.advance(0.6f);
    EXPECT_EQ(h_.find<CMainGameLayer>(), nullptr);
    h_.tapNode(tile(1));
    h_.advance(0.6f);
    // The first level starts with its guide; the table comes once it is put away.
    auto* guide = h_.find<HowToPlayLayer>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(h_.find<CMainGameLayer>(), nullptr);
    // The guide ignores taps while it springs open, so its button is pressed only after this wait.
    h_.advance(1.f);
    h_.tapNode(guide->getOkButton());
    h_.advance(0.6f);
    CMainGameLayer* table = h_.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->level, 1);
    EXPECT_EQ(table->theme, 0);
}

TEST_F(GameSelectLayerTest, APlayedTileShowsItsStarsAndBestScore) {
    // With 310 levels passed, index 310 is the next to play. In theme 3 that is tile 11, so tile
    // 11 is open and tile 12, index 311, is locked.
    user_->SetUnlockLevels(310);
    user_->SetLevelData(303, 2, 1234); // theme 3, level 4
    user_->SetLevelData(304, 3, 0);
    open(3);
    LevelButton* played = tile(4);
    ASSERT_NE(played->getStarSprite(), nullptr);
    // Looks for the file name inside the texture key, so a path in front of it does not matter.
    // Two stars were stored, hence the two-star picture.
    EXPECT_NE(played->getStarSprite()->getTexture()->getKey().find("theme/twostar.png"),
              std::string::npos);
    const engine::Size size = played->getContentSize();
    EXPECT_EQ(played->getStarSprite()->getPosition(), Vec2(size.width, size.height));
    ASSERT_NE(played->getScoreLabel(), nullptr);
    EXPECT_EQ(played->getScoreLabel()->getString(), "1234");
    EXPECT_LT(played->getScoreLabel()->getPositionY(), 0.2f * size.height);
    // Stars without a score: no score label.
    EXPECT_NE(tile(5)->getStarSprite(), nullptr);
    EXPECT_EQ(tile(5)->getScoreLabel(), nullptr);
    EXPECT_EQ(tile(12)->getStarSprite(), nullptr);
    EXPECT_TRUE(tile(11)->getTileButton()->isTouchEnabled());
    EXPECT_FALSE(tile(12)->getTileButton()->isBright());

    h_.tapNode(played);
    h_.advance(0.6f);
    CMainGameLayer* table = h_.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->theme, 3);
    EXPECT_EQ(table->level, 4);
}

TEST_F(GameSelectLayerTest, TheGridReopensWhereItWasLeftPerTheme) {
    user_->SetUnlockLevels(600);
    open(2);
    swipe(true);
    leaveAndReturn(2);
    // The stored position is the scroll percentage times ten: 100 percent gives 1000, and the 50
    // percent below gives about 500.
    EXPECT_FLOAT_EQ(user_->getSelectPos(2), 1000.f);
    EXPECT_NEAR(layer_->getScrollView()->getScrolledPercentVertical(), 100.f, 0.01f);
    EXPECT_FLOAT_EQ(user_->getSelectPos(0), 0.f) << "another theme keeps its own";

    swipe(false);
    leaveAndReturn(2);
    EXPECT_FLOAT_EQ(user_->getSelectPos(2), 0.f);
    EXPECT_NEAR(layer_->getScrollView()->getScrolledPercentVertical(), 0.f, 0.01f);

    // A position in between survives a reload of the profile.
    layer_->getScrollView()->jumpToPercentVertical(50.f);
    leaveAndReturn(2);
    // Reads through the pointer that reload() returns instead of user_, so the value is the one
    // that was stored.
    EXPECT_NEAR(h_.profile().reload()->getSelectPos(2), 500.f, 1.f);
}

TEST_F(GameSelectLayerTest, TilesAreFullSizeOnTheTallDesign) {
    h_.runScene(engine::Scene::create(), engine::Size(1024.f, 768.f));
    open(0, engine::Size(1024.f, 768.f));
    // The same tile has scale 0.8 on the 640 point high design.
    EXPECT_FLOAT_EQ(tile(1)->getScale(), 1.f);
}

TEST_F(GameSelectLayerTest, SavesItsFrames) {
    user_->SetUnlockLevels(9);
    for (int i = 0; i < 9; ++i) {
        // Stars cycle through 1, 2 and 3 while scores rise by 137, from 1000 on the first tile to
        // 2096 on the ninth, so the pictures show each star count with differing scores.
        user_->SetLevelData(i, 1 + i % 3, 1000 + 137 * i);
    }
    for (const char* lang : {"en", "zh"}) {
        engine::setLanguageOverride(lang);
        Singleton<LanguageCfg>::destroyForTests(); // texts and fonts of the new language
        open(0);
        EXPECT_FALSE(h_.saveFrame(std::string("levels-") + lang + ".png").empty());
    }
    engine::setLanguageOverride("");
}

} // namespace
