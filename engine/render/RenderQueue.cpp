#include "engine/render/RenderQueue.h"

namespace engine {

void RenderQueue::begin(const Size& designSize, int frameWidth, int frameHeight) {
    designSize_ = designSize;
    scaleX_ = designSize.width > 0.f ? float(frameWidth) / designSize.width : 1.f;
    scaleY_ = designSize.height > 0.f ? float(frameHeight) / designSize.height : 1.f;
    frameHeight_ = float(frameHeight);
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

bool RenderQueue::resolve(Texture* texture, TextureRef& out) {
    return texture && resolver_ && resolver_->resolve(texture, out);
}

void RenderQueue::addSprite(Texture* texture, const Rect& source, const Rect& local,
                            const AffineTransform& world, Color4B color, BlendMode blend) {
    TextureRef ref;
    if (!resolve(texture, ref))
        return;
    float u0 = ref.uOffset + source.origin.x * ref.uScale;
    float u1 = ref.uOffset + source.getMaxX() * ref.uScale;
    float v0 = ref.vOffset + source.origin.y * ref.vScale; // top row of the picture
    float v1 = ref.vOffset + source.getMaxY() * ref.vScale;
    const Vec2 corners[4] = {
        world.apply(Vec2(local.getMinX(), local.getMinY())),
        world.apply(Vec2(local.getMaxX(), local.getMinY())),
        world.apply(Vec2(local.getMaxX(), local.getMaxY())),
        world.apply(Vec2(local.getMinX(), local.getMaxY())),
    };
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    addQuad(ref.page, corners, uv, color, blend);
}

void RenderQueue::addColorRect(const Rect& local, const AffineTransform& world, Color4B color,
                               BlendMode blend) {
    const Vec2 corners[4] = {
        world.apply(Vec2(local.getMinX(), local.getMinY())),
        world.apply(Vec2(local.getMaxX(), local.getMinY())),
        world.apply(Vec2(local.getMaxX(), local.getMaxY())),
        world.apply(Vec2(local.getMinX(), local.getMaxY())),
    };
    const SDL_FPoint uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    addQuad(nullptr, corners, uv, color, blend);
}

void RenderQueue::addQuad(SDL_Texture* page, const Vec2 corners[4], const SDL_FPoint uv[4],
                          Color4B color, BlendMode blend) {
    if (color.a == 0)
        return; // invisible, and skipping it keeps batches together
    if (batches_.empty() || batches_.back().page != page || batches_.back().blend != blend) {
        batches_.push_back({page, blend, int(vertices_.size()), 0, int(indices_.size()), 0});
    }
    Batch& batch = batches_.back();
    int base = batch.vertexCount;
    SDL_Color c{color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(SDL_Vertex{toPixels(corners[i]), c, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

int RenderQueue::submit(SDL_Renderer* renderer) const {
    int calls = 0;
    for (const Batch& b : batches_) {
        SDL_BlendMode mode =
            b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (b.page)
            SDL_SetTextureBlendMode(b.page, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_RenderGeometry(renderer, b.page, vertices_.data() + b.firstVertex, b.vertexCount,
                           indices_.data() + b.firstIndex, b.indexCount);
        ++calls;
    }
    return calls;
}

} // namespace engine
