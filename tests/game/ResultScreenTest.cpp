/*
 * Plays the result screen on a real table and checks what it scores, saves, shows, sounds and
 * leads to. The ResultScreen helper runs a table in its own harness, open() puts the screen on
 * that table, and each test then moves the harness clock to the moment it wants to look at: the
 * breakdown first, the buttons later. Sounds and ad calls are read from recordings that open()
 * empties first, and saved progress is read back through the user data. Levels are stored under a
 * global index counted from 0, theme * 100 + level - 1.
 */
#include "common/Singleton.h"
#include "data/CLevelData.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/ui/Text.h"

#include "support/GameHarness.h"

#include "engine/platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using Kind = engine::RecordingAudioBackend::Kind;

namespace {

// The breakdown is shown 2.5 s after the layer enters and the buttons 1.2 s later.
constexpr float kRowsAt = 2.5f;
// That is 3.7 s after entry. The tests step 0.05 s beyond either mark, so that what starts there
// has surely begun.
constexpr float kButtonsAt = kRowsAt + 1.2f;

// Expected titles go through the same lookup of localized strings, so the tests hold no copy of
// the wording and follow the language in force.
std::string lang(const std::string& key) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(key);
}

// A real table of (theme, level) on its own harness; the result screen is put on it the way the
// table's level end does.
class ResultScreen {
public:
    // theme counts from 0 and level from 1. With unlockBefore at -1 the harness's profile stays as
    // it comes; 0 or more sets the unlock value first.
    ResultScreen(int theme, int level, bool toWelcome = false, int width = 1136,
                 int unlockBefore = -1, int height = 640)
        : h(width, height), theme_(theme), level_(level) {
        // This has to come before the table's scene is built, so that the table and the result
        // screen both start from the wanted progress.
        if (unlockBefore >= 0) {
            h.profile().load()->SetUnlockLevels(unlockBefore);
        }
        // An empty scene goes first to set the design size, so that the table made on the next
        // line is laid out for this width and height.
        h.runScene(engine::Scene::create(),
                   engine::Size(static_cast<float>(width), static_cast<float>(height)));
        h.runScene(CMainGameLayer::createScene(level, theme, toWelcome));
        table = h.find<CMainGameLayer>();
        h.advance(1.2f);
        toWelcome_ = toWelcome;
    }

    CMainGameScoreLayer* open(int cardsLeft, int score, float multiplier) {
        // Sounds and ad calls made while the table was starting are dropped here. The tests
        // compare whole logs, so anything left over would fail them.
        h.audio().clear();
        h.ads().clearCalls();
        layer =
            CMainGameScoreLayer::create(cardsLeft, score, multiplier, theme_, level_, toWelcome_);
        // The layer gets its table before it is added, because adding it to the running table is
        // what sets it going. The high order of 1000 puts it above the table's own children.
        layer->setTable(table);
        table->addChild(layer, 1000);
        return layer;
    }
    engine::ui::Text* text(const std::string& name) const { return h.find<engine::ui::Text>(name); }
    // A missing text comes back as "(none)", so a comparison fails with a readable message instead
    // of crashing on a null pointer.
    std::string shown(const std::string& name) const {
        engine::ui::Text* t = text(name);
        return t != nullptr ? t->getString() : "(none)";
    }
    // The scene a button led to, once its 0.5 s fade is over.
    engine::Scene* leaveBy(XpButton* button) {
        h.tapNode(button);
        // Right after the tap the running scene is the fade itself, not yet its target. The checks
        // are EXPECT and an if, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        auto* fade = dynamic_cast<engine::TransitionFade*>(h.scene());
        EXPECT_NE(fade, nullptr);
        if (fade != nullptr) {
            EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
        }
        // 0.6 s is longer than the 0.5 s fade, so the scene returned is the target and no longer
        // the transition.
        h.advance(0.6f);
        return h.scene();
    }

    GameHarness h;
    // Plain pointers into the scene that h runs. Once a button has led away, look things up again
    // through h.find instead of using these.
    CMainGameLayer* table = nullptr;
    CMainGameScoreLayer* layer = nullptr;

private:
    int theme_;
    int level_;
    bool toWelcome_ = false;
};

// Takes a null node too: dynamic_cast of null gives null and the texture is never asked for. The
// lost cases depend on this, as no picture is found for them.
std::string pictureOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getKey()
                                                                : "";
}

TEST(ResultScreenTest, CardsLeftDecideBonusStarsPictureSoundTitleAndWhatIsSaved) {
    struct Case {
        int cardsLeft;
        int bonus;
        // Zero stars is still a win, as with three cards left, so a loss needs a value of its own;
        // the test takes stars >= 0 as won.
        int stars; // -1: lost, nothing saved
        const char* picture;
        const char* sound;
    };
    const Case cases[] = {
        {0, 1000, 3, "effect/perfect.png", "sound/end-level-perfect.mp3"},
        {1, 500, 2, "effect/1-cards.png", "sound/end-level-normal.mp3"},
        {2, 200, 1, "effect/2-cards.png", "sound/end-level-normal.mp3"},
        {3, 100, 0, "effect/3-cards.png", "sound/end-level-normal.mp3"},
        {4, 0, -1, "", "sound/game-over.mp3"},
        {9, 0, -1, "", "sound/game-over.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cards left " + std::to_string(c.cardsLeft));
        // A new screen for each case: the later losses expect a top score of 0, which a win
        // carried over from an earlier case would spoil.
        ResultScreen s(2, 5);
        CUserData* user = Singleton<CUserData>::instance();
        const int unlockBefore = user->GetUnlockLevels();
        CMainGameScoreLayer* layer = s.open(c.cardsLeft, 400, 1.0f);
        const bool won = c.stars >= 0;
        EXPECT_EQ(layer->isWon(), won);
        EXPECT_EQ(layer->getBonus(), c.bonus);
        // A loss still has a total on the screen, 400 + 0 here, though the saved score below stays
        // 0.
        EXPECT_EQ(layer->getTotal(), 400 + c.bonus);

        // The picture rises and goes; the end sound and the menu track start at once.
        engine::Node* picture = s.h.findByName("cardLeftPicture");
        EXPECT_EQ(pictureOf(picture), c.picture);
        EXPECT_EQ(s.h.audio().filesOf(Kind::PlayEffect), std::vector<std::string>{c.sound});
        EXPECT_EQ(s.h.audio().currentMusic(), "sound/background0.mp3");

        // Theme 2, level 5 is index 2 * 100 + 5 - 1 = 204. Winning it moves the unlock value to
        // 205, the index of the level after it; a loss leaves the value as it was.
        const CLevelData* saved = s.h.profile().reload()->GetLevelData(204);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->stars, won ? c.stars : 0);
        EXPECT_EQ(saved->score, won ? 400 + c.bonus : 0);
        // Fetched again after reload() instead of going on with the pointer taken before it.
        CUserData* reloaded = Singleton<CUserData>::instance();
        EXPECT_EQ(reloaded->GetUnlockLevels(), won ? 205 : unlockBefore);
        EXPECT_EQ(reloaded->GetTopScore(), won ? 400 + c.bonus : 0);

        s.h.advance(kRowsAt + 0.05f);
        // A perfect win has a title without a number. The others put the count first, and the same
        // count form serves wins and losses with a different ending.
        const std::string title = c.cardsLeft == 0 ? lang("pefectpass")
                                                   : std::to_string(c.cardsLeft) + " " +
                                                         lang(won ? "leftpass" : "leftfail");
        EXPECT_EQ(s.shown("scoreTitle"), title);
        EXPECT_EQ(s.h.findByName("cardLeftPicture"), nullptr);
        // The stars crown the window: as many lit as were earned, the rest dim.
        int lit = 0, dim = 0;
        // Each comparison adds 1 or 0. Three stars are there in every case, so a loss shows three
        // dim ones and a win with one card left two lit and one dim.
        s.h.walk([&](engine::Node* node) {
            lit += node->getName() == "resultStar";
            dim += node->getName() == "resultStarOff";
        });
        EXPECT_EQ(lit, won ? c.stars : 0);
        EXPECT_EQ(lit + dim, 3);
    }
}

// The total is figured in single precision and cut, never rounded.
TEST(ResultScreenTest, TotalsOfTheBreakdown) {
    struct Case {
        int cardsLeft;
        int score;
        float multiplier;
        const char* multiplierShown;
        int total;
    };
    // The multiplier applies to score and bonus together: (100 + 200) * 1.5 = 450. For 2650 the
    // sum is 2850, and 2850 * 1.3 would be 3705, but 1.3f lies a little below 1.3, so the product
    // is about 3704.9998 and is cut to 3704. The last two would overflow an int and are held at
    // INT_MAX.
    const Case cases[] = {
        {0, 1000, 1.0f, "1", 2000},
        {2, 100, 1.5f, "1.5", 450},
        {2, 300, 1.5f, "1.5", 750},
        {2, 2650, 1.3f, "1.3", 3704},
        // A score at the top of the integers stays there.
        {0, INT_MAX, 1.0f, "1", INT_MAX},
        {1, 2000000000, 2.5f, "2.5", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        ResultScreen s(0, 3);
        s.open(c.cardsLeft, c.score, c.multiplier);
        s.h.advance(kButtonsAt + 0.05f);
        EXPECT_EQ(s.shown("value_levelscore"), std::to_string(c.score));
        EXPECT_EQ(s.shown("value_multiplier"), c.multiplierShown);
        EXPECT_EQ(s.shown("value_total"), std::to_string(c.total));
        // Theme 0, level 3 has index 2. The record must hold the same total the screen shows,
        // including the one held at the limit.
        EXPECT_EQ(Singleton<CUserData>::instance()->GetLevelData(2)->score, c.total);
    }
}

// Each design size moves the breakdown its own way: captions in and values out by an inset,
// everything but the 4:3 screen's lifted.
TEST(ResultScreenTest, TheBreakdownFitsEachDesignSize) {
    struct Case {
        int width;
        int height;
        float inset;
        float lift;
        float titleLift;
    };
    // The insets are written out, not computed from the width. They come on top of a base of 200,
    // so at 1136 captions stand at x = 280 and values at 1136 - 280 = 856.
    for (const Case c : {Case{960, 640, 0, 50, 30}, Case{1136, 640, 80, 50, 30},
                         Case{1386, 640, 205, 50, 30}, Case{1024, 768, 0, 0, -26}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ResultScreen s(0, 2, false, c.width, -1, c.height);
        s.open(1, 100, 1.0f);
        s.h.advance(kRowsAt + 0.05f);
        const float w = static_cast<float>(c.width);
        const float h = static_cast<float>(c.height);
        EXPECT_EQ(s.text("scoreTitle")->getPosition(), engine::Vec2(w / 2, h - 150 + c.titleLift));
        const char* rows[] = {"levelscore", "bonus", "multiplier", "total"};
        // Rows are 70 apart, counted down from h - 250. At 640 high with a lift of 50 they lie at
        // y = 440, 370, 300 and 230; at 768 without a lift, from 518 to 308.
        for (int row = 0; row < 4; ++row) {
            engine::ui::Text* caption = s.text(std::string("caption_") + rows[row]);
            engine::ui::Text* value = s.text(std::string("value_") + rows[row]);
            ASSERT_NE(caption, nullptr);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(caption->getPosition(),
                      engine::Vec2(200 + c.inset, h - 250 - 70 * row + c.lift));
            EXPECT_EQ(value->getPosition(),
                      engine::Vec2(w - 200 - c.inset, h - 250 - 70 * row + c.lift));
        }
        // The stars over the title and the gold plate under the buttons, all on the screen.
        s.h.advance(kButtonsAt - kRowsAt + 0.5f);
        const engine::Rect title = s.text("scoreTitle")->getBoundingBox();
        // The buttons exist only from kButtonsAt on, so this line must stay behind the advance
        // above it. The retry button stands for the whole row's lower edge.
        const engine::Rect buttons = s.layer->getRetryButton()->getBoundingBox();
        s.h.walk([&](engine::Node* node) {
            if (node->getName() != "resultStar" && node->getName() != "resultStarOff") {
                return;
            }
            const engine::Rect box = node->getBoundingBox();
            EXPECT_LE(box.getMaxY(), h);
            // Boxes may overlap the title's by up to 12 points.
            EXPECT_GE(box.getMinY(), title.getMaxY() - 12.f) << "clear of the title";
        });
        const engine::Rect plate = s.h.findByName("resultGoldPlate")->getBoundingBox();
        EXPECT_GE(plate.getMinY(), 0.f);
        EXPECT_LE(plate.getMaxY(), buttons.getMinY());
        s.h.saveFrame("result-" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                      ".png");
    }
}

// The longest titles, a loss with many cards left, stay inside the window's inner panel in both
// languages on every design size.
TEST(ResultScreenTest, TheTitleStaysInsideTheWindowsInnerPanel) {
    for (const char* language : {"en", "zh"}) {
        // Set before the screen is built, so that its texts are made in this language.
        engine::setLanguageOverride(language);
        for (const engine::Size size : {engine::Size(960, 640), engine::Size(1136, 640),
                                        engine::Size(1386, 640), engine::Size(1024, 768)}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(int(size.width)) + "x" +
                         std::to_string(int(size.height)));
            ResultScreen s(0, 2, false, int(size.width), -1, int(size.height));
            s.open(18, 0, 1.0f);
            s.h.advance(kRowsAt + 0.05f);
            const engine::Node* window = s.h.findByName("scoreWindow");
            ASSERT_NE(window, nullptr);
            // The picture's inner panel: 34 points in from its sides and top, 42 from its foot.
            const engine::Rect frame = window->getBoundingBox();
            // The picture's measures are in its unscaled points, hence the factor k. The sizes
            // lose both margins: 34 + 34 = 68 across and 34 + 42 = 76 up. The X scale is used for
            // both directions, which holds only while the window is scaled evenly.
            const float k = window->getScaleX();
            const engine::Rect inner(frame.getMinX() + 34 * k, frame.getMinY() + 42 * k,
                                     frame.size.width - 68 * k, frame.size.height - 76 * k);
            const engine::Rect title = s.text("scoreTitle")->getBoundingBox();
            EXPECT_GE(title.getMinX(), inner.getMinX() + 30);
            EXPECT_LE(title.getMaxX(), inner.getMaxX() - 30);
            EXPECT_LE(title.getMaxY(), inner.getMaxY() - 4);
        }
    }
    // The loop ends with zh in force. The override is not tied to a screen, so it is taken back
    // here for the tests that follow.
    engine::setLanguageOverride("");
}

class ResultScreenLayoutTest : public ::testing::TestWithParam<int> {};

// The rows come in one after another, the ways out only after the total; the interstitial is up
// while the screen is.
TEST_P(ResultScreenLayoutTest, RowsThenButtonsAtTheirPlacesAndTheInterstitialAround) {
    const int width = GetParam();
    const float w = static_cast<float>(width);
    // The base of 200 plus the width's own inset: 200 + 80 = 280 and 200 + 205 = 405. Any width
    // but 1136 gets 405, so a new width in the list below needs its own value here.
    const float inset = width == 1136 ? 280.f : 405.f;
    const struct {
        int cardsLeft;
        const char* name;
    } shots[] = {{0, "perfect"}, {2, "cards-left"}, {6, "lost"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        ResultScreen s(1, 10, false, width);
        s.open(shot.cardsLeft, 1480, 1.3f);
        EXPECT_EQ(s.h.ads().callLog(), std::vector<std::string>{"show interstitial"});

        s.h.advance(kRowsAt + 0.05f);
        engine::ui::Text* caption = s.text("caption_total");
        engine::ui::Text* value = s.text("value_total");
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(value, nullptr);
        // Captions are measured at their left edge and values at their right, so the columns line
        // up whatever the length of the text.
        EXPECT_FLOAT_EQ(caption->getBoundingBox().getMinX(), inset);
        EXPECT_FLOAT_EQ(value->getBoundingBox().getMaxX(), w - inset);
        EXPECT_FLOAT_EQ(caption->getPositionY(), 640 - 460 + 50);
        EXPECT_FLOAT_EQ(s.text("caption_levelscore")->getPositionY(), 640 - 250 + 50);
        EXPECT_EQ(s.text("scoreTitle")->getPosition(), engine::Vec2(w / 2, 640 - 150 + 30));
        // At this moment the first row has begun to appear while the last is still fully
        // transparent, which shows that they come in turn.
        EXPECT_GT(s.text("value_levelscore")->getOpacity(), 0);
        EXPECT_EQ(value->getOpacity(), 0);

        // A tap where the next button will be does nothing before it is there.
        s.h.tap(w / 2, 140);
        EXPECT_EQ(s.layer->getNextButton(), nullptr);
        // The clock now stands at 2.55 + 1.1 = 3.65 s, just short of the buttons' 3.7 s; the next
        // step takes it to 3.85 s. The two checks close in on the moment the buttons appear.
        s.h.advance(1.1f);
        EXPECT_EQ(s.layer->getNextButton(), nullptr);
        s.h.advance(0.2f);
        ASSERT_NE(s.layer->getNextButton(), nullptr);
        EXPECT_EQ(value->getOpacity(), 255);
        EXPECT_EQ(s.layer->getNextButton()->getPosition(), engine::Vec2(w / 2, 140));
        EXPECT_EQ(s.layer->getBackButton()->getPosition(), engine::Vec2(w / 2 + 200, 140));
        EXPECT_EQ(s.layer->getRetryButton()->getPosition(), engine::Vec2(w / 2 - 200, 140));
        EXPECT_FALSE(
            s.h.saveFrame("result-" + std::string(shot.name) + "-" + std::to_string(width) + ".png")
                .empty());

        // Drops the show call checked above, so that the log compared below holds only what
        // leaving causes, in that order.
        s.h.ads().clearCalls();
        s.leaveBy(s.layer->getRetryButton());
        EXPECT_EQ(s.h.ads().callLog(),
                  (std::vector<std::string>{"hide interstitial", "load banner"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ResultScreenLayoutTest, ::testing::Values(1136, 1386));

// Where each button leads, from a won level 100 of chapters 2 and 6, a won ordinary level and a
// lost one, with and without the next level already open.
TEST(ResultScreenTest, NextBackAndRetryLeadWhereTheyShould) {
    enum class To { Welcome, Chapters, Levels, Table };
    struct Case {
        const char* name;
        int theme;
        int level;
        int cardsLeft;
        bool toWelcome;
        int unlockBefore;
        bool nextEnabled;
        To next;
        int nextValue; // chapter page, level selection's theme or the table's level
        To back;
    };
    // The next level is open when the unlock value has reached its index. Level 5 of the first
    // chapter has index 4, so 3 keeps it closed and 9 opens it, even after a loss. Chapter pages
    // count from 0: after chapter 2 comes page 2, the third chapter. Level 100 of chapter 6 leads
    // to the welcome screen instead.
    const Case cases[] = {
        {"won 100 of chapter 2", 1, 100, 1, false, 199, true, To::Chapters, 2, To::Levels},
        {"won 100 of chapter 6", 5, 100, 0, false, 599, true, To::Welcome, 0, To::Levels},
        {"won from free play", 0, 4, 2, true, 9, true, To::Table, 5, To::Welcome},
        {"lost, next closed", 0, 4, 5, false, 3, false, To::Levels, 0, To::Levels},
        {"lost, next open", 0, 4, 5, false, 9, true, To::Table, 5, To::Levels},
    };
    // The value is ignored for Welcome. An ASSERT in here leaves only the lambda, which is enough
    // to keep a null pointer from being used.
    auto check = [](To to, int value, GameHarness& h) {
        switch (to) {
        case To::Welcome:
            EXPECT_NE(h.find<WelcomeLayer>(), nullptr);
            break;
        case To::Chapters: {
            auto* chapters = h.find<ThemeSelectLayer>();
            ASSERT_NE(chapters, nullptr);
            EXPECT_EQ(chapters->getCurrentPage(), value);
            break;
        }
        case To::Levels: {
            auto* levels = h.find<GameSelectLayer>();
            ASSERT_NE(levels, nullptr);
            EXPECT_EQ(levels->getTheme(), value);
            break;
        }
        case To::Table: {
            auto* table = h.find<CMainGameLayer>();
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->level, value);
            // The result screen is a child of the old table, so its absence shows that this is a
            // new table.
            EXPECT_EQ(h.find<CMainGameScoreLayer>(), nullptr);
            break;
        }
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int button = 0; button < 3; ++button) {
            // Each button gets its own screen, because pressing one leaves it.
            ResultScreen s(c.theme, c.level, c.toWelcome, 1136, c.unlockBefore);
            s.open(c.cardsLeft, 500, 1.0f);
            s.h.advance(kButtonsAt + 0.05f);
            ASSERT_NE(s.layer->getNextButton(), nullptr);
            const bool nextEnabled = s.layer->getNextButton()->getDisabledOverlay() == nullptr;
            EXPECT_EQ(nextEnabled, c.nextEnabled);
            if (button == 0) {
                SCOPED_TRACE("next");
                if (!c.nextEnabled) {
                    // A switched-off next hears nothing; the screen stays.
                    s.h.tapNode(s.layer->getNextButton());
                    s.h.advance(0.6f);
                    EXPECT_NE(s.h.find<CMainGameScoreLayer>(), nullptr);
                    // Called directly, past the switched-off button, to check the way it would
                    // lead. The advance below then covers the fade for both branches.
                    s.layer->menuNext(); // what next would do, were it on
                } else {
                    s.h.tapNode(s.layer->getNextButton());
                }
                s.h.advance(0.6f);
                check(c.next, c.nextValue, s.h);
            } else if (button == 1) {
                SCOPED_TRACE("back");
                s.leaveBy(s.layer->getBackButton());
                check(c.back, c.theme, s.h);
            } else {
                SCOPED_TRACE("retry");
                s.leaveBy(s.layer->getRetryButton());
                check(To::Table, c.level, s.h);
                EXPECT_EQ(s.h.find<CMainGameLayer>()->theme, c.theme);
                // The retried table must keep the flag, or its own result screen would lead back
                // to the level selection instead of the welcome screen.
                EXPECT_EQ(s.h.find<CMainGameLayer>()->toWelcome, c.toWelcome);
            }
        }
    }
}

// A table opened with toWelcome saves the won level's record but opens nothing further.
TEST(ResultScreenTest, AWinWithToWelcomeOpensNoLevel) {
    // Level 4 of the first chapter is index 3, and the unlock value is set to 9 beforehand so that
    // any change to it would show.
    ResultScreen s(0, 4, true, 1136, 9);
    s.open(0, 500, 1.0f);
    CUserData* user = s.h.profile().reload();
    EXPECT_EQ(user->GetUnlockLevels(), 9);
    EXPECT_EQ(user->GetLevelData(3)->stars, 3);
}

} // namespace
