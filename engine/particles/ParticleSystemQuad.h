#pragma once

#include "engine/particles/ParticleSystem.h"

#include <string>

namespace engine {

// A particle system drawn as one textured quad per particle.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    // From a particle file; nullptr and a log line when it is missing or broken.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    ParticleSystemQuad() = default;
};

} // namespace engine
