#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// The sparks that burst over the gold chest when gold comes in.
// Parameters are set in code on top of the engine's defaults; the caller gives the texture.
class LwBombExplosion : public engine::ParticleSystemQuad {
public:
    static constexpr int kParticles = 120;

    static LwBombExplosion* create();
    bool initWithTotalParticles(int budget) override;

protected:
    LwBombExplosion() = default;
};
