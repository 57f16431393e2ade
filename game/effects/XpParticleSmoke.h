#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// A burning trail that never stops on its own: the flying score and bonus sparks.
// Parameters are set in code on top of the engine's defaults; the caller gives the texture.
class XpParticleSmoke : public engine::ParticleSystemQuad {
public:
    static constexpr int kParticles = 150;

    static XpParticleSmoke* create();
    bool initWithTotalParticles(int budget) override;

protected:
    XpParticleSmoke() = default;
};
