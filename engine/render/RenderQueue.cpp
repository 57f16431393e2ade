#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMaxTileSide = 256.f;

// Corners bottom-left, bottom-right, top-right, top-left (y downwards) of an axis-aligned,
// unflipped rectangle with some area.
bool isUprightRect(const SDL_FPoint& bl, const SDL_FPoint& br, const SDL_FPoint& tr,
                   const SDL_FPoint& tl) {
    return bl.y == br.y && tl.y == tr.y && bl.x == tl.x && br.x == tr.x && bl.x < br.x &&
           tl.y < bl.y;
}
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
    // they share the texture and so the batch. An upright picture drawn as a copy has no
    // triangles and stays whole.
    const bool whole = copyUpright_ && world.b == 0.f && world.c == 0.f;
    const int columns = whole ? 1 : std::max(1, int(std::ceil(source.size.width / kMaxTileSide)));
    const int rows = whole ? 1 : std::max(1, int(std::ceil(source.size.height / kMaxTileSide)));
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
    for (const Batch& b : batches_) {
        SDL_BlendMode mode =
            b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (b.page)
            SDL_SetTextureBlendMode(b.page, mode);
        SDL_SetRenderDrawBlendMode(renderer, mode);
        if (copyUpright_)
            submitWithCopies(renderer, b);
        else
            submitTriangles(renderer, b, 0, b.vertexCount / 4);
    }
    return int(batches_.size());
}

void RenderQueue::submitTriangles(SDL_Renderer* renderer, const Batch& b, int firstQuad,
                                  int quads) const {
    if (quads <= 0)
        return;
    SDL_RenderGeometry(renderer, b.page, vertices_.data() + b.firstVertex, b.vertexCount,
                       indices_.data() + b.firstIndex + firstQuad * 6, quads * 6);
}

void RenderQueue::submitWithCopies(SDL_Renderer* renderer, const Batch& b) const {
    int pageW = 1, pageH = 1;
    if (b.page)
        SDL_QueryTexture(b.page, nullptr, nullptr, &pageW, &pageH);
    const int quads = b.vertexCount / 4;
    int pending = 0; // quads not drawn yet that need triangles
    for (int q = 0; q < quads; ++q) {
        const SDL_Vertex* v = vertices_.data() + b.firstVertex + q * 4;
        SDL_Rect src{};
        SDL_Rect dst{};
        if (!asUprightCopy(v, b.page != nullptr, pageW, pageH, src, dst)) {
            ++pending;
            continue;
        }
        submitTriangles(renderer, b, q - pending, pending);
        pending = 0;
        if (dst.w <= 0 || dst.h <= 0)
            continue;
        const SDL_Color& c = v[0].color;
        if (b.page) {
            SDL_SetTextureColorMod(b.page, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(b.page, c.a);
            SDL_RenderCopy(renderer, b.page, &src, &dst);
        } else {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &dst);
        }
    }
    submitTriangles(renderer, b, quads - pending, pending);
    if (b.page) {
        SDL_SetTextureColorMod(b.page, 255, 255, 255);
        SDL_SetTextureAlphaMod(b.page, 255);
    }
}

bool RenderQueue::asUprightCopy(const SDL_Vertex v[4], bool textured, int pageW, int pageH,
                                SDL_Rect& src, SDL_Rect& dst) {
    // Corners run bottom-left, bottom-right, top-right, top-left; frame y grows downwards.
    const SDL_FPoint &bl = v[0].position, &br = v[1].position, &tl = v[3].position;
    if (!isUprightRect(bl, br, v[2].position, tl))
        return false;
    for (int i = 1; i < 4; ++i) {
        const SDL_Color &a = v[0].color, &o = v[i].color;
        if (a.r != o.r || a.g != o.g || a.b != o.b || a.a != o.a)
            return false;
    }
    // Edges cut down to whole pixels, as the triangle rasteriser does, so a copy covers exactly
    // the pixels its triangles would and neighbouring pieces (a nine-slice plate) still meet.
    const int x0 = int(std::floor(bl.x)), x1 = int(std::floor(br.x));
    const int y0 = int(std::floor(tl.y)), y1 = int(std::floor(bl.y));
    dst = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    if (!textured)
        return true;
    // Page rows grow downwards too, so an unflipped picture has the same corner order.
    const SDL_FPoint &uvBl = v[0].tex_coord, &uvBr = v[1].tex_coord, &uvTl = v[3].tex_coord;
    if (!isUprightRect(uvBl, uvBr, v[2].tex_coord, uvTl))
        return false;
    // A copy takes whole source pixels; a piece cut at a fraction of a pixel keeps triangles.
    float edges[4] = {uvTl.x * float(pageW), uvBr.x * float(pageW), uvTl.y * float(pageH),
                      uvBl.y * float(pageH)};
    int whole[4];
    for (int i = 0; i < 4; ++i) {
        whole[i] = int(std::lround(edges[i]));
        if (std::fabs(edges[i] - float(whole[i])) > 1e-2f)
            return false;
    }
    src = SDL_Rect{whole[0], whole[2], whole[1] - whole[0], whole[3] - whole[2]};
    return src.w > 0 && src.h > 0;
}

} // namespace engine
