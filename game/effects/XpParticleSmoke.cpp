/*
 * Sets up an endless emitter of grey puffs that rise, drift left, swell and fade. The base class
 * is initialised with the budget first, and the settings here then replace its defaults.
 */
#include "effects/XpParticleSmoke.h"

#include "engine/core/Director.h"

#include <new>

using namespace engine;

XpParticleSmoke* XpParticleSmoke::create() {
    return finishCreate(new (std::nothrow) XpParticleSmoke(), [](XpParticleSmoke* system) {
        return system->initWithTotalParticles(kParticles);
    });
}

bool XpParticleSmoke::initWithTotalParticles(int budget) {
    if (!ParticleSystemQuad::initWithTotalParticles(budget)) {
        return false;
    }
    const Size win = Director::getInstance()->getWinSize();
    setEmitterMode(Mode::GRAVITY);
    setDuration(kDurationInfinity);
    setGravity(Vec2(-10, 0));
    setSpeed(25);
    setSpeedVar(2);
    setTangentialAccel(0);
    setRadialAccel(0);
    setRadialAccelVar(20);
    setAngle(90);
    // No spread in direction: every puff starts straight up, and gravity bends it left.
    setAngleVar(0);
    setPosition(Vec2(win.width / 2, 60));
    setPosVar(Vec2(40, 20));
    setLife(1);
    setLifeVar(0.25f);
    setStartSize(20);
    setStartSizeVar(0);
    // Puffs grow from 20 to 60, three times their size, as they thin out.
    setEndSize(60);
    setStartSpin(0);
    setStartSpinVar(0);
    setEndSpin(0);
    setEndSpinVar(0);
    setStartColor(Color4F(0.2f, 0.2f, 0.2f, 1));
    setStartColorVar(Color4F(0, 0, 0, 0.5f));
    setEndColor(Color4F(0.3f, 0.3f, 0.3f, 0));
    setEndColorVar(Color4F(0, 0, 0, 0.1f));
    // Lives run from 0.75 to 1.25 seconds and average one, so 150 a second keeps about 150 alive.
    setEmissionRate(static_cast<float>(budget));
    setBlendAdditive(true);
    return true;
}
