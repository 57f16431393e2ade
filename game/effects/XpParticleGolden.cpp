/*
 * Sets up an endless emitter whose particles are born at one point, curl round it and fade. The
 * base class is initialised with the budget first, and the settings here then replace its
 * defaults.
 */
#include "effects/XpParticleGolden.h"

#include "engine/core/Director.h"

#include <new>

using namespace engine;

XpParticleGolden* XpParticleGolden::create() {
    return finishCreate(new (std::nothrow) XpParticleGolden(), [](XpParticleGolden* system) {
        return system->initWithTotalParticles(kParticles);
    });
}

bool XpParticleGolden::initWithTotalParticles(int budget) {
    if (!ParticleSystemQuad::initWithTotalParticles(budget)) {
        return false;
    }
    const Size win = Director::getInstance()->getWinSize();
    setEmitterMode(Mode::GRAVITY);
    setDuration(kDurationInfinity);
    setGravity(Vec2(0, 0));
    setSpeed(80);
    setSpeedVar(10);
    setTangentialAccel(15);
    // The negative value pulls particles back towards the emitter while the tangential part pushes
    // them sideways, which bends their paths.
    setRadialAccel(-60);
    setRadialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    setPosition(Vec2(win.width / 2, win.height / 2));
    setPosVar(Vec2(0, 0));
    setLife(1);
    setLifeVar(0);
    setStartSize(20);
    setStartSizeVar(20);
    setEndSize(kStartSizeEqualToEndSize);
    setStartSpin(0);
    setStartSpinVar(0);
    setEndSpin(0);
    setEndSpinVar(0);
    setStartColor(Color4F(1, 1, 0, 1));
    setStartColorVar(Color4F(0, 0, 0, 0.5f));
    // Under additive blending black adds nothing, so particles fade out although their alpha ends
    // at 1.
    setEndColor(Color4F(0, 0, 0, 1));
    setEndColorVar(Color4F(0, 0, 0, 0));
    // Each particle lives one second, so a budget's worth per second keeps the count full; a
    // different life needs a different rate.
    setEmissionRate(static_cast<float>(budget));
    setBlendAdditive(true);
    return true;
}
