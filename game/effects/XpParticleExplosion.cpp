/*
 * Sets up a single burst that throws out its whole particle budget in a tenth of a second. The
 * base class is initialised first with that budget, and the settings here then replace its
 * defaults.
 */
#include "effects/XpParticleExplosion.h"

#include "engine/core/Director.h"

#include <new>

using namespace engine;

XpParticleExplosion* XpParticleExplosion::create() {
    return finishCreate(new (std::nothrow) XpParticleExplosion(), [](XpParticleExplosion* system) {
        return system->initWithTotalParticles(kParticles);
    });
}

bool XpParticleExplosion::initWithTotalParticles(int budget) {
    if (!ParticleSystemQuad::initWithTotalParticles(budget)) {
        return false;
    }
    const Size win = Director::getInstance()->getWinSize();
    setEmitterMode(Mode::GRAVITY);
    setDuration(0.1f);
    setGravity(Vec2(0, -120));
    setSpeed(60);
    setSpeedVar(30);
    setTangentialAccel(0);
    setRadialAccel(30);
    setRadialAccelVar(0);
    setAngle(90);
    // 90 plus or minus 180 degrees covers the full circle.
    setAngleVar(180);
    setPosition(Vec2(win.width / 4, win.height / 4));
    setPosVar(Vec2(0, 65));
    // With no variation in life, the last particles die about 1.6 seconds after the start.
    setLife(1.5f);
    setLifeVar(0);
    setStartSize(20);
    setStartSizeVar(5);
    setEndSize(kStartSizeEqualToEndSize);
    setStartSpin(0);
    setStartSpinVar(360);
    setEndSpin(0);
    setEndSpinVar(360);
    setStartColor(Color4F(1, 1, 1, 1));
    setStartColorVar(Color4F(0, 0, 0, 0));
    setEndColor(Color4F(1, 1, 1, 0));
    setEndColorVar(Color4F(0, 0, 0, 0));
    // 20 particles over 0.1 seconds make 200 a second. The duration has to be set before this line
    // reads it.
    setEmissionRate(static_cast<float>(budget) / getDuration());
    setBlendAdditive(false);
    return true;
}
