#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneChanges.h"

#include <string>

namespace engine {

class Texture;

// A particle system in gravity mode. Particles live in world space: they are born at the
// system's position of the moment and then move on their own, so a moving system leaves a
// trail. The system updates itself while it is on stage.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = ParticleSettings::DURATION_INFINITY;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE =
        ParticleSettings::START_SIZE_EQUAL_TO_END_SIZE;
    enum class Mode { GRAVITY };

    ~ParticleSystem() override;

    // The budget is the most particles alive at once. Presets override this to set their
    // parameters after calling the base.
    virtual bool initWithTotalParticles(int numberOfParticles);
    // The most particles a particle file may ask for.
    static constexpr int kMaxParticlesInFile = 10000;
    // Reads the settings of a particle file; false, with a log line, when it is missing or
    // broken. The texture is looked up by its file name in the texture cache.
    bool initWithFile(const std::string& plistFile);

    void setEmitterMode(Mode) {}
    Mode getEmitterMode() const { return Mode::GRAVITY; }

    void setDuration(float d) { emitter_.settings.duration = d; }
    float getDuration() const { return emitter_.settings.duration; }
    void setGravity(const Vec2& g) { emitter_.settings.gravity = g; }
    const Vec2& getGravity() const { return emitter_.settings.gravity; }
    void setSpeed(float v) { emitter_.settings.speed = v; }
    float getSpeed() const { return emitter_.settings.speed; }
    void setSpeedVar(float v) { emitter_.settings.speedVar = v; }
    float getSpeedVar() const { return emitter_.settings.speedVar; }
    void setTangentialAccel(float v) { emitter_.settings.tangentialAccel = v; }
    float getTangentialAccel() const { return emitter_.settings.tangentialAccel; }
    void setTangentialAccelVar(float v) { emitter_.settings.tangentialAccelVar = v; }
    float getTangentialAccelVar() const { return emitter_.settings.tangentialAccelVar; }
    void setRadialAccel(float v) { emitter_.settings.radialAccel = v; }
    float getRadialAccel() const { return emitter_.settings.radialAccel; }
    void setRadialAccelVar(float v) { emitter_.settings.radialAccelVar = v; }
    float getRadialAccelVar() const { return emitter_.settings.radialAccelVar; }
    void setAngle(float v) { emitter_.settings.angle = v; }
    float getAngle() const { return emitter_.settings.angle; }
    void setAngleVar(float v) { emitter_.settings.angleVar = v; }
    float getAngleVar() const { return emitter_.settings.angleVar; }
    // Spawn centre relative to the system's position, and the spread around it.
    void setSourcePosition(const Vec2& p) { emitter_.settings.sourcePosition = p; }
    const Vec2& getSourcePosition() const { return emitter_.settings.sourcePosition; }
    void setPosVar(const Vec2& v) { emitter_.settings.posVar = v; }
    const Vec2& getPosVar() const { return emitter_.settings.posVar; }
    void setLife(float v) { emitter_.settings.life = v; }
    float getLife() const { return emitter_.settings.life; }
    void setLifeVar(float v) { emitter_.settings.lifeVar = v; }
    float getLifeVar() const { return emitter_.settings.lifeVar; }
    void setStartSize(float v) { emitter_.settings.startSize = v; }
    float getStartSize() const { return emitter_.settings.startSize; }
    void setStartSizeVar(float v) { emitter_.settings.startSizeVar = v; }
    float getStartSizeVar() const { return emitter_.settings.startSizeVar; }
    void setEndSize(float v) { emitter_.settings.endSize = v; }
    float getEndSize() const { return emitter_.settings.endSize; }
    void setEndSizeVar(float v) { emitter_.settings.endSizeVar = v; }
    float getEndSizeVar() const { return emitter_.settings.endSizeVar; }
    void setStartSpin(float v) { emitter_.settings.startSpin = v; }
    float getStartSpin() const { return emitter_.settings.startSpin; }
    void setStartSpinVar(float v) { emitter_.settings.startSpinVar = v; }
    float getStartSpinVar() const { return emitter_.settings.startSpinVar; }
    void setEndSpin(float v) { emitter_.settings.endSpin = v; }
    float getEndSpin() const { return emitter_.settings.endSpin; }
    void setEndSpinVar(float v) { emitter_.settings.endSpinVar = v; }
    float getEndSpinVar() const { return emitter_.settings.endSpinVar; }
    void setStartColor(const Color4F& c) { emitter_.settings.startColor = c; }
    const Color4F& getStartColor() const { return emitter_.settings.startColor; }
    void setStartColorVar(const Color4F& c) { emitter_.settings.startColorVar = c; }
    const Color4F& getStartColorVar() const { return emitter_.settings.startColorVar; }
    void setEndColor(const Color4F& c) { emitter_.settings.endColor = c; }
    const Color4F& getEndColor() const { return emitter_.settings.endColor; }
    void setEndColorVar(const Color4F& c) { emitter_.settings.endColorVar = c; }
    const Color4F& getEndColorVar() const { return emitter_.settings.endColorVar; }
    void setEmissionRate(float rate) { emitter_.settings.emissionRate = rate; }
    float getEmissionRate() const { return emitter_.settings.emissionRate; }

    // Changing the budget drops the living particles.
    void setTotalParticles(int total) { emitter_.setBudget(total); }
    int getTotalParticles() const { return emitter_.budget(); }

    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return additive_; }
    void setBlendFunc(const BlendFunc& blend) { additive_ = blend.isAdditive(); }
    BlendFunc getBlendFunc() const { return additive_ ? BlendFunc::ADDITIVE : BlendFunc::NORMAL; }

    // Retained; null draws plain squares of the particles' colours.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }

    // Leave the parent once the emitter has stopped and the last particle has died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    int getParticleCount() const { return emitter_.count(); }
    bool isFull() const { return emitter_.count() >= emitter_.budget(); }
    bool isActive() const { return emitter_.isActive(); }
    void stopSystem() { emitter_.stop(); }
    void resetSystem() {
        emitter_.reset();
        SceneChanges::note();
    }
    // For tests that want a repeatable spread.
    void setRandomSeed(uint64_t seed) { emitter_.random().setSeed(seed); }

    const ParticleEmitter& getEmitter() const { return emitter_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // While it emits or has particles alive.
    bool wantsFrames() const override;

protected:
    ParticleSystem(); // out of line: the texture type is only declared here

    ParticleEmitter emitter_;
    RefPtr<Texture> texture_;
    bool additive_ = false;
    bool autoRemoveOnFinish_ = false;
};

} // namespace engine
