#include "engine/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::ParticleEmitter;
using engine::ParticleSettings;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void run(ParticleEmitter& e, float seconds, Vec2 origin = {}) {
    for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) {
        e.update(kFrame, origin);
    }
}

} // namespace

// A 0.1 s burst at 200 per second is 20 particles however the time is cut, and then the
// emitter falls silent while they live out their life.
TEST(ParticleEmitter, ShortBurstEmitsRateTimesDurationThenStops) {
    for (float step : {kFrame, 1.0f / 30.0f, 0.07f, 0.25f}) {
        ParticleEmitter e;
        e.setBudget(20);
        e.settings.duration = 0.1f;
        e.settings.emissionRate = 200.f;
        e.settings.life = 1.5f;
        int most = 0;
        for (float t = 0; t < 1.0f; t += step) {
            e.update(step, {});
            most = std::max(most, e.count());
        }
        EXPECT_EQ(most, 20) << "step " << step;
        EXPECT_FALSE(e.isActive());
        EXPECT_GT(e.count(), 0) << "particles still living at 1 s";
        run(e, 1.0f);
        EXPECT_EQ(e.count(), 0);
    }
}

TEST(ParticleEmitter, ForeverEmitterKeepsItsBudgetFullUntilStopped) {
    ParticleEmitter e;
    e.setBudget(50);
    e.settings.emissionRate = 100.f;
    e.settings.life = 2.f;
    run(e, 5.f);
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.count(), 50);
    e.stop();
    run(e, 2.1f);
    EXPECT_EQ(e.count(), 0);
    e.reset();
    EXPECT_TRUE(e.isActive());
    run(e, 0.1f);
    EXPECT_NEAR(e.count(), 10, 1);
}

// Motion: gravity bends the path, the angle sets the start direction (90 = up), and particles
// stay where they were born when the emitter moves on.
TEST(ParticleEmitter, ParticlesMoveInWorldSpaceUnderGravity) {
    ParticleEmitter e;
    e.setBudget(1);
    e.settings.emissionRate = 1000.f;
    e.settings.life = 10.f;
    e.settings.speed = 100.f;
    e.settings.angle = 90.f;
    e.settings.gravity = Vec2(0, -100.f);
    e.update(0.001f, Vec2(50, 50));
    ASSERT_EQ(e.count(), 1);
    // The emitter moves away; the particle does not follow it.
    for (int i = 0; i < 60; ++i) {
        e.update(kFrame, Vec2(500, 500));
    }
    const auto& p = e.particles()[0];
    EXPECT_NEAR(p.worldPosition().x, 50.f, 1e-3);
    // Up at 100 pt/s against 100 pt/s² for one second: about 50 points up.
    EXPECT_NEAR(p.worldPosition().y, 100.f, 2.f);
    EXPECT_NEAR(p.dir.y, 0.f, 0.2f);
}

// Sizes, spins and colours move from start to end over each particle's own life; an end size
// of -1 keeps the start size; colours stay within 0..1 whatever the variance.
TEST(ParticleEmitter, PropertiesReachTheirEndValuesOverTheLife) {
    struct Case {
        float endSize;
        float expectedSize;
    } cases[] = {{60.f, 60.f}, {ParticleSettings::kStartSizeEqualToEndSize, 20.f}};
    for (const auto& c : cases) {
        ParticleEmitter e;
        e.setBudget(1);
        e.settings.emissionRate = 1000.f;
        e.settings.life = 1.f;
        e.settings.startSize = 20.f;
        e.settings.endSize = c.endSize;
        e.settings.startSpin = 0.f;
        e.settings.endSpin = 90.f;
        e.settings.startColor = {0.2f, 0.2f, 0.2f, 1.f};
        e.settings.startColorVar = {0, 0, 0, 5.f};
        e.settings.endColor = {0.3f, 0.3f, 0.3f, 0.f};
        e.update(0.001f, {});
        ASSERT_EQ(e.count(), 1);
        EXPECT_LE(e.particles()[0].color.a, 1.f);
        EXPECT_GE(e.particles()[0].color.a, 0.f);
        e.stop();
        for (int i = 0; i < 99; ++i) {
            e.update(0.00999f, {});
        }
        ASSERT_EQ(e.count(), 1);
        const auto& p = e.particles()[0];
        EXPECT_NEAR(p.size, c.expectedSize, 0.5f);
        EXPECT_NEAR(p.rotation, 90.f, 1.f);
        EXPECT_NEAR(p.color.r, 0.3f, 0.01f);
        EXPECT_NEAR(p.color.a, 0.f, 0.02f);
    }
}

// Variance spreads values symmetrically inside base ± var.
TEST(ParticleEmitter, VariancesStayInsideTheirRange) {
    ParticleEmitter e;
    e.setBudget(400);
    e.settings.emissionRate = 400000.f;
    e.settings.life = 2.f;
    e.settings.lifeVar = 0.5f;
    e.settings.posVar = Vec2(40, 20);
    e.settings.speed = 30.f;
    e.settings.speedVar = 30.f;
    e.update(0.001f, {});
    ASSERT_EQ(e.count(), 400);
    float minLife = 9, maxLife = 0, maxX = 0, minX = 0;
    for (const auto& p : e.particles()) {
        minLife = std::min(minLife, p.timeToLive);
        maxLife = std::max(maxLife, p.timeToLive);
        minX = std::min(minX, p.pos.x);
        maxX = std::max(maxX, p.pos.x);
        EXPECT_LE(std::abs(p.pos.y), 20.1f);
        EXPECT_LE(p.dir.length(), 60.1f);
    }
    EXPECT_GE(minLife, 1.49f);
    EXPECT_LE(maxLife, 2.5f);
    EXPECT_LT(minLife, 1.6f);
    EXPECT_GT(maxLife, 2.4f);
    EXPECT_LT(minX, -35.f);
    EXPECT_GT(maxX, 35.f);
}
