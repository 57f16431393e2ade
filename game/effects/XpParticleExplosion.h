#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// A short burst of debris falling away when a cover breaks on a card.
// Parameters are set in code on top of the engine's defaults; the caller gives the texture.
class XpParticleExplosion : public engine::ParticleSystemQuad {
public:
    static constexpr int kParticles = 20;

    static XpParticleExplosion* create();
    bool initWithTotalParticles(int budget) override;

protected:
    XpParticleExplosion() = default;
};
