// Desktop habits through the harness: keyboard focus on the menus, dialogs and the table, the
// hand cursor, and a whole level won by keys alone.

#include "app/AppDelegate.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/HowToPlayLayer.h"
#include "dialogs/MainGamePauseLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/LevelButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "Solver.h"
#include "common/Singleton.h"
#include "data/CLevel.h"
#include "data/CUserData.h"

#include "engine/core/Director.h"
#include "engine/platform/PointerCursor.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using engine::KeyCode;
using engine::Node;
using engine::Vec2;
using engine::ui::FocusNavigator;

namespace {

class KeyboardFocusTest : public ::testing::Test {
protected:
    void SetUp() override { user_ = h_.profile().load(); }

    // The game started and its title screen settled.
    void startGame() {
        h_.start<AppDelegate>();
        h_.advance(0.6f);
        ASSERT_NE(h_.find<WelcomeLayer>(), nullptr);
        h_.advance(1.f); // the buttons slide in
    }
    FocusNavigator* navigator() const { return h_.find<FocusNavigator>(); }
    Node* focused() const {
        FocusNavigator* n = navigator();
        return n != nullptr ? n->getFocusedNode() : nullptr;
    }
    // The game's own widget (a caption or picture button, a tile) around the focused node.
    template <class T> T* focusedAs() const {
        for (Node* n = focused(); n != nullptr; n = n->getParent()) {
            if (auto* t = dynamic_cast<T*>(n)) {
                return t;
            }
        }
        return nullptr;
    }
    std::string focusedName() const {
        for (Node* n = focused(); n != nullptr; n = n->getParent()) {
            if (!n->getName().empty()) {
                return n->getName();
            }
        }
        return "";
    }
    void key(KeyCode k, bool shift = false) { h_.pressKey(k, shift); }
    engine::CursorShape hoverAt(Vec2 p) {
        h_.hover(p.x, p.y);
        return engine::PointerCursor::current();
    }

    GameHarness h_{1136, 640};
    CUserData* user_ = nullptr;
};

TEST_F(KeyboardFocusTest, AKeyShowsTheRingAndTheMouseHidesItAgain) {
    startGame();
    ASSERT_NE(navigator(), nullptr) << "every scene's back-key layer carries the focus";
    EXPECT_EQ(focused(), nullptr) << "no ring before a key is used";
    EXPECT_FALSE(navigator()->getRing()->isVisible());

    key(KeyCode::KEY_DOWN_ARROW); // the first key only shows where the focus is
    EXPECT_EQ(focusedName(), "btn_start") << "the button nearest the middle";
    EXPECT_TRUE(navigator()->getRing()->isVisible());

    h_.hover(100.f, 100.f);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_FALSE(navigator()->getRing()->isVisible());
    key(KeyCode::KEY_TAB);
    EXPECT_EQ(focusedName(), "btn_start") << "back where it was";

    // A click ends keyboard mode too.
    h_.tap(50.f, 300.f);
    EXPECT_EQ(focused(), nullptr);
}

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestButtonThatWayAndTabReadsTheScreen) {
    startGame();
    key(KeyCode::KEY_DOWN_ARROW);
    struct Step {
        KeyCode key;
        bool shift;
        const char* lands;
    } steps[] = {
        {KeyCode::KEY_DOWN_ARROW, false, "btn_freeplay"},
        {KeyCode::KEY_DOWN_ARROW, false, "btn_freeplay"}, // nothing further down
        {KeyCode::KEY_UP_ARROW, false, "btn_start"},
        {KeyCode::KEY_UP_ARROW, false, "btn_shop"}, // the nearest of the top row
        {KeyCode::KEY_RIGHT_ARROW, false, "switch_sound"},
        {KeyCode::KEY_RIGHT_ARROW, false, "switch_music"},
        {KeyCode::KEY_RIGHT_ARROW, false, "switch_music"},
        {KeyCode::KEY_LEFT_ARROW, false, "switch_sound"},
        // Reading order: the top row left to right, then start, then free play, round again.
        {KeyCode::KEY_TAB, false, "switch_music"},
        {KeyCode::KEY_TAB, false, "btn_start"},
        {KeyCode::KEY_TAB, false, "btn_freeplay"},
        {KeyCode::KEY_TAB, false, "btn_shop"},
        {KeyCode::KEY_TAB, true, "btn_freeplay"},
        {KeyCode::KEY_TAB, true, "btn_start"},
    };
    for (const Step& step : steps) {
        key(step.key, step.shift);
        EXPECT_EQ(focusedName(), step.lands) << "after key " << int(step.key);
    }
}

TEST_F(KeyboardFocusTest, EnterPressesAndTheNextScreenShowsItsFocusAtOnce) {
    startGame();
    key(KeyCode::KEY_TAB);
    ASSERT_EQ(focusedName(), "btn_start");
    key(KeyCode::KEY_ENTER);
    h_.advance(1.f);
    ASSERT_NE(h_.find<ThemeSelectLayer>(), nullptr);
    EXPECT_EQ(focusedName(), "chapter0") << "keyboard mode goes on with the player";

    // The ring resting on a still screen lets the loop sleep; moving it wakes the loop until it
    // has glided to its item.
    engine::Director* director = engine::Director::getInstance();
    h_.advance(0.5f);
    EXPECT_FALSE(director->needsFrame());
    key(KeyCode::KEY_TAB);
    EXPECT_TRUE(director->needsFrame());
    h_.advance(0.5f);
    EXPECT_FALSE(director->needsFrame());
    key(KeyCode::KEY_TAB, true);
    h_.advance(0.5f);
    ASSERT_EQ(focusedName(), "chapter0");

    // Only what shows can take the focus: the open chapter, the right arrow and back (the
    // left arrow is hidden on the first page, the other chapters are on other pages).
    std::vector<std::string> names;
    for (Node* n : navigator()->focusableNodes()) {
        while (n != nullptr && n->getName().empty()) {
            n = n->getParent();
        }
        names.push_back(n != nullptr ? n->getName() : "?");
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"arrow_right", "btn_back", "chapter0"}));

    key(KeyCode::KEY_SPACE); // Space presses too
    h_.advance(1.f);
    ASSERT_NE(h_.find<GameSelectLayer>(), nullptr);
    ASSERT_NE(focusedAs<LevelButton>(), nullptr) << focusedName();
    EXPECT_EQ(focusedAs<LevelButton>()->getLevel(), 1) << "the list starts on the level to play";
    EXPECT_EQ(navigator()->focusableNodes().size(), 2u) << "locked tiles take no focus";
    key(KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(focusedName(), "btn_back") << "past the locked tiles to what lies that way";
    key(KeyCode::KEY_UP_ARROW);
    ASSERT_NE(focusedAs<LevelButton>(), nullptr) << focusedName();
    EXPECT_EQ(focusedAs<LevelButton>()->getLevel(), 1);
}

TEST_F(KeyboardFocusTest, FocusMovesDownTheLevelListAndBringsTilesIntoView) {
    user_->SetUnlockLevels(60);
    user_->SetRate(true);
    h_.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
    h_.runScene(GameSelectLayer::scene(0));
    h_.frames(1);
    engine::ui::ScrollView* list = h_.find<GameSelectLayer>()->getScrollView();
    key(KeyCode::KEY_UP_ARROW);
    ASSERT_NE(focusedAs<LevelButton>(), nullptr);
    EXPECT_EQ(focusedAs<LevelButton>()->getLevel(), 61) << "the first level not yet won";
    h_.advance(0.5f);
    const engine::Rect view = list->clippingRectInWorld();
    EXPECT_TRUE(view.containsPoint(GameHarness::centreOf(focused()))) << "scrolled to it";

    // Up the list, row by row, the list following; then down again past the back button's
    // height without leaving the list.
    for (int row = 0; row < 14; ++row) {
        key(KeyCode::KEY_UP_ARROW);
    }
    h_.advance(0.5f);
    EXPECT_EQ(focusedAs<LevelButton>()->getLevel(), 5);
    EXPECT_TRUE(view.containsPoint(GameHarness::centreOf(focused())));
    for (int row = 0; row < 10; ++row) {
        key(KeyCode::KEY_DOWN_ARROW);
    }
    h_.advance(0.5f);
    EXPECT_EQ(focusedAs<LevelButton>()->getLevel(), 45);
    EXPECT_TRUE(view.containsPoint(GameHarness::centreOf(focused())));
    EXPECT_GE(list->getInnerContainerPosition().y, list->getContentSize().height - 3280.f);
    EXPECT_LE(list->getInnerContainerPosition().y, 0.f);
}

TEST_F(KeyboardFocusTest, ADialogHoldsTheFocusAndGivesItBackWhenItCloses) {
    startGame();
    user_ = Singleton<CUserData>::instance();
    h_.runScene(CMainGameLayer::createScene(1, 0, false));
    h_.advance(3.f);
    auto* table = h_.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);

    key(KeyCode::KEY_TAB);
    ASSERT_NE(focused(), nullptr);
    // Round the table to its Menu button, and press it.
    for (int i = 0; i < 40 && focused() != table->pauseButton->getInnerButton(); ++i) {
        key(KeyCode::KEY_TAB);
    }
    ASSERT_EQ(focused(), table->pauseButton->getInnerButton());
    key(KeyCode::KEY_ENTER);
    h_.advance(1.2f);
    auto* pause = h_.find<MainGamePauseLayer>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(focused(), pause->getContinueButton()->getInnerButton()) << "it starts on going on";

    // Nothing of the table can be reached while the dialog is up.
    const std::vector<Node*> offered = navigator()->focusableNodes();
    ASSERT_FALSE(offered.empty());
    for (Node* n : offered) {
        bool inDialog = false;
        for (Node* p = n; p != nullptr; p = p->getParent()) {
            inDialog = inDialog || p == pause;
        }
        EXPECT_TRUE(inDialog) << n->getName();
    }
    for (int i = 0; i < int(offered.size()) + 2; ++i) {
        key(KeyCode::KEY_TAB);
        Node* p = focused();
        while (p != nullptr && p != pause) {
            p = p->getParent();
        }
        EXPECT_EQ(p, pause);
    }
    // "Continue" closes it; the focus goes back to the Menu button.
    for (int i = 0; i < 10 && focused() != pause->getContinueButton()->getInnerButton(); ++i) {
        key(KeyCode::KEY_TAB);
    }
    ASSERT_EQ(focused(), pause->getContinueButton()->getInnerButton());
    key(KeyCode::KEY_ENTER);
    h_.advance(0.5f);
    EXPECT_EQ(h_.find<MainGamePauseLayer>(), nullptr);
    EXPECT_EQ(focused(), table->pauseButton->getInnerButton());

    // Escape opens the pause dialog the same way, and the focus goes back when Escape closes it.
    h_.pressBack();
    h_.advance(1.2f);
    pause = h_.find<MainGamePauseLayer>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(focused(), pause->getContinueButton()->getInnerButton());
    h_.pressBack();
    h_.advance(0.5f);
    EXPECT_EQ(h_.find<MainGamePauseLayer>(), nullptr);
    EXPECT_EQ(focused(), table->pauseButton->getInnerButton());
}

TEST_F(KeyboardFocusTest, ThePointerIsAHandOverWhatCanBePressedAndAnArrowElsewhere) {
    startGame();
    const Vec2 start = GameHarness::centreOf(h_.findByName("btn_start"));
    EXPECT_EQ(hoverAt(start), engine::CursorShape::HAND);
    EXPECT_EQ(hoverAt(Vec2(60.f, 320.f)), engine::CursorShape::ARROW);

    h_.runScene(CMainGameLayer::createScene(1, 0, false));
    h_.advance(3.f);
    auto* table = h_.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    CCardNode* up = nullptr;
    for (CCardNode* card : table->tableCards) {
        if (card->isFront && card->coverCount == 0) {
            up = card;
            break;
        }
    }
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(hoverAt(up->getPosition()), engine::CursorShape::HAND) << "a card to press";
    EXPECT_EQ(hoverAt(table->deckPos), engine::CursorShape::HAND) << "the deck";
    EXPECT_EQ(hoverAt(GameHarness::centreOf(table->pauseButton)), engine::CursorShape::HAND);
    EXPECT_EQ(hoverAt(Vec2(1100.f, 250.f)), engine::CursorShape::ARROW) << "empty table";

    // Under a dialog nothing of the table is pressable.
    table->menuPause();
    h_.advance(1.2f);
    EXPECT_EQ(hoverAt(up->getPosition()), engine::CursorShape::ARROW);
}

TEST_F(KeyboardFocusTest, TheRingLooksTheSameOnAMenuADialogAndTheTable) {
    startGame();
    user_ = Singleton<CUserData>::instance();
    key(KeyCode::KEY_TAB);
    h_.advance(0.2f);
    EXPECT_FALSE(h_.saveFrame("focus-title.png").empty());
    h_.pressBack();
    h_.advance(1.3f);
    EXPECT_FALSE(h_.saveFrame("focus-exit-prompt.png").empty());
    key(KeyCode::KEY_ENTER); // cancel
    h_.advance(0.2f);

    user_->SetTipSeen(Tip::Multiplier); // no tip over the cards the ring is measured on
    h_.runScene(CMainGameLayer::createScene(1, 0, false));
    h_.advance(5.f); // the deal and the "Play!" banner
    key(KeyCode::KEY_RIGHT_ARROW);
    h_.advance(0.2f);
    const Node* card = focused();
    ASSERT_NE(dynamic_cast<const CCardNode*>(card), nullptr) << "the table starts on a card";
    // The ring shows just outside the card's top edge, over the evening sky.
    const Vec2 edge = card->convertToWorldSpace(Vec2(43.f, card->getContentSize().height + 6.f));
    h_.renderFrame();
    const uint32_t lit = h_.pixel(int(edge.x), 640 - int(edge.y));
    EXPECT_FALSE(h_.saveFrame("focus-table.png").empty());
    h_.hover(1100.f, 250.f);
    h_.renderFrame();
    const uint32_t dark = h_.pixel(int(edge.x), 640 - int(edge.y));

    // The pause dialog, and the level list under a long scroll.
    auto* table = h_.find<CMainGameLayer>();
    table->menuPause();
    h_.advance(1.2f);
    key(KeyCode::KEY_TAB);
    h_.advance(0.2f);
    EXPECT_FALSE(h_.saveFrame("focus-pause.png").empty());
    user_->SetUnlockLevels(42);
    user_->SetRate(true);
    h_.runScene(GameSelectLayer::scene(0));
    h_.advance(1.f);
    EXPECT_FALSE(h_.saveFrame("focus-levels.png").empty());
    auto difference = [](uint32_t a, uint32_t b) {
        int sum = 0;
        for (int shift : {16, 8, 0}) {
            sum += std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff));
        }
        return sum;
    };
    EXPECT_GT(difference(lit, dark), 120) << std::hex << lit << " " << dark;
}

// The whole of level 1 from the title screen, through key events alone.
TEST_F(KeyboardFocusTest, AWholeLevelIsWonWithoutTheMouse) {
    startGame();
    user_ = Singleton<CUserData>::instance();
    key(KeyCode::KEY_DOWN_ARROW); // shows the focus on Start
    key(KeyCode::KEY_ENTER);
    h_.advance(1.f);
    key(KeyCode::KEY_ENTER); // chapter 1
    h_.advance(1.f);
    key(KeyCode::KEY_ENTER); // level 1, its guide first
    h_.advance(1.6f);
    ASSERT_NE(h_.find<HowToPlayLayer>(), nullptr);
    key(KeyCode::KEY_ENTER); // "Got it"
    h_.advance(1.f);
    auto* table = h_.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    h_.advance(2.5f); // the deal

    CLevel file;
    file.level = 1;
    file.ParseLevelData();
    const levelgen::SolveResult solved = levelgen::solve(file, levelgen::DesignSize{1136.f, 640.f});
    ASSERT_EQ(solved.verdict, levelgen::Verdict::Winnable);
    int plays = 0, draws = 0;
    for (const levelgen::SolverMove& move : solved.line) {
        if (move.kind == levelgen::SolverMove::Draw) {
            key(KeyCode::KEY_D);
            ++draws;
        } else {
            // Tab round the table to the card, then Enter.
            auto onCard = [&] {
                auto* card = dynamic_cast<CCardNode*>(focused());
                return card != nullptr && card->index == move.index;
            };
            for (int i = 0; i < 80 && !onCard(); ++i) {
                key(KeyCode::KEY_TAB);
            }
            ASSERT_TRUE(onCard()) << "card " << move.index << " never took the focus";
            key(KeyCode::KEY_ENTER);
            ++plays;
        }
        h_.advance(0.8f);
    }
    EXPECT_GT(plays, 10);
    EXPECT_GT(draws, 0) << "D drew from the deck";
    h_.advance(3.f);
    EXPECT_TRUE(table->gameOver);
    EXPECT_TRUE(table->tableCards.empty());
    EXPECT_NE(h_.find<CMainGameScoreLayer>(), nullptr);
    EXPECT_GE(user_->GetStars(0, 0), 1);
    EXPECT_GE(user_->GetUnlockLevels(), 1);
}

} // namespace

namespace {

// The ring round the deck goes round its count too: its glow never lies over the figures.
TEST_F(KeyboardFocusTest, TheRingOnTheDeckLeavesItsCountClear) {
    h_.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
    h_.runScene(CMainGameLayer::createScene(1, 0, false));
    h_.advance(2.5f);
    auto* table = h_.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    key(KeyCode::KEY_TAB);
    for (int i = 0; i < 60 && focused() != table->deckCards.back(); ++i) {
        key(KeyCode::KEY_TAB);
    }
    ASSERT_EQ(focused(), table->deckCards.back());
    h_.advance(0.3f);
    const engine::ui::FocusRing::Placement& ring = navigator()->getRing()->placement();
    const engine::Rect inside(ring.centre.x - ring.size.width / 2.f,
                              ring.centre.y - ring.size.height / 2.f, ring.size.width,
                              ring.size.height);
    const engine::Node* label = table->deckCountLabel;
    ASSERT_NE(label, nullptr);
    const engine::Size size = label->getContentSize();
    for (const Vec2 corner : {Vec2(0.f, 0.f), Vec2(size.width, size.height)}) {
        EXPECT_TRUE(inside.containsPoint(label->convertToWorldSpace(corner)))
            << "the count lies inside the ring, under none of its glow";
    }
    EXPECT_FALSE(h_.saveFrame("focus-deck.png").empty());
}

} // namespace
