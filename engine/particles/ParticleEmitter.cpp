/*
 * Emits, ages and moves the particles of one system. An update first turns the time step into
 * births, through a counter of unspent seconds, then ages and moves the whole list by the full
 * step, newborn particles included. Births pause while the budget is full and end when the
 * duration runs out or the emitter is stopped; living particles go on until their own time is up.
 * The budget starts at zero, which emits nothing, so it has to be set first.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

} // namespace

void ParticleEmitter::setBudget(int totalParticles) {
    budget_ = std::max(0, totalParticles);
    // Changing the budget drops the living particles. With the room reserved here, births within
    // the budget don't reallocate the list.
    particles_.clear();
    particles_.reserve(size_t(budget_));
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0.0;
}

void ParticleEmitter::reset() {
    active_ = true;
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
    particles_.clear();
}

void ParticleEmitter::update(float dt, const Vec2& worldOrigin) {
    if (dt < 0.f) {
        dt = 0.f;
    }
    if (active_ && settings.emissionRate > 0.f) {
        // Only the part of this step that lies inside the emitter's duration emits, so the
        // count does not depend on how the time was cut into frames.
        double share = dt;
        if (settings.duration >= 0.f) {
            share = std::clamp(double(settings.duration) - elapsed_, 0.0, double(dt));
        }
        double interval = 1.0 / settings.emissionRate;
        if (count() < budget_) {
            emitCounter_ += share;
        }
        // At 10 particles per second the interval is 0.1 s, so a step of 0.25 s emits two and
        // carries 0.05 s over. The tiny tolerance keeps rounding from delaying a birth that is
        // due.
        while (count() < budget_ && emitCounter_ + 1e-9 >= interval) {
            emitOne(worldOrigin);
            emitCounter_ -= interval;
        }
        if (count() >= budget_) {
            emitCounter_ = 0.0; // a full budget does not save up a burst for later
        }
    }
    elapsed_ += dt;
    if (active_ && settings.duration >= 0.f && elapsed_ + 1e-9 >= settings.duration) {
        stop();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle takes the dead one's place, so the order isn't kept. The index
            // stays put because the particle moved in hasn't been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // A particle exactly at its start has no outward direction, so only gravity accelerates
        // it.
        Vec2 radial = p.pos.isZero() ? Vec2() : p.pos.getNormalized();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + settings.gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleEmitter::emitOne(const Vec2& worldOrigin) {
    const ParticleSettings& s = settings;
    // Each call takes the next number of the sequence, so adding, dropping or reordering draws
    // changes the spread that a given seed produces.
    auto r = [this] { return random_.minusOneToOne(); };
    Particle p{};
    p.timeToLive = std::max(0.f, s.life + s.lifeVar * r());
    // A particle must outlive the step it is born in by a hair, or its deltas divide by zero.
    float life = std::max(p.timeToLive, 1e-4f);
    p.timeToLive = life;
    p.startPos = worldOrigin;
    p.pos = Vec2(s.sourcePosition.x + s.posVar.x * r(), s.sourcePosition.y + s.posVar.y * r());

    Color4F start(clamp01(s.startColor.r + s.startColorVar.r * r()),
                  clamp01(s.startColor.g + s.startColorVar.g * r()),
                  clamp01(s.startColor.b + s.startColorVar.b * r()),
                  clamp01(s.startColor.a + s.startColorVar.a * r()));
    Color4F end(clamp01(s.endColor.r + s.endColorVar.r * r()),
                clamp01(s.endColor.g + s.endColorVar.g * r()),
                clamp01(s.endColor.b + s.endColorVar.b * r()),
                clamp01(s.endColor.a + s.endColorVar.a * r()));
    p.color = start;
    // Change per second: red going from 1 to 0 over a life of 2 s gets -0.5.
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life,
                           (end.b - start.b) / life, (end.a - start.a) / life);

    float startSize = std::max(0.f, s.startSize + s.startSizeVar * r());
    p.size = startSize;
    if (s.endSize == ParticleSettings::kStartSizeEqualToEndSize) {
        p.deltaSize = 0.f;
    } else {
        float endSize = std::max(0.f, s.endSize + s.endSizeVar * r());
        p.deltaSize = (endSize - startSize) / life;
    }

    float startSpin = s.startSpin + s.startSpinVar * r();
    float endSpin = s.endSpin + s.endSpinVar * r();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    float angle = degreesToRadians(s.angle + s.angleVar * r());
    float speed = s.speed + s.speedVar * r();
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = s.radialAccel + s.radialAccelVar * r();
    p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * r();
    particles_.push_back(p);
}

} // namespace engine
