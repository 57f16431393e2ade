#include "menus/WelcomeLayer.h"
#include "data/CUserData.h"
#include "dialogs/HowToPlayLayer.h"
#include "dialogs/RateNode.h"
#include "menus/GameSelectLayer.h"
#include "menus/PpButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingPlatformBridge.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// The title screen run on a profile whose furthest open level is `unlock`.
class WelcomeLayerTest : public ::testing::Test {
protected:
    void open(int unlock, bool rated = false, int w = 1136, int h = 640) {
        h_ = std::make_unique<GameHarness>(w, h);
        user_ = h_->profile().load();
        user_->SetUnlockLevels(unlock);
        if (rated) {
            user_->SetRate(true);
        }
        // The design size first: the screen reads it while it is built.
        h_->runScene(engine::Scene::create(), engine::Size(float(w), float(h)));
        h_->runScene(WelcomeLayer::scene());
        h_->advance(1.3f); // buttons slid in, any rate prompt dropped
    }
    void tap(const char* name) {
        engine::Node* node = h_->findByName(name);
        ASSERT_NE(node, nullptr) << name;
        h_->tapNode(node);
    }
    // Free play pressed; the table it opens, once the fade is over.
    CMainGameLayer* freePlay() {
        tap("btn_freeplay");
        h_->advance(0.6f);
        // The first level's guide comes first on a profile that has not read it.
        if (auto* guide = h_->find<HowToPlayLayer>()) {
            h_->advance(1.f);
            h_->tapNode(guide->getOkButton());
            h_->advance(0.6f);
        }
        return h_->find<CMainGameLayer>();
    }

    std::unique_ptr<GameHarness> h_;
    CUserData* user_ = nullptr;
};

TEST_F(WelcomeLayerTest, FreePlayOpensThePlayersNextLevel) {
    // The chapter is unlock / 100 and the level unlock % 100 + 1: 257 gives chapter 2, level 58,
    // and 598 gives chapter 5, level 99.
    struct Case {
        int unlock, theme, level;
    } cases[] = {{0, 0, 1}, {257, 2, 58}, {598, 5, 99}};
    for (const Case& c : cases) {
        // Rated, because 257 and 598 are past the prompt's limit and it would otherwise drop over
        // the buttons.
        open(c.unlock, true);
        CMainGameLayer* table = freePlay();
        ASSERT_NE(table, nullptr) << c.unlock;
        EXPECT_EQ(table->theme, c.theme) << c.unlock;
        EXPECT_EQ(table->level, c.level) << c.unlock;
        EXPECT_FALSE(table->toWelcome);
    }
}

// The button says what it does: the level it opens, named as the table names it, or a random one
// once every level is open; in both languages.
TEST(WelcomeLayerCaptionTest, TheQuickPlayButtonNamesTheLevelItOpens) {
    struct Case {
        const char* language;
        int unlock;
        const char* caption;
    } cases[] = {{"en", 0, "Play 1-1"},
                 {"en", 257, "Play 3-58"},
                 {"en", 600, "Random Level"},
                 {"zh", 0, "开始第1-1关"},
                 {"zh", 600, "随机关卡"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.unlock));
        engine::setLanguageOverride(c.language);
        GameHarness h(1136, 640);
        h.profile().load()->SetUnlockLevels(c.unlock);
        h.profile().load()->SetRate(true);
        h.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
        h.runScene(WelcomeLayer::scene());
        h.advance(1.f);
        std::string shown;
        h.walk([&](engine::Node* node) {
            for (engine::Node* p = node; p != nullptr; p = p->getParent()) {
                if (p->getName() == "btn_freeplay") {
                    if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
                        shown = text->getString();
                    }
                }
            }
        });
        EXPECT_EQ(shown, c.caption);
    }
    engine::setLanguageOverride("");
}

TEST_F(WelcomeLayerTest, FreePlayWithEveryLevelOpenPicksRandomLevels) {
    // A fixed seed makes the 40 picks the same on each run with the same C library.
    std::srand(7);
    std::set<int> themes;
    for (int i = 0; i < 40; ++i) {
        // At 600 the usual sum would give chapter 6, one past the last, so a random pick has to
        // stay within chapters 0 to 5 and levels 1 to 100.
        const auto [theme, level] = WelcomeLayer::freePlayLevel(600);
        ASSERT_GE(theme, 0);
        ASSERT_LE(theme, 5);
        ASSERT_GE(level, 1);
        ASSERT_LE(level, 100);
        themes.insert(theme);
    }
    // Asks for a spread and not for all six chapters, so the test does not hang on one exact
    // sequence of picks.
    EXPECT_GE(themes.size(), 4u);
    open(600, true);
    ASSERT_NE(freePlay(), nullptr);
}

TEST_F(WelcomeLayerTest, TheRatePromptComesPastLevelTenUntilRated) {
    // Three sides of the rule: 10 is still too early, 11 is enough, and 11 on a rated profile
    // brings nothing.
    open(10);
    EXPECT_EQ(h_->find<RateNode>(), nullptr);
    open(11, true);
    EXPECT_EQ(h_->find<RateNode>(), nullptr);

    open(11);
    RateNode* prompt = h_->find<RateNode>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_NEAR(prompt->getPosition().y, 320.f, 0.5f); // dropped to the middle
    // Read before the tap, so the reward is measured as a difference whatever gold a new profile
    // starts with.
    const int gold = user_->GetGolds();
    tap("btn_confirm");
    EXPECT_EQ(user_->GetGolds(), gold + 500);
    EXPECT_TRUE(user_->IsRated());

    // Built again (the way back from the other screens): no more offers, no more gold.
    h_->runScene(WelcomeLayer::scene());
    h_->advance(1.3f);
    EXPECT_EQ(h_->find<RateNode>(), nullptr);
    EXPECT_EQ(user_->GetGolds(), gold + 500);
}

TEST_F(WelcomeLayerTest, TheChapterAndLevelScreensOfferTheRatePromptToo) {
    open(11);
    h_->runScene(ThemeSelectLayer::scene(0));
    h_->advance(1.3f);
    ASSERT_NE(h_->find<RateNode>(), nullptr);
    // The prompt hangs two levels below its screen. Comparing that ancestor shows it belongs to
    // the new screen and was not left over from the title.
    EXPECT_EQ(h_->find<RateNode>()->getParent()->getParent(), h_->find<ThemeSelectLayer>());
    h_->runScene(GameSelectLayer::scene(0));
    h_->advance(1.3f);
    ASSERT_NE(h_->find<RateNode>(), nullptr);
    EXPECT_EQ(h_->find<RateNode>()->getParent()->getParent(), h_->find<GameSelectLayer>());
}

TEST_F(WelcomeLayerTest, ButtonsSlideInOnShortScreensAndStandStillOnTallOnes) {
    // Set up by hand because open waits 1.3 s, by which time the slide is over.
    h_ = std::make_unique<GameHarness>(1136, 640);
    h_->profile().load();
    h_->runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
    h_->runScene(WelcomeLayer::scene());
    auto* start = static_cast<XpButton*>(h_->findByName("btn_start"));
    auto* freePlay = static_cast<XpButton*>(h_->findByName("btn_freeplay"));
    h_->advance(0.1f);
    EXPECT_GT(start->getPositionX(), 568.f);
    // 1236 is 100 past the right edge of the 1136 wide design.
    EXPECT_FLOAT_EQ(freePlay->getPositionX(), 1236.f); // still waiting its 0.2 s
    h_->advance(0.7f);
    // 0.8 s after the start both buttons rest at x 568, half of 1136.
    EXPECT_EQ(start->getPosition(), Vec2(568.f, 290.f));
    EXPECT_EQ(freePlay->getPosition(), Vec2(568.f, 150.f));
    EXPECT_FLOAT_EQ(start->getScale(), 1.2f);

    open(0, false, 1024, 768);
    // open has already waited, so these are resting places: 512 is half of 1024, and both buttons
    // stand 14 higher than on the 640 high screen.
    EXPECT_EQ(h_->findByName("btn_start")->getPosition(), Vec2(512.f, 304.f));
    EXPECT_EQ(h_->findByName("btn_freeplay")->getPosition(), Vec2(512.f, 164.f));
    EXPECT_EQ(h_->findByName("btn_shop")->getPosition(), Vec2(754.f, 718.f));
}

// The corner fans stand on the screen's foot at every width: a good part of each shows.
TEST_F(WelcomeLayerTest, TheCornerFansShowOnEveryDesignSize) {
    for (const engine::Size size : {engine::Size(960, 640), engine::Size(1136, 640),
                                    engine::Size(1386, 640), engine::Size(1024, 768)}) {
        SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
        open(0, true, int(size.width), int(size.height));
        for (const char* name : {"fan_left", "fan_right"}) {
            engine::Node* fan = h_->findByName(name);
            ASSERT_NE(fan, nullptr) << name;
            const engine::Rect box = fan->getBoundingBox();
            EXPECT_GE(box.getMaxY(), 100.f) << name;
            EXPECT_LE(box.getMinY(), 0.f) << name << " stands on the screen's foot";
            // Mostly inside across: the outer card may run off the edge, as it always did.
            EXPECT_GE(box.getMinX(), -box.size.width / 4.f) << name;
            EXPECT_LE(box.getMaxX(), size.width + box.size.width / 4.f) << name;
        }
    }
}

// The shop's frame crosses no button of the title on any design size: the corner buttons that
// would sit under it step aside while it is open and come back when it closes.
TEST_F(WelcomeLayerTest, TheShopsFrameCrossesNoTitleButton) {
    for (const engine::Size size : {engine::Size(960, 640), engine::Size(1136, 640),
                                    engine::Size(1386, 640), engine::Size(1024, 768)}) {
        SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
        open(0, true, int(size.width), int(size.height));
        tap("btn_shop");
        h_->advance(1.5f);
        const engine::Node* panel = h_->findByName("shop_panel");
        ASSERT_NE(panel, nullptr);
        const engine::Rect frame = panel->getBoundingBox();
        for (const char* name : WelcomeLayer::kCornerButtons) {
            const engine::Node* button = h_->findByName(name);
            ASSERT_NE(button, nullptr) << name;
            // A hidden button passes wherever it stands; only one that is visible and overlaps the
            // frame fails.
            EXPECT_FALSE(button->isVisible() && button->getBoundingBox().intersectsRect(frame))
                << name;
        }
        tap("shop_back");
        h_->advance(0.2f);
        EXPECT_EQ(h_->findByName("shop_panel"), nullptr);
        for (const char* name : WelcomeLayer::kCornerButtons) {
            EXPECT_TRUE(h_->findByName(name)->isVisible()) << name;
        }
    }
}

TEST_F(WelcomeLayerTest, StartLeadsToTheLastChosenChapterAndTellsThePlatform) {
    open(0);
    // Set after the title is already built, so the start button has to read the theme when it is
    // tapped.
    user_->SetCurTheme(3);
    // The list grows from the creation of the harness, so the later check compares the whole
    // history in order.
    EXPECT_EQ(h_->bridge().calledMethods(), std::vector<std::string>{"EnterWelcome"});
    tap("btn_start");
    h_->advance(0.9f);
    ThemeSelectLayer* chapters = h_->find<ThemeSelectLayer>();
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(chapters->getCurrentPage(), 3);
    // Once from the button, once on leaving the stage; the platform side takes both.
    EXPECT_EQ(h_->bridge().calledMethods(),
              (std::vector<std::string>{"EnterWelcome", "ExitWelcome", "ExitWelcome"}));
}

TEST_F(WelcomeLayerTest, SavesItsFrames) {
    for (const char* lang : {"en", "zh"}) {
        engine::setLanguageOverride(lang);
        open(11);
        EXPECT_FALSE(h_->saveFrame(std::string("welcome-rate-") + lang + ".png").empty());
        // At 0 no prompt comes, which leaves the plain title for the second picture and for the
        // back key that leads to the third.
        open(0);
        h_->advance(1.f);
        EXPECT_FALSE(h_->saveFrame(std::string("welcome-") + lang + ".png").empty());
        h_->pressBack();
        h_->advance(1.3f);
        EXPECT_FALSE(h_->saveFrame(std::string("welcome-exit-") + lang + ".png").empty());
    }
    engine::setLanguageOverride("");
}

} // namespace
