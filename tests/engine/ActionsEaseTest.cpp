/*
 * Checks the easings in two ways: as bare curves, by calling ease directly, and on a node, by
 * stepping frames and looking at where it ends up. The table kEasings pairs a name with a factory;
 * the endpoint test walks through all of it, and the curve test finds its rows by name. An easing
 * added to the table is thereby covered by the endpoint test.
 */
#include "ActionsFixture.h"

#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

using EaseFactory = std::function<ActionEase*(ActionInterval*)>;

const struct {
    const char* name;
    // Takes the action to be eased and wraps it, so one row serves for a move as well as for a
    // delay.
    EaseFactory make;
} kEasings[] = {
    {"EaseBounceOut", [](ActionInterval* a) -> ActionEase* { return EaseBounceOut::create(a); }},
    {"EaseBounceIn", [](ActionInterval* a) -> ActionEase* { return EaseBounceIn::create(a); }},
    {"EaseBackIn", [](ActionInterval* a) -> ActionEase* { return EaseBackIn::create(a); }},
    {"EaseBackOut", [](ActionInterval* a) -> ActionEase* { return EaseBackOut::create(a); }},
};

TEST_F(ActionsTest, EveryEasingStartsAndEndsExactly) {
    for (const auto& e : kEasings) {
        SCOPED_TRACE(e.name);
        ActionEase* ease = e.make(MoveTo::create(0.5f, Vec2(0.3f, 700.7f)));
        // Compared exactly, without tolerance: a rounding error here would leave a node slightly
        // off its start or target.
        EXPECT_EQ(ease->ease(0.f), 0.f);
        EXPECT_EQ(ease->ease(1.f), 1.f);
        EXPECT_FLOAT_EQ(ease->getDuration(), 0.5f);

        // The previous pass left the node on the target, so each pass has to set the start again.
        node->setPosition(40.1f, 2.2f);
        node->runAction(ease);
        frames(1);
        EXPECT_EQ(node->getPosition(), Vec2(40.1f, 2.2f));
        // 0.5 s ends on frame 31, and one of those is already spent on t = 0.
        frames(framesToFinish(0.5f) - 1);
        EXPECT_EQ(node->getPosition(), Vec2(0.3f, 700.7f));
        EXPECT_EQ(runningActions(), 0u);
    }
}

TEST_F(ActionsTest, EasingCurvesHaveTheirShape) {
    // The reference values of the standard curves.
    const struct {
        const char* name;
        float t;
        // The values at 0.5 mirror each other: 1 - 0.765625 = 0.234375 for the bounces, and 1 +
        // 0.0876975 = 1.0876975 for the back curves.
        float expected;
    } points[] = {
        {"EaseBounceOut", 1.f / 2.75f, 1.f}, {"EaseBounceOut", 1.5f / 2.75f, 0.75f},
        {"EaseBounceOut", 0.5f, 0.765625f},  {"EaseBounceIn", 0.5f, 0.234375f},
        {"EaseBackIn", 0.5f, -0.0876975f},   {"EaseBackOut", 0.5f, 1.0876975f},
    };
    for (const auto& p : points) {
        // The conversion to a string makes this compare the text and not the addresses. The result
        // is used unchecked, so each name in points must exist in kEasings.
        const auto& e = *std::find_if(std::begin(kEasings), std::end(kEasings),
                                      [&](const auto& k) { return k.name == std::string(p.name); });
        // The delay is only there to be wrapped; the curve is read directly and no action runs.
        EXPECT_NEAR(e.make(DelayTime::create(1.f))->ease(p.t), p.expected, 1e-5f)
            << p.name << " at " << p.t;
    }

    // Bounces never leave 0..1; the back curves leave it on their own side only.
    auto* bounce = EaseBounceOut::create(DelayTime::create(1.f));
    auto* backIn = EaseBackIn::create(DelayTime::create(1.f));
    auto* backOut = EaseBackOut::create(DelayTime::create(1.f));
    // Both start at the ends of the normal range, so only a value outside 0..1 can move them.
    float lowest = 0.f;
    float highest = 1.f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.f;
        EXPECT_GE(bounce->ease(t), 0.f);
        EXPECT_LE(bounce->ease(t), 1.f + 1e-6f);
        EXPECT_LE(backIn->ease(t), 1.f + 1e-6f);
        EXPECT_GE(backOut->ease(t), -1e-6f);
        lowest = std::min(lowest, backIn->ease(t));
        highest = std::max(highest, backOut->ease(t));
    }
    // The back curves overshoot by about a tenth of the way.
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
}

TEST_F(ActionsTest, BackOutOverADelayedMoveOvershootsAndSettles) {
    // The head-up display drops in from above: a delay, then a move, all under back-out.
    node->setPosition(0.f, 150.f);
    node->runAction(EaseBackOut::create(
        Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, Vec2(0.f, 0.f)), nullptr)));
    float lowest = 150.f;
    for (int i = 0; i < framesToFinish(1.f); ++i) {
        frames(1);
        lowest = std::min(lowest, node->getPositionY());
    }
    // The curve covers the whole second, but the move is only its second half, so the overshoot
    // doubles. At 1.1 the move is at (1.1 - 0.5) / 0.5 = 1.2, which puts the node at 150 - 180 =
    // -30.
    EXPECT_LT(lowest, -20.f) << "the move overshoots past its end";
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(runningActions(), 0u);
}

TEST_F(ActionsTest, AnEasedSequenceRunsItsClosingCallOnce) {
    // Back-out reaches the end early and stays past it for a while.
    int calls = 0;
    node->runAction(EaseBackOut::create(Sequence::create(
        MoveBy::create(0.5f, Vec2(10.f, 0.f)), CallFunc::create([&] { ++calls; }), nullptr)));
    frames(framesToFinish(0.5f));
    // The eased time passes 1 and later comes back to it; neither the return nor the end may
    // trigger the call again.
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, BounceOutScaleSpringsToFullSize) {
    // The dialog window: from 0.01 to 1.2 in 1.5 s. The curve first touches 1 at
    // t = 1 / 2.75 (0.545 s) and is back at 0.75 at t = 1.5 / 2.75 (0.818 s).
    node->setScale(0.01f);
    node->runAction(EaseBounceOut::create(ScaleTo::create(1.5f, 1.2f)));
    frames(1 + 33); // 0.55 s
    EXPECT_NEAR(node->getScale(), 1.2f, 0.015f);
    frames(16); // 0.8167 s
    // Three quarters of the way from 0.01 to 1.2 is 0.9025.
    EXPECT_NEAR(node->getScale(), 0.01f + 1.19f * 0.75f, 0.01f);
    // 50 frames have passed (1 + 33 + 16), which leaves 41 of the 91.
    frames(framesToFinish(1.5f) - 50);
    EXPECT_EQ(node->getScale(), 1.2f);
    EXPECT_EQ(runningActions(), 0u);
}

TEST_F(ActionsTest, ReversedEasingMirrorsTheCurve) {
    auto* ease = EaseBackOut::create(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    ActionEase* back = ease->reverse();
    ASSERT_NE(back, nullptr);
    // The mirror of an out curve is the in curve of the same family, so the type must change.
    EXPECT_NE(dynamic_cast<EaseBackIn*>(back), nullptr);
    // MoveTo has no inverse, so the easing around it must give null instead of wrapping nothing.
    EXPECT_EQ(EaseBounceOut::create(MoveTo::create(1.f, Vec2()))->reverse(), nullptr)
        << "an easing reverses only what its action can";
}

} // namespace
