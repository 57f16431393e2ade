#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMaxTileSide = 256.f;
} // namespace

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
    // SDL's software rasteriser loses precision on triangles that span a large picture (a
    // background shows a seam along the diagonal), so large pictures go out as a grid of tiles;
    // they share the texture and so the batch.
    const int columns = std::max(1, int(std::ceil(source.size.width / kMaxTileSide)));
    const int rows = std::max(1, int(std::ceil(source.size.height / kMaxTileSide)));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float s0 = float(column) / columns, s1 = float(column + 1) / columns;
            const float t0 = float(row) / rows, t1 = float(row + 1) / rows;
            // Picture rows grow downwards, local y grows upwards.
            const float sx0 = source.origin.x + source.size.width * s0;
            const float sx1 = source.origin.x + source.size.width * s1;
            const float sy0 = source.origin.y + source.size.height * t0;
            const float sy1 = source.origin.y + source.size.height * t1;
            const float lx0 = local.getMinX() + local.size.width * s0;
            const float lx1 = local.getMinX() + local.size.width * s1;
            const float ly1 = local.getMaxY() - local.size.height * t0;
            const float ly0 = local.getMaxY() - local.size.height * t1;
            const float u0 = ref.uOffset + sx0 * ref.uScale, u1 = ref.uOffset + sx1 * ref.uScale;
            const float v0 = ref.vOffset + sy0 * ref.vScale, v1 = ref.vOffset + sy1 * ref.vScale;
            const Vec2 corners[4] = {
                world.apply(Vec2(lx0, ly0)),
                world.apply(Vec2(lx1, ly0)),
                world.apply(Vec2(lx1, ly1)),
                world.apply(Vec2(lx0, ly1)),
            };
            const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            addQuad(ref.page, corners, uv, color, blend);
        }
    }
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
