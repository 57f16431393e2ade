/*
 * Checks Animate by asking after a number of frames which picture the sprite shows. The fixture
 * cuts the pictures from one texture, and shownFrame turns the sprite's current frame into its
 * index in the strip. The tests then compare that index with the one the elapsed frames call for.
 */
#include "ActionsFixture.h"
#include "support/LogCapture.h"

#include "engine/actions/ActionAnimate.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include <SDL.h>

using namespace engine;

namespace {

// A strip of `count` frames, 96 points wide each, cut from one texture like the obstacle
// strips.
class AnimateTest : public ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        // The surface is nine pictures wide, so strip can cut at most nine from it.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 96 * 9, 130, 32, SDL_PIXELFORMAT_RGBA32);
        texture = Texture::createWithSurface(surface, "test/strip.png");
        texture->retain();
        sprite = Sprite::createWithTexture(texture, Rect(0.f, 0.f, 96.f, 130.f));
        scene->addChild(sprite);
    }

    void TearDown() override {
        // The base class tears down first; the references held by the test are dropped after that.
        ActionsTest::TearDown();
        for (SpriteFrame* frame : kept) {
            frame->release();
        }
        texture->release();
    }

    // The frames live as long as the test, so a test can compare against them.
    std::vector<SpriteFrame*> strip(int count) {
        std::vector<SpriteFrame*> frames;
        for (int k = 0; k < count; ++k) {
            frames.push_back(
                SpriteFrame::createWithTexture(texture, Rect(96.f * k, 0.f, 96.f, 130.f)));
            // Each picture is retained once here and noted in kept, which TearDown uses to release
            // it once.
            frames.back()->retain();
            kept.push_back(frames.back());
        }
        return frames;
    }

    int shownFrame(const std::vector<SpriteFrame*>& frames) const {
        for (size_t k = 0; k < frames.size(); ++k) {
            // Frames are compared by address, so the caller must pass the same objects the
            // animation was built from. -1 means the sprite shows none of them.
            if (sprite->getSpriteFrame() == frames[k]) {
                return static_cast<int>(k);
            }
        }
        return -1;
    }

    Texture* texture = nullptr;
    Sprite* sprite = nullptr;
    std::vector<SpriteFrame*> kept;
};

TEST_F(AnimateTest, PlaysTheFramesInOrderOnceAndKeepsTheLast) {
    const auto frames9 = strip(9);
    Animation* animation = Animation::createWithSpriteFrames(frames9, 0.05f);
    auto* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.45f);
    sprite->runAction(animate);

    std::vector<int> seen;
    // 0.45 s takes 28 frames with the starting one. The ten beyond that show that the last picture
    // stays.
    for (int i = 0; i < framesToFinish(0.45f) + 10; ++i) {
        frames(1);
        seen.push_back(shownFrame(frames9));
    }
    // Each picture stays three frames (0.05 s at 60 per second); the last one then stays.
    std::vector<int> expected;
    for (int k = 0; k < 9; ++k) {
        expected.insert(expected.end(), 3, k);
    }
    // The nine pictures fill 27 entries, and the rest up to 38 is filled with the last index, 8.
    expected.resize(seen.size(), 8);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActionsInTarget(sprite), 0u);
}

TEST_F(AnimateTest, RepeatedForeverItCyclesWithoutDrift) {
    // The bat's flapping: eight pictures at 0.05 s, starting from picture k + 1.
    const auto frames8 = strip(8);
    // The order becomes 2, 3, 4, 5, 6, 7, 0, 1, so the strip's own wrap falls inside a round and
    // not at its end.
    std::vector<SpriteFrame*> fromThird(frames8.begin() + 2, frames8.end());
    fromThird.insert(fromThird.end(), frames8.begin(), frames8.begin() + 2);
    sprite->runAction(RepeatForever::create(
        Animate::create(Animation::createWithSpriteFrames(fromThird, 0.05f))));

    frames(1);
    EXPECT_EQ(shownFrame(frames8), 2);
    // Six pictures later: 2 + 6 = 8, which wraps to 0.
    frames(3 * 6);
    EXPECT_EQ(shownFrame(frames8), 0) << "wrapped round to the first picture";
    frames(3 * 8 * 25); // 25 more rounds of 0.4 s
    EXPECT_EQ(shownFrame(frames8), 0);
    frames(3 * 5);
    EXPECT_EQ(shownFrame(frames8), 5);
}

TEST_F(AnimateTest, ReverseAndRestoreTheOriginalFrame) {
    const auto frames3 = strip(3);
    // Picture 1 is neither the first nor the last of the reversed run, so seeing it again can only
    // come from the restore.
    sprite->setSpriteFrame(frames3[1]);
    Animation* animation = Animation::createWithSpriteFrames(frames3, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation)->reverse());
    frames(1);
    EXPECT_EQ(shownFrame(frames3), 2) << "reversed: the last picture first";
    // The whole run takes 19 frames. One is spent and 17 follow, which stops at frame 18, the last
    // one before the end.
    frames(framesToFinish(0.3f) - 2);
    EXPECT_EQ(shownFrame(frames3), 0);
    frames(1);
    EXPECT_EQ(shownFrame(frames3), 1) << "the picture from before the animation is back";
}

TEST_F(AnimateTest, OnANodeThatIsNoSpriteItLogsOnceAndShowsNothing) {
    LogCapture log;
    node->runAction(
        RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(strip(2), 0.05f))));
    frames(60);
    // The animation lasts 0.1 s and so repeats about ten times in these 60 frames, yet the message
    // must not repeat with it. The action itself keeps running.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(runningActions(), 1u);
}

} // namespace
