// The mouse wheel through the dispatcher and the focus navigator: a list moves between the ends a
// drag settles on, pages turn one a notch, and only what lies under the pointer (and not under
// a dialog) moves.
#include "RenderFixture.h"
#include "support/GameHarness.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace engine;
using engine::ui::FocusNavigator;
using engine::ui::Layout;
using engine::ui::PageView;
using engine::ui::ScrollView;

namespace {

// The level grid's proportions: a 960 x 540 view at (0, 100) onto a 3280-high container.
class ListWheelTest : public ::testing::Test {
protected:
    static constexpr float V = 540, I = 3280;

    void SetUp() override {
        scene = Scene::create();
        h.runScene(scene, Size(960, 640));
        view = ScrollView::create();
        view->setContentSize(Size(960, V));
        view->setPosition(0, 100);
        view->setBounceEnabled(true);
        view->addEventListener([this](Ref*, ScrollView::EventType e) { ++events[e]; });
        scene->addChild(view);
        view->setInnerContainerSize(Size(960, I));
        scene->addChild(FocusNavigator::create());
        h.frames(1);
    }
    float y() const { return view->getInnerContainerPosition().y; }
    void turn(float notches, int times = 1) {
        for (int i = 0; i < times; ++i) {
            h.wheel(480, 300, notches);
        }
        h.advance(0.5f);
    }

    GameHarness h{960, 640};
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    std::map<ScrollView::EventType, int> events;
};

TEST_F(ListWheelTest, ANotchMovesTheListAStepAndQuickNotchesAddUp) {
    const float top = -(I - V);
    ASSERT_FLOAT_EQ(y(), top);
    turn(-1.f); // towards the player: down the list
    EXPECT_FLOAT_EQ(y(), top + ScrollView::kWheelStep);
    turn(-1.f, 3); // three in one frame
    EXPECT_FLOAT_EQ(y(), top + 4 * ScrollView::kWheelStep);
    turn(2.f); // away: back up
    EXPECT_FLOAT_EQ(y(), top + 2 * ScrollView::kWheelStep);
    turn(-0.25f); // a touchpad's fraction
    EXPECT_FLOAT_EQ(y(), top + 2.25f * ScrollView::kWheelStep);
    EXPECT_GT(events[ScrollView::EventType::SCROLLING], 0);
}

TEST_F(ListWheelTest, TheWheelStopsAtTheEndsADragSettlesOn) {
    turn(-1.f, 40);
    EXPECT_FLOAT_EQ(y(), 0.f) << "the bottom end, never past it";
    EXPECT_EQ(events[ScrollView::EventType::SCROLL_TO_BOTTOM], 1);
    EXPECT_EQ(events[ScrollView::EventType::BOUNCE_BOTTOM], 0) << "no overshoot to spring from";
    turn(-1.f, 3);
    EXPECT_FLOAT_EQ(y(), 0.f);
    EXPECT_EQ(events[ScrollView::EventType::SCROLL_TO_BOTTOM], 1);

    // Drags far past either end spring back to the same ends the wheel stops at.
    h.drag(Vec2(480, 150), Vec2(480, 600), 10);
    for (int i = 0; i < 12; ++i) {
        h.drag(Vec2(480, 150), Vec2(480, 600), 4);
    }
    h.advance(3.f);
    const float dragged = y();
    turn(-1.f, 40);
    turn(1.f, 40);
    EXPECT_FLOAT_EQ(y(), -(I - V));
    h.drag(Vec2(480, 600), Vec2(480, 150), 10);
    for (int i = 0; i < 12; ++i) {
        h.drag(Vec2(480, 600), Vec2(480, 150), 4);
    }
    h.advance(3.f);
    EXPECT_FLOAT_EQ(dragged, 0.f);
    EXPECT_FLOAT_EQ(y(), -(I - V));
}

TEST_F(ListWheelTest, OnlyAListUnderThePointerAndNotUnderADialogMoves) {
    const float top = -(I - V);
    h.wheel(480, 50, -1.f); // below the view
    h.advance(0.5f);
    EXPECT_FLOAT_EQ(y(), top);

    h.press(480, 300); // a finger holds it
    h.wheel(480, 300, -1.f);
    h.advance(0.5f);
    EXPECT_FLOAT_EQ(y(), top);
    h.release(480, 300);

    // A dialog over the list takes the wheel from it.
    Layer* dialog = Layer::create();
    scene->addChild(dialog, 10);
    ui::FocusScope::attachTo(dialog);
    turn(-1.f);
    EXPECT_FLOAT_EQ(y(), top);
    dialog->removeFromParent();
    turn(-1.f);
    EXPECT_FLOAT_EQ(y(), top + ScrollView::kWheelStep);
}

class PagesWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        h.runScene(scene, Size(960, 640));
        pages = PageView::create();
        pages->setContentSize(Size(960, 640));
        pages->addEventListener(
            [this](Ref*, PageView::EventType) { turns.push_back(pages->getCurrentPageIndex()); });
        scene->addChild(pages);
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setContentSize(Size(960, 640));
            pages->addPage(page);
        }
        scene->addChild(FocusNavigator::create());
        h.frames(1);
    }
    void wheel(float dy, float dx = 0.f) {
        h.wheel(480, 320, dy, dx);
        h.advance(0.5f);
    }

    GameHarness h{960, 640};
    PageView* pages = nullptr;
    std::vector<int> turns;
};

TEST_F(PagesWheelTest, ANotchTurnsOnePageAsADragWouldAndStopsAtTheLast) {
    wheel(-1.f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getInnerContainer()->getPositionX(), -960.f) << "settled on it";
    wheel(0.f, 1.f); // a sideways wheel to the right
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    wheel(-1.f); // no page after the last
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    wheel(1.f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 1})) << "each turn reported once it settled";

    // A touchpad's fractions turn a page once they make a notch, and turning back starts over.
    for (float step : {-0.3f, -0.3f, -0.3f}) {
        wheel(step);
    }
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    wheel(0.3f);
    wheel(-0.3f);
    wheel(-0.3f);
    wheel(-0.3f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    wheel(-0.3f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
}

} // namespace
