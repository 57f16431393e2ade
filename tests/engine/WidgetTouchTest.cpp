// Touches on buttons and check boxes through the real dispatcher: which phases are reported,
// where a widget can be hit, and which widgets take no touches.
#include "RenderFixture.h"
#include "support/GameHarness.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::Widget;

namespace {

// Turns a phase into a word so that a failed comparison prints readable lists. A value outside the
// four phases gives a question mark, which matches no expected list.
std::string phaseName(Widget::TouchEventType t) {
    switch (t) {
    case Widget::TouchEventType::BEGAN:
        return "began";
    case Widget::TouchEventType::MOVED:
        return "moved";
    case Widget::TouchEventType::ENDED:
        return "ended";
    case Widget::TouchEventType::CANCELED:
        return "canceled";
    }
    return "?";
}

// Runs an empty 960 × 640 scene for each test and makes the small pictures its widgets use. The
// tests drive the harness with presses, moves and taps in scene points, y counting upwards, and
// read back the phases that the widget's listener recorded.
class WidgetTouch : public ::testing::Test {
protected:
    void SetUp() override {
        RenderFixture::picture("test/plate.png", 100, 40, 0xFF3060C0);
        RenderFixture::picture("test/plate_down.png", 100, 40, 0xFF203080);
        RenderFixture::picture("test/plate_off.png", 100, 40, 0xFF808080);
        RenderFixture::picture("test/box.png", 60, 60, 0xFF40A040);
        RenderFixture::picture("test/cross.png", 60, 60, 0xFFC03030);
        scene = Scene::create();
        h.runScene(scene, Size(960, 640));
    }

    // A 100 x 40 button centred at (480, 320) that records its phases.
    Button* addButton(std::vector<std::string>& phases) {
        Button* b = Button::create("test/plate.png", "test/plate_down.png", "test/plate_off.png");
        b->setPosition(480, 320);
        // The listener keeps a reference to the caller's vector, so the vector must live for as
        // long as touches can still reach the button.
        b->addTouchEventListener(
            [&phases](Ref*, Widget::TouchEventType t) { phases.push_back(phaseName(t)); });
        scene->addChild(b);
        return b;
    }

    GameHarness h{960, 640};
    Scene* scene = nullptr;
};

TEST_F(WidgetTouch, ButtonReportsEndedOnlyWhenTheFingerLiftsOnIt) {
    struct Step {
        char kind; // p press, m move, r release, c cancel
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> phases;
    };
    // The plate covers x from 430 to 530 and y from 300 to 340, so the edge case presses and lifts
    // one point inside opposite corners. A touch belongs to the button it began on: it still
    // reports moves from outside, and coming back before lifting ends it normally. A press at x =
    // 600 starts beside the plate, so sliding onto it later reports nothing.
    const std::vector<Case> cases = {
        {"lift on", {{'p', 480, 320}, {'r', 480, 320}}, {"began", "ended"}},
        {"lift on the edge", {{'p', 431, 301}, {'r', 529, 339}}, {"began", "ended"}},
        {"lift off", {{'p', 480, 320}, {'r', 700, 320}}, {"began", "canceled"}},
        {"slide off and back",
         {{'p', 480, 320}, {'m', 700, 320}, {'m', 490, 325}, {'r', 490, 325}},
         {"began", "moved", "moved", "ended"}},
        {"slide off, lift off",
         {{'p', 480, 320}, {'m', 480, 500}, {'r', 480, 500}},
         {"began", "moved", "canceled"}},
        {"cancelled by the system", {{'p', 480, 320}, {'c', 480, 320}}, {"began", "canceled"}},
        {"pressed beside it", {{'p', 600, 320}, {'m', 480, 320}, {'r', 480, 320}}, {}},
    };
    // One button serves all the cases, so a touch left open by one of them would show up in the
    // next.
    std::vector<std::string> phases;
    Button* b = addButton(phases);
    for (const Case& c : cases) {
        phases.clear();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case 'p':
                h.press(s.x, s.y);
                break;
            case 'm':
                h.moveTo(s.x, s.y);
                break;
            case 'r':
                h.release(s.x, s.y);
                break;
            case 'c':
                h.cancel(s.x, s.y);
                break;
            }
        }
        EXPECT_EQ(phases, c.phases) << c.name;
        // Each way of finishing a touch, lifting off the button and a system cancel included, must
        // also clear the pressed look.
        EXPECT_FALSE(b->isHighlighted()) << c.name;
    }
}

TEST_F(WidgetTouch, RotatedAndScaledWidgetsHitWhereTheyAreDrawn) {
    struct Case {
        float rotation, scaleX, scaleY;
        Vec2 point;
        bool hit;
    };
    // The plate is 100 x 40 around (480, 320).
    const Case cases[] = {
        {0, 1, 1, {525, 335}, true},
        {0, 1, 1, {480, 345}, false},
        {90, 1, 1, {480, 365}, true},
        {90, 1, 1, {525, 320}, false},
        {45, 1, 1, {500, 300}, true},
        {45, 1, 1, {520, 340}, false},
        {0, 2, 1, {575, 320}, true},
        {0, 2, 1, {585, 320}, false},
        {0, 1, 3, {480, 375}, true},
        {0, 0.5f, 0.5f, {510, 320}, false},
        {30, 2, 2, {480 + 86.6f, 320 - 50}, true}, // 100 points along the turned x axis
    };
    std::vector<std::string> phases;
    Button* b = addButton(phases);
    for (const Case& c : cases) {
        b->setRotation(c.rotation);
        b->setScale(c.scaleX, c.scaleY);
        phases.clear();
        h.tap(c.point);
        // A tap that hits leaves phases behind and one that misses leaves none, so emptiness alone
        // answers the question.
        EXPECT_EQ(!phases.empty(), c.hit)
            << "rotation " << c.rotation << " scale " << c.scaleX << "x" << c.scaleY << " at "
            << c.point.x << "," << c.point.y;
    }
    // Turned edge-on about its vertical axis it has no area left to touch.
    b->setRotation(0);
    b->setScale(1.f);
    b->setRotation3D(Vec3(0, 90, 0));
    phases.clear();
    h.tap(480, 320);
    EXPECT_TRUE(phases.empty());
    // The cosine of 60 degrees is 0.5, so the edge lies 25 points from the centre, between the two
    // taps below.
    b->setRotation3D(Vec3(0, 60, 0)); // half as wide: 50 points across
    h.tap(480 + 20, 320);
    h.tap(480 + 30, 320);
    EXPECT_EQ(phases.size(), 2u) << "one tap at 20 points hits, the one at 30 does not";
}

TEST_F(WidgetTouch, AHitInsideAScaledAndTurnedParentCounts) {
    std::vector<std::string> phases;
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    parent->setRotation(90); // the parent's x axis points down
    scene->addChild(parent);
    Button* b = addButton(phases);
    // Holds a reference across the move: taking the button out of the scene gives up the scene's
    // own reference, and the new parent takes one only in addChild.
    b->retain();
    b->removeFromParent();
    b->setPosition(50, 0); // 100 points below the parent's origin in the world
    parent->addChild(b);
    b->release();
    h.tap(100, 0);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    phases.clear();
    // This is where the button's centre would be if the parent's scale counted but its rotation
    // did not: 100 + 2 × 50 = 200.
    h.tap(200, 100);
    EXPECT_TRUE(phases.empty());
}

// Two buttons lie exactly on top of each other, and the one added later is in front. Each case
// first proves that the front one takes the tap alone, then makes it deaf and expects the same tap
// to reach the one behind.
TEST_F(WidgetTouch, WidgetsThatTakeNoTouchesLetThemThrough) {
    std::vector<std::string> back, front;
    Button* behind = addButton(back);
    Button* top = addButton(front);
    struct Case {
        const char* name;
        std::function<void()> makeDeaf, restore;
    };
    Node* holder = Node::create();
    scene->addChild(holder);
    // The last case moves the front button into the holder and its restore step leaves it there,
    // so a case added after it would start from that parent.
    const Case cases[] = {
        {"switched off", [&] { top->setEnabled(false); }, [&] { top->setEnabled(true); }},
        {"touch off", [&] { top->setTouchEnabled(false); }, [&] { top->setTouchEnabled(true); }},
        {"hidden", [&] { top->setVisible(false); }, [&] { top->setVisible(true); }},
        {"inside a hidden parent",
         [&] {
             top->retain();
             top->removeFromParentAndCleanup(false);
             holder->addChild(top);
             top->release();
             holder->setVisible(false);
         },
         [&] { holder->setVisible(true); }},
    };
    for (const Case& c : cases) {
        back.clear();
        front.clear();
        h.tap(480, 320);
        // Besides checking the order, this shows that the previous case's restore step gave the
        // front button its touches back.
        EXPECT_EQ(front.size(), 2u) << c.name << ": the front button swallows the touch";
        EXPECT_TRUE(back.empty()) << c.name;
        c.makeDeaf();
        back.clear();
        front.clear();
        h.tap(480, 320);
        EXPECT_TRUE(front.empty()) << c.name;
        EXPECT_EQ(back, (std::vector<std::string>{"began", "ended"})) << c.name;
        c.restore();
    }
    (void)behind;
}

TEST_F(WidgetTouch, ButtonShowsItsPicturesAndZoomsWhilePressed) {
    std::vector<std::string> phases;
    Button* b = addButton(phases);
    EXPECT_STREQ(b->getShownState(), "normal");
    h.press(480, 320);
    EXPECT_STREQ(b->getShownState(), "pressed");
    h.frames(5);
    EXPECT_FLOAT_EQ(b->getZoom(), 1.f) << "no zoom unless switched on";
    h.release(480, 320);

    b->setPressedActionEnabled(true);
    h.press(480, 320);
    h.frames(1);
    EXPECT_GT(b->getZoom(), 1.f);
    // After a single frame the zoom is under way but not complete: it grows over kZoomSeconds
    // instead of jumping.
    EXPECT_LT(b->getZoom(), Button::kPressedZoom);
    h.advance(Button::kZoomSeconds);
    EXPECT_FLOAT_EQ(b->getZoom(), Button::kPressedZoom);
    EXPECT_FLOAT_EQ(b->getScale(), 1.f) << "the zoom is the pictures', not the node's scale";
    h.release(480, 320);
    EXPECT_STREQ(b->getShownState(), "normal");
    // The normal picture is back as soon as the finger lifts, while the zoom needs the same time
    // again to return to 1.
    h.advance(Button::kZoomSeconds);
    EXPECT_FLOAT_EQ(b->getZoom(), 1.f);

    b->setBright(false);
    EXPECT_STREQ(b->getShownState(), "disabled");
    phases.clear();
    h.tap(480, 320);
    EXPECT_EQ(phases.size(), 2u) << "not bright is only a look";
    b->setBright(true);
    b->setEnabled(false);
    // Bright was set back to true just before, so it is the disabled state alone that brings up
    // this picture.
    EXPECT_STREQ(b->getShownState(), "disabled");
}

TEST_F(WidgetTouch, ButtonSizeFollowsThePictureUnlessToldOtherwise) {
    Button* b = Button::create("test/plate.png");
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    b->setContentSize(Size(190, 68));
    EXPECT_EQ(b->getContentSize(), Size(100, 40)) << "content adapts to the picture by default";
    b->ignoreContentAdaptWithSize(false);
    // The size set earlier was remembered while the picture's size was in force, and it comes into
    // effect once adapting is switched off.
    EXPECT_EQ(b->getContentSize(), Size(190, 68));
    b->setScale9Enabled(true);
    EXPECT_EQ(b->getContentSize(), Size(190, 68));
    b->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(b->getContentSize(), Size(100, 40));

    LogCapture quiet;
    Button* missing = Button::create("test/none.png");
    ASSERT_NE(missing, nullptr) << "a missing picture gives an empty button, not a failure";
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
}

TEST_F(WidgetTouch, CheckBoxFlipsAndReportsAfterEachTap) {
    CheckBox* box = CheckBox::create("test/box.png", "test/cross.png");
    ASSERT_NE(box, nullptr);
    box->setPosition(200, 200);
    scene->addChild(box);
    EXPECT_EQ(box->getContentSize(), Size(60, 60));
    std::vector<std::string> events;
    box->addEventListener([&](Ref* sender, CheckBox::EventType e) {
        EXPECT_EQ(sender, box);
        // The state has already changed when the event arrives.
        EXPECT_EQ(box->isSelected(), e == CheckBox::EventType::SELECTED);
        events.push_back(e == CheckBox::EventType::SELECTED ? "selected" : "unselected");
    });

    EXPECT_FALSE(box->getCrossRenderer()->isVisible());
    h.tap(200, 200);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getCrossRenderer()->isVisible());
    // 20 points off the centre each way, still inside the half size of 30.
    h.tap(220, 180);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events, (std::vector<std::string>{"selected", "unselected"}));

    events.clear();
    h.press(200, 200);
    h.release(400, 200);    // lifted off: no change
    box->setSelected(true); // set by code: not reported
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(box->getCrossRenderer()->isVisible());
    // Doubles as proof that setSelected took effect: from an unselected box this tap would report
    // selected.
    h.tap(200, 200);
    EXPECT_EQ(events, (std::vector<std::string>{"unselected"}));
}

TEST_F(WidgetTouch, AHandlerMayRemoveItsWidget) {
    std::vector<std::string> phases;
    Button* b = addButton(phases);
    // This listener takes the place of the one from addButton. If both stayed, each phase would be
    // recorded twice.
    b->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        phases.push_back(phaseName(t));
        if (t == Widget::TouchEventType::ENDED) {
            // The button leaves the scene while its own touch is still being handled, so the
            // dispatcher and the widget have to get through the rest of that call without the
            // scene holding it.
            b->removeFromParent();
        }
    });
    h.tap(480, 320);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    phases.clear();
    h.tap(480, 320);
    EXPECT_TRUE(phases.empty());
}

} // namespace
