/*
 * Checks the actions that take time, and how they combine, reverse and clone. The table
 * kIntervalCases feeds one parameterised test, which sets up the node, takes a snapshot, and then
 * looks at the first frame, the middle if the row asks for it, the frame before the end and the
 * end itself. The remaining tests run several actions on a node, or an action followed by its
 * reverse, and compare the outcome. Frame counts come from framesToFinish, which includes the
 * frame that shows t = 0.
 */
#include "ActionsFixture.h"

#include "engine/actions/ActionBezier.h"
#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/ActionSpawn.h"

#include <functional>

using namespace engine;

namespace {

// A snapshot of the node properties these actions can change. Comparing all of them together also
// catches an action that disturbs a property it has no business with.
struct NodeState {
    Vec3 position;
    Vec3 rotation;
    float scaleX = 1.f;
    float scaleY = 1.f;
    int opacity = 255;
    Color3B color;
    bool visible = true;

    // Compares member by member and without tolerance. A field added above joins the comparison by
    // itself, but stateOf has to fill it.
    bool operator==(const NodeState&) const = default;
};

// The values are matched to the fields by position, so this list must follow the order of
// declaration in NodeState.
NodeState stateOf(const Node* node) {
    return {node->getPosition3D(), node->getRotation3D(), node->getScaleX(), node->getScaleY(),
            node->getOpacity(),    node->getColor(),      node->isVisible()};
}

// GoogleTest finds this overload through the argument's namespace and uses it to print the states
// when a comparison fails.
void PrintTo(const NodeState& s, std::ostream* os) {
    *os << "pos(" << s.position.x << "," << s.position.y << "," << s.position.z << ") rot("
        << s.rotation.x << "," << s.rotation.y << "," << s.rotation.z << ") scale(" << s.scaleX
        << "," << s.scaleY << ") opacity " << s.opacity << " visible " << s.visible;
}

// One row of the table. The actions are made by a factory, so none is created until its test runs
// and the fixture is up.
struct IntervalCase {
    const char* name;
    // Must agree with the duration passed in make; the test compares the two and also derives its
    // frame counts from this one.
    float duration;
    // Empty where the action can start from a fresh node.
    std::function<void(Node*)> setup;
    std::function<FiniteTimeAction*()> make;
    // The rows that use this last 0.5 s or 2 s, so the middle falls on a whole frame: 15 of 30, or
    // 60 of 120. Whole-number properties are cut there, not rounded: FadeIn expects 127 out of
    // 127.5.
    std::function<void(Node*)> expectHalfway; // may be empty
    // Called without a check, so each row needs one. The end is the value asked for, not an
    // equivalent: RotateTo from 10 to 350 passes through 0 and must still report 350, not -10.
    std::function<void(Node*)> expectEnd;
};

// Each row: the state at t = 0 is the state before, the end is exact and on time.
const IntervalCase kIntervalCases[] = {
    {"MoveTo2DKeepsDepthAndEndsExactly", 0.5f,
     [](Node* n) { n->setPosition3D(Vec3(10.f, 20.f, 5.f)); },
     [] { return MoveTo::create(0.5f, Vec2(0.3f, 0.7f)); },
     [](Node* n) {
         // Halfway between the start and the target: (10 + 0.3) / 2 = 5.15 and (20 + 0.7) / 2 =
         // 10.35.
         EXPECT_NEAR(n->getPositionX(), 5.15f, 1e-4f);
         EXPECT_NEAR(n->getPositionY(), 10.35f, 1e-4f);
     },
     [](Node* n) { EXPECT_EQ(n->getPosition3D(), Vec3(0.3f, 0.7f, 5.f)); }},
    {"MoveTo3D", 0.5f, [](Node* n) { n->setPosition3D(Vec3(1.f, 1.f, 1.f)); },
     [] { return MoveTo::create(0.5f, Vec3(0.1f, -7.3f, 2.9f)); }, nullptr,
     [](Node* n) { EXPECT_EQ(n->getPosition3D(), Vec3(0.1f, -7.3f, 2.9f)); }},
    {"MoveBy", 0.5f, [](Node* n) { n->setPosition(100.f, 50.f); },
     [] { return MoveBy::create(0.5f, Vec2(10.f, -4.f)); },
     [](Node* n) {
         // Half of the offset is added to the start: 100 + 5 and 50 - 2.
         EXPECT_NEAR(n->getPositionX(), 105.f, 1e-4f);
         EXPECT_NEAR(n->getPositionY(), 48.f, 1e-4f);
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110.f, 46.f)); }},
    {"RotateTo2DTakesTheShortWayAndEndsOnTheAngleAsked", 0.5f,
     [](Node* n) { n->setRotation(10.f); }, [] { return RotateTo::create(0.5f, 350.f); },
     [](Node* n) { EXPECT_NEAR(n->getRotation(), 0.f, 1e-4f); },
     [](Node* n) { EXPECT_EQ(n->getRotation(), 350.f); }},
    {"RotateTo3DCardHalfFlip", 0.5f, [](Node* n) { n->setRotation3D(Vec3(0.f, 0.f, -12.f)); },
     [] { return RotateTo::create(0.5f, Vec3(0.f, -90.f, -12.f)); },
     [](Node* n) { EXPECT_NEAR(n->getRotation3D().y, -45.f, 1e-4f); },
     [](Node* n) { EXPECT_EQ(n->getRotation3D(), Vec3(0.f, -90.f, -12.f)); }},
    {"RotateBy3DTurnsInPlaneToo", 1.5f, [](Node* n) { n->setRotation3D(Vec3(0.f, 90.f, 10.f)); },
     [] { return RotateBy::create(1.5f, Vec3(0.f, -90.f, 120.f)); }, nullptr,
     [](Node* n) { EXPECT_EQ(n->getRotation3D(), Vec3(0.f, 0.f, 130.f)); }},
    {"RotateBy2DFullTurn", 0.5f, [](Node* n) { n->setRotation(15.f); },
     [] { return RotateBy::create(0.5f, 360.f); },
     [](Node* n) { EXPECT_NEAR(n->getRotation(), 195.f, 1e-4f); },
     [](Node* n) { EXPECT_EQ(n->getRotation(), 375.f); }},
    {"ScaleToUniformFromTiny", 1.5f, [](Node* n) { n->setScale(0.01f); },
     [] { return ScaleTo::create(1.5f, 1.2f); }, nullptr,
     [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 1.2f);
         EXPECT_EQ(n->getScaleY(), 1.2f);
     }},
    {"ScaleToWidthAndHeight", 2.5f, nullptr, [] { return ScaleTo::create(2.5f, 1.05f, 0.95f); },
     nullptr,
     [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 1.05f);
         EXPECT_EQ(n->getScaleY(), 0.95f);
     }},
    {"ScaleByMultiplies", 0.5f, [](Node* n) { n->setScale(0.9f, 0.5f); },
     [] { return ScaleBy::create(0.5f, 2.f); }, nullptr,
     [](Node* n) {
         // The factor applies to the scale at the start: 0.9 * 2 = 1.8 and 0.5 * 2 = 1.
         EXPECT_EQ(n->getScaleX(), 1.8f);
         EXPECT_EQ(n->getScaleY(), 1.f);
     }},
    {"FadeIn", 0.5f, [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.5f); },
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 127); },
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    {"FadeOut", 0.2f, nullptr, [] { return FadeOut::create(0.2f); }, nullptr,
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
    {"FadeTo", 0.5f, [](Node* n) { n->setOpacity(10); }, [] { return FadeTo::create(0.5f, 200); },
     nullptr, [](Node* n) { EXPECT_EQ(n->getOpacity(), 200); }},
    {"TintTo", 0.5f, nullptr, [] { return TintTo::create(0.5f, 255, 0, 50); },
     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 127, 152)); },
     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 50)); }},
    {"BezierToLeavesTheLineAndEndsExactly", 2.f, [](Node* n) { n->setPosition(0.1f, 0.2f); },
     [] {
         // Here the control points and the end are positions in the parent, not offsets from the
         // start.
         return BezierTo::create(
             2.f, BezierConfig{Vec2(500.f, -100.f), Vec2(-200.f, -200.f), Vec2(368.3f, 840.7f)});
     },
     [](Node* n) {
         // Halfway along a cubic: (p0 + 3 c1 + 3 c2 + end) / 8.
         EXPECT_NEAR(n->getPositionX(), (0.1f + 1500.f - 600.f + 368.3f) / 8.f, 1e-3f);
         // This comes to about -7.4, below both the start at 0.2 and the end at 840.7, so the node
         // has really left the straight line.
         EXPECT_NEAR(n->getPositionY(), (0.2f - 300.f - 600.f + 840.7f) / 8.f, 1e-3f);
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(368.3f, 840.7f)); }},
    {"BezierByIsRelativeToTheStart", 0.5f, [](Node* n) { n->setPosition(10.f, 10.f); },
     [] {
         // All three points count from the start, so the end is (10 + 100, 10 - 50) = (110, -40).
         return BezierBy::create(
             0.5f, BezierConfig{Vec2(0.f, 80.f), Vec2(100.f, 80.f), Vec2(100.f, -50.f)});
     },
     nullptr, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110.f, -40.f)); }},
    {"DelayTimeChangesNothing", 0.5f, [](Node* n) { n->setPosition(3.f, 4.f); },
     [] { return DelayTime::create(0.5f); }, nullptr,
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3.f, 4.f)); }},
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the scene and the node from ActionsTest and its row from GetParam.
class IntervalActions : public ActionsTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalActions, StartAtTheStartAndEndExactlyOnTime) {
    const IntervalCase& c = GetParam();
    if (c.setup) {
        c.setup(node);
    }
    // Taken after the setup and before the action runs, so it is the state that the first frame
    // must leave untouched.
    const NodeState before = stateOf(node);
    FiniteTimeAction* action = c.make();
    ASSERT_NE(action, nullptr);
    EXPECT_FLOAT_EQ(action->getDuration(), c.duration);
    node->runAction(action);

    frames(1);
    EXPECT_EQ(stateOf(node), before) << "t = 0 must change nothing";
    const int total = framesToFinish(c.duration);
    if (c.expectHalfway) {
        // For 0.5 s the total is 31: one frame is spent, 15 lead to the middle and 14 more to
        // frame 30, which leaves the last one for the check at the end.
        frames((total - 1) / 2);
        c.expectHalfway(node);
        frames(total - 1 - (total - 1) / 2 - 1);
    } else {
        // The same stopping point without the pause: one frame before and total - 2 here make
        // total - 1.
        frames(total - 2);
    }
    EXPECT_EQ(runningActions(), 1u) << "still running one frame before the end";
    frames(1);
    EXPECT_EQ(runningActions(), 0u) << "done on the frame its time is up";
    c.expectEnd(node);
}

// The row's name becomes part of the test's name, so names must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, IntervalActions, ::testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, MovesOnOneNodeAddUp) {
    node->setPosition(0.f, 0.f);
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    node->runAction(MoveBy::create(0.5f, Vec2(0.f, 50.f)));
    frames(framesToFinish(1.f));
    // Each move adds its own share to wherever the node is. If one of them wrote an absolute
    // position, the other's part would be lost.
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 50.f));

    // A card that hops while it flies still lands where it flies to.
    node->runAction(MoveTo::create(0.5f, Vec2(300.f, 200.f)));
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(0.f, 20.f)),
                                     MoveBy::create(0.1f, Vec2(0.f, -20.f)), nullptr));
    // Seven frames: one for the start and six for 0.1 s, which is the top of the hop.
    frames(framesToFinish(0.1f));
    // The flight began at y = 50 and rises by 150, so after 0.1 s of 0.5 s it is at 80, and the
    // hop puts 20 on top.
    const float straightY = 50.f + 150.f * 0.2f; // a fifth of the way
    EXPECT_NEAR(node->getPositionY(), straightY + 20.f, 1e-3f);
    // 31 - 7 = 24 frames remain of the flight, and the way down of the hop ends within them.
    frames(framesToFinish(0.5f) - framesToFinish(0.1f));
    // Near, not equal: the position is built up from the steps of two actions, which may leave a
    // rounding error.
    EXPECT_NEAR(node->getPositionX(), 300.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 200.f, 1e-3f);
}

TEST_F(ActionsTest, ReversedActionsUndoTheOriginal) {
    const std::function<FiniteTimeAction*()> reversible[] = {
        [] { return MoveBy::create(0.2f, Vec3(10.f, -4.f, 2.f)); },
        [] { return RotateBy::create(0.2f, Vec3(0.f, -90.f, 120.f)); },
        [] { return ScaleBy::create(0.2f, 2.f, 0.5f); },
        [] { return FadeOut::create(0.2f); },
        [] { return Hide::create(); },
        [] {
            return BezierBy::create(
                0.2f, BezierConfig{Vec2(0.f, 80.f), Vec2(100.f, 80.f), Vec2(100.f, -50.f)});
        },
        [] {
            // The parts of the spawn differ in length, so it lasts 0.2 s and the sequence 0.3 s.
            // Its reverse must play the spawn first and the move last.
            return Sequence::create(
                MoveBy::create(0.1f, Vec2(8.f, 0.f)),
                Spawn::create(RotateBy::create(0.1f, 30.f), ScaleBy::create(0.2f, 4.f), nullptr),
                nullptr);
        },
    };
    for (size_t i = 0; i < std::size(reversible); ++i) {
        SCOPED_TRACE(i);
        // Each pass starts from the same state, whatever the one before left behind.
        node->setPosition3D(Vec3(40.f, 30.f, 0.f));
        node->setRotation3D(Vec3(0.f, 0.f, 5.f));
        node->setScale(1.f);
        node->setOpacity(255);
        node->setVisible(true);
        const NodeState before = stateOf(node);
        FiniteTimeAction* action = reversible[i]();
        // The reverse is made before the action has run, so it has to follow from the action's
        // parameters and not from a recorded start.
        FiniteTimeAction* back = action->reverse();
        ASSERT_NE(back, nullptr);
        node->runAction(Sequence::create(action, back, nullptr));
        // Hide takes no time, so for that row the count is a single frame, in which both it and
        // its reverse must be done.
        frames(framesToFinish(action->getDuration() + back->getDuration()));
        ASSERT_EQ(runningActions(), 0u);
        const NodeState after = stateOf(node);
        EXPECT_NEAR(after.position.x, before.position.x, 1e-4f);
        EXPECT_NEAR(after.position.y, before.position.y, 1e-4f);
        EXPECT_NEAR(after.position.z, before.position.z, 1e-4f);
        EXPECT_NEAR(after.rotation.y, before.rotation.y, 1e-4f);
        EXPECT_NEAR(after.rotation.z, before.rotation.z, 1e-4f);
        EXPECT_NEAR(after.scaleX, before.scaleX, 1e-6f);
        EXPECT_NEAR(after.scaleY, before.scaleY, 1e-6f);
        // Opacity is a whole number, so unlike the positions it must come back exactly.
        EXPECT_EQ(after.opacity, 255);
        EXPECT_TRUE(after.visible);
    }

    // Absolute actions have no inverse.
    EXPECT_EQ(MoveTo::create(1.f, Vec2(1.f, 1.f))->reverse(), nullptr);
    // Such an action knows its target but not where it will start, so there is nothing to go back
    // to.
    EXPECT_EQ(RotateTo::create(1.f, 90.f)->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1.f, 2.f)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1.f, 9)->reverse(), nullptr);
    EXPECT_EQ(BezierTo::create(1.f, BezierConfig{})->reverse(), nullptr);
    // One part without an inverse is enough to make the whole sequence irreversible.
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, Vec2()), MoveTo::create(1.f, Vec2()))->reverse(),
              nullptr);
}

TEST_F(ActionsTest, AClonePlaysTheSameOnItsOwnNode) {
    Node* other = Node::create();
    scene->addChild(other);
    node->setPosition(0.f, 0.f);
    other->setPosition(0.f, 0.f);
    auto* original = Sequence::create(MoveTo::create(0.5f, Vec2(10.f, 20.f)),
                                      RotateBy::create(0.5f, 45.f), FadeOut::create(0.5f), nullptr);
    node->runAction(original);
    frames(framesToFinish(0.5f)); // the clone starts from the original's fresh state anyway
    // The original is past its first move by now. The clone must nevertheless begin with that
    // move, or it would not reach (10, 20).
    other->runAction(original->clone());
    // Long enough for a full run of the clone; the original, which started earlier, finishes on
    // the way.
    frames(framesToFinish(1.5f));
    // Comparing the full state also covers properties that neither action should have touched.
    EXPECT_EQ(stateOf(other), stateOf(node));
    EXPECT_EQ(other->getPosition(), Vec2(10.f, 20.f));
    EXPECT_EQ(other->getRotation(), 45.f);
    EXPECT_EQ(other->getOpacity(), 0);
}

} // namespace
