/*
 * Sets up a short yellow burst of particles that fly out in all directions.
 */
#include "effects/LwBombExplosion.h"

#include "engine/core/Director.h"

#include <new>

using namespace engine;

LwBombExplosion* LwBombExplosion::create() {
    return finishCreate(new (std::nothrow) LwBombExplosion(), [](LwBombExplosion* system) {
        return system->initWithTotalParticles(kParticles);
    });
}

bool LwBombExplosion::initWithTotalParticles(int budget) {
    // The base set-up comes first because the setters below overwrite the defaults it puts in.
    if (!ParticleSystemQuad::initWithTotalParticles(budget)) {
        return false;
    }
    const Size win = Director::getInstance()->getWinSize();
    setEmitterMode(Mode::GRAVITY);
    setDuration(1.0f);
    setGravity(Vec2(0, 0));
    setSpeed(30);
    setSpeedVar(30);
    setTangentialAccel(0);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    // Only a starting place, a quarter of the way into the window; a caller that wants the burst
    // elsewhere sets the position after create().
    setPosition(Vec2(win.width / 4, win.height / 4));
    setPosVar(Vec2(0, 0));
    setLife(2);
    setLifeVar(0.5f);
    setStartSize(10);
    setStartSizeVar(20);
    setEndSize(kStartSizeEqualToEndSize);
    setStartSpin(0);
    setStartSpinVar(360);
    setEndSpin(0);
    setEndSpinVar(360);
    setStartColor(Color4F(1, 1, 0, 1));
    setStartColorVar(Color4F(0, 0, 0, 1));
    setEndColor(Color4F(1, 1, 0, 0.5f));
    setEndColorVar(Color4F(0, 0, 0, 0));
    // Half the budget per second: 120 gives 60 a second, so the one-second burst emits about 60
    // sparks. Living 1.5 to 2.5 seconds each, the last are gone about 3.5 seconds after the start.
    setEmissionRate(static_cast<float>(budget) * 0.5f);
    setBlendAdditive(false);
    return true;
}
