// Paging through real drags and taps: where the pages settle, when the turn is reported, and
// that a tap on a button inside a page still presses it while a drag does not.
#include "RenderFixture.h"
#include "support/GameHarness.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::PageView;
using engine::ui::Widget;

namespace {

class PageViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RenderFixture::picture("test/plate.png", 100, 40, 0xFF3060C0);
        Scene* scene = Scene::create();
        h.runScene(scene, Size(960, 640));
        pages = PageView::create();
        pages->setContentSize(Size(960, 640));
        pages->addEventListener([this](Ref* sender, PageView::EventType e) {
            EXPECT_EQ(sender, pages);
            if (e == PageView::EventType::TURNING) {
                turns.push_back(pages->getCurrentPageIndex());
            }
        });
        scene->addChild(pages);
        for (int i = 0; i < 6; ++i) {
            Layout* page = Layout::create();
            page->setContentSize(Size(960, 640));
            Button* b = Button::create("test/plate.png");
            b->setPosition(480, 320);
            b->addTouchEventListener([this, i](Ref*, Widget::TouchEventType t) {
                if (t == Widget::TouchEventType::ENDED) {
                    pressed.push_back(i);
                } else if (t == Widget::TouchEventType::CANCELED) {
                    cancelled.push_back(i);
                }
            });
            page->addChild(b);
            pages->insertPage(page, i);
        }
    }

    float offset() const { return pages->getInnerContainer()->getPositionX(); }

    GameHarness h{960, 640};
    PageView* pages = nullptr;
    std::vector<int> turns, pressed, cancelled;
};

TEST_F(PageViewFixture, ASwipeFollowsTheFingerAndSettlesOnAPage) {
    struct Case {
        float fromX, toX;
        int expectedPage;
        bool turned;
        int restFrames = 12; // the finger rests before lifting: no flick
    };
    // Swipes start over the page's button, so they also show a drag never presses it.
    const Case cases[] = {
        {480, 280, 1, true},     // left by a fifth of the width: next page
        {480, 380, 1, false},    // a tenth: back to where it was
        {480, 680, 0, true},     // right: previous page
        {480, 780, 0, false},    // past the first page: stays on it
        {900, 0, 1, true},       // almost a whole page
        {960, -950, 3, true},    // two pages in one drag
        {480, 400, 4, true, 0},  // a short quick flick turns one page
        {480, 560, 3, true, 0},  // and back
        {480, 470, 3, false, 0}, // under the drag threshold it is no flick
    };
    for (const Case& c : cases) {
        turns.clear();
        int before = pages->getCurrentPageIndex();
        h.press(c.fromX, 320);
        h.frames(1);
        h.moveTo((c.fromX + c.toX) / 2, 320);
        float half = (c.toX - c.fromX) / 2;
        float followed = std::fabs(half) < PageView::kDragThreshold ? 0.f
                         : before == 0 && half > 0                  ? half * 0.5f
                                                                    : half;
        EXPECT_FLOAT_EQ(offset(), -960.f * before + followed) << "the pages follow the finger";
        h.frames(1);
        h.moveTo(c.toX, 320);
        h.frames(c.restFrames);
        h.release(c.toX, 320);
        h.advance(PageView::kScrollSeconds + 0.05f);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.expectedPage) << c.fromX << " -> " << c.toX;
        EXPECT_FLOAT_EQ(offset(), -960.f * c.expectedPage);
        EXPECT_EQ(turns, c.turned ? std::vector<int>{c.expectedPage} : std::vector<int>{});
    }
    EXPECT_TRUE(pressed.empty()) << "a drag never presses the button under it";
    EXPECT_FALSE(cancelled.empty()) << "the button was told its touch was taken over";
}

TEST_F(PageViewFixture, ScrollToPageGlidesAndReportsOnceSettled) {
    pages->scrollToPage(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2) << "the target is the current page at once";
    h.frames(3);
    EXPECT_LT(offset(), 0.f);
    EXPECT_GT(offset(), -1920.f) << "animated, not a jump";
    EXPECT_TRUE(turns.empty());
    h.advance(PageView::kScrollSeconds);
    EXPECT_FLOAT_EQ(offset(), -1920.f);
    EXPECT_EQ(turns, std::vector<int>{2});

    pages->scrollToPage(2);  // already there
    pages->scrollToPage(99); // clamped to the last page
    h.advance(PageView::kScrollSeconds + 0.05f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 5);
    EXPECT_EQ(turns, (std::vector<int>{2, 5}));

    pages->setCurrentPageIndex(1);
    EXPECT_FLOAT_EQ(offset(), -960.f);
    h.frames(30);
    EXPECT_EQ(turns.size(), 2u) << "setting the page reports nothing";
    pages->setCurrentPageIndex(-3);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);

    // A finger that catches the pages in flight presses nothing and, let go, they settle on the
    // nearest page: 0.05 s into a glide from page 0 to page 4 they are past page 1.
    turns.clear();
    pages->scrollToPage(4);
    h.frames(3);
    float caughtAt = offset();
    int nearest = int(std::lround(-caughtAt / 960.f));
    h.tap(caughtAt + 960.f * nearest + 480.f, 320); // right on that page's button
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(cancelled.empty()) << "the button heard nothing of that touch";
    h.advance(PageView::kScrollSeconds + 0.05f);
    EXPECT_GT(nearest, 0);
    EXPECT_LT(nearest, 4);
    EXPECT_EQ(pages->getCurrentPageIndex(), nearest);
    EXPECT_EQ(turns, std::vector<int>{nearest});
}

TEST_F(PageViewFixture, TapsReachTheButtonOfTheShownPageOnly) {
    pages->setCurrentPageIndex(3);
    h.tap(480, 320);
    h.press(480, 320);
    h.moveTo(484, 323); // a wobble under the threshold is still a tap
    h.release(484, 323);
    EXPECT_EQ(pressed, (std::vector<int>{3, 3}));
    EXPECT_TRUE(turns.empty());

    // Switched off, the page view no longer takes drags over from its buttons.
    pages->setTouchEnabled(false);
    h.drag(Vec2(480, 320), Vec2(520, 330), 4);
    EXPECT_FLOAT_EQ(offset(), -960.f * 3);
    EXPECT_EQ(pressed, (std::vector<int>{3, 3, 3}));
    pages->setTouchEnabled(true);

    // Page 4's button sits one page to the right, outside the view: not touchable there.
    pages->setContentSize(Size(480, 640));
    pages->setCurrentPageIndex(0);
    pressed.clear();
    h.tap(480 + 480, 320);
    EXPECT_TRUE(pressed.empty()) << "children outside the page view take no touches";
}

TEST_F(PageViewFixture, PagesCanBeInsertedAndRemoved) {
    Layout* extra = Layout::create();
    extra->setName("extra");
    pages->insertPage(extra, 1);
    EXPECT_EQ(pages->getPageCount(), 7u);
    EXPECT_EQ(pages->getItem(1), extra);
    EXPECT_FLOAT_EQ(extra->getPositionX(), 960.f);
    EXPECT_FLOAT_EQ(pages->getItem(2)->getPositionX(), 1920.f);
    pages->insertPage(extra, 3); // already there: ignored
    EXPECT_EQ(pages->getPageCount(), 7u);
    pages->setCurrentPageIndex(6);
    pages->removePageAtIndex(6);
    EXPECT_EQ(pages->getCurrentPageIndex(), 5);
    pages->removeAllPages();
    EXPECT_EQ(pages->getPageCount(), 0u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    pages->scrollToPage(3);
    h.drag(Vec2(800, 320), Vec2(100, 320));
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

} // namespace
