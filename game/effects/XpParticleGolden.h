#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// The golden swirl that trails a flying coin; it never stops on its own.
// Parameters are set in code on top of the engine's defaults; the caller gives the texture.
class XpParticleGolden : public engine::ParticleSystemQuad {
public:
    static constexpr int kParticles = 120;

    static XpParticleGolden* create();
    bool initWithTotalParticles(int budget) override;

protected:
    XpParticleGolden() = default;
};
