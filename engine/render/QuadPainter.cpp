#include "engine/render/QuadPainter.h"

#include "engine/render/FrameDamage.h"
#include "engine/render/QuadShape.h"

#include <algorithm>

namespace engine {

namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Rectangles that merely share an edge do not overlap, and an empty one overlaps nothing.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return out;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// An empty outer rectangle contains nothing, so a quad without a transparent middle is never
// skipped by drawsIn.
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.w > 0 && outer.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// Whether a software quad draws anything in `clip` (its layer's clip cut to the area drawn):
// not when wholly inside its transparent middle.
bool drawsIn(const RenderQueue::Quad& q, const SDL_Rect& clip) {
    return overlaps(q.bounds, clip) && !contains(q.clearInside, clip);
}

// Each word is mixed into the running value, so the order of the words counts as well as their
// content: the same quads stacked differently should give another key.
uint64_t mixKey(uint64_t h, uint64_t word) {
    h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

} // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer, bool software)
    : renderer_(renderer), software_(software), scaled_(renderer), underlays_(renderer) {}

void QuadPainter::clearArea(const SDL_Rect& area, SDL_Color color) {
    setClip(area);
    // With blending off, the colour replaces what is there, alpha included, instead of mixing with
    // the last frame.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &area);
    ++calls_;
}

void QuadPainter::repaint(const RenderQueue& queue, const SDL_Rect& area, SDL_Color color,
                          const FrameDamage* damage) {
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    // Zero means nothing has been drawn yet. It cannot be mistaken for a quad to resume from,
    // since paintUnderlay needs two drawn quads under the changed one and so returns at least 2 on
    // success. In that case the area has already been cleared or restored, and clearing again
    // would wipe it.
    const int from = software_ && damage ? paintUnderlay(queue, area, color, *damage) : 0;
    if (from == 0 && !coveredFirst(queue, area)) {
        clearArea(area, color);
    }
    paintRange(queue, area, from, int(queue.quadCount()));
}

bool QuadPainter::coveredFirst(const RenderQueue& queue, const SDL_Rect& area) const {
    // The first quad drawn there overwrites all of it (a background): clearing first is lost.
    if (!software_) {
        return false;
    }
    const auto& quads = queue.quads();
    for (size_t i = 0; i < quads.size(); ++i) {
        const RenderQueue::Quad& q = quads[i];
        const SDL_Rect clip = meet(queue.clipOf(q.layer), area);
        if (!drawsIn(q, clip)) {
            continue;
        }
        const RenderQueue::Batch& b = queue.batches()[size_t(q.batch)];
        // One corner's alpha speaks for the whole quad, because shapeOf gives Fill and Copy only
        // to quads whose four corners share a colour.
        const bool opaque = b.blend == BlendMode::Normal &&
                            queue.vertices()[4 * i].color.a == 255 &&
                            (q.shape.kind == QuadShape::Kind::Fill ||
                             (q.shape.kind == QuadShape::Kind::Copy && q.opaque));
        // The answer rests on the first quad that draws here, whatever it is: if it leaves a pixel
        // open or blends, it needs the cleared colour beneath it. The layer's clip must also leave
        // the area whole, or the part outside that clip would keep old pixels.
        return opaque && sameRect(clip, area) && contains(q.bounds, area);
    }
    return false;
}

int QuadPainter::paintUnderlay(const RenderQueue& queue, const SDL_Rect& area, SDL_Color color,
                               const FrameDamage& damage) {
    const auto& quads = queue.quads();
    int lowest = -1, below = 0;
    // The key takes in all that decides the underlay: the area, the clear colour and, in drawing
    // order, the hash of each quad drawn below the change.
    uint64_t key = mixKey(uint64_t(uint32_t(area.x)) << 32 | uint32_t(area.y),
                          uint64_t(uint32_t(area.w)) << 32 | uint32_t(area.h));
    key = mixKey(key, uint64_t(color.r) | uint64_t(color.g) << 8 | uint64_t(color.b) << 16 |
                          uint64_t(color.a) << 24);
    for (size_t i = 0; i < quads.size(); ++i) {
        if (!drawsIn(quads[i], meet(queue.clipOf(quads[i].layer), area))) {
            continue;
        }
        // Quads that draw nothing in the area were passed over above, so they neither enter the
        // key nor stop the search. If quads 0 and 1 draw here unchanged, 2 to 4 lie elsewhere and
        // 5 has changed, the underlay is quads 0 and 1 and painting resumes at 5.
        if (damage.changed(i)) {
            lowest = int(i);
            break;
        }
        key = mixKey(key, damage.hashOf(i));
        ++below;
    }
    // One picture under the change is as cheap to draw as to bring back.
    if (lowest < 0 || below < 2) {
        return 0;
    }
    if (SDL_Texture* kept = underlays_.find(area, key)) {
        setClip(area);
        // The kept picture is only as large as the area, so its top left corner belongs at the
        // area's own.
        const SDL_Rect whole{0, 0, area.w, area.h};
        SDL_RenderCopy(renderer_, kept, &whole, &area);
        ++calls_;
        return lowest;
    }
    clearArea(area, color);
    paintRange(queue, area, 0, lowest);
    // This must come before the caller paints the changed quad, while the area holds the underlay
    // and nothing else.
    underlays_.offer(area, key, calls_);
    return lowest;
}

void QuadPainter::paint(const RenderQueue& queue, const SDL_Rect& area) {
    paintRange(queue, area, 0, int(queue.quadCount()));
}

void QuadPainter::paintRange(const RenderQueue& queue, const SDL_Rect& area, int from, int to) {
    const auto& batches = queue.batches();
    const auto& quads = queue.quads();
    for (size_t b = 0; b < batches.size(); ++b) {
        // Four vertices make a quad, so a batch with firstVertex 8 and vertexCount 12 holds quads
        // 2 to 4; asked for from 3 onwards, it draws 3 and 4.
        const int first = std::max(batches[b].firstVertex / 4, from);
        const int end = std::min(batches[b].firstVertex / 4 + batches[b].vertexCount / 4, to);
        if (first >= end) {
            continue;
        }
        if (!software_) {
            paintBatchGpu(queue, b, first, end, area);
            continue;
        }
        const SDL_Rect clip = meet(queue.clipOf(batches[b].layer), area);
        if (clip.w <= 0 || clip.h <= 0) {
            continue;
        }
        for (int i = first; i < end; ++i) {
            if (drawsIn(quads[size_t(i)], clip)) {
                paintQuadSoftware(queue, size_t(i), clip);
            }
        }
    }
    // Waiting triangles rely on the clip that is still set, so they go out before it is lifted.
    // This also leaves nothing waiting for the next range, which may use another queue.
    flushTriangles(queue);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Forces the next setClip through to SDL, even for the same rectangle, since the renderer no
    // longer has a clip.
    clipSet_ = false;
}

// In software, triangles may be waiting under the current clip, so paintQuadSoftware flushes them
// before changing it.
void QuadPainter::setClip(const SDL_Rect& clip) {
    if (clipSet_ && sameRect(clip, clip_)) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = clip;
    clipSet_ = true;
}

void QuadPainter::paintBatchGpu(const RenderQueue& queue, size_t batch, int first, int end,
                                const SDL_Rect& area) {
    const RenderQueue::Batch& b = queue.batches()[batch];
    const SDL_Rect clip = meet(queue.clipOf(b.layer), area);
    if (clip.w <= 0 || clip.h <= 0) {
        return;
    }
    const auto& quads = queue.quads();
    const int* indices = queue.indices().data() + b.firstIndex;
    int count = b.indexCount;
    // The whole batch in one call only when all of it is asked for and meets the clip.
    bool all = first == b.firstVertex / 4 && end == (b.firstVertex + b.vertexCount) / 4;
    for (int i = first; i < end && all; ++i) {
        all = overlaps(quads[size_t(i)].bounds, clip);
    }
    if (!all) {
        std::vector<int>& some = indices_;
        some.clear();
        for (int i = first; i < end; ++i) {
            if (overlaps(quads[size_t(i)].bounds, clip)) {
                // Each quad owns six indices, found by its place in the whole queue. Their values
                // count from the batch's first vertex, which is why the draw below passes the
                // vertices from there on.
                some.insert(some.end(), queue.indices().begin() + 6 * i,
                            queue.indices().begin() + 6 * i + 6);
            }
        }
        if (some.empty()) {
            return;
        }
        indices = some.data();
        count = int(some.size());
    }
    setClip(clip);
    const SDL_BlendMode mode = sdlBlend(b.blend);
    // SDL takes the blend mode from the texture when there is one and from the renderer when there
    // is none, so both are set.
    if (b.page) {
        SDL_SetTextureBlendMode(b.page, mode);
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, b.page, queue.vertices().data() + b.firstVertex, b.vertexCount,
                       indices, count);
    ++calls_;
}

void QuadPainter::paintQuadSoftware(const RenderQueue& queue, size_t index, const SDL_Rect& clip) {
    const RenderQueue::Quad& q = queue.quads()[index];
    const RenderQueue::Batch& b = queue.batches()[size_t(q.batch)];
    const SDL_Vertex* v = queue.vertices().data() + 4 * index;
    // A software painter only ever draws a queue that worked its shapes out as it was built.
    const QuadShape& shape = q.shape;
    if (shape.kind == QuadShape::Kind::Triangles) {
        if (!pending_.empty() && (pendingBatch_ != q.batch || !sameRect(clip, clip_))) {
            flushTriangles(queue);
        }
        setClip(clip);
        pending_.push_back(int(index));
        pendingBatch_ = q.batch;
        return;
    }
    flushTriangles(queue);
    setClip(clip);
    const SDL_Color c = v[0].color;
    const SDL_BlendMode mode = sdlBlend(b.blend);
    // Fully opaque over what is below: a plain write, without reading the frame back.
    const bool cover = b.blend == BlendMode::Normal && c.a == 255;
    switch (shape.kind) {
    case QuadShape::Kind::Fill:
        if (shape.dst.w <= 0 || shape.dst.h <= 0) {
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, cover ? SDL_BLENDMODE_NONE : mode);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &shape.dst);
        ++calls_;
        return;
    case QuadShape::Kind::Copy: {
        if (shape.dst.w <= 0 || shape.dst.h <= 0) {
            return;
        }
        if (!shape.scaled() && shape.flip == SDL_FLIP_NONE) {
            // A plain copy: any clip cuts it exactly. Fully opaque, it overwrites.
            SDL_SetTextureBlendMode(b.page, q.opaque && cover ? SDL_BLENDMODE_NONE : mode);
            SDL_SetTextureColorMod(b.page, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(b.page, c.a);
            SDL_RenderCopy(renderer_, b.page, &shape.src, &shape.dst);
            ++calls_;
            return;
        }
        // SDL scales a plain copy cut by a clip differently from the whole one, so a scaled
        // picture is first stretched whole, off the frame, and then copied unscaled, which any
        // clip cuts exactly. One drawn at this size in recent frames comes ready stretched.
        SDL_Texture* scaled =
            scaled_.get(b.page, q.picture, shape.src, shape.dst.w, shape.dst.h, shape.flip, calls_);
        if (!scaled) {
            scaled = scaled_.once(b.page, shape.src, shape.dst.w, shape.dst.h, shape.flip, calls_);
        }
        if (!scaled) {
            return;
        }
        const SDL_Rect area{0, 0, shape.dst.w, shape.dst.h};
        SDL_SetTextureBlendMode(scaled, q.opaque && cover ? SDL_BLENDMODE_NONE : mode);
        SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(scaled, c.a);
        SDL_RenderCopy(renderer_, scaled, &area, &shape.dst);
        ++calls_;
        return;
    }
    case QuadShape::Kind::Turned: {
        // Turned filtered, as a GPU turns it: the nearest pixel steps along every slanted line.
        // One that stays turned so is turned once and then copied like any picture. A spark or
        // a coin a few pixels across shows no steps, and a burst of them spinning would cost a
        // card's filtering each, every frame: those take the nearest pixel.
        SDL_Rect at{};
        if (std::min(shape.turned.w, shape.turned.h) < float(kFilteredTurnSide)) {
            SDL_SetTextureBlendMode(b.page, mode);
            SDL_SetTextureColorMod(b.page, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(b.page, c.a);
            SDL_RenderCopyExF(renderer_, b.page, &shape.src, &shape.turned, shape.angle, nullptr,
                              shape.flip);
            ++calls_;
            return;
        }
        if (SDL_Texture* turned = scaled_.turned(b.page, q.picture, shape.src, shape.turned,
                                                 shape.angle, shape.flip, at, calls_)) {
            const SDL_Rect area{0, 0, at.w, at.h};
            SDL_SetTextureBlendMode(turned, mode);
            SDL_SetTextureColorMod(turned, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(turned, c.a);
            SDL_RenderCopy(renderer_, turned, &area, &at);
            ++calls_;
            return;
        }
        SDL_SetTextureBlendMode(b.page, mode);
        SDL_SetTextureColorMod(b.page, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(b.page, c.a);
        SDL_SetTextureScaleMode(b.page, SDL_ScaleModeLinear);
        SDL_RenderCopyExF(renderer_, b.page, &shape.src, &shape.turned, shape.angle, nullptr,
                          shape.flip);
        // The mode is read when the copy is drawn, which a batching renderer defers.
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(b.page, SDL_ScaleModeNearest);
        ++calls_;
        return;
    }
    case QuadShape::Kind::Triangles:
        return;
    }
}

void QuadPainter::flushTriangles(const RenderQueue& queue) {
    if (pending_.empty()) {
        return;
    }
    const RenderQueue::Batch& b = queue.batches()[size_t(pendingBatch_)];
    std::vector<int>& indices = indices_;
    indices.clear();
    for (int i : pending_) {
        indices.insert(indices.end(), queue.indices().begin() + 6 * i,
                       queue.indices().begin() + 6 * i + 6);
    }
    pending_.clear();
    const SDL_BlendMode mode = sdlBlend(b.blend);
    if (b.page) {
        SDL_SetTextureBlendMode(b.page, mode);
        // Copies leave their tint and alpha set on the page texture. Triangles carry their colour
        // in the vertices, so a leftover tint must not be applied on top.
        SDL_SetTextureColorMod(b.page, 255, 255, 255);
        SDL_SetTextureAlphaMod(b.page, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, b.page, queue.vertices().data() + b.firstVertex, b.vertexCount,
                       indices.data(), int(indices.size()));
    ++calls_;
}

} // namespace engine
