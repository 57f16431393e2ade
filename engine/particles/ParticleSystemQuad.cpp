/*
 * Creates particle systems and draws each living particle as a rotated, coloured quad. Drawing
 * settles the texture area, tint, opacity and blend mode once for the whole system, then works out
 * four world-space corners and a colour per particle and hands them to the render queue. The
 * particle's position is already in world space, so the node's transform shapes the quad but
 * doesn't move it.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create() {
    return createWithTotalParticles(100);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(numberOfParticles)) {
        // Deleted directly, because it only goes to the autorelease pool once its setup has
        // succeeded.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

void ParticleSystemQuad::draw(RenderQueue& queue, const AffineTransform& world,
                              uint8_t displayedOpacity) {
    if (emitter_.count() == 0) {
        return;
    }
    TextureRef ref;
    SDL_FPoint uv[4] = {};
    if (texture_ && queue.resolve(texture_, ref)) {
        float u0 = ref.uOffset, v0 = ref.vOffset;
        float u1 = u0 + float(texture_->getPixelsWide()) * ref.uScale;
        float v1 = v0 + float(texture_->getPixelsHigh()) * ref.vScale;
        // Same order as the corners below: bottom left, bottom right, top right, top left. The
        // bottom corners take v1, since v runs down the image while y runs up.
        uv[0] = {u0, v1};
        uv[1] = {u1, v1};
        uv[2] = {u1, v0};
        uv[3] = {u0, v0};
    } else if (texture_) {
        return; // a texture that cannot be drawn: draw nothing rather than squares
    }
    Color3B tint = getDisplayedColor();
    float r = tint.r / 255.f, g = tint.g / 255.f, b = tint.b / 255.f;
    float a = displayedOpacity / 255.f;
    BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Normal;
    // Adding a half rounds to the nearest step: 0.5 becomes 128, and 1 stays at 255.
    auto channel = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    for (const Particle& p : emitter_.particles()) {
        if (p.size <= 0.f) {
            continue;
        }
        Vec2 centre = p.worldPosition();
        float half = p.size * 0.5f;
        // Clockwise spin with y up; the system's own world scale and rotation apply on top.
        float rad = degreesToRadians(p.rotation);
        float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        // cs and sn already contain the half size. At 90 degrees cs is 0 and sn is h, so the top
        // right corner (h, h) lands on (h, -h), a clockwise turn.
        const Vec2 offsets[4] = {
            {-cs - sn, sn - cs}, // (-h, -h)
            {cs - sn, -sn - cs}, // ( h, -h)
            {cs + sn, -sn + cs}, // ( h,  h)
            {-cs + sn, sn + cs}, // (-h,  h)
        };
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2& o = offsets[i];
            // The transform's translation is left out, as the centre includes it already.
            corners[i] = Vec2(centre.x + world.a * o.x + world.c * o.y,
                              centre.y + world.b * o.x + world.d * o.y);
        }
        Color4B color(channel(p.color.r * r), channel(p.color.g * g), channel(p.color.b * b),
                      channel(p.color.a * a));
        queue.addQuad(ref, corners, uv, color, blend);
    }
}

} // namespace engine
