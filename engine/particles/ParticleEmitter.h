#pragma once

#include "engine/base/Types.h"
#include "engine/particles/ParticleRandom.h"

#include <vector>

namespace engine {

// The emitter's settings in gravity mode. Each "Var" is a symmetric variance: a particle draws
// base + var × (a number in [-1, 1)).
struct ParticleSettings {
    static constexpr float kDurationInfinity = -1.f;
    static constexpr float kStartSizeEqualToEndSize = -1.f;

    float duration = kDurationInfinity;
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float angle = 90.f, angleVar = 0.f; // degrees, 90 = up
    Vec2 sourcePosition;                // spawn centre relative to the system's origin
    Vec2 posVar;
    float life = 1.f, lifeVar = 0.f;
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = kStartSizeEqualToEndSize, endSizeVar = 0.f;
    float startSpin = 0.f, startSpinVar = 0.f; // degrees, clockwise
    float endSpin = 0.f, endSpinVar = 0.f;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
    float emissionRate = 0.f; // particles per second
};

struct Particle {
    Vec2 startPos; // the system's world origin when the particle was born
    Vec2 pos;      // offset from startPos, points
    Vec2 dir;      // velocity, points per second
    float radialAccel, tangentialAccel;
    Color4F color, deltaColor;
    float size, deltaSize;
    float rotation, deltaRotation;
    float timeToLive;

    Vec2 worldPosition() const { return startPos + pos; }
};

// Emission and motion of a quad particle system, apart from the scene graph: the system node
// feeds it time and its world origin. Particles live in world space, so an emitter that moves
// leaves a trail behind.
class ParticleEmitter {
public:
    ParticleSettings settings;

    void setBudget(int totalParticles);
    int budget() const { return budget_; }

    // Emits for its share of `dt`, then moves and ages every particle by `dt`.
    void update(float dt, const Vec2& worldOrigin);

    void stop();  // no more emission; living particles run their course
    void reset(); // emission starts over; living particles are dropped
    bool isActive() const { return active_; }
    float elapsed() const { return float(elapsed_); }

    const std::vector<Particle>& particles() const { return particles_; }
    int count() const { return int(particles_.size()); }
    ParticleRandom& random() { return random_; }

private:
    void emitOne(const Vec2& worldOrigin);

    int budget_ = 0;
    bool active_ = true;
    double elapsed_ = 0.0;
    double emitCounter_ = 0.0;
    std::vector<Particle> particles_;
    ParticleRandom random_;
};

} // namespace engine
