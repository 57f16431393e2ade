/*
 * Runs the custom move, hop, fade and shake actions on one node and compares its position, scale
 * and opacity with values worked out by hand. Some tests call update(t) directly on a retained
 * action to check exact points of its curve. Others hand the action to runAction and step the
 * director, so timing, the final snap and removal from the node are exercised too. The last test
 * checks that reversed and cloned actions keep the offset, duration and end state of their source.
 */
#include "effects/LwFadeInOutMoveScale.h"
#include "effects/Shake.h"
#include "effects/XpMoveBy.h"
#include "effects/XpMoveTo.h"

#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::Director;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// A node on a running scene, so actions run through the director's real frames.
class CustomActionsTest : public EngineTest {
protected:
    // gtest calls only this override, so the base setup has to be invoked by hand, and before the
    // director is used.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
        node_ = Node::create();
        scene->addChild(node_);
    }
    // One step is 1/60 s, and an action's first frame only starts its clock, so a duration d needs
    // 60 d + 1 frames: 31 for 0.5 s.
    void frames(int n) { Director::getInstance()->stepFrames(n); }

    Node* node_ = nullptr;
};

// With equal start and end the straight part of the move is zero, so only the hop can change y,
// and x and z must hold still.
TEST_F(CustomActionsTest, MoveToItsOwnPositionHopsAndComesBack) {
    // The hop at progress t, whatever the offset: 15 t below 0.6 (in double), 15 (1 - t) after.
    struct Case {
        // 0.5999 and 0.6 sit on either side of the switch. As a float, 0.6 is slightly above the
        // double 0.6, so it takes the falling branch: 15 * 0.4 = 6, not 9.
        float t;
        float hop;
    } cases[] = {
        {0.f, 0.f}, {0.3f, 4.5f}, {0.5999f, 8.9985f}, {0.6f, 6.f}, {0.8f, 3.f}, {1.f, 0.f},
    };
    node_->setPosition3D(Vec3(100.f, 200.f, 5.f));
    XpMoveTo* move = XpMoveTo::create(0.5f, Vec3(100.f, 200.f, 5.f));
    // This action is driven by hand instead of being given to runAction, so the test keeps its own
    // reference until the release below.
    move->retain();
    move->startWithTarget(node_);
    for (const Case& c : cases) {
        move->update(c.t);
        EXPECT_FLOAT_EQ(node_->getPositionX(), 100.f) << "t=" << c.t;
        EXPECT_NEAR(node_->getPositionY(), 200.f + c.hop, 1e-3) << "t=" << c.t;
        EXPECT_FLOAT_EQ(node_->getPositionZ(), 5.f) << "t=" << c.t;
    }
    move->stop();
    move->release();

    // Through real frames: it rises short of 9 points and ends exactly where it began.
    node_->setPosition(40.f, 60.f);
    node_->runAction(XpMoveTo::create(0.5f, Vec2(40.f, 60.f)));
    float highest = 0.f;
    // 40 frames outlast the 31 the move needs. After 17 of 30 steps t is about 0.567 and the hop
    // 8.5, which is why the peak must lie between 8 and 9.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        highest = std::max(highest, node_->getPositionY() - 60.f);
    }
    EXPECT_GT(highest, 8.f);
    EXPECT_LT(highest, 9.f);
    EXPECT_EQ(node_->getPosition(), Vec2(40.f, 60.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionsTest, MoveToReachesItsTargetInThreeDimensions) {
    node_->setPosition3D(Vec3(10.f, 20.f, 0.f));
    node_->runAction(XpMoveTo::create(0.5f, Vec3(110.f, -30.f, 4.f)));
    frames(16); // the first frame starts the clock: 15 frames of time, t = 0.5
    // Half way along the line, plus the hop of t = 0.5.
    EXPECT_NEAR(node_->getPositionX(), 60.f, 1e-3);
    // The line gives 20 - 50 * 0.5 = -5, and the hop 15 * 0.5 = 7.5.
    EXPECT_NEAR(node_->getPositionY(), -5.f + 7.5f, 1e-3);
    frames(20);
    EXPECT_EQ(node_->getPosition3D(), Vec3(110.f, -30.f, 4.f));
}

// Each move must add its own change to wherever the node is now. If one wrote absolute positions
// from its start, it would erase the other move and the jump of 100.
TEST_F(CustomActionsTest, MoveByAddsMovementsGivenMeanwhile) {
    node_->setPosition(0.f, 0.f);
    // Two hopping moves at once, of different lengths, and a jump set from outside.
    node_->runAction(XpMoveBy::create(0.5f, Vec2(30.f, 0.f)));
    node_->runAction(XpMoveBy::create(1.f, Vec3(0.f, -20.f, 2.f)));
    frames(10);
    node_->setPosition3D(node_->getPosition3D() + Vec3(0.f, 100.f, 0.f));
    // 70 frames in all, past the 61 that the longer move needs. Both hops have returned to zero,
    // leaving y = -20 + 100 = 80.
    frames(60);
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 80.f, 1e-3);
    EXPECT_NEAR(node_->getPositionZ(), 2.f, 1e-4);
}

TEST_F(CustomActionsTest, FadeInOutMoveScaleRampsOpacityAndMovesAndScales) {
    struct Case {
        float t;
        // Opacity rises over the first quarter, holds, and falls over the last: 255 * 0.1 / 0.25 =
        // 102, and 255 * 0.125 / 0.25 = 127.5, cut to 127.
        int opacity;
    } cases[] = {
        {0.f, 0}, {0.1f, 102}, {0.25f, 255}, {0.5f, 255}, {0.75f, 255}, {0.875f, 127}, {1.f, 0},
    };
    node_->setPosition(100.f, 100.f);
    node_->setScale(0.5f);
    LwFadeInOutMoveScale* action = LwFadeInOutMoveScale::create(1.f, Vec2(40.f, -20.f), 1.5f);
    action->retain();
    action->startWithTarget(node_);
    for (const Case& c : cases) {
        action->update(c.t);
        EXPECT_EQ(node_->getOpacity(), c.opacity) << "t=" << c.t;
    }
    action->update(0.5f);
    // The offset is relative to the start but the scale is an absolute end value: half way gives
    // 100 + 20, 100 - 10 and 0.5 + (1.5 - 0.5) / 2 = 1.
    EXPECT_EQ(node_->getPosition(), Vec2(120.f, 90.f));
    EXPECT_FLOAT_EQ(node_->getScale(), 1.f);
    action->update(1.f);
    EXPECT_EQ(node_->getPosition(), Vec2(140.f, 80.f));
    EXPECT_FLOAT_EQ(node_->getScale(), 1.5f);
    action->stop();
    action->release();

    // A start scale equal to the end scale leaves the scale alone.
    node_->setScale(2.f);
    node_->runAction(LwFadeInOutMoveScale::create(0.5f, Vec2::kZero, 2.f));
    // Six steps of time, t = 0.2, so the node is still fading in and its opacity must be above
    // zero.
    frames(7);
    EXPECT_FLOAT_EQ(node_->getScale(), 2.f);
    EXPECT_GT(node_->getOpacity(), 0);
    frames(40);
    EXPECT_FLOAT_EQ(node_->getScale(), 2.f);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(CustomActionsTest, ShakeJittersWithinItsDecayingStrengthAndEndsAtItsStart) {
    // A fixed seed makes std::rand give the same sequence on each run.
    std::srand(7);
    node_->setPosition(50.f, 60.f);
    const float duration = 0.5f, sx = 8.f, sy = 3.f;
    node_->runAction(Shake::create(duration, sx, sy));
    bool moved = false;
    for (int i = 1; i < 30; ++i) {
        frames(1);
        const Vec2 d = node_->getPosition() - Vec2(50.f, 60.f);
        // The first frame consumes no time, so frame i has seen i - 1 steps of time.
        const float decay = (duration - (i - 1) / 60.f) / duration;
        // The bound shrinks with the time left: in frame 16, after 0.25 s, decay is 0.5, so x may
        // stray 4 and y 1.5.
        EXPECT_LE(std::abs(d.x), sx * decay + 1e-3f) << "frame " << i;
        EXPECT_LE(std::abs(d.y), sy * decay + 1e-3f) << "frame " << i;
        moved = moved || d != Vec2::kZero;
    }
    // A node that never moved would meet all the bounds above, so some movement is required as
    // well.
    EXPECT_TRUE(moved);
    frames(5);
    EXPECT_EQ(node_->getPosition(), Vec2(50.f, 60.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionsTest, ReverseAndCopyRules) {
    XpMoveBy* by = XpMoveBy::create(0.4f, Vec3(10.f, -4.f, 0.f));
    XpMoveBy* back = by->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getOffset(), Vec3(-10.f, 4.f, 0.f));
    EXPECT_FLOAT_EQ(back->getDuration(), 0.4f);
    XpMoveBy* byCopy = by->clone();
    ASSERT_NE(byCopy, nullptr);
    EXPECT_EQ(byCopy->getOffset(), by->getOffset());
    EXPECT_FLOAT_EQ(byCopy->getDuration(), 0.4f);

    XpMoveTo* to = XpMoveTo::create(0.3f, Vec2(7.f, 8.f));
    // Null is the answer for an action with no reverse, so callers must check before running the
    // result.
    EXPECT_EQ(to->reverse(), nullptr);
    EXPECT_EQ(Shake::create(0.3f, 1.f, 1.f)->reverse(), nullptr);

    // Copies behave like their originals on another node: the same end, the same fade.
    XpMoveTo* toCopy = to->clone();
    ASSERT_NE(toCopy, nullptr);
    EXPECT_EQ(toCopy->getEndPosition(), Vec3(7.f, 8.f, 0.f));
    node_->runAction(toCopy);
    LwFadeInOutMoveScale* fade = LwFadeInOutMoveScale::create(0.2f, Vec2(5.f, 5.f), 3.f);
    Node* other = Node::create();
    Director::getInstance()->getRunningScene()->addChild(other);
    other->runAction(fade->clone());
    Node* third = Node::create();
    third->setPosition(1.f, 2.f);
    Director::getInstance()->getRunningScene()->addChild(third);
    third->runAction(Shake::create(0.2f, 5.f, 5.f)->clone());
    // 39 steps are 0.65 s, longer than the longest copy's 0.3 s. Node other began at the origin,
    // so its end position equals the offset.
    frames(40);
    EXPECT_EQ(node_->getPosition(), Vec2(7.f, 8.f));
    EXPECT_EQ(third->getPosition(), Vec2(1.f, 2.f));
    EXPECT_EQ(other->getPosition(), Vec2(5.f, 5.f));
    EXPECT_FLOAT_EQ(other->getScale(), 3.f);
    EXPECT_EQ(other->getOpacity(), 0);
}

} // namespace
