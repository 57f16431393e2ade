/*
 * Pins down when scheduled callbacks fire, frame by frame, and what they may do to the schedule
 * while it is being run. Most tests put a callback on a node in the running scene, step the
 * director, and compare counts or frame numbers. The rest covers long frames, nodes off stage and
 * clean-up.
 */
#include "support/EngineTest.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records how often the per-frame update ran and the last time step it was given.
class Ticker : public Node {
public:
    static Ticker* create() {
        return finishCreate(new Ticker(), [](Ticker* t) { return t->init(); });
    }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0.f;
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Read inside a callback, this is the number of the frame being run, counted from 0: a
    // callback in the 18th frame sees 17.
    unsigned long frame() const { return director->getTotalFrames(); }
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    Node* node = nullptr;
};

} // namespace

TEST_F(SchedulerTest, IntervalCallbackFiresEachTimeTheIntervalHasAccumulated) {
    std::vector<unsigned long> fired;
    node->schedule(
        [&](float dt) {
            // The callback is given the interval, not the 1/60 s of the frame.
            EXPECT_FLOAT_EQ(dt, 0.3f);
            fired.push_back(frame());
        },
        0.3f, "hint");
    director->stepFrames(60);
    // 0.3 s is 18 frames at 60 Hz: frames 17, 35, 53 counting from 0.
    EXPECT_EQ(fired, (std::vector<unsigned long>{17, 35, 53}));
}

TEST_F(SchedulerTest, ALongFrameCatchesUpOnlyAFewTimes) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.1f, "k");
    // 0.35 s holds three whole intervals of 0.1 s, so one frame fires three times.
    director->mainLoop(0.35f);
    EXPECT_EQ(fired, 3);
    fired = 0;
    // 10 s would owe about a hundred calls; the cap cuts that short.
    director->mainLoop(10.f);
    EXPECT_EQ(fired, Scheduler::kMaxCatchUp);
    fired = 0;
    director->mainLoop(0.1f); // the backlog was dropped, not carried
    EXPECT_LE(fired, 2);
}

TEST_F(SchedulerTest, OnceFiresASingleTimeAfterItsDelay) {
    std::vector<unsigned long> fired;
    // 0.5 s is 30 frames at 60 Hz, so it fires in frame 29 counting from 0.
    node->scheduleOnce([&](float) { fired.push_back(frame()); }, 0.5f, "load");
    director->stepFrames(100);
    EXPECT_EQ(fired, (std::vector<unsigned long>{29}));
    EXPECT_FALSE(node->isScheduled("load"));
}

TEST_F(SchedulerTest, RepeatAndDelayCountFires) {
    std::vector<unsigned long> fired;
    // A repeat of 2 means two calls after the first, three in all.
    node->schedule([&](float) { fired.push_back(frame()); }, 0.1f, 2, 0.5f, "r");
    director->stepFrames(120);
    // after 0.5 s, then twice more 0.1 s (6 frames) apart
    EXPECT_EQ(fired, (std::vector<unsigned long>{29, 35, 41}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesOthersAndScheduleMore) {
    int selfCalls = 0, otherCalls = 0, lateCalls = 0;
    Node* other = Node::create();
    scene->addChild(other);
    node->schedule(
        [&](float) {
            ++selfCalls;
            node->unschedule("self");
            other->unscheduleAllCallbacks();
            node->schedule([&](float) { ++lateCalls; }, "late");
        },
        "self");
    other->schedule([&](float) { ++otherCalls; }, "other");
    director->stepFrames(1);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0); // removed before its turn in the same frame
    EXPECT_EQ(lateCalls, 0);  // added during the frame, runs from the next one
    // The callback added in the first frame runs once in each of these three, while the one that
    // removed itself stays at 1.
    director->stepFrames(3);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 3);
}

TEST_F(SchedulerTest, ACallbackMayReplaceItsOwnKey) {
    int first = 0, second = 0;
    node->schedule(
        [&](float) {
            ++first;
            node->schedule([&](float) { ++second; }, "k"); // destroys nothing still running
        },
        "k");
    // The first frame runs the old callback, and the next two run its replacement under the same
    // key.
    director->stepFrames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, ACallbackMayDestroyItsOwnNode) {
    int calls = 0;
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->schedule(
        [&](float) {
            ++calls;
            doomed->removeFromParent();
        },
        "k");
    // Due at once on the same node, but the callback above removes the node first, so the total
    // must stay at 1.
    doomed->scheduleOnce([&](float) { ++calls; }, 0.f, "k2");
    director->stepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAndOnlyOnStage) {
    Ticker* ticker = Ticker::create();
    // The ticker has no parent at first and loses it again later; this reference keeps it alive in
    // between, until the release at the end.
    ticker->retain();
    ticker->scheduleUpdate();
    director->stepFrames(3);
    EXPECT_EQ(ticker->updates, 0);
    scene->addChild(ticker);
    director->stepFrames(3);
    EXPECT_EQ(ticker->updates, 3);
    EXPECT_FLOAT_EQ(ticker->lastDt, 1.f / 60.f);
    // Passing false skips the clean-up, so the update stays scheduled and resumes without a second
    // scheduleUpdate.
    ticker->removeFromParentAndCleanup(false);
    director->stepFrames(3);
    EXPECT_EQ(ticker->updates, 3); // off stage, yet still scheduled for when it returns
    scene->addChild(ticker);
    director->stepFrames(1);
    EXPECT_EQ(ticker->updates, 4);
    ticker->release();
}

TEST_F(SchedulerTest, CleanupStopsEverything) {
    int calls = 0;
    Node* n = Node::create();
    scene->addChild(n);
    n->schedule([&](float) { ++calls; }, "a");
    n->scheduleOnce([&](float) { ++calls; }, 0.1f, "b");
    // Holds the node while it has no parent, so that the very same node can be added again.
    n->retain();
    n->removeFromParent(); // with clean-up
    scene->addChild(n);
    n->release();
    // 20 frames is well past the 0.1 s (6 frames) of the delayed callback, so a survivor of either
    // kind would show.
    director->stepFrames(20);
    EXPECT_EQ(calls, 0);
}
