/*
 * Ties an emitter to a scene node. Setup comes from a bare particle count or from a property list
 * file, and the file route goes through the count route before it writes its own settings. On
 * stage, the scheduled update hands the emitter the time step and the node's world position, and
 * notes a scene change when there are particles to redraw. A system set to remove itself leaves
 * its parent once emission has stopped and no particle is left.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/particles/PlistReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <cmath>

namespace engine {

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    setTexture(nullptr);
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    if (numberOfParticles <= 0 || !Node::init()) {
        return false;
    }
    emitter_.setBudget(numberOfParticles);
    emitter_.reset();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    // The checks down to the emitter type come before anything is changed, so a file refused there
    // leaves the emitter as it was. A missing texture is only logged and doesn't make the load
    // fail.
    if (!files->isFileExist(plistFile)) {
        log("ParticleSystem::initWithFile missing particle file \"%s\"", plistFile.c_str());
        return false;
    }
    std::string error;
    auto dict = PlistDict::parse(files->getStringFromFile(plistFile), &error);
    if (!dict) {
        log("ParticleSystem::initWithFile broken particle file \"%s\": %s", plistFile.c_str(),
            error.c_str());
        return false;
    }
    auto num = [&](const char* key) { return float(dict->number(key, 0.0)); };
    // Two spellings of the key are accepted, the first one winning; with neither present the
    // result is 0.
    auto numOr = [&](const char* key, const char* fallbackKey) {
        return float(dict->has(key) ? dict->number(key) : dict->number(fallbackKey));
    };
    // Whole numbers from the file are checked as read: a huge or non-finite value must neither
    // overflow the conversion nor reserve gigabytes of particles.
    double maxParticles = dict->number("maxParticles", 0.0);
    // The test is written as a negated range so that NaN, which fails both comparisons, is refused
    // too. A fraction inside the range is cut off by the conversion below: 12.9 gives 12.
    if (!(maxParticles >= 1.0 && maxParticles <= double(kMaxParticlesInFile))) {
        log("ParticleSystem::initWithFile \"%s\": maxParticles is %g, not 1-%d", plistFile.c_str(),
            maxParticles, kMaxParticlesInFile);
        return false;
    }
    int total = int(maxParticles);
    if (double type = dict->number("emitterType", 0.0); type != 0.0) {
        log("ParticleSystem::initWithFile \"%s\": emitter type %g is not supported",
            plistFile.c_str(), type);
        return false;
    }
    // This call is virtual, so a preset's override runs first and the file's values then replace
    // the settings assigned below.
    if (!initWithTotalParticles(total)) {
        return false;
    }

    ParticleSettings& s = emitter_.settings;
    // A missing key reads as 0, not as the default in ParticleSettings. A file without a duration
    // therefore gets 0 rather than endless emission, and one without a finish size shrinks its
    // particles to nothing.
    s.duration = num("duration");
    s.gravity = Vec2(num("gravityx"), num("gravityy"));
    s.speed = num("speed");
    s.speedVar = num("speedVariance");
    s.tangentialAccel = num("tangentialAcceleration");
    s.tangentialAccelVar = numOr("tangentialAccelVariance", "tangentialAccelerationVariance");
    s.radialAccel = num("radialAcceleration");
    s.radialAccelVar = numOr("radialAccelVariance", "radialAccelerationVariance");
    s.angle = num("angle");
    s.angleVar = num("angleVariance");
    // sourcePositionx/y are the designer's preview position; the caller places the system.
    s.posVar = Vec2(num("sourcePositionVariancex"), num("sourcePositionVariancey"));
    s.life = num("particleLifespan");
    s.lifeVar = num("particleLifespanVariance");
    s.startSize = num("startParticleSize");
    s.startSizeVar = num("startParticleSizeVariance");
    s.endSize = num("finishParticleSize");
    s.endSizeVar = num("finishParticleSizeVariance");
    s.startSpin = num("rotationStart");
    s.startSpinVar = num("rotationStartVariance");
    s.endSpin = num("rotationEnd");
    s.endSpinVar = num("rotationEndVariance");
    s.startColor = Color4F(num("startColorRed"), num("startColorGreen"), num("startColorBlue"),
                           num("startColorAlpha"));
    s.startColorVar = Color4F(num("startColorVarianceRed"), num("startColorVarianceGreen"),
                              num("startColorVarianceBlue"), num("startColorVarianceAlpha"));
    s.endColor = Color4F(num("finishColorRed"), num("finishColorGreen"), num("finishColorBlue"),
                         num("finishColorAlpha"));
    s.endColorVar = Color4F(num("finishColorVarianceRed"), num("finishColorVarianceGreen"),
                            num("finishColorVarianceBlue"), num("finishColorVarianceAlpha"));
    if (dict->has("emissionRate")) {
        s.emissionRate = num("emissionRate");
    } else {
        // Without a rate of its own, the file gets one that just about keeps the budget full: 100
        // particles living 2 s each give 50 per second. A life of 0 would divide by zero, so the
        // total itself serves as the rate.
        s.emissionRate = s.life > 0.f ? float(total) / s.life : float(total);
    }
    // Only the destination factor decides between additive and normal blending.
    additive_ = dict->number("blendFuncDestination") == double(BlendFunc::kOne);

    std::string textureFile = dict->string("textureFileName");
    if (!textureFile.empty()) {
        Texture* texture = nullptr;
        // As an asset path first, then beside the particle file.
        if (files->isFileExist(textureFile)) {
            texture = TextureCache::getInstance()->addImage(textureFile);
        } else {
            // For "fx/fire.plist" naming "spark.png" this tries "fx/spark.png".
            size_t slash = plistFile.rfind('/');
            std::string beside = slash == std::string::npos
                                     ? textureFile
                                     : plistFile.substr(0, slash + 1) + textureFile;
            if (files->isFileExist(beside)) {
                texture = TextureCache::getInstance()->addImage(beside);
            }
        }
        if (!texture) {
            log("ParticleSystem::initWithFile \"%s\": missing texture \"%s\"", plistFile.c_str(),
                textureFile.c_str());
        }
        // A named texture that wasn't found clears any earlier one, while a file that names none
        // leaves the current texture in place.
        setTexture(texture);
    }
    return true;
}

void ParticleSystem::setBlendAdditive(bool additive) {
    if (additive != additive_) {
        additive_ = additive;
        SceneChanges::note();
    }
}

void ParticleSystem::setTexture(Texture* texture) {
    if (texture == texture_) {
        return;
    }
    texture_ = texture;
    SceneChanges::note();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    // The emitter isn't touched here, so a system that comes back on stage resumes with the
    // particles it had.
    unscheduleUpdate();
    Node::onExit();
}

bool ParticleSystem::wantsFrames() const {
    return emitter_.isActive() || emitter_.count() > 0;
}

void ParticleSystem::update(float dt) {
    // Checked before the emitter runs as well as after it: the step in which the last particle
    // dies ends with none, yet the picture still changes.
    if (emitter_.count() > 0) {
        SceneChanges::note();
    }
    emitter_.update(dt, getNodeToWorldTransform().apply(Vec2(0, 0)));
    if (emitter_.count() > 0) {
        SceneChanges::note();
    }
    if (autoRemoveOnFinish_ && !emitter_.isActive() && emitter_.count() == 0 && getParent()) {
        unscheduleUpdate();
        // Kept alive until the frame's pool drains: we are inside our own update.
        retain();
        removeFromParent();
        autorelease();
    }
}

} // namespace engine
