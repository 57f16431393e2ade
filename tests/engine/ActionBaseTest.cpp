/*
 * Checks how the frame loop steps actions: which progress values arrive, on which frame an action
 * ends, and what stopping does. Probe logs each update with its frame number, so the tests mostly
 * count log entries. The fixture runs a scene with one node, and time passes only when a test
 * steps the director.
 */
#include "support/EngineTest.h"

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

using namespace engine;

namespace {

// Records every progress value with the frame it arrived on.
class Probe : public ActionInterval {
public:
    // The log is borrowed: the vector must outlive the action. It is set before initWithDuration,
    // whose result decides whether the creation succeeded.
    static Probe* create(float duration, std::vector<std::pair<unsigned long, float>>* log) {
        return finishCreate(new Probe(), [&](Probe* p) {
            p->log_ = log;
            return p->initWithDuration(duration);
        });
    }
    void update(float t) override {
        // The entry is written before onUpdate runs, so a callback that stops the action still
        // leaves its own step in the log.
        log_->push_back({Director::getInstance()->getTotalFrames(), t});
        if (onUpdate) {
            onUpdate(t);
        }
    }
    std::function<void(float)> onUpdate;

private:
    std::vector<std::pair<unsigned long, float>>* log_ = nullptr;
};

class Once : public ActionInstant {
public:
    static Once* create(int* calls) {
        return finishCreate(new Once(), [&](Once* o) {
            o->calls_ = calls;
            return true;
        });
    }
    void update(float t) override {
        // An instant action has no start value; its single update carries t = 1.
        EXPECT_EQ(t, 1.f);
        ++*calls_;
    }

private:
    int* calls_ = nullptr;
};

class ActionBase : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::pair<unsigned long, float>> log;
};

} // namespace

TEST_F(ActionBase, StartsAtZeroAndEndsExactlyOnceAtOneOnTheFrameTheDurationIsReached) {
    // 0.5 s at 60 frames a second: t = 0 on the first frame, then 30 frames of time.
    node->runAction(Probe::create(0.5f, &log));
    // Forty frames are more than the 31 needed, so an update after the end would show as an extra
    // entry.
    director->stepFrames(40);
    ASSERT_EQ(log.size(), 31u);
    EXPECT_EQ(log.front().second, 0.f);
    EXPECT_EQ(log.back().second, 1.f);
    EXPECT_EQ(log.back().first - log.front().first, 30u);
    for (size_t i = 1; i < log.size(); ++i) {
        EXPECT_GT(log[i].second, log[i - 1].second);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionBase, DurationsThatAreNotWholeFramesEndOnTheFirstFrameBeyondThem) {
    struct Case {
        float duration;
        // For example, 0.02 s is 1.2 frames, so two frames must pass, and with the one for t = 0
        // that makes 3. 0.3 s is 18 frames and gives 19.
        size_t updates; // t = 0, then the frames needed to cover the duration
    } cases[] = {{0.3f, 19}, {0.8f, 49}, {0.01f, 2}, {0.02f, 3}, {1.f / 60.f, 2}, {2.f, 121}};
    for (const Case& c : cases) {
        // The log is shared by all cases and has to start empty for the count to hold.
        log.clear();
        node->runAction(Probe::create(c.duration, &log));
        // Enough for the longest case, which needs 121 frames.
        director->stepFrames(200);
        EXPECT_EQ(log.size(), c.updates) << c.duration;
        EXPECT_EQ(log.back().second, 1.f) << c.duration;
    }
}

TEST_F(ActionBase, ZeroDurationAndInstantActionsCompleteOnTheirFirstStep) {
    node->runAction(Probe::create(0.f, &log));
    int calls = 0;
    node->runAction(Once::create(&calls));
    // The two further frames would reveal a second update. A zero duration also skips t = 0, so
    // the single entry is 1.
    director->stepFrames(3);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, 1.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionBase, ALargeStepClampsToTheEnd) {
    Probe* probe = Probe::create(0.5f, &log);
    node->runAction(probe);
    // The first step shows t = 0 whatever its length. The second brings 5 s to an action of 0.5 s,
    // and the progress must stop at 1 instead of reaching 10.
    director->mainLoop(0.1f);
    director->mainLoop(5.f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].second, 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionBase, NothingAdvancesWhileTheFrameLoopIsStopped) {
    node->runAction(Probe::create(0.5f, &log));
    director->stepFrames(5);
    size_t before = log.size();
    director->stopAnimation();
    // All three ways of moving time are tried, because each must respect the stop.
    director->stepFrames(100);
    director->stepSeconds(3.f);
    director->mainLoop(1.f);
    EXPECT_EQ(log.size(), before);
    director->startAnimation();
    director->stepFrames(1);
    EXPECT_EQ(log.size(), before + 1);
}

TEST_F(ActionBase, ActionsOfNodesOffStageWaitUntilTheyEnter) {
    Node* loose = Node::create();
    // Without a parent nothing else is sure to hold the node during the ten frames, so the test
    // keeps a reference until the scene has taken it.
    loose->retain();
    loose->runAction(Probe::create(0.1f, &log));
    director->stepFrames(10);
    EXPECT_TRUE(log.empty());
    scene->addChild(loose);
    loose->release();
    director->stepFrames(10);
    EXPECT_EQ(log.back().second, 1.f);
}

TEST_F(ActionBase, AnActionMayStopItselfOthersOrDestroyItsNodeMidStep) {
    Node* other = Node::create();
    scene->addChild(other);
    std::vector<std::pair<unsigned long, float>> otherLog;
    Probe* victim = Probe::create(1.f, &otherLog);
    other->runAction(victim);

    Probe* killer = Probe::create(1.f, &log);
    killer->onUpdate = [&](float t) {
        // The update at t = 0 passes untouched, so that the stopping happens in a step of an
        // action already under way.
        if (t > 0.f) {
            other->stopAction(victim);
            node->stopAllActions();   // itself
            node->removeFromParent(); // its own node, now released
            node = nullptr;
        }
    };
    // It writes to the same log as killer. The two entries expected below are killer's t = 0 and
    // its next step, so they also show that this one was not stepped.
    Node::create()->runAction(Probe::create(1.f, &log)); // an unrelated target off stage
    // The front child is node, which SetUp added before other.
    scene->getChildren().front()->runAction(killer);
    director->stepFrames(5);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionBase, TagsFindAndStopActions) {
    Probe* a = Probe::create(1.f, &log);
    a->setTag(7);
    node->runAction(a);
    node->runAction(Probe::create(1.f, &log));
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Only the tagged action goes: the count falls from 2 to 1, and the stopped one loses its
    // target.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(a->getTarget(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}
