/*
 * Checks the flying and rising effects by stepping the clock frame by frame, at 60 frames a
 * second, and looking at the nodes they add to the scene. Random values are predicted by seeding,
 * drawing the same fractions in the same order as the effect does, then seeding again before the
 * call. That makes the order of draws inside an effect part of what is tested. Timed checks come
 * after startActions and look at the frame before an event as well as the frame of the event, so
 * an early callback fails too.
 */
#include "StageFixture.h"

#include "common/RandomFraction.h"

#include "effects/XpComboNumber.h"
#include "effects/XpGameEffect.h"
#include "effects/XpParticleGolden.h"
#include "effects/XpParticleSmoke.h"

#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using engine::Vec2;

namespace {
// The cubic curve from p0 to the end position for t from 0 to 1, worked out here independently of
// the engine. At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
Vec2 bezier(const Vec2& p0, const engine::BezierConfig& c, float t) {
    auto at = [t](float a, float b, float cc, float d) {
        const float u = 1 - t;
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * cc + t * t * t * d;
    };
    return {at(p0.x, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x),
            at(p0.y, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y)};
}
} // namespace

class XpGameEffectTest : public StageFixture {
protected:
    // Null both when no child of the type exists and when there are several, so a non-null result
    // also proves there is no second one. Classes derived from T count as well.
    template <class T> T* onlyChild() {
        T* found = nullptr;
        int n = 0;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) {
                found = t;
                ++n;
            }
        }
        return n == 1 ? found : nullptr;
    }
    int calls = 0;
    // The callback captures the fixture and adds to one shared counter, so a second call by an
    // effect is noticed.
    XpGameEffect::Callback count() {
        return [this] { ++calls; };
    }
};

TEST_F(XpGameEffectTest, RandomArcDrawsFourFractionsInOrderAroundTheMidpoint) {
    std::srand(11);
    // Initialisers in one declaration run from left to right, so r1 to r4 are the first four draws
    // after the seed.
    const float r1 = randomFraction(), r2 = randomFraction(), r3 = randomFraction(),
                r4 = randomFraction();
    std::srand(11);
    const engine::BezierConfig arc = XpGameEffect::RandomArc({100, 100}, {300, 500});
    // The midpoint is (200, 300). With fractions from 0 to 1 the first control point lies at x 300
    // to 400 and the second at x 0 to 100, so the path swings out to both sides.
    EXPECT_FLOAT_EQ(arc.controlPoint_1.x, 200 + 100 + 100 * r1);
    EXPECT_FLOAT_EQ(arc.controlPoint_1.y, 300 - 200 * (2 * r2 - 1));
    EXPECT_FLOAT_EQ(arc.controlPoint_2.x, 200 - 100 - 100 * r3);
    EXPECT_FLOAT_EQ(arc.controlPoint_2.y, 300 - 300 * (2 * r4 - 1));
    EXPECT_EQ(arc.endPosition.x, 300);
    EXPECT_EQ(arc.endPosition.y, 500);
}

TEST_F(XpGameEffectTest, FlyScoreCallsBackAfterPointEightSecondsAndLeavesPointTwoLater) {
    const Vec2 from(200, 150), to(568, 600);
    // Seeded twice with the same number, so arc is the very curve that FlyScore draws for itself.
    std::srand(3);
    const engine::BezierConfig arc = XpGameEffect::RandomArc(from, to);
    std::srand(3);
    XpGameEffect::FlyScore(scene, count(), from, to, 200);
    XpParticleSmoke* spark = onlyChild<XpParticleSmoke>();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getLocalZOrder(), 200);
    EXPECT_EQ(pictureOf(spark), ""); // a particle system, not a sprite
    ASSERT_NE(spark->getTexture(), nullptr);
    EXPECT_EQ(spark->getTexture()->getKey(), "effect/fire.png");

    startActions();
    seconds(0.4f);
    // 0.4 s is half of the 0.8 s flight, hence t = 0.5.
    const Vec2 half = bezier(from, arc, 0.5f);
    EXPECT_NEAR(spark->getPositionX(), half.x, 0.01);
    EXPECT_NEAR(spark->getPositionY(), half.y, 0.01);
    // 24 frames have passed, so this makes 47, one short of the 48 that fill 0.8 s.
    frames(23);
    EXPECT_EQ(calls, 0);
    frames(1); // 0.8 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(spark->getPosition().x, to.x);
    EXPECT_EQ(spark->getPosition().y, to.y);
    // The spark outlives its callback by 12 frames: it is still there after 11 and gone after the
    // next.
    frames(11);
    EXPECT_EQ(onlyChild<XpParticleSmoke>(), spark);
    frames(1); // 0.2 s after arrival
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(XpGameEffectTest, FlyGoldTrailsTheCoinAlongOneArcAndCreditsOnce) {
    const Vec2 spot(400, 300); // from == to still flies a loop out and back
    XpGameEffect::FlyGold(scene, count(), spot, spot, 200);
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    auto* trail = dynamic_cast<XpParticleGolden*>(scene->getChildren()[0]);
    engine::Node* coin = scene->getChildren()[1]; // drawn above its trail
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getTexture()->getKey(), "effect/2.png");
    EXPECT_EQ(pictureOf(coin), "effect/gold.png");
    // Both share the order 200, so the coin is above the trail only because it was added after it.
    EXPECT_EQ(coin->getLocalZOrder(), 200);
    EXPECT_EQ(trail->getLocalZOrder(), 200);

    startActions();
    float farthest = 0;
    // Coin and trail are compared on each of the 47 frames before arrival, since two different
    // arcs would still meet at the ends.
    for (int i = 0; i < 47; ++i) {
        frames(1);
        EXPECT_EQ(coin->getPositionX(), trail->getPositionX());
        EXPECT_EQ(coin->getPositionY(), trail->getPositionY());
        farthest = std::max(
            farthest, std::hypot(coin->getPositionX() - spot.x, coin->getPositionY() - spot.y));
    }
    // Start and end are the same spot, so a coin that never moved would pass the other checks.
    EXPECT_GT(farthest, 20.f);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(XpGameEffectTest, FlyBatFlapsFromARandomFrameGrowsAndArrivesAfterItsDelay) {
    std::srand(5);
    // The scale is drawn before the picture number. The scale falls between 0.5 and 1; a fraction
    // of 0.6 gives 4.8, cut to 4, so picture 5.
    const float scale = 0.5f + 0.5f * randomFraction();
    const int first = static_cast<int>(8 * randomFraction()) + 1;
    std::srand(5);
    XpGameEffect::FlyBat(scene, {100, 840}, {900, 120}, 0.3f, 2.5f, count(), 300);
    auto* bat = onlyChild<engine::Sprite>();
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->getLocalZOrder(), 300);
    EXPECT_FLOAT_EQ(bat->getScale(), scale);
    EXPECT_GT(bat->getRotation(), 0); // flying right, it banks right

    auto shownFrame = [bat] { return bat->getSpriteFrame()->getTexture()->getKey(); };
    startActions();
    EXPECT_EQ(shownFrame(), "effect/bat/bat" + std::to_string(first) + ".png");
    frames(3);
    // A picture lasts three frames, 0.05 s. The remainder takes picture 8 back to 1, and the
    // flapping already runs during the delay.
    EXPECT_EQ(shownFrame(), "effect/bat/bat" + std::to_string(first % 8 + 1) + ".png");
    EXPECT_EQ(bat->getPositionX(), 100); // still waiting out its delay

    // Delay and flight take 2.8 s, or 168 frames. Three have passed and one is held back, so 164
    // run here and the next must bring the callback.
    seconds(0.3f + 2.5f - 0.05f - 1.f / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(bat->getScale(), scale * 1.8f);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(XpGameEffectTest, ShowComboNumRisesTwoHundredAndGrowsToOneAndAHalfInOneSecond) {
    XpGameEffect::ShowComboNum(scene, {568, 420}, 200, 7);
    auto* caption = onlyChild<XpComboNumber>();
    ASSERT_NE(caption, nullptr);
    // The caption leaves the scene at the end of its rise, which could free it. This reference
    // keeps it readable for the checks below and is given back at the end.
    caption->retain();
    EXPECT_EQ(caption->getLocalZOrder(), 200);
    startActions();
    EXPECT_EQ(caption->getOpacity(), 0);
    seconds(0.5f);
    EXPECT_EQ(caption->getOpacity(), 255);
    seconds(0.5f);
    EXPECT_EQ(caption->getParent(), nullptr);
    EXPECT_FLOAT_EQ(caption->getPositionX(), 568);
    EXPECT_FLOAT_EQ(caption->getPositionY(), 620);
    EXPECT_FLOAT_EQ(caption->getScale(), 1.5f);
    caption->release();
}

// Plays in quick succession show one count at a time: the new one replaces the one still rising.
TEST_F(XpGameEffectTest, ANewComboCountReplacesTheOneStillRising) {
    XpGameEffect::ShowComboNum(scene, {568, 420}, 200, 2);
    startActions();
    seconds(0.3f);
    XpGameEffect::ShowComboNum(scene, {568, 420}, 200, 3);
    XpComboNumber* caption = onlyChild<XpComboNumber>();
    ASSERT_NE(caption, nullptr);
    // 420 is the starting height. The older caption has been rising for 0.3 s, so this one must be
    // the new count.
    EXPECT_FLOAT_EQ(caption->getPositionY(), 420);
}

TEST_F(XpGameEffectTest, GetTextStylesATextWidget) {
    engine::ui::Text* text = XpGameEffect::GetText("Level 3", "fonts/Borghs_Normal.ttf", 30,
                                                   {255, 230, 0, 255}, {99, 36, 41, 255}, 2);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Level 3");
    EXPECT_EQ(text->getFontName(), "fonts/Borghs_Normal.ttf");
    EXPECT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(text->getTextColor(), engine::Color4B(255, 230, 0, 255));
    EXPECT_EQ(text->getVirtualRenderer()->getOutlineSize(), 2);
    EXPECT_GT(text->getContentSize().width, 0);
    // The widget comes back without a parent, so the caller has to add it to a scene.
    EXPECT_EQ(text->getParent(), nullptr);
}
