/*
 * Checks how sequences, spawns and repeats combine the durations of their parts, order them and
 * finish. Apart from the tests of durations and null parts, each test runs an action on a node,
 * advances the director by a counted number of frames and then looks at what the parts left behind
 * in captured counters, a log or the node itself. The fixture's framesToFinish turns a duration
 * into a frame count, so a test can stop one frame before an end and then on it.
 */
#include "ActionsFixture.h"
#include "support/LogCapture.h"

#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/ActionSpawn.h"

#include <functional>

using namespace engine;

namespace {

// The action keeps both pointers, not copies, so the log and the text must outlive it. The callers
// pass string literals and a log local to the test.
CallFunc* note(std::vector<std::string>* log, const char* text) {
    return CallFunc::create([log, text] { log->push_back(text); });
}

TEST_F(ActionsTest, CompositeDurations) {
    auto move = [](float d) { return MoveBy::create(d, Vec2(1.f, 0.f)); };
    // Rows hold factories, so an action is built only when its row is checked. Between them they
    // also cover the null-ended, braced-list, vector and two-action forms of create.
    const struct {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        float duration;
    } cases[] = {
        {"sequence sums", [&] { return Sequence::create(move(0.5f), move(0.25f), nullptr); },
         0.75f},
        {"instants take no time",
         [&] {
             // The empty callback is never run, as only the duration is read: 0 + 0.5 + 0 = 0.5.
             return Sequence::create({Show::create(), move(0.5f), CallFunc::create({})});
         },
         0.5f},
        {"spawn takes the longest",
         [&] {
             return Spawn::create({move(0.3f), move(1.2f), Hide::create()});
         },
         1.2f},
        {"nested",
         [&] {
             // The spawn lasts max(0.5, 0.2) = 0.5 and the repeat 4 * 0.25 = 1.0, which the
             // sequence adds up to 1.5.
             return Sequence::createWithTwoActions(
                 Spawn::createWithTwoActions(move(0.5f), move(0.2f)),
                 Repeat::create(move(0.25f), 4));
         },
         1.5f},
        {"empty sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, 0.f},
    };
    for (const auto& c : cases) {
        FiniteTimeAction* action = c.make();
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_FLOAT_EQ(action->getDuration(), c.duration) << c.name;
    }
}

TEST_F(ActionsTest, NullPartsAreSkippedWithALogLine) {
    // Must exist before the create calls below, since the line about the null is logged while the
    // sequence is being built.
    LogCapture log;
    auto* sequence =
        Sequence::create({MoveBy::create(0.5f, Vec2()), nullptr, DelayTime::create(0.25f)});
    auto* spawn = Spawn::create(DelayTime::create(1.f), nullptr); // a trailing null ends a list

    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->getActionCount(), 2u);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->getActionCount(), 1u);
    // Only the null inside the braced list is logged; the one that ends the spawn's arguments is
    // not. The assert also guards the index on the next line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Sequence::create skips a null action"), std::string::npos);
}

TEST_F(ActionsTest, CallFuncAfterAMoveRunsOnceOnTheFrameTheMoveEnds) {
    int calls = 0;
    Vec2 seenAtCall;
    node->setPosition(0.f, 0.f);
    // The position is read inside the callback because a check after the frame could not tell
    // whether the call came before or after the move's last update.
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(0.3f, 90.1f)), CallFunc::create([&] {
                                         ++calls;
                                         seenAtCall = node->getPosition();
                                     }),
                                     nullptr));
    frames(framesToFinish(0.5f) - 1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenAtCall, Vec2(0.3f, 90.1f)) << "the move has its end state before the call";
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runningActions(), 0u);
}

TEST_F(ActionsTest, OneHugeStepRunsEveryPartToItsEndInOrder) {
    std::vector<std::string> log;
    // The parts last 0.2 + max(0.3, 0.1) + 0.4 = 0.9 s, so the 10 s step below spans all that is
    // left.
    auto* action = Sequence::create(
        RecordingAction::create(&log, "a", 0.2f), note(&log, "i1"),
        Spawn::create(RecordingAction::create(&log, "b", 0.3f),
                      RecordingAction::create(&log, "c", 0.1f), note(&log, "i2"), nullptr),
        note(&log, "i3"), note(&log, "i4"), RecordingAction::create(&log, "d", 0.4f), nullptr);
    node->runAction(action);
    // This frame starts "a" and gives it its t=0. The big step then begins in the middle of the
    // first part.
    frames(1);
    director()->mainLoop(10.f);

    // Parts reached inside the step start and end there: no t=0 of their own.
    const std::vector<std::string> expected = {
        "a start", "a t=0",  "a t=1",  "a stop", "i1", "b start", "c start", "b t=1",  "c t=1",
        "i2",      "b stop", "c stop", "i3",     "i4", "d start", "d t=1",   "d stop",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(runningActions(), 0u);
}

TEST_F(ActionsTest, SpawnPartsEndOnTheirOwnTime) {
    int calls = 0;
    node->setPosition(0.f, 0.f);
    node->runAction(Spawn::create(MoveTo::create(1.f, Vec2(100.f, 0.f)), FadeOut::create(0.5f),
                                  CallFunc::create([&] { ++calls; }), nullptr));
    frames(1);
    EXPECT_EQ(calls, 1) << "an instant part runs at the start";
    // One frame has already run, and framesToFinish counts from the start of the action.
    frames(framesToFinish(0.5f) - 1);
    EXPECT_EQ(node->getOpacity(), 0) << "the fade is over at 0.5 s";
    // Halfway through the move, 100 * 0.5 = 50. The fade has ended by now, but the spawn goes on
    // for its longest part.
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
    frames(framesToFinish(1.f) - framesToFinish(0.5f));
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 0.f));
    EXPECT_EQ(runningActions(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, RepeatRunsEveryRoundToItsEnd) {
    int rounds = 0;
    node->setPosition(0.f, 0.f);
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)),
                                                    CallFunc::create([&] { ++rounds; }), nullptr),
                                   3));
    frames(framesToFinish(0.1f));
    EXPECT_EQ(rounds, 1);
    // Both counts start at the first frame, so their difference is what remains for rounds two and
    // three.
    frames(framesToFinish(0.3f) - framesToFinish(0.1f));
    EXPECT_EQ(rounds, 3);
    // Each relative move must reach its full 10 units before the next round starts from there: 3 *
    // 10 = 30.
    EXPECT_EQ(node->getPosition(), Vec2(30.f, 0.f));
    EXPECT_EQ(runningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverKeepsItsRhythmAndIsNeverDone) {
    int beats = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++beats; }), nullptr)));
    frames(framesToFinish(10.f));
    // 10 s / 0.25 s = 40 rounds.
    EXPECT_EQ(beats, 40) << "time left over at the end of a round goes into the next";
    EXPECT_EQ(runningActions(), 1u);

    // A long stall catches up on the rounds it spans.
    director()->mainLoop(1.f);
    // One second holds four more rounds of 0.25 s, all run within a single step: 40 + 4 = 44.
    EXPECT_EQ(beats, 44);
    EXPECT_EQ(runningActions(), 1u);
}

TEST_F(ActionsTest, RemoveSelfEndsTheSequenceAndTheNode) {
    std::vector<std::string> log;
    Node* child = Node::create();
    node->addChild(child);
    // Counted after the child exists but before its actions do. Freeing the actions alone would
    // only bring the count back to this value, so a lower one shows that the child went too.
    const long before = Ref::liveCount();
    child->runAction(
        Sequence::create(note(&log, "flown"), RemoveSelf::create(), note(&log, "after"), nullptr));
    // A second action with 5 s to run: it would still be counted below if removal ended only the
    // sequence that asked for it.
    child->runAction(RotateBy::create(5.f, 90.f));
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"flown"}) << "clean-up stops the rest of the sequence";
    EXPECT_EQ(node->getChildrenCount(), 0u);
    frames(1);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_LT(Ref::liveCount(), before) << "the node and its actions are freed";
}

} // namespace
