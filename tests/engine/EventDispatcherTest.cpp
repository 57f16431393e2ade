/*
 * Sends touches and keys through the real dispatcher and compares the order in which listeners
 * hear them. Listeners append "<name> <phase>" to a shared list, so one comparison shows both who
 * was called and when. The fixture puts a scene on stage first, because listeners bound to nodes
 * hear nothing while their node is off stage. Further tests remove nodes and listeners, also from
 * inside a callback, and check the number still registered.
 */
#include "support/EngineTest.h"

#include "engine/events/Event.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
    }

    // A layer with a listener that records "<name> <phase>" and claims when `claims`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims,
                                       bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The parameters are captured by value because the listener outlives this call. Only the
        // fixture is held by pointer, for the shared list.
        l->onTouchBegan = [=, this](Touch*, Event* e) {
            EXPECT_EQ(e->getCurrentTarget(), node);
            heard.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [=, this](Touch* t, Event*) {
            heard.push_back(name + " moved");
            lastDelta = t->getDelta();
        };
        l->onTouchEnded = [=, this](Touch*, Event*) { heard.push_back(name + " ended"); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Layer* layer(int z) {
        Layer* l = Layer::create();
        scene->addChild(l, z);
        return l;
    }
    // The move is by (3, 4), which is the delta a listener should report. The end comes at the
    // same point as the move.
    void tap(float x = 10.f, float y = 10.f) {
        dispatcher()->dispatchTouchBegan(x, y);
        dispatcher()->dispatchTouchMoved(x + 3.f, y + 4.f);
        dispatcher()->dispatchTouchEnded(x + 3.f, y + 4.f);
    }
    EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    std::vector<std::string> heard;
    Vec2 lastDelta;
};

using Heard = std::vector<std::string>;

} // namespace

TEST_F(EventDispatcherTest, TheFrontLayerHearsFirstAndASwallowingClaimHidesTheTouch) {
    Layer* back = layer(0);
    Layer* front = layer(10);
    listen(back, "back", true, false);
    listen(front, "front", true, true);
    tap();
    // Front claims and swallows at "began", so back is not offered the touch and hears no later
    // phase of it either.
    EXPECT_EQ(heard, (Heard{"front began", "front moved", "front ended"}));
    EXPECT_EQ(lastDelta, Vec2(3.f, 4.f));
}

TEST_F(EventDispatcherTest, WithoutSwallowingOrClaimingTheTouchGoesOnBehind) {
    // Swallowing counts only together with a claim. In the second row front swallows but declines,
    // so back still gets the touch and front hears nothing after "began".
    struct Case {
        bool claims;
        bool swallows;
        Heard expected;
    } cases[] = {
        {true,
         false,
         {"front began", "back began", "front moved", "back moved", "front ended", "back ended"}},
        {false, true, {"front began", "back began", "back moved", "back ended"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        // Removing the layers also removes their listeners, so those of the row before cannot add
        // entries to this one.
        scene->removeAllChildren();
        listen(layer(0), "back", true, false);
        listen(layer(10), "front", c.claims, c.swallows);
        tap();
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(EventDispatcherTest, EqualZFollowsInsertionAndNestingFollowsDrawingOrder) {
    Layer* first = layer(0);
    Layer* second = layer(0);
    Node* underFirst = Node::create();
    first->addChild(underFirst, 5);
    Node* behindSecond = Node::create();
    second->addChild(behindSecond, -1);
    for (auto [node, name] : {std::pair<Node*, const char*>{first, "first"},
                              {underFirst, "underFirst"},
                              {second, "second"},
                              {behindSecond, "behindSecond"}}) {
        // No listener claims or swallows, so the touch passes through all four and the list shows
        // the complete order.
        listen(node, name, false, false);
    }
    dispatcher()->dispatchTouchBegan(1.f, 1.f);
    // Touch order is drawing order reversed. Drawing goes first, underFirst, behindSecond, second:
    // a child with negative z is drawn before its parent and other children after it.
    EXPECT_EQ(heard,
              (Heard{"second began", "behindSecond began", "underFirst began", "first began"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    listen(layer(0), "graph", false, false);
    // Lower numbers hear first and scene-graph listeners sit at zero, so -5 comes before the layer
    // and 5 after it. They are added in the opposite order to show that insertion does not decide.
    for (auto [priority, name] : {std::pair<int, const char*>{5, "late"}, {-5, "early"}}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name = std::string(name)](Touch*, Event*) {
            heard.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    }
    dispatcher()->dispatchTouchBegan(1.f, 1.f);
    EXPECT_EQ(heard, (Heard{"early", "graph began", "late"}));
}

TEST_F(EventDispatcherTest, AListenerGoesWithItsNodeAndHearsOnlyOnStage) {
    Layer* a = layer(0);
    auto* listener = listen(a, "a", true, true);
    // Keeps the listener alive after the dispatcher drops it, so isRegistered() can still be asked
    // below.
    listener->retain();
    size_t registered = dispatcher()->getListenerCount();

    // The scene's reference goes with the removal, so the layer needs one of its own until it is
    // added back.
    a->retain();
    a->removeFromParentAndCleanup(false); // off stage: silent but still registered
    tap();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(dispatcher()->getListenerCount(), registered);
    scene->addChild(a);
    a->release();
    tap();
    // One tap gives three entries: began, moved and ended.
    EXPECT_EQ(heard.size(), 3u);

    a->removeFromParent(); // clean-up removes the listener
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(dispatcher()->getListenerCount(), registered - 1);
    listener->release();

    Layer* b = layer(0); // destroyed without clean-up
    listen(b, "b", true, true);
    b->retain();
    b->removeFromParentAndCleanup(false);
    b->release();
    // A frame passes before the count is read, so the test does not demand that the listener
    // vanish the instant its node is released.
    director->stepFrames(1);
    EXPECT_EQ(dispatcher()->getListenerCount(), registered - 1);
}

TEST_F(EventDispatcherTest, CallbacksMayRemoveListenersAndNodesMidTouch) {
    Layer* front = layer(1);
    Layer* back = layer(0);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("front began");
        // Dispatch is already under way when back goes. The dispatcher must notice this and skip
        // its listener, or "back began" would appear in the list.
        back->removeFromParent(); // takes the next listener in line with it
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) {
        heard.push_back("front ended");
        // This drops the listener whose callback is still running, so the dispatcher must keep it
        // alive until the call returns.
        front->removeFromParent(); // removes the listener being called
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
    listen(back, "back", true, false);
    tap();
    EXPECT_EQ(heard, (Heard{"front began", "front ended"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, KeysReachEveryListenerOnStage) {
    std::vector<KeyCode> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode k, Event*) { keys.push_back(k); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, layer(0));
    dispatcher()->dispatchKeyReleased(KeyCode::KEY_BACK);
    // A dispatched KEY_BACK must arrive equal to KEY_ESCAPE, so one handler serves both. The next
    // line pins the number, so renumbering the keys fails here.
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::KEY_ESCAPE}));
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
}

TEST_F(EventDispatcherTest, DisabledListenersAreSkipped) {
    auto* l = listen(layer(0), "a", true, true);
    // The listener would claim and swallow the touch, yet while disabled it must not even be
    // offered it.
    l->setEnabled(false);
    tap();
    EXPECT_TRUE(heard.empty());
}
