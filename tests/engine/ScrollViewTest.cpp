// The vertical scroll view: positions for percentages, drags with the finger, gliding and
// bouncing, the events on the way, and taps on the buttons inside.
#include "RenderFixture.h"
#include "support/GameHarness.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::ScrollView;
using engine::ui::Widget;

namespace {

// The level grid's proportions: a 960 x 540 view at (0, 100) onto a 3280-high container.
class ScrollViewFixture : public ::testing::Test {
protected:
    static constexpr float V = 540, I = 3280;

    void SetUp() override {
        RenderFixture::picture("test/tile.png", 100, 100, 0xFFC0A060);
        Scene* scene = Scene::create();
        h.runScene(scene, Size(960, 640));
        view = ScrollView::create();
        view->setContentSize(Size(960, V));
        view->setPosition(0, 100);
        view->setBounceEnabled(true);
        view->addEventListener([this](Ref*, ScrollView::EventType e) { ++events[e]; });
        scene->addChild(view);
        grid = Layout::create();
        view->addChild(grid);
        view->setInnerContainerSize(Size(960, I));
        // A tile near the top of the grid, on screen at the start.
        tile = Button::create("test/tile.png");
        tile->setPosition(480, I - 100);
        tile->addTouchEventListener([this](Ref*, Widget::TouchEventType t) {
            if (t == Widget::TouchEventType::ENDED) {
                ++tileTaps;
            }
        });
        grid->addChild(tile);
    }

    float y() const { return view->getInnerContainerPosition().y; }
    // A slow drag: one move a frame, long enough to leave no speed behind.
    void slowDrag(float fromY, float toY) {
        h.press(480, fromY);
        for (int i = 1; i <= 20; ++i) {
            h.frames(1);
            h.moveTo(480, fromY + (toY - fromY) * i / 20.f);
        }
        h.frames(12); // held still before lifting
        h.release(480, toY);
    }

    GameHarness h{960, 640};
    ScrollView* view = nullptr;
    Layout* grid = nullptr;
    Button* tile = nullptr;
    int tileTaps = 0;
    std::map<ScrollView::EventType, int> events;
};

TEST_F(ScrollViewFixture, PercentagesMapToInnerContainerPositions) {
    EXPECT_EQ(grid->getParent(), view->getInnerContainer()) << "children go inside";
    EXPECT_FLOAT_EQ(y(), -(I - V)) << "starts at the top";
    struct Case {
        float percent, y;
    };
    const Case cases[] = {
        {0, -(I - V)},          {100, 0},        {50, -(I - V) / 2},
        {25, -(I - V) * 0.75f}, {-20, -(I - V)}, {250, 0},
    };
    for (const Case& c : cases) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(y(), c.y) << c.percent;
        float stored = std::trunc((I - V + y()) * 1000 / (I - V));
        EXPECT_FLOAT_EQ(stored, std::clamp(c.percent, 0.f, 100.f) * 10) << c.percent;
        EXPECT_NEAR(view->getScrolledPercentVertical(), std::clamp(c.percent, 0.f, 100.f), 1e-3);
    }
    EXPECT_TRUE(events.empty()) << "jumps report nothing";

    view->setInnerContainerSize(Size(960, 200)); // smaller than the view: as tall as the view
    EXPECT_EQ(view->getInnerContainerSize(), Size(960, V));
    view->jumpToPercentVertical(70);
    EXPECT_FLOAT_EQ(y(), 0.f);
}

TEST_F(ScrollViewFixture, ADragMovesTheGridWithTheFingerAndKeepsItThere) {
    // Up by 300 points: the grid follows and, lifted without speed, stays.
    slowDrag(200, 500);
    EXPECT_FLOAT_EQ(y(), -(I - V) + 300);
    h.advance(1);
    EXPECT_FLOAT_EQ(y(), -(I - V) + 300);
    EXPECT_GT(events[ScrollView::EventType::SCROLLING], 10);
    EXPECT_EQ(tileTaps, 0);
}

TEST_F(ScrollViewFixture, AFlickGlidesOnAndSlowsDown) {
    h.drag(Vec2(480, 200), Vec2(480, 400), 6);
    float released = y();
    h.frames(1);
    float afterOne = y();
    h.advance(3);
    float rest = y();
    EXPECT_GT(afterOne, released) << "still moving after the lift";
    EXPECT_GT(rest, afterOne + 50) << "glides on";
    h.advance(1);
    EXPECT_FLOAT_EQ(y(), rest) << "and stops";
    EXPECT_LE(rest, 0.f);

    // A finger on a gliding list stops it and presses nothing under it.
    view->jumpToPercentVertical(50);
    tile->setScale(9.6f, 40.f); // now covers the whole grid
    h.drag(Vec2(480, 200), Vec2(480, 400), 6);
    h.frames(2);
    h.tap(480, 300);
    float stopped = y();
    h.advance(1);
    EXPECT_FLOAT_EQ(y(), stopped);
    EXPECT_EQ(tileTaps, 0);
    h.tap(480, 300);
    EXPECT_EQ(tileTaps, 1) << "a list at rest passes taps on";
}

TEST_F(ScrollViewFixture, PulledPastAnEndItSpringsBackAndSaysWhere) {
    struct Case {
        const char* name;
        float startPercent, fromY, toY;
        ScrollView::EventType bounce, reached;
        float endY;
    };
    const Case cases[] = {
        {"top", 0, 300, 500, ScrollView::EventType::BOUNCE_TOP,
         ScrollView::EventType::SCROLL_TO_TOP, -(I - V)},
        {"bottom", 100, 500, 300, ScrollView::EventType::BOUNCE_BOTTOM,
         ScrollView::EventType::SCROLL_TO_BOTTOM, 0},
    };
    for (const Case& c : cases) {
        view->jumpToPercentVertical(c.startPercent);
        events.clear();
        // Dragging down at the top (or up at the bottom) pulls the grid past its end.
        h.press(480, c.toY);
        h.frames(1);
        h.moveTo(480, c.toY + (c.fromY - c.toY) * 0.5f);
        h.frames(1);
        h.moveTo(480, c.fromY);
        float pulled = std::fabs(y() - c.endY);
        EXPECT_GT(pulled, 0.f) << c.name;
        EXPECT_LT(pulled, 200.f) << c.name << ": past the end it follows at half speed";
        h.frames(10);
        h.release(480, c.fromY);
        EXPECT_EQ(events[c.bounce], 1) << c.name;
        h.advance(ScrollView::kBounceSeconds + 0.05f);
        EXPECT_FLOAT_EQ(y(), c.endY) << c.name;
        EXPECT_EQ(events[c.reached], 1) << c.name;
    }

    view->setBounceEnabled(false);
    view->jumpToTop();
    slowDrag(300, 100); // down at the top: nowhere to go
    EXPECT_FLOAT_EQ(y(), -(I - V));
    h.drag(Vec2(480, 100), Vec2(480, 600), 3); // a hard flick at the bottom end
    view->jumpToBottom();
    h.drag(Vec2(480, 300), Vec2(480, 600), 3);
    h.advance(2);
    EXPECT_FLOAT_EQ(y(), 0.f) << "without bounce it stops at the end";
}

TEST_F(ScrollViewFixture, TapsPressButtonsInsideButDragsDoNot) {
    Vec2 at = GameHarness::centreOf(tile);
    EXPECT_FLOAT_EQ(at.y, 100 + V - 100);
    h.tap(at);
    EXPECT_EQ(tileTaps, 1);
    h.drag(at, at + Vec2(0, 60), 6);
    EXPECT_EQ(tileTaps, 1) << "a drag that starts on a tile scrolls instead";
    EXPECT_GT(y(), -(I - V));

    // Scrolled out of the view (but still on the screen's lower strip), a tile takes no touch.
    view->jumpToTop();
    tile->setPosition(480, I - V - 50); // 50 points below the view's bottom edge
    at = GameHarness::centreOf(tile);
    EXPECT_LT(at.y, 100.f);
    EXPECT_GT(at.y, 0.f);
    h.tap(at);
    EXPECT_EQ(tileTaps, 1);
}

TEST_F(ScrollViewFixture, TheScrollBarShowsWhereTheViewIs) {
    view->setScrollBarWidth(4);
    view->setScrollBarPositionFromCorner(Vec2(2, 2));
    view->setScrollBarColor(Color3B::kWhite);
    LayerColor* bar = view->getScrollBar();
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 4.f);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 960 - 2 - 4);
    float length = bar->getContentSize().height;
    EXPECT_NEAR(length, (V - 4) * V / I, 0.01);
    EXPECT_NEAR(bar->getPositionY() + length, V - 2, 1e-3) << "at the top";
    view->jumpToBottom();
    EXPECT_NEAR(bar->getPositionY(), 2.f, 1e-3);

    slowDrag(300, 400);
    EXPECT_GT(bar->getOpacity(), 0) << "shown while scrolling";
    h.advance(2);
    EXPECT_EQ(bar->getOpacity(), 0) << "and hidden when still";
}

} // namespace
