/*
 * These tests pin down four particle presets, first as freshly created objects and then running on
 * the fixture's stage. The running tests put a preset in the scene through one helper and step
 * time forward. Each step adds to the ones before it, so every check depends on the total time
 * elapsed since the start.
 */
#include "StageFixture.h"

#include "effects/LwBombExplosion.h"
#include "effects/XpParticleExplosion.h"
#include "effects/XpParticleGolden.h"
#include "effects/XpParticleSmoke.h"

#include <gtest/gtest.h>

using engine::ParticleSystem;

class ParticlePresetsTest : public StageFixture {
protected:
    template <class Preset> Preset* started() {
        Preset* system = Preset::create();
        scene->addChild(system);
        startActions();
        return system;
    }
};

TEST_F(ParticlePresetsTest, StartWhereTheWindowSaysWithTheirBudgetAndBlending) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    struct Case {
        ParticleSystem* system;
        int budget;
        engine::Vec2 position;
        bool additive;
    };
    // None of these is added to the scene, so the table checks what create() alone sets up.
    const Case cases[] = {
        {XpParticleSmoke::create(), 150, {win.width / 2, 60}, true},
        {XpParticleExplosion::create(), 20, {win.width / 4, win.height / 4}, false},
        {LwBombExplosion::create(), 120, {win.width / 4, win.height / 4}, false},
        {XpParticleGolden::create(), 120, {win.width / 2, win.height / 2}, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.system, nullptr);
        EXPECT_EQ(c.system->getTotalParticles(), c.budget);
        EXPECT_EQ(c.system->getPosition().x, c.position.x);
        EXPECT_EQ(c.system->getPosition().y, c.position.y);
        EXPECT_EQ(c.system->isBlendAdditive(), c.additive);
        EXPECT_EQ(c.system->getTexture(), nullptr);
    }
}

TEST_F(ParticlePresetsTest, ExplosionEmitsAboutTwentyThenFallsSilentWhileTheyLive) {
    XpParticleExplosion* burst = started<XpParticleExplosion>();
    // 0.2 s is past the 0.1 s of emission and far short of the 1.5 s lifetime, so the live count
    // equals the number emitted.
    seconds(0.2f);
    EXPECT_FALSE(burst->isActive());
    const int emitted = burst->getParticleCount();
    EXPECT_GE(emitted, 18);
    EXPECT_LE(emitted, 20);
    seconds(1.2f); // 1.4 s in: the first particles are still alive, no new ones came
    EXPECT_EQ(burst->getParticleCount(), emitted);
    // The total is now 1.7 s, past the last possible death at 0.1 + 1.5 = 1.6 s.
    seconds(0.3f); // all born in the first 0.1 s, each lives 1.5 s
    EXPECT_EQ(burst->getParticleCount(), 0);
}

TEST_F(ParticlePresetsTest, BombEmitsSixtyForOneSecondAndTheyLiveOneAndAHalfToTwoAndAHalf) {
    LwBombExplosion* bomb = started<LwBombExplosion>();
    seconds(1.05f);
    EXPECT_FALSE(bomb->isActive());
    // 60 is half the budget of 120, so the cap is not what limits this count.
    EXPECT_NEAR(bomb->getParticleCount(), 60, 2);
    seconds(0.4f); // 1.45 s: none has lived 1.5 s yet
    EXPECT_NEAR(bomb->getParticleCount(), 60, 2);
    seconds(2.1f); // 3.55 s: the last born at 1 s lives at most until 3.5 s
    EXPECT_EQ(bomb->getParticleCount(), 0);
}

TEST_F(ParticlePresetsTest, TrailsNeverStopOnTheirOwn) {
    XpParticleSmoke* smoke = started<XpParticleSmoke>();
    XpParticleGolden* golden = started<XpParticleGolden>();
    seconds(10.f);
    EXPECT_TRUE(smoke->isActive());
    EXPECT_TRUE(golden->isActive());
    // The budgets are 150 and 120, so over 100 alive means both are still well filled.
    EXPECT_GT(smoke->getParticleCount(), 100);
    EXPECT_GT(golden->getParticleCount(), 100);
}
