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
    static constexpr float kDurationInfinity = ParticleSettings::kDurationInfinity;
    static constexpr float kStartSizeEqualToEndSize = ParticleSettings::kStartSizeEqualToEndSize;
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

    void setDuration(float d) { emitter_.settings.duration = d; }
    float getDuration() const { return emitter_.settings.duration; }
    void setGravity(const Vec2& g) { emitter_.settings.gravity = g; }
    const Vec2& getGravity() const { return emitter_.settings.gravity; }
    void setSpeed(float v) { emitter_.settings.speed = v; }
    float getSpeed() const { return emitter_.settings.speed; }
    void setSpeedVar(float v) { emitter_.settings.speedVar = v; }
    void setTangentialAccel(float v) { emitter_.settings.tangentialAccel = v; }
    float getTangentialAccelVar() const { return emitter_.settings.tangentialAccelVar; }
    void setRadialAccel(float v) { emitter_.settings.radialAccel = v; }
    float getRadialAccel() const { return emitter_.settings.radialAccel; }
    void setRadialAccelVar(float v) { emitter_.settings.radialAccelVar = v; }
    void setAngle(float v) { emitter_.settings.angle = v; }
    float getAngle() const { return emitter_.settings.angle; }
    void setAngleVar(float v) { emitter_.settings.angleVar = v; }
    // Spawn centre relative to the system's position, and the spread around it.
    const Vec2& getSourcePosition() const { return emitter_.settings.sourcePosition; }
    void setPosVar(const Vec2& v) { emitter_.settings.posVar = v; }
    const Vec2& getPosVar() const { return emitter_.settings.posVar; }
    void setLife(float v) { emitter_.settings.life = v; }
    void setLifeVar(float v) { emitter_.settings.lifeVar = v; }
    void setStartSize(float v) { emitter_.settings.startSize = v; }
    void setStartSizeVar(float v) { emitter_.settings.startSizeVar = v; }
    void setEndSize(float v) { emitter_.settings.endSize = v; }
    float getEndSize() const { return emitter_.settings.endSize; }
    void setStartSpin(float v) { emitter_.settings.startSpin = v; }
    void setStartSpinVar(float v) { emitter_.settings.startSpinVar = v; }
    void setEndSpin(float v) { emitter_.settings.endSpin = v; }
    void setEndSpinVar(float v) { emitter_.settings.endSpinVar = v; }
    void setStartColor(const Color4F& c) { emitter_.settings.startColor = c; }
    const Color4F& getStartColor() const { return emitter_.settings.startColor; }
    void setStartColorVar(const Color4F& c) { emitter_.settings.startColorVar = c; }
    void setEndColor(const Color4F& c) { emitter_.settings.endColor = c; }
    void setEndColorVar(const Color4F& c) { emitter_.settings.endColorVar = c; }
    const Color4F& getEndColorVar() const { return emitter_.settings.endColorVar; }
    void setEmissionRate(float rate) { emitter_.settings.emissionRate = rate; }
    float getEmissionRate() const { return emitter_.settings.emissionRate; }

    // The most particles alive at once, as initWithTotalParticles set it.
    int getTotalParticles() const { return emitter_.budget(); }

    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return additive_; }
    void setBlendFunc(const BlendFunc& blend) { additive_ = blend.isAdditive(); }
    BlendFunc getBlendFunc() const { return additive_ ? BlendFunc::kAdditive : BlendFunc::kNormal; }

    // Retained; null draws plain squares of the particles' colours.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }

    // Leave the parent once the emitter has stopped and the last particle has died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }

    int getParticleCount() const { return emitter_.count(); }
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
