// The one finger driver's rules, which autoplay, the tour and the harness share.
#include "app/FrameDriver.h"

#include "support/GameHarness.h"

#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Vec2;

// Total frames run so far; reading it before and after a driver call tells how many frames that
// call took.
unsigned long frameNow() {
    return Director::getInstance()->getTotalFrames();
}

// The listener logs what arrived and in which frame, so one drag can be checked for its order, its
// points and its timing.
TEST(FrameDriverTest, EachTouchOfADragArrivesInAFrameOfItsOwn) {
    GameHarness h(960, 640);
    h.runScene(engine::Scene::create());
    std::vector<std::string> events;
    std::vector<unsigned long> frames;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Adds to both lists together, so events[i] and frames[i] describe the same touch. The
    // position is cut to whole numbers to compare as text.
    auto note = [&](const char* what, engine::Touch* touch) {
        const Vec2 at = touch->getLocation();
        events.push_back(std::string(what) + " " + std::to_string(int(at.x)) + "," +
                         std::to_string(int(at.y)));
        frames.push_back(frameNow());
    };
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        note("press", t);
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* t, engine::Event*) { note("move", t); };
    listener->onTouchEnded = [&](engine::Touch* t, engine::Event*) { note("lift", t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // The drag covers 300 units upwards. Three steps make moves of 100 each, at 200, 300 and 400;
    // zero steps still make one move, straight to the end. The lift repeats the last move's point.
    struct Case {
        int steps;
        std::vector<std::string> events;
    } cases[] = {
        {3, {"press 100,100", "move 100,200", "move 100,300", "move 100,400", "lift 100,400"}},
        {0, {"press 100,100", "move 100,400", "lift 100,400"}}, // at least one move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        events.clear();
        frames.clear();
        h.driver().drag(Vec2(100, 100), Vec2(100, 400), c.steps);
        EXPECT_EQ(events, c.events);
        // Starts at 1 because each touch is compared with the one before it. Two touches sharing a
        // frame, or an idle frame between them, both fail here.
        for (size_t i = 1; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i], frames[i - 1] + 1) << events[i] << " is not one frame later";
        }
        // The lift's own frame has also run by the time drag returns: with three steps the five
        // touches take frames f to f+4, and the counter then reads f+5.
        EXPECT_EQ(frameNow(), frames.back() + 1) << "one frame after the lift";
    }
}

TEST(FrameDriverTest, ATapOnNoNodeTapsNothingAndIsAFault) {
    GameHarness h(960, 640);
    h.runScene(engine::Scene::create());
    // Taken before all three taps, so the last check covers the reporting, the logging and the
    // harness driver together.
    const unsigned long before = frameNow();

    std::vector<std::string> faults;
    FrameDriver reporting([&](const std::string& what) { faults.push_back(what); });
    EXPECT_FALSE(reporting.tapNode(nullptr));
    EXPECT_EQ(faults, std::vector<std::string>{"tapNode: no node to tap"});

    FrameDriver logging; // autoplay's and the tour's: a log line
    EXPECT_FALSE(logging.tapNode(nullptr));
    EXPECT_TRUE(h.logged("FrameDriver: tapNode: no node to tap"));

    // The macro catches the failure that the harness raises, so this test passes only if that
    // failure happens and carries this text.
    EXPECT_NONFATAL_FAILURE(h.tapNode(nullptr), "no node to tap"); // the harness's: a failed test
    EXPECT_EQ(frameNow(), before) << "no time passes for a tap that did not happen";
}

TEST(FrameDriverTest, NothingIsFoundWhileATransitionRunsAndNoFrameOnceTheGameEnds) {
    GameHarness h(960, 640);
    auto sceneWith = [](const char* name) {
        engine::Scene* scene = engine::Scene::create();
        engine::Node* node = engine::Node::create();
        node->setName(name);
        scene->addChild(node);
        return scene;
    };
    h.runScene(sceneWith("first"));
    engine::Scene* next = sceneWith("next");
    // The fade lasts half a second, so the single frame below leaves it running, while the
    // one-second wait further down is long enough to outlast it.
    Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, next));
    FrameDriver& driver = h.driver();
    driver.frames(1);
    ASSERT_TRUE(Director::getInstance()->isSceneTransitionRunning());
    // The outgoing scene is as unreachable as the incoming one, so a test can't press a button on
    // a screen that is going away.
    EXPECT_EQ(driver.findByName("first"), nullptr);
    EXPECT_EQ(driver.findByName("next"), nullptr);
    EXPECT_EQ(driver.find<engine::Scene>(), nullptr);
    EXPECT_TRUE(driver.waitFor([&] { return driver.findByName("next") != nullptr; }, 1.f));

    // The desktop loop stops once the game ends; so does every way of stepping time.
    Director::getInstance()->end();
    // Read after end(), so any frame that the calls below still run would show as a difference.
    // The condition given to waitFor never holds, so it must give up by itself and return false.
    const unsigned long ended = frameNow();
    driver.frames(3);
    driver.advance(1.f);
    driver.tap(Vec2(10, 10));
    EXPECT_FALSE(driver.waitFor([] { return false; }, 1.f));
    EXPECT_EQ(frameNow(), ended);
}

} // namespace
